/*
 * Generates the sample pictures and drives one GPU display for the tests. The constructor puts
 * fake timers into the display and hooks its signals before the first show, so swaps, log lines
 * and mouse events are gathered from then on. Show passes a picture to AssignImage and then calls
 * Shot, which relies on the swap counter to tell when the framebuffer holds the result.
 */
#include "tests/liveview/gl/GLDisplayRig.h"

#include "liveview/gl/brxTGLLVDisplay.h"
#include "liveview/gl/brxTGLLVSceneViewer.h"
#include "tests/liveview/viewer/ViewerSamples.h"
#include "tests/support/WaitFor.h"

#include <QOpenGLWidget>

#include <cmath>
#include <functional>

namespace vtest {
namespace {

// Rows are written through scanLine as whole 32-bit colours, so the format has to stay one with
// four bytes per pixel.
QImage Frame(int AWidth, int AHeight, const std::function<TColor32(int, int)> &AColour)
{
    QImage image(AWidth, AHeight, QImage::Format_RGB32);
    for (int y = 0; y < AHeight; ++y) {
        auto *line = reinterpret_cast<TColor32 *>(image.scanLine(y));
        for (int x = 0; x < AWidth; ++x)
            line[x] = AColour(x, y);
    }
    return image;
}

TMouseReport Report(int AX, int AY, int AImageX, int AImageY, int iULX, int iULY, bool AOverImage,
                    TShiftState AShift = {})
{
    return TMouseReport{AX, AY, AImageX, AImageY, iULX, iULY, AOverImage, AShift};
}

} // namespace

QImage UniformFrame(int AWidth, int AHeight, TColor32 AColor)
{
    return Frame(AWidth, AHeight, [=](int, int) { return AColor; });
}

QImage EdgeFrame(int AWidth, int AHeight)
{
    return Frame(AWidth, AHeight, [=](int AX, int) { return AX < AWidth / 2 ? clBlack32 : clWhite32; });
}

// AWidth must be at least 2, as the last column is the divisor. At 120 wide, column 60 gives 60 x
// 255 / 119 = 128.6, rounded to 129, and column 119 gives 255.
int RampLevel(int AX, int AWidth)
{
    return int(std::lround(AX * 255.0 / (AWidth - 1)));
}

QImage RampFrame(int AWidth, int AHeight)
{
    return Frame(AWidth, AHeight, [=](int AX, int) {
        const int v = RampLevel(AX, AWidth);
        return Color32(v, v, v);
    });
}

TImageInfo FrameInfo(const QImage &AFrame, int AOrientation)
{
    TImageInfo info;
    info.FWidth = AFrame.width();
    info.FHeight = AFrame.height();
    info.FOrientation = AOrientation;
    info.FAFFrameCenterCoordsX = -1000;
    info.FAFFrameCenterCoordsY = -1000;
    return info;
}

TColor32 PixelAt(const QImage &AImage, int AX, int AY)
{
    // Forces the alpha byte to opaque, so that the result compares equal to opaque sample colours
    // whatever the picture holds there.
    return AImage.pixel(AX, AY) | 0xFF000000u;
}

TGLDisplayRig::TGLDisplayRig(QSize AViewerSize, bool AShow) : FDisplay(std::make_unique<brxTGLLVDisplay>())
{
    const int margin = 2 * brxTGLLVDisplay::ViewerMargin;
    FDisplay->resize(AViewerSize.width() + margin, AViewerSize.height() + margin);
    auto cycle = std::make_unique<FakeLayerTimer>();
    // The plain pointer is taken before the move empties the unique_ptr. Tests fire the timer
    // through it and must not use it once the rig is gone.
    CycleTimer = cycle.get();
    FDisplay->SetExposureCycleTimer(std::move(cycle));
    auto flood = std::make_unique<FakeLayerTimer>();
    FloodTimer = flood.get();
    FDisplay->SetMouseMoveFloodTimer(std::move(flood));
    QObject::connect(FDisplay.get(), &brxTGLLVDisplay::OnLog, [this](QObject *, const QString &AMsg) { Logs << AMsg; });
    QObject::connect(&Viewer(), &QOpenGLWidget::frameSwapped, [this] { ++FSwaps; });
    QObject::connect(FDisplay.get(), &brxTGLLVDisplay::OnMouseMoveEx,
                     [this](QObject *, TShiftState AShift, int AX, int AY, int AImageX, int AImageY, int iULX,
                            int iULY, bool AOver) {
                         Moves.push_back(Report(AX, AY, AImageX, AImageY, iULX, iULY, AOver, AShift));
                     });
    QObject::connect(FDisplay.get(), &brxTGLLVDisplay::OnMouseDOwnEx,
                     [this](QObject *, TShiftState AShift, int AX, int AY, int AImageX, int AImageY, int iULX,
                            int iULY, bool AOver) {
                         Downs.push_back(Report(AX, AY, AImageX, AImageY, iULX, iULY, AOver, AShift));
                     });
    QObject::connect(FDisplay.get(), &brxTGLLVDisplay::OnSingleClick,
                     [this](QObject *, int AX, int AY, int AImageX, int AImageY, int iULX, int iULY, bool AOver) {
                         Clicks.push_back(Report(AX, AY, AImageX, AImageY, iULX, iULY, AOver));
                     });
    QObject::connect(FDisplay.get(), &brxTGLLVDisplay::OnDoubleClick,
                     [this](QObject *, int AX, int AY, int AImageX, int AImageY, int iULX, int iULY, bool AOver) {
                         DoubleClicks.push_back(Report(AX, AY, AImageX, AImageY, iULX, iULY, AOver));
                     });
    if (AShow)
        ShowAndWait();
}

// Defined here because the header only forward declares brxTGLLVDisplay, and unique_ptr needs the
// complete type to delete it.
TGLDisplayRig::~TGLDisplayRig() = default;

brxTGLLVSceneViewer &TGLDisplayRig::Viewer()
{
    return *FDisplay->SceneViewer();
}

void TGLDisplayRig::ShowAndWait()
{
    if (FDisplay->isVisible())
        return;
    FDisplay->show();
    WaitFor([this] { return FSwaps > 0; });
}

QImage TGLDisplayRig::Shot()
{
    // Read before the update is requested, so that only a later swap ends the wait. Accepting any
    // earlier swap would let an outdated frame be grabbed.
    const int before = FSwaps;
    Viewer().update();
    WaitFor([&] { return FSwaps > before; });
    return Viewer().grabFramebuffer();
}

QImage TGLDisplayRig::Show(const QImage &AFrame, int AOrientation)
{
    FDisplay->AssignImage(AFrame, FrameInfo(AFrame, AOrientation));
    return Shot();
}

} // namespace vtest
