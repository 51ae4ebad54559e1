/*
 * Builds the test pictures and the viewer rig, and sends synthetic mouse and wheel input. The
 * frame makers share one pixel-filling helper and differ only in the colour function they pass.
 * The rig owns a viewer and keeps plain pointers to its layer and to the fake timer handed to it,
 * so neither may be used after the rig is gone.
 */
#include "tests/liveview/viewer/ViewerSamples.h"

#include "catalogue/metadata/brxTGenericMetaData.h"
#include "liveview/viewer/BRXGR32BitmapLayer.h"
#include "liveview/viewer/brxTImageViewer.h"
#include "tests/support/PixelProbe.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include <functional>

namespace vtest {
namespace {

QImage Frame(int AWidth, int AHeight, const std::function<TColor32(int, int)> &AColour)
{
    QImage image(AWidth, AHeight, QImage::Format_ARGB32);
    for (int y = 0; y < AHeight; ++y) {
        // Format_ARGB32 stores a pixel as one 32-bit 0xAARRGGBB value, so TColor32 values can be
        // written straight into the line.
        auto *line = reinterpret_cast<TColor32 *>(image.scanLine(y));
        for (int x = 0; x < AWidth; ++x)
            line[x] = AColour(x, y);
    }
    return image;
}

TColor32 Quadrant(int AX, int AY, int AWidth, int AHeight)
{
    // With an odd size the extra column or row goes to the right or bottom: width 5 gives columns
    // 0 to 1 and 2 to 4.
    const bool right = AX >= AWidth / 2;
    const bool bottom = AY >= AHeight / 2;
    return bottom ? (right ? QuadrantYellow : QuadrantBlue) : (right ? QuadrantGreen : QuadrantRed);
}

} // namespace

QImage QuadrantFrame(int AWidth, int AHeight)
{
    return Frame(AWidth, AHeight, [=](int AX, int AY) { return Quadrant(AX, AY, AWidth, AHeight); });
}

QImage BandedFrame(int AWidth, int AHeight, int ABand)
{
    return Frame(AWidth, AHeight, [=](int AX, int AY) {
        // The quadrants are laid out over the full height, bands included, so they still meet at
        // the centre of the frame.
        return AY < ABand ? BandMagenta : (AY >= AHeight - ABand ? BandCyan : Quadrant(AX, AY, AWidth, AHeight));
    });
}

QImage CoordinateFrame(int AWidth, int AHeight)
{
    // A pixel's colour tells its position to within 4 pixels: (600, 400) gives red 150 and green
    // 100. Sides up to 1024 keep the values within a byte.
    return Frame(AWidth, AHeight, [](int AX, int AY) { return Color32(AX / 4, AY / 4, 0); });
}

QImage StripedFrame(int AWidth, int AHeight)
{
    return Frame(AWidth, AHeight, [](int AX, int) { return AX % 2 == 0 ? clBlack32 : clWhite32; });
}

QColor ColorOf(TColor32 AColor)
{
    return QColor::fromRgba(AColor);
}

TViewerRig::TViewerRig(int AWidth, int AHeight) : Viewer(std::make_unique<brxTImageViewer>())
{
    Viewer->resize(AWidth, AHeight);
    Layer = Viewer->ImageLayer();
    auto timer = std::make_unique<FakeLayerTimer>();
    // The pointer is taken before the move, which leaves the local unique_ptr empty.
    Timer = timer.get();
    Layer->SetAdjustTimer(std::move(timer));
    Layer->SetEnabled(true);
    Layer->SetOpacity(255);
}

TViewerRig::~TViewerRig() = default;

QImage TViewerRig::Shot()
{
    return GrabWidget(Viewer.get());
}

QImage TViewerRig::Show(const QImage &AFrame)
{
    // The result is ignored, so a frame the layer refuses yields a shot of the previous picture.
    Layer->AssignBitmap(AFrame, brxTGenericMetaData());
    return Shot();
}

void MoveMouse(QWidget *AWidget, QPoint APos, Qt::MouseButtons AButtons)
{
    QMouseEvent event(QEvent::MouseMove, QPointF(APos), AWidget->mapToGlobal(QPointF(APos)), Qt::NoButton, AButtons,
                      Qt::NoModifier);
    // sendEvent delivers synchronously, so the widget has handled the move by the time this
    // returns.
    QApplication::sendEvent(AWidget, &event);
}

bool TurnWheel(QWidget *AWidget, QPoint APos, int ADelta)
{
    QWheelEvent event(QPointF(APos), AWidget->mapToGlobal(QPointF(APos)), QPoint(), QPoint(0, ADelta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(AWidget, &event);
    return event.isAccepted();
}

} // namespace vtest
