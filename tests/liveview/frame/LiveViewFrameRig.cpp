/*
 * Builds live-view frames without a camera, by compressing an image with the program's own JPEG
 * class and filling in the sizes and focus data that a camera would send along.
 */
#include "tests/liveview/frame/LiveViewFrameRig.h"

#include "camera/core/TThreadJpeg.h"

namespace vtest {

QByteArray JpegOf(const QImage &AImage, int AQuality)
{
    TThreadJpeg jpeg;
    jpeg.SetBitmap(AImage);
    return jpeg.SaveToData(AQuality);
}

brxTCamLiveViewImage HandMadeFrame(const QImage &AImage, QPoint AAFCentre)
{
    brxTCamLiveViewImage frame;
    frame.FImageJpegStream = JpegOf(AImage);
    frame.FJPEGSizeX = quint16(AImage.width());
    frame.FJPEGSizeY = quint16(AImage.height());
    frame.FTotalSizeX = 6000;
    frame.FTotalSizeY = 4000;
    // The display area equals the whole JPEG, so the frame stands for an unzoomed picture.
    frame.FDisplayAreaSizeX = quint16(AImage.width());
    frame.FDisplayAreaSizeY = quint16(AImage.height());
    frame.FAFFrameSizeX = 96;
    frame.FAFFrameSizeY = 64;
    frame.FAFFrameCenterCoordsX = quint16(AAFCentre.x());
    frame.FAFFrameCenterCoordsY = quint16(AAFCentre.y());
    frame.FCountDownTime = 1800;
    frame.FFocusResult = 1;
    return frame;
}

} // namespace vtest
