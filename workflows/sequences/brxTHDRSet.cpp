/*
 * Edits the ordered entry list behind an HDR set and converts it to and from its stored text. Bulb
 * entries carry their duration inside the text, so writing and reading them must agree on the
 * prefix and the decimal sign.
 */
#include "workflows/sequences/brxTHDRSet.h"

bool brxTHDRSet::AddSpeed(const QString &ASpeed)
{
    if (IsBulbName(ASpeed) || FEntries.contains(ASpeed))
        return false;
    FEntries.append(ASpeed);
    return true;
}

bool brxTHDRSet::AddBulb(double ASeconds)
{
    // The negated range test also refuses NaN, for which every comparison is false.
    if (!(ASeconds >= BulbMinSeconds && ASeconds <= BulbMaxSeconds))
        return false;
    FEntries.append(BulbEntry(ASeconds));
    return true;
}

// Written with "." whatever the locale: a decimal comma would split the entry when the
// stored set is read back at its "," separators.
QString brxTHDRSet::BulbEntry(double ASeconds)
{
    return QStringLiteral("Bulb - ") + QString::number(ASeconds, 'g', 15);
}

double brxTHDRSet::BulbSeconds(const QString &AEntry)
{
    // Skips the 7 characters of "Bulb - ". A decimal comma is accepted, so "Bulb - 2,5" gives 2.5.
    QString text = AEntry.mid(7).trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double seconds = text.toDouble(&ok);
    return ok ? seconds : -1;
}

// An index out of range removes nothing and proposes 0.
int brxTHDRSet::Remove(int AIndex)
{
    if (AIndex < 0 || AIndex >= FEntries.size())
        return FEntries.isEmpty() ? -1 : 0;
    FEntries.removeAt(AIndex);
    if (FEntries.isEmpty())
        return -1;
    return AIndex > 0 ? AIndex - 1 : 0;
}

bool brxTHDRSet::MoveUp(int AIndex)
{
    if (AIndex < 1 || AIndex >= FEntries.size())
        return false;
    FEntries.swapItemsAt(AIndex, AIndex - 1);
    return true;
}

bool brxTHDRSet::MoveDown(int AIndex)
{
    if (AIndex < 0 || AIndex + 1 >= FEntries.size())
        return false;
    FEntries.swapItemsAt(AIndex, AIndex + 1);
    return true;
}

void brxTHDRSet::Load(const QString &ACompiledText)
{
    // Splitting an empty text would give one empty entry instead of none.
    FEntries = ACompiledText.isEmpty() ? QStringList() : ACompiledText.split(QLatin1Char(','));
}
