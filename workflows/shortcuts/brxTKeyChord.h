#pragma once

#include <QString>

// Key chords as the shortcut table stores them: the held modifiers in the fixed order
// "Control", "Alt", "Shift", then the key's name, joined by "-" ("F5", "Control-K",
// "Control-Alt-Shift-N4"). Keys are Windows virtual-key codes, the codes the stored
// chords were made from; brxTVirtualKeys turns Qt's keys into them.
//
// One trailing "-" is removed, so a key without a name gives just its modifiers
// ("Control-Alt") or the empty text, the minus key alone gives the empty text and with
// Control "Control-", and the keypad minus ("N-") gives "N", the chord of the letter N.
// These texts are stored data and stay as they are.
class brxTKeyChord
{
public:
    // Virtual keys the shortcut rules test.
    static constexpr int VK_TAB = 9;
    static constexpr int VK_RETURN = 13;
    static constexpr int VK_UP = 38;
    static constexpr int VK_DOWN = 40;

    // The name of a virtual key ("ESC", "KLEFT", "N7", "*", "F12", ...); empty for a key
    // without one.
    static QString KeyToString(int AKey);
    // The chord of a key with the modifiers held.
    static QString Chord(int AKey, bool AControl, bool AAlt, bool AShift);
    // Chords are compared without regard to case.
    static bool SameChord(const QString &A, const QString &B);
};
