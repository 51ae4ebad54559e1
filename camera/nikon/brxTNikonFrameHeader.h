#pragma once

#include "camera/nikon/maid/brxMaidLiveView.h"

#include <QByteArrayView>

class brxTCamLiveViewImage;

// Reads the camera state a live-view frame's header carries, in the header's layout, and
// places the AF frame on the frame's JPEG image: scaled to it when the whole sensor is
// shown, at its centre when the view is zoomed.
class brxTNikonFrameHeader
{
public:
    // AHeader holds the whole header of a frame.
    static void Decode(QByteArrayView AHeader, const brxMaidLiveViewLayout &ALayout,
                       brxTCamLiveViewImage &AImage);

    // The AF frame in JPEG coordinates and the zoom, from the sizes Decode read.
    static void PlaceAFFrame(brxTCamLiveViewImage &AImage);
};
