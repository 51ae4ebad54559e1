#pragma once

#include "platform/gfx32/TBitmap32.h"
#include "platform/gfx32/TRect.h"

#include <QImage>

// A picture laid over the live view at the live picture's size (the onion skin's
// reference, the stored live-view image). It keeps a copy stretched to the size it was
// last drawn at, so each frame blends that copy one to one instead of resampling the
// whole picture, which may be many times larger than the view, again.
class brxTStretchedPicture
{
public:
    const TBitmap32 &Picture() const { return FPicture; }
    bool Empty() const { return FPicture.Empty(); }
    // Takes the picture (a null image empties it).
    void Assign(const QImage &AImage);
    void Assign(const TBitmap32 &ABitmap);
    void Clear();

    // Blends the picture, by its own alpha times AOpacity (0..255), over ARect of ABuffer,
    // stretched with the draft resampler.
    void Draw(TBitmap32 &ABuffer, const TRect &ARect, int AOpacity);

private:
    TBitmap32 FPicture;
    TBitmap32 FStretched;
    bool FStretchedValid = false;
};
