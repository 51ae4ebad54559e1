/*
 * Shows the translations of one language in a grid and lets the user search, edit, import and
 * export them. FData holds the rows and does the database work, FModel presents them to the grid,
 * and the memo below shows the current row's translation. Each show runs FormShow, which opens the
 * database when its path has changed, fills the language list and loads the rows. Operations that
 * change the set of rows go through Reload, so that the model is told before and after. One window
 * is kept in GTranslation: CreateTranslationEditor makes it and ShowTranslationEditor brings it
 * up.
 */
#include "foundation/translation/TfrmTranslation.h"

#include "foundation/app/brxTAppContext.h"

#include "foundation/dialogs/brxDialogs.h"
#include "foundation/forms/brxCreateForm.h"
#include "foundation/forms/brxTMainForm.h"
#include "foundation/settings/TSettings.h"
#include "foundation/translation/brxTDBTranslation.h"
#include "foundation/translation/brxTTranslationEditorData.h"
#include "foundation/translation/brxTTranslationGridModel.h"
#include "foundation/widgets/BRXTsLabel.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/TsEdit.h"
#include "platform/qt/brxObjectTags.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Does not own the window. It turns null when the window is deleted, so the functions below then
// return null and not a dangling pointer.
QPointer<TfrmTranslation> GTranslation;

const QString Caption = QStringLiteral("Language");
const QString DefaultExtension = QStringLiteral("vzt");

// Key_Return is the main key, Key_Enter the one on the keypad.
bool IsEnter(const QKeyEvent *AEvent)
{
    return AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter;
}

// Returns the widget with its own type, so that creating, naming and assigning fit in one
// expression.
template <class T> T *Named(T *AWidget, const char *AName)
{
    AWidget->setObjectName(QLatin1String(AName));
    return AWidget;
}

} // namespace

TfrmTranslation::TfrmTranslation(TSettings &ASettings, QWidget *AOwner)
    : brxTForm(AOwner), FSettings(ASettings), FModel(new brxTTranslationGridModel(this))
{
    setObjectName(QStringLiteral("frmTranslation"));
    setWindowTitle(Caption);

    auto *layout = new QVBoxLayout(this);
    auto *header = new QHBoxLayout;
    cbLanguage = Named(new TsComboBox(this), "cbLanguage");
    cbLanguage->setMaxVisibleItems(12);
    btnImport = Named(new TsButton(QStringLiteral("Import"), this), "btnImport");
    btnExport = Named(new TsButton(QStringLiteral("Export"), this), "btnExport");
    gaImport = Named(new QProgressBar(this), "gaImport");
    brx::SetTag(gaImport, 4); // shown only while importing, whatever the GUI states say
    gaImport->hide();
    auto *searchLabel = Named(new BRXTsLabel(this), "lblSearch");
    searchLabel->setText(QStringLiteral("Search"));
    edtSearch = Named(new TsEdit(this), "edtSearch");
    edtSearch->setPlaceholderText(QStringLiteral("Search..."));
    searchLabel->setBuddy(edtSearch);
    btnClearFilter = Named(new TsButton(QStringLiteral("Clear"), this), "btnClearFilter");
    btnClose = Named(new TsButton(QStringLiteral("Close"), this), "btnClose");
    header->addWidget(cbLanguage);
    header->addWidget(btnImport);
    header->addWidget(btnExport);
    header->addWidget(gaImport, 1);
    header->addStretch(1);
    header->addWidget(searchLabel);
    header->addWidget(edtSearch, 1);
    header->addWidget(btnClearFilter);
    header->addWidget(btnClose);
    layout->addLayout(header);

    sDBGrid1 = Named(new QTableView(this), "sDBGrid1");
    sDBGrid1->setModel(FModel);
    sDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    sDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Editing in a cell starts with the platform's edit key or a double click. Plain typing does
    // not start it, and Enter is taken by eventFilter.
    sDBGrid1->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked);
    // The header gets its sections from the model, so the widths are set after setModel.
    sDBGrid1->horizontalHeader()->resizeSection(brxTTranslationGridModel::NativeColumn, 400);
    sDBGrid1->horizontalHeader()->resizeSection(brxTTranslationGridModel::TranslatedColumn, 936);
    layout->addWidget(sDBGrid1, 1);

    auto *navigator = new QHBoxLayout;
    const auto addNavigatorButton = [&](const char *AName, const char *AText) {
        auto *button = Named(new QToolButton(this), AName);
        button->setText(QLatin1String(AText));
        navigator->addWidget(button);
        return button;
    };
    nbFirst = addNavigatorButton("nbFirst", "|<");
    nbPrior = addNavigatorButton("nbPrior", "<");
    nbNext = addNavigatorButton("nbNext", ">");
    nbLast = addNavigatorButton("nbLast", ">|");
    nbRefresh = addNavigatorButton("nbRefresh", "Refresh");
    navigator->addStretch(1);
    layout->addLayout(navigator);

    sDBMemo2 = Named(new QPlainTextEdit(this), "sDBMemo2");
    sDBMemo2->setMaximumHeight(80);
    layout->addWidget(sDBMemo2);

    edtSearch->installEventFilter(this);
    sDBGrid1->installEventFilter(this);
    sDBMemo2->installEventFilter(this);
    connect(cbLanguage, &QComboBox::currentIndexChanged, this, &TfrmTranslation::cbLanguageChange);
    // textEdited is sent for the user's typing only, so clearing the field in code does not start
    // a search.
    connect(edtSearch, &QLineEdit::textEdited, this, &TfrmTranslation::edtSearchChange);
    connect(btnClearFilter, &QPushButton::clicked, this, &TfrmTranslation::btnClearFilterClick);
    connect(btnExport, &QPushButton::clicked, this, &TfrmTranslation::btnExportClick);
    connect(btnImport, &QPushButton::clicked, this, &TfrmTranslation::btnImportClick);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    // setModel creates the selection model, so this connection has to follow it. Another setModel
    // on the grid would replace the selection model and lose the connection.
    connect(sDBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TfrmTranslation::ShowCurrentTranslation);
    connect(nbFirst, &QToolButton::clicked, this, [this] { SelectRow(0); });
    // With no current row this gives max(0, -2), which is the first row.
    connect(nbPrior, &QToolButton::clicked, this, [this] { SelectRow(std::max(0, CurrentRow() - 1)); });
    // May ask for one row past the end; SelectRow brings it back to the last.
    connect(nbNext, &QToolButton::clicked, this, [this] { SelectRow(CurrentRow() + 1); });
    connect(nbLast, &QToolButton::clicked, this, [this] { SelectRow(FModel->rowCount() - 1); });
    connect(nbRefresh, &QToolButton::clicked, this, [this] {
        // Reload ends on the first row, so the current one is noted before and selected again
        // after. If there are fewer rows by then, SelectRow takes the last.
        const int row = CurrentRow();
        if (FData)
            Reload([this] { FData->Refresh(); });
        SelectRow(row);
    });
}

TfrmTranslation::~TfrmTranslation()
{
    // The grid outlives FData: QWidget's own destructor hides a shown window, and the
    // hidden grid asks the model for its rows once more.
    FModel->SetData(nullptr);
}

// Gives -1 when no row is current; SelectRow and StoreMemo rely on a negative number meaning that.
int TfrmTranslation::CurrentRow() const
{
    return sDBGrid1->currentIndex().isValid() ? sDBGrid1->currentIndex().row() : -1;
}

// Runs whenever the window is shown, not just the first time, so a reopened editor reads the
// languages and rows again.
void TfrmTranslation::showEvent(QShowEvent *AEvent)
{
    brxTForm::showEvent(AEvent);
    FormShow();
}

void TfrmTranslation::closeEvent(QCloseEvent *AEvent)
{
    // FormShow loads the placement again at the next show.
    SavePlacement();
    brxTForm::closeEvent(AEvent); // hides the window, which lives until the program ends
}

void TfrmTranslation::FormShow()
{
    LoadPlacement();
    const QString database = FSettings.FPathData + QLatin1String(brxTDBTranslation::DatabaseFileName);
    // FDatabase remembers which file FData was opened for. The data object is kept between shows
    // and replaced only when the data path in the settings leads to another file.
    if (!FData || database != FDatabase) {
        // Takes over the translation store's connection settings when there is a store, and
        // replaces just the database.
        brxTDBConnectionInfo info = brxDBTranslation() ? brxDBTranslation()->ConnectionInfo() : brxTDBConnectionInfo();
        info.FDatabase = database;
        // The assignment below destroys the old FData. The model must let go of it first, or it
        // would point to a deleted object.
        FModel->SetData(nullptr);
        FData = std::make_unique<brxTTranslationEditorData>(info);
        FDatabase = database;
        FModel->SetData(FData.get());
    }
    FillLanguages();
    OpenTranslations();
}

void TfrmTranslation::FillLanguages()
{
    // Without the blocker, clear() would run cbLanguageChange with an empty text and overwrite
    // FSettings.FLanguage before findText looks for it below.
    const QSignalBlocker blocker(cbLanguage);
    cbLanguage->clear();
    cbLanguage->addItems(FData->Languages());
    const int current = cbLanguage->findText(FSettings.FLanguage);
    // A language that is not in the list shows the first entry instead; the setting itself stays
    // as it was.
    cbLanguage->setCurrentIndex(current >= 0 ? current : 0);
}

QString TfrmTranslation::SelectedLanguageID() const
{
    // The translation store's key while it holds the chosen language, which it does
    // unless the settings name a language the database does not list.
    const brxTDBTranslation *translation = brxDBTranslation();
    if (translation && translation->Language() == cbLanguage->currentText())
        return translation->LanguageID();
    return FData->LanguageIDOf(cbLanguage->currentText());
}

// Runs AChange between the model's begin and end calls. Changes to FData's set of rows belong
// inside AChange, as the grid would otherwise go on with row numbers that no longer fit.
// Afterwards the first row is current, or none when the result is empty.
void TfrmTranslation::Reload(const std::function<void()> &AChange)
{
    FModel->BeginReload();
    AChange();
    FModel->EndReload();
    SelectRow(0);
}

void TfrmTranslation::OpenTranslations()
{
    if (!FData)
        return;
    const QString id = SelectedLanguageID();
    // Capturing id by reference works because Reload calls the function before it returns.
    Reload([this, &id] { FData->OpenTranslations(id); });
}

// Accepts a row past the end and takes the last one: with 5 rows, asking for row 5 gives min(5, 4)
// = 4. A negative row, or an empty model where the minimum is -1, clears the current row and the
// memo.
void TfrmTranslation::SelectRow(int ARow)
{
    const int row = std::min(ARow, FModel->rowCount() - 1);
    if (row < 0) {
        sDBGrid1->setCurrentIndex(QModelIndex());
        ShowCurrentTranslation();
        return;
    }
    sDBGrid1->setCurrentIndex(FModel->index(row, brxTTranslationGridModel::TranslatedColumn));
    sDBGrid1->selectRow(row);
    // Called directly because currentRowChanged is not sent when the current row stays the same,
    // though its text may have changed.
    ShowCurrentTranslation();
}

void TfrmTranslation::ShowCurrentTranslation()
{
    const int row = CurrentRow();
    sDBMemo2->setPlainText(row >= 0 ? FModel->index(row, brxTTranslationGridModel::TranslatedColumn)
                                          .data()
                                          .toString()
                                    : QString());
}

// Called when Enter is pressed in the memo. Text typed there is lost if another row becomes
// current first, since ShowCurrentTranslation replaces it.
void TfrmTranslation::StoreMemo()
{
    const int row = CurrentRow();
    if (row < 0)
        return;
    // The memo holds one line: a pasted line break would keep the row out of every export.
    static const QRegularExpression breaks(QStringLiteral("[\r\n]+"));
    // A run of breaks becomes one space, so two lines with an empty line between them are joined
    // by a single blank.
    const QString text = sDBMemo2->toPlainText().replace(breaks, QStringLiteral(" "));
    FModel->SetTranslated(row, text);
}

// The order matters: SelectedLanguageID compares the store's language with the combo box, so the
// store is switched before the translations are opened.
void TfrmTranslation::cbLanguageChange()
{
    FSettings.FLanguage = cbLanguage->currentText();
    if (brxTDBTranslation *translation = brxDBTranslation())
        translation->SetLanguage(FSettings.FLanguage);
    OpenTranslations();
}

void TfrmTranslation::edtSearchChange()
{
    if (FData)
        Reload([this] { FData->SetSearch(edtSearch->text()); });
}

void TfrmTranslation::btnClearFilterClick()
{
    // This does not trigger edtSearchChange, which listens to textEdited, so the search is cleared
    // in FData explicitly and the rows are reloaded once.
    edtSearch->clear();
    if (FData)
        Reload([this] { FData->ClearSearch(); });
}

void TfrmTranslation::Message(const QStringList &ALines)
{
    // The caption goes in front as the first entry of the list.
    DlgShowMessage(QStringList{Caption} + ALines, DlgCallerRect(this));
}

QString TfrmTranslation::FileFilter() const
{
    const QString product = brxTAppContext::ProductName(FSettings.FAppShortName);
    return (product.isEmpty() ? QStringLiteral("Vantorix") : product) + QStringLiteral(" Translation Files (*.vzt)");
}

void TfrmTranslation::btnExportClick()
{
    if (!FData)
        return;
    const std::optional<QString> file = DlgSaveFile(QStringLiteral("Export"), FSettings.FLanguageRecentExportPath,
                                                    FileFilter(), DefaultExtension);
    // No file means that the user cancelled; the remembered path then stays as it was.
    if (!file)
        return;
    // Only the folder is remembered, with a closing slash, and even when the export then fails.
    FSettings.FLanguageRecentExportPath = QFileInfo(*file).absolutePath() + QLatin1Char('/');
    const auto result = FData->ExportLanguage(*file, cbLanguage->currentText());
    SelectRow(0);
    if (!result.FSuccess) {
        Message({QStringLiteral("Error: Could not save Language"), result.FError});
        return;
    }
    QStringList lines{QStringLiteral("Language exported successfully")};
    // Left-out translations do not make the export a failure, so their number is added to the
    // success message.
    if (result.FLeftOut > 0)
        lines << QStringLiteral("%1 translation(s) left out: a line break or a control character in them "
                                "cannot be carried by the file.")
                     .arg(result.FLeftOut);
    Message(lines);
}

void TfrmTranslation::btnImportClick()
{
    if (!FData)
        return;
    const std::optional<QString> file =
        DlgOpenFile(QStringLiteral("Import"), FSettings.FLanguageRecentImportPath, FileFilter());
    if (!file)
        return;
    FSettings.FLanguageRecentImportPath = QFileInfo(*file).absolutePath() + QLatin1Char('/');
    gaImport->show();
    brxTTranslationEditorData::TImportResult result;
    // The import can change the rows on display, so it runs inside Reload. The result is captured
    // by reference and is filled by the time Reload returns.
    Reload([&] {
        result = FData->ImportLanguage(*file, [this](int APosition, int ALast) {
            // The upper limit is kept from going below 0. At 0 to 0 a QProgressBar shows a busy
            // indicator instead of a percentage.
            gaImport->setRange(0, std::max(ALast, 0));
            gaImport->setValue(APosition);
            // The import keeps the event loop from running, so a mere update() would not be
            // painted until it is over; repaint() draws at once.
            gaImport->repaint();
        });
    });
    gaImport->hide();
    // The file may have brought a new language, or new texts of the current one.
    FillLanguages();
    if (brxTDBTranslation *translation = brxDBTranslation())
        translation->SetLanguage(translation->Language());
    if (result.FSuccess) {
        QStringList lines{QStringLiteral("Language imported successfully")};
        // Refused items are reported along with the success, as the other items were still
        // imported.
        if (result.FRefused > 0)
            lines << QStringLiteral("%1 item(s) refused by the database.").arg(result.FRefused);
        Message(lines);
    } else {
        Message({QStringLiteral("Error: Could not import language"), result.FError});
    }
}

// Lets Enter lead through the window: from the search field to the grid, from there to the memo,
// and from the memo, after storing its text, back to the grid. Returning true consumes the key, so
// the memo gets no line break from it. Modifiers are not looked at, so Shift+Enter does the same.
bool TfrmTranslation::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // The type is tested first because the cast is valid only for key events.
    if (AEvent->type() == QEvent::KeyPress && IsEnter(static_cast<QKeyEvent *>(AEvent))) {
        if (AWatched == edtSearch) {
            sDBGrid1->setFocus();
            return true;
        }
        if (AWatched == sDBGrid1) {
            sDBMemo2->setFocus();
            return true;
        }
        if (AWatched == sDBMemo2) {
            StoreMemo();
            sDBGrid1->setFocus();
            return true;
        }
    }
    return brxTForm::eventFilter(AWatched, AEvent);
}

TfrmTranslation *CreateTranslationEditor(brxTMainForm *AHost, TSettings &ASettings)
{
    // release() gives up the ownership held by the returned pointer; GTranslation merely watches
    // the window.
    GTranslation = brxCreateForm<TfrmTranslation>(ASettings, AHost).release();
    return GTranslation;
}

TfrmTranslation *ShowTranslationEditor(brxTMainForm *AHost)
{
    // Nothing is created here: CreateTranslationEditor must have run before, and the window must
    // still exist.
    if (!GTranslation)
        return nullptr;
    if (AHost)
        AHost->ConfigureToolWindow(*GTranslation, brxTForm::DefaultMagneticMargin);
    // Showing a hidden window leads to FormShow. One that is already visible is just raised and
    // keeps its rows.
    GTranslation->show();
    GTranslation->raise();
    return GTranslation;
}

TfrmTranslation *frmTranslation()
{
    return GTranslation;
}
