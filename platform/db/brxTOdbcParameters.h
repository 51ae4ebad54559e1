#pragma once

#include <QString>
#include <QVariantList>

#include <memory>

class QSqlQuery;

// Binds the values of a statement's positional markers through the ODBC API on the
// statement handle of a query that Qt prepared, for values whose SQL type the caller fixes
// (brxTDBTypedText). Qt then runs the statement without binding anything itself, so the
// query must have been prepared without named placeholders and given no bound values.
//
// The bound buffers belong to this object: keep it until the query has run.
class brxTOdbcParameters
{
public:
    brxTOdbcParameters();
    ~brxTOdbcParameters();
    brxTOdbcParameters(const brxTOdbcParameters &) = delete;
    brxTOdbcParameters &operator=(const brxTOdbcParameters &) = delete;

    // Whether ADriverName is Qt's ODBC driver (the other drivers bind typed text plainly).
    static bool IsOdbc(const QString &ADriverName) { return ADriverName == QLatin1String("QODBC"); }
    // Whether any value is a brxTDBTypedText.
    static bool HasTypedText(const QVariantList &AValues);
    // Typed texts replaced by their plain text.
    static QVariantList PlainValues(const QVariantList &AValues);

    // Binds AValues to markers 1..n of the prepared AQuery: typed texts with their own SQL
    // type, other texts as strings, integers, floating point numbers and booleans as such,
    // an invalid or null value as NULL, anything else as its text. False, with the driver's
    // message in AError, when a value cannot be bound.
    bool Bind(const QSqlQuery &AQuery, const QVariantList &AValues, QString &AError);

private:
    struct TBuffers;
    std::unique_ptr<TBuffers> FBuffers;
};
