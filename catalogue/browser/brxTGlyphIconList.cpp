/*
 * Draws single characters of an icon font as square images in a requested colour. Add registers a
 * character and returns the index that Glyph and Icon take; each call draws the image anew, so one
 * entry can serve several colours.
 */
#include "catalogue/browser/brxTGlyphIconList.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// The glyph's share of the square: icon fonts draw to the edges of their em box.
constexpr double GlyphScale = 0.8;
constexpr double OutlineWidth = 1.4;

} // namespace

brxTGlyphIconList::brxTGlyphIconList(const QString &AFontFamily, int ASize, QObject *AParent)
    : QObject(AParent), FFontFamily(AFontFamily), FSize(ASize)
{}

int brxTGlyphIconList::Add(char32_t ACodePoint, bool AOutline)
{
    FItems.push_back({ACodePoint, AOutline});
    return Count() - 1;
}

bool brxTGlyphIconList::FontAvailable() const
{
    return QFontDatabase::families().contains(FFontFamily);
}

QImage brxTGlyphIconList::Glyph(int AIndex, const QColor &AColor) const
{
    QImage image(FSize, FSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // An unknown index or a missing font gives a fully transparent image of the normal size, not a
    // null one.
    if (AIndex < 0 || AIndex >= Count() || !FontAvailable())
        return image;
    const TItem &item = FItems[std::size_t(AIndex)];
    QFont font(FFontFamily);
    // The fraction is cut off: a size of 24 gives 19.2 and so a 19 pixel font.
    font.setPixelSize(int(FSize * GlyphScale));
    QPainterPath path;
    path.addText(0, 0, font, QString::fromUcs4(&item.FCodePoint, 1));
    // Centred by the drawn shape, so the font's baseline and side spacing do not shift the glyph.
    const QRectF box = path.boundingRect();
    path.translate(QPointF(FSize / 2.0, FSize / 2.0) - box.center());

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (item.FOutline) {
        painter.setPen(QPen(AColor, OutlineWidth));
        painter.setBrush(Qt::NoBrush);
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(AColor);
    }
    painter.drawPath(path);
    return image;
}

QIcon brxTGlyphIconList::Icon(int AIndex, const QColor &AColor) const
{
    return QIcon(QPixmap::fromImage(Glyph(AIndex, AColor)));
}
