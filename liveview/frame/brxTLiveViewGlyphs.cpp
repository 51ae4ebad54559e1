/*
 * Paints small button pictures on request. Icon looks the button name up in a table of paint
 * functions, prepares a transparent pixmap with a scaled painter and lets the matching function
 * draw in 16-unit coordinates. Each call uses a new painter, so a pen or brush set by one glyph
 * cannot affect another.
 */
#include "liveview/frame/brxTLiveViewGlyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Glyphs are drawn on a 16-unit square, at twice the pixels for sharp high-density screens.
constexpr int Units = 16;
constexpr qreal PixelsPerUnit = 2.0;

const QColor RecordRed(0xE0, 0x20, 0x20);

void HideOverlays(QPainter &APainter, const QColor &AInk)
{
    // Two stacked layers, struck through.
    APainter.setPen(QPen(AInk, 1.2));
    APainter.drawRect(QRectF(2.5, 5.5, 8, 7));
    APainter.drawRect(QRectF(5.5, 2.5, 8, 7));
    APainter.setPen(QPen(AInk, 1.6));
    APainter.drawLine(QPointF(2, 14), QPointF(14, 2));
}

// The ink parameter is unnamed because this glyph ignores it, but the signature must match the
// table's function pointer.
void Record(QPainter &APainter, const QColor &)
{
    APainter.setPen(Qt::NoPen);
    APainter.setBrush(RecordRed);
    APainter.drawEllipse(QRectF(3, 3, 10, 10));
}

void Histogram(QPainter &APainter, const QColor &AInk)
{
    APainter.setPen(Qt::NoPen);
    APainter.setBrush(AInk);
    const qreal heights[] = {4, 9, 12, 7, 3};
    // Bars stand on y = 14, so the height of 12 starts at y = 2. The last bar spans x = 12 to 14.
    for (int i = 0; i < 5; ++i)
        APainter.drawRect(QRectF(2 + i * 2.5, 14 - heights[i], 2, heights[i]));
}

void Capture(QPainter &APainter, const QColor &AInk)
{
    // A camera: its body with the finder's hump, and the lens.
    QPainterPath body;
    body.addRoundedRect(QRectF(1.5, 4.5, 13, 9), 1.5, 1.5);
    body.addRect(QRectF(5.5, 2.5, 5, 2));
    APainter.setPen(QPen(AInk, 1.2));
    // Merges body and hump, which meet at y = 4.5, into one outline.
    APainter.drawPath(body.simplified());
    APainter.drawEllipse(QRectF(5, 6, 6, 6));
}

const struct
{
    const char *FButton;
    void (*FPaint)(QPainter &, const QColor &);
} Glyphs[] = {
    {"btnHideAll", &HideOverlays},
    {"btnRecord", &Record},
    {"btnLVHistogram", &Histogram},
    {"btnShoot", &Capture},
};

} // namespace

QIcon brxTLiveViewGlyphs::Icon(const QString &AButton, const QColor &AInk)
{
    for (const auto &glyph : Glyphs) {
        if (AButton != QLatin1String(glyph.FButton))
            continue;
        QPixmap pixmap(int(Units * PixelsPerUnit), int(Units * PixelsPerUnit));
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(PixelsPerUnit, PixelsPerUnit);
        glyph.FPaint(painter, AInk);
        painter.end();
        // Set after painting: a painter on a pixmap with ratio 2 already scales by 2, and the
        // explicit scale would double that. The 32-pixel pixmap then counts as 16 units wide.
        pixmap.setDevicePixelRatio(PixelsPerUnit);
        return QIcon(pixmap);
    }
    return {};
}
