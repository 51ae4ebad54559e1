#pragma once

#include "foundation/translation/brxTControlTranslator.h"
#include "platform/db/brxTDBConnection.h"
#include "platform/db/brxTDBConnectionInfo.h"
#include "platform/db/brxTDBTransaction.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class brxTDBConnectionFactory;
class QMenu;
class QWidget;

// The program's texts are written in English and shown in the user's language through this
// store: it keeps the English texts (natives) and the current language's translations of
// them in memory, and walks windows and pop-up menus to translate their captions. While
// English is selected it also collects every English text it has not seen into the
// database, so that translators find the complete list there.
//
// When the translation database cannot be opened the store still works: every text is
// shown in English, nothing is collected, and LastError() says why for the main window to
// show. Main thread only.
class brxTDBTranslation
{
public:
    static constexpr const char *DatabaseFileName = "brxTranslation.fdb";
    static constexpr const char *CollectingLanguage = "English";

    // The pop-up menus that TranslateAll translates, searched by name in every window.
    static const QStringList &TranslatedPopupMenus();

    // ALanguage: the language setting. AInfo: how to attach; its FDatabase names the file.
    brxTDBTranslation(const QString &ALanguage, brxTDBConnectionInfo AInfo,
                      brxTDBMonitor &AMonitor = brxTDBMonitor::Global());
    ~brxTDBTranslation();
    brxTDBTranslation(const brxTDBTranslation &) = delete;
    brxTDBTranslation &operator=(const brxTDBTranslation &) = delete;

    // The attachment to the database "brxTranslation.fdb" in a data folder ending in "/".
    static brxTDBConnectionInfo DataFolderInfo(const QString &APathData);

    // The one store of the program, created by the main window; brxDBTranslation() is null
    // before CreateGlobal and after DestroyGlobal. Check IsConnected() on the result.
    static brxTDBTranslation *CreateGlobal(const QString &ALanguage, brxTDBConnectionInfo AInfo);
    static void DestroyGlobal();

    // Opens the database (again). False when it cannot be opened: LastError() then holds a
    // message for the user, and the store runs in English.
    bool Connect();
    bool IsConnected() const;
    // How the store attaches, password included: the translation editor opens its own
    // connection with it.
    const brxTDBConnectionInfo &ConnectionInfo() const;
    QString LastError() const { return FLastError; }

    // Makes AValue the current language and loads its texts.
    void SetLanguage(const QString &AValue);
    QString Language() const { return FLanguage; }
    // The key of the current language as text; empty when the database does not list it.
    QString LanguageID() const;

    // The current language's text for an English text (the English text when there is no
    // translation); the empty text for a text of blanks.
    QString Translate(const QString &ANative);
    // The English text of a text in the current language, or ATrans when there is none.
    QString TranslateBack(const QString &ATrans);

    void TranslateForm(QWidget *AForm) const;
    void TranslateControls(QWidget *AParent) const;
    void TranslatePopupMenu(QMenu *AMenu) const;
    void TranslateMenuItems(QAction *AItem) const;
    // Every window of the application, then the named pop-up menus.
    void TranslateAll() const;

    // New English texts go into one transaction until CommitCollected(): a start that meets
    // hundreds of new texts then forces them to disk once instead of once each. A text not
    // committed when the program dies is collected again the next time it is shown. The
    // store commits by itself before it reconnects or goes.
    void CollectInOneTransaction();
    // Ends the transaction of CollectInOneTransaction; false when its commit failed, and the
    // texts it held are then collected again when next shown.
    bool CommitCollected();
    bool IsCollectingInOneTransaction() const { return FCollecting.has_value(); }

    void ClearLists();
    int NativeCount() const { return static_cast<int>(FNativeList.size()); }
    int TranslationCount() const { return static_cast<int>(FTranslationList.size()); }

private:
    static QString Key(const QString &AText) { return AText.toCaseFolded(); }
    void LoadNatives();
    void LoadTranslations();
    // Stores a new English text; its id, or nothing when it could not be stored.
    std::optional<qint64> AddNative(const QString &ANative);
    // The row of a new English text in the open transaction; its id, or nothing.
    std::optional<qint64> InsertNative(const QString &ANative);

    QString FLanguage;
    std::optional<qint64> FLanguageID;
    std::unique_ptr<brxTDBConnectionFactory> FFactory;
    std::optional<brxTDBConnection> FConnection;
    QString FLastError;
    // The open transaction of CollectInOneTransaction and the keys of the texts it holds.
    std::optional<brxTDBTransaction> FCollecting;
    std::vector<QString> FCollectedKeys;
    // Case-folded English text -> NATIVE_ID; the first of texts that differ only in case wins.
    QHash<QString, qint64> FNativeList;
    // NATIVE_ID -> the text in the current language.
    QHash<qint64, QString> FTranslationList;
    brxTControlTranslator FTranslator;
};

// The global store; null while none exists.
brxTDBTranslation *brxDBTranslation();
