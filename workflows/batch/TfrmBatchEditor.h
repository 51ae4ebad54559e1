#pragma once

#include "foundation/forms/brxTForm.h"
#include "workflows/batch/brxTBatchImportRow.h"

#include <QList>
#include <QPointer>

#include <array>
#include <memory>

class QMenu;
class QPlainTextEdit;
class QTabWidget;
class TSettings;
class TsButton;
class TsCheckBox;
class TsComboBox;
class TsEdit;
class TsLabel;
class TsRadioButton;
class brxTBatchOdbcImport;
class brxTBatchShooting;
class brxTDBConnectionFactory;
class brxTDBEdit;
class brxTDBGrid;
class brxTDataSet;
class brxTDataSource;
class brxTMainForm;
class brxTReport;

// The batch editor ("Batch Data Source"): chooses the batch data source (the internal
// database with a job, or an ODBC data source), edits the rows of the current job,
// creates and deletes jobs, imports rows from a delimited text or an ODBC query into the
// internal database, keeps and tests the external activation and print queries, and
// prints batch lists and barcode sheets. Its grid and record edits work on the batch
// tab's data set, so both show the same rows. A tool window: created on first use, freed
// when closed.
class TfrmBatchEditor : public brxTForm
{
    Q_OBJECT

public:
    static constexpr const char *Caption = "Batch Data Source";
    static constexpr int PostJobMaxLength = 32;

    TfrmBatchEditor(brxTBatchShooting &AShooting, brxTMainForm *AHost);
    ~TfrmBatchEditor() override;

    // The loaders of the Data grid; they need only the batch tab and the settings, so they
    // also run while the editor does not exist.
    static bool LoadInternalSetup(brxTBatchShooting &AShooting);
    static bool LoadExternalSetup(brxTBatchShooting &AShooting);

    // Enables the record buttons and edits from the state of the data set.
    void UpdateDBEdits();

    // Handlers, public so that the main window and tests can run them.
    void rbSourceInternalClick();
    void rbSourceExternalClick();
    void cbSourceJobChange();
    void cbSourceDSNChange();
    void btnNewJobClick();
    void btnDeleteJobClick();
    void btnSetupAddClick();
    void btnSetupDeleteClick();
    void btnSetupCancelClick();
    void btnSetupRefreshClick();
    void btnSetupSaveClick();
    void grdSetupActivate();
    void edtSearchChange();
    void btnClearFilterClick();
    void btnCloseClick();
    void btnInternalOpenFileClick();
    void LoadTextFile(const QString &AFileName);
    void btnInternalValidateClick();
    void btnInternalClearClick();
    void btnInternalImportODBCExecuteClick();
    void btnInternalImportODBCClearClick();
    void btnInternalTextPostClick();
    void btnInternalImportODBCPostClick();
    void btnExternalActivateExecuteClick();
    void btnExternalActivateSaveClick();
    void btnExternalPrintExecuteClick();
    void btnExternalPrintSaveClick();
    // Shows report AIndex of brxTBatchReports::Items() in the preview window.
    void PrintReport(int AIndex);

    // The pending import rows (FSQLList).
    const QList<brxTBatchImportRow> &PendingRows() const { return FSQLList; }
    brxTDBConnectionFactory *BatchEditorConnection() const { return FconnBatchEditor.get(); }
    brxTReport &Report() const { return *frxBatchReport; }

    QTabWidget *pcMain;
    QTabWidget *pcInternal;
    QTabWidget *pcExternal;

    // Setup
    TsRadioButton *rbSourceInternal;
    TsRadioButton *rbSourceExternal;
    TsComboBox *cbSourceJob;
    TsButton *btnNewJob;
    TsButton *btnDeleteJob;
    TsComboBox *cbSourceDSN;
    TsEdit *edtSourceDSNUserName;
    TsEdit *edtSourceDSNPassword;
    TsCheckBox *cbExternalConvertToUTF8;
    brxTDBGrid *grdSetup;
    brxTDBEdit *edtSetupBID;
    std::array<brxTDBEdit *, 9> edtSetupBD; // edtSetupBD1 .. edtSetupBD9
    TsButton *btnSetupAdd;
    TsButton *btnSetupDelete;
    TsButton *btnSetupCancel;
    TsButton *btnSetupRefresh;
    TsButton *btnSetupSave;
    TsEdit *edtSearch;
    TsButton *btnClearFilter;
    TsButton *btnSQLMonitor;
    TsButton *btnSetupPrint;
    QMenu *pumPrint;
    TsButton *btnClose;

    // Internal: import from text
    TsButton *btnInternalOpenFile;
    TsEdit *edtDelimiter;
    TsButton *btnInternalValidate;
    TsButton *btnInternalTextPost;
    TsButton *btnInternalClear;
    TsLabel *lblInternalFile;
    QPlainTextEdit *memInternalFile;
    QPlainTextEdit *memImportTextLog;

    // Internal: import from ODBC
    TsComboBox *cbInternalImportODBCDSN;
    TsCheckBox *cbInternalImportODBCUTF8;
    TsEdit *edtInternalImportODBCUserName;
    TsEdit *edtInternalImportODBCPassword;
    TsButton *btnInternalImportODBCExecute;
    TsButton *btnInternalImportODBCPost;
    TsButton *btnInternalImportODBCClear;
    QPlainTextEdit *memInternalImportODBCQuery;
    brxTDBGrid *grdInternalImportODBC;
    QPlainTextEdit *memInternalImportODBCLog;

    // External
    QPlainTextEdit *memExternalActivateQuery;
    TsEdit *edtExternalActivateQuery;
    TsComboBox *cbBIDDataType;
    TsButton *btnExternalActivateExecute;
    TsButton *btnExternalActivateSave;
    brxTDBGrid *grdExternalActivateQuery;
    QPlainTextEdit *memExternalPrintQuery;
    TsButton *btnExternalPrintExecute;
    TsButton *btnExternalPrintSave;
    brxTDBGrid *grdExternalPrintQuery;

protected:
    void showEvent(QShowEvent *AEvent) override;
    void closeEvent(QCloseEvent *AEvent) override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    // Building the pages.
    QWidget *BuildSetupPage();
    QWidget *BuildTextImportPage();
    QWidget *BuildOdbcImportPage();
    QWidget *BuildActivationQueryPage();
    QWidget *BuildPrintQueryPage();
    void ConnectHandlers();

    // FormCreate, FormShow, FormClose.
    void FormCreate();
    void FormShow();
    void FormClose();

    void FillJobList();
    QString SelectedJob() const;
    void SelectJob(const QString &AJob);
    void PostPendingRows(TsButton *APostButton, QPlainTextEdit *ALog, bool AReportToMonitor);
    bool EnsureBatchConnection();
    // The query tests let go of the batch connection whenever it is made again.
    void ReleaseQueryTests();
    bool RunQueryTest(brxTDataSet &AQuery, const QString &ASql, bool AWithBatchID);
    static QStringList MemoLines(const QPlainTextEdit *AMemo);

    brxTBatchShooting &FShooting;
    TSettings &FSettings;
    QPointer<brxTMainForm> FHost;
    std::unique_ptr<brxTDBConnectionFactory> FconnBatchEditor;
    brxTBatchOdbcImport *FODBCImport;              // owned through the window
    brxTDataSet *qryExternalActivateQuery;          // owned through the window
    brxTDataSet *qryExternaPrintQuery;              // owned through the window
    brxTDataSource *dsExternalActivateQuery;        // owned through the window
    brxTDataSource *dsExternalPrintQuery;           // owned through the window
    brxTReport *frxBatchReport;                     // owned through the window
    QList<brxTBatchImportRow> FSQLList;
    bool FClosing = false;
};

// Shows the batch editor, creating it on first use (btnBatchSourceClick); it docks to the
// host and keeps its placement under the host's settings key.
TfrmBatchEditor *ShowBatchEditor(brxTMainForm *AHost, brxTBatchShooting &AShooting);
// The batch editor; null while it does not exist.
TfrmBatchEditor *frmBatchEditor();
