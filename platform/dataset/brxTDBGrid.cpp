/*
 * Keeps the view's selection and the dataset's current row in step. A row reported by the model
 * moves the selection, and a row picked in the view is set in the dataset; one shared flag stops
 * either move from setting off the other. Enter becomes a signal, and other keys keep the table
 * view's behaviour.
 */
#include "platform/dataset/brxTDBGrid.h"

#include "platform/dataset/brxTDataGridModel.h"
#include "platform/dataset/brxTDataSet.h"
#include "platform/dataset/brxTDataSource.h"

#include <QHeaderView>
#include <QKeyEvent>

brxTDBGrid::brxTDBGrid(QWidget *AParent) : QTableView(AParent), FModel(new brxTDataGridModel(this))
{
    setModel(FModel);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    connect(FModel, &brxTDataGridModel::CurrentRowChanged, this, &brxTDBGrid::FollowDataSet);
    // This has to follow setModel, which gives the view a new selection model; a connection made
    // earlier would be to the old one.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, &brxTDBGrid::FollowUser);
}

brxTDataSource *brxTDBGrid::DataSource() const
{
    return FModel->DataSource();
}

void brxTDBGrid::SetDataSource(brxTDataSource *ASource)
{
    FModel->SetDataSource(ASource);
}

void brxTDBGrid::SetFields(const QStringList &AFields)
{
    FModel->SetFields(AFields);
}

void brxTDBGrid::FollowDataSet(int ARow)
{
    if (FFollowing)
        return;
    FFollowing = true;
    if (ARow < 0) {
        selectionModel()->clearCurrentIndex();
        clearSelection();
    } else {
        // The user's column is kept when the row changes; without a current index the column is
        // -1, and 0 is used.
        const QModelIndex target = FModel->index(ARow, std::max(0, currentIndex().column()));
        selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(target);
    }
    FFollowing = false;
}

void brxTDBGrid::FollowUser(const QModelIndex &ACurrent)
{
    if (FFollowing || !ACurrent.isValid())
        return;
    brxTDataSet *dataSet = FModel->DataSet();
    // The extra row shown while appending has no record number yet: with 5 records it is grid row
    // 5, and picking it changes nothing.
    if (!dataSet || !dataSet->Active() || ACurrent.row() >= dataSet->RecordCount())
        return;
    FFollowing = true;
    // Record numbers start at 1 and grid rows at 0, so grid row 0 is record 1.
    dataSet->SetRecNo(ACurrent.row() + 1);
    FFollowing = false;
}

void brxTDBGrid::keyPressEvent(QKeyEvent *AEvent)
{
    if (AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter) {
        Q_EMIT EnterPressed();
        AEvent->accept();
        return;
    }
    QTableView::keyPressEvent(AEvent);
}
