#pragma once

#include "platform/report/brxTReportTemplate.h"

#include <QRectF>

#include <vector>

enum class brxTReportBandKind
{
    PageHeader,
    Data,
    PageFooter
};

// One band on a page: which, for which row, and where (millimetres from the top left of
// the area inside the margins).
struct brxTReportPlacedBand
{
    brxTReportBandKind FKind = brxTReportBandKind::Data;
    int FRow = -1; // the data row; for a header or footer the page's first row
    QRectF FRect;
};

struct brxTReportPage
{
    std::vector<brxTReportPlacedBand> FBands;
};

// The report's first pass: where every band of every page goes. Bands have fixed heights,
// so the pages follow from the template and the row count alone; the second pass paints
// them, knowing the page count. No rows give no pages.
class brxTReportPaginator
{
public:
    static std::vector<brxTReportPage> Paginate(const brxTReportTemplate &ATemplate, int ARowCount);
    // How many data rows one page holds.
    static int RowsPerPage(const brxTReportTemplate &ATemplate);
    // The data band's height on the page.
    static double DataBandHeight(const brxTReportTemplate &ATemplate);
};
