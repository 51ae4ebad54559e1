/*
 * Sets up the picture view with its stack of layers and turns mouse input into zooming, panning,
 * focus pad moves and click signals. A move without the left button stores the image point under
 * the pointer in the picture layer, and presses and clicks later read that stored point instead of
 * working out their own. FDragging links the handlers: a pan or a target press sets it, the click
 * handlers stay silent while it is set, and the button release clears it. The background is
 * painted here too, in the view's first paint stage, as a plain colour or a checkerboard.
 */
#include "liveview/viewer/brxTImageViewer.h"

#include "foundation/skin/BRXTsSkinManager.h"
#include "liveview/motion/BRXGR32OverlayMotionDetect.h"
#include "liveview/overlays/BRXGR32OverlayDBImage.h"
#include "liveview/overlays/BRXGR32OverlayEdges.h"
#include "liveview/overlays/BRXGR32OverlayFocus.h"
#include "liveview/overlays/BRXGR32OverlayFocusPad.h"
#include "liveview/overlays/BRXGR32OverlayGrid.h"
#include "liveview/overlays/BRXGR32OverlayHistogram.h"
#include "liveview/overlays/BRXGR32OverlayHistogramInner.h"
#include "liveview/overlays/BRXGR32OverlayHistogramOuter.h"
#include "liveview/overlays/BRXGR32OverlayOnionSkin.h"
#include "liveview/overlays/BRXGR32OverlaySession.h"
#include "liveview/overlays/BRXGR32OverlayVirtHorizon.h"
#include "liveview/viewer/BRXGR32BitmapLayer.h"
#include "platform/gfx32/TDraftResampler.h"
#include "platform/gfx32/TImgView32.h"

#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace {

// A band of values up to Limit (inclusive) and its factor.
struct TStepBand
{
    float Limit;
    float Factor;
};

// Wide pictures zoom in finer steps: a step of the wheel moves about as many pixels.
constexpr std::array<TStepBand, 7> WidthFactors{{
    {1000, 10},
    {2000, 7},
    {3000, 5},
    {4000, 4},
    {5000, 3},
    {6000, 1.2f},
    {7000, 1},
}};
constexpr float WidthFactorBeyond = 10;

// Close up, steps grow so the wheel still gets somewhere.
constexpr std::array<TStepBand, 4> ScaleFactors{{
    {100, 1},
    {500, 2},
    {900, 3},
    {1000, 4},
}};
constexpr float ScaleFactorBeyond = 1;

// Returns the factor of the first band whose limit is not below AValue, so the bands must be
// sorted by rising limit. Limits are inclusive: a width of 1000 gives 10, a width of 1001 gives 7.
// Above the last limit ABeyond applies.
template<std::size_t N>
float FactorFor(const std::array<TStepBand, N> &ABands, float AValue, float ABeyond)
{
    const auto band = std::find_if(ABands.begin(), ABands.end(),
                                   [AValue](const TStepBand &ABand) { return AValue <= ABand.Limit; });
    return band == ABands.end() ? ABeyond : band->Factor;
}

} // namespace

// The order matters: the view comes first because every layer is created in its layer collection,
// and the picture layer comes before the overlays because AddOverlay hands it to each of them.
brxTImageViewer::brxTImageViewer(QWidget *AOwner) : TsPanel(AOwner)
{
    // No paints while the view and its layers are put together.
    setUpdatesEnabled(false);
    BRXTsSkinManager::SetSkinSection(this, SkinSection);

    FImage = new TImgView32(this);
    FImage->setObjectName(QStringLiteral("Image"));
    FImage->resize(100, FImage->height());
    FImage->setFocusPolicy(Qt::StrongFocus);
    // This mode repaints the areas reported as changed, so whatever alters the look of a layer has
    // to be followed by a Changed call.
    FImage->SetRepaintMode(TRepaintMode::rmOptimizer);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FImage);

    // The viewer paints the background itself (colour or checkerboard).
    TPaintStages &stages = FImage->PaintStages();
    // stages refers to the view's own list, so the edit takes effect there. The clearing stage
    // becomes a custom one, which reaches ImagePaintStage, and index 0 is remembered to recognise
    // it.
    if (!stages.empty() && stages.front().Stage == PST_CLEAR_BACKGND) {
        stages.front().Stage = PST_CUSTOM;
        FBackgroundStage = 0;
    }

    // The handlers use the layer pointers that are set further down, so no mouse or paint event
    // may be delivered before the constructor has finished.
    connect(FImage, &TImgView32::OnMouseWheel, this, &brxTImageViewer::ImageMouseWheel);
    connect(FImage, &TImgView32::OnMouseDown, this, &brxTImageViewer::ImageMouseDown);
    connect(FImage, &TImgView32::OnMouseMove, this, &brxTImageViewer::ImageMouseMove);
    connect(FImage, &TImgView32::OnMouseUp, this, &brxTImageViewer::ImageMouseUp);
    connect(FImage, &TImgView32::OnMouseLeave, this, &brxTImageViewer::ImageMouseLeave);
    connect(FImage, &TImgView32::OnClick, this, &brxTImageViewer::ImageClick);
    connect(FImage, &TImgView32::OnDblClick, this, &brxTImageViewer::ImageDblClick);
    connect(FImage, &TImgView32::OnPaintStage, this, &brxTImageViewer::ImagePaintStage);

    // The layer stack, bottom to top; the view's layer collection owns every layer.
    FImageLayer = new BRXGR32BitmapLayer(&FImage->Layers());
    FImageLayer->SetParent(FImage);
    FImageLayer->SetViewer(this);
    // The layer's scale field starts at 0, which cannot be used to map points, so it gets a usable
    // value before the first event.
    FImageLayer->SetScale(100);
    // The argument is the initial visibility: the two overlays that show another picture start
    // hidden. Visible is not the same as enabled, which OnFocusPad tests separately.
    FDBImageLayer = AddOverlay<BRXGR32OverlayDBImage>(false);
    FOnionSkinLayer = AddOverlay<BRXGR32OverlayOnionSkin>(false);
    FMotionDetectLayer = AddOverlay<BRXGR32OverlayMotionDetect>(true);
    FGridLayer = AddOverlay<BRXGR32OverlayGrid>(true);
    FEdgesLayer = AddOverlay<BRXGR32OverlayEdges>(true);
    FHistInnerLayer = AddOverlay<BRXGR32OverlayHistogramInner>(true);
    FHistOuterLayer = AddOverlay<BRXGR32OverlayHistogramOuter>(true);
    FHistLayer = AddOverlay<BRXGR32OverlayHistogram>(true);
    FFocusLayer = AddOverlay<BRXGR32OverlayFocus>(true);
    FFocusPadLayer = AddOverlay<BRXGR32OverlayFocusPad>(true);
    FSessionLayer = AddOverlay<BRXGR32OverlaySession>(true);
    FVirtHorizonLayer = AddOverlay<BRXGR32OverlayVirtHorizon>(true);
    connect(FImageLayer, &BRXGR32BitmapLayer::Rendered, FHistLayer, &BRXGR32OverlayHistogram::PictureRendered);

    setUpdatesEnabled(true);
}

// FImage is a child widget and is deleted by Qt's parent ownership, and the layers go with its
// collection, so the layer pointers must not be deleted here.
brxTImageViewer::~brxTImageViewer() = default;

// The order of the calls is the stacking order, as each new layer goes on top of the earlier ones.
// FImageLayer must already be set.
template<typename TOverlay>
TOverlay *brxTImageViewer::AddOverlay(bool AVisible)
{
    auto *overlay = new TOverlay(&FImage->Layers());
    overlay->SetImageLayer(FImageLayer);
    overlay->SetVisible(AVisible);
    return overlay;
}

// Multiplies a factor for the picture width by one for the current scale. A width of 2400 at scale
// 100 gives 5 * 1 = 5, and at scale 105 it gives 5 * 2 = 10. A negative width takes the factor
// used beyond the last band.
float brxTImageViewer::ZoomStepFor(int AWidth, float AScale)
{
    const float widthFactor = AWidth < 0 ? WidthFactorBeyond : FactorFor(WidthFactors, float(AWidth), WidthFactorBeyond);
    return widthFactor * FactorFor(ScaleFactors, AScale, ScaleFactorBeyond);
}

// ---- settings ----

void brxTImageViewer::SetBackgroundColor(TColor32 AColor)
{
    FBackgroundColor = AColor;
    // In other modes the colour is just stored and appears with the next paint that fills the
    // background.
    if (FMode == 1) {
        FImage->Changed();
        FImageLayer->Changed();
    }
}

void brxTImageViewer::SetBackground(bool ABackground)
{
    FBackground = ABackground;
    AdjustBackgroundColor();
    FImage->Changed();
}

// The mode is held twice: the viewer tests its copy to decide on repaints, the layer uses its own
// for drawing. Nothing is repainted here.
void brxTImageViewer::SetMode(int AMode)
{
    FMode = AMode;
    FImageLayer->SetMode(AMode);
}

void brxTImageViewer::SetHideLayers(bool AHideLayers)
{
    FHideLayers = AHideLayers;
    // The focus pad and the histogram inset stay: they are tools, not views of the picture.
    const BRXGR32ViewerOverlay *const spared[] = {FFocusPadLayer, FHistLayer};
    for (int i = 0; i < FImage->Layers().Count(); ++i) {
        // The collection also holds the picture layer, for which the cast gives null, so its own
        // HideLayers flag is left as it is.
        auto *overlay = qobject_cast<BRXGR32ViewerOverlay *>(FImage->Layers().Items(i));
        if (overlay && std::find(std::begin(spared), std::end(spared), overlay) == std::end(spared))
            overlay->SetHideLayers(AHideLayers);
    }
}

// Gives the place the layer has now, which panning moves, not the rectangle last passed to
// SetImageLocation.
TFloatRect brxTImageViewer::ImageLocation() const
{
    return FImageLayer->Location();
}

void brxTImageViewer::SetImageLocation(const TFloatRect &ALocation)
{
    FImageLocation = ALocation;
    FImageLayer->SetImageLocation(ALocation);
}

// ---- operations ----

void brxTImageViewer::DoOnSettingChange(int AType)
{
    // While locked, a change is dropped and not sent later.
    if (!FLocked)
        Q_EMIT OnSettingChange(this, AType);
}

void brxTImageViewer::DoOnFocuspadLayerChange(bool AStepChanged, int AStep, bool AFar)
{
    // Passed on with this viewer as first argument and, unlike setting changes, not held back by
    // FLocked.
    Q_EMIT OnFocusPadLayerChange(this, AStepChanged, AStep, AFar);
}

void brxTImageViewer::DoOnFocusStackCancel()
{
    Q_EMIT OnFocusStackCancel(this);
}

void brxTImageViewer::DoOnFocusStackPreview()
{
    Q_EMIT OnFocusStackPreview(this);
}

void brxTImageViewer::DoOnFocusStackCapture()
{
    Q_EMIT OnFocusStackCapture(this);
}

void brxTImageViewer::UpdateColors(bool AThemeEnabled, const BRXTsSkinManager *ASkinManager)
{
    FColors.UpdateColors(AThemeEnabled, ASkinManager);
}

void brxTImageViewer::CopyBMOrigTo(TBitmap32 &ADest)
{
    // This is the layer's own bitmap, not a copy, so the drawing settings below stay on it after
    // the call.
    TBitmap32 &orig = FImageLayer->BMOrig();
    orig.SetMasterAlpha(255);
    orig.SetDrawMode(TDrawMode::dmBlend);
    orig.SetCombineMode(TCombineMode::cmBlend);
    orig.SetResampler(std::make_unique<TDraftResampler>());
    // The whole picture is stretched to the bounds of ADest, so the caller's choice of size
    // decides the proportions. Because of the blend mode, translucent pixels mix with what ADest
    // already holds.
    orig.DrawTo(ADest, ADest.BoundsRect());
}

// Changes no colour itself: it marks the picture layer for repainting in modes 1 and 2.
void brxTImageViewer::AdjustBackgroundColor()
{
    if (FMode == 1 || FMode == 2)
        FImageLayer->Changed();
}

// ---- mouse ----

bool brxTImageViewer::IsPictureLayer(const TCustomLayer *ALayer) const
{
    // The onion skin lies above the picture, so a hit on it counts as one on the picture. ALayer
    // may be null.
    return ALayer && (ALayer == FImageLayer || ALayer == FOnionSkinLayer);
}

bool brxTImageViewer::OnFocusPad(int AX, int AY) const
{
    return FFocusPadLayer->Enabled() && FFocusPadLayer->FocusPadRect().Contains(AX, AY);
}

// The cross takes X from the pad's left edge but Y as given: with Left at 40, a press at 100, 30
// sets 60 and 30.
void brxTImageViewer::MoveFocusPadCross(int AX, int AY)
{
    FFocusPadLayer->SetCrossX(AX - FFocusPadLayer->FocusPadRect().Left);
    FFocusPadLayer->SetCrossY(AY);
}

void brxTImageViewer::RepaintHistogramInMode1()
{
    if (FMode == 1)
        FHistLayer->Changed();
}

void brxTImageViewer::ImageMouseWheel(TShiftState, int AWheelDelta, QPoint, bool &AHandled)
{
    // A picture is either fitted or placed at a zoom, so turning the wheel ends the fit.
    if (FImageLayer->FitToWindow())
        FImageLayer->SetFitToWindow(false);
    const float scale = FImageLayer->Scale();
    if (AWheelDelta < 0) {
        if (scale <= MinScale) {
            FImageLayer->SetScale(MinScale);
            return;
        }
        // A step larger than the scale would leave the range (and a scale of 0 divides
        // by zero when mapping points): kept within it.
        FImageLayer->SetScale(std::clamp(scale - FScaleStep, MinScale, MaxScale));
    } else if (AWheelDelta > 0) {
        if (scale >= MaxScale) {
            FImageLayer->SetScale(MaxScale);
            return;
        }
        FImageLayer->SetScale(std::clamp(scale + FScaleStep, MinScale, MaxScale));
    }
    // The step for the next notch follows from the scale just reached: with width 2400 and a step
    // of 5, scale 100 goes to 105, and the next notch moves by 10 to 115. The width is that of the
    // turned picture. Without a picture the last step is kept.
    if (!FImageLayer->BMOrig().Empty())
        FScaleStep = ZoomStepFor(FImageLayer->BMOrig().Width(), FImageLayer->Scale());
    AHandled = true;
}

void brxTImageViewer::ImageMouseDown(Qt::MouseButton AButton, TShiftState, int AX, int AY, TCustomLayer *ALayer)
{
    // FFrom is the point a pan is measured from and advances with it; FRealMouse is the last
    // pointer position, which ImageDblClick needs because its signal carries none.
    FFrom = QPoint(AX, AY);
    FRealMouse = FFrom;
    if (AButton == Qt::LeftButton && OnFocusPad(AX, AY))
        MoveFocusPadCross(AX, AY);
    if (FMotionDetectLayer->EditingTarget() && ALayer) {
        if (AButton == Qt::LeftButton) {
            // Dragging keeps the click from also counting as a click on the picture.
            FDragging = true;
            // The point is the one stored by the last move without the left button, already in
            // source image pixels, not the view position AX, AY.
            FMotionDetectLayer->AddTargetPoint(FImageLayer->ScaledMouse());
        } else if (AButton == Qt::RightButton) {
            FMotionDetectLayer->Clear();
        }
    }
}

void brxTImageViewer::ImageMouseMove(TShiftState AShift, int AX, int AY, TCustomLayer *ALayer)
{
    // Moves above the top edge are ignored entirely: no signal, no pan, and the last position
    // stays.
    if (AY < 0)
        return;
    FRealMouse = QPoint(AX, AY);
    const bool leftHeld = AShift.Has(Qt::LeftButton);
    TColor32 colour = 0;
    // With the left button held the stored point stays frozen, so a click reports the pixel that
    // was under the pointer before the press. The signal below then carries colour 0.
    if (!leftHeld) {
        if (IsPictureLayer(ALayer)) {
            FImageLayer->SetScaledMouse(FImageLayer->GetScaledPoint(AX, AY));
            colour = FImageLayer->GetColorUnderScaledPoint(FImageLayer->ScaledMouse());
        } else {
            FImageLayer->SetScaledMouse(QPoint(-1, -1));
        }
        RepaintHistogramInMode1();
    }
    const QPoint scaled = FImageLayer->ScaledMouse();
    Q_EMIT OnImageLayerMouseMove(this, AShift, scaled.x(), scaled.y(), colour);
    if (!leftHeld || FMotionDetectLayer->EditingTarget())
        return;
    // The pad goes before panning. Resetting the stored point keeps the click that ends this drag
    // from counting as a click on the picture.
    if (OnFocusPad(AX, AY)) {
        MoveFocusPadCross(AX, AY);
        FImageLayer->SetScaledMouse(QPoint(-1, -1));
        RepaintHistogramInMode1();
        return;
    }
    if (IsPictureLayer(ALayer) && !FImageLayer->FitToWindow())
        DragPan(AX, AY);
}

void brxTImageViewer::DragPan(int AX, int AY)
{
    // The offset covers just the way since the last accepted move, because FFrom is advanced
    // below.
    const TFloatRect candidate = FImageLayer->Location().Offset(float(AX - FFrom.x()), float(AY - FFrom.y()));
    const TRect viewport = FImage->GetViewportRect();
    // More than PanMargin pixels must stay in view on each side. With a margin of 20 and a
    // viewport from 0 to 800, Right must stay above 20 and Left below 780.
    const bool keepsPictureInView = candidate.Right > viewport.Left + PanMargin
        && candidate.Left < viewport.Right - PanMargin && candidate.Bottom > viewport.Top + PanMargin
        && candidate.Top < viewport.Bottom - PanMargin;
    // FFrom is left alone on a refused move, so when the pointer returns the picture is still in
    // step with it.
    if (!keepsPictureInView)
        return;
    FFrom = QPoint(AX, AY);
    FDragging = true;
    // Set before the location changes, so that the repaint this causes already uses the faster
    // drawing.
    FImageLayer->SetAdjusting(true);
    FImageLayer->SetLocation(candidate);
}

void brxTImageViewer::ImageMouseUp()
{
    // Runs for the release of any button. A click is held back only if its handler runs before
    // this reset.
    FDragging = false;
    FImageLayer->SetAdjusting(false);
    // Repaints once more so the last frame of a pan is replaced by one in normal quality.
    FImageLayer->Changed();
}

void brxTImageViewer::ImageMouseLeave()
{
    // The point -1, -1 stands for no picture pixel and silences both click handlers.
    FImageLayer->SetScaledMouse(QPoint(-1, -1));
}

void brxTImageViewer::ImageClick()
{
    const QPoint scaled = FImageLayer->ScaledMouse();
    if (scaled.x() != -1 && scaled.y() != -1 && !FDragging)
        Q_EMIT OnImageLayerSingleClick(this, scaled.x(), scaled.y());
}

void brxTImageViewer::ImageDblClick()
{
    if (OnFocusPad(FRealMouse.x(), FRealMouse.y()))
        return;
    const QPoint scaled = FImageLayer->ScaledMouse();
    if (scaled.x() != -1 && scaled.y() != -1 && !FDragging)
        Q_EMIT OnImageLayerDblClick(this, scaled.x(), scaled.y());
}

// ---- background ----

void brxTImageViewer::ImagePaintStage(TBitmap32 *ABuffer, int AStageNum)
{
    // Stages are told apart by their index; other custom stages are not ours to paint.
    if (AStageNum != FBackgroundStage)
        return;
    if (FBackground)
        FillBackground(*ABuffer);
    else
        PaintCheckerboard(*ABuffer);
}

void brxTImageViewer::FillBackground(TBitmap32 &ABuffer) const
{
    const TRect view = FImage->GetViewportRect();
    // Under an opaque picture the colour would only be painted over: the bands around it
    // are filled. (The measuring pass reports the whole view as it always has.)
    const TRect cover = ABuffer.MeasuringMode() ? TRect{} : FImageLayer->OpaqueCover(view).Intersected(view);
    if (cover.IsEmpty()) {
        ABuffer.FillRectS(view, FBackgroundColor);
        return;
    }
    // The top and bottom bands span the full width and the side bands fill the height between
    // them, so nothing is filled twice. For a view of 800 x 600 and a cover from 100 to 700 at
    // full height, the first two are empty and the sides run 0 to 100 and 700 to 800. Cutting the
    // cover to the view beforehand keeps the bands from turning inside out.
    ABuffer.FillRectS({view.Left, view.Top, view.Right, cover.Top}, FBackgroundColor);
    ABuffer.FillRectS({view.Left, cover.Bottom, view.Right, view.Bottom}, FBackgroundColor);
    ABuffer.FillRectS({view.Left, cover.Top, cover.Left, cover.Bottom}, FBackgroundColor);
    ABuffer.FillRectS({cover.Right, cover.Top, view.Right, cover.Bottom}, FBackgroundColor);
}

void brxTImageViewer::PaintCheckerboard(TBitmap32 &ABuffer) const
{
    // Squares from the buffer's top-left corner, grey where column and row parity agree;
    // only those meeting the clip rectangle are filled.
    const TRect clip = ABuffer.ClipRect();
    // The extra one covers a partly visible last square: with squares of 8, a width of 100 gives
    // 12 + 1 = 13 columns.
    const int columns = ABuffer.Width() / CheckerSize + 1;
    const int rows = ABuffer.Height() / CheckerSize + 1;
    // Rounds the clip edge up to whole squares: with squares of 8, a right edge of 17 gives 3, so
    // columns up to 2 are painted.
    const int lastColumn = std::min(columns, (clip.Right + CheckerSize - 1) / CheckerSize);
    const int lastRow = std::min(rows, (clip.Bottom + CheckerSize - 1) / CheckerSize);
    for (int row = clip.Top / CheckerSize; row < lastRow; ++row)
        for (int column = clip.Left / CheckerSize; column < lastColumn; ++column)
            ABuffer.FillRectS(Bounds(column * CheckerSize, row * CheckerSize, CheckerSize, CheckerSize),
                              column % 2 == row % 2 ? CheckerGrey : CheckerWhite);
}
