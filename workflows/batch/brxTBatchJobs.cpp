/*
 * Lists, deletes and names the jobs of the internal database, where a job is just the JOB value
 * shared by rows of DATA, so one without rows is not listed.
 */
#include "workflows/batch/brxTBatchJobs.h"

#include "foundation/utils/brxUtils.h"
#include "platform/db/brxTDBConnectionFactory.h"
#include "platform/db/brxTDBTransaction.h"
#include "workflows/batch/brxTBatchDatabase.h"

#include <QVariantMap>

#include <algorithm>

std::optional<QStringList> brxTBatchJobs::List(brxTDBConnectionFactory &ADatabase)
{
    brxTDBConnection connection = ADatabase.Connection();
    auto query = connection.Exec(QLatin1String(ListStatement));
    // A failed read gives nullopt and a database without rows an empty list; callers have to tell
    // the two apart.
    if (!query) {
        brxTBatchDatabase::ReportError(connection.Monitor(), connection.LastError());
        return std::nullopt;
    }
    QStringList jobs;
    while (query->next())
        jobs << query->value(0).toString();
    return jobs;
}

bool brxTBatchJobs::Delete(brxTDBConnectionFactory &ADatabase, const QString &AJob)
{
    brxTDBConnection connection = ADatabase.Connection();
    {
        // The chain stops at the first step that fails, and the block ends the transaction object
        // before the error is reported. Deleting a job that has no rows still counts as success.
        brxTDBTransaction transaction(connection);
        if (transaction.IsActive() &&
            connection.Exec(QLatin1String(DeleteStatement), QVariantMap{{QStringLiteral("JOB"), AJob.toLower()}}) &&
            transaction.Commit())
            return true;
    }
    brxTBatchDatabase::ReportError(connection.Monitor(), connection.LastError());
    return false;
}

std::optional<QString> brxTBatchJobs::StoredName(const QString &AAnswer)
{
    // Upper-casing comes before the length check because it can lengthen a name: "ß" becomes "SS".
    const QString name = AAnswer.trimmed().toUpper();
    if (name.isEmpty() || name.size() > MaxNameLength ||
        std::any_of(name.cbegin(), name.cend(), [](QChar AChar) { return IsFileNameSpecialChar(AChar); }))
        return std::nullopt;
    return name;
}
