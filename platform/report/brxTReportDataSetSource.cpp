/*
 * Lets a report read a dataset by row and field index. The dataset is watched through a QPointer,
 * so once it is destroyed the methods return empty results instead of following a dangling
 * pointer.
 */
#include "platform/report/brxTReportDataSetSource.h"

#include "platform/dataset/brxTDataSet.h"

brxTReportDataSetSource::brxTReportDataSetSource(brxTDataSet &ADataSet) : FDataSet(&ADataSet) {}

QStringList brxTReportDataSetSource::FieldNames() const
{
    QStringList names;
    if (FDataSet)
        for (const brxTDataColumn &column : FDataSet->Columns())
            names << column.FName;
    return names;
}

int brxTReportDataSetSource::RowCount() const
{
    return FDataSet && FDataSet->Active() ? FDataSet->RecordCount() : 0;
}

QVariant brxTReportDataSetSource::Value(int ARow, int AField) const
{
    return FDataSet ? FDataSet->Value(ARow, AField) : QVariant();
}

QByteArray brxTReportDataSetSource::Blob(int ARow, int AField) const
{
    if (!FDataSet || AField < 0 || AField >= FDataSet->Columns().size())
        return {};
    const brxTDataColumn &column = FDataSet->Columns().at(AField);
    // The fetch has to come before the read below, which takes whatever the dataset holds by then.
    if (column.FBlob)
        FDataSet->FetchBlobs(column.FName, ARow, BlobPageRows);
    return FDataSet->Value(ARow, AField).toByteArray();
}
