/*
 * Paints crop mask, grid and rebatement lines into a 32-bit bitmap in one grey. DrawGuides runs
 * DrawCropMask first, because that fills the whole bitmap and then blackens the crop rectangle,
 * which would wipe out lines drawn earlier. The rectangle it returns places the grid and the
 * rebatement lines; without a valid crop it is the whole bitmap.
 */
#include "liveview/gl/brxTGuidesImage.h"

#include "foundation/delphi/DelphiMath.h"

#include <array>

namespace {

struct TCropRatio
{
    double Ratio;
    double Reciprocal;
};

constexpr TCropRatio Ratio(double AValue)
{
    return {AValue, 1.0 / AValue};
}

// Crop index n is entry n - 1, so index 14 is 2.35. The order has to match the rows of the crop
// list in the properties panel.
const std::array<TCropRatio, brxTGuidesImage::CropCount> CropRatios{{
    Ratio(1.0), Ratio(1.2), Ratio(1.25), Ratio(4.0 / 3.0), Ratio(1.375), Ratio(1.43), Ratio(1.5), Ratio(1.6),
    Ratio(1.618), Ratio(1.6667), Ratio(1.78), Ratio(1.85), Ratio(2.0), Ratio(2.35), Ratio(2.4), Ratio(2.414),
    Ratio(2.76),
}};

bool ValidCrop(int ACrop)
{
    return ACrop >= 1 && ACrop <= brxTGuidesImage::CropCount;
}

int Trunc(double AValue)
{
    return static_cast<int>(delphi::Trunc(AValue));
}

} // namespace

double brxTGuidesImage::CropRatio(int ACrop)
{
    return ValidCrop(ACrop) ? CropRatios[std::size_t(ACrop - 1)].Ratio : 0.0;
}

TColor32 brxTGuidesImage::GreyLevelColor(float AContrast)
{
    // A contrast of 0.2 gives 51, and 1.0 gives 255.
    const int v = static_cast<int>(delphi::Trunc(double(AContrast) * 255) & 0xFF);
    return Color32(v, v, v);
}

QSize brxTGuidesImage::CropSizeForRatio(int ACrop, int AWidth, int AHeight)
{
    if (!ValidCrop(ACrop))
        return {AWidth, AHeight};
    const TCropRatio &r = CropRatios[std::size_t(ACrop - 1)];
    // For 1920 x 1080 and ratio 2.35, h is 817, which fits, so the result is 1920 x 817. For ratio
    // 1.0, h would be 1920, so the height limits and the result is 1080 x 1080.
    const int h = Trunc(AWidth * r.Reciprocal);
    const int w = Trunc(AHeight * r.Ratio);
    // The full width would need more height than there is: the height limits.
    if (AHeight < h)
        return {w, AHeight};
    return {AWidth, h};
}

brxTGuidesImage::TCropArea brxTGuidesImage::DrawCropMask(TBitmap32 &ABitmap, TColor32 AGrey) const
{
    const int W = ABitmap.Width();
    const int H = ABitmap.Height();
    if (!ValidCrop(Crop))
        return {TRect{0, 0, W, H}, W, H};
    ABitmap.FillRectS(ABitmap.BoundsRect(), AGrey);
    const QSize crop = CropSizeForRatio(Crop, W, H);
    // Each half is rounded down: a crop height of 817 in 1080 rows gives top 132 and bottom 948,
    // while CH stays 817.
    const TCropArea area{TRect{W / 2 - crop.width() / 2, H / 2 - crop.height() / 2, W / 2 + crop.width() / 2,
                               H / 2 + crop.height() / 2},
                         crop.width(), crop.height()};
    ABitmap.FillRectS(area.R, clBlack32);
    return area;
}

void brxTGuidesImage::Line(TBitmap32 &ABitmap, int AX1, int AY1, int AX2, int AY2, TColor32 AGrey) const
{
    const int t = Thickness > 0 ? Thickness : 0;
    if (AY1 == AY2)
        ABitmap.FillRectS(TRect{AX1, AY1 - t, AX2, AY1 + t + 1}, AGrey);
    else
        ABitmap.FillRectS(TRect{AX1 - t, AY1, AX1 + t + 1, AY2}, AGrey);
}

void brxTGuidesImage::DrawGuides(TBitmap32 &ABitmap) const
{
    if (ABitmap.Empty())
        return;
    const TColor32 grey = GreyLevelColor(Contrast);
    const TCropArea area = DrawCropMask(ABitmap, grey);
    const TRect &R = area.R;
    if (Grid && Divisions >= 2) {
        // Whole pixels per cell; the remainder widens the last one. 1920 in 7 cells gives 274 each
        // and 276 at the end.
        const int dx = area.CW / Divisions;
        for (int q = 1; q < Divisions; ++q)
            Line(ABitmap, R.Left + q * dx, R.Top, R.Left + q * dx, R.Bottom, grey);
        const int dy = area.CH / Divisions;
        for (int s = 1; s < Divisions; ++s)
            Line(ABitmap, R.Left, R.Top + s * dy, R.Right, R.Top + s * dy, grey);
    }
    const int W = ABitmap.Width();
    const int H = ABitmap.Height();
    // A wide crop on a portrait frame puts line 1 above the bitmap: clipping drops it.
    if (W < H) {
        if (RebatementLine1)
            Line(ABitmap, 0, R.Bottom - area.CW, W, R.Bottom - area.CW, grey);
        if (RebatementLine2)
            Line(ABitmap, 0, R.Top + area.CW, W, R.Top + area.CW, grey);
    } else {
        if (RebatementLine1)
            Line(ABitmap, R.Left + area.CH, 0, R.Left + area.CH, H, grey);
        if (RebatementLine2)
            Line(ABitmap, R.Right - area.CH, 0, R.Right - area.CH, H, grey);
    }
}
