#include "workflows/shortcuts/brxTKeyChord.h"

#include <QHash>

namespace {

struct TKeyName
{
    int FKey;
    const char *FName;
};

// Single keys with a name of their own; digits, letters, the keypad digits and the function
// keys follow as ranges below.
constexpr TKeyName KeyNames[] = {
    {27, "ESC"},    {32, "SPC"},  {33, "PGUP"},   {34, "PGDWN"}, {35, "END"},  {36, "HOME"},
    {37, "KLEFT"},  {38, "KUP"},  {39, "KRIGHT"}, {40, "KDOWN"}, {45, "INS"},  {46, "DEL"},
    {219, "["},     {221, "]"},   {188, ","},     {190, "."},    {189, "-"},   {187, "="},
    {191, "/"},     {220, "\\"},
    // The keypad's multiply key is "*", unlike the other keypad operators.
    {106, "*"},     {110, "N."},  {107, "N+"},    {109, "N-"},   {111, "N/"},
};

// Runs of consecutive keys: the first key, the last, and how the name is made.
struct TKeyRange
{
    int FFirst;
    int FLast;
    const char *FPrefix;
    char FFirstChar; // the character of the first key, or 0: the number from FFirstNumber
    int FFirstNumber;
};

constexpr TKeyRange KeyRanges[] = {
    {48, 57, "", '0', 0},  // 0..9
    {65, 90, "", 'A', 0},  // A..Z
    {96, 105, "N", '0', 0}, // keypad 0..9
    {112, 123, "F", 0, 1}, // F1..F12
};

QHash<int, QString> BuildNames()
{
    QHash<int, QString> names;
    for (const TKeyName &key : KeyNames)
        names.insert(key.FKey, QString::fromLatin1(key.FName));
    for (const TKeyRange &range : KeyRanges) {
        for (int key = range.FFirst; key <= range.FLast; ++key) {
            const int offset = key - range.FFirst;
            const QString suffix = range.FFirstChar ? QString(QChar(range.FFirstChar + offset))
                                                    : QString::number(range.FFirstNumber + offset);
            names.insert(key, QString::fromLatin1(range.FPrefix) + suffix);
        }
    }
    return names;
}

} // namespace

QString brxTKeyChord::KeyToString(int AKey)
{
    static const QHash<int, QString> Names = BuildNames();
    return Names.value(AKey);
}

QString brxTKeyChord::Chord(int AKey, bool AControl, bool AAlt, bool AShift)
{
    struct TModifier
    {
        bool FHeld;
        const char *FName;
    };
    const TModifier modifiers[] = {{AControl, "Control"}, {AAlt, "Alt"}, {AShift, "Shift"}};
    QString chord;
    for (const TModifier &modifier : modifiers) {
        if (!modifier.FHeld)
            continue;
        if (!chord.isEmpty())
            chord += QLatin1Char('-');
        chord += QLatin1String(modifier.FName);
    }
    if (!chord.isEmpty())
        chord += QLatin1Char('-');
    chord += KeyToString(AKey);
    if (chord.endsWith(QLatin1Char('-')))
        chord.chop(1);
    return chord;
}

bool brxTKeyChord::SameChord(const QString &A, const QString &B)
{
    return A.compare(B, Qt::CaseInsensitive) == 0;
}
