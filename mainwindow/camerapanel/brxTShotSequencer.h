#pragma once

#include "camera/core/brxTManufacturer.h"

#include <QString>

#include <functional>

class brxTCamController;

// What the camera panel shows when a shoot, autofocus or live-view button is pressed:
// the choices of its lists and the ISO pinning in effect. The controller's own flags
// (live view on, bulb mode) are read from the controller when the sequence is queued.
struct brxTShotChoices
{
    double FNow = 0;                // the moment of the click, in days
    bool FSpeedSelected = false;
    QString FSpeed;                 // text of the selected shutter speed
    int FDelayIndex = -1;           // selected exposure-delay entry, -1 without one
    QString FDelayText;
    bool FISOPinning = false;       // ISO pinning in effect
    int FISOPinIndex = 0;           // capture ISO
    QString FISOPinText;
    int FISOPinFakeIndex = 0;       // ISO shown in live view
    QString FISOPinFakeText;
    int FLVTogglePaddingMs = 2000;  // settle time around leaving and re-entering live view
    bool FTetheredBulb = false;     // the body can run bulb over the cable
    bool FReleaseCable = false;     // the release cable is switched on
};

// Turns a press of the camera panel's shoot buttons into the batch of commands that
// fires the camera: session message, ISO pinning, leaving live view for the exposure,
// the shot, the wait for the exposure and everything put back. The sequence follows
// the maker, whether the body can shoot from live view (smart live view), bulb mode and
// the Canon exposure delay. Due times count from the click; nothing re-plans them.
class brxTShotSequencer
{
public:
    // Batch types of the sequences queued here.
    static constexpr int BatchAutoFocus = 9;
    static constexpr int BatchShootNoAF = 12;
    static constexpr int BatchShootAF = 13;
    static constexpr int BatchLiveView = 14;

    enum class TResult
    {
        Queued,        // a batch was queued
        Nothing,       // the choices call for no shot (no speed, no delay entry, live view in bulb)
        BulbRefused,   // a Nikon body without tethered bulb in bulb mode, no release cable
    };

    explicit brxTShotSequencer(brxTCamController &ACamera) : FCamera(ACamera) {}

    // Called after a pin-off is queued: the panel goes on showing the capture ISO.
    std::function<void()> FOnPinOff;
    // Called where the live-view frame re-sends its zoom step after a smart-live-view shot.
    std::function<void()> FOnResendZoom;

    TResult ShootNoAF(const brxTShotChoices &AChoices);
    TResult ShootAF(const brxTShotChoices &AChoices);
    void AutoFocusOnly();
    void LiveViewOn();
    void LiveViewOff();

    // Seconds to wait after firing for a shutter-speed text: "1/250" 2, "bulb" and "lo"
    // 1, otherwise the seconds plus 1 (Nikon) or 2 (Canon); a text that is no number 1.
    static int ShutterWaitSeconds(const QString &ASpeed, brxTManufacturer AMaker);
    // A decimal number with "." or ","; false when the text is none.
    static bool TryParseSeconds(const QString &AText, float &AValue);
    // Nikon: the entry reads "Off"; Canon: the first entry is selected.
    static bool ExposureDelayIsOff(int AIndex, const QString &AText, brxTManufacturer AMaker);

private:
    TResult NikonSmart(const brxTShotChoices &AChoices);
    TResult NikonPlain(const brxTShotChoices &AChoices);
    TResult Canon(const brxTShotChoices &AChoices);
    void PinOn(const brxTShotChoices &AChoices, double ADate);
    void PinOff(const brxTShotChoices &AChoices, double ADate);
    static double After(double ADate, qint64 AMs);
    static QString DelayMessage(int ADelay);
    static int DelaySeconds(const brxTShotChoices &AChoices);

    brxTCamController &FCamera;
};
