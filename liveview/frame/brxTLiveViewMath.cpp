/*
 * Turns camera frame data and user input into values the live-view frame can show or send. The
 * functions are static and keep no state, so the caller supplies the previous drive state, the
 * zoom flag and the sizes each time. One path describes a frame for the displays, through
 * FillMetaData and ImageInfoFor, the latter taking a colour such as FocusBoxColor gives. Another
 * moves the AF area: SensorAFCentre gives a position, PanDelta a step, and PanBounds the limits
 * that Clamp applies.
 */
#include "liveview/frame/brxTLiveViewMath.h"

#include "camera/core/brxTCamLiveViewImage.h"
#include "catalogue/metadata/brxTGenericMetaData.h"
#include "foundation/delphi/DelphiMath.h"

#include <QSize>

#include <algorithm>

using delphi::Round;
using delphi::Trunc;

// The order of the tests sets the priority: an invalid area hides a running drive, and a running
// drive hides the last result. With the drive at 0, result 2 gives the good colour and any other
// result the invalid one.
delphi::TColor brxTLiveViewMath::FocusBoxColor(bool AFocusInvalid, int AFocusDriveState, int AFocusResult)
{
    if (AFocusInvalid)
        return FocusInvalidColor;
    if (AFocusDriveState >= 1)
        return FocusDrivingColor;
    return AFocusResult == 2 ? FocusGoodColor : FocusInvalidColor;
}

QString brxTLiveViewMath::RecordingText(qint64 AElapsedSeconds, qint64 ARemainingMs)
{
    const auto minutesSeconds = [](qint64 ASeconds) {
        // Whole minutes are cut off, not rounded, so 125 seconds give 2 and 5, shown as "02:05".
        // Two digits are a minimum width: 6000 seconds show as "100:00".
        const qint64 minutes = qint64(Trunc(double(ASeconds) / 60));
        const qint64 seconds = ASeconds - 60 * minutes;
        return QStringLiteral("%1:%2").arg(minutes, 2, 10, QLatin1Char('0')).arg(seconds, 2, 10, QLatin1Char('0'));
    };
    const qint64 remaining = qint64(Trunc(double(ARemainingMs) / 1000));
    return minutesSeconds(AElapsedSeconds) + QStringLiteral(" / ") + minutesSeconds(remaining);
}

int brxTLiveViewMath::CountdownMinutes(int ACountDownTime)
{
    // 150 seconds are 2.5 minutes and become 2, while 210 seconds are 3.5 and become 4.
    return int(Round(ACountDownTime / 60.0));
}

brxTLiveViewMath::TFocusStates brxTLiveViewMath::FocusStatesFor(int ALast, int ANew, int AFocusResult)
{
    constexpr int InTransit = 407, Idle = 408, ResultBad = 409, ResultGood = 410;
    TFocusStates states;
    // An unchanged drive state returns empty lists, so repeated frames do not touch the GUI
    // states.
    if (ANew == ALast)
        return states;
    states.FocusValid = ALast == 0 && ANew == 1;
    if (ANew == 0) {
        states.Remove << InTransit;
        states.Add << Idle;
        // A result above 2 changes neither result state; only the transit and idle states are
        // switched then.
        if (AFocusResult < 2) {
            states.Remove << ResultGood;
            states.Add << ResultBad;
        } else if (AFocusResult == 2) {
            states.Remove << ResultBad;
            states.Add << ResultGood;
        }
    } else if (ANew == 1) {
        states.Remove << Idle;
        states.Add << InTransit;
    }
    return states;
}

// Copies the AF centre as the camera gives it, without the vertical flip that ImageInfoFor makes.
void brxTLiveViewMath::FillMetaData(brxTGenericMetaData &AMeta, const brxTCamLiveViewImage &AFrame)
{
    AMeta.FOrientation = AFrame.FDirectionOfRotation;
    AMeta.FTotalSizeX = AFrame.FTotalSizeX;
    AMeta.FTotalSizeY = AFrame.FTotalSizeY;
    AMeta.FJPEGSizeX = AFrame.FJPEGSizeX;
    AMeta.FJPEGSizeY = AFrame.FJPEGSizeY;
    AMeta.FDisplayAreaSizeX = AFrame.FDisplayAreaSizeX;
    AMeta.FDisplayAreaSizeY = AFrame.FDisplayAreaSizeY;
    AMeta.FAFFrameCenterCoordsX = AFrame.FAFFrameCenterCoordsX;
    AMeta.FAFFrameCenterCoordsY = AFrame.FAFFrameCenterCoordsY;
    AMeta.FAFFrameSizeX = AFrame.FAFFrameSizeX;
    AMeta.FAFFrameSizeY = AFrame.FAFFrameSizeY;
    AMeta.FFocusDriveState = AFrame.FFocusDriveState;
    AMeta.FFocusResult = AFrame.FFocusResult;
    AMeta.FZoomX = AFrame.FZoomX;
    AMeta.FZoomY = AFrame.FZoomY;
}

TImageInfo brxTLiveViewMath::ImageInfoFor(const brxTCamLiveViewImage &AFrame, bool AZoomed, delphi::TColor AAFColor)
{
    TImageInfo info;
    info.FFullSizeWidth = AFrame.FTotalSizeX;
    info.FFullSizeHeight = AFrame.FTotalSizeY;
    info.FWidth = AFrame.FJPEGSizeX;
    info.FHeight = AFrame.FJPEGSizeY;
    info.FOrientation = AFrame.FDirectionOfRotation;
    // The display counts rows from the bottom.
    info.FAFFrameCenterCoordsX = AZoomed ? OffPicture : AFrame.FAFFrameCenterCoordsX;
    // With a JPEG height of 680, a centre at y = 100 from the top becomes 580 from the bottom.
    info.FAFFrameCenterCoordsY = AZoomed ? OffPicture : AFrame.FJPEGSizeY - AFrame.FAFFrameCenterCoordsY;
    info.FAFFrameSizeX = AFrame.FAFFrameSizeX;
    info.FAFFrameSizeY = AFrame.FAFFrameSizeY;
    info.FAFFrameColor = AAFColor;
    info.FTotalSizeX = AFrame.FTotalSizeX;
    info.FTotalSizeY = AFrame.FTotalSizeY;
    info.FDisplayAreaSizeX = AFrame.FDisplayAreaSizeX;
    info.FDisplayAreaSizeY = AFrame.FDisplayAreaSizeY;
    return info;
}

QPoint brxTLiveViewMath::SensorAFCentre(const brxTCamLiveViewImage &AFrame)
{
    const auto scale = [](int AValue, int ATotal, int AJpeg) {
        // Multiplies in floating point before dividing, which avoids integer overflow and early
        // truncation: 320 of 640 JPEG pixels on a total of 6000 gives 3000. A JPEG size of zero
        // gives 0 instead of a division by zero.
        return AJpeg == 0 ? 0 : int(Round(double(AValue) * ATotal / AJpeg));
    };
    return {scale(AFrame.FAFFrameCenterCoordsX, AFrame.FTotalSizeX, AFrame.FJPEGSizeX),
            scale(AFrame.FAFFrameCenterCoordsY, AFrame.FTotalSizeY, AFrame.FJPEGSizeY)};
}

std::optional<int> brxTLiveViewMath::ZoomIndexFor(brxTManufacturer AMaker, int AIndex, int ACount)
{
    if (ACount <= 0 || AIndex < 0)
        return std::nullopt;
    // For a list of 3 steps, index 5 becomes 2 here; other makers get no step. A negative index
    // has already been refused for every maker.
    if (AMaker == brxCanon)
        return std::min(AIndex, ACount - 1);
    if (AIndex >= ACount)
        return std::nullopt;
    return AIndex;
}

QPoint brxTLiveViewMath::PanDelta(bool AGPU, bool ACopyStand, int AOrientation, double AAx, double AAy)
{
    const auto t = [](double AValue) { return int(Trunc(AValue)); };
    // Off the GPU display, the copy stand overrides the orientation, so this test must come before
    // the switch.
    if (!AGPU && ACopyStand)
        return {-t(AAx), t(AAy)};
    switch (AOrientation) {
    case 0:
        if (!AGPU)
            return {0, 0};
        return {t(AAx), -t(AAy)};
    case 1:
        return {t(AAx), -t(AAy)};
    case 2:
        // Orientations 2 and 3 swap the axes: a pan of (3.7, -1.2) gives (-1, 3) here. Truncation
        // goes toward zero, so a pan of less than one unit does not move the area.
        return {t(AAy), t(AAx)};
    case 3:
        return {-t(AAy), -t(AAx)};
    case 4:
        return {-t(AAx), t(AAy)};
    default:
        return {0, 0};
    }
}

brxTLiveViewMath::TBounds brxTLiveViewMath::PanBounds(bool AZoomed, QSize ATotalSize, QSize ADisplayArea,
                                                      QSize AFullSize, QSize AAFSize)
{
    const auto half = [](int AValue) { return int(Trunc(AValue / 2.0)); };
    // A total of 6000 by 4000 with a display area of 1000 by 600 gives x from 500 to 5500 and y
    // from 300 to 3700.
    if (AZoomed)
        return {half(ADisplayArea.width()), ATotalSize.width() - half(ADisplayArea.width()),
                half(ADisplayArea.height()), ATotalSize.height() - half(ADisplayArea.height())};
    return {half(AAFSize.width()), AFullSize.width() - half(AAFSize.width()), half(AAFSize.height()),
            AFullSize.height() - half(AAFSize.height())};
}

// The lower limit is applied first, so the upper one wins if the area is larger than the picture
// and the limits cross: with 500 and 400, every x becomes 400.
QPoint brxTLiveViewMath::Clamp(QPoint APoint, const TBounds &ABounds)
{
    int x = APoint.x();
    int y = APoint.y();
    if (x < ABounds.MinX)
        x = ABounds.MinX;
    if (x > ABounds.MaxX)
        x = ABounds.MaxX;
    if (y < ABounds.MinY)
        y = ABounds.MinY;
    if (y > ABounds.MaxY)
        y = ABounds.MaxY;
    return {x, y};
}
