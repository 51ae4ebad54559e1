/*
 * Encodes a text through libzint and paints the result with QPainter. Encode copies the shapes and
 * strings out of the encoder's symbol into a value of its own, so the symbol can be released
 * before anything is painted. Paint then maps those encoder units onto a target rectangle. A
 * failed encoding throws nothing: it leaves a message in FErrorText, which makes IsValid false and
 * is drawn in place of the bars. One table ties the names used in templates to the encoder
 * numbers.
 */
#include "platform/report/brxTReportBarcode.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <zint.h>

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

namespace {

const std::array<std::pair<const char *, int>, 10> Symbologies = {{
    {"code128", BARCODE_CODE128},
    {"code39", BARCODE_CODE39},
    {"ean13", BARCODE_EANX},
    {"upca", BARCODE_UPCA},
    {"itf14", BARCODE_ITF14},
    {"i2of5", BARCODE_C25INTER},
    {"qr", BARCODE_QRCODE},
    {"datamatrix", BARCODE_DATAMATRIX},
    {"pdf417", BARCODE_PDF417},
    {"aztec", BARCODE_AZTEC},
}};

struct TSymbolDeleter
{
    // Deleting the symbol also frees the vector lists it owns, so no pointer into them may outlive
    // it.
    void operator()(zint_symbol *ASymbol) const { ZBarcode_Delete(ASymbol); }
};
using TSymbol = std::unique_ptr<zint_symbol, TSymbolDeleter>;

} // namespace

std::optional<int> brxTReportBarcode::SymbologyByName(const QString &AName)
{
    for (const auto &[name, id] : Symbologies) {
        if (AName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return id;
    }
    return std::nullopt;
}

QStringList brxTReportBarcode::SymbologyNames()
{
    QStringList names;
    for (const auto &entry : Symbologies)
        names << QLatin1String(entry.first);
    return names;
}

brxTReportBarcode brxTReportBarcode::Encode(int ASymbology, const QString &AText, bool AShowText)
{
    brxTReportBarcode barcode;
    const TSymbol symbol(ZBarcode_Create());
    if (!symbol) {
        barcode.FErrorText = QStringLiteral("The barcode encoder has no memory left.");
        return barcode;
    }
    symbol->symbology = ASymbology;
    // Tells the encoder to read the bytes as UTF-8, which is what toUtf8 below supplies.
    symbol->input_mode = UNICODE_MODE;
    symbol->show_hrt = AShowText ? 1 : 0;
    const QByteArray data = AText.toUtf8();
    const int result = ZBarcode_Encode_and_Buffer_Vector(
        symbol.get(), reinterpret_cast<const unsigned char *>(data.constData()), static_cast<int>(data.size()), 0);
    // Results below ZINT_ERROR are mere warnings and still come with a usable symbol, so they
    // pass.
    if (result >= ZINT_ERROR || !symbol->vector) {
        barcode.FErrorText = QString::fromUtf8(symbol->errtxt);
        // IsValid looks only at the message, so a failure without one would count as a valid
        // barcode.
        if (barcode.FErrorText.isEmpty())
            barcode.FErrorText = QStringLiteral("The barcode cannot be encoded.");
        return barcode;
    }
    const zint_vector &vector = *symbol->vector;
    barcode.FSize = QSizeF(vector.width, vector.height);
    barcode.FFixedRatio = ZBarcode_Cap(ASymbology, ZINT_CAP_FIXED_RATIO) != 0;
    for (const zint_vector_rect *rect = vector.rectangles; rect; rect = rect->next)
        barcode.FBars.emplace_back(rect->x, rect->y, rect->width, rect->height);
    for (const zint_vector_string *text = vector.strings; text; text = text->next) {
        barcode.FTexts.push_back({QPointF(text->x, text->y), text->fsize, text->halign,
                                  QString::fromUtf8(reinterpret_cast<const char *>(text->text), text->length)});
    }
    return barcode;
}

void brxTReportBarcode::Paint(QPainter &APainter, const QRectF &ATarget, const QColor &AColor) const
{
    if (ATarget.isEmpty())
        return;
    APainter.save();
    if (!IsValid()) {
        APainter.setPen(Qt::red);
        APainter.drawText(ATarget, Qt::AlignCenter | Qt::TextWordWrap, FErrorText);
        APainter.restore();
        return;
    }
    double sx = ATarget.width() / FSize.width();
    double sy = ATarget.height() / FSize.height();
    QPointF origin = ATarget.topLeft();
    // One scale for both axes keeps modules square: a 50 x 50 symbol in a 200 x 100 target gets sx
    // 4 and sy 2, takes 2 for both and moves right by (200 - 100) / 2 = 50.
    if (FFixedRatio) {
        sx = sy = std::min(sx, sy);
        origin += QPointF((ATarget.width() - FSize.width() * sx) / 2, (ATarget.height() - FSize.height() * sy) / 2);
    }
    const auto toTarget = [&](const QRectF &ARect) {
        return QRectF(origin.x() + ARect.x() * sx, origin.y() + ARect.y() * sy, ARect.width() * sx,
                      ARect.height() * sy);
    };
    // A pen would add an outline to each bar and narrow the gaps between them.
    APainter.setPen(Qt::NoPen);
    APainter.setBrush(AColor);
    for (const QRectF &bar : FBars)
        APainter.drawRect(toTarget(bar));

    APainter.setPen(AColor);
    const double dpi = APainter.device() ? APainter.device()->logicalDpiY() : 96.0;
    for (const TText &text : FTexts) {
        QFont font(QStringLiteral("Sans Serif"));
        // Encoder units times the scale give device units, and 72 / dpi turns those into points:
        // size 7 at scale 4 on 96 dpi is 28 * 72 / 96 = 21 points. The floor of 1 is there because
        // Qt refuses a point size of zero or less.
        font.setPointSizeF(std::max(1.0, text.FSize * std::min(sx, sy) * 72.0 / dpi));
        const QFont deviceFont(font, APainter.device());
        APainter.setFont(deviceFont);
        const double width = QFontMetricsF(deviceFont).horizontalAdvance(text.FText);
        double x = origin.x() + text.FBaseline.x() * sx;
        // drawText starts at the left end of the text, so centred text moves back by half its
        // width and right-aligned text by all of it.
        if (text.FAlign == 0)
            x -= width / 2;
        else if (text.FAlign == 2)
            x -= width;
        APainter.drawText(QPointF(x, origin.y() + text.FBaseline.y() * sy), text.FText);
    }
    APainter.restore();
}
