#pragma once

#include "liveview/gl/TImageInfo.h"
#include "platform/gfx32/TColor32.h"
#include "platform/gfx32/TShiftState.h"

#include <QImage>
#include <QSize>
#include <QStringList>

#include <memory>
#include <vector>

class brxTGLLVDisplay;
class brxTGLLVSceneViewer;

namespace vtest {

class FakeLayerTimer;

// Frames for the GPU display, all Format_RGB32 as the JPEG decoder gives them.
QImage UniformFrame(int AWidth, int AHeight, TColor32 AColor);
// Black left of AWidth / 2, white from there on.
QImage EdgeFrame(int AWidth, int AHeight);
// Column x has grey Round(x * 255 / (AWidth - 1)).
QImage RampFrame(int AWidth, int AHeight);
int RampLevel(int AX, int AWidth);

// The description of a frame of that size, AF box off the picture.
TImageInfo FrameInfo(const QImage &AFrame, int AOrientation = 0);

// One mouse event the display raised.
struct TMouseReport
{
    int X = 0;
    int Y = 0;
    int ImageX = 0;
    int ImageY = 0;
    int ULX = 0;
    int ULY = 0;
    bool OverImage = false;
    TShiftState Shift;
};

// A shown GPU display whose viewer has the given size, with fake timers and every log
// line and mouse event collected. Shots are taken from the viewer's framebuffer after
// the frame that a change asked for has been swapped.
class TGLDisplayRig
{
public:
    explicit TGLDisplayRig(QSize AViewerSize = QSize(120, 80), bool AShow = true);
    ~TGLDisplayRig();

    brxTGLLVDisplay &Display() { return *FDisplay; }
    brxTGLLVSceneViewer &Viewer();
    // Shows the display (once) and waits for its first frame.
    void ShowAndWait();
    // Waits for the next swapped frame and grabs the viewer.
    QImage Shot();
    // Hands AFrame over (with its own description) and grabs.
    QImage Show(const QImage &AFrame, int AOrientation = 0);
    int Swaps() const { return FSwaps; }

    FakeLayerTimer *CycleTimer = nullptr;
    FakeLayerTimer *FloodTimer = nullptr;
    QStringList Logs;
    std::vector<TMouseReport> Moves;
    std::vector<TMouseReport> Downs;
    std::vector<TMouseReport> Clicks;
    std::vector<TMouseReport> DoubleClicks;

private:
    std::unique_ptr<brxTGLLVDisplay> FDisplay;
    int FSwaps = 0;
};

// The colour of AImage at APoint as a colour of the frame samples.
TColor32 PixelAt(const QImage &AImage, int AX, int AY);

} // namespace vtest
