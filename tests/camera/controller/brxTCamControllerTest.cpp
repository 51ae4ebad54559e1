/*
 * Checks the controller from both sides: commands go in through its public calls and are compared
 * with what the recording driver executed, and the signals coming back are compared with what the
 * handlers saw. Tests of commands connect first and then wait on the event loop, since the work
 * happens on the camera thread. Tests of camera events skip that: they call Mount and hand words
 * straight to CamThreadEvent, whose effects are checked as soon as it returns. The state setters
 * run on fresh controllers with no thread at all. Log tests also need FDebug, which is switched on
 * only after any connection whose own commands should stay out of the log.
 */
#include "camera/controller/brxTCamEventCatalogue.h"
#include "foundation/guistate/brxGuiStates.h"
#include "tests/camera/controller/brxTCamControllerFixture.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUdpSocket>

#include <set>

using States = std::vector<std::pair<qint32, qint32>>;

namespace {

// Adds nothing to the fixture; it gives the tests below their own suite name.
class CamControllerTest : public brxTCamControllerFixture
{
};

} // namespace

// ---- connection life cycle ----

TEST_F(CamControllerTest, InitReportsTheMakerStatesThenConnectsTheBody)
{
    // Each pair is (state removed, state added), with gsNone for no state on that side. For the
    // D850, the first pair swaps gsCanon for gsNikon and the second adds gsInternalFlashDown
    // without removing anything.
    const struct
    {
        brxTBody Body;
        States Expected;
    } cases[] = {
        {brxNikonD850, {{gsCanon, gsNikon}, {gsNone, gsInternalFlashDown}}},
        {brxCanonR5, {{gsNikon, gsCanon}, {gsNone, gsInternalFlashDown}}},
    };
    for (const auto &c : cases) {
        // Both cases use the fixture's one controller. Without clearing FReports, the first case's
        // CONNECT would satisfy the second case's WaitForComplete at once.
        FStates.clear();
        FReports.clear();
        FRecorder->Clear();
        std::vector<std::pair<brxTCommandStatus, bool>> connected;
        // The handle is kept because the lambda writes to a vector local to this pass of the loop;
        // it has to be disconnected before that vector goes out of scope.
        const auto connection = QObject::connect(
            FController.get(), &brxTCamController::OnConnected, [&](brxTCamController *, brxTCommand *ACmd) {
                connected.emplace_back(ACmd->FCommandStatus, ACmd->FSuccess);
            });

        ASSERT_TRUE(FController->Init(ConvertBodyToString(c.Body)));
        // No event loop has been spun since Init, so the states must already be there when Init
        // returns, while SuccessfullyConnected() stays false until the completion of CONNECT is
        // delivered.
        EXPECT_EQ(FStates, c.Expected) << "reported before the thread runs";
        EXPECT_FALSE(FController->SuccessfullyConnected());
        EXPECT_EQ(FController->Manufacturer(), ConvertBodyToManufacturer(c.Body));
        ASSERT_TRUE(WaitForComplete(QStringLiteral("CONNECT")));

        // OnConnected is raised twice, at start with success still false and at completion with
        // the result. Being added to the queue raises nothing here, so a handler must look at the
        // status before it trusts FSuccess.
        EXPECT_EQ(connected, (std::vector<std::pair<brxTCommandStatus, bool>>{{brxStarted, false},
                                                                              {brxComplete, true}}));
        EXPECT_TRUE(FController->SuccessfullyConnected());
        EXPECT_EQ(FController->Body(), c.Body);
        ASSERT_FALSE(FProbe->Executed().isEmpty());
        EXPECT_EQ(FProbe->Executed().last().Word, QStringLiteral("CONNECT"));
        EXPECT_EQ(FProbe->Executed().last().Str, ConvertBodyToString(c.Body));

        QObject::disconnect(connection);
        FController->UnInit();
        // UnInit returns before the thread has ended, so the next Init has to wait until the
        // controller is inactive.
        ASSERT_TRUE(WaitFor([&] { return !FController->Active(); }));
    }
}

TEST_F(CamControllerTest, AFailedConnectLeavesSuccessfullyConnectedFalse)
{
    FScript->SetConnectSucceeds(false);
    // Starts true so that the test fails if OnConnected never comes. Each report overwrites it,
    // and the completion is the last one.
    bool success = true;
    QObject::connect(FController.get(), &brxTCamController::OnConnected,
                     [&](brxTCamController *, brxTCommand *ACmd) { success = ACmd->FSuccess; });
    Connect();
    EXPECT_FALSE(success);
    EXPECT_FALSE(FController->SuccessfullyConnected());
}

TEST_F(CamControllerTest, AnUnknownBodyMountsNothing)
{
    // A body name that is not recognised is refused before anything happens: no thread is created,
    // and not even the maker states go out.
    EXPECT_FALSE(FController->Init(QStringLiteral("Nikon D9999")));
    EXPECT_FALSE(FController->Active());
    EXPECT_EQ(FController->CamThread(), nullptr);
    EXPECT_TRUE(FStates.empty());
}

TEST_F(CamControllerTest, CommandsBeforeInitAreDropped)
{
    FController->BatteryLevelGet(0);
    FController->ShootNoAF(0, 0, 5);
    // Nothing is raised for the two commands, not even an added report. The checks after Connect()
    // then show that they were not held back to run once a thread exists.
    EXPECT_TRUE(FRecorder->Names().isEmpty());
    Connect();
    ASSERT_TRUE(WaitFor([&] { return FProbe->Executed().size() >= 1; }));
    for (const brxTExecutedCommand &cmd : FProbe->Executed())
        EXPECT_EQ(cmd.Word, QStringLiteral("CONNECT"));
}

TEST_F(CamControllerTest, QueuedCommandsReachTheDriverAndRaiseTheirEvents)
{
    Connect();
    // Cleared after connecting, so that the counts at the end cover the five commands below and
    // not CONNECT.
    FRecorder->Clear();
    FController->ISOSet(0, 5, QStringLiteral("ISO 200"), 3);
    FController->Queue(QStringLiteral("APERTURE_SET"), 0, {.Int = 7, .Readable = QStringLiteral("f/8")});
    FController->StackshotRailMove(0, 0.25f, true, QStringLiteral("0.250"), -1);
    FController->LiveViewSetContrastAFArea(0, 10, 20);
    FController->ShootAF(0, -1);
    // Commands run in the order they were queued, so the completion of the last one means the four
    // before it have run as well.
    ASSERT_TRUE(WaitForComplete(QStringLiteral("SHOOTAF")));

    QList<brxTExecutedCommand> run = FProbe->Executed();
    // Six entries are CONNECT at index 0 and the five commands at 1 to 5.
    ASSERT_EQ(run.size(), 6);
    EXPECT_EQ(run[1].Word, QStringLiteral("ISO_SET"));
    EXPECT_EQ(run[1].Int, 5);
    EXPECT_EQ(run[1].Readable, QStringLiteral("ISO 200"));
    EXPECT_EQ(run[1].ScriptID, 3);
    EXPECT_EQ(run[2].Word, QStringLiteral("APERTURE_SET"));
    // Queue was given Int = 7 for this word, and the driver finds the value as the text "7" in
    // Str.
    EXPECT_EQ(run[2].Str, QStringLiteral("7"));
    EXPECT_EQ(run[3].Word, QStringLiteral("STACKSHOTRAILMOVE"));
    // 0.25 is exact in binary, so the float passed in becomes the same double; a step such as 0.1f
    // would not compare equal to 0.1.
    EXPECT_DOUBLE_EQ(run[3].Double, 0.25);
    EXPECT_TRUE(run[3].Bool);
    EXPECT_EQ(run[4].Point, QPoint(10, 20));
    EXPECT_EQ(run[5].Word, QStringLiteral("SHOOTAF"));

    // ISO_SET is a script command (id 3): script event at added, started and complete.
    EXPECT_EQ(FRecorder->Count(QStringLiteral("OnScriptCmd")), 3);
    // Each command's own event comes once, although the command itself is reported at three
    // stages.
    EXPECT_EQ(FRecorder->Count(QStringLiteral("OnISOSet")), 1);
    EXPECT_EQ(FRecorder->Count(QStringLiteral("OnApertureSet")), 1);
    EXPECT_EQ(FRecorder->Count(QStringLiteral("OnStackShotRailMove")), 1);
    EXPECT_EQ(FRecorder->Count(QStringLiteral("OnShootAF")), 1);
    // Five commands with three reports each, added, started and complete, make 15.
    EXPECT_EQ(FRecorder->Count(QStringLiteral("OnCommandUpdate")), 15);
}

TEST_F(CamControllerTest, BatchBeginIsRaisedWhenItStartsBeforeTheBatchRuns)
{
    Connect();
    // All three handlers append to one list, so the test checks their order relative to each
    // other, which separate counters could not show.
    QStringList order;
    QObject::connect(FController.get(), &brxTCamController::OnBatchBegin,
                     [&](brxTCamController *, brxTCommand *ACmd) {
                         // The number given to BatchBegin travels in FParamValInt, so 12 comes out
                         // as "begin 12".
                         order << QStringLiteral("begin %1").arg(ACmd->FParamValInt);
                     });
    QObject::connect(FController.get(), &brxTCamController::OnShootNoAF,
                     [&](brxTCamController *, brxTCommand *) { order << QStringLiteral("shot"); });
    QObject::connect(FController.get(), &brxTCamController::OnBatchEnd,
                     [&](brxTCamController *, brxTCommand *) { order << QStringLiteral("end"); });
    FController->BatchBegin(12);
    FController->ShootNoAF(0, 0, -1);
    FController->BatchEnd(12);
    ASSERT_TRUE(WaitForComplete(QStringLiteral("BATCH_END")));
    EXPECT_EQ(order,
              (QStringList{QStringLiteral("begin 12"), QStringLiteral("shot"), QStringLiteral("end")}));
}

TEST_F(CamControllerTest, UnInitShutsDownOnceAndEndsTheThread)
{
    Connect();
    int ended = 0;
    QObject::connect(FController.get(), &brxTCamController::OnThreadTerminated,
                     [&](brxTCamController *ASender) {
                         ++ended;
                         // By the time OnThreadTerminated is raised the controller is already
                         // inactive, so a handler can rely on Active() being false.
                         EXPECT_FALSE(ASender->Active());
                     });
    FController->UnInit();
    EXPECT_TRUE(FController->Uninitializing());
    // A second call while the first shutdown is still pending must not queue another one.
    // Uninitializing() is true from the first call until the thread's end has been handled.
    FController->UnInit();
    ASSERT_TRUE(WaitFor([&] { return ended == 1; }));
    EXPECT_EQ(Count(QStringLiteral("TERMINATE_THREAD"), brxAdded), 1) << "one SHUTDOWN queued";
    EXPECT_FALSE(FController->Uninitializing());
    EXPECT_EQ(FController->CamThread(), nullptr);
    // Waited for separately, so the test does not depend on the driver being gone at the very
    // moment the thread's end is reported.
    EXPECT_TRUE(WaitFor([&] { return FProbe->Destroyed() == 1; })) << "the driver goes with its thread";

    // A new connection may follow.
    FReports.clear();
    Connect();
    EXPECT_TRUE(FController->Active());
}

TEST_F(CamControllerTest, TerminateWhileReportsAreInFlightDoesNotDeadlock)
{
    Connect();
    int comments = 0;
    QObject::connect(FController.get(), &brxTCamController::OnComment,
                     [&](brxTCamController *, brxTCommand *) { ++comments; });
    for (int i = 0; i < 200; ++i)
        FController->Comment(0, QStringLiteral("c%1").arg(i), false);
    // Waits for only a few of the 200 comments, so that Terminate below meets a thread with
    // commands still to run and reports still on their way.
    ASSERT_TRUE(WaitFor([&] { return comments >= 5; }));
    int ended = 0;
    QObject::connect(FController.get(), &brxTCamController::OnThreadTerminated,
                     [&](brxTCamController *) { ++ended; });
    FController->Terminate();
    // Checked without spinning the event loop: called from outside a handler, Terminate has raised
    // OnThreadTerminated and cleared the thread by the time it returns.
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(FController->Active());
    EXPECT_EQ(FController->CamThread(), nullptr);
    EXPECT_LT(comments, 200) << "the rest was dropped with the thread";
    const int seen = comments;
    // A command given after the end is dropped, and running the event loop once more must not
    // deliver reports left over from the dead thread either.
    FController->Comment(0, QStringLiteral("late"), false);
    QCoreApplication::processEvents();
    EXPECT_EQ(comments, seen);
}

TEST_F(CamControllerTest, HandlersMayEndTheThreadWithoutWaitingForIt)
{
    Connect();
    // Terminate is called here from inside the delivery of one of the thread's own reports.
    // Blocking at this point could leave both threads waiting for each other, so the test waits
    // for OnThreadTerminated through the event loop instead.
    QObject::connect(FController.get(), &brxTCamController::OnShootNoAF,
                     [&](brxTCamController *ASender, brxTCommand *) { ASender->Terminate(); });
    int ended = 0;
    QObject::connect(FController.get(), &brxTCamController::OnThreadTerminated,
                     [&](brxTCamController *) { ++ended; });
    FController->ShootNoAF(0, 0, -1);
    FController->ShootAF(0, -1);
    ASSERT_TRUE(WaitFor([&] { return ended == 1; }));
    EXPECT_FALSE(FController->Active());
    // ShootAF was queued behind the shot whose handler ended the thread, so its event must not be
    // raised any more.
    EXPECT_EQ(FRecorder->Count(QStringLiteral("OnShootAF")), 0);
}

TEST_F(CamControllerTest, DestroyingTheControllerEndsItsThread)
{
    Connect();
    for (int i = 0; i < 50; ++i)
        FController->Comment(0, QStringLiteral("c"), false);
    // A QPointer turns null when its object is deleted, so it can still be asked after the
    // controller is gone.
    const QPointer<brxTCamThread> thread = FController->CamThread();
    FRecorder.reset();
    FController.reset();
    // There is no wait here: when the controller's destructor returns, both the thread object and
    // its driver must already be gone. FProbe is shared with the fixture and outlives them.
    EXPECT_TRUE(thread.isNull());
    EXPECT_EQ(FProbe->Destroyed(), 1);
}

TEST_F(CamControllerTest, KillThreadDeadAbandonsAHungThread)
{
    Connect();
    FProbe->HoldOn(QStringLiteral("SHOOTAF"));
    FController->ShootAF(0, -1);
    // Once the probe reports Held, the camera thread is stuck inside SHOOTAF and cannot get to the
    // shutdown that UnInit queues next.
    ASSERT_TRUE(WaitFor([&] { return FProbe->Held(); }));
    FController->UnInit();
    // Taken before KillThreadDead, because afterwards CamThread() returns null and the test would
    // have no way to follow the object.
    const QPointer<brxTCamThread> hung = FController->CamThread();
    // Cleared before the kill, so the zero counts below cover the kill itself as well as
    // everything that arrives after the release.
    FRecorder->Clear();

    FController->KillThreadDead();
    EXPECT_FALSE(FController->Active());
    EXPECT_EQ(FController->CamThread(), nullptr);
    EXPECT_FALSE(FController->Uninitializing());
    EXPECT_FALSE(hung.isNull()) << "kept alive while it still runs";

    FProbe->Release();
    // The abandoned thread finishes its run by itself once released, and its object is deleted
    // while the event loop spins, with nobody holding it but this weak pointer.
    ASSERT_TRUE(WaitFor([&] { return hung.isNull(); })) << "deleted once its run ended";
    EXPECT_EQ(FRecorder->Count(QStringLiteral("OnShootAF")), 0) << "late reports are dropped";
    // KillThreadDead raises no OnThreadTerminated, neither at once nor when the thread really
    // ends. Code that uses it has to go by Active() instead.
    EXPECT_EQ(FRecorder->Count(QStringLiteral("OnThreadTerminated")), 0);

    // The next connection can be shut down again.
    FReports.clear();
    // UnInit was still pending when the thread was killed. If Uninitializing() had stayed true,
    // the UnInit below would be taken for a repeated call and this thread would never end.
    Connect();
    int ended = 0;
    QObject::connect(FController.get(), &brxTCamController::OnThreadTerminated,
                     [&](brxTCamController *) { ++ended; });
    FController->UnInit();
    EXPECT_TRUE(WaitFor([&] { return ended == 1; }));
}

TEST_F(CamControllerTest, AThreadWithoutDriverEndsAndIsReported)
{
    // Replaces the fixture's factory before Init, since the driver is needed as soon as the thread
    // starts.
    FController->SetDriverFactory(nullptr);
    int ended = 0;
    QObject::connect(FController.get(), &brxTCamController::OnThreadTerminated,
                     [&](brxTCamController *) { ++ended; });
    // Init still succeeds, because the lack of a driver shows only on the thread. That thread then
    // ends without any UnInit, and the owner learns of it through OnThreadTerminated.
    ASSERT_TRUE(FController->Init(ConvertBodyToString(brxNikonD850)));
    ASSERT_TRUE(WaitFor([&] { return ended == 1; }));
    EXPECT_FALSE(FController->Active());
}

TEST_F(CamControllerTest, ShootingPathQuestionsFollowTheConnectedBody)
{
    const struct
    {
        brxTBody Body;
        bool SmartLiveView;
        bool Bulb;
    } cases[] = {
        {brxNikonDf, true, true},   {brxNikonD40, false, false},
        {brxCanon60D, true, true},  {brxCanonR10, false, true}, // past the smart live-view bodies, still bulb
        {brxCanon40D, false, true},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(FController->Init(ConvertBodyToString(c.Body)));
        // Asked straight after Init, before CONNECT is known to be complete, so the answers have
        // to follow from the body passed to Init. The two are independent: the R10 has bulb but no
        // smart live view.
        EXPECT_EQ(FController->CanDo_SmartLiveView(), c.SmartLiveView)
            << ConvertBodyToString(c.Body).toStdString();
        EXPECT_EQ(FController->CanDo_Bulb(), c.Bulb) << ConvertBodyToString(c.Body).toStdString();
        FController->UnInit();
        ASSERT_TRUE(WaitFor([&] { return !FController->Active(); }));
    }
}

// ---- GUI states ----

TEST_F(CamControllerTest, StateSettersReportOnlyAsDocumented)
{
    using C = brxTCamController;
    // Expected is the complete list of (removed, added) pairs in order, so an extra report fails a
    // case just as a missing one does.
    const struct
    {
        const char *Name;
        std::function<void(C &)> Act;
        States Expected;
    } cases[] = {
        {"busy reports a change once",
         [](C &c) {
             // Three calls give two reports, because setting busy to the value it already has is
             // silent.
             c.SetCamBusy(true);
             c.SetCamBusy(true);
             c.SetCamBusy(false);
         },
         {{gsNone, gsCamBusy}, {gsCamBusy, gsNone}}},
        {"phase autofocus also busy",
         [](C &c) {
             // Each call reports twice, first its own state and then gsCamBusy. Clearing keeps
             // that order too, so the camera stays busy until after the autofocus state has gone.
             c.SetInPhaseAutoFocusing(true);
             c.SetInPhaseAutoFocusing(false);
         },
         {{gsNone, gsPhaseAutofocusing},
          {gsNone, gsCamBusy},
          {gsPhaseAutofocusing, gsNone},
          {gsCamBusy, gsNone}}},
        {"continuous mode is not busy",
         [](C &c) {
             // One pair for two calls: the repeat is silent and gsCamBusy is not touched.
             c.SetInContinuousMode(true);
             c.SetInContinuousMode(true);
         },
         {{gsNone, gsInContinuousMode}}},
        {"white balance calibration",
         [](C &c) { c.SetInCalibratingWBMode(true); },
         {{gsNone, gsInCalibratingWBMode}, {gsNone, gsCamBusy}}},
        {"shot without autofocus",
         [](C &c) {
             // The repeat adds neither the shot state nor a second busy report.
             c.SetInShootNoAF(true);
             c.SetInShootNoAF(true);
         },
         {{gsNone, gsShootNoAF}, {gsNone, gsCamBusy}}},
        {"shot with autofocus",
         [](C &c) { c.SetInShootAF(true); },
         {{gsNone, gsShootAF}, {gsNone, gsCamBusy}}},
        {"live-view transition, busy already",
         [](C &c) {
             // Busy is on before the transition begins, so the transition adds only its own state:
             // two pairs in all, where an idle camera would give three.
             c.SetCamBusy(true);
             c.SetInLiveViewTransition(true);
         },
         {{gsNone, gsCamBusy}, {gsNone, gsInLiveViewTransition}}},
        {"bulb reports every call",
         [](C &c) {
             // This setter does not compare with the current value, so three calls give three
             // pairs. Bulb has a state for each side, so it swaps one for the other and never uses
             // gsNone.
             c.SetInBulbMode(true);
             c.SetInBulbMode(true);
             c.SetInBulbMode(false);
         },
         {{gsBulbModeInActive, gsBulbModeActive},
          {gsBulbModeInActive, gsBulbModeActive},
          {gsBulbModeActive, gsBulbModeInActive}}},
        {"flash down every call",
         [](C &c) {
             // The flash state is removed again on every call, even when it was already gone.
             c.SetInternalFlashDown(false);
             c.SetInternalFlashDown(false);
         },
         {{gsInternalFlashDown, gsNone}, {gsInternalFlashDown, gsNone}}},
        {"live view",
         [](C &c) {
             c.SetLiveViewEnabled(true);
             c.SetLiveViewEnabled(false);
         },
         {{gsNotInLiveView, gsInLiveView}, {gsInLiveView, gsNotInLiveView}}},
        {"maker",
         [](C &c) {
             c.SetManufacturer(brxCanon);
             c.SetManufacturer(brxNikon);
         },
         {{gsNikon, gsCanon}, {gsCanon, gsNikon}}},
    };
    for (const auto &c : cases) {
        // A new controller for each case keeps busy or maker states from leaking into the next
        // one. No Init is needed, and the signals arrive directly within Act.
        brxTCamController controller;
        States seen;
        QObject::connect(
            &controller, &brxTCamController::OnStateChangeEvent,
            [&](brxTCamController *, qint32 ARemove, qint32 AAdd) { seen.emplace_back(ARemove, AAdd); });
        c.Act(controller);
        EXPECT_EQ(seen, c.Expected) << c.Name;
    }
}

// ---- camera events ----

TEST_F(CamControllerTest, EveryEventWordRaisesItsEvent)
{
    // clang-format off
    const std::pair<const char *, const char *> expected[] = {
        {"IMAGETRANSFER_PROGRESS", "OnImageTransferProgress"},
        {"IMAGETRANSFER_COMPLETE", "OnImageTransferComplete"},
        {"BATTERYLEVEL_CHANGE", "OnBatteryLevelChange"},
        {"SHUTTERSPEED_CHANGE", "OnShutterSpeedChange"},
        {"SHUTTERSPEEDLIST_CHANGE", "OnShutterSpeedListChange"},
        {"APERTURE_CHANGE", "OnApertureChange"},
        {"APERTURELIST_CHANGE", "OnApertureListChange"},
        {"COMPENSATION_CHANGE", "OnCompensationChange"},
        {"COMPENSATIONLIST_CHANGE", "OnCompensationListChange"},
        {"ISO_CHANGE", "OnISOChange"},
        {"ISOLIST_CHANGE", "OnISOListChange"},
        {"EXPOSUREMODE_CHANGE", "OnExposureModeChange"},
        {"WBMODE_CHANGE", "OnWBModeChange"},
        {"EXPOSUREDELAY_CHANGE", "OnExposureDelayChange"},
        {"EXPOSURESTATUS_CHANGE", "OnExposureStatusChange"},
        {"EXPOSUREINDICATORDISPLAY_CHANGE", "OnExposureIndicatorDisplayChange"},
        {"IMAGEQUALITYFORMAT_CHANGE", "OnImageQualityFormatChange"},
        {"IMAGEQUALITYSIZE_CHANGE", "OnImageQualitySizeChange"},
        {"SAVEMEDIA_CHANGE", "OnSaveMediaChange"},
        {"INTERNALFLASHSTATUS_CHANGE", "OnIFStatusChange"},
        {"INTERNALFLASHMODE_CHANGE", "OnIFModeChange"},
        {"INTERNALFLASHMODETTL_CHANGE", "OnIFModeTTLChange"},
        {"INTERNALFLASHMODEMANUAL_CHANGE", "OnIFModeManualChange"},
        {"INTERNALFLASHMODECHANNEL_CHANGE", "OnIFModeChannelChange"},
        {"INTERNALFLASHMODECOMMANDERBUILTIN_CHANGE", "OnIFModeCommanderBuiltInChange"},
        {"INTERNALFLASHMODECOMMANDERGROUPA_CHANGE", "OnIFModeCommanderGroupAChange"},
        {"INTERNALFLASHMODECOMMANDERGROUPB_CHANGE", "OnIFModeCommanderGroupBChange"},
        {"INTERNALFLASHMODECOMMANDERBUILTINTTLCOMP_CHANGE", "OnIFModeCommanderBuiltInTTLCompChange"},
        {"INTERNALFLASHMODECOMMANDERBUILTINMANUALCOMP_CHANGE", "OnIFModeCommanderBuiltInManualCompChange"},
        {"INTERNALFLASHMODECOMMANDERGROUPATTLAACOMP_CHANGE", "OnIFModeCommanderGroupATTLAACompChange"},
        {"INTERNALFLASHMODECOMMANDERGROUPBTTLAACOMP_CHANGE", "OnIFModeCommanderGroupBTTLAACompChange"},
        {"INTERNALFLASHMODECOMMANDERGROUPAMANUALCOMP_CHANGE", "OnIFModeCommanderGroupAManualCompChange"},
        {"INTERNALFLASHMODECOMMANDERGROUPBMANUALCOMP_CHANGE", "OnIFModeCommanderGroupBManualCompChange"},
        {"MOVIETRANSFER_PROGRESS", "OnMovieTransferProgress"},
        {"MOVIETRANSFER_COMPLETE", "OnMovieTransferComplete"},
        {"MOVIE_ADDED_TO_CARD", "OnMovieAddedToCard"},
        {"CUSTOM_GETIMAGE_FAIL:", "OnImageTransferFailed"},
        {"CUSTOM_GETMOVIE_FAIL:", "OnMovieTransferFailed"},
        {"CONNECTION_CHANGE", "OnConnectionChange"},
        {"FOCUS_CHANGE", "OnFocusChange"},
    };
    // clang-format on
    FController->Mount(brxNikon);
    brxTCamEventData data;
    for (const auto &[word, event] : expected) {
        FRecorder->Clear();
        FController->CamThreadEvent(QString::fromLatin1(word), &data);
        // Compares the whole list of names, so a word that raised a second event besides its own
        // would fail too.
        EXPECT_EQ(FRecorder->Names(), QStringList{QString::fromLatin1(event)}) << word;
    }
    // The rail's log line and the debug block, handled below, complete the table.
    EXPECT_EQ(brxTCamEventCatalogue::All().size(), std::size(expected) + 2);

    // The failed downloads carry their reason after the colon.
    for (const auto &[word, event] :
         {std::pair{"CUSTOM_GETIMAGE_FAIL:-116-4", "OnImageTransferFailed"},
          std::pair{"CUSTOM_GETIMAGE_FAIL:EDS_ERR_COMM_USB_BUS_ERR", "OnImageTransferFailed"},
          std::pair{"CUSTOM_GETMOVIE_FAIL:169", "OnMovieTransferFailed"}}) {
        // Only the part up to the colon selects the event. What follows may be numbers or an error
        // name and makes no difference to which one is raised.
        FRecorder->Clear();
        FController->CamThreadEvent(QString::fromLatin1(word), &data);
        EXPECT_EQ(FRecorder->Names(), QStringList{QString::fromLatin1(event)}) << word;
    }

    // These words raise nothing: matching is case-sensitive, so "iso_change" is not ISO_CHANGE,
    // and "CUSTOM_GETIMAGE:1" lacks the _FAIL part that the prefix needs.
    for (const char *word : {"STACK_COUNT:3", "MOD_AddChild", "iso_change", "", "CUSTOM_GETIMAGE:1"}) {
        FRecorder->Clear();
        FController->CamThreadEvent(QString::fromLatin1(word), &data);
        EXPECT_TRUE(FRecorder->Names().isEmpty()) << word;
    }
}

TEST_F(CamControllerTest, TransferEventsCarryTheWordAndTheData)
{
    FController->Mount(brxNikon);
    brxTCamEventData data;
    data.FEventValStr = QStringLiteral("jpg");
    QString word;
    brxTCamEventData *seen = nullptr;
    QObject::connect(FController.get(), &brxTCamController::OnImageTransferComplete,
                     [&](brxTCamController *, const QString &AEvent, brxTCamEventData *AData) {
                         word = AEvent;
                         seen = AData;
                     });
    FController->CamThreadEvent(QStringLiteral("IMAGETRANSFER_COMPLETE"), &data);
    EXPECT_EQ(word, QStringLiteral("IMAGETRANSFER_COMPLETE"));
    // The handler gets the caller's own object, not a copy, so the pointer is good only as long as
    // the caller keeps that data.
    EXPECT_EQ(seen, &data);
}

TEST_F(CamControllerTest, EventsOfAnInactiveControllerAreDropped)
{
    // Debugging is on so that the empty log proves the event was dropped before logging, and not
    // merely left out because logging was off.
    FController->FDebug = true;
    FController->CamThreadEvent(QStringLiteral("ISO_CHANGE"), nullptr);
    EXPECT_TRUE(FRecorder->Names().isEmpty());
    EXPECT_EQ(FController->Log().Count(), 0);
}

TEST_F(CamControllerTest, SuppressedExposureStatusIsNeitherRaisedNorLogged)
{
    FController->Mount(brxNikon);
    FController->FDebug = true;
    // Suppression covers the exposure status alone. ISO_CHANGE is sent right after it to show that
    // other events are still raised and logged.
    FController->SuppressExposureStatusEventEvent();
    FController->CamThreadEvent(QStringLiteral("EXPOSURESTATUS_CHANGE"), nullptr);
    FController->CamThreadEvent(QStringLiteral("ISO_CHANGE"), nullptr);
    EXPECT_EQ(FRecorder->Count(QStringLiteral("OnExposureStatusChange")), 0);
    EXPECT_EQ(FRecorder->Count(QStringLiteral("OnISOChange")), 1);
    ASSERT_EQ(FController->Log().Count(), 1);
    EXPECT_EQ(FController->Log().At(0).FEventDesc, QStringLiteral("ISO_CHANGE"));

    FController->UnsuppressExposureStatusEventEvent();
    FController->CamThreadEvent(QStringLiteral("EXPOSURESTATUS_CHANGE"), nullptr);
    // The count is 1 and not 2: the event swallowed during suppression is not made up for later.
    EXPECT_EQ(FRecorder->Count(QStringLiteral("OnExposureStatusChange")), 1);
}

TEST_F(CamControllerTest, RailLogLinesGoOutOnlyWhileDebugging)
{
    FController->Mount(brxNikon);
    QStringList lines;
    QObject::connect(FController.get(), &brxTCamController::OnStackShotLog,
                     [&](brxTCamController *, const QString &AText) { lines << AText; });
    brxTCamEventData data;
    data.FEventValStr = QStringLiteral("moved 0.250");
    // The same event is sent twice with only FDebug changed in between, so the flag alone decides
    // whether the line goes out.
    FController->CamThreadEvent(QStringLiteral("STACKSHOT_LOG"), &data);
    EXPECT_TRUE(lines.isEmpty());
    FController->FDebug = true;
    FController->CamThreadEvent(QStringLiteral("STACKSHOT_LOG"), &data);
    EXPECT_EQ(lines, QStringList{QStringLiteral("moved 0.250")});
}

// ---- log ----

TEST_F(CamControllerTest, LogKeepsCommandsAndEventsButSkipsTheNoisyWords)
{
    Connect();
    // Switched on after connecting, which keeps CONNECT out of the log and leaves the comment as
    // its only entry.
    FController->FDebug = true;
    std::vector<std::pair<int, QString>> updates;
    QObject::connect(FController.get(), &brxTCamController::OnLogUpdate,
                     [&](brxTCamController *, qint32 AIndex, brxTCamLogItem *AItem) {
                         // An event entry has its word in FEventDesc and a command entry in
                         // FCommandDesc, so the context must be looked at first.
                         updates.emplace_back(AIndex, AItem->FContext == brxEvent ? AItem->FEventDesc
                                                                                  : AItem->FCommandDesc);
                     });
    FController->NOP(0);
    FController->LiveViewImageGet(0, -1);
    // Queued last, so its completion shows that the NOP and the live-view request, which must
    // leave no entry, have already been through.
    FController->Comment(0, QStringLiteral("hello"), false);
    ASSERT_TRUE(WaitForComplete(QStringLiteral("COMMENT")));

    ASSERT_EQ(FController->Log().Count(), 1);
    const brxTCamLogItem &comment = FController->Log().At(0);
    EXPECT_EQ(comment.FContext, brxCommand);
    EXPECT_EQ(comment.FCommandDesc, QStringLiteral("COMMENT"));
    EXPECT_EQ(comment.FCommandParamValStr, QStringLiteral("hello"));
    EXPECT_EQ(comment.FCommandStatus, brxComplete);
    EXPECT_TRUE(comment.FCommandSuccess);
    EXPECT_GE(comment.FCommandElapsedms, 0.0);
    // Three updates but a single log entry: the command's row is updated as its status changes and
    // no new row is added.
    EXPECT_EQ(updates.size(), 3u) << "added, started, complete";

    updates.clear();
    // Of these five words only STACK_COUNT:3 is logged. It is also a word that raises no event of
    // its own, so logging does not depend on the event table.
    for (const char *word : {"IMAGETRANSFER_PROGRESS", "IMAGETRANSFER_COMPLETE", "MOVIETRANSFER_PROGRESS",
                             "MOVIETRANSFER_COMPLETE", "STACK_COUNT:3"})
        FController->CamThreadEvent(QString::fromLatin1(word), nullptr);
    ASSERT_EQ(updates.size(), 1u);
    // Index 0 is the top, where the event was inserted; the comment moved down to index 1.
    EXPECT_EQ(updates[0], (std::pair<int, QString>{0, QStringLiteral("STACK_COUNT:3")}));
    ASSERT_EQ(FController->Log().Count(), 2);
    EXPECT_EQ(FController->Log().At(0).FContext, brxEvent) << "events go to the top";
    EXPECT_EQ(FController->Log().At(1).FCommandDesc, QStringLiteral("COMMENT"));

    FController->FDebug = false;
    FController->CamThreadEvent(QStringLiteral("ISO_CHANGE"), nullptr);
    EXPECT_EQ(FController->Log().Count(), 2);
}

// ---- debug live-view block ----

TEST_F(CamControllerTest, DebugLiveViewBlockIsSavedUnderTheBodyName)
{
    QTemporaryDir documents;
    // On Linux, Qt looks up the documents folder in this file, so writing it sends the
    // controller's output to the temporary directory. It is removed again at the end of the test.
    QFile dirs(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
               QStringLiteral("/user-dirs.dirs"));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DOCUMENTS_DIR=\"" + documents.path().toUtf8() + "\"\n");
    // Closing flushes the line to disk before the controller asks for the documents folder.
    dirs.close();

    FController->Mount(brxNikon);
    // Gives the controller the body whose name goes into the file name below; Mount was told only
    // the maker.
    FController->Connect(0, brxNikonD850, QString(), -1);
    FController->FDebug_Save_GetLiveViewImage_Data = true;
    brxTCamEventData data;
    data.FEventValStream = QByteArray("first block");
    FController->CamThreadEvent(QStringLiteral("DEBUG_SAVE_GETLIVEVIEWIMAGE_DATA"), &data);

    const QString path = documents.path() + QStringLiteral("/VZN_LV_IMAGEDATA_Nikon_D850.dat");
    EXPECT_EQ(FController->LiveViewDataFileName(), path);
    // The flag is a request for one block, and the controller clears it once the block has been
    // handled.
    EXPECT_FALSE(FController->FDebug_Save_GetLiveViewImage_Data);
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("first block"));
    saved.close();
    EXPECT_TRUE(FRecorder->Names().filter(QStringLiteral("LiveView")).isEmpty());

    // The flag is off by now, yet the block is still written when the event comes. It is shorter
    // on purpose: without truncation, writing 3 bytes over the old 11 would leave "2ndst block".
    data.FEventValStream = QByteArray("2nd");
    FController->CamThreadEvent(QStringLiteral("DEBUG_SAVE_GETLIVEVIEWIMAGE_DATA"), &data);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("2nd")) << "an older block is replaced";
    QFile::remove(dirs.fileName());
}

// ---- UDP ----

TEST_F(CamControllerTest, SendUDPPacketSendsTheTextThenQueuesTheWord)
{
    QUdpSocket receiver;
    // Port 0 lets the system choose a free port, which localPort() then returns. Binding comes
    // before the send so that the datagram has a receiver.
    ASSERT_TRUE(receiver.bind(QHostAddress::LocalHost, 0));
    Connect();
    FController->SendUDPPacket(0, QStringLiteral("127.0.0.1"), receiver.localPort(),
                               QStringLiteral("START 1"), 4);
    ASSERT_TRUE(WaitFor([&] { return receiver.hasPendingDatagrams(); }));
    EXPECT_EQ(receiver.receiveDatagram().data(), QByteArray("START 1"));

    ASSERT_TRUE(WaitForComplete(QStringLiteral("SENDUDPPACKET")));
    // Looks at the added report, since the readable text must be complete when the command is
    // queued: a space, address and port in square brackets, then the message in parentheses.
    const brxTSeenReport *queued = FirstReport(QStringLiteral("SENDUDPPACKET"), brxAdded);
    EXPECT_EQ(queued->Readable, QStringLiteral(" [127.0.0.1, %1](START 1)").arg(receiver.localPort()));
    EXPECT_EQ(queued->ScriptID, 4);
}

// ---- published properties ----

TEST_F(CamControllerTest, PollAndWaitPropertiesQueueTheirWordsDueNow)
{
    Connect();
    FController->SetPollFreqHZ(10);
    FController->SetThreadWaitMS(15);
    // SETTHREADWAIT was queued second, so its completion means that SETPOLLFREQ has completed as
    // well.
    ASSERT_TRUE(WaitForComplete(QStringLiteral("SETTHREADWAIT")));
    EXPECT_EQ(FController->PollFreqHZ(), 10);
    EXPECT_EQ(FController->ThreadWaitMS(), 15);
    const brxTSeenReport *poll = FirstReport(QStringLiteral("SETPOLLFREQ"), brxComplete);
    ASSERT_NE(poll, nullptr);
    EXPECT_TRUE(poll->Success);
    EXPECT_EQ(poll->Int, 10);
    // The fake clock is not moved in this test, so a command due at once carries exactly the start
    // date, and any delay added to it would show.
    EXPECT_DOUBLE_EQ(poll->Date, brxTFakeCamClock::StartDate);
}
