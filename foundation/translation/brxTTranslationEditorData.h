#pragma once

#include "platform/db/brxTDBConnectionInfo.h"
#include "platform/db/brxTDBMonitor.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class brxTDBConnection;
class brxTDBConnectionFactory;

// What the translation editor works on, through a connection of its own to the translation
// database: the list of languages, the translations of one language (optionally limited
// by a search), their editing, and the exchange of a whole language through a language
// exchange file. Main thread only.
class brxTTranslationEditorData
{
public:
    struct TRow
    {
        qint64 FID = 0; // TRANSLATIONS.ID
        QString FNative;
        QString FTranslated;
    };

    struct TExportResult
    {
        bool FSuccess = false;
        int FWritten = 0;
        int FLeftOut = 0; // rows holding a text the file cannot carry
        QString FError;
    };

    struct TImportResult
    {
        bool FSuccess = false; // the file was read, at least one line of it
        int FStored = 0;
        int FRefused = 0; // items the database refused (an item before any language, ...)
        QString FError;   // why the file was not imported
    };

    // AProgress(position, last position) is called for every line read.
    using TProgress = std::function<void(int, int)>;

    explicit brxTTranslationEditorData(brxTDBConnectionInfo AInfo,
                                       brxTDBMonitor &AMonitor = brxTDBMonitor::Global());
    ~brxTTranslationEditorData();
    brxTTranslationEditorData(const brxTTranslationEditorData &) = delete;
    brxTTranslationEditorData &operator=(const brxTTranslationEditorData &) = delete;

    bool IsConnected();
    QString LastError();

    // The names of every language, ordered by name.
    QStringList Languages();
    // The key of the language with that name as text; empty when there is none.
    QString LanguageIDOf(const QString &AName);

    // Lists the translations of the language with that key (LANGUAGES.LANG_ID as text;
    // empty lists nothing), ordered by their English text without regard to case.
    void OpenTranslations(const QString &ALanguageID);
    QString LanguageID() const { return FLanguageID; }
    // Limits the rows to those whose English text or translation contains AText (stripped
    // of surrounding blanks) without regard to case. The text is bound as a parameter and
    // matched literally: quotes, "%" and "_" are ordinary characters.
    void SetSearch(const QString &AText);
    void ClearSearch();
    bool FilterOn() const { return FFilterOn; }
    QString Search() const { return FSearch; }
    // Reads the rows again, with the language and search in force.
    void Refresh();
    const std::vector<TRow> &Rows() const { return FRows; }

    // Stores a new translation for the row; false when the database refused it.
    bool SetTranslated(int ARow, const QString &ATranslated);

    // Writes the rows in force (the search limits them) as a language exchange file for
    // the language named ALanguage, replacing AFileName.
    TExportResult ExportLanguage(const QString &AFileName, const QString &ALanguage);
    // Stores every item of a language exchange file under the language the file names
    // and reads the rows again. A file that is not an exchange file of version 5.1 stores
    // nothing and fails; one that is succeeds, also when it stores nothing.
    TImportResult ImportLanguage(const QString &AFileName, const TProgress &AProgress = {});

    // The LIKE pattern the search binds: "%" + the text with "\", "%" and "_" escaped + "%".
    static QString SearchPattern(const QString &AText);

private:
    brxTDBConnection Connection();
    TImportResult ImportItems(const QStringList &ALines, const TProgress &AProgress);

    std::unique_ptr<brxTDBConnectionFactory> FFactory;
    QString FLanguageID;
    QString FSearch;
    bool FFilterOn = false;
    std::vector<TRow> FRows;
};
