/*
 * Writes a complete HTML page as a list of lines: the head with a style sheet made from the given
 * colours, then a table of links, then the closing tags. Build appends to the caller's list
 * without clearing it and keeps no state between calls. Cell turns each link into one table cell,
 * and Build places the cells in pairs.
 */
#include "workflows/triggers/brxTWebTriggerPage.h"

namespace {

// The id is filled in before the text on purpose: a number can't contain a place marker, while a
// caption such as "50%1" would have its "%1" replaced if another arg call followed it.
QString Cell(const brxTWebTriggerPage::TLink &ALink)
{
    return QStringLiteral("<td class=\"actions\" width=\"50%\"><a href=\"/?c=%1\">%2</a></td>")
        .arg(ALink.FId)
        .arg(ALink.FText.toHtmlEscaped());
}

} // namespace

void brxTWebTriggerPage::Build(const QString &ATitle, const TColors &AColors, const QList<TLink> &ALinks,
                               QStringList &ALines)
{
    // Adds the "#" that CSS needs, so the colours must come without it: "FF8000" becomes
    // "#FF8000".
    const auto hex = [](const QString &AColor) { return QLatin1Char('#') + AColor.toHtmlEscaped(); };
    ALines << QStringLiteral("<!DOCTYPE html>") << QStringLiteral("<html>") << QStringLiteral("<head>")
           << QStringLiteral("<title>%1</title>").arg(ATitle.toHtmlEscaped())
           << QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">")
           << QStringLiteral("<style>")
           << QStringLiteral("body { font: 100%/1.4 Verdana, Arial, Helvetica, sans-serif; background-color: %1; "
                             "margin: 0; padding: 0; color: #000; }")
                  .arg(hex(AColors.FGlobal))
           << QStringLiteral("ul, ol, dl { padding: 0; margin: 0; }")
           << QStringLiteral("a:link, a:visited { color: %1; }").arg(hex(AColors.FGlobalFont))
           << QStringLiteral(".container { width: 100%; background-color: %1; margin: 0 auto; }")
                  .arg(hex(AColors.FGlobal))
           << QStringLiteral(".header { font-size: 40px; background-color: %1; color: %2; text-align: center; }")
                  .arg(hex(AColors.FActiveEdit), hex(AColors.FActiveEditFont))
           << QStringLiteral(".content { padding: 10px 0; }")
           << QStringLiteral(".actions { padding: 10px 0; background: %1; background-color: %2; font-size: 40px; "
                             "color: #FF0000; text-align: center; }")
                  .arg(hex(AColors.FHighlight), hex(AColors.FActiveEdit))
           << QStringLiteral(".actions a { text-decoration: none; }")
           << QStringLiteral(".footer { padding: 10px 0; background-color: %1; }").arg(hex(AColors.FActiveEdit))
           << QStringLiteral("</style>") << QStringLiteral("</head>") << QStringLiteral("<body>")
           << QStringLiteral("<div class=\"container\">") << QStringLiteral("<div class=\"content\">")
           << QStringLiteral("<table width=\"100%\" border=\"0\" cellspacing=\"80\">");
    // Each pass writes one row from links i and i + 1. With three links, the first row holds 0 and
    // 1, and the second holds 2 and the filler, whose cell has no text and points to "/?c=-1".
    // With no links the table has no rows.
    for (qsizetype i = 0; i < ALinks.size(); i += 2) {
        const TLink filler{QString(), -1};
        ALines << QStringLiteral("<tr>") << Cell(ALinks[i]) << Cell(i + 1 < ALinks.size() ? ALinks[i + 1] : filler)
               << QStringLiteral("</tr>");
    }
    ALines << QStringLiteral("</table>") << QStringLiteral("</div>") << QStringLiteral("</div>")
           << QStringLiteral("</body>") << QStringLiteral("</html>");
}
