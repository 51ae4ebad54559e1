#pragma once

#include "foundation/forms/brxTForm.h"

#include <QStringList>

class brxTMainForm;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QAction;
class QTabWidget;
class TsButton;
class TsEdit;
class TsTabSheet;

// The developer window that edits the GUI state rules: pick a managed control, then
// double-click an available state on the left half of its row to let it disable the
// control or on the right half to let it hide it; double-click a rule to remove it. Every
// edit is saved to "State.tst" at once; Build writes the rule table source the program
// compiles, so an edited rule takes effect with the next compilation. While open it mirrors
// the active states.
//
// The controls are listed by their full names, but a rule belongs to the window and control
// it applies to (brxTStateDesignerLists::RuleKey), as the rule table applies it: a rule
// shows on its control whatever panels lie between, and each control keeps one line.
class TfrmStateDesigner : public brxTForm
{
    Q_OBJECT

public:
    static constexpr const char *BuildFileName = "StateManagerDynamicRules.cpp";

    // ABuildPath: the file Build writes (the setting StateDesignerBuildPath); empty means
    // BuildFileName in the program folder.
    explicit TfrmStateDesigner(const QString &ABuildPath = QString(), QWidget *AOwner = nullptr);
    ~TfrmStateDesigner() override;

    // The full name of the selected control; empty when none is selected.
    QString SelectedControl() const;
    QString BuildPath() const;
    QString RecentItem() const { return FRecentItem; }

    // Handlers, public so that the main window's menu and tests can run them.
    void mnuRefreshClick();
    void C1Click();
    void btnBuildPasClick();
    void btnSearchClearClick();
    void edtSearchChange();
    void lbControlsClick();
    void lbAvailableDblClick(QListWidgetItem *AItem);
    void lbEnable1DblClick(QListWidgetItem *AItem);
    void lbVisible1DblClick(QListWidgetItem *AItem);
    void tsNotInCurrentShow();
    void lbNotInCurrentDblClick(QListWidgetItem *AItem);

    QTabWidget *pcStates;
    TsTabSheet *tsCurrent;
    TsTabSheet *tsNotInCurrent;
    QListWidget *lbCurrentState;
    TsButton *btnSearchClear;
    TsEdit *edtSearch;
    TsButton *btnBuildPas;
    QListWidget *lbControls;
    QMenu *pumControls;
    QAction *mnuRefresh;
    QAction *C1;
    QListWidget *lbEnable1;
    QListWidget *lbAvailable;
    QListWidget *lbVisible1;
    QListWidget *lbNotInCurrent;

protected:
    void showEvent(QShowEvent *AEvent) override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void FormShow();
    void LoadSettings();
    void SaveSettings();
    void ShowControlRules();
    void StoreControlRules();
    void ShowStateList(const QStringList &AStates);
    void SelectControl(int ARow);
    // Ctrl+C and Ctrl+V on the control list.
    bool lbControlsKeyDown(QKeyEvent *AEvent);

    QString FBuildPath;
    QString FRecentItem;
    QStringList FCopyFromControlToEnable1;
    QStringList FCopyFromControlToVisible1;
    QStringList FAvailable;
    int FLastX = 0;
    int FCurrentSearchItem = 0;
    bool FShown = false;
};

// Creates the designer on first use and shows it. ABuildPath as for the constructor.
TfrmStateDesigner *ShowStateDesigner(brxTMainForm *AHost, const QString &ABuildPath = QString());
// The open designer; null while it is closed.
TfrmStateDesigner *frmStateDesigner();
