#pragma once

#include "platform/dataset/brxTDataColumn.h"
#include "platform/dataset/brxTDataRowCache.h"
#include "platform/dataset/brxTSqlStatement.h"

#include <QHash>
#include <QObject>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QVector>

#include <functional>
#include <optional>

class brxTDBConnection;
class brxTDBConnectionFactory;

// A data-aware query: a SELECT with named parameters and a key field, a current row,
// navigation, refresh that keeps the row, Locate, edits and deletes by key, and change
// signals that data sources pass on to the controls.
//
// With a key field and a plain SELECT ... FROM ... [WHERE] [ORDER BY], opening reads only
// the ordered keys; rows are fetched a page at a time (FetchRows, 25 by default) when they
// are read, without their blob columns; a blob is fetched by key when it is read, so only
// the rows a control shows cost their pictures. Any other statement is read whole when it
// opens.
//
// Failures are reported to the database monitor like every statement of the db layer, and
// LastError() says what went wrong; a failed operation leaves the dataset as it was.
// Main-thread object: it uses the calling thread's connection of its factory.
class brxTDataSet : public QObject
{
    Q_OBJECT

public:
    enum TState
    {
        dsInactive,
        dsBrowse,
        dsEdit,
        dsInsert
    };

    enum TLocateOption
    {
        loCaseInsensitive = 0x1,
        loPartialKey = 0x2 // a text value matches the beginning of the field's text
    };
    Q_DECLARE_FLAGS(TLocateOptions, TLocateOption)

    // Asked before a row is deleted; false cancels the delete silently.
    using TBeforeDelete = std::function<bool(brxTDataSet &)>;

    static constexpr int DefaultFetchRows = 25;

    explicit brxTDataSet(QObject *AOwner = nullptr);
    ~brxTDataSet() override;

    brxTDBConnectionFactory *Connection() const { return FConnection; }
    void SetConnection(brxTDBConnectionFactory *AConnection);

    QString SQL() const { return FSQL; }
    // A new statement closes the dataset and forgets the parameters' values.
    void SetSQL(const QString &ASql);
    // Parameter values by name (without ':'), kept until the statement changes.
    void SetParam(const QString &AName, const QVariant &AValue);
    QVariant Param(const QString &AName) const { return FParams.value(AName); }
    QVariantMap Params() const { return FParams; }

    // The column that identifies a row ("ID", or "I.ID" with a join).
    QString KeyFields() const { return FKeyFields; }
    void SetKeyFields(const QString &AKeyFields) { FKeyFields = AKeyFields.trimmed(); }
    // The generator that numbers appended rows whose key was left empty.
    QString KeyGenerator() const { return FKeyGenerator; }
    void SetKeyGenerator(const QString &AGenerator) { FKeyGenerator = AGenerator.trimmed(); }
    // The table edits and deletes go to; by default the one table the statement reads.
    QString UpdatingTable() const;
    void SetUpdatingTable(const QString &ATable) { FUpdatingTable = ATable.trimmed(); }

    int FetchRows() const { return FFetchRows; }
    void SetFetchRows(int ARows);

    void SetBeforeDelete(TBeforeDelete AHook) { FBeforeDelete = std::move(AHook); }

    bool Open();
    void Close();
    bool Active() const { return FState != dsInactive; }
    TState State() const { return FState; }
    // Whether the rows are fetched page by page (else the statement was read whole).
    bool IsPaged() const { return FPaged; }
    QString LastError() const { return FLastError; }
    // The engine's code of the last failure ("-803" for a unique violation), else empty.
    QString LastErrorCode() const { return FLastErrorCode; }

    // Runs the statement again; the current row stays on the row of the same key, or at the
    // same position when that row is gone.
    bool Refresh();

    void First();
    void Last();
    void Next();
    void Prior();
    // Moves by up to ADistance rows; the number of rows moved.
    int MoveBy(int ADistance);
    bool Bof() const { return FBof; }
    bool Eof() const { return FEof; }
    bool IsEmpty() const { return RecordCount() == 0; }
    int RecordCount() const;
    // 1-based number of the current row; 0 without rows.
    int RecNo() const { return FCurrent + 1; }
    void SetRecNo(int ARecNo);
    // 0-based index of the current row; -1 without rows.
    int CurrentRow() const { return FCurrent; }

    // Moves to the first row, in the dataset's order, whose field matches; false (and no
    // move) when none does.
    bool Locate(const QString &AField, const QVariant &AValue, TLocateOptions AOptions = {});

    // Deletes the current row after asking the before-delete hook; the row after it becomes
    // current. False when the hook cancelled or the database refused.
    bool Delete();
    // Edits of the current row, or a new row appended by Append(); Post() writes them.
    bool Edit();
    bool Append();
    bool SetFieldValue(const QString &AField, const QVariant &AValue);
    bool Post();
    void Cancel();

    // While disabled (calls nest), no change signal is sent; enabling the last time sends
    // one DataSetChanged when anything changed meanwhile.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return FDisableCount > 0; }

    const QVector<brxTDataColumn> &Columns() const { return FColumns; }
    // Column index by name (without regard to case), -1 when there is none.
    int ColumnIndex(const QString &AField) const;
    bool HasField(const QString &AField) const { return ColumnIndex(AField) >= 0; }

    // A value of the current row, or of row ARow (0-based); null for a missing row or
    // column. Reading a blob fetches it when it is not held. While a row is appended it is
    // the current row for the first form and row RecordCount() for the others, so the rows
    // already there keep showing their own values.
    QVariant Value(const QString &AField);
    QVariant Value(int ARow, const QString &AField);
    QVariant Value(int ARow, int AColumn);
    // Fetches, in one statement, the blob of AField for the rows that do not hold it yet.
    void FetchBlobs(const QString &AField, int AFirstRow, int ACount);
    void FetchBlobs(const QString &AField, const QVector<int> &ARows);

    // How many statements the dataset ran (opening, pages, blobs, edits), for callers that
    // watch how much a view costs.
    int StatementCount() const { return FStatementCount; }

Q_SIGNALS:
    void ActiveChanged();  // opened or closed
    void DataSetChanged(); // rows read again, deleted or appended
    void Scrolled();       // the current row moved
    void RecordChanged();  // the current row's values changed (an edit was posted)
    void StateChanged();   // editing began or ended

private:
    enum TNotice
    {
        NoticeDataSet,
        NoticeScroll,
        NoticeRecord,
        NoticeState
    };

    bool Fail(brxTDBConnection &AConnection, const QString &AText, const QString &AMessage);
    bool Fail(const QString &AMessage);
    // Takes the connection's last failure as the dataset's.
    bool FailOn(const brxTDBConnection &AConnection);
    bool ReadRows();
    bool CanPage() const;
    bool Describe(brxTDBConnection &AConnection);
    QSqlRecord DescribedRecord(brxTDBConnection &AConnection);
    bool ReadKeys(brxTDBConnection &AConnection);
    bool ReadAll(brxTDBConnection &AConnection);
    const brxTDataRowCache::TPage *FetchPage(int APage);
    QString KeyExpression() const;
    QString KeyColumnName() const;
    QString Filtered(const QString &ACondition) const;
    QString ByKey(const QString &AKeyCondition) const;
    QString PageSelectList() const;
    std::optional<QSqlQuery> Run(brxTDBConnection &AConnection, const QString &ASql, const QVariantMap &AExtra);
    QVariant StoredValue(int ARow, int AColumn);
    void Store(int ARow, int AColumn, const QVariant &AValue);
    void RebuildKeyIndex();
    int RowOfKey(const QVariant &AKey) const;
    int LocateOnServer(int AColumn, const QVariant &AValue, TLocateOptions AOptions);
    int LocateByScan(int AColumn, const QVariant &AValue, TLocateOptions AOptions);
    bool WriteRow(); // the Post of an edit or an append
    void MoveTo(int ARow);
    void Notify(TNotice ANotice);
    static QString KeyText(const QVariant &AKey);
    static QString QuotedName(const QString &AName);

    brxTDBConnectionFactory *FConnection = nullptr;
    QString FSQL;
    brxTSqlStatement FStatement;
    QVariantMap FParams;
    QString FKeyFields;
    QString FKeyGenerator;
    QString FUpdatingTable;
    int FFetchRows = DefaultFetchRows;
    TBeforeDelete FBeforeDelete;

    TState FState = dsInactive;
    bool FPaged = false;
    QVector<brxTDataColumn> FColumns;
    QHash<QString, int> FColumnIndex; // upper-case name -> index
    QString FDescribedSql;            // the statement FColumns describe
    bool FPageSelectsAll = false;     // the select list could not be narrowed: pages carry blobs
    int FKeyColumn = -1;
    QVector<QVariant> FKeys;
    QHash<QString, int> FKeyIndex;
    QVector<brxTDataRowCache::TRow> FRows; // the whole result when not paged
    brxTDataRowCache FCache;

    int FCurrent = -1;
    bool FBof = true;
    bool FEof = true;
    QHash<int, QVariant> FEdits; // column -> new value while editing or appending

    int FDisableCount = 0;
    bool FChangedWhileDisabled = false;
    QString FLastError;
    QString FLastErrorCode;
    int FStatementCount = 0;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(brxTDataSet::TLocateOptions)
