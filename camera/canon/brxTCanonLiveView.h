#pragma once

#include "camera/core/brxTFrameCadence.h"
#include "camera/core/brxTWordRow.h"

#include <QLatin1String>
#include <QtGlobal>

#include <cstdint>
#include <optional>

class brxTCanon;
class brxTCommand;
class brxTCamLiveViewImage;

// The Canon driver's live view: switching it on and off, fetching frames with the focus
// frame and the contrast-autofocus state, zoom and zoom position, autofocus start and
// stop, and driving the focus in steps. A frame is taken to be a fifth of the sensor
// image's scale: the camera's focus frame is divided by 5 to land on it.
//
// Focus states: idle, driving (contrast autofocus started), focused (a frame reported
// just-focus; autofocus stopped). Driving falls back to idle after AutofocusTimeOutMs
// without focus, when the focus information changes, when the area moves and when the
// focus is driven by steps. Camera thread only.
class brxTCanonLiveView
{
public:
    static constexpr std::int64_t AutofocusTimeOutMs = 5000;
    // How often one focus step is sent before the drive is given up.
    static constexpr int FocusStepAttempts = 5;
    // The countdown a frame reports.
    static constexpr quint16 FrameCountDown = 30000;

    explicit brxTCanonLiveView(brxTCanon &ADriver) : FDriver(ADriver) {}

    // Runs a live-view word; false for a word that is not one.
    bool Execute(brxTCommand &ACmd);

    // The camera's focus information changed: contrast autofocus is over.
    void FocusInfoChanged();

    bool Focused() const { return FFocused; }
    bool FocusDriving() const { return FFocusDriving; }
    qint32 FocusStep() const { return FFocusStep; }
    qint32 FocusPadding() const { return FFocusPadding; }

private:
    using TRow = brxTWordRow<brxTCanonLiveView>;
    static const TRow Rows[];

    void LiveViewEnable(brxTCommand &ACmd);
    void LiveViewDisable(brxTCommand &ACmd);
    void LiveViewImageGet(brxTCommand &ACmd);
    void LiveViewZoomListGet(brxTCommand &ACmd);
    void LiveViewZoomSet(brxTCommand &ACmd);
    void LiveViewSetContrastAFArea(brxTCommand &ACmd);
    void LiveViewSetContrastAFStart(brxTCommand &ACmd);
    void LiveViewSetContrastAFEnd(brxTCommand &ACmd);
    void LiveViewFocusStepSet(brxTCommand &ACmd);
    void LiveViewFocusPaddingSet(brxTCommand &ACmd);
    void LiveViewFocusDriveSet(brxTCommand &ACmd);
    void LiveViewDOFPreviewSet(brxTCommand &ACmd);

    // The frame's focus frame and focus state from the camera's focus information;
    // false when the camera gave none.
    bool ReadFocusInfo(brxTCamLiveViewImage &AFrame);
    // Stops contrast autofocus that found nothing in time; false when the camera
    // refused the stop.
    bool AutofocusTimedOut();
    void GoIdle();
    // Sleeps at least 10 ms, and at least AMs.
    void WaitMilliseconds(int AMs) const;
    std::int64_t NowMs() const;

    brxTCanon &FDriver;
    // The sensor rectangle of the last frame.
    qint32 FTotalSizeX = 0;
    qint32 FTotalSizeY = 0;
    bool FFocused = false;
    bool FFocusDriving = false;
    std::optional<std::int64_t> FFocusStarted; // the clock's milliseconds
    qint32 FFocusStep = 0;
    qint32 FFocusPadding = 150;
    brxTFrameCadence FCadence;
};
