#pragma once

#include "platform/gfx32/TRect.h"

// Rectangle arithmetic shared by the image layers of the live view and the catalogue's
// image view.

// Whether A lies inside B (edges may touch). With ASizesOnly both are first moved to the
// origin, so only whether A's size fits into B's is asked.
bool RectInsideRect(const TRect &A, const TRect &B, bool ASizesOnly);

// ASource's size at AScale percent (each side rounded, halves to even). Centred: the
// destination shrunk on the left and right by half the width difference and on the top
// and bottom by half the height difference (each half rounded), so the result sits on the
// destination's centre (and grows past it when larger). Not centred: that size placed at
// the destination's top-left.
TRect ScaledRectInRect(const TRect &ASource, const TRect &ADestination, bool ACentered, float AScale);

// Scales each edge's distance from the centre (Left + Trunc(width / 2),
// Top + Trunc(height / 2)) by AFactor, truncating each distance.
void ScaleRectAboutCenter(TRect &ARect, float AFactor);
