#pragma once

#include "liveview/viewer/brxTLayerTimer.h"
#include "platform/gfx32/TColor32.h"

#include <QColor>
#include <QImage>
#include <QPoint>

#include <memory>

class BRXGR32BitmapLayer;
class QWidget;
class brxTImageViewer;

namespace vtest {

// Frames whose pixels tell where they came from, so a screenshot shows which part of the
// picture landed where.
constexpr TColor32 QuadrantRed = 0xFFFF0000;
constexpr TColor32 QuadrantGreen = 0xFF00FF00;
constexpr TColor32 QuadrantBlue = 0xFF0000FF;
constexpr TColor32 QuadrantYellow = 0xFFFFFF00;
constexpr TColor32 BandMagenta = 0xFFFF00FF;
constexpr TColor32 BandCyan = 0xFF00FFFF;

// Top-left red, top-right green, bottom-left blue, bottom-right yellow.
QImage QuadrantFrame(int AWidth, int AHeight);
// The quadrants with the top ABand rows magenta and the bottom ABand rows cyan.
QImage BandedFrame(int AWidth, int AHeight, int ABand);
// Red is x / 4 and green y / 4 of the pixel.
QImage CoordinateFrame(int AWidth, int AHeight);
// One-pixel columns, black at even x and white at odd x.
QImage StripedFrame(int AWidth, int AHeight);

QColor ColorOf(TColor32 AColor);

// A layer timer that runs only when the test fires it.
class FakeLayerTimer : public brxTLayerTimer
{
public:
    void Start(int AIntervalMs) override
    {
        FActive = true;
        FInterval = AIntervalMs;
    }
    void Stop() override { FActive = false; }
    bool Active() const override { return FActive; }
    // The countdown ends now.
    void Elapse()
    {
        if (!FActive)
            return;
        FActive = false;
        Fire();
    }

    bool FActive = false;
    int FInterval = 0;
};

// A viewer of the given size whose picture layer is on, opaque and has a fake timer.
struct TViewerRig
{
    explicit TViewerRig(int AWidth = 1000, int AHeight = 500);
    ~TViewerRig();

    // Shows the viewer (first time), lets pending paints run and grabs it.
    QImage Shot();
    // Hands AFrame to the picture layer as a live-view frame and grabs the viewer.
    QImage Show(const QImage &AFrame);

    std::unique_ptr<brxTImageViewer> Viewer;
    BRXGR32BitmapLayer *Layer = nullptr;
    FakeLayerTimer *Timer = nullptr;
};

// A mouse move over AWidget with the given buttons held (sent as Qt delivers it, so the
// hover needs no cursor).
void MoveMouse(QWidget *AWidget, QPoint APos, Qt::MouseButtons AButtons = Qt::NoButton);
// One wheel notch (ADelta 120 up, -120 down); whether the widget kept the event.
bool TurnWheel(QWidget *AWidget, QPoint APos, int ADelta);

} // namespace vtest
