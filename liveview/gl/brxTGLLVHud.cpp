/*
 * Fills a band across the top of the viewer and centres the message in it, taking the band's
 * height from the current font.
 */
#include "liveview/gl/brxTGLLVHud.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

void brxTGLLVHud::SetFont(const QString &AName, int APointSize)
{
    FFont = QFont(AName);
    if (APointSize > 0)
        FFont.setPointSize(APointSize);
}

int brxTGLLVHud::BandHeight() const
{
    // A font 70 pixels high needs 72, so the band stays at 80; one 90 high makes it 92.
    return std::max(TitleHeight, QFontMetrics(FFont).height() + 2 * Spacing);
}

void brxTGLLVHud::Paint(QPainter &APainter) const
{
    if (!Visible())
        return;
    const QRect band(0, 0, FViewerWidth, BandHeight());
    QColor back = delphi::ColorToQColor(FBackColor);
    back.setAlphaF(std::clamp(FBackOpacity, 0.0f, 1.0f));
    APainter.fillRect(band, back);
    APainter.setFont(FFont);
    APainter.setPen(delphi::ColorToQColor(FTextColor));
    APainter.drawText(band, Qt::AlignCenter, FText);
}
