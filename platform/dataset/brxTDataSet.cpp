/*
 * Runs a SELECT and offers its rows for reading, navigation, search and editing. If the statement
 * can be split and has a key, opening reads just the keys in order, and FetchPage and FetchBlobs
 * later bring rows and blobs by key into FCache; otherwise ReadAll holds the whole result in
 * FRows. FKeys maps row to key and FKeyIndex maps back, so they must change together. Edits gather
 * in FEdits until Post writes them and updates the rows held here. Statements go through Run, and
 * row and state changes are announced through Notify.
 */
#include "platform/dataset/brxTDataSet.h"

#include "platform/db/brxTDBConnection.h"
#include "platform/db/brxTDBConnectionFactory.h"
#include "platform/db/brxTDBTransaction.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

#include <algorithm>

namespace {

// Derived statements bind their own values under names no caller uses.
QString ExtraParam(int AIndex)
{
    return QStringLiteral("BRX_DS_%1").arg(AIndex);
}

// ":BRX_DS_0, :BRX_DS_1, ..." for the values, added to AExtra.
QString InList(const QVector<QVariant> &AValues, QVariantMap &AExtra)
{
    QStringList marks;
    marks.reserve(AValues.size());
    for (const QVariant &value : AValues) {
        // The number is the count of values already in the map, so names stay distinct as long as
        // AExtra holds only names made by ExtraParam. An empty list would give "IN ()", so callers
        // check for that first.
        const QString name = ExtraParam(int(AExtra.size()));
        AExtra.insert(name, value);
        marks << QLatin1Char(':') + name;
    }
    return marks.join(QStringLiteral(", "));
}

// Tells whether a select item can stand in a WHERE clause as it is: "ID" and "T.ID" pass,
// "UPPER(NAME)" and "NAME AS N" do not. Locate scans the rows for those that fail.
bool IsPlainReference(const QString &AItem)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*(\\.[A-Za-z][A-Za-z0-9_$]*)?$"));
    return plain.match(AItem).hasMatch();
}

bool IsText(const QVariant &AValue)
{
    return AValue.metaType().id() == QMetaType::QString;
}

// "a%b_" -> "a\%b\_": the text as a literal LIKE pattern with "\" as the escape.
QString EscapeLike(const QString &AText)
{
    QString escaped;
    escaped.reserve(AText.size());
    for (const QChar c : AText) {
        // The escape character needs escaping too, or a backslash in the text would change the
        // meaning of the character after it.
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped;
}

// The client-side counterpart of the condition LocateOnServer builds. Null matches only null, and
// other values are compared as text, so the number 5 matches "5". A partial match applies to text
// values alone: the text "ab" finds "abc", but the number 1 does not find 10.
bool ValueMatches(const QVariant &AField, const QVariant &AValue, brxTDataSet::TLocateOptions AOptions)
{
    if (AValue.isNull())
        return AField.isNull();
    if (AField.isNull())
        return false;
    const Qt::CaseSensitivity cs =
        AOptions.testFlag(brxTDataSet::loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const QString field = AField.toString();
    const QString value = AValue.toString();
    if (IsText(AValue) && AOptions.testFlag(brxTDataSet::loPartialKey))
        return field.startsWith(value, cs);
    return field.compare(value, cs) == 0;
}

} // namespace

brxTDataSet::brxTDataSet(QObject *AOwner) : QObject(AOwner)
{}

brxTDataSet::~brxTDataSet() = default;

// Rows and the column description belong to the old connection, so both are dropped; clearing
// FDescribedSql makes Describe ask the new database even for the same SQL.
void brxTDataSet::SetConnection(brxTDBConnectionFactory *AConnection)
{
    if (FConnection == AConnection)
        return;
    Close();
    FConnection = AConnection;
    FDescribedSql.clear();
}

// Also forgets the parameters, so SetParam has to be called after SetSQL, not before.
void brxTDataSet::SetSQL(const QString &ASql)
{
    Close();
    FSQL = ASql;
    FStatement = brxTSqlStatement::Parse(ASql);
    FParams.clear();
}

void brxTDataSet::SetParam(const QString &AName, const QVariant &AValue)
{
    // ":ID" and "ID" name the same parameter; the map holds the name without the colon.
    QString name = AName;
    if (name.startsWith(QLatin1Char(':')))
        name.remove(0, 1);
    FParams.insert(name, AValue);
}

// A table set explicitly wins over the one found in the statement. When neither exists the result
// is empty, and Delete and WriteRow refuse to work.
QString brxTDataSet::UpdatingTable() const
{
    return FUpdatingTable.isEmpty() ? FStatement.SingleTable() : FUpdatingTable;
}

void brxTDataSet::SetFetchRows(int ARows)
{
    // At least 1, because row numbers are divided by it to find the page. Held pages were cut with
    // the old size, so their numbers no longer fit; blobs are held by key and stay.
    FFetchRows = std::max(1, ARows);
    FCache.ClearPages();
}

// For failures found here while a connection is in use: the connection reports them too. The code
// is cleared so that one from an earlier failure does not stand beside the new message. The Fail
// and FailOn methods return false so that callers can return their result directly.
bool brxTDataSet::Fail(brxTDBConnection &AConnection, const QString &AText, const QString &AMessage)
{
    AConnection.ReportError(AText, AMessage);
    FLastError = AMessage;
    FLastErrorCode.clear();
    return false;
}

bool brxTDataSet::Fail(const QString &AMessage)
{
    FLastError = AMessage;
    FLastErrorCode.clear();
    return false;
}

// For failures the connection itself met: its message and code are copied, because the connection
// object is a local of the caller.
bool brxTDataSet::FailOn(const brxTDBConnection &AConnection)
{
    FLastError = AConnection.LastError();
    FLastErrorCode = AConnection.LastErrorCode();
    return false;
}

// The single way to the database for reads and row changes. Named parameters are turned into
// positional ones, with AExtra laid over the caller's own values. A parameter without a value
// fails before anything is sent, and so is not counted in FStatementCount.
std::optional<QSqlQuery> brxTDataSet::Run(brxTDBConnection &AConnection, const QString &ASql,
                                          const QVariantMap &AExtra)
{
    QVariantMap params = FParams;
    for (auto it = AExtra.cbegin(); it != AExtra.cend(); ++it)
        params.insert(it.key(), it.value());
    QString positional;
    QVariantList values;
    QString missing;
    if (!brxTSqlStatement::Bind(ASql, params, positional, values, &missing)) {
        Fail(AConnection, ASql, QStringLiteral("No value for the parameter \"%1\".").arg(missing));
        return std::nullopt;
    }
    ++FStatementCount;
    auto query = AConnection.Exec(positional, values);
    if (!query)
        FailOn(AConnection);
    return query;
}

// --- opening and reading -------------------------------------------------------------------

bool brxTDataSet::Open()
{
    if (Active())
        return true;
    // The state changes only after the rows are read, so a failed open leaves the dataset
    // inactive.
    if (!ReadRows())
        return false;
    // Has to come before the lines below, since RecordCount answers 0 while the dataset is
    // inactive.
    FState = dsBrowse;
    FCurrent = RecordCount() > 0 ? 0 : -1;
    FBof = true;
    FEof = RecordCount() == 0;
    Q_EMIT ActiveChanged();
    Notify(NoticeDataSet);
    return true;
}

// Drops rows, caches and pending edits, but leaves the columns and FDescribedSql, so reopening a
// paged statement with the same SQL needs no second describing query.
void brxTDataSet::Close()
{
    if (!Active())
        return;
    FState = dsInactive;
    FKeys.clear();
    FKeyIndex.clear();
    FRows.clear();
    FCache.Clear();
    FEdits.clear();
    FCurrent = -1;
    FBof = FEof = true;
    Q_EMIT ActiveChanged();
    Notify(NoticeDataSet);
}

// Paging needs a statement that can be taken apart, a key, and an order that still makes sense
// when only the key is selected. An item such as "2 DESC" starts with a digit and rules paging
// out.
bool brxTDataSet::CanPage() const
{
    if (!FStatement.IsSplittable() || KeyExpression().isEmpty())
        return false;
    // "ORDER BY 2" names a column of the select list, which the key statement does not have.
    static const QRegularExpression number(QStringLiteral("^\\d+(\\s+(ASC|DESC)\\w*)?.*$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QStringList order = FStatement.OrderItems();
    return std::none_of(order.cbegin(), order.cend(),
                        [](const QString &AItem) { return number.match(AItem).hasMatch(); });
}

// Chooses between paged and whole reading and sets FPaged to match; StoredValue, Store and
// RecordCount depend on it to know which container holds the rows.
bool brxTDataSet::ReadRows()
{
    FLastError.clear();
    if (!FConnection)
        return Fail(QStringLiteral("The dataset has no connection."));
    if (FSQL.trimmed().isEmpty())
        return Fail(QStringLiteral("The dataset has no statement."));
    brxTDBConnection connection = FConnection->Connection();
    if (!connection.IsOpen())
        return Fail(connection.LastError());
    // The key must also be among the result columns, because FetchPage places each fetched row by
    // the key value it finds there. If any of these steps fails, ReadAll gets its chance.
    if (CanPage() && Describe(connection) && FKeyColumn >= 0) {
        if (ReadKeys(connection)) {
            FPaged = true;
            FRows.clear();
            return true;
        }
    }
    // Anything the key statements cannot serve is read whole.
    if (!ReadAll(connection))
        return false;
    FPaged = false;
    return true;
}

// Finds the columns of the result and pairs each with the select item it comes from. The work is
// skipped while FDescribedSql still equals the SQL; ReadAll and SetConnection clear that mark.
bool brxTDataSet::Describe(brxTDBConnection &AConnection)
{
    if (FDescribedSql == FSQL && !FColumns.isEmpty())
        return true;
    FColumns.clear();
    FColumnIndex.clear();
    FKeyColumn = -1;
    const QSqlRecord record = DescribedRecord(AConnection);
    if (record.isEmpty())
        return false;
    const QStringList items = FStatement.SelectItems();
    const bool star = items.size() == 1 && items.first() == QLatin1String("*");
    // Items and columns pair up by position only when their counts agree. "T.*, X" is two items
    // but may give six columns; then the select list is sent unchanged, no column has an
    // expression of its own, and blobs are not held back from the pages.
    FPageSelectsAll = !star && items.size() != record.count();
    for (int i = 0; i < record.count(); ++i) {
        brxTDataColumn column;
        column.FName = record.fieldName(i);
        column.FType = record.field(i).metaType();
        column.FExpression = star ? QuotedName(column.FName) : (FPageSelectsAll ? QString() : items[i]);
        column.FBlob = !FPageSelectsAll && column.FType.id() == QMetaType::QByteArray;
        FColumnIndex.insert(column.FName.toUpper(), int(FColumns.size()));
        FColumns << column;
    }
    // Needs FColumnIndex complete, and gives -1 when the key is not selected, which sends ReadRows
    // to ReadAll.
    FKeyColumn = ColumnIndex(KeyColumnName());
    FDescribedSql = FSQL;
    return true;
}

// Leaves out the statement's own WHERE and ORDER BY, since the columns do not depend on them. An
// empty record tells Describe that the query failed.
QSqlRecord brxTDataSet::DescribedRecord(brxTDBConnection &AConnection)
{
    // The columns of an empty result: the driver describes a statement only once it ran.
    const QString sql = QStringLiteral("SELECT ") + FStatement.SelectList() + QStringLiteral(" FROM ") +
                        FStatement.Source() + QStringLiteral(" WHERE 1 = 0");
    auto query = Run(AConnection, sql, {});
    return query ? query->record() : QSqlRecord();
}

bool brxTDataSet::ReadKeys(brxTDBConnection &AConnection)
{
    // The statement's own order, nothing added: another sort key would keep the engine from
    // walking an index in order and make it sort whole rows instead.
    const QString orderBy = FStatement.OrderBy();
    const QString sql = QStringLiteral("SELECT ") + KeyExpression() + QStringLiteral(" FROM ") + FStatement.Source() +
                        Filtered(QString()) + (orderBy.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + orderBy);
    auto query = Run(AConnection, sql, {});
    if (!query)
        return false;
    QVector<QVariant> keys;
    while (query->next())
        keys << query->value(0);
    // next() returns false at the end and on an error alike, so without this check a broken read
    // would pass for a shorter list.
    if (query->lastError().isValid())
        return Fail(AConnection, sql, query->lastError().text());
    // Replaced only after every key was read, so a failure above leaves the old keys in place.
    // Cached pages are numbered by the old key order and must go with it.
    FKeys = std::move(keys);
    RebuildKeyIndex();
    FCache.Clear();
    return true;
}

// Reads the whole result into local containers and moves them into the fields only when the last
// row has arrived, so a failure half way leaves the former rows and columns untouched.
bool brxTDataSet::ReadAll(brxTDBConnection &AConnection)
{
    auto query = Run(AConnection, FSQL, {});
    if (!query)
        return false;
    const QSqlRecord record = query->record();
    QVector<brxTDataColumn> columns;
    QHash<QString, int> index;
    for (int i = 0; i < record.count(); ++i) {
        brxTDataColumn column;
        column.FName = record.fieldName(i);
        column.FType = record.field(i).metaType();
        column.FExpression = QuotedName(column.FName);
        index.insert(column.FName.toUpper(), i);
        columns << column;
    }
    QVector<brxTDataRowCache::TRow> rows;
    while (query->next()) {
        brxTDataRowCache::TRow row(record.count());
        for (int i = 0; i < record.count(); ++i)
            row[i] = query->value(i);
        rows << row;
    }
    if (query->lastError().isValid())
        return Fail(AConnection, FSQL, query->lastError().text());
    FColumns = std::move(columns);
    FColumnIndex = std::move(index);
    // These columns were not made by Describe and carry plain names as expressions, so the next
    // read must describe the statement again before it can page.
    FDescribedSql.clear();
    FPageSelectsAll = false;
    FRows = std::move(rows);
    FKeyColumn = ColumnIndex(KeyColumnName());
    // FKeys runs parallel to FRows when the key is among the columns and stays empty otherwise.
    // Delete and WriteRow rely on this and refuse to work without a key column.
    FKeys.clear();
    if (FKeyColumn >= 0) {
        for (const auto &row : std::as_const(FRows))
            FKeys << row[FKeyColumn];
    }
    RebuildKeyIndex();
    FCache.Clear();
    return true;
}

QString brxTDataSet::KeyExpression() const
{
    return FKeyFields;
}

// KeyExpression goes into statements as written, while this name is looked up among the result
// columns to set FKeyColumn.
QString brxTDataSet::KeyColumnName() const
{
    return FKeyFields.isEmpty() ? QString() : brxTSqlStatement::ItemColumnName(FKeyFields);
}

QString brxTDataSet::Filtered(const QString &ACondition) const
{
    const QString where = FStatement.Where();
    if (where.isEmpty())
        return ACondition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + ACondition;
    if (ACondition.isEmpty())
        return QStringLiteral(" WHERE ") + where;
    // The parentheses keep an OR in the statement from escaping the added condition: "A = 1 OR B =
    // 2" becomes "(A = 1 OR B = 2) AND ID IN (...)". Without them AND would bind to B = 2 alone,
    // and rows with A = 1 would come back whatever their key.
    return QStringLiteral(" WHERE (") + where + QStringLiteral(") AND ") + ACondition;
}

QString brxTDataSet::ByKey(const QString &AKeyCondition) const
{
    // In one table the key alone names the row, and the engine finds it by its index; the
    // statement's own condition would make it walk that condition's index too. Rows of a
    // join keep the condition, which may be what picks the joined row.
    if (!FStatement.SingleTable().isEmpty())
        return QStringLiteral(" WHERE ") + AKeyCondition;
    return Filtered(AKeyCondition);
}

// NULL keeps the place of each blob, so result column c is still FColumns[c] when FetchPage reads
// it: ID, NAME and a blob PHOTO give "ID, NAME, NULL".
QString brxTDataSet::PageSelectList() const
{
    if (FPageSelectsAll)
        return FStatement.SelectList();
    QStringList items;
    for (const brxTDataColumn &column : FColumns)
        items << (column.FBlob ? QStringLiteral("NULL") : column.FExpression);
    return items.join(QStringLiteral(", "));
}

// Has to run after any change that moves rows within FKeys, since the index stores row numbers. If
// two keys have the same text, the later row wins.
void brxTDataSet::RebuildKeyIndex()
{
    FKeyIndex.clear();
    FKeyIndex.reserve(FKeys.size());
    for (int i = 0; i < FKeys.size(); ++i)
        FKeyIndex.insert(KeyText(FKeys[i]), i);
}

int brxTDataSet::RowOfKey(const QVariant &AKey) const
{
    return FKeyIndex.value(KeyText(AKey), -1);
}

// Keys are compared by their text, so the number 42 from the driver and the string "42" from a
// caller name the same row.
QString brxTDataSet::KeyText(const QVariant &AKey)
{
    return AKey.toString();
}

// Plain upper-case names go in as they are. Others are quoted to keep their case and characters,
// with inner quotes doubled: Name becomes "Name", and a"b becomes "a""b".
QString brxTDataSet::QuotedName(const QString &AName)
{
    if (brxTDBConnection::IsPlainIdentifier(AName) && AName == AName.toUpper())
        return AName;
    QString quoted = AName;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Returns a page from the cache or reads it by its keys. The pointer leads into the cache, so it
// should be used at once: a later PutPage or a clear may remove the page.
const brxTDataRowCache::TPage *brxTDataSet::FetchPage(int APage)
{
    if (const brxTDataRowCache::TPage *page = FCache.Page(APage))
        return page;
    const int first = APage * FFetchRows;
    // The last page may be short: with 120 keys and 50 rows a page, page 2 starts at row 100 and
    // holds 20. A page past the end gives a count of zero or less.
    const int count = std::min(FFetchRows, int(FKeys.size()) - first);
    if (count <= 0 || !FConnection)
        return nullptr;
    brxTDBConnection connection = FConnection->Connection();
    QVariantMap extra;
    const QString in = InList(FKeys.mid(first, count), extra);
    const QString sql = QStringLiteral("SELECT ") + PageSelectList() + QStringLiteral(" FROM ") +
                        FStatement.Source() + ByKey(KeyExpression() + QStringLiteral(" IN (") + in + QLatin1Char(')'));
    // Sized in full beforehand, so a row that the query does not return, such as one deleted
    // meanwhile, stays as empty values and the rows after it keep their places.
    brxTDataRowCache::TPage page(count, brxTDataRowCache::TRow(FColumns.size()));
    if (auto query = Run(connection, sql, extra)) {
        while (query->next()) {
            // An IN list returns rows in no promised order, so the key decides the place. A key
            // that is not in FKeys gives -1 and falls out by the range check.
            const int row = RowOfKey(query->value(FKeyColumn)) - first;
            if (row < 0 || row >= count)
                continue;
            for (int c = 0; c < FColumns.size(); ++c) {
                if (!FColumns[c].FBlob)
                    page[row][c] = query->value(c);
            }
        }
    }
    // A page that failed is kept empty rather than asked for again at every paint; the next
    // refresh reads it anew.
    FCache.PutPage(APage, std::move(page));
    // Asked again because the page was moved into the cache; the capacity is at least 1, so it is
    // there.
    return FCache.Page(APage);
}

void brxTDataSet::FetchBlobs(const QString &AField, int AFirstRow, int ACount)
{
    QVector<int> rows;
    // Only the start is clamped here; the overload below drops rows past the end. A first row of
    // -2 with a count of 5 gives rows 0, 1 and 2.
    for (int row = std::max(0, AFirstRow); row < AFirstRow + ACount; ++row)
        rows << row;
    FetchBlobs(AField, rows);
}

// Loads one blob column for many rows ahead of their use, so that StoredValue need not send a
// statement for each row. It does nothing for rows read whole, which already contain their blobs.
void brxTDataSet::FetchBlobs(const QString &AField, const QVector<int> &ARows)
{
    const int column = ColumnIndex(AField);
    if (!Active() || !FPaged || column < 0 || !FColumns[column].FBlob || !FConnection)
        return;
    QVector<QVariant> missing;
    for (int row : ARows) {
        // A blob held as null counts as held; only an entry that is not there at all is asked for.
        if (row >= 0 && row < FKeys.size() && !FCache.Blob(KeyText(FKeys[row]), column))
            missing << FKeys[row];
    }
    if (missing.isEmpty())
        return;
    brxTDBConnection connection = FConnection->Connection();
    // Each statement takes at most FFetchRows keys, which bounds the IN list: 120 missing blobs at
    // 50 a page go out as 50, 50 and 20.
    for (int from = 0; from < missing.size(); from += FFetchRows) {
        const QVector<QVariant> chunk = missing.mid(from, FFetchRows);
        QVariantMap extra;
        const QString in = InList(chunk, extra);
        const QString sql = QStringLiteral("SELECT ") + KeyExpression() + QStringLiteral(", ") +
                            FColumns[column].FExpression + QStringLiteral(" FROM ") + FStatement.Source() +
                            ByKey(KeyExpression() + QStringLiteral(" IN (") + in + QLatin1Char(')'));
        auto query = Run(connection, sql, extra);
        // A blob that could not be read is held as null, so a view does not ask again and
        // again; the next refresh forgets it.
        for (const QVariant &key : chunk)
            FCache.PutBlob(KeyText(key), column, QVariant());
        if (!query)
            continue;
        // Column 0 is the key and column 1 the blob, as selected above; each value found replaces
        // the null put just before.
        while (query->next())
            FCache.PutBlob(KeyText(query->value(0)), column, query->value(1));
    }
}

// --- values -----------------------------------------------------------------------------------

int brxTDataSet::RecordCount() const
{
    if (!Active())
        return 0;
    return FPaged ? int(FKeys.size()) : int(FRows.size());
}

int brxTDataSet::ColumnIndex(const QString &AField) const
{
    return FColumnIndex.value(AField.toUpper(), -1);
}

QVariant brxTDataSet::Value(const QString &AField)
{
    // An appended row has no place among the stored rows yet, so its pending values are read at
    // the row number just past the last.
    return Value(FState == dsInsert ? RecordCount() : FCurrent, AField);
}

QVariant brxTDataSet::Value(int ARow, const QString &AField)
{
    return Value(ARow, ColumnIndex(AField));
}

QVariant brxTDataSet::Value(int ARow, int AColumn)
{
    if (!Active() || AColumn < 0 || AColumn >= FColumns.size())
        return {};
    // Pending edits come before stored values, but only for the current row and the columns
    // changed; other columns fall through to what is stored.
    if (FState == dsEdit && ARow == FCurrent && FEdits.contains(AColumn))
        return FEdits.value(AColumn);
    if (FState == dsInsert && ARow == RecordCount())
        return FEdits.value(AColumn);
    if (ARow < 0 || ARow >= RecordCount())
        return {};
    return StoredValue(ARow, AColumn);
}

// Reads past pending edits and leaves range checks to the caller. In paged mode it may send a
// statement, for a page or for a single blob.
QVariant brxTDataSet::StoredValue(int ARow, int AColumn)
{
    if (!FPaged)
        return FRows[ARow][AColumn];
    if (FColumns[AColumn].FBlob) {
        const QString key = KeyText(FKeys[ARow]);
        if (auto blob = FCache.Blob(key, AColumn))
            return *blob;
        FetchBlobs(FColumns[AColumn].FName, ARow, 1);
        return FCache.Blob(key, AColumn).value_or(QVariant());
    }
    // With 50 rows a page, row 120 is row 20 of page 2.
    const brxTDataRowCache::TPage *page = FetchPage(ARow / FFetchRows);
    if (!page)
        return {};
    return (*page)[ARow % FFetchRows][AColumn];
}

// Brings the held copy in line with a value just written. If the page is no longer held, SetValue
// does nothing, and the next read fetches the new value from the database.
void brxTDataSet::Store(int ARow, int AColumn, const QVariant &AValue)
{
    if (!FPaged) {
        FRows[ARow][AColumn] = AValue;
        return;
    }
    if (FColumns[AColumn].FBlob)
        FCache.PutBlob(KeyText(FKeys[ARow]), AColumn, AValue);
    else
        FCache.SetValue(ARow / FFetchRows, ARow % FFetchRows, AColumn, AValue);
}

// --- navigation ------------------------------------------------------------------------------

void brxTDataSet::MoveTo(int ARow)
{
    if (FState == dsEdit || FState == dsInsert)
        Cancel();
    if (ARow == FCurrent)
        return;
    FCurrent = ARow;
    Notify(NoticeScroll);
}

void brxTDataSet::First()
{
    if (!Active())
        return;
    FBof = true;
    FEof = IsEmpty();
    MoveTo(IsEmpty() ? -1 : 0);
}

void brxTDataSet::Last()
{
    if (!Active())
        return;
    FEof = true;
    FBof = IsEmpty();
    MoveTo(RecordCount() - 1);
}

void brxTDataSet::Next()
{
    MoveBy(1);
}

void brxTDataSet::Prior()
{
    MoveBy(-1);
}

int brxTDataSet::MoveBy(int ADistance)
{
    if (!Active() || ADistance == 0)
        return 0;
    if (IsEmpty()) {
        FBof = FEof = true;
        return 0;
    }
    // Added in 64 bits so that a huge distance cannot overflow before it is clamped.
    const qint64 wanted = qint64(FCurrent) + ADistance;
    const int target = int(std::clamp<qint64>(wanted, 0, RecordCount() - 1));
    const int moved = target - FCurrent;
    if (ADistance > 0) {
        FBof = false;
        // Falling short of the distance means the end was hit: from row 8 of 10 rows, a step of 5
        // stops at row 9, moves 1 and sets FEof. Reaching the last row exactly does not set it.
        if (moved < ADistance)
            FEof = true;
    } else {
        FEof = false;
        if (moved > ADistance)
            FBof = true;
    }
    MoveTo(target);
    return moved;
}

void brxTDataSet::SetRecNo(int ARecNo)
{
    // Record numbers start at 1 and are clamped to the rows there are. Going through MoveBy keeps
    // the end flags right.
    if (Active() && !IsEmpty())
        MoveBy(std::clamp(ARecNo, 1, RecordCount()) - RecNo());
}

bool brxTDataSet::Refresh()
{
    if (!Active())
        return false;
    if (FState == dsEdit || FState == dsInsert)
        Cancel();
    // The key is taken before ReadRows replaces the rows, so the same record can be found again
    // wherever it now stands.
    const QVariant key = FKeyColumn >= 0 && FCurrent >= 0 ? Value(FCurrent, FKeyColumn) : QVariant();
    const int oldRow = FCurrent;
    if (!ReadRows())
        return false;
    const int count = RecordCount();
    int row = key.isValid() ? RowOfKey(key) : -1;
    if (row < 0)
        row = count == 0 ? -1 : std::clamp(oldRow, 0, count - 1);
    FCurrent = row;
    FBof = FEof = count == 0;
    Notify(NoticeDataSet);
    return true;
}

// Takes the cheapest way that can answer: the key index, a query for matching keys, or a scan of
// the rows. When nothing is found, the position and any pending edit stay as they are.
bool brxTDataSet::Locate(const QString &AField, const QVariant &AValue, TLocateOptions AOptions)
{
    const int column = ColumnIndex(AField);
    if (!Active() || column < 0 || IsEmpty())
        return false;
    int row = -1;
    // The index knows whole keys in their exact case, so a text search with any option set cannot
    // use it.
    const bool exactKey = column == FKeyColumn && !(IsText(AValue) && AOptions != TLocateOptions());
    if (exactKey)
        row = RowOfKey(AValue);
    else if (FPaged && IsPlainReference(FColumns[column].FExpression) && !FColumns[column].FBlob)
        row = LocateOnServer(column, AValue, AOptions);
    else
        row = LocateByScan(column, AValue, AOptions);
    if (row < 0)
        return false;
    FBof = FEof = false;
    MoveTo(row);
    return true;
}

int brxTDataSet::LocateOnServer(int AColumn, const QVariant &AValue, TLocateOptions AOptions)
{
    brxTDBConnection connection = FConnection->Connection();
    const QString field = FColumns[AColumn].FExpression;
    QVariantMap extra;
    const QString param = QLatin1Char(':') + ExtraParam(0);
    QString condition;
    if (AValue.isNull()) {
        condition = field + QStringLiteral(" IS NULL");
    } else if (IsText(AValue)) {
        const bool partial = AOptions.testFlag(loPartialKey);
        const bool upper = AOptions.testFlag(loCaseInsensitive);
        const QString text = AValue.toString();
        // The text is escaped before the "%" is added, so only that last sign works as a wildcard:
        // "a_b" is sent as "a\_b%".
        extra.insert(ExtraParam(0), partial ? EscapeLike(text) + QLatin1Char('%') : text);
        const QString lhs = upper ? QStringLiteral("UPPER(") + field + QLatin1Char(')') : field;
        const QString rhs = upper ? QStringLiteral("UPPER(") + param + QLatin1Char(')') : param;
        condition = lhs + (partial ? QStringLiteral(" LIKE ") + rhs + QStringLiteral(" ESCAPE '\\'")
                                   : QStringLiteral(" = ") + rhs);
    } else {
        extra.insert(ExtraParam(0), AValue);
        condition = field + QStringLiteral(" = ") + param;
    }
    const QString sql = QStringLiteral("SELECT ") + KeyExpression() + QStringLiteral(" FROM ") +
                        FStatement.Source() + Filtered(condition);
    // The statement's own filter is part of this query, and it selects only keys, so no row data
    // is read for the search.
    auto query = Run(connection, sql, extra);
    if (!query)
        return -1;
    int best = -1;
    while (query->next()) {
        // The query has no order, so the smallest row number is taken to give the first match as
        // the dataset shows it. Keys not known here, such as rows added since the last read, are
        // skipped.
        const int row = RowOfKey(query->value(0));
        if (row >= 0 && (best < 0 || row < best))
            best = row;
    }
    return best;
}

// Stops at the first match, but a search without one reads every row; in paged mode that fetches
// page after page and pushes earlier pages out of the cache.
int brxTDataSet::LocateByScan(int AColumn, const QVariant &AValue, TLocateOptions AOptions)
{
    for (int row = 0; row < RecordCount(); ++row) {
        if (ValueMatches(StoredValue(row, AColumn), AValue, AOptions))
            return row;
    }
    return -1;
}

// --- changes ----------------------------------------------------------------------------------

bool brxTDataSet::Delete()
{
    if (!Active() || IsEmpty())
        return false;
    if (FState == dsEdit || FState == dsInsert)
        Cancel();
    const QString table = UpdatingTable();
    if (table.isEmpty() || FKeyColumn < 0)
        return Fail(QStringLiteral("Rows of this statement cannot be deleted: it has no table or no key."));
    // The hook can veto the delete. It runs after the checks and before any statement, and a veto
    // sets no error text.
    if (FBeforeDelete && !FBeforeDelete(*this))
        return false;
    brxTDBConnection connection = FConnection->Connection();
    const QVariant key = Value(FCurrent, FKeyColumn);
    const QString sql = QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ") +
                        QuotedName(FColumns[FKeyColumn].FName) + QStringLiteral(" = :") + ExtraParam(0);
    if (!brxTDBTransaction::Write(connection, [&] { return Run(connection, sql, {{ExtraParam(0), key}}).has_value(); }))
        return FailOn(connection);
    // FRows and FKeys are parallel, so both lose the same row before the index is rebuilt.
    if (!FPaged)
        FRows.removeAt(FCurrent);
    FKeys.removeAt(FCurrent);
    RebuildKeyIndex();
    FCache.ClearPages(); // rows moved between pages; blobs are held by key and stay
    const int count = RecordCount();
    // The next row moves up into the freed place, so the number stays; deleting row 4 of five rows
    // leaves row 3 current.
    FCurrent = count == 0 ? -1 : std::min(FCurrent, count - 1);
    FBof = FEof = count == 0;
    Notify(NoticeDataSet);
    return true;
}

bool brxTDataSet::Edit()
{
    if (!Active() || IsEmpty())
        return false;
    if (FState == dsEdit)
        return true;
    if (FState == dsInsert)
        return false;
    // The row is not copied: FEdits holds only changed columns, so the later UPDATE names just
    // those.
    FEdits.clear();
    FState = dsEdit;
    Notify(NoticeState);
    return true;
}

// Opens a blank row that exists only in FEdits. FCurrent does not move, so Cancel returns to the
// row that was current before.
bool brxTDataSet::Append()
{
    if (!Active())
        return false;
    if (FState == dsEdit || FState == dsInsert)
        Cancel();
    FEdits.clear();
    FState = dsInsert;
    Notify(NoticeState);
    return true;
}

// Only collects the value: nothing is sent before Post, and no notice goes out.
bool brxTDataSet::SetFieldValue(const QString &AField, const QVariant &AValue)
{
    const int column = ColumnIndex(AField);
    if ((FState != dsEdit && FState != dsInsert) || column < 0)
        return false;
    FEdits.insert(column, AValue);
    return true;
}

bool brxTDataSet::Post()
{
    if (FState != dsEdit && FState != dsInsert)
        return false;
    // WriteRow reads FState and FEdits to build its statement, so they are reset only afterwards.
    // If it fails, both stay, and the caller can correct the values and post again.
    if (!WriteRow())
        return false;
    FEdits.clear();
    FState = dsBrowse;
    Notify(NoticeState);
    return true;
}

bool brxTDataSet::WriteRow()
{
    const QString table = UpdatingTable();
    if (table.isEmpty() || FKeyColumn < 0)
        return Fail(QStringLiteral("Rows of this statement cannot be written: it has no table or no key."));
    brxTDBConnection connection = FConnection->Connection();
    const bool inserting = FState == dsInsert;
    // A copy, so a generated key does not stay in FEdits when the write fails.
    QHash<int, QVariant> values = FEdits;
    // A key the caller set is respected; the generator is asked only when an inserted row has
    // none.
    if (inserting && values.value(FKeyColumn).isNull() && !FKeyGenerator.isEmpty()) {
        const qint64 key = connection.GeneratorValue(FKeyGenerator, 1, -1);
        if (key < 0)
            return FailOn(connection);
        values.insert(FKeyColumn, key);
    }
    if (!inserting && values.isEmpty())
        return true;
    QVariantMap extra;
    QStringList names;
    QStringList marks;
    QList<int> columns = values.keys();
    // A hash gives its keys in no fixed order; sorted, the same set of changed columns gives the
    // same statement text each time.
    std::sort(columns.begin(), columns.end());
    for (int column : columns) {
        const QString name = ExtraParam(int(extra.size()));
        extra.insert(name, values.value(column));
        names << QuotedName(FColumns[column].FName);
        marks << QLatin1Char(':') + name;
    }
    QString sql;
    if (inserting) {
        sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + names.join(QStringLiteral(", ")) +
              QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    } else {
        QStringList sets;
        for (int i = 0; i < names.size(); ++i)
            sets << names[i] + QStringLiteral(" = ") + marks[i];
        // The key takes the next free number after the values: two changed columns use BRX_DS_0
        // and BRX_DS_1, and the WHERE clause uses BRX_DS_2.
        const QString keyName = ExtraParam(int(extra.size()));
        extra.insert(keyName, FKeys[FCurrent]); // the stored key: the edit may change it
        sql = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) +
              QStringLiteral(" WHERE ") + QuotedName(FColumns[FKeyColumn].FName) + QStringLiteral(" = :") + keyName;
    }
    if (!brxTDBTransaction::Write(connection, [&] { return Run(connection, sql, extra).has_value(); }))
        return FailOn(connection);
    if (inserting) {
        // The new row goes last, where Append put it, until the next refresh sorts it in.
        const QVariant key = values.value(FKeyColumn);
        // Used only when rows are held whole, and holds just the values sent. In paged mode the
        // row is read back from the database with its page.
        brxTDataRowCache::TRow row(FColumns.size());
        for (int column : columns)
            row[column] = values.value(column);
        if (FPaged) {
            FKeys << key;
            FKeyIndex.insert(KeyText(key), int(FKeys.size()) - 1);
            // The last page has grown by a row, and a held copy would still have the old length.
            FCache.ClearPages();
            for (int column : columns) {
                if (FColumns[column].FBlob)
                    FCache.PutBlob(KeyText(key), column, values.value(column));
            }
        } else {
            FRows << row;
            FKeys << key;
            FKeyIndex.insert(KeyText(key), int(FKeys.size()) - 1);
        }
        FCurrent = RecordCount() - 1;
        FBof = false;
        FEof = true;
        Notify(NoticeDataSet);
        return true;
    }
    // Runs while FKeys still has the old key, under which Store files blobs.
    for (int column : columns)
        Store(FCurrent, column, values.value(column));
    // Compared as text, so writing the same key again costs nothing. A real change makes the index
    // and the blobs held under the old key stale, so both are renewed.
    if (values.contains(FKeyColumn) && KeyText(values.value(FKeyColumn)) != KeyText(FKeys[FCurrent])) {
        FKeys[FCurrent] = values.value(FKeyColumn);
        RebuildKeyIndex();
        FCache.Clear();
    }
    Notify(NoticeRecord);
    return true;
}

// Does nothing without a pending edit or append. The stored rows were never touched, so dropping
// FEdits is enough to undo the changes.
void brxTDataSet::Cancel()
{
    if (FState != dsEdit && FState != dsInsert)
        return;
    FEdits.clear();
    FState = dsBrowse;
    Notify(NoticeState);
}

// --- notices ----------------------------------------------------------------------------------

void brxTDataSet::DisableControls()
{
    ++FDisableCount;
}

void brxTDataSet::EnableControls()
{
    if (FDisableCount == 0)
        return;
    // However many notices were held back, and of whatever kind, one DataSetChanged stands for all
    // of them.
    if (--FDisableCount == 0 && FChangedWhileDisabled) {
        FChangedWhileDisabled = false;
        Q_EMIT DataSetChanged();
    }
}

// Callers update their fields before calling this, since listeners may read the dataset at once.
// ActiveChanged does not pass through here, so DisableControls does not hold it back.
void brxTDataSet::Notify(TNotice ANotice)
{
    if (FDisableCount > 0) {
        FChangedWhileDisabled = true;
        return;
    }
    switch (ANotice) {
    case NoticeDataSet: Q_EMIT DataSetChanged(); break;
    case NoticeScroll: Q_EMIT Scrolled(); break;
    case NoticeRecord: Q_EMIT RecordChanged(); break;
    case NoticeState: Q_EMIT StateChanged(); break;
    }
}
