#include "liveview/viewer/BRXGR32BitmapLayer.h"

#include "camera/core/TThreadJpeg.h"
#include "foundation/delphi/DelphiMath.h"
#include "liveview/motion/BRXGR32OverlayMotionDetect.h"
#include "liveview/overlays/BRXGR32OverlayFocusPad.h"
#include "liveview/viewer/brxTBitmapDecoder.h"
#include "liveview/viewer/brxTImageViewer.h"
#include "liveview/viewer/brxTQtLayerTimer.h"
#include "platform/gfx32/Filters32.h"
#include "platform/gfx32/TCustomImage32.h"
#include "platform/gfx32/TDraftResampler.h"
#include "platform/gfx32/TNearestResampler.h"
#include "platform/gfx32/brxRectOperations.h"

#include <QScopeGuard>

#include <algorithm>
#include <array>
#include <mutex>

using delphi::Round;
using delphi::Trunc;

namespace {

// Height kept by a crop band: Trunc(width x Numerator / Denominator), in whole numbers so
// that 16:9 of a 960-pixel width is exactly 540.
struct TCropRatio
{
    int Crop;
    int Numerator;
    int Denominator;
};

constexpr std::array<TCropRatio, 3> CropRatios{{
    {2, 9, 16},    // 16:9
    {3, 100, 185}, // 1.85:1
    {4, 100, 239}, // 2.39:1
}};

enum class TTurn
{
    None,
    CounterClockwise,
    Clockwise,
    Half
};

struct TOrientationRule
{
    TTurn Turn;
    int Effective;
};

// Indexed by the rotation override less 1 (1 level .. 4 half turn) and, with the override
// at 0, by the metadata's orientation (the camera's 0 upright .. 3 half turn).
constexpr std::array<TOrientationRule, 4> OrientationRules{{
    {TTurn::None, 1},
    {TTurn::CounterClockwise, 2},
    {TTurn::Clockwise, 3},
    {TTurn::Half, 4},
}};

constexpr TOrientationRule UnknownOrientation{TTurn::None, 0};

TOrientationRule RuleFor(int ARotationOverride, int AMetaOrientation)
{
    if (ARotationOverride >= 1 && ARotationOverride <= 4)
        return OrientationRules[std::size_t(ARotationOverride - 1)];
    if (AMetaOrientation >= 0 && AMetaOrientation <= 3)
        return OrientationRules[std::size_t(AMetaOrientation)];
    return UnknownOrientation;
}

void ApplyTurn(TBitmap32 &ABitmap, TTurn ATurn)
{
    switch (ATurn) {
    case TTurn::None:
        break;
    case TTurn::CounterClockwise:
        ABitmap.Rotate90();
        break;
    case TTurn::Clockwise:
        ABitmap.Rotate270();
        break;
    case TTurn::Half:
        ABitmap.Rotate180();
        break;
    }
}

} // namespace

BRXGR32BitmapLayer::BRXGR32BitmapLayer(TLayerCollection *ALayerCollection)
    : TPositionedLayer(ALayerCollection), FImageBitmapOrig(100, 100)
{
    FImageBitmapOrig.Clear();
    // The viewer asks which layer is under the mouse: the picture must be findable.
    SetMouseEvents(true);
    SetAdjustTimer(std::make_unique<brxTQtLayerTimer>());
}

BRXGR32BitmapLayer::~BRXGR32BitmapLayer() = default;

void BRXGR32BitmapLayer::SetAdjustTimer(std::unique_ptr<brxTLayerTimer> ATimer)
{
    InstallLayerTimer(FAdjustTimer, std::move(ATimer), [this] { AdjustTimerTick(); });
}

bool BRXGR32BitmapLayer::ViewerDragging() const
{
    return FViewer && FViewer->Dragging();
}

// ---- taking a picture ----

bool BRXGR32BitmapLayer::AssignBitmap(const TBitmap32 &ABitmap, const brxTGenericMetaData &AMetaData)
{
    return AssignBitmap(ABitmap.Image(), AMetaData);
}

bool BRXGR32BitmapLayer::AssignBitmap(const QImage &ABitmap, const brxTGenericMetaData &AMetaData)
{
    if (ViewerDragging())
        return false;
    TakeSource(ABitmap, AMetaData, true, FInverted);
    return true;
}

bool BRXGR32BitmapLayer::AssignJPEGImage(TThreadJpeg &AJPEGImage, const brxTGenericMetaData &AMetaData)
{
    if (ViewerDragging())
        return false;
    QImage bitmap;
    {
        const std::lock_guard lock(AJPEGImage);
        bitmap = AJPEGImage.Bitmap();
    }
    TakeSource(bitmap, AMetaData, false, false);
    return true;
}

bool BRXGR32BitmapLayer::LoadImage(const QString &APath, const brxTGenericMetaData &AMetaData)
{
    return !ViewerDragging() && TakeDecoded(brxTBitmapDecoder::DecodeFile(APath), AMetaData);
}

bool BRXGR32BitmapLayer::LoadImage(QIODevice &AStream, const brxTGenericMetaData &AMetaData)
{
    return !ViewerDragging() && TakeDecoded(brxTBitmapDecoder::DecodeStream(AStream), AMetaData);
}

bool BRXGR32BitmapLayer::TakeDecoded(const QImage &AImage, const brxTGenericMetaData &AMetaData)
{
    if (AImage.isNull())
        return false;
    TakeSource(AImage, AMetaData, false, false);
    return true;
}

void BRXGR32BitmapLayer::TakeSource(const QImage &AImage, const brxTGenericMetaData &AMetaData,
                                    bool ARefitOnNewSize, bool AInvert)
{
    if (ARefitOnNewSize && FImageBitmapOrig.Height() > 0
        && (AImage.width() != FImageBitmapOrig.Width() || AImage.height() != FImageBitmapOrig.Height()))
        SetFitToWindow(true);
    FGenericMetaData.CopyFrom(AMetaData);
    // The shown picture shares the source's pixels and is rendered anew from the next
    // one: letting go of it first lets the next frame reuse the source's buffer.
    if (!AImage.isNull())
        FBMOrig.Assign(TBitmap32());
    FImageBitmapOrig.Assign(AImage);
    FOpaqueSource = !AImage.hasAlphaChannel();
    if (AInvert)
        InvertRGB(FImageBitmapOrig, FImageBitmapOrig);
    Render();
}

void BRXGR32BitmapLayer::Clear()
{
    if (ViewerDragging())
        return;
    ColorToGrayscale(FImageBitmapOrig, FImageBitmapOrig);
    Render();
    Changed();
}

// ---- rendering ----

void BRXGR32BitmapLayer::Render()
{
    if (FImageBitmapOrig.Empty())
        return;
    TBitmap32 working;
    CropInto(working);
    // Copy stand: flipped horizontally and vertically, which is a half turn.
    if (FCopyStandMode)
        working.Rotate180();
    const TOrientationRule rule = RuleFor(FRotationOverride, FGenericMetaData.FOrientation);
    ApplyTurn(working, rule.Turn);
    if (rule.Effective != FEffectiveOrientation) {
        FEffectiveOrientation = rule.Effective;
        // Motion is never measured across a turn of the picture.
        if (FViewer && FViewer->isEnabled())
            FViewer->MotionDetectLayer()->MotionDetectHistory().Clear();
    }
    FBMOrig.Assign(working);
    FRectBMOrig = FBMOrig.BoundsRect();
    if (FMode == 1 || FMode == 2)
        SetFitToWindow(true);
    Changed();
    Q_EMIT Rendered();
}

void BRXGR32BitmapLayer::CropInto(TBitmap32 &AWorking)
{
    const int width = FImageBitmapOrig.Width();
    const int height = FImageBitmapOrig.Height();
    FCropTop = 0;
    const auto ratio = std::find_if(CropRatios.begin(), CropRatios.end(),
                                    [this](const TCropRatio &ARatio) { return ARatio.Crop == FCrop; });
    const int kept = ratio == CropRatios.end() ? height : int(qint64(width) * ratio->Numerator / ratio->Denominator);
    // A picture already wider than the band (or no band) is kept whole.
    if (kept >= height) {
        AWorking.Assign(FImageBitmapOrig);
        return;
    }
    FCropTop = (height - kept) / 2;
    AWorking.Assign(FImageBitmapOrig.Image().copy(0, FCropTop, width, height - 2 * FCropTop));
}

// ---- settings ----

void BRXGR32BitmapLayer::SetAdjusting(bool AAdjusting)
{
    // Set again on every zoom, fit and pan step; only a change needs a repaint.
    if (FAdjusting == AAdjusting)
        return;
    FAdjusting = AAdjusting;
    Changed();
}

void BRXGR32BitmapLayer::SetEnabled(bool AEnabled)
{
    FEnabled = AEnabled;
    Changed();
}

void BRXGR32BitmapLayer::SetGrayScale(bool AGrayScale)
{
    FGrayScale = AGrayScale;
    Changed();
}

void BRXGR32BitmapLayer::SetOpacity(int AOpacity)
{
    FOpacity = AOpacity;
    if (FMode == 1)
        Changed();
}

void BRXGR32BitmapLayer::SetFitToWindow(bool AFitToWindow)
{
    DoFitToWindow(AFitToWindow);
}

void BRXGR32BitmapLayer::DoFitToWindow(bool AValue)
{
    FFitToWindow = AValue;
    if (AValue)
        StartQualityReductionTimer();
    if (FViewer)
        FViewer->DoOnSettingChange(brxTImageViewer::SettingFitToWindow);
}

void BRXGR32BitmapLayer::SetScale(float AScale)
{
    FScale = AScale;
    if (FSkipScale)
        return;
    LayOutAtScale();
    Changed();
}

void BRXGR32BitmapLayer::LayOutAtScale()
{
    const TRect location = MakeRect(Location());
    if (FRectBMOrig.IsEmpty() || location.IsEmpty())
        return;
    StartQualityReductionTimer();
    SetLocation(FloatRect(ScaledRectInRect(FRectBMOrig, location, true, FScale)));
}

void BRXGR32BitmapLayer::SetCrop(int ACrop)
{
    FCrop = ACrop;
    Render();
    SetFitToWindow(true);
}

void BRXGR32BitmapLayer::SetRotationOverride(int ARotationOverride)
{
    FRotationOverride = ARotationOverride;
    SetFitToWindow(true);
    Render();
}

// ---- quality ----

void BRXGR32BitmapLayer::StartQualityReductionTimer()
{
    FAdjustTimer->Stop();
    SetAdjusting(true);
    FAdjustTimer->Start(AdjustDelayMs);
}

void BRXGR32BitmapLayer::AdjustTimerTick()
{
    FAdjustTimer->Stop();
    FAdjusting = false;
    Changed();
}

void BRXGR32BitmapLayer::ChooseResampler()
{
    // Chosen on every paint: the viewer's copy of BMOrig may have set another in between.
    if (FMode == 1 && FAdjusting)
        FBMOrig.SetResampler(std::make_unique<TNearestResampler>());
    else
        FBMOrig.SetResampler(std::make_unique<TDraftResampler>());
}

// ---- painting ----

TRect BRXGR32BitmapLayer::ViewportRect(const TBitmap32 &ABuffer) const
{
    return FParent ? FParent->GetViewportRect() : ABuffer.BoundsRect();
}

TRect BRXGR32BitmapLayer::DrawnLocation(const TRect &AL, const TRect &AViewport) const
{
    TRect drawn = AL;
    if (drawn.Left - AViewport.Left >= 0 && drawn.Left - AViewport.Left <= 9)
        drawn = drawn.Offset(AViewport.Left - drawn.Left, 0);
    if (drawn.Top - AViewport.Top >= 0 && drawn.Top - AViewport.Top <= 9)
        drawn = drawn.Offset(0, AViewport.Top - drawn.Top);
    return drawn;
}

TRect BRXGR32BitmapLayer::UpdateArea() const
{
    const TRect area = TPositionedLayer::UpdateArea();
    if (!FParent || area.IsEmpty())
        return area;
    return area.United(DrawnLocation(MakeRect(Location()), FParent->GetViewportRect()));
}

void BRXGR32BitmapLayer::Paint(TBitmap32 &ABuffer)
{
    if (FRectBMOrig.IsEmpty())
        return;
    const bool measuring = ABuffer.MeasuringMode();
    const TRect viewport = ViewportRect(ABuffer);
    TRect location = MakeRect(Location());
    BeginUpdate();
    const auto endUpdate = qScopeGuard([this] { EndUpdate(); });
    if (location.IsEmpty()) {
        location = MakeRect(FImageLocation, TRectRounding::rrTruncate);
        if (!measuring)
            SetLocation(FloatRect(location));
    }
    // A layer never fitted starts fitted. (Only when not fitting already: a view without
    // room leaves the location empty, and restarting the fit on every paint would repaint
    // without end.)
    if (FImageLocation.IsEmpty() && !FFitToWindow)
        DoFitToWindow(true);
    if (!measuring)
        ChooseResampler();
    if (FFitToWindow && !FBMOrig.Empty())
        PaintFitted(ABuffer, viewport);
    else
        PaintPlaced(ABuffer, viewport, location);
}

TRect BRXGR32BitmapLayer::FittedRect(const TRect &AViewport) const
{
    const int width = FBMOrig.Width();
    const int height = FBMOrig.Height();
    // The picture is centred in the room left of an enabled focus pad. The pad's strip is
    // asked of the pad for this viewport, not taken from its last paint, which comes after
    // this one and may be of another view size.
    const BRXGR32OverlayFocusPad *pad = FViewer ? FViewer->FocusPadLayer() : nullptr;
    const int padWidth = pad && pad->Enabled() ? pad->StripRect(AViewport).Width() : 0;
    const int availableWidth = AViewport.Width() - padWidth;
    const int availableHeight = AViewport.Height();
    // A view without room (still 0 wide, or narrower than what is kept free beside the
    // picture) shows nothing; fitting into it would make the scale 0 or negative.
    if (availableWidth <= 0 || availableHeight <= 0 || width <= 0 || height <= 0)
        return {};
    const double rw = double(availableWidth) / width;
    const double rh = double(availableHeight) / height;
    const int drawnWidth = rw >= rh ? int(Round(width * rh)) : availableWidth;
    const int drawnHeight = rw >= rh ? availableHeight : int(Round(height * rw));
    return Bounds(AViewport.Left + int(Trunc((availableWidth - drawnWidth) / 2.0)),
                  AViewport.Top + int(Trunc((availableHeight - drawnHeight) / 2.0)), drawnWidth, drawnHeight);
}

TRect BRXGR32BitmapLayer::OpaqueCover(const TRect &AViewport) const
{
    const bool covers = Visible() && FEnabled && FFitToWindow && !FGrayScale && FOpaqueSource && FOpacity == 255 &&
                        !FRectBMOrig.IsEmpty() && !FBMOrig.Empty();
    return covers ? FittedRect(AViewport) : TRect{};
}

void BRXGR32BitmapLayer::PaintFitted(TBitmap32 &ABuffer, const TRect &AViewport)
{
    const TRect fitted = FittedRect(AViewport);
    if (fitted.IsEmpty()) {
        DrawBuffer(ABuffer, {}, {});
        return;
    }
    FImageLocation = FloatRect(fitted);
    FSkipScale = true;
    SetScale(float(Round(double(fitted.Width()) / FBMOrig.Width() * 100.0)));
    FSkipScale = false;
    if (!ABuffer.MeasuringMode())
        SetLocation(FloatRect(fitted));
    DrawBuffer(ABuffer, fitted, FBMOrig.BoundsRect());
}

void BRXGR32BitmapLayer::PaintPlaced(TBitmap32 &ABuffer, const TRect &AViewport, const TRect &AL)
{
    const TRect drawn = DrawnLocation(AL, AViewport);
    const TRect dest = AViewport.Intersected(drawn);
    if (dest.IsEmpty() || FScale <= 0) {
        DrawBuffer(ABuffer, {}, {});
        return;
    }
    // The visible part mapped back into BMOrig; where the picture's own edge lies inside
    // the viewport, that edge is taken as it is, so rounding never trims the picture.
    const double toSource = 100.0 / FScale;
    TRect source{int(Round((dest.Left - drawn.Left) * toSource)), int(Round((dest.Top - drawn.Top) * toSource)),
                 int(Round((dest.Right - drawn.Left) * toSource)), int(Round((dest.Bottom - drawn.Top) * toSource))};
    if (drawn.Left >= AViewport.Left)
        source.Left = 0;
    if (drawn.Top >= AViewport.Top)
        source.Top = 0;
    if (drawn.Right <= AViewport.Right)
        source.Right = FBMOrig.Width();
    if (drawn.Bottom <= AViewport.Bottom)
        source.Bottom = FBMOrig.Height();
    DrawBuffer(ABuffer, dest, source.Intersected(FBMOrig.BoundsRect()));
}

void BRXGR32BitmapLayer::DrawBuffer(TBitmap32 &ABuffer, const TRect &AD, const TRect &AS)
{
    // The measuring pass reports where the picture will be drawn: a first picture in a
    // view already painted has no location yet, and would otherwise never be drawn.
    if (ABuffer.MeasuringMode()) {
        ABuffer.Changed(AD);
        return;
    }
    // An opaque picture drawn at full opacity replaces what lies below: its rows are
    // copied, as blending them would give the same pixels.
    const bool opaque = FOpaqueSource && FOpacity == 255;
    // The fresh buffer takes the picture as it is, alpha included; it is blended once, on
    // to the view. Blending it into the fresh buffer's transparent black as well darkened
    // a translucent picture.
    FBMOrig.SetMasterAlpha(255);
    FBMOrig.SetCombineMode(TCombineMode::cmBlend);
    FBMOrig.SetDrawMode(TDrawMode::dmOpaque);
    FBMBufferClipRect = AD;
    FBMBufferSrcRect = AS;
    FBMBuffer.SetDrawMode(opaque ? TDrawMode::dmOpaque : TDrawMode::dmBlend);
    FBMBuffer.SetCombineMode(TCombineMode::cmBlend);
    FBMBuffer.SetMasterAlpha(FOpacity);
    // The colour picture goes on to the view row by row as it is resampled, while each
    // row is still in the cache: a frame is read and written once less.
    const bool direct = FEnabled && !FGrayScale && !AD.IsEmpty();
    FBMBuffer.DrawFresh(AD.Width(), AD.Height(), AS, FBMOrig, [&](int AX, int AY, const TColor32 *APixels, int ACount) {
        if (direct)
            ABuffer.DrawRow(AD.Left + AX, AD.Top + AY, APixels, ACount, FBMBuffer);
    });
    if (AD.IsEmpty())
        return;
    if (!FEnabled) {
        ABuffer.FrameRectS(AD, clBlack32);
        return;
    }
    if (direct) {
        ABuffer.Changed(AD);
        return;
    }
    TBitmap32 grey;
    ColorToGrayscale(grey, FBMBuffer);
    grey.SetDrawMode(TDrawMode::dmBlend);
    grey.SetCombineMode(TCombineMode::cmBlend);
    grey.SetMasterAlpha(FOpacity);
    ABuffer.Draw(AD.Left, AD.Top, grey);
}

// ---- mappings ----

QPoint BRXGR32BitmapLayer::GetScaledPoint(int AX, int AY) const
{
    const double k = FScale / 100.0;
    if (k <= 0)
        return {-1, -1};
    const TRect l = MakeRect(Location(), TRectRounding::rrTruncate);
    int x = AX - l.Left;
    int y = AY - l.Top;
    if (FCopyStandMode || FEffectiveOrientation == 4) {
        x = l.Right - AX;
        y = l.Bottom - AY;
    } else if (FEffectiveOrientation == 2) {
        x = l.Bottom - AY;
        y = AX - l.Left;
    } else if (FEffectiveOrientation == 3) {
        x = AY - l.Top;
        y = l.Right - AX;
    }
    // The rows cut off above the crop band still count: image points are the source's.
    return {int(Round(x / k)), int(Round(y / k)) + FCropTop};
}

TColor32 BRXGR32BitmapLayer::GetColorUnderScaledPoint(QPoint APoint) const
{
    return FImageBitmapOrig.PixelS(APoint.x(), APoint.y());
}

QPoint BRXGR32BitmapLayer::GetBufferPointFromOriginalImagePoint(QPoint APoint) const
{
    const double k = FScale / 100.0;
    const TRect l = MakeRect(Location());
    const int dx = int(Round(APoint.x() * k));
    const int dy = int(Round((APoint.y() - FCropTop) * k));
    if (FCopyStandMode || FEffectiveOrientation == 4)
        return {l.Right - dx, l.Bottom - dy};
    if (FEffectiveOrientation == 2)
        return {l.Left + dy, l.Bottom - dx};
    if (FEffectiveOrientation == 3)
        return {l.Right - dy, l.Top + dx};
    return {l.Left + dx, l.Top + dy};
}

QPoint BRXGR32BitmapLayer::ClipPointToRect(const TRect &ARect, QPoint APoint)
{
    return {std::clamp(APoint.x(), ARect.Left, std::max(ARect.Left, ARect.Right)),
            std::clamp(APoint.y(), ARect.Top, std::max(ARect.Top, ARect.Bottom))};
}
