/*
 * Stores typed settings per profile and key in the PROFILES table and answers reads with the
 * caller's default when nothing usable is stored. The typed getters and setters turn their value
 * into a column value and go through Read and Write. Read looks in the kept-back defaults first,
 * then in the preloaded rows or the database, and inserts or keeps back the default when the key
 * has no row. Write, Delete and GetProfiles first store the kept-back defaults, so they work on
 * the complete table. Remember repeats successful inserts and updates in the preloaded rows, so
 * both sources give the same answer.
 */
#include "foundation/profiles/brxTDBProfile.h"

#include "foundation/utils/brxUtils.h"
#include "platform/db/brxTDBTransaction.h"

#include <QComboBox>
#include <QSqlError>

#include <memory>
#include <utility>

namespace {

std::unique_ptr<brxTDBProfile> GlobalProfile;

// Where each kind of value lives and how its failures are noted.
struct TValueColumn
{
    const char *FColumn;
    const char *FGetNote;
    const char *FSetNote;
};

// AKind is the number of a TValueKind and indexes the table unchecked, so the rows must stay in
// the order Str, Bool, Int, Double. Bool shares VAL_STR with Str: it is stored as text.
const TValueColumn &Column(int AKind)
{
    static const TValueColumn Columns[] = {
        {"VAL_STR", "GetKeyValStr: ", "SetKeyValStr: "},
        {"VAL_STR", "GetKeyValBool: ", "SetKeyValBool: "},
        {"VAL_INT", "GetKeyValInt: ", "SetKeyValInt: "},
        {"VAL_DBL", "PROFILE_GetKeyValDouble: ", "SetKeyValDouble: "},
    };
    return Columns[AKind];
}

} // namespace

brxTDBProfile *brxDBProfile()
{
    return GlobalProfile.get();
}

brxTDBProfile *brxTDBProfile::CreateGlobal()
{
    // A second call replaces the store: the old one is destroyed here, which writes its kept-back
    // defaults, and pointers handed out earlier become invalid.
    GlobalProfile = std::make_unique<brxTDBProfile>();
    return GlobalProfile.get();
}

void brxTDBProfile::DestroyGlobal()
{
    // Cleared before the store goes, so guarded callers see no store while it is freed.
    std::unique_ptr<brxTDBProfile> store = std::move(GlobalProfile);
}

brxTDBProfile::~brxTDBProfile()
{
    // Runs while FConnection still exists, since members are destroyed only after this body;
    // defaults still kept back would otherwise be lost.
    StoreDeferredDefaults();
}

void brxTDBProfile::DeferDefaults(bool AOn)
{
    if (!AOn)
        StoreDeferredDefaults();
    FDeferDefaults = AOn;
}

const brxTDBProfile::TDeferred *brxTDBProfile::FindDeferred(const QString &AKey) const
{
    // The profile name is compared as well as the key, because entries survive SetName: a default
    // kept back for one profile must not answer a read of the same key in another.
    for (const TDeferred &deferred : FDeferred) {
        if (deferred.FKey == AKey && deferred.FName == FName)
            return &deferred;
    }
    return nullptr;
}

void brxTDBProfile::StoreDeferredDefaults()
{
    // Without a connection the entries stay in the list, so a later call can still write them.
    if (FDeferred.empty() || !FConnection)
        return;
    // The list is emptied before the inserts, so a row that fails is noted once and not tried
    // again from here; the next read that finds no row supplies the default anew.
    const std::vector<TDeferred> deferred = std::exchange(FDeferred, {});
    brxTDBTransaction transaction(*FConnection);
    for (const TDeferred &row : deferred) {
        // Each row goes in under the profile it was read for, which need not be the current one.
        // The preloaded rows belong to the current profile alone, so only its defaults are
        // remembered there.
        if (!Insert(row.FKind, row.FName, row.FKey, row.FValue))
            Note(QLatin1String(Column(static_cast<int>(row.FKind)).FGetNote), row.FName + QLatin1Char('.') + row.FKey);
        else if (row.FName == FName)
            Remember(row.FKind, row.FKey, row.FValue, true);
    }
    if (transaction.IsActive() && !transaction.Commit())
        FConnection->Monitor().Note(QStringLiteral("StoreDeferredDefaults: ") + FConnection->LastError());
}

// Needs a connection, which callers check beforehand. LastError is read here, so call it straight
// after the statement that failed, before another one runs.
void brxTDBProfile::Note(const QString &AOperation, const QString &ASubject)
{
    FConnection->Monitor().Note(AOperation + ASubject + QStringLiteral(" - ") + FConnection->LastError());
}

bool brxTDBProfile::Insert(TValueKind AKind, const QString &AName, const QString &AKey,
                           const QVariant &AColumnValue)
{
    // A column name cannot be bound as a parameter, so it is put into the text from the fixed
    // table in Column; name, key and value are bound. Anything but exactly one inserted row counts
    // as failure.
    const QString sql =
        QStringLiteral(
            "INSERT INTO PROFILES (ID, NAME, KEY, %1) VALUES (NEXT VALUE FOR GEN_PROFILES_ID, ?, ?, ?)")
            .arg(QLatin1String(Column(static_cast<int>(AKind)).FColumn));
    return FConnection->ExecuteRows(sql, {AName, AKey, AColumnValue}) == 1;
}

// The index follows the column order of the SELECT in Preload, less the leading KEY: VAL_STR is 0,
// VAL_INT 1 and VAL_DBL 2. Str and Bool both take the default branch, as they share VAL_STR.
int brxTDBProfile::ColumnIndex(TValueKind AKind)
{
    switch (AKind) {
    case TValueKind::Int:
        return 1;
    case TValueKind::Double:
        return 2;
    default:
        return 0;
    }
}

void brxTDBProfile::Preload()
{
    // Dropped first, so that after a failed query the reads go to the database key by key instead
    // of to old rows.
    FPreloaded.reset();
    if (!FConnection)
        return;
    auto query = FConnection->Exec(
        QStringLiteral("SELECT KEY, VAL_STR, VAL_INT, VAL_DBL FROM PROFILES WHERE NAME = ?"), QVariantList{FName});
    if (!query) {
        Note(QStringLiteral("Preload: "), FName);
        return;
    }
    QHash<QString, QList<TRowValues>> rows;
    while (query->next())
        rows[query->value(0).toString()].append({query->value(1), query->value(2), query->value(3)});
    // A profile without rows still gives an engaged, empty hash: every key then counts as missing,
    // without a query.
    FPreloaded = std::move(rows);
}

std::optional<QList<brxTDBProfile::TRowValues>> brxTDBProfile::Query(TValueKind AKind, const QString &AKey,
                                                                     const QString &ASubject)
{
    // A key not in the hash yields an empty list, the same answer as a query without rows. Only a
    // failed query returns nothing, and Read stores no default in that case.
    if (FPreloaded)
        return FPreloaded->value(AKey);
    const TValueColumn &column = Column(static_cast<int>(AKind));
    // Two rows are enough to tell a single row from duplicates.
    auto query = FConnection->Exec(QStringLiteral("SELECT %1 FROM PROFILES WHERE NAME = ? AND KEY = ? ROWS 2")
                                       .arg(QLatin1String(column.FColumn)),
                                   QVariantList{FName, AKey});
    if (!query) {
        Note(QLatin1String(column.FGetNote), ASubject);
        return std::nullopt;
    }
    QList<TRowValues> rows;
    while (query->next()) {
        TRowValues row;
        // The value goes into the slot it would have in a preloaded row, so Read can pick by
        // ColumnIndex whichever source answered.
        row[std::size_t(ColumnIndex(AKind))] = query->value(0);
        rows << row;
    }
    return rows;
}

void brxTDBProfile::Remember(TValueKind AKind, const QString &AKey, const QVariant &AColumnValue, bool ANewRow)
{
    if (!FPreloaded)
        return;
    QList<TRowValues> &rows = (*FPreloaded)[AKey];
    if (ANewRow)
        rows.append(TRowValues{});
    // Sets the column in all rows of the key, as the UPDATE in Write does. For a first row, the
    // list is created empty, gets one blank row and has this one column filled; the other two stay
    // null.
    for (TRowValues &row : rows)
        row[std::size_t(ColumnIndex(AKind))] = AColumnValue;
}

std::optional<QVariant> brxTDBProfile::Read(TValueKind AKind, const QString &AKey,
                                            const QVariant &AColumnDefault)
{
    if (!FConnection)
        return std::nullopt;
    // Must come before the query: the database has no row for such a key yet, and the default
    // would be kept back a second time.
    if (const TDeferred *deferred = FindDeferred(AKey))
        return deferred->FValue;
    const TValueColumn &column = Column(static_cast<int>(AKind));
    const QString subject = FName + QLatin1Char('.') + AKey;
    const auto rows = Query(AKind, AKey, subject);
    if (!rows)
        return std::nullopt;
    if (rows->isEmpty()) {
        if (FDeferDefaults) {
            FDeferred.push_back({AKind, FName, AKey, AColumnDefault});
            return std::nullopt;
        }
        if (Insert(AKind, FName, AKey, AColumnDefault))
            Remember(AKind, AKey, AColumnDefault, true);
        else
            Note(QLatin1String(column.FGetNote), subject);
        return std::nullopt;
    }
    // With duplicates no row can be preferred, so the caller's default applies and nothing is
    // inserted.
    if (rows->size() > 1)
        return std::nullopt;
    // A null column is still a stored value: a key written only by SetKeyValInt and then read by
    // GetKeyValStr gives an empty string, not the caller's default.
    return rows->first()[std::size_t(ColumnIndex(AKind))];
}

void brxTDBProfile::Write(TValueKind AKind, const QString &AKey, const QVariant &AColumnValue)
{
    if (!FConnection)
        return;
    // Without this, a key whose default is still kept back would find no row to update and be
    // inserted below; the later flush would add a second row, and from then on reads would see
    // duplicates.
    StoreDeferredDefaults();
    const TValueColumn &column = Column(static_cast<int>(AKind));
    // Every row of the profile and key is updated, duplicates included.
    const int updated =
        FConnection->ExecuteRows(QStringLiteral("UPDATE PROFILES SET %1 = ? WHERE NAME = ? AND KEY = ?")
                                     .arg(QLatin1String(column.FColumn)),
                                 {AColumnValue, FName, AKey});
    if (updated > 0)
        Remember(AKind, AKey, AColumnValue, false);
    // Three outcomes: 2 updated rows mean done, 0 means the key is new and is inserted, and a
    // negative count is an error, which must not lead to an insert. A failed update and a failed
    // insert both reach the note below.
    if (updated == 0 && Insert(AKind, FName, AKey, AColumnValue)) {
        Remember(AKind, AKey, AColumnValue, true);
        return;
    }
    if (updated <= 0)
        Note(QLatin1String(column.FSetNote), FName + QLatin1Char('.') + AKey);
}

QString brxTDBProfile::GetKeyValStr(const QString &AKey, const QString &ADefaultVal)
{
    const auto stored = Read(TValueKind::Str, AKey, ADefaultVal);
    return stored ? stored->toString() : ADefaultVal;
}

bool brxTDBProfile::GetKeyValBool(const QString &AKey, bool ADefaultVal)
{
    // The default is turned into text too, because it may be stored in VAL_STR, where later reads
    // expect the form TrueFalseToBool understands.
    const auto stored = Read(TValueKind::Bool, AKey, BoolToTrueFalse(ADefaultVal));
    return stored ? TrueFalseToBool(stored->toString()) : ADefaultVal;
}

int brxTDBProfile::GetKeyValInt(const QString &AKey, int ADefaultVal)
{
    const auto stored = Read(TValueKind::Int, AKey, ADefaultVal);
    return stored ? stored->toInt() : ADefaultVal;
}

double brxTDBProfile::GetKeyValDouble(const QString &AKey, double ADefaultVal)
{
    const auto stored = Read(TValueKind::Double, AKey, ADefaultVal);
    return stored ? stored->toDouble() : ADefaultVal;
}

void brxTDBProfile::SetKeyValStr(const QString &AKey, const QString &AVal)
{
    Write(TValueKind::Str, AKey, AVal);
}

void brxTDBProfile::SetKeyValBool(const QString &AKey, bool AVal)
{
    Write(TValueKind::Bool, AKey, BoolToTrueFalse(AVal));
}

void brxTDBProfile::SetKeyValInt(const QString &AKey, int AVal)
{
    Write(TValueKind::Int, AKey, AVal);
}

void brxTDBProfile::SetKeyValDouble(const QString &AKey, double AVal)
{
    Write(TValueKind::Double, AKey, AVal);
}

void brxTDBProfile::Delete(const QString &AProfile)
{
    if (!FConnection)
        return;
    // Stored first so that kept-back defaults of the deleted profile go with it; written later,
    // they would bring the profile back.
    StoreDeferredDefaults();
    if (AProfile == FName)
        FPreloaded.reset();
    // Only a negative count is an error; deleting a profile that has no rows is not noted.
    if (FConnection->ExecuteRows(QStringLiteral("DELETE FROM PROFILES WHERE NAME = ?"), {AProfile}) < 0)
        Note(QStringLiteral("Delete: "), AProfile);
}

const QStringList *brxTDBProfile::GetProfiles()
{
    if (!FConnection)
        return nullptr;
    // A profile that so far exists only as kept-back defaults would otherwise be missing from the
    // list.
    StoreDeferredDefaults();
    FProfiles.clear();
    auto query = FConnection->Exec(QStringLiteral("SELECT DISTINCT NAME FROM PROFILES ORDER BY NAME"));
    if (!query) {
        FConnection->Monitor().Note(QStringLiteral("GetProfiles: ") + FConnection->LastError());
        return &FProfiles;
    }
    while (query->next())
        FProfiles << query->value(0).toString();
    // next() returns false at the end and on an error alike, so the error is checked afterwards;
    // the names read until then are still returned.
    if (query->lastError().isValid())
        FConnection->Monitor().Note(QStringLiteral("GetProfiles: ") + query->lastError().text());
    return &FProfiles;
}

void brxPrepEmptyComboBox(QComboBox *AControl, const QString &AVal)
{
    AControl->clear();
    AControl->addItem(AVal);
    AControl->setCurrentIndex(0);
}
