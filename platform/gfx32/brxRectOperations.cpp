/*
 * Fits, scales and centres integer rectangles, computing in double and returning to whole pixels
 * at the end. The two scaling functions round differently: one to the nearest pixel, the other
 * towards zero.
 */
#include "platform/gfx32/brxRectOperations.h"

#include <cmath>

namespace {

// Halves to the even neighbour, as every rounding of the display does.
int RoundEven(double AValue)
{
    return int(std::nearbyint(AValue));
}

int Truncated(double AValue)
{
    return int(std::trunc(AValue));
}

} // namespace

bool RectInsideRect(const TRect &A, const TRect &B, bool ASizesOnly)
{
    const TRect a = ASizesOnly ? A.Offset(-A.Left, -A.Top) : A;
    const TRect b = ASizesOnly ? B.Offset(-B.Left, -B.Top) : B;
    return a.Left >= b.Left && a.Top >= b.Top && a.Right <= b.Right && a.Bottom <= b.Bottom;
}

TRect ScaledRectInRect(const TRect &ASource, const TRect &ADestination, bool ACentered, float AScale)
{
    const int width = RoundEven(double(ASource.Width()) * AScale / 100.0);
    const int height = RoundEven(double(ASource.Height()) * AScale / 100.0);
    if (!ACentered)
        return Bounds(ADestination.Left, ADestination.Top, width, height);
    // The same margin is taken off both sides, so the width can differ by one from the scaled one:
    // 51 in a destination of 100 gives a margin of 24 and a result of 52.
    const int dx = RoundEven((ADestination.Width() - width) / 2.0);
    const int dy = RoundEven((ADestination.Height() - height) / 2.0);
    return {ADestination.Left + dx, ADestination.Top + dy, ADestination.Right - dx, ADestination.Bottom - dy};
}

void ScaleRectAboutCenter(TRect &ARect, float AFactor)
{
    const int cx = ARect.Left + Truncated(ARect.Width() / 2.0);
    const int cy = ARect.Top + Truncated(ARect.Height() / 2.0);
    // With edges 0 and 5 and a factor of 2, the centre is 2 and the new edges are -2 and 8.
    ARect = {cx - Truncated((cx - ARect.Left) * double(AFactor)), cy - Truncated((cy - ARect.Top) * double(AFactor)),
             cx + Truncated((ARect.Right - cx) * double(AFactor)), cy + Truncated((ARect.Bottom - cy) * double(AFactor))};
}
