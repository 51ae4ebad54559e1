/*
 * Runs the live-view words of the Canon driver on its open session: switching the output on and
 * off, fetching frames, zoom, contrast autofocus and stepped lens drives. Each word fills in the
 * command it was given and leaves the outcome in its error code, with the busy code used where the
 * same request can simply be run again. Autofocus has no loop of its own: starting it sets flags
 * and a start time, and later frame requests notice the focus or the time-out and send the stop.
 * Frame requests also store the sensor image size that placing the autofocus area depends on, so a
 * frame with focus information has to come first.
 */
#include "camera/canon/brxTCanonLiveView.h"

#include "camera/canon/brxCanonPickLists.h"
#include "camera/canon/brxTCanon.h"
#include "camera/canon/brxTEdsCamera.h"
#include "camera/canon/brxTEdsRef.h"
#include "camera/core/brxTCommand.h"
#include "camera/stackshot/brxTRailClock.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr qint32 Busy = brxTCommand::CanonBusyCode;
// The sensor image is five frames wide and high.
constexpr quint32 FrameScale = 5;

// Offsets into the camera's focus information record.
constexpr int ImageWidthAt = 8;
constexpr int ImageHeightAt = 12;
constexpr int JustFocusAt = 28;
constexpr int PointXAt = 32;
constexpr int PointYAt = 36;
constexpr int PointWidthAt = 40;
constexpr int PointHeightAt = 44;

// Copies with memcpy because the record's bytes need not be aligned for a 32-bit read. A value
// that doesn't fit entirely inside the record reads as 0: offset 44 needs at least 48 bytes.
quint32 UInt32At(const QByteArray &ABytes, int AOffset)
{
    quint32 value = 0;
    if (AOffset + qsizetype(sizeof value) <= ABytes.size())
        std::memcpy(&value, ABytes.constData() + AOffset, sizeof value);
    return value;
}

// One tier of focus steps: how many, the extra pause before each, the lens drive near
// and far.
struct StepTier
{
    qint32 FCount;
    // Added to the focus padding set by command; larger lens movements get the longer pause.
    int FExtraPauseMs;
    EdsInt32 FNear;
    EdsInt32 FFar;
};

} // namespace

const brxTCanonLiveView::TRow brxTCanonLiveView::Rows[] = {
    {QLatin1String("LIVEVIEW_ENABLE"), &brxTCanonLiveView::LiveViewEnable},
    {QLatin1String("LIVEVIEW_DISABLE"), &brxTCanonLiveView::LiveViewDisable},
    {QLatin1String("LIVEVIEWIMAGE_GET"), &brxTCanonLiveView::LiveViewImageGet},
    {QLatin1String("LIVEVIEWZOOMLIST_GET"), &brxTCanonLiveView::LiveViewZoomListGet},
    {QLatin1String("LIVEVIEWZOOM_SET"), &brxTCanonLiveView::LiveViewZoomSet},
    {QLatin1String("LIVEVIEWCONTRASTAFAREA_SET"), &brxTCanonLiveView::LiveViewSetContrastAFArea},
    {QLatin1String("LIVEVIEWCONTRASTAF_START"), &brxTCanonLiveView::LiveViewSetContrastAFStart},
    {QLatin1String("LIVEVIEWCONTRASTAF_END"), &brxTCanonLiveView::LiveViewSetContrastAFEnd},
    {QLatin1String("LIVEVIEWFOCUSSTEP_SET"), &brxTCanonLiveView::LiveViewFocusStepSet},
    {QLatin1String("LIVEVIEWFOCUSPADDING_SET"), &brxTCanonLiveView::LiveViewFocusPaddingSet},
    {QLatin1String("LIVEVIEWFOCUSDRIVE_SET"), &brxTCanonLiveView::LiveViewFocusDriveSet},
    {QLatin1String("LIVEVIEWDOFPREVIEW_SET"), &brxTCanonLiveView::LiveViewDOFPreviewSet},
};

bool brxTCanonLiveView::Execute(brxTCommand &ACmd)
{
    return TRow::Run(*this, Rows, ACmd);
}

std::int64_t brxTCanonLiveView::NowMs() const
{
    return FDriver.Clock().NowMs();
}

// Never waits less than 10 ms, so a zero or negative padding still leaves the lens a short pause
// between steps.
void brxTCanonLiveView::WaitMilliseconds(int AMs) const
{
    FDriver.Clock().SleepMs(std::max(AMs, 10));
}

// Resets only the driver's own view of autofocus; nothing is sent to the camera.
void brxTCanonLiveView::GoIdle()
{
    FFocusDriving = false;
    FFocusStarted.reset();
    FFocused = false;
}

// Unlike GoIdle, this keeps FFocused, so a focus already found is still reported with the next
// frame. The result of the stop command is ignored.
void brxTCanonLiveView::FocusInfoChanged()
{
    brxTEdsCamera(FDriver).Command(kEdsCameraCommand_DoEvfAf, kEdsCameraCommand_EvfAf_OFF);
    FFocusDriving = false;
    FFocusStarted.reset();
}

void brxTCanonLiveView::LiveViewEnable(brxTCommand &ACmd)
{
    ACmd.SetErrorCode(static_cast<qint32>(
        brxTEdsCamera(FDriver).Write(kEdsPropID_Evf_OutputDevice, 0, kEdsEvfOutputDevice_PC)));
}

void brxTCanonLiveView::LiveViewDisable(brxTCommand &ACmd)
{
    ACmd.SetErrorCode(static_cast<qint32>(
        brxTEdsCamera(FDriver).Write(kEdsPropID_Evf_OutputDevice, 0, kEdsEvfOutputDevice_Off)));
}

void brxTCanonLiveView::LiveViewImageGet(brxTCommand &ACmd)
{
    const brxTEdsdkFunctions &sdk = FDriver.Sdk();
    brxTEdsRef stream(sdk);
    brxTEdsRef evfImage(sdk);
    brxTEdsRef image(sdk);
    if (sdk.FEPEdsCreateMemoryStream(0, stream.Receive()) != EDS_ERR_OK ||
        sdk.FEPEdsCreateEvfImageRef(stream.Get(), evfImage.Receive()) != EDS_ERR_OK) {
        ACmd.SetErrorCode(Busy);
        return;
    }
    // The camera says "not ready" until its next frame is made. Answered at once, the
    // request would go round both threads again and again between two frames; it waits
    // here for the frame instead, as long as the camera's pace makes it worth it.
    const std::int64_t asked = NowMs();
    EdsError downloaded = EDS_ERR_OK;
    while ((downloaded = sdk.FEPEdsDownloadEvfImage(FDriver.Camera(), evfImage.Get())) == EDS_ERR_OBJECT_NOTREADY) {
        // An empty answer ends the waiting, and the request then leaves with the not-ready code.
        const std::optional<int> wait = FCadence.NextWait(asked, NowMs());
        if (!wait)
            break;
        FDriver.Clock().SleepMs(*wait);
    }
    // Every download failure is answered as not ready, whatever code the library gave.
    if (downloaded != EDS_ERR_OK) {
        ACmd.SetErrorCode(static_cast<qint32>(EDS_ERR_OBJECT_NOTREADY));
        return;
    }
    FCadence.FrameArrived(NowMs());
    brxTCamLiveViewImage &frame = ACmd.FLiveViewImage;
    EdsUInt64 length = 0;
    void *bytes = nullptr;
    // A null pointer is accepted only together with a length of 0, which gives an empty image.
    if (sdk.FEPEdsGetLength(stream.Get(), &length) != EDS_ERR_OK ||
        sdk.FEPEdsGetPointer(stream.Get(), &bytes) != EDS_ERR_OK || (!bytes && length > 0)) {
        ACmd.SetErrorCode(Busy);
        return;
    }
    // This constructor copies the bytes, so the frame doesn't depend on the library's stream after
    // the method returns.
    frame.FImageJpegStream = QByteArray(static_cast<const char *>(bytes), static_cast<qsizetype>(length));

    if (sdk.FEPEdsCreateImageRef(stream.Get(), image.Receive()) != EDS_ERR_OK) {
        ACmd.SetErrorCode(Busy);
        return;
    }
    EdsImageInfo info{};
    if (const EdsError rc = sdk.FEPEdsGetImageInfo(image.Get(), kEdsImageSrc_FullView, &info);
        rc != EDS_ERR_OK) {
        ACmd.SetErrorCode(rc == EDS_ERR_OBJECT_NOTREADY ? Busy : static_cast<qint32>(rc));
        return;
    }
    frame.FJPEGSizeX = frame.FDisplayAreaSizeX = static_cast<quint16>(info.width);
    frame.FJPEGSizeY = frame.FDisplayAreaSizeY = static_cast<quint16>(info.height);
    frame.FCountDownTime = FrameCountDown;
    // Set before the focus and zoom reads: if either of those fails, the picture is still
    // delivered as a success.
    ACmd.SetErrorCode(0);
    image.Reset();

    // Must come before the zoom check, because it writes the autofocus frame size that the check
    // sets to zero at x5 and x10.
    const bool focusRead = ReadFocusInfo(frame);
    if (const std::optional<qint32> zoom = brxTEdsCamera(FDriver).Read(kEdsPropID_Evf_Zoom);
        zoom && (*zoom == kEdsEvfZoom_x5 || *zoom == kEdsEvfZoom_x10)) {
        // Zoomed in, the frame shows only the focus area: no frame to draw around it.
        frame.FAFFrameSizeX = 0;
        frame.FAFFrameSizeY = 0;
    }
    // Checked after the focus record, so a focus found in this very frame ends the run before the
    // time-out can. Busy is set only when the camera refused the stop command.
    if (!AutofocusTimedOut())
        ACmd.SetErrorCode(Busy);
    if (focusRead) {
        frame.FFocusDriveState = FFocusDriving ? 1 : 0;
        frame.FFocusResult = FFocused ? 2 : 1;
    }
}

// Scales the focus point from sensor to frame coordinates and turns its corner into a centre: a
// point at x 2500 with width 500 becomes width 100 and centre 500 + 50 = 550. Returns false, with
// the frame's focus fields untouched, when the record can't be read.
bool brxTCanonLiveView::ReadFocusInfo(brxTCamLiveViewImage &AFrame)
{
    const brxTEdsCamera camera(FDriver);
    QByteArray info;
    if (camera.ReadBytes(kEdsPropID_FocusInfo, info) != EDS_ERR_OK)
        return false;
    AFrame.FTotalSizeX = static_cast<quint16>(UInt32At(info, ImageWidthAt));
    AFrame.FTotalSizeY = static_cast<quint16>(UInt32At(info, ImageHeightAt));
    FTotalSizeX = AFrame.FTotalSizeX;
    FTotalSizeY = AFrame.FTotalSizeY;
    AFrame.FZoomX = AFrame.FZoomY = float(FrameScale);
    AFrame.FAFFrameSizeX = static_cast<quint16>(UInt32At(info, PointWidthAt) / FrameScale);
    AFrame.FAFFrameSizeY = static_cast<quint16>(UInt32At(info, PointHeightAt) / FrameScale);
    AFrame.FAFFrameCenterCoordsX =
        static_cast<quint16>(UInt32At(info, PointXAt) / FrameScale + AFrame.FAFFrameSizeX / 2);
    AFrame.FAFFrameCenterCoordsY =
        static_cast<quint16>(UInt32At(info, PointYAt) / FrameScale + AFrame.FAFFrameSizeY / 2);
    // Acts only on the first focused report; without the FFocused test the stop command would go
    // out again with each frame while the subject stays sharp.
    if (UInt32At(info, JustFocusAt) == kEdsJustFocus_Focused && !FFocused) {
        FFocused = true;
        FFocusDriving = false;
        FFocusStarted.reset();
        camera.Command(kEdsCameraCommand_DoEvfAf, kEdsCameraCommand_EvfAf_OFF);
    }
    return true;
}

// True when no run is active, the run is still within its time, or the stop command went through;
// false only when the camera refused the stop. The state goes idle either way, so a refused stop
// isn't sent again by the next frame.
bool brxTCanonLiveView::AutofocusTimedOut()
{
    if (!FFocusDriving || !FFocusStarted || NowMs() - *FFocusStarted <= AutofocusTimeOutMs)
        return true;
    const EdsError rc =
        brxTEdsCamera(FDriver).Command(kEdsCameraCommand_DoEvfAf, kEdsCameraCommand_EvfAf_OFF);
    GoIdle();
    return rc == EDS_ERR_OK;
}

void brxTCanonLiveView::LiveViewZoomListGet(brxTCommand &ACmd)
{
    ACmd.FResValList = GetPickList_LiveViewZoom();
    ACmd.FResValInt = 0;
    ACmd.SetErrorCode(0);
}

// A negative index leaves the command as it came. An index past the end picks the last entry, so
// with three entries 7 selects entry 2; the list must not be empty.
void brxTCanonLiveView::LiveViewZoomSet(brxTCommand &ACmd)
{
    if (ACmd.FParamValInt < 0)
        return;
    const QStringList entries = GetPickList_LiveViewZoom();
    const QString &entry = entries[std::min<qsizetype>(ACmd.FParamValInt, entries.size() - 1)];
    ACmd.SetErrorCode(
        static_cast<qint32>(brxTEdsCamera(FDriver).Write(kEdsPropID_Evf_Zoom, 0, ZoomValueFromList(entry))));
}

// With a sensor image 5000 wide, half an area is 5000 / 5 * 0.5 = 500, so a centre at x 2500 gives
// a corner at x 2000. Moving the area also drops any autofocus state, even if the camera refuses
// the write.
void brxTCanonLiveView::LiveViewSetContrastAFArea(brxTCommand &ACmd)
{
    // The point is the centre of the wanted area; the camera takes the area's top-left
    // corner, the area a fifth of the sensor image wide and high.
    const auto half = [](qint32 ATotal) { return static_cast<qint32>(std::trunc(ATotal / 5.0 * 0.5)); };
    const EdsPoint corner{ACmd.FParamValPoint.x() - half(FTotalSizeX),
                          ACmd.FParamValPoint.y() - half(FTotalSizeY)};
    ACmd.SetErrorCode(static_cast<qint32>(brxTEdsCamera(FDriver).Write(kEdsPropID_Evf_ZoomPosition, corner)));
    GoIdle();
}

void brxTCanonLiveView::LiveViewSetContrastAFStart(brxTCommand &ACmd)
{
    // Cleared so that ReadFocusInfo reacts to the next focused report, which it ignores while this
    // is set.
    FFocused = false;
    FFocusDriving = true;
    FFocusStarted = NowMs();
    const EdsError rc = brxTEdsCamera(FDriver).Command(kEdsCameraCommand_DoEvfAf, kEdsCameraCommand_EvfAf_ON);
    ACmd.SetErrorCode(static_cast<qint32>(rc));
    if (rc != EDS_ERR_OK)
        GoIdle();
}

void brxTCanonLiveView::LiveViewSetContrastAFEnd(brxTCommand &ACmd)
{
    ACmd.SetErrorCode(static_cast<qint32>(
        brxTEdsCamera(FDriver).Command(kEdsCameraCommand_DoEvfAf, kEdsCameraCommand_EvfAf_OFF)));
}

// Turns the request into lens units of 15, fractions dropped: 100 gives 6. Anything below 15 in
// size gives 0, which makes the focus drive succeed without moving.
void brxTCanonLiveView::LiveViewFocusStepSet(brxTCommand &ACmd)
{
    FFocusStep = static_cast<qint32>(std::trunc(std::trunc(ACmd.FParamValDouble) / 15.0));
    ACmd.SetErrorCode(0);
}

void brxTCanonLiveView::LiveViewFocusPaddingSet(brxTCommand &ACmd)
{
    FFocusPadding = ACmd.FParamValInt;
    ACmd.SetErrorCode(0);
}

// Makes the whole move before returning, pauses included, so the camera thread is held for its
// full length.
void brxTCanonLiveView::LiveViewFocusDriveSet(brxTCommand &ACmd)
{
    FFocused = false;
    FFocusDriving = false;
    FFocusStarted = NowMs();
    if (FFocusStep == 0) {
        ACmd.SetErrorCode(0);
        return;
    }
    const qint32 direction = ACmd.FParamValInt;
    if (direction != 0 && direction != 1) {
        ACmd.SetErrorCode(static_cast<qint32>(EDS_ERR_INVALID_PARAMETER));
        return;
    }
    // Splits the distance into the fewest lens commands, a large step counting as 10 units, a
    // medium as 2 and a small as 1. For 27 units that is 2 large, 3 medium and 1 small: 20 + 6 +
    // 1.
    const qint32 large = FFocusStep / 10;
    const qint32 medium = (FFocusStep - 10 * large) / 2;
    const qint32 small = FFocusStep - 10 * large - 2 * medium;
    const StepTier tiers[] = {
        {large, 100, kEdsEvfDriveLens_Near3, kEdsEvfDriveLens_Far3},
        {medium, 50, kEdsEvfDriveLens_Near2, kEdsEvfDriveLens_Far2},
        {small, 0, kEdsEvfDriveLens_Near1, kEdsEvfDriveLens_Far1},
    };
    const brxTEdsCamera camera(FDriver);
    ACmd.SetErrorCode(0);
    for (const StepTier &tier : tiers) {
        // Direction 0 drives the lens nearer, 1 farther.
        const EdsInt32 drive = direction == 0 ? tier.FNear : tier.FFar;
        for (qint32 step = 0; step < tier.FCount; ++step) {
            EdsError rc = EDS_ERR_OK;
            // A step the camera refuses is sent again after the same pause, a few times.
            for (int attempt = 0; attempt < FocusStepAttempts; ++attempt) {
                // Waits before the step, the first one included. With a padding of 20 the pauses
                // are 120, 70 and 20 ms for the three tiers.
                WaitMilliseconds(FFocusPadding + tier.FExtraPauseMs);
                rc = camera.Command(kEdsCameraCommand_DriveLensEvf, drive);
                if (rc == EDS_ERR_OK)
                    break;
            }
            // Gives up the remaining steps and tiers; the lens stays where the completed steps
            // left it.
            if (rc != EDS_ERR_OK) {
                // Reported as failed, not busy: a rerun would repeat the steps already made.
                ACmd.SetErrorCode(rc == EDS_ERR_DEVICE_BUSY ? static_cast<qint32>(EDS_ERR_OPERATION_REFUSED)
                                                            : static_cast<qint32>(rc));
                return;
            }
        }
    }
}

void brxTCanonLiveView::LiveViewDOFPreviewSet(brxTCommand &ACmd)
{
    ACmd.SetErrorCode(static_cast<qint32>(brxTEdsCamera(FDriver).Write(
        kEdsPropID_Evf_DepthOfFieldPreview, 0, static_cast<EdsUInt32>(ACmd.FParamValInt))));
}
