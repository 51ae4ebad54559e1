/*
 * Lays a window of rows over a dataset and passes the source's signals on to one control. Signals
 * about data or activity first move the window through Sync and only then reach the control, so a
 * slot that reads the link finds the window in place; a state change is passed on directly.
 * FFirstRow ties window indexes to dataset rows, and every read by index goes through it.
 */
#include "platform/dataset/brxTDataLink.h"

#include "platform/dataset/brxTDataSet.h"
#include "platform/dataset/brxTDataSource.h"

#include <algorithm>

brxTDataLink::brxTDataLink(QObject *AOwner) : QObject(AOwner)
{}

void brxTDataLink::SetDataSource(brxTDataSource *ASource)
{
    if (FDataSource == ASource)
        return;
    if (FDataSource)
        disconnect(FDataSource, nullptr, this, nullptr);
    FDataSource = ASource;
    if (ASource) {
        connect(ASource, &brxTDataSource::ActiveChanged, this, &brxTDataLink::OnActiveChanged);
        connect(ASource, &brxTDataSource::DataSetChanged, this, &brxTDataLink::OnDataChanged);
        connect(ASource, &brxTDataSource::Scrolled, this, &brxTDataLink::OnDataChanged);
        connect(ASource, &brxTDataSource::RecordChanged, this, &brxTDataLink::OnDataChanged);
        connect(ASource, &brxTDataSource::StateChanged, this, &brxTDataLink::EditingChange);
        connect(ASource, &QObject::destroyed, this, &brxTDataLink::OnActiveChanged);
    }
    OnActiveChanged();
}

brxTDataSet *brxTDataLink::DataSet() const
{
    return FDataSource ? FDataSource->DataSet() : nullptr;
}

bool brxTDataLink::Active() const
{
    const brxTDataSet *dataSet = DataSet();
    return FDataSource && FDataSource->Enabled() && dataSet && dataSet->Active();
}

bool brxTDataLink::Editing() const
{
    const brxTDataSet *dataSet = DataSet();
    // Active comes first because it also ensures that dataSet is not null.
    return Active() && (dataSet->State() == brxTDataSet::dsEdit || dataSet->State() == brxTDataSet::dsInsert);
}

void brxTDataLink::SetBufferCount(int ACount)
{
    // At least one row is kept. No signal follows the new size, so the caller has to repaint by
    // itself.
    FBufferCount = std::max(1, ACount);
    Sync();
}

int brxTDataLink::RecordCount() const
{
    if (!Active())
        return 0;
    // With 3 records and a window of 5 this gives 3; the lower bound covers a dataset that shrank
    // before Sync ran.
    return std::clamp(DataSet()->RecordCount() - FFirstRow, 0, FBufferCount);
}

int brxTDataLink::ActiveRecord() const
{
    if (!Active() || DataSet()->CurrentRow() < 0)
        return -1;
    return DataSet()->CurrentRow() - FFirstRow;
}

void brxTDataLink::SetActiveRecord(int AIndex)
{
    if (AIndex < 0 || AIndex >= RecordCount())
        return;
    brxTDataSet *dataSet = DataSet();
    // MoveBy takes a distance: with first row 4, index 2 and current row 5 it moves 6 - 5 = 1 row
    // forward.
    dataSet->MoveBy(FFirstRow + AIndex - dataSet->CurrentRow());
}

int brxTDataLink::WindowRow(int AIndex) const
{
    return AIndex >= 0 && AIndex < RecordCount() ? FFirstRow + AIndex : -1;
}

QVariant brxTDataLink::Value(int AIndex, const QString &AField) const
{
    const int row = WindowRow(AIndex);
    return row < 0 ? QVariant() : DataSet()->Value(row, AField);
}

void brxTDataLink::FetchWindowBlobs(const QString &AField) const
{
    if (RecordCount() > 0)
        DataSet()->FetchBlobs(AField, FFirstRow, RecordCount());
}

void brxTDataLink::Sync()
{
    if (!Active() || DataSet()->CurrentRow() < 0) {
        FFirstRow = 0;
        return;
    }
    const int current = DataSet()->CurrentRow();
    const int count = DataSet()->RecordCount();
    // With a window of 5 at row 0, current row 7 moves the first row to 7 - 5 + 1 = 3, so rows 3
    // to 7 show.
    if (current < FFirstRow)
        FFirstRow = current;
    else if (current >= FFirstRow + FBufferCount)
        FFirstRow = current - FBufferCount + 1;
    // Of 10 rows a window of 5 can start at row 5 at the latest. With fewer rows than the window
    // the difference is negative, and 0 is used.
    FFirstRow = std::max(0, std::min(FFirstRow, count - FBufferCount));
}

void brxTDataLink::OnActiveChanged()
{
    // The position from the former dataset means nothing in the new one, so the window starts from
    // the top before it looks for the current row.
    FFirstRow = 0;
    Sync();
    Q_EMIT ActiveChange();
    Q_EMIT DataChange();
}

void brxTDataLink::OnDataChanged()
{
    Sync();
    Q_EMIT DataChange();
}
