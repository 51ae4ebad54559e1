#pragma once

#include <QStyledItemDelegate>

class brxTCamLogRows;

// Draws the command stack's rows with brxTCamLogRowPainter in the colours the skin's
// colour profile gives each row (odd, even, selected, disabled), at the fixed row height.
class brxTCamLogRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    brxTCamLogRowDelegate(const brxTCamLogRows &ARows, QObject *AParent);

    void paint(QPainter *APainter, const QStyleOptionViewItem &AOption, const QModelIndex &AIndex) const override;
    QSize sizeHint(const QStyleOptionViewItem &AOption, const QModelIndex &AIndex) const override;

private:
    const brxTCamLogRows &FRows;
};
