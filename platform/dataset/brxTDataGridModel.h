#pragma once

#include "platform/dataset/brxTDataSource.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>

class brxTDataSet;

// The rows of a data source as a table for a grid: one column per field (all the dataset's
// fields, or the ones named), one row per dataset row, and one more at the end while a row
// is being appended. Values are read from the dataset as the grid paints them, so a paged
// dataset fetches only the pages that show. The model follows every change of the source.
class brxTDataGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit brxTDataGridModel(QObject *AParent = nullptr);

    brxTDataSource *DataSource() const { return FDataSource; }
    void SetDataSource(brxTDataSource *ASource);
    brxTDataSet *DataSet() const;

    // The fields shown, in order; empty shows every field of the dataset.
    QStringList Fields() const { return FFields; }
    void SetFields(const QStringList &AFields);
    // The fields shown that the dataset has.
    QStringList VisibleFields() const;

    // The grid row of the dataset's current row (the appended row while appending); -1
    // without one.
    int CurrentRow() const;

    int rowCount(const QModelIndex &AParent = QModelIndex()) const override;
    int columnCount(const QModelIndex &AParent = QModelIndex()) const override;
    QVariant data(const QModelIndex &AIndex, int ARole = Qt::DisplayRole) const override;
    QVariant headerData(int ASection, Qt::Orientation AOrientation, int ARole = Qt::DisplayRole) const override;

Q_SIGNALS:
    // The dataset's current row moved to grid row ARow (-1: none).
    void CurrentRowChanged(int ARow);

private:
    void Reset();
    void RowChanged();

    QPointer<brxTDataSource> FDataSource;
    QStringList FFields;
    QStringList FVisible;
};
