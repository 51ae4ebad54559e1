#pragma once

// What the image view tells a histogram view while the mouse moves over the picture: the
// intensity, red, green and blue (0..255) of the pixel under the mouse, or -1 for all four
// when the mouse is over no pixel of the picture. The histogram view implements it.
class brxTHistogramReadout
{
public:
    virtual ~brxTHistogramReadout() = default;

    virtual void ShowIndex(int AIntensity, int ARed, int AGreen, int ABlue) = 0;
};
