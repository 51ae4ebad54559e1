#pragma once

#include "camera/core/brxTManufacturer.h"
#include "foundation/delphi/DelphiColor.h"
#include "liveview/gl/TImageInfo.h"

#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

#include <optional>

class brxTCamLiveViewImage;
class brxTGenericMetaData;

// The arithmetic of the live-view frame, apart from its widgets: what a frame of the
// camera means for the displays, where a click or a pan puts the AF area, what the focus
// states become, the recording read-out and the shutdown countdown.
class brxTLiveViewMath
{
public:
    // AF box colours on the GPU display (Windows colour values).
    static constexpr delphi::TColor FocusInvalidColor = 0x0000FF;
    static constexpr delphi::TColor FocusDrivingColor = 0x00A5FF;
    static constexpr delphi::TColor FocusGoodColor = 0x00FF00;
    // The AF centre while zoomed: off the picture.
    static constexpr int OffPicture = -1000;
    // Live view ends itself below this many minutes of camera time.
    static constexpr int CountdownCloseMinutes = 2;

    static delphi::TColor FocusBoxColor(bool AFocusInvalid, int AFocusDriveState, int AFocusResult);

    // "mm:ss / mm:ss": elapsed seconds, then the remaining time given in milliseconds.
    static QString RecordingText(qint64 AElapsedSeconds, qint64 ARemainingMs);
    // The camera's remaining live-view seconds as minutes (halves to even).
    static int CountdownMinutes(int ACountDownTime);

    // The GUI states to remove and add when the focus drive goes from ALast to ANew.
    struct TFocusStates
    {
        QList<int> Remove;
        QList<int> Add;
        bool FocusValid = false; // a drive started from idle: the AF area is valid again
    };
    static TFocusStates FocusStatesFor(int ALast, int ANew, int AFocusResult);

    static void FillMetaData(brxTGenericMetaData &AMeta, const brxTCamLiveViewImage &AFrame);
    static TImageInfo ImageInfoFor(const brxTCamLiveViewImage &AFrame, bool AZoomed, delphi::TColor AAFColor);
    // The frame's AF centre in sensor pixels.
    static QPoint SensorAFCentre(const brxTCamLiveViewImage &AFrame);

    // The zoom step to send for button AIndex from a list of ACount steps; none when the
    // list is empty. Canon bodies take the last step for one past the list; no maker's
    // list is ever read past its end.
    static std::optional<int> ZoomIndexFor(brxTManufacturer AMaker, int AIndex, int ACount);

    // The AF-area move a pan by (AAx, AAy) makes on a display of this kind and orientation.
    static QPoint PanDelta(bool AGPU, bool ACopyStand, int AOrientation, double AAx, double AAy);
    // Where the AF area may lie: zoomed, half the display area from the sensor's edges;
    // otherwise half the AF frame (AAFSize in sensor pixels) from the edges of AFullSize.
    struct TBounds
    {
        int MinX = 0;
        int MaxX = 0;
        int MinY = 0;
        int MaxY = 0;
    };
    static TBounds PanBounds(bool AZoomed, QSize ATotalSize, QSize ADisplayArea, QSize AFullSize, QSize AAFSize);
    // Lower X, upper X, lower Y, upper Y, in that order.
    static QPoint Clamp(QPoint APoint, const TBounds &ABounds);
};
