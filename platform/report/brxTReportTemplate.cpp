/*
 * Works out the printable geometry of a template and collects the field names its items read,
 * without changing the template.
 */
#include "platform/report/brxTReportTemplate.h"

QPageLayout brxTReportTemplate::PageLayout() const
{
    QPageLayout layout(FPageSize, FOrientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

QSizeF brxTReportTemplate::ContentSize() const
{
    // The full rectangle follows the orientation: A4 with 10 mm margins leaves 190 x 277 mm
    // upright and 277 x 190 mm in landscape.
    const QSizeF paper = PageLayout().fullRect(QPageLayout::Millimeter).size();
    return {paper.width() - FMargins.left() - FMargins.right(), paper.height() - FMargins.top() - FMargins.bottom()};
}

QStringList brxTReportTemplate::FieldNames() const
{
    QStringList names;
    // The cast gives the three pointers one type, which the braced list needs. Rectangles and
    // lines hold no fields and are passed over.
    for (const brxTReportBand *band : {&FPageHeader, static_cast<const brxTReportBand *>(&FData), &FPageFooter}) {
        for (const brxTReportItem &item : band->FItems) {
            if (const auto *text = std::get_if<brxTReportTextItem>(&item.FContent))
                names << text->FText.FieldNames();
            else if (const auto *barcode = std::get_if<brxTReportBarcodeItem>(&item.FContent))
                names << barcode->FText.FieldNames();
            else if (const auto *image = std::get_if<brxTReportImageItem>(&item.FContent))
                names << image->FField;
        }
    }
    return names;
}
