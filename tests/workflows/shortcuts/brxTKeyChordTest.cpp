/*
 * Pins down how a key press becomes the text of a chord. The first test checks the name of a
 * virtual key code, the second how modifiers and name are joined, and the third runs Qt key events
 * through the translation to virtual keys and then through the same joining. The tests share no
 * state and each walks a table of cases, so a new key or rule is covered by adding a row.
 */
#include "workflows/shortcuts/brxTKeyChord.h"
#include "workflows/shortcuts/brxTVirtualKeys.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

namespace {

TEST(KeyChord, EveryNamedKeyHasItsNameAndOthersNone)
{
    // An empty name marks a key that has none; in a chord such a key leaves only its modifiers.
    const struct
    {
        int FKey;
        const char *FName;
    } names[] = {
        {27, "ESC"},   {32, "SPC"},  {33, "PGUP"},   {34, "PGDWN"}, {35, "END"}, {36, "HOME"}, {37, "KLEFT"},
        {38, "KUP"},   {39, "KRIGHT"}, {40, "KDOWN"}, {45, "INS"},   {46, "DEL"}, {48, "0"},    {57, "9"},
        {65, "A"},     {90, "Z"},    {219, "["},     {221, "]"},    {188, ","},  {190, "."},   {189, "-"},
        {187, "="},    {191, "/"},   {220, "\\"},    {106, "*"},    {96, "N0"},  {105, "N9"},  {110, "N."},
        {107, "N+"},   {109, "N-"},  {111, "N/"},    {112, "F1"},   {123, "F12"},
        // No name: Backspace, Tab, Enter, the modifiers, other punctuation, F13, nonsense.
        {8, ""},       {9, ""},      {13, ""},       {16, ""},      {17, ""},    {186, ""},    {222, ""},
        {124, ""},     {0, ""},      {-1, ""},       {300, ""},
    };
    for (const auto &n : names) {
        SCOPED_TRACE(n.FKey);
        EXPECT_EQ(brxTKeyChord::KeyToString(n.FKey), QLatin1String(n.FName));
    }
    // Letter codes equal the character codes of the capitals, so the code itself gives the
    // expected name.
    for (int key = 65; key <= 90; ++key)
        EXPECT_EQ(brxTKeyChord::KeyToString(key), QString(QChar(key)));
    // 112 - 111 gives F1 and 123 - 111 gives F12; 124, just past the range, has no name in the
    // table above.
    for (int key = 112; key <= 123; ++key)
        EXPECT_EQ(brxTKeyChord::KeyToString(key), QStringLiteral("F%1").arg(key - 111));
}

TEST(KeyChord, ChordsJoinModifiersInTheirFixedOrderAndLoseOneTrailingSeparator)
{
    // Each modifier is followed by a minus, then comes the key name, and at most one trailing
    // minus is cut. Control with 109 gives Control-N-, cut to Control-N. Control with 189 gives
    // Control--, cut to Control-, while 189 alone is a single minus and is cut to nothing. Control
    // and Alt with the unnamed key 8 give Control-Alt-, cut to Control-Alt.
    const struct
    {
        int FKey;
        bool FControl, FAlt, FShift;
        const char *FChord;
    } cases[] = {
        {75, true, false, true, "Control-Shift-K"},
        {116, true, true, false, "Control-Alt-F5"},
        {116, false, false, false, "F5"},
        {75, true, true, true, "Control-Alt-Shift-K"},
        {100, true, true, true, "Control-Alt-Shift-N4"},
        {65, false, true, false, "Alt-A"},
        {8, false, false, false, ""},         // a key without a name
        {8, true, true, false, "Control-Alt"}, // modifiers with an unnamed key
        {17, true, false, false, "Control"},  // Control pressed alone
        {189, false, false, false, ""},        // the minus key alone
        {189, true, false, false, "Control-"}, // keeps its own separator
        {109, false, false, false, "N"},       // keypad minus, the same chord as N
        {109, true, false, false, "Control-N"},
        {78, true, false, false, "Control-N"},
        {106, false, false, true, "Shift-*"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.FChord);
        EXPECT_EQ(brxTKeyChord::Chord(c.FKey, c.FControl, c.FAlt, c.FShift), QLatin1String(c.FChord));
    }
    // Chords in the table may be written in any case, so two that differ only in case count as the
    // same.
    EXPECT_TRUE(brxTKeyChord::SameChord(QStringLiteral("control-k"), QStringLiteral("Control-K")));
    EXPECT_FALSE(brxTKeyChord::SameChord(QStringLiteral("Control-K"), QStringLiteral("Control-L")));
}

TEST(KeyChord, QtKeyEventsGiveTheChordsOfTheirVirtualKeys)
{
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    // Qt reports the same key value for a digit on the main block and on the keypad; this flag
    // alone separates 7 from N7.
    const Qt::KeyboardModifiers pad = Qt::KeypadModifier;
    // With Shift, Qt reports the symbol typed, not the key, so symbols are led back to their key:
    // plus becomes Shift-=, and underscore becomes Shift-- and loses one minus. With the keypad
    // flag the asterisk is a key of its own and stays *.
    const struct
    {
        int FKey;
        Qt::KeyboardModifiers FModifiers;
        const char *FChord;
    } cases[] = {
        {Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier, "Control-Shift-K"},
        {Qt::Key_F5, Qt::ControlModifier | Qt::AltModifier, "Control-Alt-F5"},
        {Qt::Key_F12, none, "F12"},
        {Qt::Key_F13, none, ""},
        {Qt::Key_7, none, "7"},
        {Qt::Key_0, pad, "N0"},
        {Qt::Key_7, pad, "N7"},
        {Qt::Key_9, pad, "N9"},
        {Qt::Key_Period, pad, "N."},
        {Qt::Key_Plus, pad, "N+"},
        {Qt::Key_Slash, pad, "N/"},
        {Qt::Key_Asterisk, pad, "*"},
        {Qt::Key_Minus, pad, "N"}, // keypad minus: the chord of the letter N
        {Qt::Key_Minus, pad | Qt::ControlModifier, "Control-N"},
        {Qt::Key_Minus, none, ""},
        {Qt::Key_Minus, Qt::ControlModifier, "Control-"},
        {Qt::Key_Backspace, none, ""},
        {Qt::Key_Backspace, Qt::ControlModifier, "Control"},
        {Qt::Key_Home, pad, "HOME"}, // keypad 7 without Num Lock
        {Qt::Key_Enter, pad, ""},
        {Qt::Key_Asterisk, Qt::ShiftModifier, "Shift-8"}, // typed on the 8 key
        {Qt::Key_Plus, Qt::ShiftModifier, "Shift-="},
        {Qt::Key_Underscore, Qt::ShiftModifier, "Shift-"},
        {Qt::Key_Left, none, "KLEFT"},
        {Qt::Key_PageDown, Qt::AltModifier, "Alt-PGDWN"},
        {Qt::Key_Escape, none, "ESC"},
        {Qt::Key_Space, none, "SPC"},
        {Qt::Key_BracketLeft, none, "["},
        {Qt::Key_Backslash, none, "\\"},
        {Qt::Key_Eacute, none, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.FChord);
        const QKeyEvent event(QEvent::KeyPress, c.FKey, c.FModifiers);
        // The modifiers come out of the event together with the key code, so a fault in either
        // shows up in the one chord compared.
        const brxTVirtualKeys::TKeyPress key = brxTVirtualKeys::FromKeyEvent(event);
        EXPECT_EQ(brxTKeyChord::Chord(key.FKey, key.FControl, key.FAlt, key.FShift), QLatin1String(c.FChord));
    }
}

} // namespace
