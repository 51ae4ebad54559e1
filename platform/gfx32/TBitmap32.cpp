/*
 * Holds an ARGB32 picture in a QImage and draws fills, outlines, lines, text and other bitmaps
 * into it. These calls stay inside FClipRect, which returns to the full bounds when the image is
 * replaced, and end by reporting their area through Changed. While FMeasuring is set they touch no
 * pixel and only report. Draw passes through ForEachDrawnRow, which takes rows from the source or
 * its resampler, to CombineRow, which copies, blends or merges them by the source's own settings.
 */
#include "platform/gfx32/TBitmap32.h"

#include "platform/gfx32/TNearestResampler.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cstdlib>
#include <cstring>

TBitmap32::TBitmap32() : FResampler(std::make_unique<TNearestResampler>())
{}

TBitmap32::TBitmap32(int AWidth, int AHeight) : TBitmap32()
{
    SetSize(AWidth, AHeight);
}

TBitmap32::~TBitmap32() = default;

void TBitmap32::SetSize(int AWidth, int AHeight)
{
    if (AWidth <= 0 || AHeight <= 0) {
        Replace(QImage());
        return;
    }
    if (FImage.width() != AWidth || FImage.height() != AHeight)
        FImage = QImage(AWidth, AHeight, QImage::Format_ARGB32);
    // Done for an unchanged size too, so the caller gets transparent black and no old pixels.
    FImage.fill(0u);
    FClipRect = BoundsRect();
}

void TBitmap32::Clear(TColor32 AColor)
{
    if (!Empty())
        FImage.fill(AColor);
}

// The non-const scanLine first copies pixels that another QImage shares, as after Assign, so
// writing here leaves the other picture alone. AY is not checked; callers clip it beforehand.
TColor32 *TBitmap32::ScanLine(int AY)
{
    return reinterpret_cast<TColor32 *>(FImage.scanLine(AY));
}

TColor32 TBitmap32::PixelS(int AX, int AY) const
{
    return BoundsRect().Contains(AX, AY) ? Pixel(AX, AY) : FOuterColor;
}

// Takes over the picture only: draw mode, master alpha, font and resampler stay as they are.
void TBitmap32::Assign(const TBitmap32 &ASource)
{
    if (&ASource != this)
        Replace(ASource.FImage);
}

void TBitmap32::Assign(const QImage &AImage)
{
    if (AImage.format() == QImage::Format_RGB32) {
        // Qt keeps the top byte of an RGB32 pixel at 0xFF, so its bytes read as ARGB32 are
        // the same opaque picture: they are shared, not converted (a photograph of 24
        // megapixels costs no copy); the first write copies them. The wrapper's cleanup
        // owns the reference that keeps them alive.
        auto *keeper = new QImage(AImage);
        Replace(QImage(keeper->constBits(), keeper->width(), keeper->height(), keeper->bytesPerLine(),
                       QImage::Format_ARGB32, [](void *AKeeper) { delete static_cast<QImage *>(AKeeper); }, keeper));
        return;
    }
    Replace(AImage.format() == QImage::Format_ARGB32 ? AImage : AImage.convertToFormat(QImage::Format_ARGB32));
}

void TBitmap32::Replace(QImage AImage)
{
    FImage = std::move(AImage);
    FClipRect = BoundsRect();
}

void TBitmap32::SetMasterAlpha(int AAlpha)
{
    FMasterAlpha = std::clamp(AAlpha, 0, 255);
}

void TBitmap32::SetResampler(std::unique_ptr<TCustomResampler> AResampler)
{
    // A null resampler is ignored, so the one set by the constructor remains and Resampler() has
    // an object to return.
    if (AResampler)
        FResampler = std::move(AResampler);
}

void TBitmap32::SetClipRect(const TRect &ARect)
{
    // Kept within the bitmap, which is what lets the clipped drawing methods index a line without
    // further checks.
    FClipRect = ARect.Intersected(BoundsRect());
}

void TBitmap32::FillClipped(const TRect &ARect, TColor32 AColor)
{
    // Right and Bottom are exclusive throughout: a rectangle from 2 to 5 covers 2, 3 and 4.
    const TRect area = ARect.Intersected(FClipRect);
    for (int y = area.Top; y < area.Bottom; ++y) {
        TColor32 *line = ScanLine(y);
        std::fill(line + area.Left, line + area.Right, AColor);
    }
}

void TBitmap32::FillRectS(const TRect &ARect, TColor32 AColor)
{
    if (!FMeasuring)
        FillClipped(ARect, AColor);
    Changed(ARect);
}

std::array<TRect, 4> TBitmap32::OutlineSides(const TRect &ARect)
{
    // Top and bottom rows whole, the sides between them, so no pixel belongs to two sides
    // (a rectangle one pixel high or wide has no second row or column).
    const bool tall = ARect.Height() > 1;
    const bool wide = ARect.Width() > 1;
    // A rectangle 5 wide and 4 high gives rows of 5 and 5 and columns of 2 and 2, its 14 border
    // pixels once each. Sharing a corner would blend a translucent colour there twice.
    return {TRect{ARect.Left, ARect.Top, ARect.Right, ARect.Top + 1},
            tall ? TRect{ARect.Left, ARect.Bottom - 1, ARect.Right, ARect.Bottom} : TRect{},
            TRect{ARect.Left, ARect.Top + 1, ARect.Left + 1, ARect.Bottom - 1},
            wide ? TRect{ARect.Right - 1, ARect.Top + 1, ARect.Right, ARect.Bottom - 1} : TRect{}};
}

void TBitmap32::FrameRectS(const TRect &ARect, TColor32 AColor)
{
    if (ARect.IsEmpty())
        return;
    if (!FMeasuring)
        for (const TRect &side : OutlineSides(ARect))
            FillClipped(side, AColor);
    Changed(ARect);
}

// Follows this bitmap's own combine mode, whereas CombineRow follows that of the bitmap being
// drawn.
TColor32 TBitmap32::Combined(TColor32 AForeground, TColor32 ABackground) const
{
    return FCombineMode == TCombineMode::cmBlend ? BlendRegEx(AForeground, ABackground, 255)
                                                  : MergeRegEx(AForeground, ABackground, 255);
}

void TBitmap32::BlendClipped(const TRect &ARect, TColor32 AColor)
{
    // Alpha 0 would change nothing and alpha 255 covers what lies below, so neither needs the
    // reading and mixing of each pixel.
    const int alpha = AlphaComponent(AColor);
    if (alpha == 0)
        return;
    if (alpha == 255) {
        FillClipped(ARect, AColor);
        return;
    }
    const TRect area = ARect.Intersected(FClipRect);
    for (int y = area.Top; y < area.Bottom; ++y) {
        TColor32 *line = ScanLine(y);
        for (int x = area.Left; x < area.Right; ++x)
            line[x] = Combined(AColor, line[x]);
    }
}

void TBitmap32::FillRectTS(const TRect &ARect, TColor32 AColor)
{
    if (!FMeasuring)
        BlendClipped(ARect, AColor);
    Changed(ARect);
}

void TBitmap32::FrameRectTS(const TRect &ARect, TColor32 AColor)
{
    if (ARect.IsEmpty())
        return;
    if (!FMeasuring)
        for (const TRect &side : OutlineSides(ARect))
            BlendClipped(side, AColor);
    Changed(ARect);
}

void TBitmap32::RaiseRectTS(const TRect &ARect, int AContrast)
{
    if (ARect.IsEmpty() || AContrast == 0)
        return;
    // Light falls from the top left: that side is lit a little more than the far side is
    // shaded, as a raised button looks.
    const int contrast = std::abs(AContrast);
    // A contrast of 20 gives the light an alpha of 102 and the shade one of 51. A negative
    // contrast uses the same strengths with the sides swapped, which looks sunken.
    const TColor32 light = SetAlpha(clWhite32, contrast * 512 / 100);
    const TColor32 shade = SetAlpha(clBlack32, contrast * 255 / 100);
    const TColor32 topLeft = AContrast > 0 ? light : shade;
    const TColor32 bottomRight = AContrast > 0 ? shade : light;
    if (!FMeasuring) {
        // The top row owns both upper corners and the left column the lower left one; the bottom
        // row takes the lower right. So no pixel is blended twice.
        BlendClipped({ARect.Left, ARect.Top, ARect.Right, ARect.Top + 1}, topLeft);
        BlendClipped({ARect.Left, ARect.Top + 1, ARect.Left + 1, ARect.Bottom}, topLeft);
        if (ARect.Height() > 1)
            BlendClipped({ARect.Left + 1, ARect.Bottom - 1, ARect.Right, ARect.Bottom}, bottomRight);
        if (ARect.Width() > 1)
            BlendClipped({ARect.Right - 1, ARect.Top + 1, ARect.Right, ARect.Bottom - 1}, bottomRight);
    }
    Changed(ARect);
}

void TBitmap32::SetPixelTS(int AX, int AY, TColor32 AColor)
{
    if (!FMeasuring && FClipRect.Contains(AX, AY)) {
        TColor32 &pixel = ScanLine(AY)[AX];
        pixel = Combined(AColor, pixel);
    }
    Changed(Bounds(AX, AY, 1, 1));
}

void TBitmap32::LineTS(int AX1, int AY1, int AX2, int AY2, TColor32 AValue, bool ADrawLast)
{
    // One is added because the area's right and bottom are exclusive while the end point belongs
    // to the line.
    const TRect area{std::min(AX1, AX2), std::min(AY1, AY2), std::max(AX1, AX2) + 1, std::max(AY1, AY2) + 1};
    if (!FMeasuring) {
        auto plot = [&](int AX, int AY) {
            if (!FClipRect.Contains(AX, AY))
                return;
            TColor32 &pixel = ScanLine(AY)[AX];
            pixel = Combined(AValue, pixel);
        };
        // Bresenham: one pixel per step along the longer axis.
        const int dx = std::abs(AX2 - AX1);
        const int dy = -std::abs(AY2 - AY1);
        const int sx = AX1 < AX2 ? 1 : -1;
        const int sy = AY1 < AY2 ? 1 : -1;
        // From (0,0) to (3,1) dx is 3, dy is -1 and the error starts at 2. The loop plots (0,0),
        // (1,0) and (2,1), stepping down after the second pixel, and stops on reaching (3,1).
        int error = dx + dy;
        int x = AX1;
        int y = AY1;
        while (x != AX2 || y != AY2) {
            plot(x, y);
            const int doubled = 2 * error;
            if (doubled >= dy) {
                error += dy;
                x += sx;
            }
            if (doubled <= dx) {
                error += dx;
                y += sy;
            }
        }
        // Leaving out the end point lets the next line of a chain start there without blending
        // that pixel twice. A line of zero length draws only through this step.
        if (ADrawLast)
            plot(AX2, AY2);
    }
    Changed(area);
}

QSize TBitmap32::TextExtent(const QString &AText) const
{
    const QFontMetrics metrics(FFont);
    return QSize(metrics.horizontalAdvance(AText), metrics.height());
}

void TBitmap32::RenderText(int AX, int AY, const QString &AText, int AAntialiasLevel, TColor32 AColor)
{
    const QSize extent = TextExtent(AText);
    const TRect area = Bounds(AX, AY, extent.width(), extent.height());
    // An empty bitmap has a null image, on which a QPainter cannot begin.
    if (!FMeasuring && !Empty() && !FClipRect.IsEmpty()) {
        QFont font = FFont;
        // The level acts as a switch: any value above zero asks for smoothing.
        font.setStyleStrategy(AAntialiasLevel > 0 ? QFont::PreferAntialias : QFont::NoAntialias);
        QPainter painter(&FImage);
        painter.setClipRect(FClipRect.ToQRect());
        painter.setFont(font);
        // fromRgba keeps the colour's alpha, so translucent text is possible.
        painter.setPen(QColor::fromRgba(AColor));
        // AY is the top of the text, but drawText expects the baseline, hence the ascent.
        painter.drawText(AX, AY + QFontMetrics(font).ascent(), AText);
    }
    Changed(area);
}

void TBitmap32::Draw(int ADstX, int ADstY, const TBitmap32 &ASource)
{
    Draw(Bounds(ADstX, ADstY, ASource.Width(), ASource.Height()), ASource.BoundsRect(), ASource);
}

void TBitmap32::Draw(const TRect &ADstRect, const TRect &ASrcRect, const TBitmap32 &ASource)
{
    const TRect clip = ADstRect.Intersected(FClipRect);
    if (!FMeasuring && !ASource.Empty() && !ASrcRect.IsEmpty() && !clip.IsEmpty())
        DrawClipped(ADstRect, ASrcRect, ASource, clip);
    Changed(ADstRect);
}

void TBitmap32::DrawClipped(const TRect &ADstRect, const TRect &ASrcRect, const TBitmap32 &ASource,
                            const TRect &AClip)
{
    ForEachDrawnRow(ADstRect, ASrcRect, ASource, AClip, [&](int AX, int AY, const TColor32 *APixels, int ACount) {
        CombineRow(ScanLine(AY) + AX, APixels, ACount, ASource);
    });
}

void TBitmap32::ForEachDrawnRow(const TRect &ADstRect, const TRect &ASrcRect, const TBitmap32 &ASource,
                                const TRect &AClip, const TResampledRow &ARow)
{
    const bool sameSize = ASrcRect.Width() == ADstRect.Width() && ASrcRect.Height() == ADstRect.Height();
    // A source rectangle that reaches outside its bitmap goes to the resampler even at equal size,
    // since the direct path would read beyond the rows.
    if (sameSize && ASrcRect.Intersected(ASource.BoundsRect()) == ASrcRect) {
        // One to one: no resampling, the rows are taken straight from the source.
        const int dx = ASrcRect.Left - ADstRect.Left;
        const int dy = ASrcRect.Top - ADstRect.Top;
        for (int y = AClip.Top; y < AClip.Bottom; ++y)
            ARow(AClip.Left, y, ASource.ScanLine(y + dy) + AClip.Left + dx, AClip.Width());
        return;
    }
    ASource.Resampler().Resample(ASource, ASrcRect, ADstRect, AClip, ARow);
}

// Sizes this bitmap and fills it with the stretched source in one pass, giving AOnRow each row
// once it is final. ASource must be another bitmap, because this image is replaced or overwritten
// while the source is being read.
void TBitmap32::DrawFresh(int AWidth, int AHeight, const TRect &ASrcRect, const TBitmap32 &ASource,
                          const TResampledRow &AOnRow)
{
    // Nothing to draw (or only measuring): what is left is the cleared bitmap.
    if (AWidth <= 0 || AHeight <= 0 || ASource.Empty() || ASrcRect.IsEmpty() || FMeasuring) {
        SetSize(AWidth, AHeight);
        Changed(BoundsRect());
        return;
    }
    // Unlike SetSize this does not clear: a new image holds undefined pixels until its rows land,
    // and land clears just those rows that need combining.
    if (FImage.width() != AWidth || FImage.height() != AHeight)
        FImage = QImage(AWidth, AHeight, QImage::Format_ARGB32);
    FClipRect = BoundsRect();
    // A source drawn opaque lands as it is: the resampler may build the rows in place.
    TResampledRow::TTarget inPlace;
    if (ASource.FDrawMode == TDrawMode::dmOpaque)
        inPlace = [this](int AX, int AY, int) { return ScanLine(AY) + AX; };
    const auto land = [&](int AX, int AY, const TColor32 *APixels, int ACount) {
        TColor32 *dest = ScanLine(AY) + AX;
        // Only a blend reads what lies below, which must be the cleared bitmap's
        // transparent black. A row built in place is there already.
        if (APixels != dest && CopiesAsIs(APixels, ACount, ASource)) {
            std::memcpy(dest, APixels, std::size_t(ACount) * sizeof(TColor32));
        } else if (APixels != dest) {
            std::fill_n(dest, ACount, clTransparent32);
            CombineRow(dest, APixels, ACount, ASource);
        }
        if (AOnRow)
            AOnRow(AX, AY, dest, ACount);
    };
    ForEachDrawnRow(FClipRect, ASrcRect, ASource, FClipRect, TResampledRow(land, inPlace));
    Changed(BoundsRect());
}

void TBitmap32::DrawRow(int AX, int AY, const TColor32 *APixels, int ACount, const TBitmap32 &AFrom)
{
    // Unlike Draw, this reports no area through Changed; that is left to the caller.
    if (FMeasuring || AY < FClipRect.Top || AY >= FClipRect.Bottom)
        return;
    // A row of 10 pixels at AX -3, clipped to 0 up to 5, skips its first 3 pixels and combines the
    // next 5.
    const int left = std::max(AX, FClipRect.Left);
    const int right = std::min(AX + ACount, FClipRect.Right);
    if (left < right)
        CombineRow(ScanLine(AY) + left, APixels + (left - AX), right - left, AFrom);
}

namespace {

// Whether every pixel of the run is opaque: one AND over the run, which runs as vector
// code.
bool AllOpaque(const TColor32 *APixels, int ACount)
{
    TColor32 all = 0xFFFFFFFFu;
    for (int i = 0; i < ACount; ++i)
        all &= APixels[i];
    // The top byte stays 0xFF only if each pixel had it; a single alpha of 254 brings the result
    // below the limit. An empty run counts as opaque.
    return all >= 0xFF000000u;
}

} // namespace

// An opaque draw mode copies whatever the pixels' alpha and the master alpha are. Otherwise the
// pixels are examined only at full master alpha, since any lower value needs mixing anyway.
bool TBitmap32::CopiesAsIs(const TColor32 *ASource, int ACount, const TBitmap32 &AFrom)
{
    // A row of a photograph is opaque all through: one check, then one copy, instead of a
    // pixel-by-pixel search for the end of each opaque run.
    return AFrom.FDrawMode == TDrawMode::dmOpaque || (AFrom.FMasterAlpha == 255 && AllOpaque(ASource, ACount));
}

void TBitmap32::CombineRow(TColor32 *ADest, const TColor32 *ASource, int ACount, const TBitmap32 &AFrom) const
{
    if (CopiesAsIs(ASource, ACount, AFrom)) {
        std::memcpy(ADest, ASource, std::size_t(ACount) * sizeof(TColor32));
        return;
    }
    const int master = AFrom.FMasterAlpha;
    // A source with master alpha 0 is invisible, so the destination keeps its pixels.
    if (master == 0)
        return;
    const bool merge = AFrom.FCombineMode == TCombineMode::cmMerge;
    int i = 0;
    while (i < ACount) {
        // Runs of opaque pixels at full master alpha are copied.
        if (master == 255) {
            // For opaque, opaque, translucent, opaque, the first two are copied, the third is
            // mixed below, and the next round copies the last and returns. A run may be empty, in
            // which case nothing is copied.
            int run = i;
            while (run < ACount && ASource[run] >= 0xFF000000u)
                ++run;
            std::memcpy(ADest + i, ASource + i, std::size_t(run - i) * sizeof(TColor32));
            if (run == ACount)
                return;
            i = run;
        }
        ADest[i] = merge ? MergeRegEx(ASource[i], ADest[i], master) : BlendRegEx(ASource[i], ADest[i], master);
        ++i;
    }
}

void TBitmap32::FlipHorz()
{
    if (!Empty())
        Replace(FImage.mirrored(true, false));
}

void TBitmap32::FlipVert()
{
    if (!Empty())
        Replace(FImage.mirrored(false, true));
}

// A quarter turn against the clock, swapping width and height. It goes through Assign, so a result
// in another format would be converted to ARGB32.
void TBitmap32::Rotate90()
{
    // Qt turns clockwise for positive angles (y grows downwards).
    if (!Empty())
        Assign(FImage.transformed(QTransform().rotate(270)));
}

void TBitmap32::Rotate180()
{
    if (!Empty())
        Replace(FImage.mirrored(true, true));
}

void TBitmap32::Rotate270()
{
    if (!Empty())
        Assign(FImage.transformed(QTransform().rotate(90)));
}

// Sets the normal listener aside and sends areas to AOnArea until EndMeasuring. Calls must not
// nest, since a second one would overwrite the saved listener with the measuring one.
void TBitmap32::BeginMeasuring(TAreaChangedEvent AOnArea)
{
    FOnAreaChangedOutsideMeasuring = std::move(FOnAreaChanged);
    FOnAreaChanged = std::move(AOnArea);
    FMeasuring = true;
}

void TBitmap32::EndMeasuring()
{
    // Without this check, an unmatched call would replace the current listener with an empty one.
    if (!FMeasuring)
        return;
    FMeasuring = false;
    FOnAreaChanged = std::move(FOnAreaChangedOutsideMeasuring);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    FOnAreaChangedOutsideMeasuring = nullptr;
}

void TBitmap32::Changed(const TRect &AArea) const
{
    if (!FOnAreaChanged)
        return;
    // Trimmed to the bitmap but not to FClipRect, so the reported area can be larger than what was
    // drawn. Areas wholly outside the bitmap are not reported.
    const TRect area = AArea.Intersected(BoundsRect());
    if (!area.IsEmpty())
        FOnAreaChanged(area);
}
