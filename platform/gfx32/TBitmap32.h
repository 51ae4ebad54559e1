#pragma once

#include "platform/gfx32/TColor32.h"
#include "platform/gfx32/TCustomResampler.h"
#include "platform/gfx32/TRect.h"

#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>

#include <array>
#include <functional>
#include <memory>

// How a bitmap's pixels land when it is drawn onto another.
enum class TDrawMode
{
    dmOpaque, // copied as they are, alpha included
    dmBlend   // combined with what lies below by their alpha times the master alpha
};

// How dmBlend combines (see BlendRegEx and MergeRegEx).
enum class TCombineMode
{
    cmBlend, // over a background taken as opaque: the display's buffers
    cmMerge  // over a background that may be transparent
};

// Reports an area of a bitmap that a drawing operation covers (or, while measuring,
// would cover), clipped to the bitmap's bounds but not to its clip rectangle.
using TAreaChangedEvent = std::function<void(const TRect &AArea)>;

// A 32-bit ARGB bitmap over a QImage of Format_ARGB32, which it exposes, so readers
// such as the histogram take the pixels without a copy. Assigning shares the pixels
// until one side writes (Qt's implicit sharing), so handing a frame on costs nothing.
//
// Drawing operations honour the clip rectangle and report their area through Changed.
// In measuring mode they draw nothing and only report: the layered view finds out that
// way which part of its buffer a layer will paint.
class TBitmap32
{
public:
    TBitmap32();
    TBitmap32(int AWidth, int AHeight);
    ~TBitmap32();
    TBitmap32(const TBitmap32 &) = delete;
    TBitmap32 &operator=(const TBitmap32 &) = delete;

    // ---- size and pixels ----
    int Width() const { return FImage.width(); }
    int Height() const { return FImage.height(); }
    bool Empty() const { return FImage.isNull(); }
    TRect BoundsRect() const { return {0, 0, Width(), Height()}; }
    // Resizes to AWidth x AHeight cleared to transparent black (0); a size of 0 on either
    // side empties the bitmap. The clip rectangle becomes the whole bitmap.
    void SetSize(int AWidth, int AHeight);
    // Fills every pixel, whatever the clip rectangle says.
    void Clear(TColor32 AColor = clBlack32);

    const QImage &Image() const { return FImage; }
    TColor32 *ScanLine(int AY);
    const TColor32 *ScanLine(int AY) const { return reinterpret_cast<const TColor32 *>(FImage.constScanLine(AY)); }
    // The pixel at (AX, AY), which must lie inside.
    TColor32 Pixel(int AX, int AY) const { return ScanLine(AY)[AX]; }
    // The pixel at (AX, AY), or the outer colour outside the bitmap.
    TColor32 PixelS(int AX, int AY) const;

    // Takes the size and pixels of ASource (shared until either side writes); the
    // drawing properties stay.
    void Assign(const TBitmap32 &ASource);
    // Takes an image of any format, converted to ARGB32 (RGB32 is shared as it is: its
    // layout is ARGB32's with opaque alpha); a null image empties the bitmap.
    void Assign(const QImage &AImage);

    // ---- drawing properties ----
    TColor32 OuterColor() const { return FOuterColor; }
    void SetOuterColor(TColor32 AColor) { FOuterColor = AColor; }
    int MasterAlpha() const { return FMasterAlpha; }
    void SetMasterAlpha(int AAlpha);
    TDrawMode DrawMode() const { return FDrawMode; }
    void SetDrawMode(TDrawMode AMode) { FDrawMode = AMode; }
    TCombineMode CombineMode() const { return FCombineMode; }
    void SetCombineMode(TCombineMode AMode) { FCombineMode = AMode; }
    // The stretch used when this bitmap is drawn at another size; nearest neighbour
    // unless set. A null resampler is ignored.
    const TCustomResampler &Resampler() const { return *FResampler; }
    void SetResampler(std::unique_ptr<TCustomResampler> AResampler);
    TRect ClipRect() const { return FClipRect; }
    // Drawing stays inside this rectangle (kept inside the bitmap).
    void SetClipRect(const TRect &ARect);
    QFont &Font() { return FFont; }
    const QFont &Font() const { return FFont; }

    // ---- drawing ----
    // Sets the pixels of ARect to AColor (no blending).
    void FillRectS(const TRect &ARect, TColor32 AColor);
    // Sets the one-pixel outline just inside ARect to AColor (no blending).
    void FrameRectS(const TRect &ARect, TColor32 AColor);
    // The same two blended by AColor's alpha with this bitmap's combine mode; the outline
    // blends each of its pixels once, corners included.
    void FillRectTS(const TRect &ARect, TColor32 AColor);
    void FrameRectTS(const TRect &ARect, TColor32 AColor);
    // A bevel on the outline just inside ARect: with a positive AContrast (percent) the top
    // and left sides are lightened with white and the bottom and right sides darkened with
    // black, so the rectangle looks raised; a negative one sinks it; 0 draws nothing.
    void RaiseRectTS(const TRect &ARect, int AContrast);
    // Blends AColor into the pixel at (AX, AY) when it lies inside the clip rectangle.
    void SetPixelTS(int AX, int AY, TColor32 AColor);
    // AForeground over ABackground by the foreground's alpha and this bitmap's combine
    // mode: what every blended drawing operation writes, for callers that walk the scan
    // lines themselves.
    TColor32 Combined(TColor32 AForeground, TColor32 ABackground) const;
    // A one-pixel line from (AX1, AY1) to (AX2, AY2), blended by AValue's alpha with this
    // bitmap's combine mode; the last point only when ADrawLast is set, so lines joined
    // end to start do not blend their shared point twice.
    void LineTS(int AX1, int AY1, int AX2, int AY2, TColor32 AValue, bool ADrawLast = false);
    // Text in the font, its top-left at (AX, AY), blended by AColor's alpha; smoothed
    // unless AAntialiasLevel is 0 or less.
    void RenderText(int AX, int AY, const QString &AText, int AAntialiasLevel, TColor32 AColor);
    QSize TextExtent(const QString &AText) const;
    int TextWidth(const QString &AText) const { return TextExtent(AText).width(); }
    int TextHeight(const QString &AText) const { return TextExtent(AText).height(); }

    // Draws all of ASource with its top-left at (ADstX, ADstY), by ASource's draw mode,
    // combine mode and master alpha.
    void Draw(int ADstX, int ADstY, const TBitmap32 &ASource);
    // Draws ASrcRect of ASource stretched over ADstRect with ASource's resampler (none
    // when the sizes match), draw mode, combine mode and master alpha.
    void Draw(const TRect &ADstRect, const TRect &ASrcRect, const TBitmap32 &ASource);
    // Resizes to AWidth x AHeight and draws ASrcRect of ASource stretched over all of it:
    // the pixels of SetSize followed by Draw(BoundsRect(), ASrcRect, ASource), but without
    // clearing what the drawing covers anyway. AOnRow, when set, gets each finished row of
    // this bitmap (valid during the call) while it is still in the cache, so a caller can
    // pass the picture on without reading it again.
    void DrawFresh(int AWidth, int AHeight, const TRect &ASrcRect, const TBitmap32 &ASource,
                   const TResampledRow &AOnRow = {});
    // ACount pixels as a row of AFrom, the first at (AX, AY): what Draw writes there for
    // such a row (AFrom's draw mode, combine mode and master alpha), inside the clip
    // rectangle. It reports nothing: the caller reports the whole area with Changed.
    void DrawRow(int AX, int AY, const TColor32 *APixels, int ACount, const TBitmap32 &AFrom);
    // Draws this whole bitmap stretched over ADstRect of ADest.
    void DrawTo(TBitmap32 &ADest, const TRect &ADstRect) const { ADest.Draw(ADstRect, BoundsRect(), *this); }

    // ---- whole-bitmap changes ----
    void FlipHorz();
    void FlipVert();
    // A quarter turn counter-clockwise: the top row becomes the left column.
    void Rotate90();
    void Rotate180();
    // A quarter turn clockwise: the top row becomes the right column.
    void Rotate270();

    // ---- change reports ----
    // Until EndMeasuring, drawing operations draw nothing and report their area to
    // AOnArea instead. Measuring does not nest.
    void BeginMeasuring(TAreaChangedEvent AOnArea);
    void EndMeasuring();
    bool MeasuringMode() const { return FMeasuring; }
    // Whom drawing operations report to outside measuring mode (nobody when empty).
    void SetOnAreaChanged(TAreaChangedEvent AOnArea) { FOnAreaChanged = std::move(AOnArea); }
    // Reports AArea, clipped to the bounds, to the current listener.
    void Changed(const TRect &AArea) const;

private:
    // The four one-pixel sides just inside ARect, no pixel in two of them.
    static std::array<TRect, 4> OutlineSides(const TRect &ARect);
    void FillClipped(const TRect &ARect, TColor32 AColor);
    void BlendClipped(const TRect &ARect, TColor32 AColor);
    void DrawClipped(const TRect &ADstRect, const TRect &ASrcRect, const TBitmap32 &ASource, const TRect &AClip);
    // The rows of ASrcRect of ASource as drawn over ADstRect, those inside AClip: straight
    // from the source at the same size, else through ASource's resampler.
    static void ForEachDrawnRow(const TRect &ADstRect, const TRect &ASrcRect, const TBitmap32 &ASource,
                                const TRect &AClip, const TResampledRow &ARow);
    // Whether CombineRow copies the row of AFrom as it is, whatever lies below.
    static bool CopiesAsIs(const TColor32 *ASource, int ACount, const TBitmap32 &AFrom);
    void CombineRow(TColor32 *ADest, const TColor32 *ASource, int ACount, const TBitmap32 &AFrom) const;
    void Replace(QImage AImage);

    QImage FImage;
    TColor32 FOuterColor = 0;
    int FMasterAlpha = 255;
    TDrawMode FDrawMode = TDrawMode::dmOpaque;
    TCombineMode FCombineMode = TCombineMode::cmBlend;
    std::unique_ptr<TCustomResampler> FResampler;
    TRect FClipRect;
    QFont FFont;
    bool FMeasuring = false;
    TAreaChangedEvent FOnAreaChanged;
    TAreaChangedEvent FOnAreaChangedOutsideMeasuring;
};
