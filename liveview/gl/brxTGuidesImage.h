#pragma once

#include "platform/gfx32/TBitmap32.h"
#include "platform/gfx32/TColor32.h"
#include "platform/gfx32/TRect.h"

#include <QSize>

// Draws the composition guides of the GPU display into a frame-sized bitmap that stays
// black wherever nothing is drawn (the display blends it as a difference, so black leaves
// the picture alone): a grey mask outside a centred crop rectangle of a chosen aspect
// ratio, a grid of equal divisions inside that rectangle and two rebatement lines where
// the square on the rectangle's short side ends. Everything is clipped to the bitmap.
class brxTGuidesImage
{
public:
    static constexpr int CropCount = 17;

    bool Grid = false;
    bool RebatementLine1 = false;
    bool RebatementLine2 = false;
    int Crop = 0; // 0 none, 1..CropCount the ratios; anything else counts as none
    float Contrast = 0;
    int Thickness = 0;  // extra pixels on each side of a line
    int Divisions = 0;  // grid cells per side

    // The ratio (width : height, always wider than high) of a crop index; 0 for none.
    static double CropRatio(int ACrop);
    // The grey of every line and of the mask: Trunc(contrast x 255), its low byte.
    static TColor32 GreyLevelColor(float AContrast);
    // The largest rectangle of the crop's ratio that fits into AWidth x AHeight, touching
    // either both sides or top and bottom.
    static QSize CropSizeForRatio(int ACrop, int AWidth, int AHeight);

    // Whether anything at all would be drawn.
    bool AnyGuide() const { return Grid || Crop > 0 || RebatementLine1 || RebatementLine2; }

    // Paints the guides into ABitmap (prepared black by the caller).
    void DrawGuides(TBitmap32 &ABitmap) const;

private:
    struct TCropArea
    {
        TRect R;
        int CW = 0;
        int CH = 0;
    };

    TCropArea DrawCropMask(TBitmap32 &ABitmap, TColor32 AGrey) const;
    // A line from (AX1, AY1) up to, not including, (AX2, AY2); horizontal or vertical,
    // 2 x Thickness + 1 pixels wide.
    void Line(TBitmap32 &ABitmap, int AX1, int AY1, int AX2, int AY2, TColor32 AGrey) const;
};
