// The folder and file-name templates of the Body tab and the IPTC texts: the keys the
// templates refuse, their clean-up when the user leaves them, the "@" token menu that puts
// a token into the edit used last, the preview of the next capture's path, the main
// counter and the clearing of the metadata.

#include "mainwindow/frmmain/TfrmMain.h"

#include "catalogue/storage/brxTImageStorage.h"
#include "foundation/dialogs/brxDialogs.h"
#include "foundation/dialogs/brxTranslateText.h"
#include "foundation/settings/TSettings.h"
#include "foundation/utils/brxUtils.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsEdit.h"
#include "foundation/widgets/TsPanel.h"
#include "foundation/widgets/TsTabSheet.h"
#include "mainwindow/capture/brxTTemplateKeyFilter.h"
#include "mainwindow/capture/brxTTemplateTokens.h"
#include "mainwindow/frmmain/brxTIptcFields.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Lets the user write folder, file-name and IPTC texts with tokens and shows the path the next
// capture would get. BuildTemplateEditors creates the menus, buttons and preview and must run
// before the other methods here touch them. Leaving an edit records it in
// FRecentInsertTokenSource; that number later decides which submenus the "@" menu shows and which
// edit receives the token. Typing, inserting a token, choosing a folder or setting the counter
// ends in CalcTestPath, which redraws the preview from a copy of the storage.
QToolButton *NewTokenButton(QWidget *AParent, const char *AName, const char *AHint, QMenu *AMenu)
{
    auto *button = new QToolButton(AParent);
    button->setObjectName(QLatin1String(AName));
    button->setText(QStringLiteral("@"));
    button->setToolTip(QString::fromLatin1(AHint));
    button->setMenu(AMenu);
    button->setPopupMode(QToolButton::InstantPopup);
    return button;
}

const QLatin1String InvalidPathCharacters("Invalid path characters");

// A path the preview may show: no control characters, no double quote, angle bracket or
// vertical bar.
bool HasOnlyPathCharacters(const QString &APath)
{
    // A tab (code 9) is below 32 and is refused, while a space (code 32) passes.
    for (const QChar c : APath)
        if (c.unicode() < 32 || c == QLatin1Char('"') || c == QLatin1Char('<') || c == QLatin1Char('>') ||
            c == QLatin1Char('|'))
            return false;
    // An empty path also ends here, since it holds no character to refuse.
    return true;
}

} // namespace

void TfrmMain::BuildTemplateEditors()
{
    // The token menu, shared by the "@" buttons of the Body and Metadata tabs.
    memInsertTokens = new QMenu(this);
    memInsertTokens->setObjectName(QStringLiteral("memInsertTokens"));
    const struct
    {
        // A reference to the window's own pointer, so creating a menu in the loop below fills the
        // member itself and not a copy in the table.
        QMenu *&FMenu;
        const char *FName;
        const char *FCaption;
    } submenus[] = {
        {mnuTokensFolder, "mnuTokensFolder", "Folder"},
        {mnuTokensFilename, "mnuTokensFilename", "Filename"},
        {mnuTokensAsk, "mnuTokensAsk", "Ask Tab"},
        {mnuTokensBatch, "mnuTokensBatch", "Batch Workflow"},
    };
    for (const auto &submenu : submenus) {
        // Compares the addresses of the two pointers, not the menus they point to: this row's menu
        // is created only two lines further on.
        if (&submenu.FMenu == &mnuTokensAsk) // the separator between the templates' and the shared tokens
            memInsertTokens->addSeparator();
        submenu.FMenu = memInsertTokens->addMenu(QString::fromLatin1(submenu.FCaption));
        submenu.FMenu->setObjectName(QLatin1String(submenu.FName));
        submenu.FMenu->menuAction()->setObjectName(QLatin1String(submenu.FName));
    }
    // Indexed by a token's FMenu, so the order here must match those numbers. The array copies the
    // pointers and therefore has to come after the loop that creates the menus.
    QMenu *const byMenu[] = {mnuTokensFolder, mnuTokensFilename, mnuTokensAsk, mnuTokensBatch};
    for (const brxTTemplateToken &token : brxTTemplateTokens::All()) {
        QMenu *menu = byMenu[token.FMenu];
        if (token.FSeparatorBefore)
            menu->addSeparator();
        auto *action = new QAction(token.FMenuText, this);
        action->setObjectName(token.FAction);
        action->setToolTip(token.FCaption);
        action->setProperty("Category", QStringLiteral("Tokens"));
        action->setData(token.FToken);
        // The lambda passes the action itself, because the handler finds the token again by the
        // action's object name.
        connect(action, &QAction::triggered, this, [this, action] { actTokensFolderD1Execute(action); });
        menu->addAction(action);
        // Kept under the action's name, the key by which TokenAction returns it.
        FTokenActions.insert(token.FAction, action);
    }
    mnuTokensAsk->addSeparator();
    QAction *showAsk = mnuTokensAsk->addAction(QStringLiteral("Show Ask Tab"));
    showAsk->setObjectName(QStringLiteral("mnuTokensAskShow"));
    connect(showAsk, &QAction::triggered, this, &TfrmMain::mnuAskShowTabClick);
    connect(memInsertTokens, &QMenu::aboutToShow, this, &TfrmMain::memInsertTokensPopup);

    // The Body tab's storage box: the preview below the templates, "@" and "Counter".
    auto *storage = static_cast<QFormLayout *>(pnlBodyStorage->layout());
    lblStorageExData = new QLabel(pnlBodyStorage);
    lblStorageExData->setObjectName(QStringLiteral("lblStorageExData"));
    lblStorageExData->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblStorageExData->setWordWrap(true);
    auto *buttons = new QHBoxLayout;
    btnInsertToken = NewTokenButton(pnlBodyStorage, "btnInsertToken", "Insert a token at the current cursor position",
                                    memInsertTokens);
    btnReset = new TsButton(QStringLiteral("Counter"), pnlBodyStorage);
    btnReset->setObjectName(QStringLiteral("btnReset"));
    buttons->addWidget(btnInsertToken);
    buttons->addWidget(btnReset);
    buttons->addStretch(1);
    // The row is looked up so that the preview and the buttons follow the file name wherever it
    // stands: with the name in row 1 they become rows 2 and 3. The edit must already be in this
    // form layout.
    int fileNameRow = 0;
    storage->getWidgetPosition(edtFileName, &fileNameRow, nullptr);
    storage->insertRow(fileNameRow + 1, lblStorageExData);
    storage->insertRow(fileNameRow + 2, buttons);
    connect(btnReset, &QPushButton::clicked, this, &TfrmMain::btnResetClick);

    // The Metadata tab: "@" and "Clear" below the IPTC texts.
    auto *metadata = new QHBoxLayout;
    sButton1 = NewTokenButton(tsMetadata, "sButton1",
                              "Insert an Ask dialog or Batch workflow token at the current cursor position",
                              memInsertTokens);
    btnClear = new TsButton(QStringLiteral("Clear"), tsMetadata);
    btnClear->setObjectName(QStringLiteral("btnClear"));
    metadata->addWidget(sButton1);
    metadata->addWidget(btnClear);
    metadata->addStretch(1);
    // Index 1 puts the buttons directly after the first item of the tab, whose layout must already
    // be a QVBoxLayout.
    static_cast<QVBoxLayout *>(tsMetadata->layout())->insertLayout(1, metadata);
    connect(btnClear, &QPushButton::clicked, this, &TfrmMain::btnClearClick);

    // The templates: keys a path cannot hold are refused, the preview follows every edit.
    edtFolder->setMaxLength(255);
    // QLineEdit applies this limit to setText as well, so a longer text set by code is cut at 255
    // characters.
    edtFileName->setMaxLength(255);
    // Each filter has its edit as parent and is deleted with it.
    edtFolder->installEventFilter(new brxTTemplateKeyFilter(brxTTemplateKeyFilter::FolderRejects(), edtFolder));
    edtFileName->installEventFilter(new brxTTemplateKeyFilter(brxTTemplateKeyFilter::FileNameRejects(), edtFileName));
    // Leaving an edit reaches TemplateEditLeft through the window's event filter.
    for (TsEdit *edit : {edtFolder, edtFileName})
        connect(edit, &QLineEdit::textEdited, this, &TfrmMain::CalcTestPath);
    QAction *browse = edtFolder->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    browse->setObjectName(QStringLiteral("actFolderDialog"));
    connect(browse, &QAction::triggered, this, [this] {
        // Read before the dialog opens, to serve as its starting folder and as the fallback when
        // the confirmed choice is blank.
        const QString initial = edtFolder->text();
        const std::optional<QString> chosen = DlgSelectFolder(TranslateText("Folder"), initial);
        edtFolderAfterDialog(chosen.has_value(), chosen.has_value() && !chosen->trimmed().isEmpty() ? *chosen : initial);
    });
}

// Returns true when the watched object is one of the template or IPTC edits and its leave handling
// has run, false for other objects.
bool TfrmMain::TemplateEditLeft(QObject *AWatched)
{
    if (AWatched == edtFolder) {
        edtFolderExit();
        return true;
    }
    if (AWatched == edtFileName) {
        edtFileNameExit();
        return true;
    }
    const auto fields = brxTIptcFields::All();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (AWatched == this->*fields[i].FEdit) {
            // The position in the table becomes part of the source number: the edit at index 2 is
            // recorded as SourceFirstIptc + 2, and TokenTarget subtracts the same base to get back
            // to index 2. Both rely on the same table order.
            edtIPTCExit(brxTTemplateTokens::SourceFirstIptc + int(i));
            return true;
        }
    }
    return false;
}

// An emptied folder falls back to the user's documents folder. The preview needs no refresh here,
// because CalcPreviewPath applies the same trim and fallback to the text.
void TfrmMain::edtFolderExit()
{
    edtFolder->setText(edtFolder->text().trimmed());
    if (edtFolder->text().isEmpty())
        edtFolder->setText(GetMyDocumentsFolder());
    FRecentInsertTokenSource = brxTTemplateTokens::SourceFolder;
}

void TfrmMain::edtFileNameExit()
{
    // A name made only of spaces is left as it is; other names lose the spaces at both ends before
    // the leading separator is looked for.
    QString text = edtFileName->text();
    if (!text.trimmed().isEmpty())
        text = text.trimmed();
    // One leading backslash and then one leading slash are dropped, so that the name does not
    // begin with a separator: " /shot " becomes "shot", and "\/shot" does too.
    if (text.startsWith(QLatin1Char('\\')))
        text.remove(0, 1);
    if (text.startsWith(QLatin1Char('/')))
        text.remove(0, 1);
    edtFileName->setText(text);
    FRecentInsertTokenSource = brxTTemplateTokens::SourceFileName;
}

void TfrmMain::edtFolderAfterDialog(bool AConfirmed, const QString &AFolder)
{
    if (AConfirmed)
        edtFolder->setText(AFolder);
    // The edit reports only typing through textEdited, not setText, so the preview has to be
    // refreshed by hand. This also happens after a cancelled dialog, with the folder unchanged.
    CalcTestPath();
}

void TfrmMain::edtIPTCExit(int ASource)
{
    FRecentInsertTokenSource = ASource;
}

// Runs each time the menu is about to open. A submenu is hidden through its menuAction, the entry
// that stands for it in the parent. After an IPTC edit only the Ask and Batch entries remain; with
// SourceNone none of the four shows.
void TfrmMain::memInsertTokensPopup()
{
    const int source = FRecentInsertTokenSource;
    mnuTokensFolder->menuAction()->setVisible(source == brxTTemplateTokens::SourceFolder);
    mnuTokensFilename->menuAction()->setVisible(source == brxTTemplateTokens::SourceFileName);
    mnuTokensAsk->menuAction()->setVisible(source != brxTTemplateTokens::SourceNone);
    mnuTokensBatch->menuAction()->setVisible(source != brxTTemplateTokens::SourceNone);
}

// Gives null for a name that no token action carries.
QAction *TfrmMain::TokenAction(const QString &AName) const
{
    return FTokenActions.value(AName);
}

TsEdit *TfrmMain::TokenTarget() const
{
    const int source = FRecentInsertTokenSource;
    if (source == brxTTemplateTokens::SourceFileName)
        return edtFileName;
    const auto fields = brxTIptcFields::All();
    // Negative for sources numbered below the IPTC range, which the check below sends on to the
    // folder edit.
    const int iptc = source - brxTTemplateTokens::SourceFirstIptc;
    if (iptc >= 0 && iptc < int(fields.size()))
        return this->*fields[std::size_t(iptc)].FEdit;
    // Reached for the folder itself and also for SourceNone or a number past the table, so the
    // caller gets an edit in each case.
    return edtFolder;
}

void TfrmMain::actTokensFolderD1Execute(QAction *AAction)
{
    for (const brxTTemplateToken &token : brxTTemplateTokens::All()) {
        if (token.FAction != AAction->objectName())
            continue;
        // The menu only hides what does not fit, and the action can also be triggered without it,
        // so the token is checked against the source again.
        if (brxTTemplateTokens::Accepts(token, FRecentInsertTokenSource)) {
            TsEdit *target = TokenTarget();
            // Taken before setText, which moves the cursor to the end of the line; the position is
            // set again once the new text and the focus are in place.
            int caret = target->cursorPosition();
            target->setText(brxTTemplateTokens::Insert(target->text(), token.FToken, caret));
            target->setFocus();
            target->setCursorPosition(caret);
        }
        break;
    }
    CalcTestPath();
}

// Returns either a full path or a message to show in its place; CalcTestPath puts both into the
// same label.
QString TfrmMain::CalcPreviewPath()
{
    // A copy of the storage names the file, so no counter, switch or time stamp of the
    // storage that files the captures moves: a running workflow counts only its captures.
    const std::unique_ptr<brxTImageStorage> storage = FImageStorage->Clone();
    PrepareImageStorage(*storage, QStringLiteral("jpg"));
    QString folder = edtFolder->text().trimmed();
    if (folder.isEmpty())
        folder = GetMyDocumentsFolder();
    // A network folder is answered with a message before CalcPath is asked for anything.
    if (brxTCaptureStorage::IsNetworkPath(folder))
        return QStringLiteral("Invalid Path");
    const QString nameTemplate = edtFileName->text().trimmed();
    // Set on the copy only, so FImageStorage keeps the value the user entered through
    // btnResetClick.
    storage->FCounterMain = 1;
    const QString path = storage->CalcPath(folder, QStringLiteral("jpg"));
    // An empty template is previewed as the bare main counter, @MCT.
    const QString name =
        storage->CalcFileName(nameTemplate.isEmpty() ? QStringLiteral("@MCT") : nameTemplate);
    // A separator or ".." in the name would leave the folder: refused like other characters.
    if (brxTCaptureStorage::SafeFileName(name) != name)
        return InvalidPathCharacters;
    // No separator is added between the two parts, so the path from CalcPath must already end in
    // one.
    return path + name + QStringLiteral(".jpg");
}

void TfrmMain::CalcTestPath()
{
    // Edits can report changes before the storage and the Ask list exist; the label then keeps its
    // text.
    if (!FImageStorage || !FAskList)
        return;
    // The name was checked on its own, but the folder part was not, so the whole text is tested
    // here. The messages contain only letters and spaces and pass unchanged.
    QString preview = CalcPreviewPath();
    if (!HasOnlyPathCharacters(preview))
        preview = InvalidPathCharacters;
    lblStorageExData->setText(preview);
    lblStorageExData->setToolTip(preview);
}

void TfrmMain::btnResetClick()
{
    // The dialog starts from the stored counter. Cancelling leaves both the storage and the
    // setting as they were. The upper limit of 1000000000 still fits a 32-bit int.
    int value = FSettings->FImageStorageCounterMain;
    if (!DlgInputInteger({TranslateText("Set Counter"), TranslateText("Enter new counter value for @MCT")},
                         CallerRect(), 0, 1000000000, value))
        return;
    // Both places are written: the storage counts on from this value, and the setting is what the
    // dialog offers next time.
    FImageStorage->FCounterMain = value;
    FSettings->FImageStorageCounterMain = value;
    CalcTestPath();
}

// Asks twice. Refusing the first question changes nothing; refusing the second leaves the texts
// empty.
void TfrmMain::btnClearClick()
{
    if (!DlgConfirm({TranslateText("Profile Metadata"),
                     TranslateText("Are you sure you would like to clear the metadata?")},
                    CallerRect()))
        return;
    for (const brxTIptcField &field : brxTIptcFields::All())
        (this->*field.FEdit)->clear();
    if (!DlgConfirm({TranslateText("Profile Metadata"),
                     TranslateText("Would you like to populate it with default metadata?")},
                    CallerRect()))
        return;
    edtIPTCcopyright->setText(FSettings->FCommonMetadataDefaultCopyright);
    edtIPTCCredit->setText(FSettings->FCommonMetadataDefaultCredit);
}
