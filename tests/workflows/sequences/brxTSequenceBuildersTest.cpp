/*
 * Checks what the sequence builders queue for given inputs, mostly without waiting for the shots
 * to happen. A test connects a simulated body first, because the maker decides between the Canon
 * and Nikon commands, then calls a builder and compares the controller's queued reports as text,
 * with the due time in milliseconds after the @. Mark starts a new stretch of queued lines, so a
 * cancel can be read apart from its capture. Tests that need commands to complete step the fake
 * clock, which the builders and the controller share with the fixture.
 */
#include "tests/workflows/sequences/SequenceFixture.h"

#include "workflows/sequences/brxTBulbExposure.h"
#include "workflows/sequences/brxTBurstPulse.h"
#include "workflows/sequences/brxTFocusStackBuilder.h"
#include "workflows/sequences/brxTHDRSequenceBuilder.h"
#include "workflows/sequences/brxTTimeLapseBuilder.h"

#include <algorithm>
#include <chrono>

namespace {

// Dates here are doubles counted in days, so a second is 1/86400. FBase + Second as a start gives
// commands due @1000.
constexpr double Second = 1.0 / 86400.0;

class SequenceBuildersTest : public SequenceFixture
{
protected:
    // A sentinel after the sequence shows that nothing else was queued.
    QStringList QueuedThenSentinel(int ACount)
    {
        // One line more than expected is read. A surplus command would stand where NOP should be,
        // and a count of 0 proves that nothing was queued at all.
        FController->NOP(0);
        return Queued(ACount + 1);
    }

    // Lets the camera thread reach due times by moving the fake clock in small steps.
    bool AdvanceUntil(const std::function<bool()> &ACondition)
    {
        return WaitFor([&] {
            // The condition is tested before the clock moves, so the sequence is caught close to
            // the wanted moment. The 100 ms steps are small beside the paddings and delays of 2 to
            // 10 s that the cancel tests aim into.
            if (ACondition())
                return true;
            FClock->Advance(std::chrono::milliseconds(100));
            FController->CamThread()->Wake();
            return false;
        });
    }

    static brxTHDRInputs HDRInputs(QStringList AEntries)
    {
        brxTHDRInputs in;
        in.Entries = std::move(AEntries);
        // The position in this list is the number SHUTTERSPEED_SET carries: 1/1000 gives '2' and
        // 30 gives '6'. An entry missing from it, such as 1/8, cannot be set.
        in.ShutterSpeedList = {"Bulb", "1/4000", "1/1000", "1/250", "1/60", "1", "30"};
        return in;
    }

    // These initialisers dereference the controller and the clock, so the base fixture must have
    // created both by the end of its constructor; SetUp would be too late. FBulb comes first
    // because two of the others take it.
    brxTBulbExposure FBulb{*FController, *FClock};
    brxTHDRSequenceBuilder FHDR{*FController, *FClock, FBulb};
    brxTTimeLapseBuilder FTimeLapse{*FController, *FClock, FHDR, FBulb};
    brxTFocusStackBuilder FStack{*FController, *FClock};
    brxTBurstPulse FBurstPulse{*FController, *FClock};
};

// The first shot is due after a lead of 1 s. Each short exposure takes a 2 s wait and a 2 s gap,
// so the shots fall at 1000, 5000 and 9000. The tail pause follows the last wait, at 9000 + 2000 =
// 11000.
TEST_F(SequenceBuildersTest, HDRSetShotsTwoSecondsApartAfterTheirWaitWithTheTailPause)
{
    ConnectBody(brxNikonD850);
    ASSERT_EQ(FHDR.Capture(HDRInputs({"1/1000", "1/250", "1/60"})), brxTHDRSequenceBuilder::Outcome::Queued);
    EXPECT_EQ(QueuedText(12), Lines({
                              "BATCH_BEGIN (41)",
                              "COUNTERCLEAR",
                              "SESSIONMSG 'Capturing...'",
                              "SHUTTERSPEED_SET '2' (1/1000) @1000",
                              "SHOOTNOAF (0) @1000",
                              "SHUTTERSPEED_SET '3' (1/250) @5000",
                              "SHOOTNOAF (0) @5000",
                              "SHUTTERSPEED_SET '4' (1/60) @9000",
                              "SHOOTNOAF (0) @9000",
                              "PAUSE (3000) @11000",
                              "BATCH_END (41)",
                              "SHUTTERSPEEDLIST_GET",
                          }));
    EXPECT_TRUE(AllScriptIdsMinusOne());
    EXPECT_TRUE(FHDR.Running());
}

// QueueHDRSequence is called directly, so no batch lines surround the entry. The dial goes to Bulb
// a second before the shutter opens, and the close is counted from the opening: 2000 + 30000 =
// 32000. The sentinel shows that neither a tail pause nor a return to the selected speed follows.
TEST_F(SequenceBuildersTest, HDRNikonBulbEntrySetsBulbFirstAndEndsWithoutTail)
{
    ConnectBody(brxNikonD850);
    brxTHDRInputs in = HDRInputs({"Bulb - 30"});
    in.NikonBulbIndex = 0;
    in.NikonSelectedIndex = 3;
    in.CanDoBulb = true;
    FHDR.QueueHDRSequence(FBase + Second, in);
    EXPECT_EQ(Lines(QueuedThenSentinel(3)), Lines({
                                         "SHUTTERSPEED_SET '0' (Bulb) @1000",
                                         "SHOOTNOAF (1) @2000",
                                         "TERMINATECAPTURE @32000",
                                         "NOP",
                                     }));
}

// An entry that cannot be shot keeps its place as a pause and moves the time on by 2 s, so the
// later entries still run. The bulb entry ends at 2500 and the next starts 2 s later, at 4500; the
// pauses then lead to 6500 and 8500.
TEST_F(SequenceBuildersTest, HDREntriesThatCannotBeShotBecomeOneSecondPauses)
{
    ConnectBody(brxCanon5DMark4);
    brxTHDRInputs in = HDRInputs({"Bulb - 2.5", "1/8", "Bulb - soon", "30"});
    const double end = FHDR.QueueHDRSequence(FBase, in);
    EXPECT_EQ(Lines(QueuedThenSentinel(7)), Lines({
                                         "BULBSTART @0",
                                         "BULBEND @2500",
                                         "PAUSE (1000) @4500", // 1/8 is not in the camera's list
                                         "PAUSE (1000) @6500", // the duration does not read
                                         "SHUTTERSPEED_SET '6' (30) @8500",
                                         "SHOOTNOAF (0) @8500",
                                         "PAUSE (3000) @40500", // Canon waits 30 + 2 s
                                         "NOP",
                                     }));
    // The returned time includes the gap after the last entry: 8.5 s start + 32 s wait + 2 s gap =
    // 42.5 s. Day counts held in doubles do not subtract exactly, hence the tolerance.
    EXPECT_NEAR((end - FBase) / Second, 42.5, 1e-6);
}

// A single bulb entry refuses the whole set, even though 1/60 could be shot, and the lower case
// "bulb" is recognised too. The sentinel covers both calls before it: neither the empty set nor
// the refused one leaves a command behind.
TEST_F(SequenceBuildersTest, HDRCaptureRefusesBulbOnNikonWithoutTetheredBulbAndSkipsAnEmptySet)
{
    ConnectBody(brxNikonD850);
    EXPECT_EQ(FHDR.Capture(HDRInputs({})), brxTHDRSequenceBuilder::Outcome::Empty);
    brxTHDRInputs in = HDRInputs({"1/60", "bulb - 5"});
    EXPECT_EQ(FHDR.Capture(in), brxTHDRSequenceBuilder::Outcome::Refused);
    EXPECT_FALSE(FHDR.Running());
    EXPECT_EQ(Lines(QueuedThenSentinel(0)), Lines({"NOP"}));
    // Ticking this is enough to lift the refusal; CanDoBulb stays as it was.
    in.DSUSBTicked = true;
    EXPECT_EQ(FHDR.Capture(in), brxTHDRSequenceBuilder::Outcome::Queued);
}

// Live view is left before the first shot, with 2 s to settle. The pinned ISO is set after that
// and the fake one only returns behind the tail pause, so every shot of the set is taken at the
// pinned value.
TEST_F(SequenceBuildersTest, HDRCaptureLeavesLiveViewAndPinsISO)
{
    ConnectBody(brxNikonD850);
    FController->SetLiveViewEnabled(true);
    brxTHDRInputs in = HDRInputs({"1/250"});
    in.ISOPin = {.Active = true, .BodyCanPin = true, .PinIndex = 4, .PinText = "ISO 400", .FakeIndex = 9,
                 .FakeText = "ISO 12800"};
    FHDR.Capture(in);
    EXPECT_EQ(QueuedText(12), Lines({
                              "BATCH_BEGIN (41)",
                              "COUNTERCLEAR",
                              "SESSIONMSG 'Capturing...'",
                              "LIVEVIEW_DISABLE",
                              "PAUSE (2000)",
                              "ISO_SET (ISO 400)",
                              "SHUTTERSPEED_SET '3' (1/250) @1000",
                              "SHOOTNOAF (0) @1000",
                              "PAUSE (3000) @3000",
                              "ISO_SET (ISO 12800)",
                              "BATCH_END (41)",
                              "SHUTTERSPEEDLIST_GET",
                          }));
    EXPECT_TRUE(FHDR.StartedInLiveView());
}

// Cancel is given the inputs again and its commands depend on them. A timed set only needs its
// remaining commands dropped, while on a set with a bulb entry the shutter may be open, so BULBEND
// follows, and then the message is cleared and the batch ended.
TEST_F(SequenceBuildersTest, HDRCancelEndsABulbEntryOrDropsTheSet)
{
    ConnectBody(brxCanon5DMark4);
    FHDR.Cancel(HDRInputs({"1/60"}));
    EXPECT_EQ(Lines(QueuedThenSentinel(0)), Lines({"NOP"})) << "no set running";

    FHDR.Capture(HDRInputs({"1/60"}));
    // Leaves the capture's own lines out of the next comparison.
    Mark();
    FHDR.Cancel(HDRInputs({"1/60"}));
    EXPECT_EQ(QueuedText(1), Lines({"CANCEL"}));
    // The running state is read only after CANCEL has completed, since Cancel itself just queues
    // the command.
    ASSERT_TRUE(WaitForComplete(QStringLiteral("CANCEL")));
    EXPECT_FALSE(FHDR.Running());

    FHDR.Capture(HDRInputs({"Bulb - 5"}));
    Mark();
    FHDR.Cancel(HDRInputs({"Bulb - 5"}));
    EXPECT_EQ(QueuedText(4), Lines({"CANCEL", "BULBEND", "SESSIONMSG", "BATCH_END (6)"}));
}

// Both ends of the hour get a shot: 3600 / 10 + 1 = 361. Shot i is due at i * 10000, so the last
// one, i = 360, falls exactly on the stop time.
TEST_F(SequenceBuildersTest, TimeLapseHourAtTenSecondsQueuesEveryShotWithItsDueTime)
{
    ConnectBody(brxNikonD850);
    brxTTimeLapseInputs in;
    in.Start = brxTTimeLapseStart::AtDateTime;
    in.Stop = brxTTimeLapseStop::AtDateTime;
    in.StartDate = FBase;
    in.StopDate = FBase + 3600 * Second;
    in.IntervalSeconds = 10;
    ASSERT_EQ(FTimeLapse.Capture(in).Shots, 361);
    EXPECT_EQ(FTimeLapse.TotalToShoot(), 361);
    // Three opening lines, the shots, then the batch end and the list request. The closing pair
    // therefore starts at index 3 + 361 = 364.
    const QStringList queued = Queued(3 + 361 + 2);
    ASSERT_EQ(queued.size(), 366);
    EXPECT_EQ(Lines(queued.mid(0, 3)), Lines({"BATCH_BEGIN (17)", "COUNTERCLEAR", "SESSIONMSG 'Capturing...'"}));
    for (int i = 0; i < 361; ++i)
        ASSERT_EQ(queued[3 + i], QStringLiteral("SHOOTNOAF (0) @%1").arg(i * 10000)) << i;
    EXPECT_EQ(Lines(queued.mid(364)), Lines({"BATCH_END (17)", "SHUTTERSPEEDLIST_GET"}));
}

// Whole seconds to the stop are divided by the interval and the shot at the start is added: 60 / 5
// + 1 = 13. After the clock moves 300 ms, 59.7 s remain and count as 59, which gives 11 + 1 = 12
// shots, the last at 55000.
TEST_F(SequenceBuildersTest, TimeLapseFromNowCountsWholeSecondsToTheStop)
{
    ConnectBody(brxNikonD850);
    brxTTimeLapseInputs in;
    in.Start = brxTTimeLapseStart::OnCapture;
    in.Stop = brxTTimeLapseStop::AtDateTime;
    in.StopDate = FBase + 60 * Second;
    in.IntervalSeconds = 5;
    EXPECT_EQ(FTimeLapse.Capture(in).Shots, 13);
    const QStringList first = Queued(3 + 13 + 2);
    EXPECT_EQ(first[15], QStringLiteral("SHOOTNOAF (0) @60000"));

    FClock->Advance(std::chrono::milliseconds(300)); // the click a fraction later
    Mark();
    EXPECT_EQ(FTimeLapse.Capture(in).Shots, 12);
    EXPECT_EQ(Queued(3 + 12 + 2)[14], QStringLiteral("SHOOTNOAF (0) @55000"));

    Mark();
    in.StopDate = FBase; // not after now: nothing
    EXPECT_EQ(FTimeLapse.Capture(in).Shots, 0);
    EXPECT_EQ(Lines(QueuedThenSentinel(0)), Lines({"NOP"}));
}

// Each slot opens the shutter 2 s after its start. The text 1.5 is replaced by 3 s, and the close
// comes 100 ms beyond that: 2000 + 3000 + 100 = 5100. The second slot is the same, 10 s later.
TEST_F(SequenceBuildersTest, TimeLapseInBulbModeOpensTwoSecondsIntoEachSlot)
{
    ConnectBody(brxNikonD850);
    FController->SetInBulbMode(true);
    brxTTimeLapseInputs in;
    in.Start = brxTTimeLapseStart::OnCapture;
    in.Stop = brxTTimeLapseStop::AfterShots;
    in.Shots = 2;
    in.IntervalSeconds = 10;
    in.ExposureTimeText = QStringLiteral("1.5"); // below 2 s: 3 s instead
    FTimeLapse.Capture(in);
    EXPECT_EQ(Lines(Queued(9).mid(3, 4)), Lines({
                                       "SHOOTNOAF (1) @2000",
                                       "TERMINATECAPTURE @5100",
                                       "SHOOTNOAF (1) @12000",
                                       "TERMINATECAPTURE @15100",
                                   }));
    Mark();
    // In bulb mode the cancel also closes the shutter, because the queued TERMINATECAPTURE may be
    // among the commands it drops.
    FTimeLapse.Cancel(in);
    EXPECT_EQ(QueuedText(2), Lines({"CANCEL", "TERMINATECAPTURE"}));
}

// The HDR set starts right at the slot, without the 1 s lead it has when captured alone, and
// brings its tail pause each time. The second slot repeats the first with 60000 added.
TEST_F(SequenceBuildersTest, TimeLapseChainsTheHDRSetIntoEverySlot)
{
    ConnectBody(brxNikonD850);
    brxTTimeLapseInputs in;
    in.Start = brxTTimeLapseStart::OnCapture;
    in.Stop = brxTTimeLapseStop::AfterShots;
    in.Shots = 2;
    in.IntervalSeconds = 60;
    in.ChainHDR = true;
    in.HDR = HDRInputs({"1/250", "1/60"});
    const brxTTimeLapsePlan plan = FTimeLapse.Capture(in);
    // Progress counts single exposures: 2 slots times 2 entries.
    EXPECT_EQ(brxTTimeLapseBuilder::ProgressMaximum(plan, in), 4);
    EXPECT_EQ(Lines(Queued(15).mid(3, 10)), Lines({
                                         "SHUTTERSPEED_SET '3' (1/250) @0",
                                         "SHOOTNOAF (0) @0",
                                         "SHUTTERSPEED_SET '4' (1/60) @4000",
                                         "SHOOTNOAF (0) @4000",
                                         "PAUSE (3000) @6000",
                                         "SHUTTERSPEED_SET '3' (1/250) @60000",
                                         "SHOOTNOAF (0) @60000",
                                         "SHUTTERSPEED_SET '4' (1/60) @64000",
                                         "SHOOTNOAF (0) @64000",
                                         "PAUSE (3000) @66000",
                                     }));
}

// The shutter opens at 2 s and closes after the duration plus 250 ms: 2000 + 1000000 + 250 =
// 1002250.
TEST_F(SequenceBuildersTest, BulbClosesAQuarterSecondAfterItsDuration)
{
    ConnectBody(brxCanon5DMark4);
    brxTBulbInputs in;
    in.DurationSeconds = 1000;
    EXPECT_EQ(FBulb.CaptureBulb(in), brxTBulbExposure::Outcome::Queued);
    EXPECT_EQ(QueuedText(4), Lines({"BATCH_BEGIN (16)", "BULBSTART @2000", "BULBEND @1002250", "BATCH_END (16)"}));
    EXPECT_TRUE(FBulb.ProgressRunning());
    EXPECT_EQ(FBulb.ProgressAt(FBase + 2 * Second), 0);
    // Progress runs over the open time including the extra quarter second: (502.125 - 2) / 1000.25
    // is exactly one half. Past the end it stays at 100.
    EXPECT_EQ(FBulb.ProgressAt(FBase + 502.125 * Second), 50);
    EXPECT_EQ(FBulb.ProgressAt(FBase + 5000 * Second), 100);

    Mark();
    FBulb.Cancel();
    EXPECT_FALSE(FBulb.ProgressRunning());
    EXPECT_EQ(QueuedText(4), Lines({"CANCEL", "BULBEND", "SESSIONMSG", "BATCH_END (6)"}));
}

// A Nikon body needs the DSUSB tick before either kind of exposure is queued. The long exposure
// also checks its text: 1.9 and x are rejected, 2 is taken. The single sentinel check then covers
// all four calls, so the refused and rejected ones must have queued nothing.
TEST_F(SequenceBuildersTest, NikonBulbAndLongExposureShootBulbUntilTerminated)
{
    ConnectBody(brxNikonD850);
    brxTBulbInputs in;
    in.DurationSeconds = 1000;
    EXPECT_EQ(FBulb.CaptureBulb(in), brxTBulbExposure::Outcome::Refused);
    EXPECT_FALSE(FBulb.ProgressRunning());
    EXPECT_EQ(brxTBulbExposure::RefusalLines(QStringLiteral("Long Exposure")).size(), 4);

    in.DSUSBTicked = true;
    in.ISOPin = {.Active = true, .BodyCanPin = false, .PinIndex = 2, .PinText = "ISO 200", .FakeIndex = 5,
                 .FakeText = "ISO 1600"};
    // Rejected is about the text and Refused about the body, so the tick has to be set before
    // these two outcomes can be told apart.
    EXPECT_EQ(FBulb.CaptureLongExposure(QStringLiteral("1.9"), in), brxTBulbExposure::Outcome::Rejected);
    EXPECT_EQ(FBulb.CaptureLongExposure(QStringLiteral("x"), in), brxTBulbExposure::Outcome::Rejected);
    EXPECT_EQ(FBulb.CaptureLongExposure(QStringLiteral("2"), in), brxTBulbExposure::Outcome::Queued);
    EXPECT_EQ(Lines(QueuedThenSentinel(6)), Lines({
                                         "BATCH_BEGIN (16)",
                                         "ISO_SET (ISO 200)", // bulb pins whatever the body
                                         "SHOOTNOAF (1) @2000",
                                         "TERMINATECAPTURE @4250",
                                         "ISO_SET (ISO 1600)",
                                         "BATCH_END (16)",
                                         "NOP",
                                     }));
    Mark();
    FBulb.Cancel();
    EXPECT_EQ(QueuedText(2), Lines({"CANCEL", "TERMINATECAPTURE"}));
}

// No slice follows the first, so the lens never moves out and the return is the hysteresis alone,
// 10. The step size is changed for that drive and put back to 100 afterwards. The reset is due one
// delay plus 1 s after the start: 500 + 1000 = 1500.
TEST_F(SequenceBuildersTest, FocusCaptureOfOneSliceShootsOnceAndDrivesBackByTheHysteresis)
{
    ConnectBody(brxNikonD850);
    brxTFocusStackInputs in;
    in.Step = 100;
    in.Slices = 1;
    in.DelayMs = 500;
    in.ShutterSpeed = QStringLiteral("1/250");
    FStack.Capture(in);
    EXPECT_EQ(QueuedText(15), Lines({
                              "BATCH_BEGIN (3)",
                              "COUNTERCLEAR",
                              "SESSIONMSG 'Capturing...'",
                              "SESSIONMSG 'Capturing slice 1' @0",
                              "SHOOTNOAF (0) @0",
                              "PAUSE (2000)",
                              "LIVEVIEWIMAGE_GET",
                              "COUNTERINCBY (1)",
                              "SESSIONMSG 'Resetting...' @1500",
                              "LIVEVIEWFOCUSSTEP_SET (10) @1500",
                              "LIVEVIEWFOCUSDRIVE_SET (Near 10) @1500",
                              "PAUSE (2000)",
                              "LIVEVIEWFOCUSSTEP_SET (100) @1500",
                              "SESSIONMSG @1500",
                              "BATCH_END (3)",
                          }));
    EXPECT_TRUE(AllScriptIdsMinusOne());
}

// Unlike a capture, a preview moves after its only slice too, so the way back is 100 + 10 = 110.
// The first slice is due at 1000 here, which puts the reset at 1000 + 500 + 1000 = 2500.
TEST_F(SequenceBuildersTest, FocusPreviewOfOneSliceMovesOnceAndDrivesBackStepPlusHysteresis)
{
    ConnectBody(brxNikonD850);
    brxTFocusStackInputs in;
    in.Step = 100;
    in.Slices = 1;
    in.DelayMs = 500;
    FStack.Preview(in);
    EXPECT_EQ(QueuedText(16), Lines({
                              "BATCH_BEGIN (3)",
                              "COUNTERCLEAR",
                              "SESSIONMSG 'Previewing slice 1'",
                              "LIVEVIEWIMAGE_GET @1000",
                              "SESSIONMSG 'Previewing slice 1' @1000",
                              "LIVEVIEWFOCUSSTEP_SET (100) @1000",
                              "LIVEVIEWFOCUSDRIVE_SET (Far 100) @1000",
                              "LIVEVIEWIMAGE_GET @1000",
                              "COUNTERINCBY (1)",
                              "SESSIONMSG 'Resetting...' @2500",
                              "LIVEVIEWFOCUSSTEP_SET (110) @2500",
                              "LIVEVIEWFOCUSDRIVE_SET (Near 110) @2500",
                              "LIVEVIEWFOCUSSTEP_SET (100) @2500",
                              "PAUSE (1000) @2500",
                              "SESSIONMSG @2500",
                              "BATCH_END (3)",
                          }));
}

// Live view goes off and on again around every shot, with 300 ms of padding on both sides. The ISO
// is pinned only while live view is off, and the fake value is back before it returns. The rail is
// zeroed at the start, so the way back needs no distance.
TEST_F(SequenceBuildersTest, FocusCaptureOnTheRailWithLiveViewToggledAndISOPinned)
{
    ConnectBody(brxNikonD850);
    brxTFocusStackInputs in;
    in.Step = 2500;
    in.Slices = 2;
    // The due times count this delay and not the pauses: slice 2 is due at 1000, although the
    // pauses of slice 1 alone add up to 4500 ms. The reset comes at 2 * 1000 + 1000 = 3000.
    in.DelayMs = 1000;
    in.UseRail = true;
    in.CanShootInLiveView = false;
    in.LVTogglePaddingMs = 300;
    in.ShutterSpeed = QStringLiteral("1");
    in.ISOPin = {.Active = true, .BodyCanPin = true, .PinIndex = 1, .PinText = "ISO 100", .FakeIndex = 7,
                 .FakeText = "ISO 6400"};
    FStack.Capture(in);
    // The rail takes the step divided by 1000, so 2500 becomes 2.5.
    const QString railText = brxTFocusStackBuilder::RailText(2.5);
    EXPECT_EQ(QueuedText(39), Lines({
                              "BATCH_BEGIN (3)",
                              "COUNTERCLEAR",
                              "SESSIONMSG 'Capturing...'",
                              "STACKSHOTRAILSETZERO",
                              // slice 1
                              "PAUSE (300)",
                              "LIVEVIEW_DISABLE @0",
                              "PAUSE (300)",
                              "SESSIONMSG 'Capturing slice 1' @0",
                              "ISO_SET (ISO 100)",
                              "SHOOTNOAF (0) @0",
                              "PAUSE (2000)", // Nikon: 1 s + 1
                              "ISO_SET (ISO 6400)",
                              "PAUSE (300)",
                              "LIVEVIEW_ENABLE @0",
                              "PAUSE (300)",
                              "STACKSHOTRAILMOVE (" + railText + ") @0",
                              "PAUSE (1000)",
                              "PAUSE (300)",
                              "LIVEVIEWIMAGE_GET",
                              "COUNTERINCBY (1)",
                              // slice 2: no move after the last
                              "PAUSE (300)",
                              "LIVEVIEW_DISABLE @1000",
                              "PAUSE (300)",
                              "SESSIONMSG 'Capturing slice 2' @1000",
                              "ISO_SET (ISO 100)",
                              "SHOOTNOAF (0) @1000",
                              "PAUSE (2000)",
                              "ISO_SET (ISO 6400)",
                              "PAUSE (300)",
                              "LIVEVIEW_ENABLE @1000",
                              "PAUSE (300)",
                              "LIVEVIEWIMAGE_GET",
                              "COUNTERINCBY (1)",
                              "SESSIONMSG 'Resetting...' @3000",
                              "STACKSHOTRAILRETURNTOZERO",
                              "PAUSE (300)",
                              "LIVEVIEWFOCUSSTEP_SET (2500) @3000",
                              "SESSIONMSG @3000",
                              "BATCH_END (3)",
                          }));
}

// A cancel returns what was moved, 2 * 40 = 80, without the hysteresis a finished stack adds. The
// 10 s delay leaves room to cancel before the third slice moves.
TEST_F(SequenceBuildersTest, FocusCancelAfterTwoSlicesDrivesBackExactlyTwoSteps)
{
    ConnectBody(brxNikonD850);
    brxTFocusStackInputs in;
    in.Step = 40;
    in.Slices = 3;
    in.DelayMs = 10000;
    FStack.Preview(in);
    ASSERT_TRUE(AdvanceUntil([&] { return Count(QStringLiteral("COUNTERINCBY"), brxComplete) == 2; }));
    EXPECT_EQ(FStack.StackNum(), 2);
    Mark();
    FStack.Cancel();
    EXPECT_EQ(QueuedText(3), Lines({"CANCEL", "LIVEVIEWFOCUSSTEP_SET (80)", "LIVEVIEWFOCUSDRIVE_SET (Near 80)"}));
    ASSERT_TRUE(WaitForComplete(QStringLiteral("CANCEL")));
    EXPECT_EQ(FStack.CurrentMode(), brxTFocusStackBuilder::Mode::Idle);

    Mark();
    // The mode is Idle by now, so a second cancel has nothing to undo and must not drive the lens
    // again.
    FStack.Cancel();
    EXPECT_EQ(Lines(QueuedThenSentinel(0)), Lines({"NOP"})) << "nothing runs";
}

// A slice moves the lens, waits out the padding and only then counts itself; the capture's
// group ends before its last file is in. A cancel drives back the moves the camera made.
TEST_F(SequenceBuildersTest, FocusCancelDuringPaddingDrivesBackExactlyTheMovesMade)
{
    // Each case stops the capture at a moment when the slices counted and the moves made differ,
    // or when the group is over but the mode is still Capture. The way back has to follow the
    // completed moves: with two moves and one counted slice it is 80, not 40.
    const struct
    {
        const char *FWhat;
        qint32 FSlices;
        const char *FRunUntil; // ... has completed FTimes times
        int FTimes;
        qint32 FCounted; // the slices counted by then
        QStringList FDriveBack;
    } cases[] = {
        {"the first move made, its slice not yet counted", 3, "LIVEVIEWFOCUSDRIVE_SET", 1, 0,
         {"LIVEVIEWFOCUSSTEP_SET (40)", "LIVEVIEWFOCUSDRIVE_SET (Near 40)"}},
        {"two moves made, one slice counted", 3, "LIVEVIEWFOCUSDRIVE_SET", 2, 1,
         {"LIVEVIEWFOCUSSTEP_SET (80)", "LIVEVIEWFOCUSDRIVE_SET (Near 80)"}},
        {"the group over, the lens back, the last file not yet in", 2, "BATCH_END", 1, 2, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.FWhat);
        ConnectBody(brxNikonD850);
        brxTFocusStackInputs in;
        in.Step = 40;
        in.Slices = c.FSlices;
        in.DelayMs = 10000;
        // The padding lies between a move and the count of its slice. At 2000 ms it spans twenty
        // steps of AdvanceUntil, which leaves time to catch the state in between.
        in.LVTogglePaddingMs = 2000;
        in.ShutterSpeed = QStringLiteral("1/250");
        FStack.Capture(in);
        ASSERT_TRUE(AdvanceUntil([&] { return Count(QLatin1String(c.FRunUntil), brxComplete) == c.FTimes; }));
        EXPECT_EQ(FStack.StackNum(), c.FCounted);
        EXPECT_EQ(FStack.CurrentMode(), brxTFocusStackBuilder::Mode::Capture);
        Mark();
        EXPECT_TRUE(FStack.Cancel());
        ASSERT_TRUE(WaitForComplete(QStringLiteral("CANCEL")));
        // One CANCEL, the drive back of this case, then the sentinel. In the last case the reset
        // has already brought the lens home, so NOP follows CANCEL directly.
        EXPECT_EQ(Lines(QueuedThenSentinel(1 + int(c.FDriveBack.size()))),
                  Lines(QStringList{"CANCEL"} + c.FDriveBack + QStringList{"NOP"}));
        EXPECT_EQ(FStack.CurrentMode(), brxTFocusStackBuilder::Mode::Idle);
        // The next case connects again and counts completions from zero, so the reports of this
        // one have to go.
        FController->Terminate();
        FReports.clear();
    }
}

// A body that cannot shoot in live view leaves it for every slice: a cancel clicked while
// it is off waits for the slice's toggle to finish, then drops the rest.
TEST_F(SequenceBuildersTest, FocusCancelWhileLiveViewIsOffWaitsUntilItIsBackOn)
{
    ConnectBody(brxCanon5DMark3);
    brxTFocusStackInputs in;
    in.Step = 40;
    in.Slices = 3;
    in.DelayMs = 1000;
    in.CanShootInLiveView = false;
    in.LVTogglePaddingMs = 300;
    in.ShutterSpeed = QStringLiteral("1/250");
    FStack.Capture(in);
    // The second LIVEVIEW_DISABLE to complete means that slice 1 is finished and slice 2 has just
    // turned live view off.
    ASSERT_TRUE(AdvanceUntil([&] { return Count(QStringLiteral("LIVEVIEW_DISABLE"), brxComplete) == 2; }));
    Mark();
    EXPECT_FALSE(FStack.Cancel()) << "kept while live view is off";
    EXPECT_TRUE(FStack.CancelPending());
    EXPECT_FALSE(FStack.Cancel()) << "a second click adds nothing";
    ASSERT_TRUE(AdvanceUntil([&] { return Count(QStringLiteral("CANCEL"), brxComplete) == 1; }));
    // Count looks at all reports, also those from before Mark, so slice 1's toggle is included in
    // the 2.
    EXPECT_EQ(Count(QStringLiteral("LIVEVIEW_ENABLE"), brxComplete), 2) << "the toggle finished first";
    EXPECT_EQ(Count(QStringLiteral("SHOOTNOAF"), brxComplete), 2) << "the slice under way was shot whole";
    // Only slice 1 moved the lens, so the way back is one step of 40.
    EXPECT_EQ(Lines(QueuedThenSentinel(3)),
              Lines({"CANCEL", "LIVEVIEWFOCUSSTEP_SET (40)", "LIVEVIEWFOCUSDRIVE_SET (Near 40)", "NOP"}));
    EXPECT_FALSE(FStack.CancelPending());
    // The drive back is the same command and may have completed as well, so the direction in Int
    // has to tell the two apart.
    const auto farDrives = std::count_if(FReports.begin(), FReports.end(), [](const brxTSeenReport &r) {
        return r.Word == QLatin1String("LIVEVIEWFOCUSDRIVE_SET") && r.Status == brxComplete && r.Int == 1;
    });
    EXPECT_EQ(farDrives, 1) << "no move of the second slice";
}

// The rail may still be moving, so it is stopped before it is sent back to the zero set at the
// start. No distance has to be worked out from the slices.
TEST_F(SequenceBuildersTest, FocusCancelOnTheRailStopsAndReturns)
{
    ConnectBody(brxNikonD850);
    brxTFocusStackInputs in;
    in.Slices = 2;
    in.UseRail = true;
    FStack.Capture(in);
    Mark();
    FStack.Cancel();
    EXPECT_EQ(QueuedText(3), Lines({"CANCEL", "STACKSHOTRAILSTOP", "STACKSHOTRAILRETURNTOZERO"}));
}

TEST_F(SequenceBuildersTest, ManualFocusAmountsAndRailButtons)
{
    const struct
    {
        double Factor;
        qint32 Amount;
    } factors[] = {{-10, -1230}, {-1, -123}, {-0.1, -12}, {0.1, 12}, {1, 123}, {10, 1230}};
    for (const auto &f : factors)
        EXPECT_EQ(brxTFocusStackBuilder::ManualAmount(123, f.Factor), f.Amount) << f.Factor;

    ConnectBody(brxNikonD850);
    // The amount is divided by 1000 for the rail and keeps its sign, so -1230 is sent as -1.23.
    FStack.RailMove(-1230);
    FStack.RailSetZero();
    FStack.RailReturn();
    FStack.RailStop();
    FStack.AdjustStackShot(true);
    FStack.AdjustStackShot(false);
    EXPECT_EQ(QueuedText(6), Lines({"STACKSHOTRAILMOVE (" + brxTFocusStackBuilder::RailText(-1.23) + ")",
                                      "STACKSHOTRAILSETZERO", "STACKSHOTRAILRETURNTOZERO", "STACKSHOTRAILSTOP",
                                      "STACKSHOTOPEN", "STACKSHOTCLOSE"}));
}

// Single frame is a count of 1 on Nikon but -1 on Canon, so the value depends on the connected
// maker.
TEST_F(SequenceBuildersTest, BurstOffSendsSingleFrameCountByMaker)
{
    const struct
    {
        brxTBody Body;
        const char *Count;
    } cases[] = {{brxNikonD850, "CONTINUOUSSHOOTINGNUM_SET (1)"}, {brxCanon5DMark4, "CONTINUOUSSHOOTINGNUM_SET (-1)"}};
    for (const auto &c : cases) {
        ConnectBody(c.Body);
        FBurstPulse.SetBurstEnabled(false);
        EXPECT_EQ(Lines(QueuedThenSentinel(1)), Lines({c.Count, "NOP"}));
        EXPECT_FALSE(FController->InContinuousMode());
        FController->Terminate();
        FReports.clear();
    }
}

// On Canon both changes are sent as they come. On Nikon a change is held and a newer one replaces
// it, so 3 is never sent and only 7 goes out.
TEST_F(SequenceBuildersTest, BurstCountGoesToCanonAtOnceAndToNikonOnceTheBarRests)
{
    ConnectBody(brxCanon5DMark4);
    FBurstPulse.SetBurstEnabled(true);
    FBurstPulse.BurstCountChanged(3);
    FBurstPulse.BurstCountChanged(4);
    EXPECT_TRUE(FController->InContinuousMode());
    EXPECT_EQ(QueuedText(2), Lines({"CONTINUOUSSHOOTINGNUM_SET (3)", "CONTINUOUSSHOOTINGNUM_SET (4)"}));
    FController->Terminate();
    FReports.clear();

    ConnectBody(brxNikonD850);
    FBurstPulse.BurstCountChanged(3);
    FBurstPulse.BurstCountChanged(7);
    EXPECT_TRUE(FBurstPulse.BurstCountPending());
    // The fake clock is not moved here, so the hold has to run out without it.
    ASSERT_TRUE(WaitFor([&] { return !FBurstPulse.BurstCountPending(); }));
    EXPECT_EQ(Lines(QueuedThenSentinel(1)), Lines({"CONTINUOUSSHOOTINGNUM_SET (7)", "NOP"}));
}

// The repeat is one command carrying the count and the interval, 10000x30, so a cancel has just
// that to stop. The PulseCancel before the capture must add nothing: the lines compared start with
// BATCH_BEGIN.
TEST_F(SequenceBuildersTest, PulseRepeatsTenThousandShotsUntilCancelled)
{
    ConnectBody(brxNikonD850);
    FBurstPulse.PulseCancel();
    FBurstPulse.PulseCapture(30, {});
    EXPECT_TRUE(FBurstPulse.PulseRunning());
    EXPECT_EQ(QueuedText(4), Lines({"BATCH_BEGIN (18)", "COUNTERCLEAR", "SHOOTNOAFREPEAT (10000x30) @0",
                                      "BATCH_END (18)"}));
    Mark();
    FBurstPulse.PulseCancel();
    EXPECT_EQ(QueuedText(1), Lines({"CANCEL"}));
    ASSERT_TRUE(WaitForComplete(QStringLiteral("CANCEL")));
    EXPECT_FALSE(FBurstPulse.PulseRunning());
}

} // namespace
