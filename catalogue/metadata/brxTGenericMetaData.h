#pragma once

#include <QString>
#include <QtGlobal>

class brxTMetaData;

// What the image viewer's bitmap layer knows about the picture it shows, for the overlay
// layers to read: rotation, focus frame and zoom of a live-view frame, and the display
// texts of a file's metadata.
class brxTGenericMetaData
{
public:
    // Rotation codes of FOrientation.
    static constexpr qint32 OrientationRotatePlus90 = 2;
    static constexpr qint32 OrientationRotateMinus90 = 3;
    static constexpr qint32 OrientationRotate180 = 4;

    // Copies every field but FWidth, FHeight and FSize.
    void CopyFrom(const brxTGenericMetaData &AOther);
    // Takes the rotation and the display texts from a reader's curated keys.
    void InitFromTBRXMetaData(const brxTMetaData &AReader);

    qint32 FOrientation = 0;
    QString FFullFilePath;
    quint8 FFocusDriveState = 0;
    quint8 FFocusResult = 0;
    quint16 FAFFrameCenterCoordsX = 0;
    quint16 FAFFrameCenterCoordsY = 0;
    quint16 FAFFrameSizeX = 0;
    quint16 FAFFrameSizeY = 0;
    quint8 FAFState = 0;
    quint16 FTotalSizeX = 0;
    quint16 FTotalSizeY = 0;
    quint16 FJPEGSizeX = 0;
    quint16 FJPEGSizeY = 0;
    quint16 FDisplayAreaSizeX = 0;
    quint16 FDisplayAreaSizeY = 0;
    float FZoomX = 0;
    float FZoomY = 0;
    qint32 FWidth = 0;
    qint32 FHeight = 0;
    qint32 FSize = 0;
    QString FDimensions;
    QString FCameraModel;
    QString FDateCaptured;
    QString FFocalLength;
    QString FAperture;
    QString FShutterSpeed;
    QString FISO;
    QString FTitle;
    QString FDescription;
    QString FJobID;
    QString FKeywords;
    QString FHeadline;
};
