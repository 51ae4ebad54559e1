#pragma once

#include "platform/db/brxTDBMonitor.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

// The calling thread's connection to one database, as handed out by
// brxTDBConnectionFactory; use it on that thread only.
//
// Every helper reports its statement to the monitor and, on failure, reports the error and
// returns the caller's default, so that callers can carry on as the program always did.
// Statements are prepared anew on every call: a prepared statement does not survive the
// start of a transaction with this driver.
class brxTDBConnection
{
public:
    brxTDBConnection(QSqlDatabase ADatabase, brxTDBMonitor &AMonitor, QString AOpenError);

    bool IsOpen() const { return FDatabase.isOpen(); }
    // Why opening failed, or the message of the last failed helper call.
    QString LastError() const { return FLastError; }
    // The engine's code of the last failure ("-803" for a unique violation); empty when
    // it gave none.
    QString LastErrorCode() const { return FLastErrorCode; }
    QString Name() const { return FDatabase.connectionName(); }
    QSqlDatabase Database() const { return FDatabase; }
    brxTDBMonitor &Monitor() const { return *FMonitor; }

    // Prepares, binds and runs a statement; the active query, or nothing on failure. Do
    // not keep the query across the start or end of a transaction. A brxTDBTypedText value
    // keeps its SQL type on an ODBC connection (positional markers only).
    std::optional<QSqlQuery> Exec(const QString &ASql, const QVariantList &AParams = {});
    // The same with named placeholders (":NAME"); the map's keys are the names without ':'.
    std::optional<QSqlQuery> Exec(const QString &ASql, const QVariantMap &AParams);

    // A statement without a result set (DDL included); false on failure.
    bool Execute(const QString &ASql, const QVariantList &AParams = {});
    // An INSERT, UPDATE or DELETE: the rows it affected, or -1 on failure.
    int ExecuteRows(const QString &ASql, const QVariantList &AParams = {});
    // The first column of the first row, or ADefault when there is no row or it failed.
    QVariant Scalar(const QString &ASql, const QVariantList &AParams = {}, const QVariant &ADefault = {});
    // Every row, each as its column values; ADefault on failure.
    QList<QVariantList> Rows(const QString &ASql, const QVariantList &AParams = {},
                             const QList<QVariantList> &ADefault = {});

    // Firebird: EXECUTE PROCEDURE AProcedure(inputs...): the output parameters in order
    // (empty for a procedure without outputs), or ADefault on failure.
    QVariantList ExecuteProcedure(const QString &AProcedure, const QVariantList &AInputs = {},
                                  const QVariantList &ADefault = {});
    // Firebird: steps the generator by AIncrement (0 reads it) and returns its new value, or
    // ADefault.
    qint64 GeneratorValue(const QString &AGenerator, qint64 AIncrement = 1, qint64 ADefault = -1);

    // Reports a failure found outside the helpers (a transaction, a dataset).
    void ReportError(const QString &AText, const QString &AMessage, const QString &ANativeCode = QString(),
                     const QVariantList &AParams = {});
    void ReportStatement(const QString &AText, const QVariantList &AParams = {});

    // Whether AName can be written into a statement as an unquoted identifier.
    static bool IsPlainIdentifier(const QString &AName);

private:
    template <typename TParams> std::optional<QSqlQuery> Run(const QString &ASql, const TParams &AParams);

    QSqlDatabase FDatabase;
    brxTDBMonitor *FMonitor;
    QString FLastError;
    QString FLastErrorCode;
};
