/*
 * Turns the panel's choices and the controller's current state into commands queued between
 * BatchBegin and BatchEnd. ShootNoAF splits by maker and by smart live view, ShootAF has a short
 * form for bodies that are not Canon, and both build on the static readings of the panel's texts
 * at the end. A refusal is decided before BatchBegin, so a result other than Queued leaves no
 * batch behind. Bulb shots on Canon and on smart-live-view Nikon bodies are the exception to the
 * closing BatchEnd. The order of the calls is the order of the sequence, so a pause holds back
 * what is queued after it.
 */
#include "mainwindow/camerapanel/brxTShotSequencer.h"

#include "camera/controller/brxTCamController.h"
#include "foundation/delphi/DelphiMath.h"
#include "foundation/dialogs/brxTranslateText.h"

#include <QLocale>

namespace {

constexpr double MsPerDay = 86400000.0;

QString Capturing()
{
    return TranslateText("Capturing...");
}

} // namespace

// Dates are counted in days, so milliseconds become a fraction of one: 2000 ms adds 2000 /
// 86400000, about 0.0000231.
double brxTShotSequencer::After(double ADate, qint64 AMs)
{
    return ADate + static_cast<double>(AMs) / MsPerDay;
}

QString brxTShotSequencer::DelayMessage(int ADelay)
{
    return Capturing() + QStringLiteral("(%1)").arg(ADelay);
}

// This relies on list entries with a one-digit delay. An empty text or a first character that is
// no digit gives 0.
int brxTShotSequencer::DelaySeconds(const brxTShotChoices &AChoices)
{
    // The entries read "1 sec" to "5 sec": the first character is the delay.
    return AChoices.FDelayText.left(1).toInt();
}

void brxTShotSequencer::PinOn(const brxTShotChoices &AChoices, double ADate)
{
    FCamera.ISOSet(ADate, AChoices.FISOPinIndex, AChoices.FISOPinText, -1);
}

void brxTShotSequencer::PinOff(const brxTShotChoices &AChoices, double ADate)
{
    // The live-view ISO is queued before the panel is told. The callback is optional, and calling
    // an empty std::function would throw, hence the test.
    FCamera.ISOSet(ADate, AChoices.FISOPinFakeIndex, AChoices.FISOPinFakeText, -1);
    if (FOnPinOff)
        FOnPinOff();
}

// ---- shoot without autofocus ----------------------------------------------------------------

brxTShotSequencer::TResult brxTShotSequencer::ShootNoAF(const brxTShotChoices &AChoices)
{
    // Any maker other than Canon takes the Nikon sequences.
    if (FCamera.Manufacturer() == brxCanon)
        return Canon(AChoices);
    return FCamera.CanDo_SmartLiveView() ? NikonSmart(AChoices) : NikonPlain(AChoices);
}

brxTShotSequencer::TResult brxTShotSequencer::NikonSmart(const brxTShotChoices &AChoices)
{
    // Read once, so that the bulb flag sent with the shot and the decision to leave the batch open
    // agree.
    const bool bulb = FCamera.InBulbMode();
    const int wait = ShutterWaitSeconds(AChoices.FSpeed, brxNikon);
    FCamera.BatchBegin(BatchShootNoAF);
    FCamera.SessionMsg(0, Capturing(), -1);
    double due = AChoices.FNow;
    if (AChoices.FISOPinning)
        PinOn(AChoices, due);
    FCamera.ShootNoAF(due, bulb ? 1 : 0, -1);
    // What follows is due after the exposure. With the speed "4" the wait is 4 + 1 = 5 seconds, so
    // the pause, the pin-off and the clearing of the message are due 5000 ms after the click.
    due = After(due, static_cast<qint64>(wait) * 1000);
    FCamera.Pause(due, 1, -1); // holds the queue until the exposure is over
    if (AChoices.FISOPinning)
        PinOff(AChoices, due);
    if (FCamera.LiveViewEnabled() && FOnResendZoom)
        FOnResendZoom();
    FCamera.SessionMsg(due, QString(), -1);
    // In bulb mode the batch stays open: the bulb controls end the exposure.
    if (!bulb)
        FCamera.BatchEnd(BatchShootNoAF);
    return TResult::Queued;
}

brxTShotSequencer::TResult brxTShotSequencer::NikonPlain(const brxTShotChoices &AChoices)
{
    // Either tethered bulb or the release cable is enough to go on in bulb mode. The test stands
    // before BatchBegin, so a refusal queues nothing.
    if (!AChoices.FTetheredBulb && FCamera.InBulbMode() && !AChoices.FReleaseCable)
        return TResult::BulbRefused;
    // Kept in a local because it decides two steps: leaving live view before the shot and entering
    // it again afterwards. Both must follow the same reading.
    const bool liveView = FCamera.LiveViewEnabled();
    const int wait = ShutterWaitSeconds(AChoices.FSpeed, brxNikon);
    FCamera.BatchBegin(BatchShootNoAF);
    double due = AChoices.FNow;
    FCamera.SessionMsg(due, Capturing(), -1);
    if (liveView) {
        // The padding comes between leaving live view and the shot, and again between the
        // exposure's end and the return to live view, so the body can settle on both sides.
        FCamera.LiveViewDisable(0, -1);
        FCamera.Pause(0, AChoices.FLVTogglePaddingMs, -1);
    }
    FCamera.ShootNoAF(due, 0, -1);
    due = After(due, static_cast<qint64>(wait) * 1000);
    FCamera.Pause(due, 1, -1);
    if (liveView) {
        FCamera.Pause(0, AChoices.FLVTogglePaddingMs, -1);
        FCamera.LiveViewEnable(0, -1);
    }
    FCamera.SessionMsg(due, QString(), -1);
    FCamera.BatchEnd(BatchShootNoAF);
    return TResult::Queued;
}

brxTShotSequencer::TResult brxTShotSequencer::Canon(const brxTShotChoices &AChoices)
{
    const bool smart = FCamera.CanDo_SmartLiveView();
    const bool liveView = FCamera.LiveViewEnabled();
    const bool leaveLiveView = !smart && liveView; // without smart live view the shot leaves it
    // Pinning swaps the live-view ISO for the capture ISO, so it has no effect here while live
    // view is off.
    const bool pinning = AChoices.FISOPinning && liveView;
    const bool delayOff = ExposureDelayIsOff(AChoices.FDelayIndex, AChoices.FDelayText, brxCanon);
    const int wait = ShutterWaitSeconds(AChoices.FSpeed, brxCanon);

    if (FCamera.InBulbMode()) {
        // Bulb needs the exposure delay off, and a smart body must not be in live view; a body
        // without smart live view leaves it first. This branch does no pinning and does not queue
        // the return to live view.
        if (!delayOff || (smart && liveView))
            return TResult::Nothing;
        FCamera.BatchBegin(BatchShootNoAF);
        FCamera.SessionMsg(0, Capturing(), -1);
        if (leaveLiveView)
            FCamera.LiveViewDisable(0, -1);
        FCamera.BulbStart(0, -1); // the batch stays open until the bulb controls end the exposure
        return TResult::Queued;
    }

    int delay = 0;
    // A missing delay entry (index -1) does not count as off, so it reaches the else branch and is
    // turned away there.
    if (delayOff) {
        if (!AChoices.FSpeedSelected)
            return TResult::Nothing;
        FCamera.BatchBegin(BatchShootNoAF);
        FCamera.SessionMsg(0, Capturing(), -1);
    } else {
        if (AChoices.FDelayIndex < 0)
            return TResult::Nothing;
        delay = DelaySeconds(AChoices);
        FCamera.BatchBegin(BatchShootNoAF);
        FCamera.SessionMsg(0, DelayMessage(delay), -1);
    }
    if (leaveLiveView)
        FCamera.LiveViewDisable(0, -1);
    if (pinning)
        PinOn(AChoices, 0);
    FCamera.ShootNoAF(0, 0, -1);
    if (delayOff) {
        // At "10" with the delay off, the pause is (10 + 2) * 1000 = 12000 ms.
        if (smart || wait > 0)
            FCamera.Pause(0, wait * 1000, -1);
    } else {
        // The first press raises the mirror, the second exposes.
        FCamera.Pause(0, delay * 1000, -1);
        // With "3 sec" and "1/60" the sequence is press, 3000 ms, press, 2000 ms.
        FCamera.ShootNoAF(0, 0, -1);
        if (AChoices.FSpeedSelected && wait > 0)
            FCamera.Pause(0, wait * 1000, -1);
    }
    // Live view is entered again before the pin-off, so the live-view ISO is set once the camera
    // is back in that mode.
    if (leaveLiveView)
        FCamera.LiveViewEnable(0, -1);
    if (pinning)
        PinOff(AChoices, 0);
    FCamera.SessionMsg(0, QString(), -1);
    FCamera.BatchEnd(BatchShootNoAF);
    return TResult::Queued;
}

// ---- autofocus ------------------------------------------------------------------------------

brxTShotSequencer::TResult brxTShotSequencer::ShootAF(const brxTShotChoices &AChoices)
{
    if (FCamera.InBulbMode())
        return TResult::Nothing;
    // Bodies that are not Canon get the shot alone: no session message, no delay and no wait.
    if (FCamera.Manufacturer() != brxCanon) {
        FCamera.BatchBegin(BatchShootAF);
        FCamera.ShootAF(0, -1);
        FCamera.BatchEnd(BatchShootAF);
        return TResult::Queued;
    }
    // Fractions and bulb end within the shot's own time; other speeds are waited out.
    const QString speed = AChoices.FSpeed.trimmed().toLower();
    float seconds = 0;
    if (speed == QLatin1String("bulb") || speed.contains(QLatin1Char('/')) || !TryParseSeconds(speed, seconds))
        seconds = 0;
    // Unlike ShutterWaitSeconds this adds no margin: "2.5" gives 2500 ms, while "1/250", "bulb"
    // and "lo" give 0 and so no pause.
    const qint64 waitMs = seconds > 0 ? delphi::Trunc(static_cast<double>(seconds) * 1000) : 0;

    const bool delayOff = ExposureDelayIsOff(AChoices.FDelayIndex, AChoices.FDelayText, brxCanon);
    if (delayOff) {
        if (!AChoices.FSpeedSelected)
            return TResult::Nothing;
        FCamera.BatchBegin(BatchShootAF);
        FCamera.SessionMsg(0, Capturing(), -1);
        FCamera.ShootAF(0, -1);
    } else {
        if (AChoices.FDelayIndex < 0)
            return TResult::Nothing;
        const int delay = DelaySeconds(AChoices);
        FCamera.BatchBegin(BatchShootAF);
        FCamera.SessionMsg(0, DelayMessage(delay), -1);
        // With "2 sec" and the speed "4" the queue holds a press, 2000 ms, a second press and 4000
        // ms.
        FCamera.ShootAF(0, -1);
        FCamera.Pause(0, delay * 1000, -1);
        FCamera.ShootAF(0, -1);
    }
    if (AChoices.FSpeedSelected && waitMs > 0)
        FCamera.Pause(0, static_cast<qint32>(waitMs), -1);
    FCamera.SessionMsg(0, QString(), -1);
    FCamera.BatchEnd(BatchShootAF);
    return TResult::Queued;
}

void brxTShotSequencer::AutoFocusOnly()
{
    FCamera.BatchBegin(BatchAutoFocus);
    FCamera.AutoFocusSet(0, -1);
    FCamera.BatchEnd(BatchAutoFocus);
}

// ---- live view ------------------------------------------------------------------------------

void brxTShotSequencer::LiveViewOn()
{
    FCamera.BatchBegin(BatchLiveView);
    FCamera.LiveViewEnable(0, -1);
    FCamera.BatchEnd(BatchLiveView);
}

void brxTShotSequencer::LiveViewOff()
{
    FCamera.BatchBegin(BatchLiveView);
    FCamera.LiveViewDisable(0, -1);
    FCamera.BatchEnd(BatchLiveView);
}

// ---- readings of the panel's texts ----------------------------------------------------------

int brxTShotSequencer::ShutterWaitSeconds(const QString &ASpeed, brxTManufacturer AMaker)
{
    const QString speed = ASpeed.trimmed().toLower();
    if (speed.contains(QLatin1Char('/')))
        return 2;
    if (speed == QLatin1String("bulb") || speed == QLatin1String("lo"))
        return 1;
    float seconds = 0;
    if (!TryParseSeconds(speed, seconds))
        return 1;
    // The fraction is cut before the margin is added: "2.5" gives 2 + 2 = 4 on Canon and 2 + 1 = 3
    // on other makers.
    const int extra = AMaker == brxCanon ? 2 : 1;
    return static_cast<int>(delphi::Trunc(seconds)) + extra;
}

bool brxTShotSequencer::TryParseSeconds(const QString &AText, float &AValue)
{
    // The comma becomes a point and the C locale reads the result, so "0,5" is 0.5 whatever the
    // system's language. On failure AValue keeps its old content; callers set it to 0 beforehand.
    QString text = AText.trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const float value = QLocale::c().toFloat(text, &ok);
    if (ok)
        AValue = value;
    return ok;
}

bool brxTShotSequencer::ExposureDelayIsOff(int AIndex, const QString &AText, brxTManufacturer AMaker)
{
    // No selection is not the same as off; callers must deal with a negative index themselves.
    if (AIndex < 0)
        return false;
    if (AMaker == brxNikon)
        return AText == QLatin1String("Off");
    return AIndex == 0;
}
