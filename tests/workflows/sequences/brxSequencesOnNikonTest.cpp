// The Nikon paths of the timed sequences end to end: through the camera controller on the
// simulated Nikon module staged into a modules folder of the test's own. Bulb exposures
// there end with TERMINATECAPTURE instead of the Canon bulb words.

#include "camera/controller/brxTCamController.h"
#include "camera/core/brxTCamEventData.h"
#include "camera/core/brxTCommand.h"
#include "camera/nikon/brxTNikon.h"
#include "camera/nikon/maid/brxMaidApi.h"
#include "tests/camera/canon/brxTSteppedClock.h"
#include "tests/camera/nikon/brxTStagedMaid.h"
#include "tests/support/WaitFor.h"
#include "workflows/sequences/brxTBulbExposure.h"
#include "workflows/sequences/brxTBurstPulse.h"
#include "workflows/sequences/brxTHDRSequenceBuilder.h"
#include "workflows/sequences/brxTTimeLapseBuilder.h"

#include <QHash>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr quint32 SmallSize = 2;

// Each test queues work on the controller, whose thread runs it against the staged module, and the
// counters below fill up from the controller's signals. The controller, the driver and the
// builders share one stepped clock.
class SequencesOnNikon : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FStage = std::make_unique<brxTStagedMaid>(QByteArray());
        ASSERT_TRUE(FStage->Staged()) << FStage->Error().toStdString();
        brxTNikonSetup setup = FStage->Setup();
        // The driver has to read the same clock as the controller and the builders. With one of
        // its own it would not follow the steps RunUntil makes.
        setup.FClock = FClock;
        FController.SetClock(FClock);
        FController.SetDriverFactory(
            [setup](brxTManufacturer AMaker) { return brxTNikon::Create(AMaker, setup); });
        QObject::connect(&FController, &brxTCamController::OnCommandUpdate,
                         [this](brxTCamController *, brxTCommand *ACmd) {
                             // Reports with another status are passed over, so a command counts
                             // once it completes. A failed command counts in both tables, which is
                             // why the tests check Done first and then that Failed is 0.
                             if (ACmd->FCommandStatus != brxComplete)
                                 return;
                             ++FDone[ACmd->FCommand];
                             if (!ACmd->FSuccess)
                                 ++FFailed[ACmd->FCommand];
                             if (ACmd->FCommand == QLatin1String("SHUTTERSPEEDLIST_GET"))
                                 FSpeeds = ACmd->FResValList;
                         });
        QObject::connect(&FController, &brxTCamController::OnImageTransferComplete,
                         [this](brxTCamController *, const QString &, brxTCamEventData *) { ++FImages; });
        ASSERT_TRUE(FController.Init(QStringLiteral("Nikon D850")));
        ASSERT_TRUE(vtest::WaitFor([this] { return FDone.value(QStringLiteral("CONNECT")) == 1; }));
        ASSERT_EQ(FFailed.value(QStringLiteral("CONNECT")), 0);
        FController.SetPollFreq(0, 50, -1);
        FStage->TurnDial(brxMaidCap_ImageSize, SmallSize);
    }

    void TearDown() override
    {
        // The controller has to be inactive before the fixture goes: the lambdas above write
        // through this into tables that are declared after the controller and so are destroyed
        // before it.
        FController.UnInit();
        EXPECT_TRUE(vtest::WaitFor([this] { return !FController.Active(); }));
    }

    bool RunUntil(const std::function<bool()> &ACondition)
    {
        return vtest::WaitFor(
            [&] {
                // Testing before stepping keeps the clock still once the condition holds.
                // Otherwise time moves on and the camera thread, if there is one, is woken to look
                // at its due times again.
                if (ACondition())
                    return true;
                FClock->Advance(500);
                if (FController.CamThread())
                    FController.CamThread()->Wake();
                return false;
            },
            30000);
    }

    // A word that was never reported reads as 0, the default QHash gives for a missing key.
    int Done(const char *AWord) const { return FDone.value(QString::fromLatin1(AWord)); }
    int Failed(const char *AWord) const { return FFailed.value(QString::fromLatin1(AWord)); }

    std::shared_ptr<brxTSteppedClock> FClock = std::make_shared<brxTSteppedClock>();
    std::unique_ptr<brxTStagedMaid> FStage;
    brxTCamController FController;
    QHash<QString, int> FDone;
    QHash<QString, int> FFailed;
    QStringList FSpeeds;
    int FImages = 0;

    // The order of these members matters: the builders bind to the controller and clock above, and
    // FBulb has to exist before the two builders that take it.
    brxTBulbExposure FBulb{FController, *FClock};
    brxTHDRSequenceBuilder FHDR{FController, *FClock, FBulb};
    brxTTimeLapseBuilder FTimeLapse{FController, *FClock, FHDR, FBulb};
};

TEST_F(SequencesOnNikon, HDRSetWithABulbEntrySwitchesToBulbAndTerminatesTheCapture)
{
    // The list comes first because the bulb and selected indexes below are positions in what the
    // body reports, not fixed numbers.
    FController.Queue(QStringLiteral("SHUTTERSPEEDLIST_GET"), 0);
    ASSERT_TRUE(RunUntil([&] { return !FSpeeds.isEmpty(); }));
    ASSERT_TRUE(FSpeeds.contains(QStringLiteral("1/250")));
    ASSERT_TRUE(FSpeeds.contains(QStringLiteral("Bulb")));

    brxTHDRInputs in;
    in.Entries = {"1/250", "Bulb - 3"};
    in.ShutterSpeedList = FSpeeds;
    in.NikonBulbIndex = static_cast<qint32>(FSpeeds.indexOf(QStringLiteral("Bulb")));
    in.NikonSelectedIndex = static_cast<qint32>(FSpeeds.indexOf(QStringLiteral("1/250")));
    in.CanDoBulb = true;
    ASSERT_EQ(FHDR.Capture(in), brxTHDRSequenceBuilder::Outcome::Queued);
    // Images arrive through a signal of their own, so the end of the bulb shot alone does not show
    // that both files are in.
    ASSERT_TRUE(RunUntil([&] { return Done("TERMINATECAPTURE") == 1 && FImages == 2; }));
    EXPECT_EQ(Done("SHUTTERSPEED_SET"), 2) << "1/250, then Bulb";
    EXPECT_EQ(Failed("SHUTTERSPEED_SET"), 0);
    EXPECT_EQ(Done("SHOOTNOAF"), 2);
    EXPECT_EQ(Failed("SHOOTNOAF"), 0);
    EXPECT_EQ(Failed("TERMINATECAPTURE"), 0);
}

TEST_F(SequencesOnNikon, TimeLapseInBulbModeHoldsEachShotOpen)
{
    FController.Queue(QStringLiteral("SHUTTERSPEEDLIST_GET"), 0);
    ASSERT_TRUE(RunUntil([&] { return !FSpeeds.isEmpty(); }));
    const qint32 bulb = static_cast<qint32>(FSpeeds.indexOf(QStringLiteral("Bulb")));
    ASSERT_GE(bulb, 0);
    FController.Queue(QStringLiteral("SHUTTERSPEED_SET"), 0, {.Int = bulb, .Readable = QStringLiteral("Bulb")});
    ASSERT_TRUE(RunUntil([&] { return Done("SHUTTERSPEED_SET") == 1; }));
    // The body was set to Bulb by the command above; this flag is what makes the time lapse
    // builder queue an open and a close for each shot.
    FController.SetInBulbMode(true);

    brxTTimeLapseInputs in;
    in.Start = brxTTimeLapseStart::OnCapture;
    in.Stop = brxTTimeLapseStop::AfterShots;
    in.Shots = 2;
    in.IntervalSeconds = 10;
    in.ExposureTimeText = QStringLiteral("2");
    ASSERT_EQ(FTimeLapse.Capture(in).Shots, 2);
    ASSERT_TRUE(RunUntil([&] { return Done("TERMINATECAPTURE") == 2 && FImages == 2; }));
    EXPECT_EQ(Failed("SHOOTNOAF"), 0);
    EXPECT_EQ(Failed("TERMINATECAPTURE"), 0);
}

TEST_F(SequencesOnNikon, BurstCountReachesTheBody)
{
    brxTBurstPulse burst(FController, *FClock);
    // Switching burst off sends a count at once, so no count has to be chosen first.
    burst.SetBurstEnabled(false);
    ASSERT_TRUE(RunUntil([&] { return Done("CONTINUOUSSHOOTINGNUM_SET") == 1; }));
    EXPECT_EQ(Failed("CONTINUOUSSHOOTINGNUM_SET"), 0);
}

} // namespace
