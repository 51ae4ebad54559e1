/*
 * Draws the focus strip and turns moves of the cross into focus requests. Setting the cross or the
 * step sends nothing by itself: the next drawing paint bounds the cross, derives FStep from its
 * height and compares both with the FPrev fields. Those are saved last, so a move is reported
 * once. A request hides the AF box and starts the timer that brings it back.
 */
#include "liveview/overlays/BRXGR32OverlayFocusPad.h"

#include "foundation/delphi/DelphiMath.h"
#include "liveview/overlays/BRXGR32OverlayFocus.h"
#include "liveview/overlays/BRXGR32OverlayHistogram.h"
#include "liveview/viewer/BRXGR32BitmapLayer.h"
#include "liveview/viewer/brxTImageViewer.h"
#include "liveview/viewer/brxTQtLayerTimer.h"
#include "platform/gfx32/TCustomImage32.h"

#include <QScopeGuard>

#include <algorithm>
#include <cstdlib>

using delphi::Round;

namespace {

// Both are distances from the layer's opacity, not alphas: at opacity 120 the strip's frame gets
// 170 and the ticks 70.
constexpr int FrameAlphaAbove = 50;
constexpr int TickAlphaBelow = 50;
constexpr int StepFontSize = 8;
// The step text sits under the cross line unless fewer pixels than this remain below it.
constexpr int StepTextRoom = 16;
// Cross positions kept clear of the strip's sides.
constexpr int CrossMinX = 10;
constexpr int CrossLeftX = 12;
constexpr int CrossRightRoom = 13;
constexpr int CrossRightBack = 16;

// Ticks along both sides of the strip: every 5 pixels a short one, every 10 a long one
// down to the fine range's end, then long ones every 5 pixels (each worth 10 steps there).
struct TTickRun
{
    int From;
    int To; // inclusive; -1: down to 6 pixels above the strip's bottom
    int Every;
    bool Long;
};

constexpr TTickRun TickRuns[] = {
    {0, BRXGR32OverlayFocusPad::FineSteps, 5, false},
    {0, BRXGR32OverlayFocusPad::FineSteps, 10, true},
    {BRXGR32OverlayFocusPad::FineSteps, -1, 5, true},
};

} // namespace

BRXGR32OverlayFocusPad::BRXGR32OverlayFocusPad(TLayerCollection *ALayerCollection)
    : BRXGR32ViewerOverlay(ALayerCollection)
{
    SetHideFocusBoxTimer(std::make_unique<brxTQtLayerTimer>());
}

BRXGR32OverlayFocusPad::~BRXGR32OverlayFocusPad() = default;

void BRXGR32OverlayFocusPad::SetHideFocusBoxTimer(std::unique_ptr<brxTLayerTimer> ATimer)
{
    InstallLayerTimer(FHideFocusBoxTimer, std::move(ATimer), [this] { HideFocusBoxTimerTick(); });
}

void BRXGR32OverlayFocusPad::SetEnabled(bool AEnabled)
{
    ShowEnabled(AEnabled);
}

TRect BRXGR32OverlayFocusPad::StripRect(const TRect &AViewport) const
{
    // A view narrower than StripWidth is covered whole: for 0 to 150, Left becomes max(150 - 200,
    // 0) = 0.
    TRect strip{std::max(AViewport.Right - StripWidth, AViewport.Left), AViewport.Top, AViewport.Right,
                AViewport.Bottom + 1};
    const brxTImageViewer *viewer = Viewer();
    if (viewer && viewer->HistLayer() && viewer->HistLayer()->Enabled())
        strip.Bottom = strip.Bottom - viewer->HistLayer()->GraphRect().Height() + 1;
    return strip;
}

int BRXGR32OverlayFocusPad::StepForCrossY(int ACrossY)
{
    // The two branches meet at height 100 (2 x 100 - 100 = 100), so the step does not jump there;
    // height 150 gives 200.
    return ACrossY < FineSteps ? ACrossY : 2 * ACrossY - FineSteps;
}

void BRXGR32OverlayFocusPad::SetStep(int AStep)
{
    FPrevStep = FStep;
    FStep = AStep;
    FHideFocusBoxTimer->Start(HideFocusBoxMs);
    // The inverse of StepForCrossY: step 200 gives Round(100 / 2) + 100 = 150. Paint derives the
    // step from the height again, so beyond FineSteps only even steps can keep their exact value.
    const int y = AStep < FineSteps ? AStep : int(Round((AStep - FineSteps) / 2.0)) + FineSteps;
    const TRect viewport = ImageLayer() && ImageLayer()->Parent() ? ImageLayer()->Parent()->GetViewportRect() : TRect{};
    if (y > 0 && y < viewport.Bottom - 10)
        FCrossY = y;
    FCrossX = 100;
}

void BRXGR32OverlayFocusPad::HideFocusBoxTimerTick()
{
    // Stopped first, so that one start gives one tick. SetHideBox just stores the flag; the box
    // returns with the focus layer's next paint.
    FHideFocusBoxTimer->Stop();
    if (brxTImageViewer *viewer = Viewer(); viewer && viewer->FocusLayer())
        viewer->FocusLayer()->SetHideBox(false);
}

void BRXGR32OverlayFocusPad::DrawTicks(TBitmap32 &ABuffer, const TRect &AStrip) const
{
    const TColor32 colour = SetAlpha(clWhite32, FOpacity - TickAlphaBelow);
    for (const TTickRun &run : TickRuns) {
        // An open-ended run follows the strip's height: 500 pixels give a last possible offset of
        // 494.
        const int last = run.To < 0 ? AStrip.Bottom - 6 - AStrip.Top : run.To;
        for (int offset = run.From; offset <= last; offset += run.Every) {
            const int y = AStrip.Top + offset;
            ABuffer.LineTS(AStrip.Right - (run.Long ? 13 : 8), y, AStrip.Right - 4, y, colour);
            ABuffer.LineTS(AStrip.Left + 3, y, AStrip.Left + (run.Long ? 10 : 5), y, colour);
        }
    }
}

void BRXGR32OverlayFocusPad::DrawCross(TBitmap32 &ABuffer, const TRect &AStrip) const
{
    const TColor32 colour = SetAlpha(FColor, 255);
    const int lineY = AStrip.Top + FCrossY;
    if (lineY < AStrip.Bottom)
        ABuffer.LineTS(AStrip.Left + 1, lineY, AStrip.Right - 4, lineY, colour);
    const int lineX = AStrip.Left + FCrossX;
    ABuffer.LineTS(lineX, AStrip.Top + 1, lineX, AStrip.Bottom - 1, colour);

    const QFont saved = ABuffer.Font();
    // The font belongs to the buffer, so it is put back however this method is left.
    const auto restore = qScopeGuard([&] { ABuffer.Font() = saved; });
    ABuffer.Font().setPointSize(StepFontSize);
    // Near the bottom the text moves above the line: with Bottom 500 and lineY 490 only 10 pixels
    // remain, so it starts at 475.
    const int textY = AStrip.Bottom - lineY < StepTextRoom ? lineY + 1 - StepTextRoom : lineY + 1;
    ABuffer.RenderText(AStrip.Left + 15, textY, QString::number(FStep), 0, colour);
}

void BRXGR32OverlayFocusPad::RequestFocus()
{
    // A move from 100 to 105 asks for a farther drive, one from 100 to 140 for nothing. A cross
    // never set goes from 0 to 12 on the first drawing paint; against the initial 100 that is -88,
    // too long to raise a request.
    const int moved = FCrossX - FPrevCrossX;
    if (moved == 0 || std::abs(moved) >= MaxStepMove)
        return;
    brxTImageViewer *viewer = Viewer();
    if (viewer && viewer->FocusLayer())
        viewer->FocusLayer()->SetHideBox(true);
    FHideFocusBoxTimer->Start(HideFocusBoxMs);
    if (viewer)
        viewer->DoOnFocuspadLayerChange(FStep != FPrevStep, FStep, moved > 0);
}

void BRXGR32OverlayFocusPad::Paint(TBitmap32 &ABuffer)
{
    BRXGR32ViewerOverlay::Paint(ABuffer);
    if (!FEnabled || !HasBuffer())
        return;
    const TRect strip = StripRect(ViewportRect(ABuffer));
    FFocusPadRect = strip;
    // The measuring pass must leave before the FPrev fields are saved, or the drawing pass would
    // find no move to report.
    if (ABuffer.MeasuringMode()) {
        ABuffer.Changed(strip);
        return;
    }
    const TRect body{strip.Left, strip.Top, strip.Right, strip.Bottom - 1};
    ABuffer.FillRectTS(body, SetAlpha(clBlack32, FOpacity));
    ABuffer.FrameRectTS(body, SetAlpha(clBlack32, FOpacity + FrameAlphaAbove));
    DrawTicks(ABuffer, strip);

    if (FCrossX < CrossMinX)
        FCrossX = CrossLeftX;
    // Bounded before RequestFocus, so the move is measured between positions really drawn. On a
    // 200 pixel strip an x above 187 becomes 184.
    if (strip.Left + FCrossX > strip.Right - CrossRightRoom)
        FCrossX = strip.Width() - CrossRightBack;
    FStep = StepForCrossY(FCrossY);
    DrawCross(ABuffer, strip);

    RequestFocus();
    if (FCrossX != FPrevCrossX || FCrossY != FPrevCrossY || FStep != FPrevStep)
        RepaintIfClipped(ABuffer, strip);
    FPrevCrossX = FCrossX;
    FPrevCrossY = FCrossY;
    FPrevStep = FStep;
}
