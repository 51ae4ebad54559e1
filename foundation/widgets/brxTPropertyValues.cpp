/*
 * Shows rows of property and value texts that live in FItems, not in the table's own items. The
 * table supplies only geometry and scrolling; its delegate fetches the row through Item and the
 * font through CellFont, then paints the cell itself. Because the table's model knows nothing of
 * these texts and colours, methods that change the look of existing rows ask the viewport to
 * repaint. Column widths are set separately, by AutoSizeGridColumn and AdjustValsColumnWidth.
 */
#include "foundation/widgets/brxTPropertyValues.h"

#include "foundation/skin/BRXTsSkinManager.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

// Draws the grid's cells from its rows, in the skin's colours.
class brxTPropertyValuesDelegate : public QStyledItemDelegate
{
public:
    explicit brxTPropertyValuesDelegate(brxTPropertyValues *AGrid) : QStyledItemDelegate(AGrid), FGrid(AGrid) {}

    // Paints the whole cell without calling the base class, so no selection or focus marks appear.
    void paint(QPainter *APainter, const QStyleOptionViewItem &AOption, const QModelIndex &AIndex) const override
    {
        const BRXTsSkinManager *manager = BRXTsSkinManager::DefaultManager();
        const brxTPropertyValueItem *item = FGrid->Item(AIndex.row());
        // Item is null for a table row beyond FItems, which happens when the row count is larger
        // than ItemCount; such a row stays unpainted.
        if (!manager || !manager->IsSkinned() || !item)
            return;
        const QRect cell = AOption.rect;
        APainter->fillRect(cell, delphi::ColorToQColor(manager->SkinColors().ActiveEditColor()));
        if (AIndex.column() > 1)
            return;
        const bool property = AIndex.column() == 0;
        const brxTPropertyValueItemText &text = property ? item->Prop() : item->Val();
        // The property text is inset by 6 on the left and 4 on the right, which keeps it clear of
        // the value column. The value text uses the full cell.
        const QRect area = property ? cell.adjusted(6, 0, -4, 0) : cell;
        // The table's own grid is off, so the one vertical line between the columns is drawn here,
        // on the left edge of the value cell.
        if (!property && FGrid->ShowVertGridLine()) {
            APainter->setPen(delphi::ColorToQColor(manager->SkinColors().GlobalFontColor()));
            APainter->drawLine(cell.topLeft(), cell.bottomLeft());
        }
        const QFont font = FGrid->CellFont(text);
        APainter->setFont(font);
        APainter->setPen(delphi::ColorToQColor(text.Color));
        // Measured with the same font the painter uses, so the ellipsis falls where the text would
        // really leave the area. A column narrower than the insets gives a negative width, which
        // is raised to 0.
        const QString shown = QFontMetrics(font).elidedText(text.Text, Qt::ElideRight, std::max(0, area.width()));
        // Only the horizontal part of the stored alignment counts; the text is always centred
        // vertically.
        const Qt::Alignment horizontal = text.Alignment & Qt::AlignHorizontal_Mask;
        APainter->drawText(area, static_cast<int>(horizontal | Qt::AlignVCenter | Qt::TextSingleLine), shown);
    }

private:
    brxTPropertyValues *FGrid;
};

} // namespace

brxTPropertyValues::brxTPropertyValues(QWidget *AParent) : QTableWidget(AParent)
{
    setItemDelegate(new brxTPropertyValuesDelegate(this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Lowered before the default size is set, because the style's own minimum could otherwise
    // force rows taller than FRowHeight.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(FRowHeight);
    setShowGrid(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    setWordWrap(false);
    setColumnCount(2);
    FCreating = false;
}

brxTPropertyValues::~brxTPropertyValues() = default;

// Only stores the row. The table shows it once the row count covers it.
void brxTPropertyValues::AddItem(const QString &AProperty, const QString &AValue, brxTFontStyles APropertyStyle,
                                 brxTFontStyles AValueStyles, Qt::Alignment APropertyAlignment,
                                 Qt::Alignment AValueAlignment, delphi::TColor APropColor, delphi::TColor AValColor)
{
    brxTPropertyValueItem item;
    item.Prop() = {APropertyStyle, APropertyAlignment, AProperty, APropColor};
    item.Val() = {AValueStyles, AValueAlignment, AValue, AValColor};
    FItems.push_back(std::move(item));
}

// The pointer leads into FItems, so it must not be kept across an AddItem, which may move the rows
// in memory.
const brxTPropertyValueItem *brxTPropertyValues::Item(int ARow) const
{
    return ARow >= 0 && ARow < ItemCount() ? &FItems[static_cast<std::size_t>(ARow)] : nullptr;
}

void brxTPropertyValues::UpdateValuebyProp(const QString &AProp, const QString &AText)
{
    const auto row = std::find_if(FItems.begin(), FItems.end(), [&AProp](const brxTPropertyValueItem &AItem) {
        return AItem.Prop().Text.compare(AProp, Qt::CaseInsensitive) == 0;
    });
    if (row == FItems.end())
        return;
    row->Val().Text = AText;
    viewport()->update();
}

void brxTPropertyValues::UpdateColors(delphi::TColor APropColor, delphi::TColor AValColor)
{
    for (brxTPropertyValueItem &item : FItems) {
        item.Prop().Color = APropColor;
        item.Val().Color = AValColor;
    }
    viewport()->update();
}

void brxTPropertyValues::AdjustValsColumnWidth()
{
    if (columnCount() < 2)
        return;
    const int scrollBar = verticalScrollBar()->isVisible() ? ScrollBarAllowance : 0;
    // The property column keeps its width and the value column absorbs the change: width 300 with
    // a property column of 100 leaves 200, or 184 with the scroll bar visible. A property column
    // wider than the grid leaves 0.
    setColumnWidth(1, std::max(0, width() - columnWidth(0) - scrollBar));
}

void brxTPropertyValues::AutoSizeGridColumn(int AColumn, int AMin, int AMax)
{
    if (AColumn != 0 && AColumn != 1)
        return;
    QFont measuring = font();
    measuring.setPointSize(FFontSize);
    const QFontMetrics metrics(measuring);
    int widest = 0;
    for (const brxTPropertyValueItem &item : FItems) {
        const int width = metrics.horizontalAdvance(AColumn == 0 ? item.Prop().Text : item.Val().Text);
        // With AMin 50 and AMax 200, a widest text of 120 gives a column of 120 + 1 + 15 = 136,
        // while a text of 250 ends the scan and gives 216. No rows at all give 66.
        if (width > AMax) {
            widest = AMax;
            break;
        }
        widest = std::max(widest, width);
    }
    setColumnWidth(AColumn, std::max(widest, AMin) + GridLineWidth + 15);
}

void brxTPropertyValues::SetShowVertGridLine(bool AShow)
{
    FShowVertGridLine = AShow;
    viewport()->update();
}

// Affects drawing and later measuring only; column widths and row heights stay until they are set
// again.
void brxTPropertyValues::SetFontSize(int APoints)
{
    FFontSize = APoints;
    viewport()->update();
}

void brxTPropertyValues::SetRowHeight(int APixels)
{
    FRowHeight = APixels;
    // The default size serves rows added later; the loop below sets the rows that already exist.
    verticalHeader()->setDefaultSectionSize(APixels);
    for (int row = 0; row < rowCount(); ++row)
        setRowHeight(row, APixels);
}

QFont brxTPropertyValues::CellFont(const brxTPropertyValueItemText &ACell) const
{
    QFont cellFont = font();
    cellFont.setPointSize(FFontSize);
    cellFont.setBold(ACell.Styles.testFlag(fsBold));
    cellFont.setItalic(ACell.Styles.testFlag(fsItalic));
    cellFont.setUnderline(ACell.Styles.testFlag(fsUnderline));
    return cellFont;
}

void brxTPropertyValues::resizeEvent(QResizeEvent *AEvent)
{
    QTableWidget::resizeEvent(AEvent);
    // FCreating is cleared at the end of the constructor, so columns are not adjusted before they
    // are set up.
    if (!FCreating)
        AdjustValsColumnWidth();
}
