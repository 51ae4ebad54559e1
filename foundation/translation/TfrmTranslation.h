#pragma once

#include "foundation/forms/brxTForm.h"

#include <functional>
#include <memory>

class brxTMainForm;
class brxTTranslationEditorData;
class brxTTranslationGridModel;
class QPlainTextEdit;
class QProgressBar;
class QTableView;
class QToolButton;
class TSettings;
class TsButton;
class TsComboBox;
class TsEdit;

// The translation editor ("Language"): choose the program's language, edit the
// translations of the current language in a grid, search them, and exchange a whole
// language as a language exchange file (".vzt"). It works on the translation database
// through a connection of its own, with the password the translation store attaches with.
// The program creates it once at start; closing only hides it.
class TfrmTranslation : public brxTForm
{
    Q_OBJECT

public:
    // The exchange files' filter, named after the running edition ("VantorixCanon
    // Translation Files (*.vzt)"); "Vantorix" when the settings name no edition.
    QString FileFilter() const;

    // ASettings: the program's settings (language, data folder, recent exchange folders),
    // which outlive the window.
    explicit TfrmTranslation(TSettings &ASettings, QWidget *AOwner = nullptr);
    ~TfrmTranslation() override;

    // The rows the grid shows; null before the window was first shown.
    brxTTranslationEditorData *Data() const { return FData.get(); }
    int CurrentRow() const;

    // Handlers, public so that the main window and tests can run them.
    void cbLanguageChange();
    void edtSearchChange();
    void btnClearFilterClick();
    void btnExportClick();
    void btnImportClick();

    TsComboBox *cbLanguage;
    TsButton *btnImport;
    TsButton *btnExport;
    QProgressBar *gaImport;
    TsEdit *edtSearch;
    TsButton *btnClearFilter;
    TsButton *btnClose;
    QTableView *sDBGrid1;
    QToolButton *nbFirst;
    QToolButton *nbPrior;
    QToolButton *nbNext;
    QToolButton *nbLast;
    QToolButton *nbRefresh;
    QPlainTextEdit *sDBMemo2;

protected:
    void showEvent(QShowEvent *AEvent) override;
    void closeEvent(QCloseEvent *AEvent) override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void FormShow();
    void FillLanguages();
    void OpenTranslations();
    void Reload(const std::function<void()> &AChange);
    void SelectRow(int ARow);
    void ShowCurrentTranslation();
    void StoreMemo();
    QString SelectedLanguageID() const;
    void Message(const QStringList &ALines);

    TSettings &FSettings;
    std::unique_ptr<brxTTranslationEditorData> FData;
    QString FDatabase;
    brxTTranslationGridModel *FModel;
};

// Creates the editor at start, hidden and owned by the main window.
TfrmTranslation *CreateTranslationEditor(brxTMainForm *AHost, TSettings &ASettings);
// Gives it the main window's settings key and docking, and shows it.
TfrmTranslation *ShowTranslationEditor(brxTMainForm *AHost);
// The editor; null before CreateTranslationEditor and after the main window has gone.
TfrmTranslation *frmTranslation();
