/*
 * Connects the list view to the log rows: the view supplies position and state, FRows the content
 * at the same row number, and brxTCamLogRowPainter does the drawing. The model's own text is not
 * drawn.
 */
#include "camera/debuglog/brxTCamLogRowDelegate.h"

#include "camera/debuglog/brxTCamLogRowPainter.h"
#include "camera/debuglog/brxTCamLogRows.h"
#include "foundation/skin/BRXTsSkinManager.h"

#include <QPainter>
#include <QWidget>

namespace {

// Asks the skin first, which is given the row number as well as the state; the palette fallback
// tells only selected rows from the others.
brxTCamLogRowPainter::TColors RowColors(int ARow, const QStyleOptionViewItem &AOption)
{
    if (BRXTsSkinManager *manager = BRXTsSkinManager::DefaultManager()) {
        const brxTGridListColors colors = manager->brxColorProfile()->CalcGridListColors(
            ARow, brxTColorProfile::DrawStateFromOwnerDrawState(AOption.state));
        return {delphi::ColorToQColor(colors.Row), delphi::ColorToQColor(colors.Text)};
    }
    // No skin: the desktop's colours.
    const bool selected = AOption.state.testFlag(QStyle::State_Selected);
    return {AOption.palette.color(selected ? QPalette::Highlight : QPalette::Base),
            AOption.palette.color(selected ? QPalette::HighlightedText : QPalette::Text)};
}

} // namespace

// Keeps a reference, so ARows must outlive any painting.
brxTCamLogRowDelegate::brxTCamLogRowDelegate(const brxTCamLogRows &ARows, QObject *AParent)
    : QStyledItemDelegate(AParent), FRows(ARows)
{}

void brxTCamLogRowDelegate::paint(QPainter *APainter, const QStyleOptionViewItem &AOption,
                                  const QModelIndex &AIndex) const
{
    const int row = AIndex.row();
    if (row < 0 || row >= FRows.Count())
        return;
    brxTCamLogRowPainter::Paint(*APainter, AOption.rect, FRows.At(row), FRows.InBatch(row), RowColors(row, AOption));
}

QSize brxTCamLogRowDelegate::sizeHint(const QStyleOptionViewItem &AOption, const QModelIndex &) const
{
    // Without a widget, 96 dpi stands in, at which the height is the unscaled base height.
    const int dpi = AOption.widget ? AOption.widget->logicalDpiY() : 96;
    return QSize(AOption.rect.width(), brxTCamLogRowPainter::RowHeight(dpi));
}
