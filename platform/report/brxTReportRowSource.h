#pragma once

#include <QByteArray>
#include <QStringList>
#include <QVariant>

// The rows a report prints, bound to the report under a name ("frxDBDataset1"). A query,
// an in-memory table or a data set of the program provides it through a small adapter.
//
// The report reads the row count in its first pass and the values of the rows it paints
// in the second; it never changes the source. A source must stay alive and unchanged
// while a report it is bound to is prepared, previewed, printed or exported.
class brxTReportRowSource
{
public:
    virtual ~brxTReportRowSource() = default;

    virtual QStringList FieldNames() const = 0;
    virtual int RowCount() const = 0;
    // The value of field AField (an index into FieldNames) in row ARow (0-based).
    virtual QVariant Value(int ARow, int AField) const = 0;
    // The bytes of a blob field (an image). A source that fetches blobs only on demand
    // overrides this; by default it is the value as bytes.
    virtual QByteArray Blob(int ARow, int AField) const { return Value(ARow, AField).toByteArray(); }
};
