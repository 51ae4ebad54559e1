/*
 * Trims and changes case by plain code ranges, with no Unicode tables or locale. FirstKept and
 * EndKept find the bounds of the text to keep for the three trims, and MapAscii does both case
 * changes.
 */
#include "foundation/delphi/DelphiText.h"

namespace delphi {
namespace {

bool IsBlank(QChar AChar)
{
    return AChar.unicode() <= 32;
}

qsizetype FirstKept(const QString &AText)
{
    qsizetype i = 0;
    while (i < AText.size() && IsBlank(AText.at(i)))
        ++i;
    return i;
}

// Stops at AFrom, so a text of blanks alone gives Trim a length of 0 instead of a negative one.
qsizetype EndKept(const QString &AText, qsizetype AFrom)
{
    qsizetype end = AText.size();
    while (end > AFrom && IsBlank(AText.at(end - 1)))
        --end;
    return end;
}

// The shift is 32 for lower case ('A' 65 to 'a' 97) and -32 for upper case.
QString MapAscii(const QString &AText, char16_t AFirst, char16_t ALast, int AShift)
{
    QString result = AText;
    for (QChar &c : result) {
        if (c.unicode() >= AFirst && c.unicode() <= ALast)
            c = QChar(static_cast<char16_t>(c.unicode() + AShift));
    }
    return result;
}

} // namespace

QString Trim(const QString &AText)
{
    const qsizetype first = FirstKept(AText);
    return AText.mid(first, EndKept(AText, first) - first);
}

QString TrimLeft(const QString &AText)
{
    return AText.mid(FirstKept(AText));
}

QString TrimRight(const QString &AText)
{
    return AText.left(EndKept(AText, 0));
}

QString LowerCase(const QString &AText)
{
    return MapAscii(AText, u'A', u'Z', 'a' - 'A');
}

QString UpperCase(const QString &AText)
{
    return MapAscii(AText, u'a', u'z', 'A' - 'a');
}

} // namespace delphi
