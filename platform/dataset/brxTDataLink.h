#pragma once

#include <QObject>
#include <QPointer>
#include <QVariant>

#include "platform/dataset/brxTDataSource.h"

class brxTDataSet;

// A control's view of a data source: a window of consecutive rows (BufferCount of them)
// that always holds the current row. The window moves only as far as it must: a current
// row that moves past either edge is shown at that edge, and a window that would reach
// past the last row moves back so it stays filled.
//
// ActiveRecord is the current row's index inside the window; setting it makes that window
// row current. Window rows are read by index without moving the current row, which is how
// a strip of cells paints every row of its window.
class brxTDataLink : public QObject
{
    Q_OBJECT

public:
    explicit brxTDataLink(QObject *AOwner = nullptr);

    brxTDataSource *DataSource() const { return FDataSource; }
    void SetDataSource(brxTDataSource *ASource);
    brxTDataSet *DataSet() const;
    // A source that is enabled and points at an open dataset.
    bool Active() const;
    // The dataset is editing or appending a row.
    bool Editing() const;

    int BufferCount() const { return FBufferCount; }
    void SetBufferCount(int ACount);

    // Dataset row (0-based) of window row 0.
    int FirstRow() const { return FFirstRow; }
    // Rows the window holds: BufferCount, or fewer at the end of the data.
    int RecordCount() const;
    int ActiveRecord() const;
    // Makes window row AIndex current; ignored outside the window's rows.
    void SetActiveRecord(int AIndex);

    // Dataset row of window row AIndex, -1 when the window has no such row.
    int WindowRow(int AIndex) const;
    QVariant Value(int AIndex, const QString &AField) const;
    // Fetches the blob of AField for every row of the window in one go.
    void FetchWindowBlobs(const QString &AField) const;

Q_SIGNALS:
    // The current row, the window or the data changed.
    void DataChange();
    // The dataset opened or closed, or the link moved to another source or dataset.
    void ActiveChange();
    void EditingChange();

private:
    void Sync();
    void OnActiveChanged();
    void OnDataChanged();

    QPointer<brxTDataSource> FDataSource;
    int FBufferCount = 1;
    int FFirstRow = 0;
};
