// The timed sequences end to end: queued through the camera controller on the simulated
// Canon camera staged into a modules folder of the test's own, with the simulated focus
// rail behind the driver. Driver and camera thread run on a clock the test moves, so the
// sequences' seconds pass at once.

#include "camera/canon/brxTCanon.h"
#include "camera/controller/brxTCamController.h"
#include "camera/core/brxTCamEventData.h"
#include "camera/core/brxTCommand.h"
#include "camera/stackshot/brxTStackShot.h"
#include "tests/camera/canon/brxTStagedEdsdk.h"
#include "tests/camera/canon/brxTSteppedClock.h"
#include "foundation/guistate/BRXTGuiStateManager.h"
#include "tests/support/WaitFor.h"
#include "tests/workflows/sequences/SequenceTabsForm.h"
#include "workflows/actions/brxTActionDispatcher.h"
#include "workflows/sequences/brxTBulbExposure.h"
#include "workflows/sequences/brxTBurstPulse.h"
#include "workflows/sequences/brxTFocusStackBuilder.h"
#include "workflows/sequences/brxTHDRSequenceBuilder.h"
#include "workflows/sequences/brxTTimeLapseBuilder.h"

#include <QHash>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <optional>

namespace {

// Each test queues work through a builder and then moves the clock with RunUntil until the
// counters filled by the controller's signals show the expected result. The counters run on for
// the whole test, so a second sequence has to wait for the sum of both.
class SequencesOnCamera : public ::testing::Test
{
protected:
    // Clock, driver factory and signal handlers are set before Init, so that the very first
    // command, CONNECT, already runs on the test's clock and is counted.
    void SetUp() override
    {
        FStage = std::make_unique<brxTStagedEdsdk>(QByteArray("[Camera]\nBody=5D Mark IV\nFrameRate=0\n"));
        ASSERT_TRUE(FStage->Staged());
        brxTCanonSetup setup = FStage->Setup();
        // Driver and controller share one clock; with two, a delay on one side would not pass when
        // the test moves the other.
        setup.FClock = FClock;
        setup.FRailBackend = QStringLiteral("simulator");
        FController.SetClock(FClock);
        FController.SetDriverFactory([this, setup](brxTManufacturer AMaker) {
            std::unique_ptr<brxTCamDriver> driver = brxTCanon::Create(AMaker, setup);
            // Only a look at the driver, which is handed on to the caller of the factory. It stays
            // null if the driver is not a brxTCanon.
            FDriver = dynamic_cast<brxTCanon *>(driver.get());
            return driver;
        });
        QObject::connect(&FController, &brxTCamController::OnCommandUpdate,
                         [this](brxTCamController *, brxTCommand *ACmd) {
                             // Reports of other states are passed over, so that a command is
                             // counted when it completes and not at its earlier stages.
                             if (ACmd->FCommandStatus != brxComplete)
                                 return;
                             // Failed commands are counted here as well, so a test that waits for
                             // a word must also check Failed to know that it worked.
                             ++FDone[ACmd->FCommand];
                             if (!ACmd->FSuccess)
                                 ++FFailed[ACmd->FCommand];
                             if (ACmd->FCommand == QLatin1String("SHUTTERSPEEDLIST_GET"))
                                 FSpeeds = ACmd->FResValList;
                             // The camera thread waits for this report too.
                             if (ACmd->FCommand == QLatin1String("STACKSHOTRAILRETURNTOZERO"))
                                 FRailAtReturn = RailPosition();
                         });
        // The camera thread waits for this report: the rail can be read without racing it.
        QObject::connect(&FController, &brxTCamController::OnBatchEnd,
                         [this](brxTCamController *, brxTCommand *) { FRailAtBatchEnd = RailPosition(); });
        QObject::connect(&FController, &brxTCamController::OnImageTransferComplete,
                         [this](brxTCamController *, const QString &, brxTCamEventData *AData) {
                             FImages.push_back(AData->FEventValStream);
                         });
        ASSERT_TRUE(FController.Init(QStringLiteral("5D Mark IV")));
        // Init returning true does not yet mean a connected camera; the CONNECT report does, and
        // its success is checked separately.
        ASSERT_TRUE(vtest::WaitFor([this] { return FDone.value(QStringLiteral("CONNECT")) == 1; }));
        ASSERT_EQ(FFailed.value(QStringLiteral("CONNECT")), 0);
        FController.SetPollFreq(0, 50, -1);
    }

    // The signal handlers and builders refer to members of this fixture, so the controller must
    // have stopped before those are destroyed.
    void TearDown() override
    {
        FController.UnInit();
        EXPECT_TRUE(vtest::WaitFor([this] { return !FController.Active(); }));
    }

    // Moves the shared clock until ACondition holds. The deadline only ends a hung run: the
    // simulated bodies and rail run real threads, which a loaded two-core machine starves.
    bool RunUntil(const std::function<bool()> &ACondition)
    {
        return vtest::WaitFor(
            [&] {
                // The condition is checked before the clock moves, so a state already reached
                // costs no time. Otherwise each round adds 500 ms: a wait of 3 s takes about six
                // rounds.
                if (ACondition())
                    return true;
                FClock->Advance(500);
                // The camera thread is woken after each step so that it looks again at what has
                // become due; it may not exist yet or any more.
                if (FController.CamThread())
                    FController.CamThread()->Wake();
                return false;
            },
            120000);
    }

    // A word that was never reported gives 0.
    int Done(const char *AWord) const { return FDone.value(QString::fromLatin1(AWord)); }
    int Failed(const char *AWord) const { return FFailed.value(QString::fromLatin1(AWord)); }

    // Read only inside a report of the camera thread, which waits meanwhile.
    std::optional<float> RailPosition() const
    {
        // No value means that there is no driver or no rail, which the tests must tell apart from
        // a rail standing at 0.
        brxTCanon *driver = FDriver.load();
        if (driver && driver->StackShot())
            return driver->StackShot()->ReadRailPosition();
        return std::nullopt;
    }

    // Members are built in this order and destroyed in reverse: the clock and controller come
    // before the builders that hold references to them, and the staged camera outlives the
    // controller that uses it.
    std::shared_ptr<brxTSteppedClock> FClock = std::make_shared<brxTSteppedClock>();
    std::unique_ptr<brxTStagedEdsdk> FStage;
    brxTCamController FController;
    std::atomic<brxTCanon *> FDriver{nullptr};
    // Completed commands by their word; FFailed holds the part of them that did not succeed.
    QHash<QString, int> FDone;
    QHash<QString, int> FFailed;
    QStringList FSpeeds;
    // Empty until the first such report, so a test can tell that the rail was really read.
    std::optional<float> FRailAtBatchEnd;
    std::optional<float> FRailAtReturn;
    std::vector<QByteArray> FImages;

    // Each builder is passed to later ones by reference, so the bulb exposure comes first, then
    // the HDR builder, then the time-lapse that uses both.
    brxTBulbExposure FBulb{FController, *FClock};
    brxTHDRSequenceBuilder FHDR{FController, *FClock, FBulb};
    brxTTimeLapseBuilder FTimeLapse{FController, *FClock, FHDR, FBulb};
    brxTFocusStackBuilder FStack{FController, *FClock};
    brxTBurstPulse FBurstPulse{FController, *FClock};
};

TEST_F(SequencesOnCamera, RailStackShootsFiveSlicesAndBringsTheRailBackToZero)
{
    // The rail is opened by a command of its own, which must have completed before a stack can
    // move it.
    FStack.AdjustStackShot(true);
    ASSERT_TRUE(RunUntil([&] { return Done("STACKSHOTOPEN") == 1; }));
    ASSERT_EQ(Failed("STACKSHOTOPEN"), 0);

    brxTFocusStackInputs in;
    in.Step = 2000; // 2 rail units a slice
    in.Slices = 5;
    in.DelayMs = 50;
    in.UseRail = true;
    in.ShutterSpeed = QStringLiteral("1/250");
    FStack.Capture(in);
    // Both conditions are needed: the batch's end and the saved files are reported separately, so
    // neither shows that the other has come.
    ASSERT_TRUE(RunUntil([&] { return Done("BATCH_END") == 1 && FImages.size() == 5; }));

    EXPECT_EQ(Done("SHOOTNOAF"), 5);
    EXPECT_EQ(Failed("SHOOTNOAF"), 0);
    // The first slice is shot where the rail stands, so five slices need four moves, 4 * 2 = 8
    // rail units away from the start.
    EXPECT_EQ(Done("STACKSHOTRAILMOVE"), 4);
    EXPECT_EQ(Failed("STACKSHOTRAILMOVE"), 0);
    EXPECT_EQ(Failed("STACKSHOTRAILRETURNTOZERO"), 0);
    // The position was taken when the batch ended, so the way back must have been part of the
    // batch.
    ASSERT_TRUE(FRailAtBatchEnd.has_value());
    EXPECT_NEAR(*FRailAtBatchEnd, 0.0f, 1e-3f);
    EXPECT_EQ(FStack.StackNum(), 5);
    EXPECT_EQ(FImages.size(), 5u);
}

TEST_F(SequencesOnCamera, RailCancelDuringPaddingBringsTheRailBackToZero)
{
    FStack.AdjustStackShot(true);
    ASSERT_TRUE(RunUntil([&] { return Done("STACKSHOTOPEN") == 1; }));
    ASSERT_EQ(Failed("STACKSHOTOPEN"), 0);

    brxTFocusStackInputs in;
    in.Step = 2000;
    in.Slices = 4;
    in.DelayMs = 50;
    // At 500 ms a round this padding lasts 1200 rounds, so the test is still well inside it when
    // it sees the second move.
    in.LVTogglePaddingMs = 600000; // the cancel falls into the padding after the second move
    in.UseRail = true;
    in.ShutterSpeed = QStringLiteral("1/250");
    FStack.Capture(in);
    ASSERT_TRUE(RunUntil([&] { return Done("STACKSHOTRAILMOVE") == 2; }));
    EXPECT_EQ(FStack.StackNum(), 1) << "the second slice's move made, the slice not yet counted";
    EXPECT_TRUE(FStack.Cancel());
    // After two moves the rail stands 2 * 2 = 4 units out. Only the return queued by the cancel
    // can bring it to 0, and its own report is where the position is read.
    ASSERT_TRUE(RunUntil([&] { return Done("STACKSHOTRAILRETURNTOZERO") == 1; }));
    EXPECT_EQ(Done("CANCEL"), 1);
    EXPECT_EQ(Failed("STACKSHOTRAILRETURNTOZERO"), 0);
    ASSERT_TRUE(FRailAtReturn.has_value());
    EXPECT_NEAR(*FRailAtReturn, 0.0f, 1e-3f);
    EXPECT_EQ(Done("STACKSHOTRAILMOVE"), 2) << "no later slice moved the rail";
    // A slice's shot comes before its move, so two moves mean two shots; the third would have
    // followed the padding.
    EXPECT_EQ(Done("SHOOTNOAF"), 2);
}

TEST_F(SequencesOnCamera, HDRSetShootsEachEntryAtItsSpeed)
{
    // The builder is given the camera's own list of speeds, so it has to be fetched first, and the
    // wanted entries must be in it.
    FController.Queue(QStringLiteral("SHUTTERSPEEDLIST_GET"), 0);
    ASSERT_TRUE(RunUntil([&] { return !FSpeeds.isEmpty(); }));
    const QStringList wanted{"1/1000", "1/250", "1/60"};
    for (const QString &speed : wanted)
        ASSERT_TRUE(FSpeeds.contains(speed)) << speed.toStdString();

    brxTHDRInputs in;
    in.Entries = wanted;
    in.ShutterSpeedList = FSpeeds;
    ASSERT_EQ(FHDR.Capture(in), brxTHDRSequenceBuilder::Outcome::Queued);
    ASSERT_TRUE(RunUntil([&] { return Done("BATCH_END") == 1 && FImages.size() == 3; }));
    // One speed is set for each entry, so three entries make three sets and three shots.
    EXPECT_EQ(Done("SHUTTERSPEED_SET"), 3);
    EXPECT_EQ(Failed("SHUTTERSPEED_SET"), 0);
    EXPECT_EQ(Done("SHOOTNOAF"), 3);
    EXPECT_EQ(Failed("SHOOTNOAF"), 0);
}

TEST_F(SequencesOnCamera, TimeLapseOfThreeShots)
{
    brxTTimeLapseInputs in;
    in.Start = brxTTimeLapseStart::OnCapture;
    in.Stop = brxTTimeLapseStop::AfterShots;
    in.Shots = 3;
    in.IntervalSeconds = 2;
    // Capture returns the plan it queued, which shows the count before anything runs. The shots
    // are due at 0, 2 and 4 s.
    ASSERT_EQ(FTimeLapse.Capture(in).Shots, 3);
    ASSERT_TRUE(RunUntil([&] { return Done("BATCH_END") == 1 && FImages.size() == 3; }));
    EXPECT_EQ(Done("SHOOTNOAF"), 3);
    EXPECT_EQ(Failed("SHOOTNOAF"), 0);
}

TEST_F(SequencesOnCamera, CanonBulbOpensAndClosesTheShutter)
{
    brxTBulbInputs in;
    in.DurationSeconds = 3;
    ASSERT_EQ(FBulb.CaptureBulb(in), brxTBulbExposure::Outcome::Queued);
    // The exposure is over when the shutter has closed and the batch has ended; the picture may
    // arrive later and is waited for on its own below.
    ASSERT_TRUE(RunUntil([&] { return Done("BULBEND") == 1 && Done("BATCH_END") == 1; }));
    EXPECT_EQ(Done("BULBSTART"), 1);
    EXPECT_EQ(Failed("BULBSTART"), 0);
    EXPECT_EQ(Failed("BULBEND"), 0);
    EXPECT_TRUE(RunUntil([&] { return FImages.size() == 1; }));
}

TEST_F(SequencesOnCamera, PulseStopsShootingWhenCancelled)
{
    FBurstPulse.PulseCapture(1, {});
    ASSERT_TRUE(RunUntil([&] { return FImages.size() == 2; }));
    FBurstPulse.PulseCancel();
    // A shot already under way can still finish until the cancel is done, so the counts to compare
    // with are taken only after it.
    ASSERT_TRUE(RunUntil([&] { return Done("CANCEL") == 1; }));
    const size_t atCancel = FImages.size();
    const int shotsAtCancel = Done("SHOOTNOAFREPEAT");
    // Ten more intervals pass with nothing shot.
    const std::int64_t until = FClock->NowMs() + 10000;
    ASSERT_TRUE(RunUntil([&] { return FClock->NowMs() >= until; }));
    EXPECT_EQ(Done("SHOOTNOAFREPEAT"), shotsAtCancel);
    EXPECT_EQ(FImages.size(), atCancel);
    // Two images were there before the cancel, so at most one more may have slipped in.
    EXPECT_LE(atCancel, 3u);
    EXPECT_FALSE(FBurstPulse.PulseRunning());
}

TEST_F(SequencesOnCamera, ActionsRunFocusStackHDRAndTimeLapse)
{
    // The global state manager must exist before the next line uses it, and it is removed again at
    // the end of the test.
    BRXTGuiStateManager::CreateGlobal();
    BRXGuiStateManager()->AddState(gsWorkflowHDRActive);
    SequenceTabsForm form;
    SequenceActionHost host(form);
    brxTActionDispatcher dispatcher(host);

    brxTFocusStackInputs stack;
    stack.Step = 100;
    stack.Slices = 2;
    stack.DelayMs = 50;
    stack.ShutterSpeed = QStringLiteral("1/250");
    form.FFocusStack = [&] { FStack.Capture(stack); };
    // Left empty for now: the handler below holds a reference, so it sees the entries and speeds
    // filled in later, just before the action runs.
    brxTHDRInputs hdr;
    form.FHDR = [&] { FHDR.Capture(hdr); };
    brxTTimeLapseInputs timeLapse;
    timeLapse.Start = brxTTimeLapseStart::OnCapture;
    timeLapse.Stop = brxTTimeLapseStop::AfterShots;
    timeLapse.Shots = 2;
    timeLapse.IntervalSeconds = 2;
    form.FTimeLapse = [&] { FTimeLapse.Capture(timeLapse); };

    // The dispatcher finds the form's click handlers by these ids; each handler then starts the
    // builder wired to it above.
    constexpr int FSCapture = 34;
    constexpr int HDRCapture = 20;
    constexpr int TimeLapseCapture = 26;
    EXPECT_TRUE(dispatcher.ExecuteActionId(FSCapture));
    // Each sequence is finished before the next action starts, and the totals grow with it: 1, 2
    // and 3 batches with 2, 4 and 6 images.
    ASSERT_TRUE(RunUntil([&] { return Done("BATCH_END") == 1 && FImages.size() == 2; }));

    FController.Queue(QStringLiteral("SHUTTERSPEEDLIST_GET"), 0);
    ASSERT_TRUE(RunUntil([&] { return !FSpeeds.isEmpty(); }));
    hdr.Entries = {"1/250", "1/60"};
    hdr.ShutterSpeedList = FSpeeds;
    EXPECT_TRUE(dispatcher.ExecuteActionId(HDRCapture));
    ASSERT_TRUE(RunUntil([&] { return Done("BATCH_END") == 2 && FImages.size() == 4; }));

    EXPECT_TRUE(dispatcher.ExecuteActionId(TimeLapseCapture));
    ASSERT_TRUE(RunUntil([&] { return Done("BATCH_END") == 3 && FImages.size() == 6; }));
    EXPECT_EQ(Failed("SHOOTNOAF"), 0);
    BRXTGuiStateManager::DestroyGlobal();
}

} // namespace
