/*
 * Stores a list of import rows under one job in a single transaction and logs each step. Each row
 * takes two forms: StatementText writes it out for the log only, while Params binds the same
 * values to the statement that is executed. Any failure ends the post through one shared exit.
 */
#include "workflows/batch/brxTBatchPost.h"

#include "foundation/dialogs/brxTranslateText.h"
#include "platform/db/brxTDBConnectionFactory.h"
#include "platform/db/brxTDBTransaction.h"
#include "workflows/batch/brxTBatchDatabase.h"
#include "workflows/batch/brxTBatchRow.h"

#include <QVariantMap>

namespace {

QString Literal(const std::optional<QString> &AValue)
{
    // A missing value becomes the bare word NULL and an empty one becomes ''. Quotes are doubled,
    // so O'Neil reads 'O''Neil'.
    if (!AValue)
        return QStringLiteral("NULL");
    QString text = *AValue;
    text.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

QVariantMap Params(const QString &AJob, const brxTBatchImportRow &ARow)
{
    QVariantMap params{{QStringLiteral("JOB"), AJob}};
    // Without JOB the column names run parallel to FValues, so columns[0] is BID. A missing value
    // is bound as a null QVariant.
    const QStringList columns = brxTBatchRow::ColumnNames().mid(1);
    for (int i = 0; i < brxTBatchImportRow::ValueCount; ++i)
        params.insert(columns[i], ARow.FValues[i] ? QVariant(*ARow.FValues[i]) : QVariant());
    return params;
}

} // namespace

QString brxTBatchPost::StatementText(const QString &AJob, const brxTBatchImportRow &ARow)
{
    QStringList values{QStringLiteral("0"), Literal(AJob)};
    for (const auto &value : ARow.FValues)
        values << Literal(value);
    return QStringLiteral("INSERT INTO DATA (ID, JOB, BID, BD1, BD2, BD3, BD4, BD5, BD6, BD7, BD8, BD9) VALUES (") +
           values.join(QStringLiteral(", ")) + QLatin1Char(')');
}

bool brxTBatchPost::Post(brxTDBConnectionFactory &ADatabase, const QString &AJob,
                         const QList<brxTBatchImportRow> &ARows, const TLog &ALog, QString *AError)
{
    brxTDBConnection connection = ADatabase.Connection();
    // Logs the error, then "Aborted", and returns false so that callers can return its result
    // directly. ALog is called without a check and must hold a function; AError may be null.
    const auto fail = [&](const QString &AMessage) {
        ALog(brxTBatchDatabase::ErrorText(AMessage));
        ALog(TranslateText(QStringLiteral("Aborted")));
        if (AError)
            *AError = AMessage;
        return false;
    };
    if (!connection.IsOpen())
        return fail(connection.LastError());
    brxTDBTransaction transaction(connection);
    if (!transaction.IsActive())
        return fail(connection.LastError());
    // "Success" after a row means only that its insert ran. If the second of three rows fails, the
    // log shows one "Success", yet the rollback removes that row too and the third is never tried.
    // An empty list just commits nothing and returns true.
    for (const brxTBatchImportRow &row : ARows) {
        ALog(TranslateText(QStringLiteral("Executing")) + QLatin1Char(' ') + StatementText(AJob, row));
        if (!connection.Exec(QLatin1String(InsertStatement), Params(AJob, row))) {
            transaction.Rollback();
            return fail(connection.LastError());
        }
        ALog(TranslateText(QStringLiteral("Success")));
    }
    ALog(TranslateText(QStringLiteral("Import complete.")));
    if (!transaction.Commit())
        return fail(connection.LastError());
    return true;
}
