#pragma once

#include "platform/report/brxTReportExpression.h"

#include <QColor>
#include <QFont>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>

#include <variant>
#include <vector>

// A report template: the page, the bands and the items they print. Templates are files of
// our own, read by brxTReportTemplateReader; they keep the names the program loads
// ("Images - Detail.fr3", "Profile - Detail.fr3", "BarcodesTwoColumn.fr3", ...).
//
// File format: one UTF-8 JSON object. Lengths are millimetres, font sizes points, colours
// "#RRGGBB". Every key is checked: an unknown key, a value of the wrong type or out of its
// range makes the whole template fail with a message naming the key.
//
//   {
//     "format": "vantorix-report",          required, names the file kind
//     "version": 1,                         required; newer versions are refused
//     "title": "Images - Detail",           optional: the PDF document title, [#title]
//     "page": {                             optional
//       "size": "A4",                       A3 A4 A5 A6 B5 Letter Legal, or [width, height]
//       "orientation": "portrait",          or "landscape"
//       "margins": [10, 10, 10, 10]         left, top, right, bottom (default 10 each)
//     },
//     "pageHeader": BAND,                   optional: at the top of every page
//     "pageFooter": BAND,                   optional: at the bottom of every page
//     "data": BAND + {                      required: printed once per row of its source
//       "source": "frxDBDataset1",          the row source's name, bound by the caller
//       "columns": 1,                       1 to 3 columns side by side
//       "columnGap": 0,                     space between columns
//       "columnOrder": "across",            "across" fills a line first, "down" a column
//       "rowsPerPage": 0                    > 0: each row gets 1/n of the height left for
//     }                                     data, in place of "height" (2 columns and 2
//                                           rows a page give 4 labels a page)
//   }
//
//   BAND = { "height": 12, "items": [ ITEM, ... ] }
//
//   ITEM: "type" and the box "x", "y", "width", "height" inside the band (a band clips its
//   items), plus per type:
//     "text":    "text" (an expression, below), "font": {"family": "Sans Serif",
//                "size": 10, "bold": false, "italic": false}, "color", "align" (left,
//                center, right), "valign" (top, center, bottom), "wrap" (true)
//     "image":   "field" (a blob field holding a JPEG or PNG), "keepAspect" (true);
//                centred in its box; an empty or unreadable blob leaves the box empty
//     "barcode": "text" (expression), "symbology" (code128, code39, ean13, upca, itf14,
//                i2of5, qr, datamatrix, pdf417, aztec), "showText" (true), "color";
//                data the symbology cannot encode prints the encoder's message instead
//     "rect":    "fill" and/or "border" colours, "borderWidth" (0.2)
//     "line":    from the box's top left to its bottom right; "color", "lineWidth" (0.2)
//
// Expressions are literal text with fields in brackets: "[NAME]" is the field NAME of
// the data band's current row (in a page header or footer: the page's first row);
// "[#page]", "[#pages]", "[#row]", "[#date]", "[#time]" and "[#title]" are the page
// number, page count, row number, print date and time and the template's title; "[["
// writes a "[". Field names compare without letter case.

enum class brxTReportHAlign
{
    Left,
    Center,
    Right
};

enum class brxTReportVAlign
{
    Top,
    Center,
    Bottom
};

struct brxTReportTextItem
{
    brxTReportExpression FText;
    QFont FFont;
    QColor FColor = Qt::black;
    brxTReportHAlign FAlign = brxTReportHAlign::Left;
    brxTReportVAlign FVAlign = brxTReportVAlign::Top;
    bool FWrap = true;
};

struct brxTReportImageItem
{
    QString FField;
    bool FKeepAspect = true;
};

struct brxTReportBarcodeItem
{
    brxTReportExpression FText;
    int FSymbology = 0; // the encoder's symbology number
    bool FShowText = true;
    QColor FColor = Qt::black;
};

struct brxTReportRectItem
{
    QColor FFill;   // invalid: not filled
    QColor FBorder; // invalid: no border
    double FBorderWidth = 0.2;
};

struct brxTReportLineItem
{
    QColor FColor = Qt::black;
    double FLineWidth = 0.2;
};

struct brxTReportItem
{
    QRectF FBox; // millimetres, relative to the band's top left
    std::variant<brxTReportTextItem, brxTReportImageItem, brxTReportBarcodeItem, brxTReportRectItem,
                 brxTReportLineItem>
        FContent;
};

struct brxTReportBand
{
    bool FPresent = false;
    double FHeight = 0; // millimetres
    std::vector<brxTReportItem> FItems;
};

struct brxTReportDataBand : brxTReportBand
{
    QString FSource;
    int FColumns = 1;
    double FColumnGap = 0;
    bool FDownFirst = false;
    int FRowsPerPage = 0; // 0: FHeight decides
};

struct brxTReportTemplate
{
    static constexpr int FormatVersion = 1;

    QString FTitle;
    QPageSize FPageSize = QPageSize(QPageSize::A4);
    QPageLayout::Orientation FOrientation = QPageLayout::Portrait;
    QMarginsF FMargins = QMarginsF(10, 10, 10, 10);
    brxTReportBand FPageHeader;
    brxTReportBand FPageFooter;
    brxTReportDataBand FData;

    // The paper in the template's orientation, margins kept by the template itself: the
    // page is painted from the paper's corner on every device.
    QPageLayout PageLayout() const;
    // Width and height left inside the margins, in millimetres.
    QSizeF ContentSize() const;
    // Every field name the items read, in template order (names may repeat).
    QStringList FieldNames() const;
};
