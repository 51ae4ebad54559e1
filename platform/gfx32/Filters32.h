#pragma once

class TBitmap32;

// Whole-bitmap colour filters. ADest may be ASource itself; otherwise it takes ASource's
// size first.

// Every pixel becomes the opaque grey of its intensity (R x 61 + G x 174 + B x 21) / 256.
void ColorToGrayscale(TBitmap32 &ADest, const TBitmap32 &ASource);

// Red, green and blue of every pixel become 255 minus themselves; alpha stays.
void InvertRGB(TBitmap32 &ADest, const TBitmap32 &ASource);
