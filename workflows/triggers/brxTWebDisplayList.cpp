/*
 * Edits one list widget from the selection in another; the widgets hold all the state, and Remove
 * and Clear both refill an emptied list through AddFirstAvailable.
 */
#include "workflows/triggers/brxTWebDisplayList.h"

#include <QListWidget>

void brxTWebDisplayList::Add()
{
    const QListWidgetItem *item = FAvailable.currentItem();
    if (!item || !FAvailable.selectedItems().contains(item))
        return;
    // Items are compared by their whole text, so adding a caption already shown does nothing.
    if (FDisplay.findItems(item->text(), Qt::MatchExactly).isEmpty())
        FDisplay.addItem(item->text());
}

void brxTWebDisplayList::Remove()
{
    const int row = FDisplay.currentRow();
    if (row < 0 || !FDisplay.currentItem()->isSelected())
        return;
    delete FDisplay.takeItem(row);
    if (FDisplay.count() == 0) {
        AddFirstAvailable();
        return;
    }
    FDisplay.setCurrentRow(row > 0 ? row - 1 : 0);
}

void brxTWebDisplayList::Clear()
{
    FDisplay.clear();
    AddFirstAvailable();
}

void brxTWebDisplayList::MoveUp()
{
    const int row = FDisplay.currentRow();
    if (row > 0)
        Exchange(row, row - 1);
}

void brxTWebDisplayList::MoveDown()
{
    const int row = FDisplay.currentRow();
    if (row >= 0 && row < FDisplay.count() - 1)
        Exchange(row, row + 1);
}

void brxTWebDisplayList::AddFirstAvailable()
{
    if (FAvailable.count() == 0)
        return;
    // Add reads the current, selected item, so the row must be chosen first.
    FAvailable.setCurrentRow(0);
    Add();
}

void brxTWebDisplayList::Exchange(int ARow, int AOther)
{
    // takeItem hands over ownership and closes the gap: moving row 1 to 2 lifts the old row 2 to
    // 1, and the item goes in after it.
    QListWidgetItem *item = FDisplay.takeItem(ARow);
    FDisplay.insertItem(AOther, item);
    FDisplay.setCurrentRow(AOther);
}
