#pragma once

#include "platform/report/brxTReportBoundSource.h"
#include "platform/report/brxTReportExpression.h"
#include "platform/report/brxTReportPaginator.h"
#include "platform/report/brxTReportTemplate.h"

class QPainter;

// The report's second pass for one page: paints the page's bands onto any painter whose
// origin is the paper's top left corner, at the device's own resolution. The preview, the
// printer and the PDF writer all come through here, so they show the same pages.
class brxTReportPagePainter
{
public:
    // ATemplate and ASource must outlive the painter.
    brxTReportPagePainter(const brxTReportTemplate &ATemplate, const brxTReportBoundSource &ASource,
                          brxTReportPrintInfo AInfo);

    // APageNumber is 1-based; the page count comes with the print info.
    void Paint(QPainter &APainter, const brxTReportPage &APage, int APageNumber) const;

private:
    struct TDevice; // millimetres to device units

    const brxTReportBand &Band(brxTReportBandKind AKind) const;
    void PaintItem(QPainter &APainter, const TDevice &ADevice, const brxTReportItem &AItem, const QRectF &ABox,
                   int ARow, const brxTReportPrintInfo &AInfo) const;
    void PaintText(QPainter &APainter, const brxTReportTextItem &AText, const QRectF &ABox, int ARow,
                   const brxTReportPrintInfo &AInfo) const;
    void PaintImage(QPainter &APainter, const brxTReportImageItem &AImage, const QRectF &ABox, int ARow) const;

    const brxTReportTemplate *FTemplate;
    const brxTReportBoundSource *FSource;
    brxTReportPrintInfo FInfo;
};
