/*
 * Runs SQL on one database connection and tells the monitor about each statement and each failure.
 * The public calls all end in Run(), which reports the text, checks that the database is open,
 * then executes directly or prepares and binds when there are parameters. A failure is stored as
 * the last error and comes back as an empty optional, which the convenience methods turn into
 * false, -1 or the caller's default. Run() does not clear the last error on success, so look at
 * the result before reading it.
 */
#include "platform/db/brxTDBConnection.h"

#include "platform/db/brxTOdbcParameters.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>
#include <QStringList>

namespace {

// Binds the values on AQuery. Typed texts keep their SQL type on an ODBC connection, bound
// through ATyped (whose buffers must outlive the run); elsewhere they are plain texts.
bool Bind(QSqlQuery &AQuery, const QVariantList &AParams, bool AOdbc, brxTOdbcParameters &ATyped, QString &AError)
{
    if (AOdbc && brxTOdbcParameters::HasTypedText(AParams))
        return ATyped.Bind(AQuery, AParams, AError);
    for (const QVariant &value : brxTOdbcParameters::PlainValues(AParams))
        AQuery.addBindValue(value);
    return true;
}

// Keys come without the colon, so "ID" binds ":ID". The unnamed parameters are not used here; they
// keep the signature parallel to the list form, so that Run() can call either.
bool Bind(QSqlQuery &AQuery, const QVariantMap &AParams, bool, brxTOdbcParameters &, QString &)
{
    for (auto it = AParams.cbegin(); it != AParams.cend(); ++it)
        AQuery.bindValue(QLatin1Char(':') + it.key(), brxTOdbcParameters::PlainValues({it.value()}).constFirst());
    return true;
}

QVariantList Values(const QVariantList &AParams)
{
    return brxTOdbcParameters::PlainValues(AParams);
}

QVariantList Values(const QVariantMap &AParams)
{
    return brxTOdbcParameters::PlainValues(AParams.values());
}

// 3 gives "?,?,?" and 0 gives an empty string.
QString Placeholders(qsizetype ACount)
{
    QStringList marks;
    for (qsizetype i = 0; i < ACount; ++i)
        marks << QStringLiteral("?");
    return marks.join(QLatin1Char(','));
}

} // namespace

// The reason a connection failed to open is kept as its first error, and Run() repeats it when a
// statement is tried on the closed database.
brxTDBConnection::brxTDBConnection(QSqlDatabase ADatabase, brxTDBMonitor &AMonitor, QString AOpenError)
    : FDatabase(std::move(ADatabase)), FMonitor(&AMonitor), FLastError(std::move(AOpenError))
{}

// A letter followed by at most 62 letters, digits, "_" or "$". Procedure and generator names are
// put into the SQL text itself, as a placeholder can stand only for a value, so they have to pass
// this test first.
bool brxTDBConnection::IsPlainIdentifier(const QString &AName)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
    return pattern.match(AName).hasMatch();
}

void brxTDBConnection::ReportStatement(const QString &AText, const QVariantList &AParams)
{
    brxTDBMonitorEvent event;
    event.FKind = brxTDBMonitorEvent::Statement;
    event.FConnection = Name();
    event.FText = AText;
    event.FParams = AParams;
    FMonitor->Report(event);
}

void brxTDBConnection::ReportError(const QString &AText, const QString &AMessage, const QString &ANativeCode,
                                   const QVariantList &AParams)
{
    // Stored before the monitor is told, so a listener that looks at the connection finds this
    // failure and not the previous one.
    FLastError = AMessage;
    FLastErrorCode = ANativeCode;
    brxTDBMonitorEvent event;
    event.FKind = brxTDBMonitorEvent::Error;
    event.FConnection = Name();
    event.FText = AText;
    event.FParams = AParams;
    event.FMessage = AMessage;
    event.FNativeCode = ANativeCode;
    FMonitor->Report(event);
}

template <typename TParams>
std::optional<QSqlQuery> brxTDBConnection::Run(const QString &ASql, const TParams &AParams)
{
    // Reported before it runs, so a failing statement shows up twice: as a statement, then as an
    // error.
    ReportStatement(ASql, Values(AParams));
    if (!IsOpen()) {
        // Taken as a copy, since ReportError() overwrites FLastError.
        const QString why = FLastError.isEmpty() ? QStringLiteral("The database is not open.") : FLastError;
        ReportError(ASql, why, QString(), Values(AParams));
        return std::nullopt;
    }
    QSqlQuery query(FDatabase);
    // Has to be set before the query executes. Results can then be read only from first to last,
    // which spares the driver from caching rows.
    query.setForwardOnly(true);
    if (AParams.isEmpty()) {
        // Unprepared, so that ":NAME" inside a procedure body is not taken for a placeholder.
        if (!query.exec(ASql)) {
            ReportError(ASql, query.lastError().text(), query.lastError().nativeErrorCode());
            return std::nullopt;
        }
        return query;
    }
    if (!query.prepare(ASql)) {
        ReportError(ASql, query.lastError().text(), query.lastError().nativeErrorCode(), Values(AParams));
        return std::nullopt;
    }
    // Declared here and not inside Bind(), so that it is still alive when exec() reads the bound
    // values.
    brxTOdbcParameters typed;
    QString bindError;
    if (!Bind(query, AParams, brxTOdbcParameters::IsOdbc(FDatabase.driverName()), typed, bindError)) {
        ReportError(ASql, bindError, QString(), Values(AParams));
        return std::nullopt;
    }
    if (!query.exec()) {
        ReportError(ASql, query.lastError().text(), query.lastError().nativeErrorCode(), Values(AParams));
        return std::nullopt;
    }
    return query;
}

std::optional<QSqlQuery> brxTDBConnection::Exec(const QString &ASql, const QVariantList &AParams)
{
    return Run(ASql, AParams);
}

std::optional<QSqlQuery> brxTDBConnection::Exec(const QString &ASql, const QVariantMap &AParams)
{
    return Run(ASql, AParams);
}

bool brxTDBConnection::Execute(const QString &ASql, const QVariantList &AParams)
{
    return Run(ASql, AParams).has_value();
}

int brxTDBConnection::ExecuteRows(const QString &ASql, const QVariantList &AParams)
{
    const auto query = Run(ASql, AParams);
    // 0 means success with no row touched. -1 stands for a failure, but the driver also gives it
    // when it cannot tell the number.
    return query ? query->numRowsAffected() : -1;
}

QVariant brxTDBConnection::Scalar(const QString &ASql, const QVariantList &AParams, const QVariant &ADefault)
{
    auto query = Run(ASql, AParams);
    // ADefault covers a failed statement and an empty result; a NULL in the first row is returned
    // as a null value, not replaced.
    if (!query || !query->next())
        return ADefault;
    return query->value(0);
}

QList<QVariantList> brxTDBConnection::Rows(const QString &ASql, const QVariantList &AParams,
                                           const QList<QVariantList> &ADefault)
{
    auto query = Run(ASql, AParams);
    if (!query)
        return ADefault;
    QList<QVariantList> rows;
    while (query->next()) {
        QVariantList row;
        const int columns = query->record().count();
        for (int i = 0; i < columns; ++i)
            row << query->value(i);
        rows << row;
    }
    // next() returns false at the end and on a fetch error alike; only the error tells them apart.
    // Rows read before the failure are dropped, so a caller never takes a partial result for a
    // full one.
    if (query->lastError().isValid()) {
        ReportError(ASql, query->lastError().text(), query->lastError().nativeErrorCode(), AParams);
        return ADefault;
    }
    return rows;
}

QVariantList brxTDBConnection::ExecuteProcedure(const QString &AProcedure, const QVariantList &AInputs,
                                                const QVariantList &ADefault)
{
    if (!IsPlainIdentifier(AProcedure)) {
        ReportError(AProcedure, QStringLiteral("Not a procedure name: \"%1\"").arg(AProcedure));
        return ADefault;
    }
    QString sql = QStringLiteral("EXECUTE PROCEDURE ") + AProcedure;
    // Without inputs the parentheses are left out and Run() takes its unprepared path.
    if (!AInputs.isEmpty())
        sql += QLatin1Char('(') + Placeholders(AInputs.size()) + QLatin1Char(')');
    auto query = Run(sql, AInputs);
    if (!query)
        return ADefault;
    // The driver hands the output parameters back as one row. A procedure without outputs
    // has no row to fetch, and asking the driver for one crashes it.
    QVariantList outputs;
    const int columns = query->record().count();
    if (columns > 0 && query->isSelect() && query->next()) {
        for (int i = 0; i < columns; ++i)
            outputs << query->value(i);
    }
    // An empty list means that the procedure ran without handing back a row; ADefault is kept for
    // failures.
    return outputs;
}

qint64 brxTDBConnection::GeneratorValue(const QString &AGenerator, qint64 AIncrement, qint64 ADefault)
{
    if (!IsPlainIdentifier(AGenerator)) {
        ReportError(AGenerator, QStringLiteral("Not a generator name: \"%1\"").arg(AGenerator));
        return ADefault;
    }
    // GEN_ID adds the increment and returns the new value, so 0 reads the generator without moving
    // it. The increment is an integer and can go straight into the text.
    const QString sql =
        QStringLiteral("SELECT GEN_ID(%1, %2) FROM RDB$DATABASE").arg(AGenerator).arg(AIncrement);
    bool ok = false;
    // The invalid default makes the conversion fail when the query did, and that is how ADefault
    // gets chosen.
    const qint64 value = Scalar(sql, {}, QVariant()).toLongLong(&ok);
    return ok ? value : ADefault;
}
