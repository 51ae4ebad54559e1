/*
 * Presents a dataset as a table whose values are read on demand; only the list of visible field
 * names is kept here. Changes to the rows, the state or the source go through a full reset that
 * rebuilds this list, while a changed record repaints just the current row. The current row is
 * reported after each reset and on each scroll, so that a view can follow it.
 */
#include "platform/dataset/brxTDataGridModel.h"

#include "platform/dataset/brxTDataSet.h"
#include "platform/dataset/brxTDataSource.h"

brxTDataGridModel::brxTDataGridModel(QObject *AParent) : QAbstractTableModel(AParent)
{}

brxTDataSet *brxTDataGridModel::DataSet() const
{
    // The guarded pointer becomes null when the source is destroyed, so a lost source reads as no
    // dataset.
    return FDataSource ? FDataSource->DataSet() : nullptr;
}

void brxTDataGridModel::SetDataSource(brxTDataSource *ASource)
{
    if (FDataSource == ASource)
        return;
    // Without this the former source would go on resetting the model.
    if (FDataSource)
        disconnect(FDataSource, nullptr, this, nullptr);
    FDataSource = ASource;
    if (ASource) {
        // Rows come and go, or the new row appears or goes: the whole table is read again.
        connect(ASource, &brxTDataSource::ActiveChanged, this, &brxTDataGridModel::Reset);
        connect(ASource, &brxTDataSource::DataSetChanged, this, &brxTDataGridModel::Reset);
        connect(ASource, &brxTDataSource::StateChanged, this, &brxTDataGridModel::Reset);
        connect(ASource, &brxTDataSource::RecordChanged, this, &brxTDataGridModel::RowChanged);
        connect(ASource, &brxTDataSource::Scrolled, this, [this] { Q_EMIT CurrentRowChanged(CurrentRow()); });
        // The guarded pointer is already null when destroyed is emitted, so this reset leaves an
        // empty table.
        connect(ASource, &QObject::destroyed, this, &brxTDataGridModel::Reset);
    }
    Reset();
}

void brxTDataGridModel::SetFields(const QStringList &AFields)
{
    FFields = AFields;
    Reset();
}

QStringList brxTDataGridModel::VisibleFields() const
{
    return FVisible;
}

void brxTDataGridModel::Reset()
{
    beginResetModel();
    FVisible.clear();
    const brxTDataSet *dataSet = DataSet();
    if (dataSet && dataSet->Active()) {
        if (FFields.isEmpty()) {
            for (const brxTDataColumn &column : dataSet->Columns())
                FVisible << column.FName;
        } else {
            for (const QString &field : std::as_const(FFields)) {
                // A named field the dataset lacks is left out here but stays in FFields, so it
                // appears if a later dataset has it.
                if (dataSet->HasField(field))
                    FVisible << field;
            }
        }
    }
    endResetModel();
    // Sent only after the reset has ended: a view drops its current index during a reset, and new
    // indexes are valid only from here on.
    Q_EMIT CurrentRowChanged(CurrentRow());
}

void brxTDataGridModel::RowChanged()
{
    const int row = CurrentRow();
    // With no visible field the last column would be -1, which is no valid index.
    if (row >= 0 && !FVisible.isEmpty())
        Q_EMIT dataChanged(index(row, 0), index(row, int(FVisible.size()) - 1));
}

int brxTDataGridModel::CurrentRow() const
{
    const brxTDataSet *dataSet = DataSet();
    if (!dataSet || !dataSet->Active())
        return -1;
    // While appending, the current row is the one after the last record: with 5 records it is row
    // 5, the extra row that rowCount adds.
    return dataSet->State() == brxTDataSet::dsInsert ? dataSet->RecordCount() : dataSet->CurrentRow();
}

int brxTDataGridModel::rowCount(const QModelIndex &AParent) const
{
    const brxTDataSet *dataSet = DataSet();
    // A valid parent asks for the children of a cell, and a table has none.
    if (AParent.isValid() || !dataSet || !dataSet->Active())
        return 0;
    return dataSet->RecordCount() + (dataSet->State() == brxTDataSet::dsInsert ? 1 : 0);
}

int brxTDataGridModel::columnCount(const QModelIndex &AParent) const
{
    return AParent.isValid() ? 0 : int(FVisible.size());
}

QVariant brxTDataGridModel::data(const QModelIndex &AIndex, int ARole) const
{
    brxTDataSet *dataSet = DataSet();
    if (!AIndex.isValid() || !dataSet || AIndex.column() >= FVisible.size())
        return {};
    if (ARole != Qt::DisplayRole && ARole != Qt::ToolTipRole)
        return {};
    const QVariant value = dataSet->Value(AIndex.row(), FVisible[AIndex.column()]);
    // Binary values show as a fixed text instead of their bytes.
    if (value.metaType().id() == QMetaType::QByteArray)
        return QStringLiteral("(BLOB)");
    // A null value gives an empty variant, so the cell stays blank.
    return value.isNull() ? QVariant() : QVariant(value.toString());
}

QVariant brxTDataGridModel::headerData(int ASection, Qt::Orientation AOrientation, int ARole) const
{
    if (ARole != Qt::DisplayRole)
        return {};
    if (AOrientation == Qt::Horizontal)
        return ASection >= 0 && ASection < FVisible.size() ? QVariant(FVisible[ASection]) : QVariant();
    // Row headers count from 1, like the dataset's record numbers.
    return QVariant(ASection + 1);
}
