#pragma once

#include <Qt>

class QKeyEvent;

// Qt's keys as the Windows virtual-key codes that stored chords were made from. Keypad
// keys (Qt::KeypadModifier) take the keypad codes; the shifted symbols of a US keyboard
// ("*" over 8, "+" over "=") take the code of the key they are typed on, so Shift-8 is the
// chord "Shift-8" whatever symbol the layout prints. Keys without a code give 0.
class brxTVirtualKeys
{
public:
    // A key press as the shortcut store takes it.
    struct TKeyPress
    {
        int FKey = 0;
        bool FControl = false;
        bool FAlt = false;
        bool FShift = false;
    };

    static int FromQtKey(int AKey, Qt::KeyboardModifiers AModifiers);
    static TKeyPress FromKeyEvent(const QKeyEvent &AEvent);
};
