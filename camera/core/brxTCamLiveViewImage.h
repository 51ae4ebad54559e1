#pragma once

#include <QByteArray>
#include <QImage>

#include <array>
#include <cstdint>

// One live-view frame with the camera's live-view state that came with it. Sizes and
// coordinates are in the camera's live-view coordinate space as the drivers report them.
class brxTCamLiveViewImage
{
public:
    static constexpr int RawHeaderSize = 1000;

    QImage FImage; // the decoded frame; null until a driver decodes one
    quint16 FJPEGSizeX = 0;
    quint16 FJPEGSizeY = 0;
    quint16 FTotalSizeX = 0;
    quint16 FTotalSizeY = 0;
    quint16 FDisplayAreaSizeX = 0;
    quint16 FDisplayAreaSizeY = 0;
    quint16 FDisplayCenterCoordsX = 0;
    quint16 FDisplayCenterCoordsY = 0;
    quint16 FAFFrameSizeX = 0;
    quint16 FAFFrameSizeY = 0;
    quint16 FAFFrameCenterCoordsX = 0;
    quint16 FAFFrameCenterCoordsY = 0;
    quint8 FDirectionOfRotation = 0;
    quint8 FFocusDriveState = 0;
    quint16 FCountDownTime = 0;
    quint8 FFocusResult = 0;
    quint8 FAFState = 0;
    float FZoomX = 0;
    float FZoomY = 0;
    QByteArray FImageJpegStream;
    quint8 FMovieRecordingActive = 0;
    qint32 FMovieRecordingTimeRemaining = 0;
    double FVirtualHorizonPitching = 0;
    quint8 FSoundLevelLeft = 0;
    double FVirtualHorizonRolling = 0;
    quint8 FSoundLevelRight = 0;
    quint8 FSoundLevelPeakLeft = 0;
    double FVirtualHorizonYawing = 0;
    quint8 FSoundLevelPeakRight = 0;
    std::array<quint8, RawHeaderSize> FRawHeader{}; // the header block as the camera sent it
    qint32 FRawHeaderLen = 0;                       // valid bytes of FRawHeader
};
