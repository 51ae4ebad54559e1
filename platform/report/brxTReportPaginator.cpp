/*
 * Computes where each band goes from the template's measures and the row count alone. Lines times
 * columns give the rows a page holds; Paginate cuts the rows into chunks of that size and places
 * each between the header and the footer.
 */
#include "platform/report/brxTReportPaginator.h"

#include <algorithm>
#include <cmath>

namespace {

// Rounding slack: a band that fits to a micrometre fits.
constexpr double Slack = 1e-6;

// Header and footer heights count whether or not FPresent is set.
double DataAreaHeight(const brxTReportTemplate &ATemplate)
{
    return ATemplate.ContentSize().height() - ATemplate.FPageHeader.FHeight - ATemplate.FPageFooter.FHeight;
}

int LinesPerColumn(const brxTReportTemplate &ATemplate)
{
    // The slack lets a quotient of 9.9999999 count as 10 lines. At least one line is assumed, even
    // for a band taller than the area, since the page loop would not advance with zero rows per
    // page.
    return std::max(1, static_cast<int>(std::floor(DataAreaHeight(ATemplate) / brxTReportPaginator::DataBandHeight(ATemplate) + Slack)));
}

} // namespace

double brxTReportPaginator::DataBandHeight(const brxTReportTemplate &ATemplate)
{
    const brxTReportDataBand &data = ATemplate.FData;
    // FRowsPerPage counts the lines of one column: 12 in an area of 240 mm make bands of 20 mm,
    // and two columns then hold 24 rows.
    return data.FRowsPerPage > 0 ? DataAreaHeight(ATemplate) / data.FRowsPerPage : data.FHeight;
}

int brxTReportPaginator::RowsPerPage(const brxTReportTemplate &ATemplate)
{
    return LinesPerColumn(ATemplate) * ATemplate.FData.FColumns;
}

std::vector<brxTReportPage> brxTReportPaginator::Paginate(const brxTReportTemplate &ATemplate, int ARowCount)
{
    std::vector<brxTReportPage> pages;
    if (ARowCount <= 0)
        return pages;

    const brxTReportDataBand &data = ATemplate.FData;
    const QSizeF content = ATemplate.ContentSize();
    const int columns = data.FColumns;
    const int lines = LinesPerColumn(ATemplate);
    const int perPage = lines * columns;
    const double bandHeight = DataBandHeight(ATemplate);
    // Gaps lie only between columns: 190 mm with 3 columns and a gap of 5 leaves (190 - 10) / 3 =
    // 60 each.
    const double columnWidth = (content.width() - (columns - 1) * data.FColumnGap) / columns;
    const double top = ATemplate.FPageHeader.FHeight;

    for (int first = 0; first < ARowCount; first += perPage) {
        brxTReportPage page;
        if (ATemplate.FPageHeader.FPresent) {
            page.FBands.push_back({brxTReportBandKind::PageHeader, first,
                                   QRectF(0, 0, content.width(), ATemplate.FPageHeader.FHeight)});
        }
        const int onPage = std::min(perPage, ARowCount - first);
        for (int k = 0; k < onPage; ++k) {
            const int column = data.FDownFirst ? k / lines : k % columns;
            const int line = data.FDownFirst ? k % lines : k / columns;
            page.FBands.push_back({brxTReportBandKind::Data, first + k,
                                   QRectF(column * (columnWidth + data.FColumnGap), top + line * bandHeight,
                                          columnWidth, bandHeight)});
        }
        if (ATemplate.FPageFooter.FPresent) {
            const double height = ATemplate.FPageFooter.FHeight;
            page.FBands.push_back(
                {brxTReportBandKind::PageFooter, first, QRectF(0, content.height() - height, content.width(), height)});
        }
        pages.push_back(std::move(page));
    }
    return pages;
}
