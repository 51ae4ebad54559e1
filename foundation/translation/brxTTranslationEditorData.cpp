/*
 * Keeps the rows of one language in memory, read by a query that an optional search narrows, and
 * writes edits and imported items back to the database. Opening a language and setting or clearing
 * a search store the new state and then call Refresh, which rebuilds FRows. Edits name a row by
 * its position in FRows, so a position holds only until the next Refresh. Export writes out FRows,
 * while import hands the file's items to a stored procedure inside one transaction. After a stored
 * edit or an import the program's translation store, if there is one, is told that texts changed.
 */
#include "foundation/translation/brxTTranslationEditorData.h"

#include "foundation/translation/brxTDBTranslation.h"
#include "foundation/translation/brxTLanguageExchangeFile.h"
#include "platform/db/brxTDBConnectionFactory.h"
#include "platform/db/brxTDBTransaction.h"

#include <QFile>
#include <QSaveFile>

namespace {

const QString SelectRows =
    QStringLiteral("SELECT T.ID, N.NATIVE, T.TRANSLATED FROM TRANSLATIONS T "
                   "INNER JOIN NATIVES N ON T.NATIVE_ID = N.NATIVE_ID WHERE T.LANG_ID = ?");
// Its two placeholders come after the one for the language, so Refresh has to bind language,
// pattern, pattern in that order. The ESCAPE character must stay the one SearchPattern puts before
// wildcards.
const QString SearchCondition =
    QStringLiteral(" AND ((UPPER(N.NATIVE) LIKE UPPER(CAST(? AS VARCHAR(4000))) ESCAPE '\\') OR "
                   "(UPPER(T.TRANSLATED) LIKE UPPER(CAST(? AS VARCHAR(4000))) ESCAPE '\\'))");
const QString OrderRows = QStringLiteral(" ORDER BY LOWER(N.NATIVE)");

} // namespace

brxTTranslationEditorData::brxTTranslationEditorData(brxTDBConnectionInfo AInfo, brxTDBMonitor &AMonitor)
    : FFactory(std::make_unique<brxTDBConnectionFactory>(std::move(AInfo), AMonitor))
{}

// Defined here because the header only forward-declares the factory, and the unique_ptr needs its
// full type to delete it.
brxTTranslationEditorData::~brxTTranslationEditorData() = default;

brxTDBConnection brxTTranslationEditorData::Connection()
{
    return FFactory->Connection();
}

bool brxTTranslationEditorData::IsConnected()
{
    return Connection().IsOpen();
}

QString brxTTranslationEditorData::LastError()
{
    return Connection().LastError();
}

QStringList brxTTranslationEditorData::Languages()
{
    QStringList names;
    for (const QVariantList &row : Connection().Rows(QStringLiteral("SELECT NAME FROM LANGUAGES ORDER BY NAME")))
        names << row.value(0).toString();
    return names;
}

QString brxTTranslationEditorData::LanguageIDOf(const QString &AName)
{
    const QVariant id =
        Connection().Scalar(QStringLiteral("SELECT LANG_ID FROM LANGUAGES WHERE NAME = ?"), {AName});
    // An empty key can be passed on to OpenTranslations: it is not a number, so Refresh lists
    // nothing.
    return id.isNull() ? QString() : id.toString();
}

void brxTTranslationEditorData::OpenTranslations(const QString &ALanguageID)
{
    FLanguageID = ALanguageID;
    Refresh();
}

void brxTTranslationEditorData::SetSearch(const QString &AText)
{
    FSearch = AText.trimmed();
    // A blank text also turns the filter on: the pattern becomes "%%", which any English text
    // matches. FilterOn is then true with an empty Search until ClearSearch is called.
    FFilterOn = true;
    Refresh();
}

void brxTTranslationEditorData::ClearSearch()
{
    FSearch.clear();
    FFilterOn = false;
    Refresh();
}

QString brxTTranslationEditorData::SearchPattern(const QString &AText)
{
    QString escaped;
    for (const QChar c : AText) {
        // The backslash is escaped too, or one typed by the user would change the meaning of the
        // character after it. For example 50%_a becomes %50\%\_a%.
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

void brxTTranslationEditorData::Refresh()
{
    // Cleared before the key is checked, so a key that is not a number leaves an empty list and
    // not the rows of the language shown before.
    FRows.clear();
    bool numeric = false;
    const qint64 languageID = FLanguageID.toLongLong(&numeric);
    if (!numeric)
        return;
    QString sql = SelectRows;
    QVariantList params{languageID};
    if (FFilterOn) {
        sql += SearchCondition;
        const QString pattern = SearchPattern(FSearch);
        params << pattern << pattern;
    }
    sql += OrderRows;
    for (const QVariantList &row : Connection().Rows(sql, params))
        FRows.push_back(TRow{row.value(0).toLongLong(), row.value(1).toString(), row.value(2).toString()});
}

bool brxTTranslationEditorData::SetTranslated(int ARow, const QString &ATranslated)
{
    if (ARow < 0 || ARow >= static_cast<int>(FRows.size()))
        return false;
    TRow &row = FRows[static_cast<std::size_t>(ARow)];
    brxTDBConnection connection = Connection();
    brxTDBTransaction transaction(connection);
    // Exactly one row must change: an ID that is gone from the table updates 0 rows and counts as
    // a failure. The row in memory follows only after the commit, so a failed edit leaves the old
    // text in the list.
    if (connection.ExecuteRows(QStringLiteral("UPDATE TRANSLATIONS SET TRANSLATED = ? WHERE ID = ?"),
                               {ATranslated, row.FID}) != 1 ||
        !transaction.Commit())
        return false;
    row.FTranslated = ATranslated;
    // The program's store looks translations back up in the database.
    if (brxTDBTranslation *store = brxDBTranslation())
        store->NoteTextsChanged();
    return true;
}

brxTTranslationEditorData::TExportResult brxTTranslationEditorData::ExportLanguage(const QString &AFileName,
                                                                                 const QString &ALanguage)
{
    TExportResult result;
    if (!brxTLanguageExchangeFile::CanCarry(ALanguage)) {
        result.FError = QStringLiteral("The language name holds a line break or a control character.");
        return result;
    }
    // The rows are read again so the file gets what the database holds now. They belong to the
    // language opened last; ALanguage is just the name written into the file, and the two are not
    // compared here.
    Refresh();
    std::vector<brxTLanguageExchangeFile::TItem> items;
    items.reserve(FRows.size());
    for (const TRow &row : FRows)
        items.push_back({row.FNative, row.FTranslated});
    const brxTLanguageExchangeFile::TEncoded encoded = brxTLanguageExchangeFile::Encode(ALanguage, items);
    // QSaveFile writes to a temporary file and replaces the target in commit, so a failed export
    // leaves an existing file as it was.
    QSaveFile file(AFileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(encoded.FBytes) != encoded.FBytes.size() ||
        !file.commit()) {
        result.FError = file.errorString();
        return result;
    }
    result.FSuccess = true;
    result.FLeftOut = encoded.FLeftOut;
    // With 120 rows of which 3 cannot be carried, FWritten is 117.
    result.FWritten = static_cast<int>(items.size()) - encoded.FLeftOut;
    return result;
}

brxTTranslationEditorData::TImportResult brxTTranslationEditorData::ImportLanguage(const QString &AFileName,
                                                                                 const TProgress &AProgress)
{
    TImportResult result;
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly)) {
        result.FError = file.errorString();
        return result;
    }
    const QStringList lines = brxTLanguageExchangeFile::Lines(file.readAll());
    if (!brxTLanguageExchangeFile::HasKnownHeader(lines)) {
        result.FError = QStringLiteral("The file is not a language exchange file of version %1.")
                            .arg(QLatin1String(brxTLanguageExchangeFile::DataVersion));
        return result;
    }
    // The rows are read again and the store is told whatever ImportItems returns; its result, with
    // a possible error, goes to the caller unchanged.
    result = ImportItems(lines, AProgress);
    Refresh();
    if (brxTDBTranslation *store = brxDBTranslation())
        store->NoteTextsChanged();
    return result;
}

brxTTranslationEditorData::TImportResult brxTTranslationEditorData::ImportItems(const QStringList &ALines,
                                                                              const TProgress &AProgress)
{
    TImportResult result;
    brxTDBConnection connection = Connection();
    if (!connection.IsOpen()) {
        result.FError = connection.LastError();
        return result;
    }
    brxTDBTransaction transaction(connection);
    // Carried from line to line: a language line applies to the items after it until another one
    // replaces it. Items before the first one are sent with an empty name.
    QString language;
    const int last = static_cast<int>(ALines.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        // Reported before blank lines are skipped, so the position runs without gaps, from (0, 9)
        // to (9, 9) for ten lines.
        if (AProgress)
            AProgress(i, last);
        const QString &text = ALines.at(i);
        if (brxTLanguageExchangeFile::IsBlank(text))
            continue;
        const brxTLanguageExchangeFile::TLine line = brxTLanguageExchangeFile::ParseLine(text);
        if (line.FKey == QLatin1String(brxTLanguageExchangeFile::LanguageKey)) {
            language = line.Field(0);
        } else if (line.FKey == QLatin1String(brxTLanguageExchangeFile::ItemKey)) {
            // One refused item does not stop the others.
            const QVariantList outputs = connection.ExecuteProcedure(
                QStringLiteral("PR_SET_TRANS_ITEM"), {language, line.Field(0), line.Field(1)});
            // One output value means the item was stored; any other number, none included, counts
            // as refused. Lines with neither key are passed over and not counted.
            if (outputs.size() == 1)
                ++result.FStored;
            else
                ++result.FRefused;
        }
    }
    // Without a stored item there is nothing to commit, and that is no error. If the commit fails
    // none of the counted items was kept, so FStored returns to 0 while FRefused keeps its count.
    if (result.FStored > 0 && !transaction.Commit()) {
        result.FStored = 0;
        result.FError = connection.LastError();
        return result;
    }
    // A file read to its end is imported, also one that stores nothing (the export of a
    // language without translations); refused items are counted, not fatal.
    result.FSuccess = !ALines.isEmpty();
    return result;
}
