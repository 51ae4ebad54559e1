#pragma once

class QWidget;

// Sizes of the own widgets that follow the screen.
class brxTWidgetScale
{
public:
    // max(n, MulDiv(n, PPI, 96)), PPI being the logical pixels per inch of the screen the
    // widget is on (the primary screen before it is shown); n when no screen is known.
    static int ScaleToMonitor(const QWidget *AWidget, int AValue);
    // max(n, MulDiv(n, APpi, 96)).
    static int ScaleForPpi(int AValue, int APpi);

    // A size by the display scale level: level 0 gives A, 1 gives B, 2 and 3 give C, any
    // other level A; A as well while the program has no skin manager.
    static int PickForDpiLevel(int A, int B, int C);
    // The pick for a given level, whether or not a skin manager exists.
    static int PickForLevel(int ALevel, int A, int B, int C);
};
