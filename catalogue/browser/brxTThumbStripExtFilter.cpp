/*
 * Translates between three ticks and a filter text by searching one table in both directions,
 * where the first matching row wins. Because "ALL" stands first with all ticks set, a filter with
 * no ticks becomes "ALL" and reads back as all three ticked.
 */
#include "catalogue/browser/brxTThumbStripExtFilter.h"

namespace {

struct TRow
{
    brxTThumbStripExtFilter FTicks;
    const char *FText;
};

// "ALL" comes first: it is the text of all three ticks and of none.
constexpr TRow Rows[] = {
    {{true, true, true}, "ALL"},  {{true, true, false}, "JPG,RAW"}, {{true, false, true}, "JPG,MOV"},
    {{false, true, true}, "RAW,MOV"}, {{true, false, false}, "JPG"}, {{false, true, false}, "RAW"},
    {{false, false, true}, "MOV"}, {{false, false, false}, "ALL"},
};

} // namespace

QString brxTThumbStripExtFilter::Text() const
{
    for (const TRow &row : Rows)
        if (row.FTicks == *this)
            return QLatin1String(row.FText);
    // The table covers all eight combinations, so this only satisfies the compiler.
    return QStringLiteral("ALL");
}

bool brxTThumbStripExtFilter::FromText(const QString &AText, brxTThumbStripExtFilter &AFilter)
{
    const QString text = AText.isEmpty() ? QStringLiteral("ALL") : AText;
    for (const TRow &row : Rows)
        if (text == QLatin1String(row.FText)) {
            AFilter = row.FTicks;
            return true;
        }
    // AFilter keeps its former value here. The order of the parts counts too: "RAW,JPG" is not
    // found.
    return false;
}
