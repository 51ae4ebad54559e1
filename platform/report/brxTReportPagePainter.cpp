/*
 * Paints one page that is already laid out. Paint moves each placed band by the margins, converts
 * it from millimetres to device units and clips to it, then works out the box of each item.
 * PaintItem picks the drawing by the type of the item's content, reading field values from the
 * source at the band's row. Page and row numbers travel in a local copy of the print info, so the
 * painter stays unchanged and pages can be painted in any order and more than once.
 */
#include "platform/report/brxTReportPagePainter.h"

#include "platform/report/brxTReportBarcode.h"

#include <QBuffer>
#include <QImageReader>
#include <QPaintDevice>
#include <QPainter>

#include <type_traits>

// An inch has 25.4 mm, so a device of 254 dpi gives 10 units per millimetre. The axes have
// separate factors because a device may resolve them differently. The painter must already be
// active, since its device is read at once.
struct brxTReportPagePainter::TDevice
{
    double FScaleX; // device units per millimetre
    double FScaleY;

    explicit TDevice(const QPainter &APainter)
    {
        const QPaintDevice *device = APainter.device();
        FScaleX = device->logicalDpiX() / 25.4;
        FScaleY = device->logicalDpiY() / 25.4;
    }

    QRectF Rect(const QRectF &AMillimetres) const
    {
        return {AMillimetres.x() * FScaleX, AMillimetres.y() * FScaleY, AMillimetres.width() * FScaleX,
                AMillimetres.height() * FScaleY};
    }
    // Pen widths have no direction, so the horizontal factor serves for them all.
    double Length(double AMillimetres) const { return AMillimetres * FScaleX; }
};

namespace {

Qt::Alignment Alignment(brxTReportHAlign AAlign, brxTReportVAlign AVAlign)
{
    Qt::Alignment result;
    switch (AAlign) {
    case brxTReportHAlign::Left:
        result = Qt::AlignLeft;
        break;
    case brxTReportHAlign::Center:
        result = Qt::AlignHCenter;
        break;
    case brxTReportHAlign::Right:
        result = Qt::AlignRight;
        break;
    }
    switch (AVAlign) {
    case brxTReportVAlign::Top:
        return result | Qt::AlignTop;
    case brxTReportVAlign::Center:
        return result | Qt::AlignVCenter;
    case brxTReportVAlign::Bottom:
        return result | Qt::AlignBottom;
    }
    return result;
}

// Centres the largest rectangle of ASize's proportions in the box: 400 x 200 in a 100 x 100 box
// becomes 100 x 50, moved down by 25. An empty or invalid size, as from an image whose size cannot
// be read, takes the whole box.
QRectF FitInto(const QSizeF &ASize, const QRectF &ABox)
{
    if (ASize.isEmpty())
        return ABox;
    const QSizeF fitted = ASize.scaled(ABox.size(), Qt::KeepAspectRatio);
    return {ABox.x() + (ABox.width() - fitted.width()) / 2, ABox.y() + (ABox.height() - fitted.height()) / 2,
            fitted.width(), fitted.height()};
}

} // namespace

brxTReportPagePainter::brxTReportPagePainter(const brxTReportTemplate &ATemplate, const brxTReportBoundSource &ASource,
                                             brxTReportPrintInfo AInfo)
    : FTemplate(&ATemplate), FSource(&ASource), FInfo(std::move(AInfo))
{}

const brxTReportBand &brxTReportPagePainter::Band(brxTReportBandKind AKind) const
{
    switch (AKind) {
    case brxTReportBandKind::PageHeader:
        return FTemplate->FPageHeader;
    case brxTReportBandKind::PageFooter:
        return FTemplate->FPageFooter;
    case brxTReportBandKind::Data:
        break;
    }
    return FTemplate->FData;
}

void brxTReportPagePainter::Paint(QPainter &APainter, const brxTReportPage &APage, int APageNumber) const
{
    const TDevice device(APainter);
    const QPointF margin(FTemplate->FMargins.left(), FTemplate->FMargins.top());
    brxTReportPrintInfo info = FInfo;
    info.FPage = APageNumber;
    for (const brxTReportPlacedBand &placed : APage.FBands) {
        const QRectF bandRect = placed.FRect.translated(margin);
        // Rows are stored from 0 and printed from 1. Headers and footers get 0, which prints
        // "[#row]" as nothing, though their fields are still read at placed.FRow.
        info.FRow = placed.FKind == brxTReportBandKind::Data ? placed.FRow + 1 : 0;
        APainter.save();
        // Intersecting respects a clip the caller has set. The save and restore around each band
        // are needed because the next band would otherwise be clipped to this one as well.
        APainter.setClipRect(device.Rect(bandRect), Qt::IntersectClip);
        for (const brxTReportItem &item : Band(placed.FKind).FItems) {
            const QRectF box = device.Rect(item.FBox.translated(bandRect.topLeft()));
            PaintItem(APainter, device, item, box, placed.FRow, info);
        }
        APainter.restore();
    }
}

void brxTReportPagePainter::PaintItem(QPainter &APainter, const TDevice &ADevice, const brxTReportItem &AItem,
                                      const QRectF &ABox, int ARow, const brxTReportPrintInfo &AInfo) const
{
    std::visit(
        [&](const auto &AContent) {
            using T = std::decay_t<decltype(AContent)>;
            if constexpr (std::is_same_v<T, brxTReportTextItem>) {
                PaintText(APainter, AContent, ABox, ARow, AInfo);
            } else if constexpr (std::is_same_v<T, brxTReportImageItem>) {
                PaintImage(APainter, AContent, ABox, ARow);
            } else if constexpr (std::is_same_v<T, brxTReportBarcodeItem>) {
                // The symbol is encoded anew at each painting, and a text that cannot be encoded
                // shows its message in the item's box.
                const QString text = AContent.FText.Evaluate(
                    [&](const QString &AName) { return FSource->Text(ARow, AName); }, AInfo);
                brxTReportBarcode::Encode(AContent.FSymbology, text, AContent.FShowText)
                    .Paint(APainter, ABox, AContent.FColor);
            } else if constexpr (std::is_same_v<T, brxTReportRectItem>) {
                // Qt draws a pen of width 0 as a one-pixel line, so a border without width has to
                // become NoPen.
                APainter.setPen(AContent.FBorder.isValid() && AContent.FBorderWidth > 0
                                    ? QPen(AContent.FBorder, ADevice.Length(AContent.FBorderWidth))
                                    : QPen(Qt::NoPen));
                APainter.setBrush(AContent.FFill.isValid() ? QBrush(AContent.FFill) : QBrush(Qt::NoBrush));
                APainter.drawRect(ABox);
            } else {
                // A content type added to the variant stops the build here until it has a branch
                // of its own.
                static_assert(std::is_same_v<T, brxTReportLineItem>);
                APainter.setPen(QPen(AContent.FColor, ADevice.Length(AContent.FLineWidth)));
                // The line is the box's falling diagonal, so a box of height 0 gives a horizontal
                // line.
                APainter.drawLine(ABox.topLeft(), ABox.bottomRight());
            }
        },
        AItem.FContent);
}

void brxTReportPagePainter::PaintText(QPainter &APainter, const brxTReportTextItem &AText, const QRectF &ABox,
                                      int ARow, const brxTReportPrintInfo &AInfo) const
{
    const QString text =
        AText.FText.Evaluate([&](const QString &AName) { return FSource->Text(ARow, AName); }, AInfo);
    if (text.isEmpty())
        return;
    APainter.setFont(QFont(AText.FFont, APainter.device()));
    APainter.setPen(AText.FColor);
    int flags = static_cast<int>(Alignment(AText.FAlign, AText.FVAlign));
    if (AText.FWrap)
        flags |= Qt::TextWordWrap;
    // drawText may run past its rectangle, so the box is also set as the clip, which ends with
    // this item.
    APainter.save();
    APainter.setClipRect(ABox, Qt::IntersectClip);
    APainter.drawText(ABox, flags, text);
    APainter.restore();
}

void brxTReportPagePainter::PaintImage(QPainter &APainter, const brxTReportImageItem &AImage, const QRectF &ABox,
                                       int ARow) const
{
    QByteArray bytes = FSource->Blob(ARow, AImage.FField);
    if (bytes.isEmpty())
        return;
    // The buffer works on bytes without copying it, so bytes must outlive both buffer and reader.
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    // With stored rotation ignored, the size asked for next has the same orientation as the
    // decoded image.
    reader.setAutoTransform(false);
    const QSize natural = reader.size();
    const QRectF target = AImage.FKeepAspect ? FitInto(natural, ABox) : ABox;
    // Decoding at the printed size keeps large previews cheap; JPEG scales while decoding.
    const QSize printed = target.size().toSize();
    // Only an image larger than its target both ways is scaled by the reader: 4000 x 3000 for a
    // 400 x 300 target decodes at 400 x 300. The rest decode at full size and drawImage fits them.
    if (natural.isValid() && printed.width() < natural.width() && printed.height() < natural.height() &&
        !printed.isEmpty())
        reader.setScaledSize(printed);
    const QImage image = reader.read();
    // Bytes that do not decode leave the box empty, without a message.
    if (image.isNull())
        return;
    APainter.save();
    APainter.setRenderHint(QPainter::SmoothPixmapTransform);
    APainter.drawImage(target, image);
    APainter.restore();
}
