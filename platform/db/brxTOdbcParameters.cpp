/*
 * Binds positional values straight to a query's ODBC statement handle, so that a brxTDBTypedText
 * keeps the SQL type its caller chose. Bind takes the handle out of the query, copies each value
 * into a TParam and gives the driver pointers into it. The driver reads those buffers only when
 * the statement runs, so this object must outlive the execution. HasTypedText tells whether a list
 * holds such values, and PlainValues unwraps them for ordinary binding.
 */
#include "platform/db/brxTOdbcParameters.h"

#include "platform/db/brxTDBTypedText.h"

#include <QSqlQuery>
#include <QSqlResult>

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <vector>

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "the driver manager's wide characters are UTF-16");

namespace {

// One marker's value, where the driver reads it when the statement runs.
struct TParam
{
    std::vector<SQLWCHAR> FText;
    SQLBIGINT FInteger = 0;
    double FDouble = 0;
    unsigned char FBit = 0;
    // The text's length in bytes, or SQL_NULL_DATA for a null; the driver reads it through a
    // pointer at execution, just like the value.
    SQLLEN FIndicator = 0;
};

SQLHSTMT StatementHandle(const QSqlQuery &AQuery)
{
    const QSqlResult *result = AQuery.result();
    const QVariant handle = result ? result->handle() : QVariant();
    // The variant's bytes are reinterpreted as a handle below, so a value of another size is
    // turned away first.
    if (!handle.isValid() || handle.metaType().sizeOf() != int(sizeof(SQLHSTMT)))
        return nullptr;
    return *static_cast<const SQLHSTMT *>(handle.constData());
}

QString Diagnostics(SQLHSTMT AStatement)
{
    QStringList messages;
    SQLWCHAR state[SQL_SQLSTATE_SIZE + 1];
    SQLWCHAR text[SQL_MAX_MESSAGE_LENGTH];
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    // Records are numbered from 1 and read until the driver has no more. The reported length is
    // that of the whole message even when it was cut to fit the buffer, so it is capped at the
    // characters that fit before the terminator.
    for (SQLSMALLINT record = 1;
         SQL_SUCCEEDED(SQLGetDiagRecW(SQL_HANDLE_STMT, AStatement, record, state, &native, text,
                                      SQL_MAX_MESSAGE_LENGTH, &length));
         ++record)
        messages << QString::fromUtf16(reinterpret_cast<const char16_t *>(text),
                                       std::min<qsizetype>(length, SQL_MAX_MESSAGE_LENGTH - 1));
    return messages.isEmpty() ? QStringLiteral("The driver refused a parameter.") : messages.join(QLatin1Char(' '));
}

// Bool is left out on purpose of the match: Bind sends it as SQL_BIT, not as a number.
bool IsInteger(const QVariant &AValue)
{
    switch (AValue.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

} // namespace

struct brxTOdbcParameters::TBuffers
{
    std::vector<TParam> FParams;
};

brxTOdbcParameters::brxTOdbcParameters() : FBuffers(std::make_unique<TBuffers>())
{}

brxTOdbcParameters::~brxTOdbcParameters() = default;

bool brxTOdbcParameters::HasTypedText(const QVariantList &AValues)
{
    return std::any_of(AValues.cbegin(), AValues.cend(), [](const QVariant &AValue) {
        return AValue.metaType() == QMetaType::fromType<brxTDBTypedText>();
    });
}

// Order and count stay the same, so each value still belongs to its positional marker.
QVariantList brxTOdbcParameters::PlainValues(const QVariantList &AValues)
{
    QVariantList plain;
    plain.reserve(AValues.size());
    for (const QVariant &value : AValues)
        plain << (value.metaType() == QMetaType::fromType<brxTDBTypedText>() ? QVariant(value.value<brxTDBTypedText>().FText)
                                                                             : value);
    return plain;
}

bool brxTOdbcParameters::Bind(const QSqlQuery &AQuery, const QVariantList &AValues, QString &AError)
{
    const SQLHSTMT statement = StatementHandle(AQuery);
    if (!statement) {
        AError = QStringLiteral("The statement has no ODBC handle.");
        return false;
    }
    std::vector<TParam> &params = FBuffers->FParams;
    // This frees the buffers of an earlier Bind, so a statement bound through this object before
    // must not run again without new binding.
    params.clear();
    // Every marker's buffer stays where it was bound.
    params.reserve(static_cast<std::size_t>(AValues.size()));
    for (qsizetype i = 0; i < AValues.size(); ++i) {
        const QVariant &value = AValues.at(i);
        TParam &param = params.emplace_back();
        const auto marker = static_cast<SQLUSMALLINT>(i + 1);
        SQLRETURN bound = SQL_ERROR;
        // A typed text never takes this branch: even with a null FText it is bound as an empty
        // string, not as NULL. For a real null the driver needs no data pointer, only the
        // indicator.
        if (value.metaType() != QMetaType::fromType<brxTDBTypedText>() && (!value.isValid() || value.isNull())) {
            param.FIndicator = SQL_NULL_DATA;
            bound = SQLBindParameter(statement, marker, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, 1, 0, nullptr, 0,
                                     &param.FIndicator);
        } else if (IsInteger(value)) {
            param.FInteger = value.toLongLong();
            bound = SQLBindParameter(statement, marker, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0,
                                     &param.FInteger, 0, nullptr);
        } else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
            param.FDouble = value.toDouble();
            bound = SQLBindParameter(statement, marker, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0,
                                     &param.FDouble, 0, nullptr);
        } else if (value.typeId() == QMetaType::Bool) {
            param.FBit = value.toBool() ? 1 : 0;
            bound = SQLBindParameter(statement, marker, SQL_PARAM_INPUT, SQL_C_BIT, SQL_BIT, 0, 0, &param.FBit, 0,
                                     nullptr);
        } else {
            // Values of the remaining types, dates included, are sent as their toString() text,
            // with the default kind String.
            const bool typed = value.metaType() == QMetaType::fromType<brxTDBTypedText>();
            const brxTDBTypedText text = typed ? value.value<brxTDBTypedText>() : brxTDBTypedText{value.toString()};
            param.FText.assign(text.FText.utf16(), text.FText.utf16() + text.FText.size());
            // Taken before the terminator is added, so it counts the text alone: "abc" gives an
            // indicator of 6 bytes, a column size of 3 characters and a buffer length of 8 bytes.
            param.FIndicator = static_cast<SQLLEN>(param.FText.size() * sizeof(SQLWCHAR));
            param.FText.push_back(0);
            const SQLSMALLINT type = text.FKind == brxTDBTypedText::LongText ? SQL_WLONGVARCHAR : SQL_WVARCHAR;
            // The column size is at least 1 even for an empty text, whose indicator of 0 still
            // marks it as empty.
            const SQLULEN size = std::max<SQLULEN>(1, static_cast<SQLULEN>(text.FText.size()));
            bound = SQLBindParameter(statement, marker, SQL_PARAM_INPUT, SQL_C_WCHAR, type, size, 0,
                                     param.FText.data(), static_cast<SQLLEN>(param.FText.size() * sizeof(SQLWCHAR)),
                                     &param.FIndicator);
        }
        // The first refused marker ends the binding; markers before it stay bound, so the
        // statement must not be run after a false result.
        if (!SQL_SUCCEEDED(bound)) {
            AError = Diagnostics(statement);
            return false;
        }
    }
    return true;
}
