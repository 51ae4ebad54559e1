#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QPainter;

// One barcode symbol encoded by libzint and kept as vector shapes, so it prints sharp at
// any resolution: the same shapes go to the preview, the printer and the PDF.
class brxTReportBarcode
{
public:
    // The symbology names templates use ("code128", "qr", ...), and their encoder numbers.
    static std::optional<int> SymbologyByName(const QString &AName);
    static QStringList SymbologyNames();

    // Encodes AText (UTF-8 input). A text the symbology cannot carry gives an invalid
    // barcode with the encoder's message.
    static brxTReportBarcode Encode(int ASymbology, const QString &AText, bool AShowText);

    bool IsValid() const { return FErrorText.isEmpty(); }
    QString ErrorText() const { return FErrorText; }
    // The symbol's own size in the encoder's units, quiet zones and text included.
    QSizeF NaturalSize() const { return FSize; }
    // Two-dimensional symbols keep their proportions; linear ones stretch to the box.
    bool KeepsAspect() const { return FFixedRatio; }

    // Paints the symbol into ATarget (device units) in AColor; the human-readable text in
    // the same colour. An invalid barcode paints its message instead.
    void Paint(QPainter &APainter, const QRectF &ATarget, const QColor &AColor) const;

private:
    struct TText
    {
        QPointF FBaseline; // encoder units; x is where the alignment refers to
        double FSize = 0;  // encoder units
        int FAlign = 0;    // 0 centre, 1 left, 2 right
        QString FText;
    };

    QString FErrorText;
    QSizeF FSize;
    bool FFixedRatio = false;
    std::vector<QRectF> FBars;
    std::vector<TText> FTexts;
};
