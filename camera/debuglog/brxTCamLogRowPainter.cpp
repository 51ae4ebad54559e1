/*
 * Draws one log row: lead text, a coloured status mark, then the row text, which starts at a
 * different offset inside a batch. What to write comes from brxTCamLogRows; sizes and mark colours
 * are settled here, while the caller passes in the row's own colours.
 */
#include "camera/debuglog/brxTCamLogRowPainter.h"

#include "foundation/delphi/DelphiMath.h"

#include <QPainter>

#include <algorithm>

int brxTCamLogRowPainter::RowHeight(int ALogicalDpi)
{
    // Grows with the dpi but never shrinks: 144 dpi gives one and a half times BaseRowHeight, 72
    // dpi still the full one.
    return std::max(BaseRowHeight, delphi::MulDiv(BaseRowHeight, ALogicalDpi, 96));
}

QColor brxTCamLogRowPainter::MarkColor(brxTCamLogRows::TMark AMark)
{
    switch (AMark) {
    case brxTCamLogRows::TMark::Started:
        return Qt::white;
    case brxTCamLogRows::TMark::Succeeded:
        return QColor(0x00, 0xFF, 0x00);
    case brxTCamLogRows::TMark::Failed:
        return QColor(0xFF, 0x00, 0x00);
    // An event's mark is black like its outline, so it shows as a solid black box.
    case brxTCamLogRows::TMark::Event:
    case brxTCamLogRows::TMark::None:
        break;
    }
    return Qt::black;
}

void brxTCamLogRowPainter::Paint(QPainter &APainter, const QRect &ARow, const brxTCamLogItem &AItem,
                                 bool AInBatch, const TColors &AColors)
{
    APainter.save();
    APainter.fillRect(ARow, AColors.FRow);
    QFont font = APainter.font();
    font.setPointSize(FontPointSize);
    APainter.setFont(font);
    APainter.setPen(AColors.FText);
    const int textHeight = ARow.height();
    APainter.drawText(QRect(ARow.left() + LeadX, ARow.top(), MarkLeft - LeadX, textHeight),
                      Qt::AlignLeft | Qt::AlignVCenter, brxTCamLogRows::LeadText(AItem));

    const brxTCamLogRows::TMark mark = brxTCamLogRows::Mark(AItem);
    if (mark != brxTCamLogRows::TMark::None) {
        const QRect outline(ARow.left() + MarkLeft, ARow.top() + 2, MarkRight - MarkLeft, ARow.height() - 4);
        APainter.fillRect(outline, Qt::black);
        APainter.fillRect(outline.adjusted(1, 1, -1, -1), MarkColor(mark));
    }

    const int textX = AInBatch ? BatchTextX : TextX;
    // A row narrower than textX gets width 0 rather than a negative one.
    APainter.drawText(QRect(ARow.left() + textX, ARow.top(), std::max(0, ARow.width() - textX), textHeight),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, brxTCamLogRows::RowText(AItem));
    APainter.restore();
}
