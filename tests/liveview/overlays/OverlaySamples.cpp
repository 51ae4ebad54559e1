/*
 * Builds the overlay tests' pictures in memory, with each grey level computed from the column, and
 * packs AF metadata from plain ints.
 */
#include "tests/liveview/overlays/OverlaySamples.h"

namespace vtest {

int RampLevel(int AX)
{
    // Multiplying first keeps the integer division from giving 0: column 480 gives 122880 / 960 =
    // 128, and column 959 gives 255.
    return AX * 256 / OverlayFrameWidth;
}

QImage OverlayFrame()
{
    QImage frame(OverlayFrameWidth, OverlayFrameHeight, QImage::Format_ARGB32);
    for (int y = 0; y < OverlayFrameHeight; ++y) {
        auto *line = reinterpret_cast<TColor32 *>(frame.scanLine(y));
        for (int x = 0; x < OverlayFrameWidth; ++x) {
            const int level = y < OverlayFrameHeight / 2 ? RampLevel(x)
                                                         : (x < OverlayEdgeX ? OverlayDarkGrey : OverlayLightGrey);
            line[x] = Gray32(level);
        }
    }
    return frame;
}

brxTGenericMetaData AFMeta(int ACentreX, int ACentreY, int AWidth, int AHeight, int ADriveState, int AResult,
                           float AZoom)
{
    // The casts keep the low bits: a centre of -1 is stored as 65535, and a drive state of 256 as
    // 0.
    brxTGenericMetaData meta;
    meta.FAFFrameCenterCoordsX = quint16(ACentreX);
    meta.FAFFrameCenterCoordsY = quint16(ACentreY);
    meta.FAFFrameSizeX = quint16(AWidth);
    meta.FAFFrameSizeY = quint16(AHeight);
    meta.FFocusDriveState = quint8(ADriveState);
    meta.FFocusResult = quint8(AResult);
    meta.FZoomX = AZoom;
    meta.FZoomY = AZoom;
    return meta;
}

QImage SolidImage(int AWidth, int AHeight, TColor32 AColour)
{
    QImage image(AWidth, AHeight, QImage::Format_ARGB32);
    image.fill(AColour);
    return image;
}

} // namespace vtest
