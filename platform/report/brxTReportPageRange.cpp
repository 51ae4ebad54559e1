/*
 * Turns a typed page range into a list of page numbers. The text is split at commas, each item is
 * checked and its pages are appended as typed, so overlapping items repeat pages: "2,1-2" gives 2,
 * 1, 2.
 */
#include "platform/report/brxTReportPageRange.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

std::optional<std::vector<int>> brxTReportPageRange::Parse(const QString &AText, int APageCount, QString *AError)
{
    std::vector<int> pages;
    const QString text = AText.trimmed();
    if (text.isEmpty()) {
        for (int page = 1; page <= APageCount; ++page)
            pages.push_back(page);
    }
    // Six digits at most keep toInt from overflowing. An empty item does not match, so "1,,3" is
    // refused.
    static const QRegularExpression part(QStringLiteral("^\\s*(\\d{1,6})\\s*(?:-\\s*(\\d{1,6})\\s*)?$"));
    for (const QString &item : text.isEmpty() ? QStringList() : text.split(QLatin1Char(','))) {
        const QRegularExpressionMatch match = part.match(item);
        if (!match.hasMatch()) {
            *AError = QStringLiteral("\"%1\" is not a page range.").arg(text);
            return std::nullopt;
        }
        const int from = match.captured(1).toInt();
        const int to = match.captured(2).isEmpty() ? from : match.captured(2).toInt();
        if (from < 1 || to < from) {
            *AError = QStringLiteral("\"%1\" is not a page range: pages count from 1 and a range runs forwards.")
                          .arg(text);
            return std::nullopt;
        }
        // With 10 pages "8-20" gives 8, 9 and 10, and "12" adds nothing.
        for (int page = from; page <= std::min(to, APageCount); ++page)
            pages.push_back(page);
    }
    // An empty text also ends up here when the report has no pages.
    if (pages.empty()) {
        *AError = APageCount == 0 ? QStringLiteral("The report has no pages.")
                                  : QStringLiteral("The report has no page in \"%1\": it has %2 pages.")
                                        .arg(text)
                                        .arg(APageCount);
        return std::nullopt;
    }
    return pages;
}
