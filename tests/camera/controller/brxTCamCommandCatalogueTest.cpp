/*
 * Checks the camera controller's command words from two sides. The first tests hand finished
 * commands straight to DispatchCommand() and compare the events raised with the ExpectedWords
 * table, which is kept here by hand apart from the catalogue. The later ones call the controller's
 * operations and read the reports of status brxAdded to see which field each argument landed in.
 * Most tests mount a driver first, since an unmounted controller raises nothing. A new command
 * word needs a row in the table as well as in the catalogue.
 */
#include "camera/controller/brxTCamCommandCatalogue.h"
#include "tests/camera/controller/brxTCamControllerFixture.h"

#include <QSet>

namespace {

// Every command word with the controller event that reports it and the statuses at
// which it does: S started, C complete.
struct ExpectedWord
{
    // Compared exactly, including case, with the catalogue's own word.
    const char *Word;
    // Empty for a word that raises no event of its own; its statuses are then empty too.
    const char *Event;
    // A set of letters whose order does not matter; brxAdded has no letter because no word's own
    // event is expected there.
    const char *Statuses;
};

// clang-format off
const ExpectedWord ExpectedWords[] = {
    {"CONNECT", "OnConnected", "SC"},
    {"DISCONNECT", "OnDisconnected", "SC"},
    {"SHUTDOWN", "", ""},
    {"TERMINATE_THREAD", "", ""},
    {"CANCEL", "OnCancel", "C"},
    {"PAUSE", "", ""},
    {"BATCH_BEGIN", "OnBatchBegin", "S"},
    {"BATCH_END", "OnBatchEnd", "S"},
    {"SESSIONMSG", "OnSessionMsg", "C"},
    {"COMMENT", "OnComment", "C"},
    {"NOP", "", ""},
    {"SETTHREADWAIT", "OnSetThreadWait", "C"},
    {"SETPOLLFREQ", "OnSetPollFreq", "C"},
    {"SENDUDPPACKET", "", ""},
    {"DSUSBCONNECT", "OnDSUSBConnected", "SC"},
    {"DSUSBDISCONNECT", "OnDSUSBDisconnected", "SC"},
    {"SCRIPTREPEAT", "", ""},
    {"SCRIPTGOTOREPEAT", "", ""},
    {"COUNTERCLEAR", "OnCounterClear", "C"},
    {"COUNTERINCBY", "OnCounterIncBy", "C"},
    {"LIVEVIEWIMAGESAVE", "OnLiveViewImageSave", "C"},
    {"SHOOTNOAF", "OnShootNoAF", "C"},
    {"SHOOTNOAFREPEAT", "", ""},
    {"SHOOTAF", "OnShootAF", "C"},
    {"AUTOFOCUS_SET", "OnAutoFocusSet", "C"},
    {"SHUTTERBUTTONHALFWAYNOAF", "", ""},
    {"BULBSTART", "", ""},
    {"BULBEND", "", ""},
    {"TERMINATECAPTURE", "OnTerminateCapture", "C"},
    {"SUPPRESS_EVENTS", "", ""},
    {"MIRROR_GET", "", ""},
    {"MIRROR_SET", "", ""},
    {"LIVEVIEW_ENABLE", "OnLiveViewEnable", "C"},
    {"LIVEVIEW_DISABLE", "OnLiveViewDisable", "C"},
    {"LIVEVIEWIMAGE_GET", "OnLiveViewImageGet", "C"},
    {"LIVEVIEWZOOMLIST_GET", "OnLiveViewZoomListGet", "C"},
    {"LIVEVIEWZOOM_SET", "OnLiveViewZoomSet", "C"},
    {"LIVEVIEWCONTRASTAF_START", "", ""},
    {"LIVEVIEWCONTRASTAF_END", "", ""},
    {"LIVEVIEWCONTRASTAFAREA_SET", "", ""},
    {"LIVEVIEWFOCUSPADDING_SET", "", ""},
    {"LIVEVIEWDOFPREVIEW_SET", "", ""},
    {"LIVEVIEWFOCUSSTEP_SET", "", ""},
    {"LIVEVIEWFOCUSDRIVE_SET", "", ""},
    {"LIVEVIEWEXPOSUREPREVIEW_SET", "", ""},
    {"LIVEVIEWIMAGESIZE_SET", "OnLiveViewImageSizeSet", "C"},
    {"RECORDMOVIE_BEGIN", "OnRecordMovieBegin", "C"},
    {"RECORDMOVIE_END", "OnRecordMovieEnd", "C"},
    {"RECORDMOVIE_GET", "", ""},
    {"SHUTTERSPEED_GET", "OnShutterSpeedGet", "C"},
    {"SHUTTERSPEEDLIST_GET", "OnShutterSpeedListGet", "C"},
    {"SHUTTERSPEED_SET", "OnShutterSpeedSet", "C"},
    {"APERTURE_GET", "OnApertureGet", "C"},
    {"APERTURELIST_GET", "OnApertureListGet", "C"},
    {"APERTURE_SET", "OnApertureSet", "C"},
    {"COMPENSATION_GET", "OnCompensationGet", "C"},
    {"COMPENSATIONLIST_GET", "OnCompensationListGet", "C"},
    {"COMPENSATION_SET", "OnCompensationSet", "C"},
    {"ISO_GET", "OnISOGet", "C"},
    {"ISOLIST_GET", "OnISOListGet", "C"},
    {"ISO_SET", "OnISOSet", "C"},
    {"EXPOSUREMODE_GET", "OnExposureModeGet", "C"},
    {"EXPOSUREMODELIST_GET", "OnExposureModeListGet", "C"},
    {"EXPOSUREMODE_SET", "OnExposureModeSet", "C"},
    {"WBMODE_GET", "OnWBModeGet", "C"},
    {"WBMODELIST_GET", "OnWBModeListGet", "C"},
    {"WBMODE_SET", "OnWBModeSet", "C"},
    {"EXPOSUREDELAY_GET", "OnExposureDelayGet", "C"},
    {"EXPOSUREDELAYLIST_GET", "OnExposureDelayListGet", "C"},
    {"EXPOSUREDELAY_SET", "OnExposureDelaySet", "C"},
    {"IMAGEQUALITYFORMAT_GET", "OnImageQualityFormatGet", "C"},
    {"IMAGEQUALITYFORMATLIST_GET", "OnImageQualityFormatListGet", "C"},
    {"IMAGEQUALITYFORMAT_SET", "OnImageQualityFormatSet", "C"},
    {"IMAGEQUALITYSIZE_GET", "OnImageQualitySizeGet", "C"},
    {"IMAGEQUALITYSIZELIST_GET", "OnImageQualitySizeListGet", "C"},
    {"IMAGEQUALITYSIZE_SET", "OnImageQualitySizeSet", "C"},
    {"SAVEMEDIA_GET", "OnSaveMediaGet", "C"},
    {"SAVEMEDIALIST_GET", "OnSaveMediaListGet", "C"},
    {"SAVEMEDIA_SET", "OnSaveMediaSet", "C"},
    {"BATTERYLEVEL_GET", "OnBatteryLevelGet", "C"},
    {"EXPOSURESTATUS_GET", "OnExposureStatusGet", "C"},
    {"EXPOSUREINDICATORDISPLAY_GET", "OnExposureIndicatorDisplayGet", "C"},
    {"CONTINUOUSSHOOTINGREMAININGNUM_GET", "OnContShootRemainingNumGet", "C"},
    {"CONTINUOUSSHOOTINGNUM_SET", "OnContShootNumSet", "C"},
    {"WBMODEPRESETSLIST_GET", "OnWBModePresetsListGet", "C"},
    {"WBPRESET_SET", "OnWBPresetSet", "C"},
    {"WBPRECAPTURE", "OnWBPrecapture", "C"},
    {"CLOCK_GET", "OnClockGet", "C"},
    {"CLOCK_SET", "OnClockSet", "C"},
    {"INTERNALFLASHSTATUS_GET", "OnIFStatusGet", "C"},
    {"INTERNALFLASHMODELIST_GET", "OnIFModeListGet", "C"},
    {"INTERNALFLASHMODE_GET", "OnIFModeGet", "C"},
    {"INTERNALFLASHMODE_SET", "OnIFModeSet", "C"},
    {"INTERNALFLASHMODETTLLIST_GET", "OnIFModeTTLListGet", "C"},
    {"INTERNALFLASHMODETTL_GET", "OnIFModeTTLGet", "C"},
    {"INTERNALFLASHMODETTL_SET", "OnIFModeTTLSet", "C"},
    {"INTERNALFLASHMODEMANUALLIST_GET", "OnIFModeManualListGet", "C"},
    {"INTERNALFLASHMODEMANUAL_GET", "OnIFModeManualGet", "C"},
    {"INTERNALFLASHMODEMANUAL_SET", "OnIFModeManualSet", "C"},
    {"INTERNALFLASHMODECHANNELLIST_GET", "OnIFModeChannelListGet", "C"},
    {"INTERNALFLASHMODECHANNEL_GET", "OnIFModeChannelGet", "C"},
    {"INTERNALFLASHMODECHANNEL_SET", "OnIFModeChannelSet", "C"},
    {"INTERNALFLASHMODECOMMANDERBUILTINLIST_GET", "OnIFModeCommanderBuiltInListGet", "C"},
    {"INTERNALFLASHMODECOMMANDERBUILTIN_GET", "OnIFModeCommanderBuiltInGet", "C"},
    {"INTERNALFLASHMODECOMMANDERBUILTIN_SET", "OnIFModeCommanderBuiltInSet", "C"},
    {"INTERNALFLASHMODECOMMANDERGROUPALIST_GET", "OnIFModeCommanderGroupAListGet", "C"},
    {"INTERNALFLASHMODECOMMANDERGROUPA_GET", "OnIFModeCommanderGroupAGet", "C"},
    {"INTERNALFLASHMODECOMMANDERGROUPA_SET", "OnIFModeCommanderGroupASet", "C"},
    {"INTERNALFLASHMODECOMMANDERGROUPBLIST_GET", "OnIFModeCommanderGroupBListGet", "C"},
    {"INTERNALFLASHMODECOMMANDERGROUPB_GET", "OnIFModeCommanderGroupBGet", "C"},
    {"INTERNALFLASHMODECOMMANDERGROUPB_SET", "OnIFModeCommanderGroupBSet", "C"},
    {"INTERNALFLASHMODECOMMANDERBUILTINTTLCOMPLIST_GET", "OnIFModeCommanderBuiltInTTLCompListGet", "C"},
    {"INTERNALFLASHMODECOMMANDERBUILTINTTLCOMP_GET", "OnIFModeCommanderBuiltInTTLCompGet", "C"},
    {"INTERNALFLASHMODECOMMANDERBUILTINTTLCOMP_SET", "OnIFModeCommanderBuiltInTTLCompSet", "C"},
    {"INTERNALFLASHMODECOMMANDERBUILTINMANUALCOMPLIST_GET", "OnIFModeCommanderBuiltInManualCompListGet", "C"},
    {"INTERNALFLASHMODECOMMANDERBUILTINMANUALCOMP_GET", "OnIFModeCommanderBuiltInManualCompGet", "C"},
    {"INTERNALFLASHMODECOMMANDERBUILTINMANUALCOMP_SET", "OnIFModeCommanderBuiltInManualCompSet", "C"},
    {"INTERNALFLASHMODECOMMANDERGROUPATTLAACOMPLIST_GET", "OnIFModeCommanderGroupATTLAACompListGet", "C"},
    {"INTERNALFLASHMODECOMMANDERGROUPATTLAACOMP_GET", "OnIFModeCommanderGroupATTLAACompGet", "C"},
    {"INTERNALFLASHMODECOMMANDERGROUPATTLAACOMP_SET", "OnIFModeCommanderGroupATTLAACompSet", "C"},
    {"INTERNALFLASHMODECOMMANDERGROUPBTTLAACOMPLIST_GET", "OnIFModeCommanderGroupBTTLAACompListGet", "C"},
    {"INTERNALFLASHMODECOMMANDERGROUPBTTLAACOMP_GET", "OnIFModeCommanderGroupBTTLAACompGet", "C"},
    {"INTERNALFLASHMODECOMMANDERGROUPBTTLAACOMP_SET", "OnIFModeCommanderGroupBTTLAACompSet", "C"},
    {"INTERNALFLASHMODECOMMANDERGROUPAMANUALCOMPLIST_GET", "OnIFModeCommanderGroupAManualCompListGet", "C"},
    {"INTERNALFLASHMODECOMMANDERGROUPAMANUALCOMP_GET", "OnIFModeCommanderGroupAManualCompGet", "C"},
    {"INTERNALFLASHMODECOMMANDERGROUPAMANUALCOMP_SET", "OnIFModeCommanderGroupAManualCompSet", "C"},
    {"INTERNALFLASHMODECOMMANDERGROUPBMANUALCOMPLIST_GET", "OnIFModeCommanderGroupBManualCompListGet", "C"},
    {"INTERNALFLASHMODECOMMANDERGROUPBMANUALCOMP_GET", "OnIFModeCommanderGroupBManualCompGet", "C"},
    {"INTERNALFLASHMODECOMMANDERGROUPBMANUALCOMP_SET", "OnIFModeCommanderGroupBManualCompSet", "C"},
    {"STACKSHOTOPEN", "OnStackShotOpen", "C"},
    {"STACKSHOTCLOSE", "OnStackShotClose", "C"},
    {"STACKSHOTGETINFO", "OnStackShotGetInfo", "C"},
    {"STACKSHOTRAILRETURNTOZERO", "OnStackShotRailReturnToZero", "C"},
    {"STACKSHOTRAILSETZERO", "OnStackShotRailSetZero", "C"},
    {"STACKSHOTRAILSTOP", "OnStackShotRailStop", "C"},
    {"STACKSHOTRAILMOVE", "OnStackShotRailMove", "C"},
};
// clang-format on

constexpr brxTCommandStatus AllStatuses[] = {brxAdded, brxStarted, brxComplete};

// Says whether the table expects the word's event at this status. CONNECT with "SC" gives true for
// brxStarted and brxComplete, CANCEL with "C" only for brxComplete, and brxAdded gives false for
// every row.
bool RaisedAt(const ExpectedWord &AWord, brxTCommandStatus AStatus)
{
    const QString statuses = QString::fromLatin1(AWord.Statuses);
    return (AStatus == brxStarted && statuses.contains(QLatin1Char('S'))) ||
           (AStatus == brxComplete && statuses.contains(QLatin1Char('C')));
}

// Adds a shortcut that reports one hand-made command and collects the event names, using the
// controller and recorder of the fixture.
class CamCommandCatalogueTest : public brxTCamControllerFixture
{
protected:
    // Raises the events of one report of AWord and returns the names of those raised.
    QStringList Dispatch(const QString &AWord, brxTCommandStatus AStatus, qint32 AScriptID = -1)
    {
        // The command lives on the stack and skips the queue, so the word and status are exactly
        // those given, and no camera has to do anything. The script id -1 means the command
        // belongs to no script.
        brxTCommand cmd;
        cmd.FCommand = AWord;
        cmd.FCommandStatus = AStatus;
        cmd.FScriptID = AScriptID;
        // Cleared first, so the names returned belong to this one report and not to an earlier
        // one.
        FRecorder->Clear();
        FController->DispatchCommand(&cmd);
        // Read straight after the dispatch without waiting, so the test counts on the events being
        // raised inside DispatchCommand().
        return FRecorder->Names();
    }
};

} // namespace

// Compares the table and the catalogue in both directions, so a word added to or removed from only
// one of them fails.
TEST_F(CamCommandCatalogueTest, HoldsExactlyTheCommandWords)
{
    QSet<QString> expected;
    for (const ExpectedWord &word : ExpectedWords) {
        expected.insert(QString::fromLatin1(word.Word));
        // Looks each word up by itself, so the failure message names the one that cannot be found,
        // which the set comparison below does not single out.
        EXPECT_NE(brxTCamCommandCatalogue::Find(QString::fromLatin1(word.Word)), nullptr) << word.Word;
    }
    QSet<QString> actual;
    for (const brxTCamCommandSpec &spec : brxTCamCommandCatalogue::All())
        actual.insert(spec.Word);
    EXPECT_EQ(actual, expected);
    // Sets swallow duplicates, so only the sizes can show one: a word listed twice in the
    // catalogue leaves both sets equal but makes All() one longer than the table.
    EXPECT_EQ(brxTCamCommandCatalogue::All().size(), std::size(ExpectedWords)) << "a word is listed twice";
    EXPECT_EQ(brxTCamCommandCatalogue::Find(QStringLiteral("connect")), nullptr) << "words compare exactly";
}

// Goes through every word at all three statuses and compares the complete list of names, so a
// wrong, extra or repeated event fails as well as a missing one. The commands carry script id -1,
// which keeps OnScriptCmd out of the lists.
TEST_F(CamCommandCatalogueTest, EveryWordRaisesItsOwnEventAtItsStatusesOnly)
{
    FController->Mount(brxNikon);
    for (const ExpectedWord &word : ExpectedWords) {
        for (const brxTCommandStatus status : AllStatuses) {
            // For SHUTDOWN, whose row is empty, the expected list is empty at each status; for
            // CONNECT it holds OnConnected at brxStarted and brxComplete.
            const QStringList expected =
                RaisedAt(word, status) ? QStringList{QString::fromLatin1(word.Event)} : QStringList{};
            EXPECT_EQ(Dispatch(QString::fromLatin1(word.Word), status), expected)
                << word.Word << " at status " << int(status);
        }
    }
}

// A script id from 0 up adds OnScriptCmd at every status, ahead of the word's own event. SHOOTNOAF
// has its own event only at brxComplete, so the first two reports give one name and the third
// gives two, in that order.
TEST_F(CamCommandCatalogueTest, ScriptCommandsRaiseOnScriptCmdFirstAtEveryStatus)
{
    FController->Mount(brxNikon);
    const QString script = QStringLiteral("OnScriptCmd");
    EXPECT_EQ(Dispatch(QStringLiteral("SHOOTNOAF"), brxAdded, 5), QStringList{script});
    EXPECT_EQ(Dispatch(QStringLiteral("SHOOTNOAF"), brxStarted, 5), QStringList{script});
    EXPECT_EQ(Dispatch(QStringLiteral("SHOOTNOAF"), brxComplete, 5),
              (QStringList{script, QStringLiteral("OnShootNoAF")}));
    // The boundary case: 0 is a valid script id, so a check for ids above 0 would lose the script
    // event here.
    EXPECT_EQ(Dispatch(QStringLiteral("SHOOTNOAF"), brxComplete, 0),
              (QStringList{script, QStringLiteral("OnShootNoAF")}))
        << "script id 0 is a script";
    // SCRIPTREPEAT has no event of its own, so even at brxComplete only the script event is left.
    EXPECT_EQ(Dispatch(QStringLiteral("SCRIPTREPEAT"), brxComplete, 2), QStringList{script});
}

// The only test here that does not call Mount(). Both reports would raise events on a mounted
// controller, the first as a script command and the second as a started CONNECT, so the empty
// lists come from the missing mount.
TEST_F(CamCommandCatalogueTest, ReportsOfAnInactiveControllerRaiseNothing)
{
    EXPECT_TRUE(Dispatch(QStringLiteral("SHOOTNOAF"), brxComplete, 5).isEmpty());
    EXPECT_TRUE(Dispatch(QStringLiteral("CONNECT"), brxStarted).isEmpty());
}

// A handler of OnConnected may ask SuccessfullyConnected(), so the flag has to be updated before
// the event goes out. The handler stores what it sees at that moment, and the loop compares this
// with the outcome just reported.
TEST_F(CamCommandCatalogueTest, ConnectReportsSetSuccessfullyConnectedBeforeTheEvent)
{
    FController->Mount(brxCanon);
    // Starts as true, so the second round passes only if the handler ran and read false, and the
    // third only if it ran again and read true.
    bool seen = true;
    QObject::connect(
        FController.get(), &brxTCamController::OnConnected,
        [&](brxTCamController *ASender, brxTCommand *) { seen = ASender->SuccessfullyConnected(); });
    // Going from true to false and back shows that a failed connection clears the flag and that a
    // later good one sets it again.
    for (const bool opened : {true, false, true}) {
        brxTCommand cmd;
        cmd.FCommand = QStringLiteral("CONNECT");
        cmd.FCommandStatus = brxComplete;
        // Carries the outcome of the connection; the status is brxComplete in both cases, so only
        // this field tells success from failure.
        cmd.FResValBool = opened;
        FController->DispatchCommand(&cmd);
        // Checked after the dispatch as well, so the flag must also keep its value once the
        // handlers have returned.
        EXPECT_EQ(FController->SuccessfullyConnected(), opened);
        EXPECT_EQ(seen, opened);
    }
}

// ---- what each operation queues ----

namespace {

// One operation to run and the report it should cause.
struct QueuedCase
{
    const char *Name;
    // Gets the mounted and connected controller from the test's loop, so the cases share one
    // controller and run in table order.
    std::function<void(brxTCamController &)> Queue;
    brxTSeenReport Expected; // Status, Success, ResValBool and Date are not compared
};

// Builds an expected report from the fields that matter. The initialiser is positional, so it has
// to follow the member order of brxTSeenReport: the point comes before the double there, though it
// is the last parameter here. The defaults describe a command without number, flag, script or
// point.
brxTSeenReport Fields(const char *AWord, const QString &AStr, qint32 AInt, const QString &AReadable,
                      double ADouble = 0, bool ABool = false, qint32 AScript = -1, QPoint APoint = {})
{
    return brxTSeenReport{QString::fromLatin1(AWord),
                          brxAdded,
                          false,
                          false,
                          AStr,
                          AInt,
                          AReadable,
                          APoint,
                          ADouble,
                          ABool,
                          AScript,
                          0};
}

// Marks a text field that should be left unset; a null QString also compares equal to an empty
// one.
const QString None;

} // namespace

// Runs each operation on a connected D850 and compares seven fields of its brxAdded report. Unused
// fields are compared too, so an argument that lands in the wrong field fails twice: once where it
// is missing and once where it turned up.
TEST_F(CamCommandCatalogueTest, OperationsQueueTheirArgumentsInTheDocumentedFields)
{
    using C = brxTCamController;
    // Passed even to words that have nothing to do with apertures, to show whether a readable text
    // travels unchanged or is replaced.
    const QString f8 = QStringLiteral("f/8");
    // The same index can land in different fields: 7 becomes the text "7" with number 0 for
    // APERTURE_SET, but stays the number 7 without text for COMPENSATION_SET. Some cases pass an
    // argument that must not arrive, such as script 3 for ISO_GET, where the report has to show
    // -1.
    const std::vector<QueuedCase> cases = {
        {"Aperture index as text",
         [&](C &c) { c.Queue(QStringLiteral("APERTURE_SET"), 0, {.Int = 7, .Readable = f8, .ScriptID = 4}); },
         Fields("APERTURE_SET", QStringLiteral("7"), 0, f8, 0, false, 4)},
        {"Compensation index as number",
         [&](C &c) { c.Queue(QStringLiteral("COMPENSATION_SET"), 0, {.Int = 7, .Readable = f8}); },
         Fields("COMPENSATION_SET", None, 7, f8)},
        {"Shutter speed on a D850 has no index flag",
         [&](C &c) { c.Queue(QStringLiteral("SHUTTERSPEED_SET"), 0, {.Int = 3, .Readable = f8}); },
         Fields("SHUTTERSPEED_SET", QStringLiteral("3"), 0, f8, 0, false)},
        {"Save media shows the index",
         [&](C &c) {
             // Two arguments are expected to be dropped: the readable text becomes the index "2"
             // instead of f/8, and script 9 becomes -1.
             c.Queue(QStringLiteral("SAVEMEDIA_SET"), 0, {.Int = 2, .Readable = f8, .ScriptID = 9});
         },
         Fields("SAVEMEDIA_SET", None, 2, QStringLiteral("2"))},
        {"Reads queue without script", [&](C &c) { c.Queue(QStringLiteral("ISO_GET"), 0, {.ScriptID = 3}); },
         Fields("ISO_GET", None, 0, None)},
        {"Flash write",
         [&](C &c) {
             // Flash writes keep the index and the readable text but not the script, so 3 is
             // expected to come out as -1.
             c.Queue(QStringLiteral("INTERNALFLASHMODETTL_SET"), 0,
                     {.Int = 5, .Readable = f8, .ScriptID = 3});
         },
         Fields("INTERNALFLASHMODETTL_SET", None, 5, f8)},
        {"ISO by name", [&](C &c) { c.ISOSet(0, 4, QStringLiteral("ISO 400"), 6); },
         Fields("ISO_SET", None, 4, QStringLiteral("ISO 400"), 0, false, 6)},
        {"Batch begin", [&](C &c) { c.BatchBegin(41); },
         Fields("BATCH_BEGIN", None, 41, QStringLiteral("41"))},
        {"Batch end", [&](C &c) { c.BatchEnd(-3); }, Fields("BATCH_END", None, -3, QStringLiteral("-3"))},
        {"Pause", [&](C &c) { c.Pause(0, 250, 2); },
         Fields("PAUSE", None, 250, QStringLiteral("250"), 0, false, 2)},
        {"Session message", [&](C &c) { c.SessionMsg(0, QStringLiteral("Capturing..."), 1); },
         Fields("SESSIONMSG", QStringLiteral("Capturing..."), 0, None, 0, false, 1)},
        {"Comment marked as error", [&](C &c) { c.Comment(0, QStringLiteral("note"), true); },
         Fields("COMMENT", QStringLiteral("note"), 0, None, 0, true)},
        {"Thread wait ignores the script", [&](C &c) { c.SetThreadWait(0, 20, 8); },
         Fields("SETTHREADWAIT", None, 20, QStringLiteral("20"))},
        {"Cable model", [&](C &c) { c.DSUSBConnect(0, 2, 3); },
         Fields("DSUSBCONNECT", None, 2, None, 0, false, 3)},
        {"Counter", [&](C &c) { c.CounterIncBy(0, 3, 3); },
         Fields("COUNTERINCBY", None, 3, QStringLiteral("3"))},
        {"Bulb shot", [&](C &c) { c.ShootNoAF(0, 1, 7); },
         Fields("SHOOTNOAF", None, 1, QStringLiteral("1"), 0, false, 7)},
        {"Repeated shots", [&](C &c) { c.ShootNoAFRepeat(0, 2, 10000, 2.5); },
         Fields("SHOOTNOAFREPEAT", None, 10000, QStringLiteral("10000x2.5"), 2.5, false, 2)},
        {"Suppress events",
         [&](C &c) { c.Queue(QStringLiteral("SUPPRESS_EVENTS"), 0, {.Bool = true, .ScriptID = 1}); },
         Fields("SUPPRESS_EVENTS", None, 0, None, 0, true, 1)},
        {"Zoom", [&](C &c) { c.LiveViewZoomSet(0, 2, QStringLiteral("200%")); },
         Fields("LIVEVIEWZOOM_SET", None, 2, QStringLiteral("200%"))},
        {"Focus area", [&](C &c) { c.LiveViewSetContrastAFArea(0, 120, -4); },
         Fields("LIVEVIEWCONTRASTAFAREA_SET", None, 0, QStringLiteral("(120, -4)"), 0, false, -1,
                QPoint(120, -4))},
        {"Focus step",
         [&](C &c) {
             // The step travels as the double 0.5. The number 9 is passed as well and must not
             // arrive, so 0 is expected there.
             c.Queue(QStringLiteral("LIVEVIEWFOCUSSTEP_SET"), 0,
                     {.Int = 9, .Double = 0.5, .Readable = f8, .ScriptID = 2});
         },
         Fields("LIVEVIEWFOCUSSTEP_SET", None, 0, f8, 0.5, false, 2)},
        {"Live-view frame", [&](C &c) { c.LiveViewImageGet(0, 3); },
         Fields("LIVEVIEWIMAGE_GET", None, 0, None, 0, false, 3)},
        {"Rail move", [&](C &c) { c.StackshotRailMove(0, 0.25f, true, QStringLiteral("0.250"), -1); },
         Fields("STACKSHOTRAILMOVE", None, 0, QStringLiteral("0.250"), 0.25, true)},
        {"Continuous count",
         [&](C &c) { c.Queue(QStringLiteral("CONTINUOUSSHOOTINGNUM_SET"), 0, {.Int = 5, .ScriptID = 2}); },
         Fields("CONTINUOUSSHOOTINGNUM_SET", None, 5, QStringLiteral("5"), 0, false, 2)},
        {"Script repeat",
         [&](C &c) {
             // Has no number to show, so the given text itself is the readable part, and the
             // script id is kept.
             c.Queue(QStringLiteral("SCRIPTREPEAT"), 0, {.Readable = QStringLiteral("again"), .ScriptID = 2});
         },
         Fields("SCRIPTREPEAT", None, 0, QStringLiteral("again"), 0, false, 2)},
    };

    FController->Mount(brxNikon);
    // The body matters for the indexed settings: on this one SHUTTERSPEED_SET is expected with its
    // flag false, while the next test expects true on a Df.
    FController->Connect(0, brxNikonD850, QString(), -1);
    for (const QueuedCase &c : cases) {
        // Drops the reports of earlier cases, so FirstReport() cannot return one that belongs to
        // them.
        FReports.clear();
        c.Queue(*FController);
        // The report may come after the operation has returned, so the test waits for it. ASSERT
        // stops the test if it never comes, which keeps the next line from dereferencing a null
        // pointer.
        ASSERT_TRUE(WaitFor([&] { return FirstReport(c.Expected.Word, brxAdded) != nullptr; })) << c.Name;
        const brxTSeenReport &seen = *FirstReport(c.Expected.Word, brxAdded);
        EXPECT_EQ(seen.Str, c.Expected.Str) << c.Name;
        EXPECT_EQ(seen.Int, c.Expected.Int) << c.Name;
        EXPECT_EQ(seen.Readable, c.Expected.Readable) << c.Name;
        EXPECT_EQ(seen.Point, c.Expected.Point) << c.Name;
        // The doubles used, such as 0.5, 2.5 and 0.25, are exact in binary, so the rail's float
        // 0.25f widens to double without a rounding difference.
        EXPECT_DOUBLE_EQ(seen.Double, c.Expected.Double) << c.Name;
        EXPECT_EQ(seen.Bool, c.Expected.Bool) << c.Name;
        EXPECT_EQ(seen.ScriptID, c.Expected.ScriptID) << c.Name;
    }
}

// Checks settings that are not arguments of the command but state of the controller: the connected
// body, the live-view debug switch and the choice of Nikon library. Each is set just before the
// command it should affect, so the order of these calls is part of the test.
TEST_F(CamCommandCatalogueTest, BodyAndDebugSwitchesReachTheirFields)
{
    FController->Mount(brxNikon);
    FController->Connect(0, brxNikonDf, QString(), -1);
    FController->Queue(QStringLiteral("SHUTTERSPEED_SET"), 0, {.Int = 3});
    FController->ISOSet(0, 2, QString(), -1);
    // Has to be set before the frame is requested. The same request gives number 0 in the test
    // above and is expected to give 1 here.
    FController->FDebug_Save_GetLiveViewImage_Data = true;
    FController->LiveViewImageGet(0, -1);
    // Set between the two connects, so the first must report its flag as false and the second as
    // true.
    FController->SetUseOldNikonLib(true);
    FController->Connect(0, brxNikonD3, QString(), -1);

    // The second CONNECT is queued last, so its report is taken as the sign that those of the
    // earlier commands are there too. The checks below use FirstReport() without testing for null
    // and depend on this wait.
    ASSERT_TRUE(WaitFor([&] { return Count(QStringLiteral("CONNECT"), brxAdded) == 2; }));
    EXPECT_TRUE(FirstReport(QStringLiteral("SHUTTERSPEED_SET"), brxAdded)->Bool)
        << "a Df takes indexed settings";
    EXPECT_TRUE(FirstReport(QStringLiteral("ISO_SET"), brxAdded)->Bool);
    EXPECT_EQ(FirstReport(QStringLiteral("LIVEVIEWIMAGE_GET"), brxAdded)->Int, 1);
    // FirstReport() finds the earlier of the two CONNECT reports, so this must name the Df and not
    // the D3 connected later.
    EXPECT_EQ(FirstReport(QStringLiteral("CONNECT"), brxAdded)->Str, ConvertBodyToString(brxNikonDf));
    EXPECT_FALSE(FirstReport(QStringLiteral("CONNECT"), brxAdded)->Bool);
    // Searches from the end to reach the later CONNECT. The wait above has counted two, so the
    // search is sure to find one and the result can be dereferenced.
    const auto second = std::find_if(FReports.rbegin(), FReports.rend(), [](const brxTSeenReport &r) {
        return r.Word == QStringLiteral("CONNECT") && r.Status == brxAdded;
    });
    EXPECT_EQ(second->Str, ConvertBodyToString(brxNikonD3));
    EXPECT_TRUE(second->Bool) << "the older Nikon library was asked for";
    // The controller's own body follows the latest Connect(), not the first.
    EXPECT_EQ(FController->Body(), brxNikonD3);
}

// Queue() has two reasons to say no. FORMAT_CARD is not a command word at all, while
// TERMINATE_THREAD and MIRROR_SET are in the table above and are still refused.
TEST_F(CamCommandCatalogueTest, UnknownAndUnqueuedWordsAreRefused)
{
    FController->Mount(brxNikon);
    EXPECT_FALSE(FController->Queue(QStringLiteral("FORMAT_CARD"), 0));
    EXPECT_FALSE(FController->Queue(QStringLiteral("TERMINATE_THREAD"), 0));
    EXPECT_FALSE(FController->Queue(QStringLiteral("MIRROR_SET"), 0));
    // The counterpart that must be accepted: without it, a Queue() that refused everything would
    // pass. No Connect() comes first, so mounting alone has to be enough for a command to be
    // taken.
    EXPECT_TRUE(FController->Queue(QStringLiteral("CLOCK_GET"), 0));
}
