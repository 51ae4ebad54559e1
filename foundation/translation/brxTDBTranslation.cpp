/*
 * Keeps two in-memory maps, English text to id and id to translated text, and answers Translate
 * from them without touching the database for known texts. The constructor only connects;
 * SetLanguage must follow to fill the maps before captions are translated. An unknown text met
 * while collecting is inserted through AddNative, either in its own transaction or in the one
 * opened by CollectInOneTransaction. The form and menu methods hand the walking to FTranslator,
 * which calls back into Translate for every caption.
 */
#include "foundation/translation/brxTDBTranslation.h"

#include "platform/db/brxTDBConnectionFactory.h"
#include "platform/db/brxTDBTransaction.h"

#include <QMenu>
#include <QWidget>

namespace {

std::unique_ptr<brxTDBTranslation> GlobalTranslation;

bool IsBlank(const QString &AText)
{
    return AText.trimmed().isEmpty();
}

} // namespace

brxTDBTranslation *brxDBTranslation()
{
    return GlobalTranslation.get();
}

// The new store is built, and has tried to connect, before the assignment frees an earlier one.
// Pointers taken from brxDBTranslation() before this call dangle afterwards if a store already
// existed.
brxTDBTranslation *brxTDBTranslation::CreateGlobal(const QString &ALanguage, brxTDBConnectionInfo AInfo)
{
    GlobalTranslation = std::make_unique<brxTDBTranslation>(ALanguage, std::move(AInfo));
    return GlobalTranslation.get();
}

void brxTDBTranslation::DestroyGlobal()
{
    // Cleared before the store goes, so guarded callers see no store while it is freed.
    std::unique_ptr<brxTDBTranslation> store = std::move(GlobalTranslation);
}

const QStringList &brxTDBTranslation::TranslatedPopupMenus()
{
    // The main window's menus, then the image browser frame's (found only while it exists).
    static const QStringList Names{
        QStringLiteral("pumSMThumbstrip"),  QStringLiteral("pumFSThumbstrip"),
        QStringLiteral("pumHDRThumbstrip"), QStringLiteral("pumBurstThumbstrip"),
        QStringLiteral("pumTriggerTCPIP"),  QStringLiteral("pumTriggerWeb"),
        QStringLiteral("pumTriggerSpeech"), QStringLiteral("pumBatchThumbstrip"),
        QStringLiteral("pumTLThumbstrop"),  QStringLiteral("pumFolders"),
        QStringLiteral("pumThumbs"),
    };
    return Names;
}

brxTDBConnectionInfo brxTDBTranslation::DataFolderInfo(const QString &APathData)
{
    brxTDBConnectionInfo info;
    info.FDatabase = APathData + QLatin1String(DatabaseFileName);
    return info;
}

const brxTDBConnectionInfo &brxTDBTranslation::ConnectionInfo() const
{
    return FFactory->Info();
}

// The lambda holds this object's address, so the store must not be copied or moved. ALanguage is
// only remembered here; no id or text is loaded until SetLanguage.
brxTDBTranslation::brxTDBTranslation(const QString &ALanguage, brxTDBConnectionInfo AInfo,
                                     brxTDBMonitor &AMonitor)
    : FLanguage(ALanguage), FFactory(std::make_unique<brxTDBConnectionFactory>(std::move(AInfo), AMonitor)),
      FTranslator([this](const QString &AText) { return Translate(AText); })
{
    Connect();
}

brxTDBTranslation::~brxTDBTranslation()
{
    // The collecting transaction works on FConnection and so must end first; the connection then
    // goes before the factory that made it.
    CommitCollected();
    FConnection.reset();
    FFactory.reset();
}

bool brxTDBTranslation::Connect()
{
    // Ends the open transaction while the connection it belongs to still exists, since the next
    // line replaces that connection. The text maps and the language id are not reloaded here; that
    // takes a call to SetLanguage.
    CommitCollected();
    FConnection = FFactory->Connection();
    if (FConnection->IsOpen()) {
        FLastError.clear();
        return true;
    }
    FLastError = QStringLiteral("The translation database could not be opened, so the program runs in "
                                "English.\n%1")
                     .arg(FConnection->LastError());
    // Dropped after its error text was read. The other methods test only whether FConnection holds
    // a value, so a connection that failed to open must not stay in it.
    FConnection.reset();
    return false;
}

bool brxTDBTranslation::IsConnected() const
{
    return FConnection.has_value();
}

QString brxTDBTranslation::LanguageID() const
{
    return FLanguageID ? QString::number(*FLanguageID) : QString();
}

void brxTDBTranslation::ClearLists()
{
    FNativeList.clear();
    FTranslationList.clear();
}

void brxTDBTranslation::SetLanguage(const QString &AValue)
{
    FLanguage = AValue;
    // Old id and texts go before the connection test, so without a database no text of the
    // previous language remains. A name without a numeric id leaves FLanguageID empty: natives are
    // still loaded, translations are not, and texts come out in English.
    FLanguageID.reset();
    ClearLists();
    if (!FConnection)
        return;
    bool ok = false;
    const qint64 id =
        FConnection->Scalar(QStringLiteral("SELECT LANG_ID FROM LANGUAGES WHERE NAME = ?"), {AValue})
            .toLongLong(&ok);
    if (ok)
        FLanguageID = id;
    LoadNatives();
    LoadTranslations();
}

void brxTDBTranslation::LoadNatives()
{
    const auto rows =
        FConnection->Rows(QStringLiteral("SELECT NATIVE_ID, NATIVE FROM NATIVES ORDER BY NATIVE"));
    FNativeList.reserve(rows.size());
    for (const QVariantList &row : rows) {
        // If the rows 7 "Open" and 9 "OPEN" arrive in this order, the key "open" leads to 7. A
        // translation stored under 9 is loaded too, but Translate does not reach it.
        const QString key = Key(row.at(1).toString());
        if (!FNativeList.contains(key))
            FNativeList.insert(key, row.at(0).toLongLong());
    }
}

void brxTDBTranslation::LoadTranslations()
{
    if (!FLanguageID)
        return;
    const auto rows = FConnection->Rows(
        QStringLiteral("SELECT NATIVE_ID, TRANSLATED FROM TRANSLATIONS WHERE LANG_ID = ?"), {*FLanguageID});
    FTranslationList.reserve(rows.size());
    for (const QVariantList &row : rows) {
        // A row without text (an emptied grid cell, an import line with no third field)
        // means "not translated yet": the English text is shown rather than a blank caption.
        const QString translated = row.at(1).toString();
        if (IsBlank(translated))
            continue;
        const qint64 native = row.at(0).toLongLong();
        // Blank rows were skipped above, so an empty duplicate cannot keep out a later row with
        // text; among filled duplicates the first one read stays.
        if (!FTranslationList.contains(native))
            FTranslationList.insert(native, translated);
    }
}

void brxTDBTranslation::CollectInOneTransaction()
{
    if (!FConnection || FCollecting)
        return;
    FCollecting.emplace(*FConnection);
    // A transaction that did not start is dropped, and AddNative then falls back to one
    // transaction per text.
    if (!FCollecting->IsActive())
        FCollecting.reset();
}

bool brxTDBTranslation::CommitCollected()
{
    // Nothing open counts as success, so the destructor and Connect can call this unconditionally.
    if (!FCollecting)
        return true;
    const bool committed = FCollecting->Commit();
    FCollecting.reset();
    if (!committed) {
        // Forgotten, so that they are offered again rather than taken for stored.
        for (const QString &key : FCollectedKeys)
            FNativeList.remove(key);
    }
    FCollectedKeys.clear();
    return committed;
}

// Expects a transaction to be open already; AddNative provides it. A negative generator value or a
// row count other than 1 counts as failure.
std::optional<qint64> brxTDBTranslation::InsertNative(const QString &ANative)
{
    const qint64 id = FConnection->GeneratorValue(QStringLiteral("GEN_NATIVES"));
    if (id < 0)
        return std::nullopt;
    const int rows = FConnection->ExecuteRows(
        QStringLiteral("INSERT INTO NATIVES (NATIVE_ID, NATIVE, IGNORE) VALUES (?, ?, 0)"), {id, ANative});
    if (rows != 1)
        return std::nullopt;
    return id;
}

std::optional<qint64> brxTDBTranslation::AddNative(const QString &ANative)
{
    // Here the id is handed out before anything is committed. The key is noted so that
    // CommitCollected can take the text out of FNativeList again if the commit fails.
    if (FCollecting) {
        const auto id = InsertNative(ANative);
        if (id)
            FCollectedKeys.push_back(Key(ANative));
        return id;
    }
    brxTDBTransaction transaction(*FConnection);
    const auto id = InsertNative(ANative);
    // A failed commit reports no id, so Translate does not list the text and tries to store it
    // again at its next use.
    if (!id || !transaction.Commit())
        return std::nullopt;
    return id;
}

QString brxTDBTranslation::Translate(const QString &ANative)
{
    if (IsBlank(ANative))
        return QString();
    const auto native = FNativeList.constFind(Key(ANative));
    // With "open" leading to 7 and 7 to "Öffnen", both "Open" and "OPEN" give "Öffnen". Without an
    // entry for 7 the text returns in the caller's own spelling.
    if (native != FNativeList.cend())
        return FTranslationList.value(native.value(), ANative);
    // Only an English run collects texts, so that translators never see a text that is
    // already in another language; the comparison is exact, as the setting is written.
    if (FConnection && FLanguage == QLatin1String(CollectingLanguage)) {
        // Listed only once stored, so the next use is found above and not inserted a second time.
        if (const auto id = AddNative(ANative))
            FNativeList.insert(Key(ANative), *id);
    }
    return ANative;
}

QString brxTDBTranslation::TranslateBack(const QString &ATrans)
{
    if (ATrans.isEmpty() || !FConnection || !FLanguageID)
        return ATrans;
    // FTranslationList leads only from id to text, so the reverse search goes to the database. The
    // query sets no order: if several English texts share this translation, which one comes back
    // is not fixed.
    const QString native =
        FConnection
            ->Scalar(QStringLiteral("SELECT N.NATIVE FROM TRANSLATIONS T INNER JOIN NATIVES N "
                                    "ON T.NATIVE_ID = N.NATIVE_ID WHERE T.LANG_ID = ? AND T.TRANSLATED = ?"),
                     {*FLanguageID, ATrans})
            .toString();
    return native.isEmpty() ? ATrans : native;
}

void brxTDBTranslation::TranslateForm(QWidget *AForm) const
{
    FTranslator.TranslateForm(AForm);
}

void brxTDBTranslation::TranslateControls(QWidget *AParent) const
{
    FTranslator.TranslateControls(AParent);
}

void brxTDBTranslation::TranslatePopupMenu(QMenu *AMenu) const
{
    FTranslator.TranslatePopupMenu(AMenu);
}

void brxTDBTranslation::TranslateMenuItems(QAction *AItem) const
{
    FTranslator.TranslateMenuItems(AItem);
}

void brxTDBTranslation::TranslateAll() const
{
    const QList<QWidget *> forms = brxTControlTranslator::Forms();
    for (QWidget *form : forms)
        TranslateForm(form);
    // Pop-up menus are windows themselves and are passed over by the walk through the forms, hence
    // this search by name. In each form findChild gives one menu per name, at any depth.
    for (const QString &name : TranslatedPopupMenus()) {
        for (QWidget *form : forms) {
            if (auto *menu = form->findChild<QMenu *>(name))
                TranslatePopupMenu(menu);
        }
    }
}
