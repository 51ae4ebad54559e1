/*
 * Turns a Qt key and its modifiers into a key code and three modifier flags. Two constant tables,
 * one of single keys and one of runs of neighbouring keys, are merged into one hash on first use.
 * FromQtKey looks the key up there and picks between its plain and its keypad code; FromKeyEvent
 * calls it for an event and adds the state of Control, Alt and Shift. Several Qt keys share a
 * code, so the mapping cannot be turned back.
 */
#include "workflows/shortcuts/brxTVirtualKeys.h"

#include <QHash>
#include <QKeyEvent>

namespace {

struct TKeyCode
{
    int FQtKey;
    int FKey;       // the virtual key
    int FKeypadKey; // the virtual key when typed on the keypad; 0: the same as FKey
};

constexpr TKeyCode KeyCodes[] = {
    {Qt::Key_Backspace, 8, 0},
    {Qt::Key_Tab, 9, 0},
    {Qt::Key_Backtab, 9, 0},
    {Qt::Key_Clear, 12, 0},
    {Qt::Key_Return, 13, 0},
    {Qt::Key_Enter, 13, 0},
    {Qt::Key_Shift, 16, 0},
    {Qt::Key_Control, 17, 0},
    {Qt::Key_Alt, 18, 0},
    {Qt::Key_Pause, 19, 0},
    {Qt::Key_CapsLock, 20, 0},
    {Qt::Key_Escape, 27, 0},
    {Qt::Key_Space, 32, 0},
    {Qt::Key_PageUp, 33, 0},
    {Qt::Key_PageDown, 34, 0},
    {Qt::Key_End, 35, 0},
    {Qt::Key_Home, 36, 0},
    {Qt::Key_Left, 37, 0},
    {Qt::Key_Up, 38, 0},
    {Qt::Key_Right, 39, 0},
    {Qt::Key_Down, 40, 0},
    {Qt::Key_Print, 44, 0},
    {Qt::Key_Insert, 45, 0},
    {Qt::Key_Delete, 46, 0},
    {Qt::Key_Meta, 91, 0},
    {Qt::Key_Menu, 93, 0},
    {Qt::Key_NumLock, 144, 0},
    {Qt::Key_ScrollLock, 145, 0},
    // Punctuation keys and the keypad operators.
    {Qt::Key_Semicolon, 186, 0},
    {Qt::Key_Equal, 187, 0},
    {Qt::Key_Comma, 188, 0},
    {Qt::Key_Minus, 189, 109},
    {Qt::Key_Period, 190, 110},
    {Qt::Key_Slash, 191, 111},
    {Qt::Key_QuoteLeft, 192, 0},
    {Qt::Key_BracketLeft, 219, 0},
    {Qt::Key_Backslash, 220, 0},
    {Qt::Key_BracketRight, 221, 0},
    {Qt::Key_Apostrophe, 222, 0},
    {Qt::Key_Asterisk, 56, 106},
    {Qt::Key_Plus, 187, 107},
    // The other shifted symbols of a US keyboard, on the keys they are typed with.
    {Qt::Key_Exclam, 49, 0},
    {Qt::Key_At, 50, 0},
    {Qt::Key_NumberSign, 51, 0},
    {Qt::Key_Dollar, 52, 0},
    {Qt::Key_Percent, 53, 0},
    {Qt::Key_AsciiCircum, 54, 0},
    {Qt::Key_Ampersand, 55, 0},
    {Qt::Key_ParenLeft, 57, 0},
    {Qt::Key_ParenRight, 48, 0},
    {Qt::Key_Underscore, 189, 0},
    {Qt::Key_BraceLeft, 219, 0},
    {Qt::Key_BraceRight, 221, 0},
    {Qt::Key_Bar, 220, 0},
    {Qt::Key_Colon, 186, 0},
    {Qt::Key_QuoteDbl, 222, 0},
    {Qt::Key_Less, 188, 0},
    {Qt::Key_Greater, 190, 0},
    {Qt::Key_Question, 191, 0},
    {Qt::Key_AsciiTilde, 192, 0},
};

// Runs of keys whose codes follow each other.
struct TKeyRun
{
    int FQtFirst;
    // The last key belongs to the run.
    int FQtLast;
    // The code of FQtFirst; a later key adds its distance from it.
    int FKey;
    // Counted up in the same way; 0 when the run has no keypad codes.
    int FKeypadKey;
};

constexpr TKeyRun KeyRuns[] = {
    {Qt::Key_0, Qt::Key_9, 48, 96},
    {Qt::Key_A, Qt::Key_Z, 65, 0},
    {Qt::Key_F1, Qt::Key_F24, 112, 0},
};

// The hash is filled by the first call and only read afterwards.
const QHash<int, TKeyCode> &Codes()
{
    static const QHash<int, TKeyCode> codes = [] {
        QHash<int, TKeyCode> table;
        for (const TKeyCode &code : KeyCodes)
            table.insert(code.FQtKey, code);
        for (const TKeyRun &run : KeyRuns) {
            for (int key = run.FQtFirst; key <= run.FQtLast; ++key) {
                const int offset = key - run.FQtFirst;
                // Key_5 has offset 5, so it gets 48 + 5 = 53, and 96 + 5 = 101 on the keypad. A
                // run without keypad codes must keep 0: with the offset added, Key_B would get the
                // keypad code 1.
                table.insert(key, {key, run.FKey + offset, run.FKeypadKey ? run.FKeypadKey + offset : 0});
            }
        }
        return table;
    }();
    return codes;
}

} // namespace

int brxTVirtualKeys::FromQtKey(int AKey, Qt::KeyboardModifiers AModifiers)
{
    const auto code = Codes().constFind(AKey);
    if (code == Codes().constEnd())
        return 0;
    // A keypad key without a code of its own falls through to the plain one, so Key_Enter gives 13
    // either way.
    if (AModifiers.testFlag(Qt::KeypadModifier) && code->FKeypadKey)
        return code->FKeypadKey;
    return code->FKey;
}

brxTVirtualKeys::TKeyPress brxTVirtualKeys::FromKeyEvent(const QKeyEvent &AEvent)
{
    // Only these three modifiers are passed on; a held Meta key leaves no trace in the result.
    const Qt::KeyboardModifiers modifiers = AEvent.modifiers();
    return {FromQtKey(AEvent.key(), modifiers), modifiers.testFlag(Qt::ControlModifier),
            modifiers.testFlag(Qt::AltModifier), modifiers.testFlag(Qt::ShiftModifier)};
}
