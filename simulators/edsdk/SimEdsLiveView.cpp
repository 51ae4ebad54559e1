/*
 * Computes live-view geometry and renders frames from the current settings and lens. Frame takes
 * the visible part of the scene from View, adds exposure, blur and white balance, then renders and
 * encodes the result. The zoom position goes through ClampZoomPosition wherever it is used, so the
 * autofocus frame and the magnified picture cover matching areas.
 */
#include "simulators/edsdk/SimEdsLiveView.h"

#include "simulators/edsdk/SimEdsCodes.h"
#include "simulators/edsdk/SimEdsExposure.h"
#include "simulators/rig/SimRigJpeg.h"
#include "simulators/rig/SimRigScene.h"

#include <algorithm>
#include <atomic>
#include <ctime>

namespace SimEdsLiveView {

namespace {

// Atomic, so the total can be read on one thread while another makes frames.
std::atomic<std::int64_t> FrameCpu{0};

// CPU time of the calling thread only: waiting is not counted, nor is work done on other threads.
std::int64_t ThreadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

} // namespace

std::int64_t FrameCpuNs()
{
    return FrameCpu.load();
}

EdsRect ImageRect()
{
    return {{0, 0}, {FrameWidth * CoordinateScale, FrameHeight * CoordinateScale}};
}

EdsPoint ClampZoomPosition(EdsPoint APosition)
{
    const EdsRect image = ImageRect();
    const int areaWidth = image.size.width / CoordinateScale,
              areaHeight = image.size.height / CoordinateScale;
    // The image is 4800 by 3200 and the area 960 by 640, so the corner can go no further than
    // 3840, 2560.
    return {std::clamp(APosition.x, 0, image.size.width - areaWidth),
            std::clamp(APosition.y, 0, image.size.height - areaHeight)};
}

EdsRect ZoomArea(const SimEdsSettings &ASettings)
{
    const EdsRect image = ImageRect();
    const EdsPoint corner = ClampZoomPosition(ASettings.FEvfZoomPosition);
    return {corner, {image.size.width / CoordinateScale, image.size.height / CoordinateScale}};
}

EdsFocusInfo FocusInfo(const SimEdsSettings &ASettings, const SimEdsLens &ALens)
{
    // Zero-filled, so the focus points after the first stay invalid.
    EdsFocusInfo info{};
    info.imageRect = ImageRect();
    info.pointNumber = 1;
    EdsFocusPoint &point = info.focusPoint[0];
    point.valid = 1;
    point.selected = 1;
    point.justFocus = ALens.JustFocused() ? kEdsJustFocus_Focused : 0;
    point.rect = ZoomArea(ASettings);
    return info;
}

SimRigView View(const SimEdsSettings &ASettings)
{
    SimRigView view;
    if (ASettings.FEvfZoom == kEdsEvfZoom_Fit)
        return view;
    const EdsRect image = ImageRect();
    const EdsRect area = ZoomArea(ASettings);
    // The zoom value serves as the magnification itself. The larger zoom shows a smaller part
    // around the centre of the same x5 area: with the corner at 0, 0 the centre lies at 0.1, so at
    // 10 times the view starts at 0.05 and is 0.1 wide.
    const double share = 1.0 / ASettings.FEvfZoom;
    const double centreX = (area.point.x + area.size.width / 2.0) / image.size.width;
    const double centreY = (area.point.y + area.size.height / 2.0) / image.size.height;
    view.FWidth = view.FHeight = share;
    // Keeps the view inside the scene when rounding would push it over an edge.
    view.FLeft = std::clamp(centreX - share / 2.0, 0.0, 1.0 - share);
    view.FTop = std::clamp(centreY - share / 2.0, 0.0, 1.0 - share);
    return view;
}

std::vector<std::uint8_t> Frame(const SimEdsSettings &ASettings, const SimEdsLens &ALens, int ACounter)
{
    const std::int64_t started = ThreadCpuNs();
    SimRigView view = View(ASettings);
    view.FExposureStops = SimEdsExposure::Stops(ASettings);
    view.FBlur = ALens.Blur();
    const SimEdsCodes::Gains gains = SimEdsCodes::WhiteBalanceGains(ASettings.FWhiteBalance);
    view.FGainRed = gains.FRed;
    view.FGainGreen = gains.FGreen;
    view.FGainBlue = gains.FBlue;
    view.FCounter = ACounter;
    const bool zoomed = ASettings.FEvfZoom != kEdsEvfZoom_Fit;
    const SimRigImage picture = SimRigScene::Instance().Render(view, zoomed ? ZoomedFrameWidth : FrameWidth,
                                                               zoomed ? ZoomedFrameHeight : FrameHeight);
    std::vector<std::uint8_t> jpeg = SimRigJpeg::Encode(picture, 75);
    // Both readings must come from the same thread, as each thread has its own CPU clock.
    FrameCpu += ThreadCpuNs() - started;
    return jpeg;
}

} // namespace SimEdsLiveView
