/*
 * Lays panels side by side from the left edge and paints them in index order. Positions are not
 * stored: PanelRect adds up the widths before a panel. An index out of range reads as width 0 or
 * empty text, and setting it does nothing.
 */
#include "foundation/widgets/TsStatusBar.h"

#include <QPainter>

namespace {
constexpr int TextIndent = 3; // space before a panel's text
} // namespace

TsStatusBar::TsStatusBar(QWidget *AParent) : QFrame(AParent)
{
    setFixedHeight(DefaultHeight);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void TsStatusBar::AddPanel(int AWidth)
{
    FPanels.push_back({std::max(0, AWidth), QString()});
    update();
}

int TsStatusBar::PanelWidth(int AIndex) const
{
    return AIndex >= 0 && AIndex < FPanels.size() ? FPanels[AIndex].FWidth : 0;
}

void TsStatusBar::SetPanelWidth(int AIndex, int AWidth)
{
    if (AIndex < 0 || AIndex >= FPanels.size())
        return;
    FPanels[AIndex].FWidth = std::max(0, AWidth);
    // A new width shifts the panels after it, so the whole bar is repainted; a new text needs only
    // its own panel.
    update();
}

QString TsStatusBar::PanelText(int AIndex) const
{
    return AIndex >= 0 && AIndex < FPanels.size() ? FPanels[AIndex].FText : QString();
}

void TsStatusBar::SetPanelText(int AIndex, const QString &AText)
{
    if (AIndex < 0 || AIndex >= FPanels.size() || FPanels[AIndex].FText == AText)
        return;
    FPanels[AIndex].FText = AText;
    update(PanelRect(AIndex));
}

QRect TsStatusBar::PanelRect(int AIndex) const
{
    // Widths of 50, 80 and 60 put panel 2 at 130.
    int left = 0;
    for (int i = 0; i < AIndex && i < FPanels.size(); ++i)
        left += FPanels[i].FWidth;
    return QRect(left, 0, PanelWidth(AIndex), height());
}

void TsStatusBar::SetSizeGrip(bool AValue)
{
    FSizeGrip = AValue;
    update();
}

void TsStatusBar::paintEvent(QPaintEvent *AEvent)
{
    QFrame::paintEvent(AEvent);
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.setPen(palette().color(QPalette::WindowText));
    for (int i = 0; i < FPanels.size(); ++i) {
        const QRect panel = PanelRect(i);
        // Left edges never decrease, so the panels after this one are outside too.
        if (panel.left() >= width())
            break;
        if (i > 0)
            painter.drawLine(panel.left() - 1, 2, panel.left() - 1, height() - 3);
        painter.save();
        // The separator is drawn in the last column of the panel before it; ending the clip two
        // pixels early keeps text off it. The clip is undone before the next separator.
        painter.setClipRect(panel.adjusted(0, 0, -2, 0));
        painter.drawText(panel.adjusted(TextIndent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         FPanels[i].FText);
        painter.restore();
    }
}
