#pragma once

#include <Qt>

// The keys and mouse buttons held during a mouse event, as the display's mouse events
// pass them on. Double marks the second press of a double click.
struct TShiftState
{
    Qt::KeyboardModifiers Modifiers;
    Qt::MouseButtons Buttons;
    bool Double = false;

    bool Has(Qt::MouseButton AButton) const { return Buttons.testFlag(AButton); }
    bool Has(Qt::KeyboardModifier AKey) const { return Modifiers.testFlag(AKey); }
};
