/*
 * Builds and runs the window in which batch data is set up, imported from text or ODBC, and tried
 * out with the external activation and print queries. The constructor builds the pages, then
 * connects the handlers, then fills the widgets from the settings; each stage relies on the one
 * before, and filling sets off some of the connected handlers. The rows on the setup page and the
 * main batch connection belong to the shared FShooting object, while the query tests and a second
 * connection belong to the window. Some settings are written as soon as a widget changes, the rest
 * when the window closes.
 */
#include "workflows/batch/TfrmBatchEditor.h"

#include "foundation/diagnostics/TfrmSQLMonitor.h"
#include "foundation/forms/brxShowToolWindow.h"
#include "foundation/forms/brxTMainForm.h"
#include "foundation/settings/TSettings.h"
#include "foundation/widgets/BRXTsLabel.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsCheckBox.h"
#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/TsEdit.h"
#include "foundation/widgets/TsRadioButton.h"
#include "foundation/widgets/TsTabSheet.h"
#include "platform/dataset/brxTDBEdit.h"
#include "platform/dataset/brxTDBGrid.h"
#include "platform/dataset/brxTDataSet.h"
#include "platform/dataset/brxTDataSource.h"
#include "platform/db/brxTDBConnectionFactory.h"
#include "platform/report/brxTReport.h"
#include "workflows/batch/brxTBatchConnection.h"
#include "workflows/batch/brxTBatchDatabase.h"
#include "workflows/batch/brxTBatchOdbcImport.h"
#include "workflows/batch/brxTBatchReports.h"
#include "workflows/batch/brxTBatchRow.h"
#include "workflows/batch/brxTBatchSetup.h"
#include "workflows/batch/brxTBatchShooting.h"
#include "workflows/batch/brxTODBCDataSources.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Null until a window is stored here and again once that window is destroyed, because QPointer
// clears itself with its object.
QPointer<TfrmBatchEditor> GBatchEditor;

// The page controls and the settings that remember their pages.
struct TPageMemory
{
    // Both fields are pointers to members, so the table can be constant; they reach real objects
    // only when applied to a window and to its settings.
    QTabWidget *TfrmBatchEditor::*FPages;
    int TSettings::*FSetting;
};

// FormCreate restores and FormClose stores through this one table, so a page control added here is
// remembered in both directions. The stored value is the page index: leaving pcMain on External,
// the third page, stores 2. Inserting or reordering pages therefore changes which page an already
// stored number opens.
constexpr TPageMemory PageMemories[] = {
    {&TfrmBatchEditor::pcMain, &TSettings::FBatchDataMainTabRecent},
    {&TfrmBatchEditor::pcExternal, &TSettings::FBatchExternalTabRecent},
    {&TfrmBatchEditor::pcInternal, &TSettings::FBatchInternalTabRecent},
};

// Returns the same pointer with its own type, so that creating, naming and assigning a widget fit
// in one expression. Lookups by object name match the text exactly, and a changed name breaks them
// without any compile error.
template <class T> T *Named(T *AWidget, const QString &AName)
{
    AWidget->setObjectName(AName);
    return AWidget;
}

TsButton *Button(QWidget *AParent, const char *AName, const char *ACaption)
{
    return Named(new TsButton(QLatin1String(ACaption), AParent), QLatin1String(AName));
}

TsEdit *Edit(QWidget *AParent, const char *AName)
{
    return Named(new TsEdit(AParent), QLatin1String(AName));
}

QPlainTextEdit *Memo(QWidget *AParent, const char *AName, bool AReadOnly = false)
{
    auto *memo = Named(new QPlainTextEdit(AParent), QLatin1String(AName));
    memo->setReadOnly(AReadOnly);
    // Without wrapping, each line of a query, a file or a log stays one visible line, and long
    // ones scroll sideways.
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    return memo;
}

// A caption bound to its control, as the translator expects it.
BRXTsLabel *BoundLabel(QWidget *AParent, const QString &AName, const char *AText, QWidget *ABuddy)
{
    auto *label = Named(new BRXTsLabel(QLatin1String(AText), AParent), AName);
    label->setBuddy(ABuddy);
    return label;
}

// The sheet comes back without a layout, which the caller must add. The order of the calls fixes
// the page indexes that PageMemories stores.
TsTabSheet *Page(QTabWidget *APages, const char *AName, const char *ACaption)
{
    auto *page = Named(new TsTabSheet(APages), QLatin1String(AName));
    APages->addTab(page, QLatin1String(ACaption));
    return page;
}

} // namespace

TfrmBatchEditor::TfrmBatchEditor(brxTBatchShooting &AShooting, brxTMainForm *AHost)
    : brxTForm(AHost), FShooting(AShooting), FSettings(AShooting.Settings()), FHost(AHost),
      FODBCImport(new brxTBatchOdbcImport(AShooting.connBatch().Monitor(), this)),
      qryExternalActivateQuery(new brxTDataSet(this)), qryExternaPrintQuery(new brxTDataSet(this)),
      dsExternalActivateQuery(new brxTDataSource(this)), dsExternalPrintQuery(new brxTDataSource(this)),
      frxBatchReport(new brxTReport(this))
{
    setObjectName(QStringLiteral("frmBatchEditor"));
    setWindowTitle(QLatin1String(Caption));
    resize(974, 600);
    qryExternalActivateQuery->setObjectName(QStringLiteral("qryExternalActivateQuery"));
    qryExternaPrintQuery->setObjectName(QStringLiteral("qryExternaPrintQuery"));
    frxBatchReport->setObjectName(QStringLiteral("frxBatchReport"));
    // The sources are tied to their data sets before the query pages are built, since those pages
    // bind their grids to the sources.
    dsExternalActivateQuery->SetDataSet(qryExternalActivateQuery);
    dsExternalPrintQuery->SetDataSet(qryExternaPrintQuery);

    auto *layout = new QVBoxLayout(this);
    pcMain = Named(new QTabWidget(this), QStringLiteral("pcMain"));
    layout->addWidget(pcMain);
    (new QVBoxLayout(Page(pcMain, "tsSetup", "Setup")))->addWidget(BuildSetupPage());

    auto *internal = Page(pcMain, "tsInternal", "Internal");
    pcInternal = Named(new QTabWidget(internal), QStringLiteral("pcInternal"));
    (new QVBoxLayout(internal))->addWidget(pcInternal);
    (new QVBoxLayout(Page(pcInternal, "tsInternalText", "Import from Text")))->addWidget(BuildTextImportPage());
    (new QVBoxLayout(Page(pcInternal, "tsInternalODBC", "Import from ODBC")))->addWidget(BuildOdbcImportPage());

    auto *external = Page(pcMain, "tsExternal", "External");
    pcExternal = Named(new QTabWidget(external), QStringLiteral("pcExternal"));
    (new QVBoxLayout(external))->addWidget(pcExternal);
    (new QVBoxLayout(Page(pcExternal, "tsExternalActivate", "Activation Query")))
        ->addWidget(BuildActivationQueryPage());
    (new QVBoxLayout(Page(pcExternal, "tsExternalPrint", "Print Query")))->addWidget(BuildPrintQueryPage());

    // Must come after the pages, as it connects the widgets they create, and before FormCreate,
    // whose filling is expected to set off handlers such as the one that stores the delimiter.
    ConnectHandlers();
    FormCreate();
}

// The child widgets are still alive in this body, because Qt deletes them later, in the base class
// destructor. That makes it the last place where the grid and the edits can be unbound from a data
// source that is not theirs.
TfrmBatchEditor::~TfrmBatchEditor()
{
    SavePlacement();
    // The batch tab's data set outlives the window: its grid and edits let go first.
    grdSetup->SetDataSource(nullptr);
    edtSetupBID->SetDataSource(nullptr);
    for (brxTDBEdit *edit : edtSetupBD)
        edit->SetDataSource(nullptr);
}

QWidget *TfrmBatchEditor::BuildSetupPage()
{
    // Created without a parent: the constructor adds the page to the layout of a tab sheet, and
    // that sheet then owns it. The other three page builders work the same way.
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);

    auto *source = new QGridLayout;
    rbSourceInternal = Named(new TsRadioButton(QStringLiteral("Use Internal Database"), page),
                             QStringLiteral("rbSourceInternal"));
    rbSourceExternal = Named(new TsRadioButton(QStringLiteral("Use External Database"), page),
                             QStringLiteral("rbSourceExternal"));
    cbSourceJob = Named(new TsComboBox(page), QStringLiteral("cbSourceJob"));
    btnNewJob = Button(page, "btnNewJob", "New");
    btnDeleteJob = Button(page, "btnDeleteJob", "Delete");
    cbSourceDSN = Named(new TsComboBox(page), QStringLiteral("cbSourceDSN"));
    edtSourceDSNUserName = Edit(page, "edtSourceDSNUserName");
    edtSourceDSNPassword = Edit(page, "edtSourceDSNPassword");
    edtSourceDSNPassword->setEchoMode(QLineEdit::Password);
    cbExternalConvertToUTF8 = Named(new TsCheckBox(QStringLiteral("UTF8 Decode"), page),
                                    QStringLiteral("cbExternalConvertToUTF8"));
    source->addWidget(rbSourceInternal, 0, 0);
    source->addWidget(BoundLabel(page, QStringLiteral("lblSourceJob"), "Job", cbSourceJob), 0, 1);
    source->addWidget(cbSourceJob, 0, 2);
    source->addWidget(btnNewJob, 0, 3);
    source->addWidget(btnDeleteJob, 0, 4);
    source->addWidget(rbSourceExternal, 1, 0);
    source->addWidget(BoundLabel(page, QStringLiteral("lblSourceDSN"), "DSN", cbSourceDSN), 1, 1);
    source->addWidget(cbSourceDSN, 1, 2);
    source->addWidget(BoundLabel(page, QStringLiteral("lblSourceDSNUserName"), "User", edtSourceDSNUserName), 1, 3);
    source->addWidget(edtSourceDSNUserName, 1, 4);
    source->addWidget(BoundLabel(page, QStringLiteral("lblSourceDSNPassword"), "Password", edtSourceDSNPassword), 1, 5);
    source->addWidget(edtSourceDSNPassword, 1, 6);
    source->addWidget(cbExternalConvertToUTF8, 1, 7);
    source->setColumnStretch(2, 1);
    layout->addLayout(source);

    auto *search = new QHBoxLayout;
    edtSearch = Edit(page, "edtSearch");
    edtSearch->setPlaceholderText(QStringLiteral("Search..."));
    // The limit follows the number of description columns, allowing 100 characters for each; five
    // columns, for example, would give 500.
    edtSearch->setMaxLength(brxTBatchRow::DescCount * 100);
    btnClearFilter = Button(page, "btnClearFilter", "Clear");
    search->addWidget(edtSearch, 1);
    search->addWidget(btnClearFilter);
    layout->addLayout(search);

    auto *rows = new QHBoxLayout;
    grdSetup = Named(new brxTDBGrid(page), QStringLiteral("grdSetup"));
    grdSetup->SetFields(brxTBatchRow::ColumnNames());
    // The grid and all the edits below are bound to this same source, which belongs to FShooting.
    // Any further widget bound to it here also has to be released in the destructor.
    grdSetup->SetDataSource(&FShooting.Setup().dsSetup());
    rows->addWidget(grdSetup, 3);

    auto *record = new QFormLayout;
    edtSetupBID = Named(new brxTDBEdit(page), QStringLiteral("edtSetupBID"));
    edtSetupBID->SetDataField(QStringLiteral("BID"));
    edtSetupBID->setMaxLength(brxTBatchImportRow::MaxValueLength);
    edtSetupBID->SetDataSource(&FShooting.Setup().dsSetup());
    record->addRow(BoundLabel(page, QStringLiteral("lblSetupBID"), "BID", edtSetupBID), edtSetupBID);
    // The column name drives the whole row of the form: a column called BD1, say, would give an
    // edit named edtSetupBD1 and a label named lblSetupBD1 with the caption BD1. The edits are
    // kept in edtSetupBD under the same index, so the destructor can reach them.
    for (int i = 0; i < brxTBatchRow::DescCount; ++i) {
        const QString field = brxTBatchRow::DescColumn(i);
        auto *edit = Named(new brxTDBEdit(page), QStringLiteral("edtSetup") + field);
        edit->SetDataField(field);
        edit->setMaxLength(brxTBatchImportRow::MaxValueLength);
        edit->SetDataSource(&FShooting.Setup().dsSetup());
        edtSetupBD[i] = edit;
        // BoundLabel takes its caption as a plain C string, while this one is a QString made at
        // run time, so the label is put together by hand.
        auto *label = new BRXTsLabel(field, page);
        label->setObjectName(QStringLiteral("lblSetup") + field);
        label->setBuddy(edit);
        record->addRow(label, edit);
    }
    auto *recordButtons = new QHBoxLayout;
    btnSetupAdd = Button(page, "btnSetupAdd", "Add");
    btnSetupDelete = Button(page, "btnSetupDelete", "Delete");
    btnSetupCancel = Button(page, "btnSetupCancel", "Cancel");
    btnSetupRefresh = Button(page, "btnSetupRefresh", "Refresh");
    btnSetupSave = Button(page, "btnSetupSave", "Save");
    for (TsButton *button : {btnSetupAdd, btnSetupDelete, btnSetupCancel, btnSetupRefresh, btnSetupSave})
        recordButtons->addWidget(button);
    record->addRow(recordButtons);
    rows->addLayout(record, 2);
    layout->addLayout(rows, 1);

    auto *footer = new QHBoxLayout;
    btnSQLMonitor = Button(page, "btnSQLMonitor", "SQL Monitor...");
    btnSetupPrint = Button(page, "btnSetupPrint", "Print...");
    pumPrint = Named(new QMenu(btnSetupPrint), QStringLiteral("pumPrint"));
    const auto items = brxTBatchReports::Items();
    // The index is what links a menu item to its report: PrintReport gets the position in
    // brxTBatchReports::Items(). The lambda copies i, since the loop variable is long gone when
    // the item is triggered.
    for (int i = 0; i < int(items.size()); ++i) {
        QAction *item = pumPrint->addAction(QLatin1String(items[i].FCaption));
        item->setObjectName(QLatin1String(items[i].FName));
        connect(item, &QAction::triggered, this, [this, i] { PrintReport(i); });
    }
    // With a menu set, a press on the button opens the menu, which is why ConnectHandlers has no
    // click handler for it.
    btnSetupPrint->setMenu(pumPrint);
    btnClose = Button(page, "btnClose", "Close");
    footer->addWidget(btnSQLMonitor);
    footer->addStretch(1);
    footer->addWidget(btnSetupPrint);
    footer->addWidget(btnClose);
    layout->addLayout(footer);
    return page;
}

QWidget *TfrmBatchEditor::BuildTextImportPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *buttons = new QHBoxLayout;
    btnInternalOpenFile = Button(page, "btnInternalOpenFile", "Open File...");
    edtDelimiter = Edit(page, "edtDelimiter");
    // A delimiter is one character at most. The edit can still be empty, so its readers have to
    // allow for that.
    edtDelimiter->setMaxLength(1);
    edtDelimiter->setMaximumWidth(40);
    btnInternalValidate = Button(page, "btnInternalValidate", "Validate");
    btnInternalTextPost = Button(page, "btnInternalTextPost", "Post...");
    btnInternalClear = Button(page, "btnInternalClear", "Clear");
    buttons->addWidget(btnInternalOpenFile);
    buttons->addWidget(BoundLabel(page, QStringLiteral("lblDelimiter"), "Delimiter", edtDelimiter));
    buttons->addWidget(edtDelimiter);
    buttons->addWidget(btnInternalValidate);
    buttons->addWidget(btnInternalTextPost);
    buttons->addWidget(btnInternalClear);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    lblInternalFile = Named(new BRXTsLabel(page), QStringLiteral("lblInternalFile"));
    layout->addWidget(lblInternalFile);
    // This memo stays editable, so loaded text can be corrected in place; the log below it is
    // read-only. Each change of the text switches Post off again, through a connection in
    // ConnectHandlers.
    memInternalFile = Memo(page, "memInternalFile");
    memImportTextLog = Memo(page, "memImportTextLog", true);
    layout->addWidget(memInternalFile, 3);
    layout->addWidget(memImportTextLog, 1);
    return page;
}

QWidget *TfrmBatchEditor::BuildOdbcImportPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *top = new QHBoxLayout;
    cbInternalImportODBCDSN = Named(new TsComboBox(page), QStringLiteral("cbInternalImportODBCDSN"));
    cbInternalImportODBCUTF8 = Named(new TsCheckBox(QStringLiteral("UTF8 Decode"), page),
                                     QStringLiteral("cbInternalImportODBCUTF8"));
    edtInternalImportODBCUserName = Edit(page, "edtInternalImportODBCUserName");
    edtInternalImportODBCPassword = Edit(page, "edtInternalImportODBCPassword");
    edtInternalImportODBCPassword->setEchoMode(QLineEdit::Password);
    btnInternalImportODBCExecute = Button(page, "btnInternalImportODBCExecute", "Execute");
    btnInternalImportODBCPost = Button(page, "btnInternalImportODBCPost", "Post...");
    btnInternalImportODBCClear = Button(page, "btnInternalImportODBCClear", "Clear");
    top->addWidget(BoundLabel(page, QStringLiteral("lblInternalImportODBCDSN"), "DSN", cbInternalImportODBCDSN));
    top->addWidget(cbInternalImportODBCDSN, 1);
    top->addWidget(BoundLabel(page, QStringLiteral("lblInternalImportODBCUserName"), "User",
                           edtInternalImportODBCUserName));
    top->addWidget(edtInternalImportODBCUserName);
    top->addWidget(BoundLabel(page, QStringLiteral("lblInternalImportODBCPassword"), "Password",
                           edtInternalImportODBCPassword));
    top->addWidget(edtInternalImportODBCPassword);
    top->addWidget(cbInternalImportODBCUTF8);
    top->addWidget(btnInternalImportODBCExecute);
    top->addWidget(btnInternalImportODBCPost);
    top->addWidget(btnInternalImportODBCClear);
    layout->addLayout(top);
    memInternalImportODBCQuery = Memo(page, "memInternalImportODBCQuery");
    grdInternalImportODBC = Named(new brxTDBGrid(page), QStringLiteral("grdInternalImportODBC"));
    // No field list is set, unlike for grdSetup, because the columns depend on the query the user
    // types.
    grdInternalImportODBC->SetDataSource(&FODBCImport->dsODBCImport());
    memInternalImportODBCLog = Memo(page, "memInternalImportODBCLog", true);
    layout->addWidget(memInternalImportODBCQuery, 1);
    layout->addWidget(grdInternalImportODBC, 2);
    layout->addWidget(memInternalImportODBCLog, 1);
    return page;
}

QWidget *TfrmBatchEditor::BuildActivationQueryPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    memExternalActivateQuery = Memo(page, "memExternalActivateQuery");
    auto *test = new QHBoxLayout;
    edtExternalActivateQuery = Edit(page, "edtExternalActivateQuery");
    edtExternalActivateQuery->setPlaceholderText(QStringLiteral("BatchID..."));
    cbBIDDataType = Named(new TsComboBox(page), QStringLiteral("cbBIDDataType"));
    // Adding items to an empty combo box selects the first one and emits currentTextChanged.
    // Nothing is connected yet at this point, so the stored data type is not overwritten with
    // "ftString" before FormShow reads it.
    cbBIDDataType->addItems({QStringLiteral("ftString"), QStringLiteral("ftMemo")});
    btnExternalActivateExecute = Button(page, "btnExternalActivateExecute", "Execute");
    btnExternalActivateSave = Button(page, "btnExternalActivateSave", "Save");
    test->addWidget(edtExternalActivateQuery, 1);
    test->addWidget(BoundLabel(page, QStringLiteral("lblBIDDataType"), "BatchID Datatype", cbBIDDataType));
    test->addWidget(cbBIDDataType);
    test->addWidget(btnExternalActivateExecute);
    test->addWidget(btnExternalActivateSave);
    grdExternalActivateQuery = Named(new brxTDBGrid(page), QStringLiteral("grdExternalActivateQuery"));
    grdExternalActivateQuery->SetDataSource(dsExternalActivateQuery);
    layout->addWidget(memExternalActivateQuery, 1);
    layout->addLayout(test);
    layout->addWidget(grdExternalActivateQuery, 2);
    return page;
}

QWidget *TfrmBatchEditor::BuildPrintQueryPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    memExternalPrintQuery = Memo(page, "memExternalPrintQuery");
    auto *buttons = new QHBoxLayout;
    btnExternalPrintExecute = Button(page, "btnExternalPrintExecute", "Execute");
    btnExternalPrintSave = Button(page, "btnExternalPrintSave", "Save");
    buttons->addStretch(1);
    buttons->addWidget(btnExternalPrintExecute);
    buttons->addWidget(btnExternalPrintSave);
    grdExternalPrintQuery = Named(new brxTDBGrid(page), QStringLiteral("grdExternalPrintQuery"));
    grdExternalPrintQuery->SetDataSource(dsExternalPrintQuery);
    layout->addWidget(memExternalPrintQuery, 1);
    layout->addLayout(buttons);
    layout->addWidget(grdExternalPrintQuery, 2);
    return page;
}

void TfrmBatchEditor::ConnectHandlers()
{
    // The clicked signal carries a bool, but the handlers take no argument; Qt allows a slot with
    // fewer parameters and drops the value.
    const auto click = [this](TsButton *AButton, void (TfrmBatchEditor::*AHandler)()) {
        connect(AButton, &QPushButton::clicked, this, AHandler);
    };
    // clicked comes from the user and not from setChecked, so restoring the source in FormCreate
    // does not run the handler by itself. With toggled, the handler would run a second time there,
    // and the button being unchecked would run its own as well.
    connect(rbSourceInternal, &QRadioButton::clicked, this, &TfrmBatchEditor::rbSourceInternalClick);
    connect(rbSourceExternal, &QRadioButton::clicked, this, &TfrmBatchEditor::rbSourceExternalClick);
    // This signal also comes from changes made in code. Code that fills or resets the combo box
    // without wanting the handler has to block signals, as FormCreate does for cbSourceDSN.
    connect(cbSourceJob, &QComboBox::currentIndexChanged, this, &TfrmBatchEditor::cbSourceJobChange);
    connect(cbSourceDSN, &QComboBox::currentIndexChanged, this, &TfrmBatchEditor::cbSourceDSNChange);
    click(btnNewJob, &TfrmBatchEditor::btnNewJobClick);
    click(btnDeleteJob, &TfrmBatchEditor::btnDeleteJobClick);
    click(btnSetupAdd, &TfrmBatchEditor::btnSetupAddClick);
    click(btnSetupDelete, &TfrmBatchEditor::btnSetupDeleteClick);
    click(btnSetupCancel, &TfrmBatchEditor::btnSetupCancelClick);
    click(btnSetupRefresh, &TfrmBatchEditor::btnSetupRefreshClick);
    click(btnSetupSave, &TfrmBatchEditor::btnSetupSaveClick);
    click(btnClearFilter, &TfrmBatchEditor::btnClearFilterClick);
    click(btnClose, &TfrmBatchEditor::btnCloseClick);
    click(btnInternalOpenFile, &TfrmBatchEditor::btnInternalOpenFileClick);
    click(btnInternalValidate, &TfrmBatchEditor::btnInternalValidateClick);
    click(btnInternalTextPost, &TfrmBatchEditor::btnInternalTextPostClick);
    click(btnInternalClear, &TfrmBatchEditor::btnInternalClearClick);
    click(btnInternalImportODBCExecute, &TfrmBatchEditor::btnInternalImportODBCExecuteClick);
    click(btnInternalImportODBCPost, &TfrmBatchEditor::btnInternalImportODBCPostClick);
    click(btnInternalImportODBCClear, &TfrmBatchEditor::btnInternalImportODBCClearClick);
    click(btnExternalActivateExecute, &TfrmBatchEditor::btnExternalActivateExecuteClick);
    click(btnExternalActivateSave, &TfrmBatchEditor::btnExternalActivateSaveClick);
    click(btnExternalPrintExecute, &TfrmBatchEditor::btnExternalPrintExecuteClick);
    click(btnExternalPrintSave, &TfrmBatchEditor::btnExternalPrintSaveClick);
    connect(btnSQLMonitor, &QPushButton::clicked, this, [this] { ShowSQLMonitor(FHost); });

    connect(grdSetup, &QAbstractItemView::doubleClicked, this, &TfrmBatchEditor::grdSetupActivate);
    connect(grdSetup, &brxTDBGrid::EnterPressed, this, &TfrmBatchEditor::grdSetupActivate);
    // textEdited reports only what the user types. The clear on SearchCleared below therefore
    // empties the box without starting another search; textChanged would call edtSearchChange
    // again.
    connect(edtSearch, &QLineEdit::textEdited, this, &TfrmBatchEditor::edtSearchChange);
    // Enter moves on to the rows, but only while the grid is able to take the focus.
    connect(edtSearch, &QLineEdit::returnPressed, this, [this] {
        if (grdSetup->isEnabled() && grdSetup->isVisible())
            grdSetup->setFocus();
    });
    connect(&FShooting, &brxTBatchShooting::SearchCleared, edtSearch, &QLineEdit::clear);
    // The connection belongs to FShooting and can close for reasons outside this window; through
    // this signal the query pages learn of it.
    connect(&FShooting.connBatch(), &brxTBatchConnection::Closing, this, &TfrmBatchEditor::ReleaseQueryTests);
    // A change of state, such as the start of an edit, and a change of data both affect the edits,
    // so both signals lead to the same update. FormCreate makes the first call itself.
    connect(&FShooting.Setup().dsSetup(), &brxTDataSource::OnStateChange, this, &TfrmBatchEditor::UpdateDBEdits);
    connect(&FShooting.Setup().dsSetup(), &brxTDataSource::OnDataChange, this, &TfrmBatchEditor::UpdateDBEdits);

    // Settings that change at once.
    connect(edtSourceDSNUserName, &QLineEdit::editingFinished, this,
            [this] { FSettings.FBatchDataSourceDSNUserName = edtSourceDSNUserName->text().trimmed(); });
    // Like the user name above, this is stored on Enter or loss of focus and not at each
    // keystroke. Spaces at the ends are dropped from the stored value, while the edit goes on
    // showing them as typed.
    connect(edtSourceDSNPassword, &QLineEdit::editingFinished, this,
            [this] { FSettings.FBatchDataSourceDSNPassword = edtSourceDSNPassword->text().trimmed(); });
    connect(cbExternalConvertToUTF8, &QCheckBox::toggled, this,
            [this](bool AOn) { FSettings.FBatchDoUTF8Decode = AOn; });
    // Any change, whether typed or loaded, takes back the permission to post, so text that differs
    // from what was last checked cannot go through.
    connect(memInternalFile, &QPlainTextEdit::textChanged, this, [this] { btnInternalTextPost->setEnabled(false); });
    // Stored without trimming, unlike the names and passwords: a space or a tab is a possible
    // delimiter, and trimming would turn it into an empty text.
    connect(edtDelimiter, &QLineEdit::textChanged, this,
            [this](const QString &AText) { FSettings.FBatchEditorInternalDelimiter = AText; });
    connect(cbInternalImportODBCDSN, &QComboBox::currentTextChanged, this,
            [this](const QString &AText) { FSettings.FBatchInternalImportDataSourceDSN = AText; });
    // The import page stores at each change, so setText in FormCreate also passes through here and
    // writes the value back trimmed.
    connect(edtInternalImportODBCUserName, &QLineEdit::textChanged, this, [this](const QString &AText) {
        FSettings.FBatchInternalImportDataSourceDSNUserName = AText.trimmed();
    });
    connect(edtInternalImportODBCPassword, &QLineEdit::textChanged, this, [this](const QString &AText) {
        FSettings.FBatchInternalImportDataSourceDSNPassword = AText.trimmed();
    });
    connect(cbInternalImportODBCUTF8, &QCheckBox::toggled, this,
            [this](bool AOn) { FSettings.FBatchInternalImportDoUTF8Decode = AOn; });
    connect(cbBIDDataType, &QComboBox::currentTextChanged, this,
            [this](const QString &AText) { FSettings.FBatchExternalBIDDataType = AText; });
    // QPlainTextEdit has no editingFinished signal, so eventFilter watches for the loss of focus
    // instead.
    memInternalImportODBCQuery->installEventFilter(this);
}

bool TfrmBatchEditor::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // The query is stored when the focus leaves the memo. The event is always passed on to the
    // base class, because the memo still needs its own focus handling.
    if (AWatched == memInternalImportODBCQuery && AEvent->type() == QEvent::FocusOut)
        FSettings.FBatchInternalImportDSNQuery = memInternalImportODBCQuery->toPlainText().trimmed();
    return brxTForm::eventFilter(AWatched, AEvent);
}

void TfrmBatchEditor::FormCreate()
{
    memExternalActivateQuery->setPlainText(FSettings.FBatchExternalBatchIDQuery);
    edtExternalActivateQuery->setText(FSettings.FBatchExternalBatchID);
    memExternalPrintQuery->setPlainText(FSettings.FBatchExternalPrintQuery);

    // A connection of the window's own to the internal database, separate from connBatch, which
    // may be serving the external source. It is built from the same local recipe and reports to
    // the same monitor.
    FconnBatchEditor = std::make_unique<brxTDBConnectionFactory>(
        brxTBatchDatabase::InternalInfo(FShooting.connBatch().LocalRecipe(), FSettings.FPathData),
        FShooting.connBatch().Monitor());
    // Asking for the connection once shows whether the database can be opened. A failure is only
    // reported: the window still opens and goes on filling its pages.
    if (const brxTDBConnection connection = FconnBatchEditor->Connection(); !connection.IsOpen())
        brxTBatchDatabase::ReportError(FShooting.connBatch().Monitor(), connection.LastError());
    // The jobs have to be in the list before SelectJob below can pick the stored one.
    FillJobList();

    const QStringList dataSources = brxTODBCDataSources::ListODBCDataSources();
    {
        // Filling cbSourceDSN selects its first entry, which would otherwise run cbSourceDSNChange
        // in the middle of the set-up.
        const QSignalBlocker dsnBlocker(cbSourceDSN);
        // Here the blocker protects the stored name itself: the first item added would be written
        // into FBatchInternalImportDataSourceDSN before the lines below have read it.
        const QSignalBlocker importBlocker(cbInternalImportODBCDSN);
        cbSourceDSN->addItems(dataSources);
        cbInternalImportODBCDSN->addItems(dataSources);
        SelectJob(FSettings.FBatchDataSourceJob);
        // findText gives -1 for a data source that no longer exists on this machine, and index -1
        // leaves the box without a choice instead of showing the wrong one. FormClose then keeps
        // the stored name.
        cbSourceDSN->setCurrentIndex(cbSourceDSN->findText(FSettings.FBatchDataSourceDSN));
        cbInternalImportODBCDSN->setCurrentIndex(
            cbInternalImportODBCDSN->findText(FSettings.FBatchInternalImportDataSourceDSN));
    }
    edtSourceDSNUserName->setText(FSettings.FBatchDataSourceDSNUserName);
    edtSourceDSNPassword->setText(FSettings.FBatchDataSourceDSNPassword);
    cbInternalImportODBCUTF8->setChecked(FSettings.FBatchInternalImportDoUTF8Decode);
    edtInternalImportODBCUserName->setText(FSettings.FBatchInternalImportDataSourceDSNUserName);
    edtInternalImportODBCPassword->setText(FSettings.FBatchInternalImportDataSourceDSNPassword);
    memInternalImportODBCQuery->setPlainText(FSettings.FBatchInternalImportDSNQuery);

    // Checking a source runs its handler, as a click would: the states, the connection
    // and the rows follow the stored source.
    if (FSettings.FBatchDataSource == 1) {
        // Only a stored 1 selects the external source, and every other value falls to the internal
        // one. FormClose writes exactly 0 or 1.
        rbSourceExternal->setChecked(true);
        rbSourceExternalClick();
    } else {
        rbSourceInternal->setChecked(true);
        rbSourceInternalClick();
        // If no job is selected even after the handler has run, the internal setup is loaded from
        // here.
        if (SelectedJob().isEmpty())
            LoadInternalSetup(FShooting);
    }

    cbExternalConvertToUTF8->setChecked(FSettings.FBatchDoUTF8Decode);
    // Held as a local copy, so the path stays the same while LoadTextFile runs, even if the
    // setting changes. isFile is false for an empty path, a folder or a deleted file, and nothing
    // is loaded then.
    const QString recentFile = FSettings.FBatchEditorInternalRecentFile;
    if (QFileInfo(recentFile).isFile())
        LoadTextFile(recentFile);
    edtDelimiter->setText(FSettings.FBatchEditorInternalDelimiter);
    // QTabWidget ignores an index outside its range, so a stored number that no longer fits leaves
    // the current page in place.
    for (const TPageMemory &memory : PageMemories)
        (this->*memory.FPages)->setCurrentIndex(FSettings.*memory.FSetting);
    FSQLList.clear();
    // Comes after all the filling, which has set off handlers along the way: whatever was restored
    // has not been checked in this session, so both Post buttons start disabled.
    btnInternalTextPost->setEnabled(false);
    btnInternalImportODBCPost->setEnabled(false);
    // Sets the edits once by hand, as the filling need not have raised a state or data signal.
    UpdateDBEdits();
}

void TfrmBatchEditor::showEvent(QShowEvent *AEvent)
{
    brxTForm::showEvent(AEvent);
    // A spontaneous show event comes from the window system, for example when a minimised window
    // is restored. Skipping it keeps FormShow from moving the window back to its saved placement
    // each time.
    if (!AEvent->spontaneous())
        FormShow();
}

void TfrmBatchEditor::FormShow()
{
    LoadPlacement();
    const int type = cbBIDDataType->findText(FSettings.FBatchExternalBIDDataType);
    // A stored type that is not in the list leaves the first entry selected. Passing -1 on would
    // clear the choice, and the connected handler would then store an empty text.
    if (type >= 0)
        cbBIDDataType->setCurrentIndex(type);
    // A copy of the window's font, changed only in size. Child widgets without a font of their own
    // inherit it, so setting it on the page controls reaches the edits and buttons as well.
    QFont small = font();
    small.setPointSize(9);
    for (QWidget *widget : std::initializer_list<QWidget *>{pcMain, pcInternal, pcExternal, grdSetup,
                                                            grdInternalImportODBC, grdExternalActivateQuery,
                                                            grdExternalPrintQuery})
        widget->setFont(small);
}

void TfrmBatchEditor::closeEvent(QCloseEvent *AEvent)
{
    // The widgets are read before the base class handles the event and decides what becomes of the
    // window.
    FormClose();
    brxTForm::closeEvent(AEvent);
}

void TfrmBatchEditor::FormClose()
{
    FSettings.FBatchDataSource = rbSourceInternal->isChecked() ? 0 : 1;
    // An empty selection does not erase the remembered job. The data source below is treated
    // alike: with index -1, as when the stored one was not found, the earlier name survives.
    if (!SelectedJob().isEmpty())
        FSettings.FBatchDataSourceJob = SelectedJob();
    if (cbSourceDSN->currentIndex() >= 0)
        FSettings.FBatchDataSourceDSN = cbSourceDSN->currentText();
    FSettings.FBatchDoUTF8Decode = cbExternalConvertToUTF8->isChecked();
    FSettings.FBatchEditorInternalDelimiter = edtDelimiter->text();
    // The reverse of the loop in FormCreate, over the same table.
    for (const TPageMemory &memory : PageMemories)
        FSettings.*memory.FSetting = (this->*memory.FPages)->currentIndex();
    FSQLList.clear();
}

TfrmBatchEditor *ShowBatchEditor(brxTMainForm *AHost, brxTBatchShooting &AShooting)
{
    return brxShowToolWindow(GBatchEditor, AHost, AShooting);
}

TfrmBatchEditor *frmBatchEditor()
{
    // Null while no editor exists, so callers have to check before using it.
    return GBatchEditor;
}
