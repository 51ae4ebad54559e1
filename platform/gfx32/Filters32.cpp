/*
 * Applies a function to each pixel of a bitmap; the two public filters differ only in the function
 * they hand to MapPixels.
 */
#include "platform/gfx32/Filters32.h"

#include "platform/gfx32/TBitmap32.h"

namespace {

template<typename TPixelMap>
void MapPixels(TBitmap32 &ADest, const TBitmap32 &ASource, TPixelMap AMap)
{
    // SetSize clears the pixels, which would wipe the source when a bitmap is filtered in place.
    if (&ADest != &ASource)
        ADest.SetSize(ASource.Width(), ASource.Height());
    for (int y = 0; y < ADest.Height(); ++y) {
        TColor32 *dest = ADest.ScanLine(y);
        const TColor32 *source = ASource.ScanLine(y);
        for (int x = 0; x < ADest.Width(); ++x)
            dest[x] = AMap(source[x]);
    }
}

} // namespace

void ColorToGrayscale(TBitmap32 &ADest, const TBitmap32 &ASource)
{
    MapPixels(ADest, ASource, [](TColor32 APixel) { return Gray32(Intensity(APixel)); });
}

void InvertRGB(TBitmap32 &ADest, const TBitmap32 &ASource)
{
    MapPixels(ADest, ASource, [](TColor32 APixel) { return InvertColor32(APixel); });
}
