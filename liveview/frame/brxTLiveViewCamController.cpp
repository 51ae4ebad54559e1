/*
 * Passes the live-view frame's calls on to the camera controller, filling in a due time of zero
 * and a script number of -1 where the controller's call takes them. Each method tests the guarded
 * pointer first, so once the controller is gone commands are dropped without a report and queries
 * return fixed answers. The object itself keeps no queue, result or other state, and a caller gets
 * no sign of whether a command was passed on.
 */
#include "liveview/frame/brxTLiveViewCamController.h"

#include "camera/controller/brxTCamController.h"

namespace {
constexpr double AtOnce = 0;
constexpr qint32 NoScript = -1;
} // namespace

brxTLiveViewCamController::brxTLiveViewCamController(brxTCamController *AController) : FController(AController)
{}

// Without a controller the answer is brxNikon, not an error. Given to ZoomIndexFor, that value
// refuses an index past the list instead of clamping it as for brxCanon.
brxTManufacturer brxTLiveViewCamController::Manufacturer() const
{
    return FController ? FController->Manufacturer() : brxNikon;
}

bool brxTLiveViewCamController::InLiveViewPanning() const
{
    return FController && FController->InLiveViewPanning();
}

bool brxTLiveViewCamController::InCalibratingWBMode() const
{
    return FController && FController->InCalibratingWBMode();
}

void brxTLiveViewCamController::BatchBegin(int AType)
{
    // The batch calls hand over the type alone, with no due time or script number.
    if (FController)
        FController->BatchBegin(AType);
}

void brxTLiveViewCamController::BatchEnd(int AType)
{
    if (FController)
        FController->BatchEnd(AType);
}

void brxTLiveViewCamController::Pause(int AMilliseconds)
{
    if (FController)
        FController->Pause(AtOnce, AMilliseconds, NoScript);
}

void brxTLiveViewCamController::SessionMsg(const QString &AMsg)
{
    if (FController)
        FController->SessionMsg(AtOnce, AMsg, NoScript);
}

void brxTLiveViewCamController::LiveViewZoomSet(int AIndex, const QString &AReadable)
{
    // This controller call takes a due time but no script number, unlike Pause or SessionMsg.
    if (FController)
        FController->LiveViewZoomSet(AtOnce, AIndex, AReadable);
}

void brxTLiveViewCamController::LiveViewSetContrastAFArea(int AX, int AY)
{
    if (FController)
        FController->LiveViewSetContrastAFArea(AtOnce, AX, AY);
}

void brxTLiveViewCamController::LiveViewFocusStepSet(double AValue, const QString &AReadable)
{
    if (FController)
        FController->LiveViewFocusStepSet(AtOnce, AValue, AReadable, NoScript);
}

void brxTLiveViewCamController::LiveViewFocusDriveSet(int ADrive, const QString &AReadable)
{
    if (FController)
        FController->LiveViewFocusDriveSet(AtOnce, ADrive, AReadable, NoScript);
}

void brxTLiveViewCamController::LiveViewContrastAutoFocusStart()
{
    if (FController)
        FController->LiveViewContrastAutoFocusStart(AtOnce);
}

void brxTLiveViewCamController::LiveViewDOFPreviewSet(int AValue, const QString &AReadable)
{
    if (FController)
        FController->LiveViewDOFPreviewSet(AtOnce, AValue, AReadable);
}

void brxTLiveViewCamController::RecordMovieBegin()
{
    if (FController)
        FController->RecordMovieBegin(AtOnce, NoScript);
}

void brxTLiveViewCamController::RecordMovieEnd()
{
    if (FController)
        FController->RecordMovieEnd(AtOnce, NoScript);
}
