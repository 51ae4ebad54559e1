/*
 * Joins the fixed first year, the given year and the owner into one line.
 */
#include "foundation/windows/brxCopyright.h"

namespace {
constexpr int FirstYear = 2010;
const char *const Owner = "Vantorix Software";
} // namespace

QString CopyrightText(int AYear)
{
    return QStringLiteral("Copyright \u00A9 %1-%2 %3").arg(FirstYear).arg(AYear).arg(QLatin1String(Owner));
}
