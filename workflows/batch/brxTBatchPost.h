#pragma once

#include "workflows/batch/brxTBatchImportRow.h"

#include <QList>
#include <QString>

#include <functional>

class brxTDBConnectionFactory;

// Posting imported rows into the internal batch database: all of them under one job, in
// one transaction. The first failure (a BID the job already holds, say) rolls the whole
// post back, so either every row is stored or none is. Values are bound; an empty value
// is stored as empty text, a missing one as null.
class brxTBatchPost
{
public:
    using TLog = std::function<void(const QString &)>;

    static constexpr const char *InsertStatement =
        "INSERT INTO DATA (ID, JOB, BID, BD1, BD2, BD3, BD4, BD5, BD6, BD7, BD8, BD9) "
        "VALUES (0, :JOB, :BID, :BD1, :BD2, :BD3, :BD4, :BD5, :BD6, :BD7, :BD8, :BD9)";

    // ALog receives "Executing" with each row's statement, "Success" after each row, and
    // "Import complete." or the error and "Aborted". False, with AError, when nothing was
    // stored.
    static bool Post(brxTDBConnectionFactory &ADatabase, const QString &AJob, const QList<brxTBatchImportRow> &ARows,
                     const TLog &ALog, QString *AError = nullptr);

    // The row's statement as the log shows it: the values written in as SQL literals.
    static QString StatementText(const QString &AJob, const brxTBatchImportRow &ARow);
};
