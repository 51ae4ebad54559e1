/*
 * Blends a stored picture over a rectangle, stretching it only when needed. Both Assign forms end
 * in the QImage one, which marks the stretched copy stale; the next Draw that needs another size
 * than the picture's own rebuilds it.
 */
#include "liveview/overlays/brxTStretchedPicture.h"

#include "platform/gfx32/TDraftResampler.h"

void brxTStretchedPicture::Assign(const QImage &AImage)
{
    FPicture.Assign(AImage);
    FStretchedValid = false;
}

void brxTStretchedPicture::Assign(const TBitmap32 &ABitmap)
{
    Assign(ABitmap.Image());
}

void brxTStretchedPicture::Clear()
{
    FPicture.SetSize(0, 0);
    FStretched.SetSize(0, 0);
    FStretchedValid = false;
}

void brxTStretchedPicture::Draw(TBitmap32 &ABuffer, const TRect &ARect, int AOpacity)
{
    if (FPicture.Empty() || ARect.IsEmpty())
        return;
    if (ABuffer.MeasuringMode()) {
        ABuffer.Changed(ARect);
        return;
    }
    const bool sameSize = ARect.Width() == FPicture.Width() && ARect.Height() == FPicture.Height();
    // Only size counts, so moving the rectangle keeps the copy: going from 900 by 600 to 901 by
    // 600 stretches again.
    if (!sameSize && (!FStretchedValid || FStretched.Width() != ARect.Width() || FStretched.Height() != ARect.Height())) {
        FStretched.SetSize(ARect.Width(), ARect.Height());
        // An earlier draw at the picture's own size may have left it in blend mode. The copy must
        // take the pixels as they are, so that blending happens once, on to ABuffer.
        FPicture.SetDrawMode(TDrawMode::dmOpaque);
        FPicture.SetResampler(std::make_unique<TDraftResampler>());
        FPicture.DrawTo(FStretched, FStretched.BoundsRect());
        FStretchedValid = true;
    }
    TBitmap32 &shown = sameSize ? FPicture : FStretched;
    shown.SetDrawMode(TDrawMode::dmBlend);
    shown.SetCombineMode(TCombineMode::cmBlend);
    shown.SetMasterAlpha(AOpacity);
    ABuffer.Draw(ARect.Left, ARect.Top, shown);
}
