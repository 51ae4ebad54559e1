#pragma once

#include "workflows/batch/brxTBatchImportRow.h"

#include <QList>
#include <QString>
#include <QStringList>

// Validate of the import from a delimited text: every line is one row, its values split
// at the delimiter in the order BID, BD1 .. BD9. The delimiter closes each value, so the
// line "A1|Red|Large" gives three values and the rest null, while "A1|Red|Large|" also
// gives an empty fourth one. A line without the delimiter (an empty one too) stops the
// whole validation, as does a line with more values than a row holds.
class brxTBatchTextImport
{
public:
    struct TResult
    {
        QList<brxTBatchImportRow> FRows; // only when there is no error
        QString FError;                  // empty when every line is a row
        bool Ok() const { return FError.isEmpty(); }
    };

    static TResult Validate(const QStringList &ALines, const QString &ADelimiter);

    // What the log shows after a run: "Processing Complete." then the error, or "No
    // Errors" and the hint to post (each translated).
    static QStringList ResultLog(const QString &AError);
};
