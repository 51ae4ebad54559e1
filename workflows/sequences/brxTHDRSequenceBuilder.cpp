/*
 * Turns a list of speed and bulb entries into commands with absolute due times, walking one
 * running time through the set. Capture checks the set, opens the command group, queues the
 * entries and closes the group again. The set counts as running until the capture handler reports
 * the last image or the controller reports a cancel, not merely until everything is queued.
 */
#include "workflows/sequences/brxTHDRSequenceBuilder.h"

#include "camera/controller/brxTCamController.h"
#include "camera/core/brxTCamClock.h"
#include "catalogue/storage/brxTImageStorage.h"
#include "foundation/delphi/DelphiMath.h"
#include "workflows/sequences/brxSequenceTime.h"
#include "workflows/sequences/brxShutterWait.h"
#include "workflows/sequences/brxTBulbExposure.h"
#include "workflows/sequences/brxTCaptureBatch.h"
#include "workflows/sequences/brxTHDRSet.h"

using brxSequenceTime::AddMs;

brxTHDRSequenceBuilder::brxTHDRSequenceBuilder(brxTCamController &AController, const brxTCamClock &AClock,
                                               brxTBulbExposure &ABulb, brxTImageStorage *AStorage,
                                               QObject *AParent)
    : QObject(AParent), FController(AController), FClock(AClock), FBulb(ABulb), FStorage(AStorage)
{
    connect(&FController, &brxTCamController::OnCancel, this, [this] { FRunning = false; });
}

// All conditions must hold together: other makers are never refused, and on Nikon either bulb
// support or the ticked box is enough.
bool brxTHDRSequenceBuilder::RefusesBulb(const brxTHDRInputs &AInputs, brxTManufacturer AManufacturer)
{
    return brxTHDRSet::ContainsBulb(AInputs.Entries) && AManufacturer == brxNikon && !AInputs.CanDoBulb && !AInputs.DSUSBTicked;
}

brxTHDRSequenceBuilder::Outcome brxTHDRSequenceBuilder::Capture(const brxTHDRInputs &AInputs)
{
    // Both checks come before any state changes or any command is queued, so an empty or refused
    // set leaves the controller untouched.
    if (AInputs.Entries.isEmpty())
        return Outcome::Empty;
    if (RefusesBulb(AInputs, FController.Manufacturer()))
        return Outcome::Refused;
    FRunning = true;
    if (FStorage)
        FStorage->FBracketStarted = FClock.Now();
    brxTCaptureBatch batch(FController, BatchType, AInputs.CapturingText, AInputs.LVTogglePaddingMs,
                           AInputs.ISOPin);
    FStartedInLiveView = batch.StartedInLiveView();
    QueueHDRSequence(AddMs(FClock.Now(), 1000), AInputs);
    batch.Close();
    return Outcome::Queued;
}

// Does not mark the set as running, so during a chained time-lapse Cancel of this class does
// nothing.
double brxTHDRSequenceBuilder::QueueHDRSequence(double AStart, const brxTHDRInputs &AInputs)
{
    const brxTManufacturer maker = FController.Manufacturer();
    double t = AStart;
    for (qsizetype i = 0; i < AInputs.Entries.size(); ++i) {
        const QString &entry = AInputs.Entries[i];
        const bool last = i + 1 == AInputs.Entries.size();
        if (!brxTHDRSet::IsBulbEntry(entry)) {
            // The match is exact, and the position in the camera's full list is what gets sent.
            const qsizetype idx = AInputs.ShutterSpeedList.indexOf(entry);
            if (idx >= 0) {
                FController.Queue(QStringLiteral("SHUTTERSPEED_SET"), t, {.Int = qint32(idx), .Readable = entry});
                FController.ShootNoAF(t, 0, -1);
                // Moves the next entry past this exposure: a wait of 0.5 s plus the gap puts it
                // 2500 ms later.
                t = AddMs(t, double(delphi::Round(brxShutterWait::ShutterWaitSeconds(entry, maker) * 1000.0)));
            } else {
                FController.Pause(t, MissingEntryMs, -1);
            }
            if (last)
                FController.Pause(t, TailMs, -1);
        } else {
            const double seconds = brxTHDRSet::BulbSeconds(entry);
            if (seconds < 0) {
                // A duration that does not read would close the shutter before opening it:
                // the slot becomes a pause, like a speed the camera does not list.
                FController.Pause(t, MissingEntryMs, -1);
            } else if (maker == brxNikon) {
                // Switching to Bulb takes its own second before the shutter opens. A 30 s entry at
                // t then sets the speed at t, opens at t + 1 s, ends at t + 31 s and lets the next
                // entry start at t + 33 s.
                if (AInputs.NikonBulbIndex >= 0 && AInputs.NikonSelectedIndex != AInputs.NikonBulbIndex) {
                    FController.Queue(QStringLiteral("SHUTTERSPEED_SET"), t,
                                      {.Int = AInputs.NikonBulbIndex, .Readable = QStringLiteral("Bulb")});
                    t = AddMs(t, NikonBulbSetMs);
                }
                FController.ShootNoAF(t, 1, -1);
                t = AddMs(t, double(delphi::Round(seconds * 1000.0)));
                FController.Queue(QStringLiteral("TERMINATECAPTURE"), t);
            } else {
                FController.BulbStart(t, -1);
                t = AddMs(t, double(delphi::Round(seconds * 1000.0)));
                FController.BulbEnd(t, -1);
            }
        }
        t = AddMs(t, GapMs);
    }
    return t;
}

// The entries passed in choose the way to cancel, so they must be those of the queued set.
// FRunning stays true until the cancel event arrives.
void brxTHDRSequenceBuilder::Cancel(const brxTHDRInputs &AInputs)
{
    if (!FRunning)
        return;
    if (brxTHDRSet::ContainsBulb(AInputs.Entries))
        FBulb.Cancel();
    else
        FController.Cancel(-1);
}
