/*
 * Turns shutter, autofocus, bulb and movie words into button presses and property writes on the
 * camera. The two shooting commands first offer the shot to the release cable and use the camera
 * library only when no cable is connected. Bulb and movie are pairs that carry state across
 * commands: a started bulb leaves the camera's controls locked until it is ended, and a started
 * movie leaves the save target on the card until the end command writes back the one remembered in
 * FLastSaveMedia. Error codes matter beyond reporting, because a busy code makes the camera thread
 * run the command again.
 */
#include "camera/canon/brxTCanonShooting.h"

#include "camera/canon/brxTCanon.h"
#include "camera/canon/brxTEdsCamera.h"
#include "camera/core/brxTCommand.h"
#include "camera/dsusb/brxTDSUSB.h"
#include "camera/stackshot/brxTRailClock.h"

#include <optional>

namespace {

// Returned only where no exposure was made, since it leads to another try.
constexpr qint32 Busy = brxTCommand::CanonBusyCode;

// A release the camera refused: the exposure was made, so the shot must not run again,
// which a busy answer would make the camera thread do.
qint32 ReleaseFailure(EdsError ARc)
{
    // A busy release becomes EDS_ERR_DEVICE_NOT_RELEASED; every other code passes unchanged.
    return ARc == Busy ? static_cast<qint32>(EDS_ERR_DEVICE_NOT_RELEASED) : static_cast<qint32>(ARc);
}

// Pressing and letting go are the same camera command: AParam names the button position, and the
// OFF position is the release.
EdsError Press(const brxTEdsCamera &ACamera, qint32 AParam)
{
    return ACamera.Command(kEdsCameraCommand_PressShutterButton, AParam);
}

} // namespace

// SHOOTNOAF and SHOOTNOAFREPEAT share a handler, which tells them apart by the command word.
const brxTCanonShooting::TRow brxTCanonShooting::Rows[] = {
    {QLatin1String("SHUTTERBUTTONHALFWAYNOAF"), &brxTCanonShooting::ShutterButtonHalfwayNoAF},
    {QLatin1String("AUTOFOCUS_SET"), &brxTCanonShooting::AutoFocus},
    {QLatin1String("SHOOTNOAF"), &brxTCanonShooting::ShootNoAF},
    {QLatin1String("SHOOTNOAFREPEAT"), &brxTCanonShooting::ShootNoAF},
    {QLatin1String("SHOOTAF"), &brxTCanonShooting::ShootAF},
    {QLatin1String("BULBSTART"), &brxTCanonShooting::BulbStart},
    {QLatin1String("BULBEND"), &brxTCanonShooting::BulbEnd},
    {QLatin1String("RECORDMOVIE_BEGIN"), &brxTCanonShooting::RecordMovieBegin},
    {QLatin1String("RECORDMOVIE_END"), &brxTCanonShooting::RecordMovieEnd},
};

bool brxTCanonShooting::Execute(brxTCommand &ACmd)
{
    return TRow::Run(*this, Rows, ACmd);
}

void brxTCanonShooting::PressAndRelease(brxTCommand &ACmd, qint32 APress)
{
    const brxTEdsCamera camera(FDriver);
    const EdsError press = Press(camera, APress);
    // Sent even after a refused press, so that the button is not left half down. Its own result is
    // dropped.
    Press(camera, kEdsCameraCommand_ShutterButton_OFF);
    ACmd.SetErrorCode(static_cast<qint32>(press));
}

void brxTCanonShooting::ShutterButtonHalfwayNoAF(brxTCommand &ACmd)
{
    PressAndRelease(ACmd, kEdsCameraCommand_ShutterButton_Halfway_NonAF);
}

// Success means that the camera took the half press; whether it found focus is not asked.
void brxTCanonShooting::AutoFocus(brxTCommand &ACmd)
{
    PressAndRelease(ACmd, kEdsCameraCommand_ShutterButton_Halfway);
}

// False means that nothing was sent and the caller must shoot through the camera library. True
// ends the command with success, as the cable calls give no result that is checked here.
bool brxTCanonShooting::ShootThroughCable(brxTCommand &ACmd, bool AHoldShutter)
{
    brxTDSUSB *cable = FDriver.Cable();
    if (!cable || !cable->Connected())
        return false;
    // With AHoldShutter set no close follows, and the shutter is still open when the command
    // returns.
    cable->ShutterOpen();
    if (!AHoldShutter)
        cable->ShutterClose();
    ACmd.SetErrorCode(0);
    return true;
}

// Presses fully with autofocus and releases at once. A failed press is the result whatever the
// release says; a failed release counts only after a good press.
void brxTCanonShooting::ShootAF(brxTCommand &ACmd)
{
    if (ShootThroughCable(ACmd, false))
        return;
    FDriver.SetSuppressEvents(true);
    const brxTEdsCamera camera(FDriver);
    const EdsError press = Press(camera, kEdsCameraCommand_ShutterButton_Completely);
    // Not conditional on the press, so the button comes up in either case.
    const EdsError release = Press(camera, kEdsCameraCommand_ShutterButton_OFF);
    if (press != EDS_ERR_OK)
        ACmd.SetErrorCode(static_cast<qint32>(press));
    else
        ACmd.SetErrorCode(release == EDS_ERR_OK ? 0 : ReleaseFailure(release));
}

void brxTCanonShooting::ShootNoAF(brxTCommand &ACmd)
{
    // A non-zero FParamValInt of SHOOTNOAF is the bulb flag: the cable keeps the shutter
    // open. SHOOTNOAFREPEAT carries its shot count there and always lets go.
    const bool holdOnCable = ACmd.FCommand == QLatin1String("SHOOTNOAF") && ACmd.FParamValInt != 0;
    if (ShootThroughCable(ACmd, holdOnCable))
        return;
    // Reached only without a cable: cable shots neither switch this flag nor use the hold time
    // below.
    FDriver.SetSuppressEvents(true);
    const brxTEdsCamera camera(FDriver);
    // A refused press made no exposure: busy, so the thread tries again.
    if (Press(camera, kEdsCameraCommand_ShutterButton_Completely_NonAF) != EDS_ERR_OK) {
        // No release is sent, because the press did not take.
        ACmd.SetErrorCode(Busy);
        return;
    }
    // The button stays down for this time and the thread sleeps through it: 2 gives 2000 ms, 0
    // releases without delay, and a negative duration skips the sleep.
    if (const qint32 seconds = FDriver.ContinuousShootingDuration(); seconds >= 0)
        FDriver.Clock().SleepMs(seconds * 1000);
    // From here on an exposure exists, so the result goes through ReleaseFailure and cannot be the
    // busy code.
    const EdsError release = Press(camera, kEdsCameraCommand_ShutterButton_OFF);
    ACmd.SetErrorCode(release == EDS_ERR_OK ? 0 : ReleaseFailure(release));
}

// Locks the controls, then tries the bulb command and, if that is refused, a held button press. On
// success by either way the lock is kept on purpose for BulbEnd to undo.
void brxTCanonShooting::BulbStart(brxTCommand &ACmd)
{
    FDriver.SetSuppressEvents(true);
    const brxTEdsCamera camera(FDriver);
    EdsError rc = camera.Lock();
    ACmd.SetErrorCode(static_cast<qint32>(rc));
    // Without the lock no exposure is started and there is nothing to unlock.
    if (rc != EDS_ERR_OK)
        return;
    rc = camera.Command(kEdsCameraCommand_BulbStart, 0);
    ACmd.SetErrorCode(static_cast<qint32>(rc));
    if (rc == EDS_ERR_OK)
        return; // the controls stay locked until the bulb ends
    // Bodies without bulb commands open the shutter while the button stays down.
    rc = Press(camera, kEdsCameraCommand_ShutterButton_Completely_NonAF);
    ACmd.SetErrorCode(static_cast<qint32>(rc));
    if (rc == EDS_ERR_OK)
        return;
    // Neither way opened the shutter, so the lock is given back; otherwise the controls would stay
    // locked with no bulb to end. The refusal of the press is set after the unlock's answer, so
    // that it is the last word.
    ACmd.SetErrorCode(static_cast<qint32>(camera.Unlock()));
    ACmd.SetErrorCode(static_cast<qint32>(rc));
}

// Closes the exposure without knowing which way BulbStart opened it: the bulb command is tried
// first, and its refusal leads to releasing the button.
void brxTCanonShooting::BulbEnd(brxTCommand &ACmd)
{
    FDriver.SetSuppressEvents(true);
    const brxTEdsCamera camera(FDriver);
    EdsError rc = camera.Command(kEdsCameraCommand_BulbEnd, 0);
    ACmd.SetErrorCode(static_cast<qint32>(rc));
    if (rc != EDS_ERR_OK) {
        rc = Press(camera, kEdsCameraCommand_ShutterButton_OFF);
        ACmd.SetErrorCode(static_cast<qint32>(rc));
    }
    // An exposure that could not be closed keeps the controls locked.
    if (rc != EDS_ERR_OK)
        return;
    // The exposure is closed by now, so the command succeeds whatever the unlock answers.
    camera.Unlock();
    ACmd.SetErrorCode(0);
}

qint32 brxTCanonShooting::AnnounceSaveTarget() const
{
    const brxTEdsCamera camera(FDriver);
    // A refused lock ends the attempt before anything is announced, and no unlock is due.
    if (const EdsError rc = camera.Lock(); rc != EDS_ERR_OK)
        return static_cast<qint32>(rc);
    camera.AnnounceHostCapacity();
    return static_cast<qint32>(camera.Unlock());
}

// Remembers the save target, moves it to the card, announces the change and starts recording, in
// that order. The target stays on the card until RecordMovieEnd, even when the recording does not
// start.
void brxTCanonShooting::RecordMovieBegin(brxTCommand &ACmd)
{
    const brxTEdsCamera camera(FDriver);
    // A failed read keeps the earlier remembered value, which is 1 before the first successful
    // read.
    if (const std::optional<qint32> target = camera.Read(kEdsPropID_SaveTo))
        FLastSaveMedia = static_cast<quint32>(*target);
    // Movies are recorded to the card and fetched from there.
    ACmd.SetErrorCode(static_cast<qint32>(camera.Write(kEdsPropID_SaveTo, 0, kEdsSaveTo_Camera)));
    ACmd.SetErrorCode(AnnounceSaveTarget());
    ACmd.SetErrorCode(static_cast<qint32>(camera.Write(kEdsPropID_Record, 0, kEdsRecord_Begin)));
    if (ACmd.FErrorCode == 0)
        return;
    // A stop is sent in case the camera began after all, and the failure is reported as not
    // supported whatever its cause.
    ACmd.SetErrorCode(static_cast<qint32>(camera.Write(kEdsPropID_Record, 0, kEdsRecord_Stop)));
    ACmd.SetErrorCode(static_cast<qint32>(EDS_ERR_NOT_SUPPORTED));
}

// All three steps run even if an earlier one fails, so a stop that was refused does not keep the
// old save target from being restored. The first failure in the order stop, restore, announce is
// reported.
void brxTCanonShooting::RecordMovieEnd(brxTCommand &ACmd)
{
    const brxTEdsCamera camera(FDriver);
    const EdsError stop = camera.Write(kEdsPropID_Record, 0, kEdsRecord_Stop);
    // Must come before the announcement, which makes the camera take the restored target.
    const EdsError restore = camera.Write(kEdsPropID_SaveTo, 0, FLastSaveMedia);
    const qint32 announce = AnnounceSaveTarget();
    // A recording that did not stop, or a save target left on the card, is the news.
    if (stop != EDS_ERR_OK)
        ACmd.SetErrorCode(static_cast<qint32>(stop));
    else if (restore != EDS_ERR_OK)
        ACmd.SetErrorCode(static_cast<qint32>(restore));
    else
        ACmd.SetErrorCode(announce);
}
