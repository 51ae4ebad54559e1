/*
 * Lets a user edit, for each control, which states disable or hide it, and shows the states active
 * now. Selecting a control copies its stored rule into two list widgets, which then act as the
 * working copy: every edit changes them first, and StoreControlRules reads them back, updates and
 * saves the storage, and refreshes the controls. Build writes the storage out as a rule table,
 * which takes effect only after compiling. The state manager is fetched anew for each action and
 * tested for null.
 */
#include "foundation/guistate/TfrmStateDesigner.h"

#include "foundation/diagnostics/brxTPerformance.h"
#include "foundation/dialogs/brxDialogs.h"
#include "foundation/dialogs/brxTranslateText.h"
#include "foundation/forms/brxShowToolWindow.h"
#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/guistate/brxTGuiStateEnvironment.h"
#include "foundation/guistate/brxTStateDesignerLists.h"
#include "foundation/guistate/brxTStateManagerBuilder.h"
#include "foundation/widgets/BRXTsLabel.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsEdit.h"
#include "foundation/widgets/TsTabSheet.h"
#include "platform/registry/brxTRegistry.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// A guarded pointer: it turns null by itself when the window is destroyed.
QPointer<TfrmStateDesigner> GStateDesigner;

const QString RecentItemValue = QStringLiteral("frmStateDesignerRecentItem");
const QString PerformanceTest = QStringLiteral("StateDesigner.Build");

// Adds one column to the given layout, an optional wrapping caption above a list. A list created
// with ASorted reorders its items by text, so its rows need not match the order in which items
// were added.
QListWidget *AddList(QWidget *AParent, QBoxLayout *ALayout, const char *AName, bool ASorted,
                     const char *ACaption = nullptr)
{
    auto *column = new QVBoxLayout;
    if (ACaption) {
        auto *label = new BRXTsLabel(AParent);
        label->setText(QLatin1String(ACaption));
        label->setWordWrap(true);
        column->addWidget(label);
    }
    auto *list = new QListWidget(AParent);
    list->setObjectName(QLatin1String(AName));
    list->setSortingEnabled(ASorted);
    column->addWidget(list, 1);
    ALayout->addLayout(column, 1);
    return list;
}

QStringList Items(const QListWidget *AList)
{
    QStringList items;
    for (int i = 0; i < AList->count(); ++i)
        items << AList->item(i)->text();
    return items;
}

void SetItems(QListWidget *AList, const QStringList &AItems)
{
    AList->clear();
    AList->addItems(AItems);
}

void Tick(const QString &AItem)
{
    if (brxTPerformance *counters = brxPerformance())
        counters->Tick(PerformanceTest, AItem);
}

} // namespace

TfrmStateDesigner::TfrmStateDesigner(const QString &ABuildPath, QWidget *AOwner)
    : brxTForm(AOwner), FBuildPath(ABuildPath)
{
    setObjectName(QStringLiteral("frmStateDesigner"));
    setWindowTitle(QStringLiteral("State Designer"));

    auto *layout = new QHBoxLayout(this);
    pcStates = new QTabWidget(this);
    pcStates->setObjectName(QStringLiteral("pcStates"));
    layout->addWidget(pcStates, 3);
    auto *current = new QHBoxLayout;
    lbCurrentState = AddList(this, current, "lbCurrentState", true);
    layout->addLayout(current, 1);

    tsCurrent = new TsTabSheet(pcStates);
    tsCurrent->setObjectName(QStringLiteral("tsCurrent"));
    pcStates->addTab(tsCurrent, QStringLiteral("Current"));
    tsNotInCurrent = new TsTabSheet(pcStates);
    tsNotInCurrent->setObjectName(QStringLiteral("tsNotInCurrent"));
    pcStates->addTab(tsNotInCurrent, QStringLiteral("Not in Current"));

    auto *page = new QVBoxLayout(tsCurrent);
    auto *search = new QHBoxLayout;
    btnSearchClear = new TsButton(QStringLiteral("Clear"), tsCurrent);
    btnSearchClear->setObjectName(QStringLiteral("btnSearchClear"));
    edtSearch = new TsEdit(tsCurrent);
    edtSearch->setObjectName(QStringLiteral("edtSearch"));
    btnBuildPas = new TsButton(QStringLiteral("Build"), tsCurrent);
    btnBuildPas->setObjectName(QStringLiteral("btnBuildPas"));
    search->addWidget(btnSearchClear);
    search->addWidget(edtSearch, 1);
    search->addWidget(btnBuildPas);
    page->addLayout(search);

    auto *controls = new QHBoxLayout;
    lbControls = AddList(tsCurrent, controls, "lbControls", true);
    page->addLayout(controls, 1);
    pumControls = new QMenu(this);
    pumControls->setObjectName(QStringLiteral("pumControls"));
    mnuRefresh = pumControls->addAction(QStringLiteral("Refresh"));
    mnuRefresh->setObjectName(QStringLiteral("mnuRefresh"));
    C1 = pumControls->addAction(QStringLiteral("Copy Statelist to Clipboard"));
    C1->setObjectName(QStringLiteral("C1"));
    // Without this policy the list would not emit customContextMenuRequested, and the popup menu
    // would not open.
    lbControls->setContextMenuPolicy(Qt::CustomContextMenu);

    auto *rules = new QHBoxLayout;
    lbEnable1 = AddList(tsCurrent, rules, "lbEnable1", false, "Disable if...");
    lbAvailable = AddList(tsCurrent, rules, "lbAvailable", false,
                          "Available States (Click left side of row to disable, right to hide)");
    lbVisible1 = AddList(tsCurrent, rules, "lbVisible1", false, "Hide if...");
    page->addLayout(rules, 1);

    auto *notInCurrent = new QVBoxLayout(tsNotInCurrent);
    auto *gone = new QHBoxLayout;
    lbNotInCurrent = AddList(tsNotInCurrent, gone, "lbNotInCurrent", true);
    notInCurrent->addLayout(gone);

    // FormCreate.
    FCurrentSearchItem = 0;
    // Has to come before the first ShowStateList call below, which formats its list with
    // FAvailable.
    ListStateNames(FAvailable);
    SetItems(lbAvailable, FAvailable);

    // Installed once all lists exist, because eventFilter dereferences lbAvailable. Keys arrive at
    // the list itself, mouse presses at its viewport, hence the two different targets.
    lbControls->installEventFilter(this);
    lbAvailable->viewport()->installEventFilter(this);
    // itemClicked covers a click on the row that is already current, currentRowChanged covers
    // moves by keyboard. A click on another row triggers both; the second run just shows the same
    // rule again.
    connect(lbControls, &QListWidget::itemClicked, this, [this] { lbControlsClick(); });
    connect(lbControls, &QListWidget::currentRowChanged, this, [this] { lbControlsClick(); });
    connect(lbControls, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &APos) { pumControls->popup(lbControls->viewport()->mapToGlobal(APos)); });
    connect(mnuRefresh, &QAction::triggered, this, &TfrmStateDesigner::mnuRefreshClick);
    connect(C1, &QAction::triggered, this, &TfrmStateDesigner::C1Click);
    connect(btnBuildPas, &QPushButton::clicked, this, &TfrmStateDesigner::btnBuildPasClick);
    connect(btnSearchClear, &QPushButton::clicked, this, &TfrmStateDesigner::btnSearchClearClick);
    connect(edtSearch, &QLineEdit::textChanged, this, &TfrmStateDesigner::edtSearchChange);
    connect(lbAvailable, &QListWidget::itemDoubleClicked, this, &TfrmStateDesigner::lbAvailableDblClick);
    connect(lbEnable1, &QListWidget::itemDoubleClicked, this, &TfrmStateDesigner::lbEnable1DblClick);
    connect(lbVisible1, &QListWidget::itemDoubleClicked, this, &TfrmStateDesigner::lbVisible1DblClick);
    connect(lbNotInCurrent, &QListWidget::itemDoubleClicked, this, &TfrmStateDesigner::lbNotInCurrentDblClick);
    // The page is rebuilt each time its tab is chosen, so it reflects rules and controls changed
    // in the meantime.
    connect(pcStates, &QTabWidget::currentChanged, this, [this](int AIndex) {
        if (pcStates->widget(AIndex) == tsNotInCurrent)
            tsNotInCurrentShow();
    });

    if (BRXTGuiStateManager *manager = BRXGuiStateManager()) {
        // The callback captures this window, so it must not outlive it; the destructor replaces it
        // with an empty one.
        manager->SetOnStateListChanged([this](const QStringList &AStates) { ShowStateList(AStates); });
        // Fills the list at once instead of leaving it empty until the next change.
        ShowStateList(manager->StateList());
    }
}

TfrmStateDesigner::~TfrmStateDesigner()
{
    SaveSettings();
    // The mirror ends with the window.
    if (BRXTGuiStateManager *manager = BRXGuiStateManager())
        manager->SetOnStateListChanged({});
}

void TfrmStateDesigner::showEvent(QShowEvent *AEvent)
{
    brxTForm::showEvent(AEvent);
    // Show events come again after each hide, but the list must be filled and the recent control
    // selected only the first time.
    if (!FShown) {
        FShown = true;
        FormShow();
    }
}

void TfrmStateDesigner::FormShow()
{
    // The order matters: the refresh selects row 0 and thereby overwrites FRecentItem, so the
    // stored name has to be loaded afterwards.
    mnuRefreshClick();
    LoadSettings();
    const QList<QListWidgetItem *> recent = lbControls->findItems(FRecentItem, Qt::MatchExactly);
    // If the remembered control is not in the list, row 0 stays selected, while FRecentItem keeps
    // the stored name until another control is picked.
    if (!FRecentItem.isEmpty() && !recent.isEmpty())
        SelectControl(lbControls->row(recent.first()));
    if (BRXTGuiStateManager *manager = BRXGuiStateManager())
        ShowStateList(manager->StateList());
}

void TfrmStateDesigner::LoadSettings()
{
    LoadPlacement();
    brxTRegistry registry(FAppRootKey);
    if (registry.OpenKey(FAppKey, true))
        FRecentItem = registry.ReadString(RecentItemValue, QString());
}

void TfrmStateDesigner::SaveSettings()
{
    // The rules are saved through the manager, separately from the window's own placement and
    // recent item.
    if (BRXTGuiStateManager *manager = BRXGuiStateManager())
        manager->SaveStorage();
    SavePlacement();
    brxTRegistry registry(FAppRootKey);
    if (registry.OpenKey(FAppKey, true))
        registry.WriteString(RecentItemValue, FRecentItem);
}

// A path given to the constructor wins. Otherwise the file goes into the program folder, which is
// known only once settings exist; an empty result means there is nowhere to build, and
// btnBuildPasClick reports that.
QString TfrmStateDesigner::BuildPath() const
{
    if (!FBuildPath.isEmpty())
        return FBuildPath;
    const BRXTGuiStateManager *manager = BRXGuiStateManager();
    if (!manager || !manager->Environment() || !manager->Environment()->HasSettings())
        return QString();
    return QDir(manager->Environment()->ProgramFolder()).filePath(QLatin1String(BuildFileName));
}

QString TfrmStateDesigner::SelectedControl() const
{
    const QListWidgetItem *item = lbControls->currentItem();
    return item ? item->text() : QString();
}

void TfrmStateDesigner::ShowStateList(const QStringList &AStates)
{
    SetItems(lbCurrentState, brxTStateDesignerLists::FormatList(FAvailable, AStates));
}

void TfrmStateDesigner::SelectControl(int ARow)
{
    lbControls->setCurrentRow(ARow);
    // The direct call is needed because setCurrentRow emits nothing if the row is unchanged or, as
    // during mnuRefreshClick, while signals are blocked.
    lbControlsClick();
}

void TfrmStateDesigner::mnuRefreshClick()
{
    BRXTGuiStateManager *manager = BRXGuiStateManager();
    if (!manager)
        return;
    // The manager collects the controls again first, so the names below include those created
    // since the last refresh.
    manager->GetAllWinControls();
    QStringList names;
    for (const BRXTGuiControl &control : manager->Controls().Items())
        names << control.FCtlFullName;
    names.removeDuplicates();
    // Clearing and refilling would otherwise fire currentRowChanged for passing rows, each of them
    // overwriting FRecentItem.
    const QSignalBlocker blocker(lbControls);
    SetItems(lbControls, names);
    // For an empty list, row -1 means no current item, and lbControlsClick then returns without
    // changing anything.
    SelectControl(lbControls->count() > 0 ? 0 : -1);
}

void TfrmStateDesigner::lbControlsClick()
{
    const QString selected = SelectedControl();
    // Having no selection must not erase the remembered name, which SaveSettings writes when the
    // window closes.
    if (selected.isEmpty())
        return;
    FRecentItem = selected;
    ShowControlRules();
}

void TfrmStateDesigner::ShowControlRules()
{
    QStringList disabled;
    QStringList hidden;
    if (BRXTGuiStateManager *manager = BRXGuiStateManager()) {
        const BRXTGuiStorage &storage = manager->Storage();
        const int found = brxTStateDesignerLists::IndexOfRule(storage, SelectedControl());
        // A control without a stored rule leaves both lists empty, which clears what the previous
        // control showed.
        if (found >= 0) {
            const BRXTGuiStorageStateList &lists = storage.Entries()[static_cast<std::size_t>(found)].FLists;
            disabled = lists.FStateListDisabled;
            hidden = lists.FStateListHidden;
        }
    }
    SetItems(lbEnable1, brxTStateDesignerLists::FormatList(FAvailable, disabled));
    SetItems(lbVisible1, brxTStateDesignerLists::FormatList(FAvailable, hidden));
}

void TfrmStateDesigner::StoreControlRules()
{
    BRXTGuiStateManager *manager = BRXGuiStateManager();
    if (!manager)
        return;
    const QString selected = SelectedControl();
    // Without a selection no rule is written, but saving and refreshing still follow;
    // lbNotInCurrentDblClick relies on that after removing an entry.
    if (!selected.isEmpty()) {
        // The control's one line, under the name it is already stored by; a new rule is kept
        // under the name the rule table applies it by.
        const int found = brxTStateDesignerLists::IndexOfRule(manager->Storage(), selected);
        const QString key =
            found >= 0 ? BRXTGuiStorageStateList::KeyOf(manager->Storage().Entries()[std::size_t(found)].FLine)
                       : brxTStateDesignerLists::RuleKey(selected);
        // Both lists are written together, so the two widgets must be showing the selected
        // control's rule when this runs.
        manager->UpdateStorage(key, Items(lbEnable1), Items(lbVisible1));
    }
    manager->SaveStorage();
    // Applies the states anew so that the edit shows on the controls straight away.
    manager->Refresh();
}

void TfrmStateDesigner::lbAvailableDblClick(QListWidgetItem *AItem)
{
    // Rows starting with "-" cannot be added to a rule, and without a selected control there is no
    // rule to add to.
    if (!AItem || SelectedControl().isEmpty() || AItem->text().startsWith(QLatin1Char('-')))
        return;
    // The double-click signal carries no position, so the side comes from FLastX, which
    // eventFilter recorded at the press just before.
    QListWidget *target =
        brxTStateDesignerLists::ClickMeansHide(FLastX, lbAvailable->width()) ? lbVisible1 : lbEnable1;
    QStringList names = Items(target);
    // A name already in the target list is not added twice, and nothing is saved or refreshed.
    if (names.contains(AItem->text()))
        return;
    names << AItem->text();
    // The name was appended at the end, so the list goes through FormatList again, just as when it
    // is loaded.
    SetItems(target, brxTStateDesignerLists::FormatList(FAvailable, names));
    StoreControlRules();
}

void TfrmStateDesigner::lbEnable1DblClick(QListWidgetItem *AItem)
{
    if (!AItem)
        return;
    // takeItem hands ownership to the caller, so the item has to be deleted here. The list must be
    // shortened before StoreControlRules reads it back.
    delete lbEnable1->takeItem(lbEnable1->row(AItem));
    StoreControlRules();
}

void TfrmStateDesigner::lbVisible1DblClick(QListWidgetItem *AItem)
{
    if (!AItem)
        return;
    delete lbVisible1->takeItem(lbVisible1->row(AItem));
    StoreControlRules();
}

bool TfrmStateDesigner::lbControlsKeyDown(QKeyEvent *AEvent)
{
    // Returning false passes the key on to the list, so arrow keys and typing still work there.
    if (!(AEvent->modifiers() & Qt::ControlModifier))
        return false;
    if (AEvent->key() == Qt::Key_C) {
        // The rule is kept in this window's members, not on the system clipboard. Returning true
        // also stops the list's own handling of Ctrl+C.
        FCopyFromControlToEnable1 = Items(lbEnable1);
        FCopyFromControlToVisible1 = Items(lbVisible1);
        return true;
    }
    if (AEvent->key() == Qt::Key_V) {
        // The key is still consumed without a selection, but nothing is pasted.
        if (SelectedControl().isEmpty())
            return true;
        // The copied lists replace the control's rule instead of being merged with it, and the
        // result is stored at once.
        SetItems(lbEnable1, FCopyFromControlToEnable1);
        SetItems(lbVisible1, FCopyFromControlToVisible1);
        StoreControlRules();
        return true;
    }
    return false;
}

bool TfrmStateDesigner::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched == lbControls && AEvent->type() == QEvent::KeyPress)
        return lbControlsKeyDown(static_cast<QKeyEvent *>(AEvent));
    // Qt reports the second press of a double click as MouseButtonDblClick, so both types are
    // recorded. The event is only observed here and goes on to the list.
    if (AWatched == lbAvailable->viewport() &&
        (AEvent->type() == QEvent::MouseButtonPress || AEvent->type() == QEvent::MouseButtonDblClick))
        FLastX = static_cast<QMouseEvent *>(AEvent)->position().toPoint().x();
    return brxTForm::eventFilter(AWatched, AEvent);
}

void TfrmStateDesigner::edtSearchChange()
{
    const int found = brxTStateDesignerLists::SearchControls(Items(lbControls), edtSearch->text());
    // With no match the selection stays where it was.
    if (found >= 0)
        SelectControl(found);
}

void TfrmStateDesigner::btnSearchClearClick()
{
    edtSearch->clear();
    // clear() emits textChanged only if there was text; this call runs the search with an empty
    // text in either case.
    edtSearchChange();
}

void TfrmStateDesigner::tsNotInCurrentShow()
{
    BRXTGuiStateManager *manager = BRXGuiStateManager();
    SetItems(lbNotInCurrent, manager ? brxTStateDesignerLists::ListNotInCurrent(manager->Storage(),
                                                                               manager->Controls())
                                     : QStringList());
}

void TfrmStateDesigner::lbNotInCurrentDblClick(QListWidgetItem *AItem)
{
    BRXTGuiStateManager *manager = BRXGuiStateManager();
    if (!AItem || !manager)
        return;
    // The text is copied because the item is deleted below, before the name is last used.
    const QString name = AItem->text();
    // The page may be older than the control list. If the control exists again by now, its rule is
    // kept.
    if (brxTStateDesignerLists::IsManaged(manager->Controls(), name))
        return; // the control is back
    delete lbNotInCurrent->takeItem(lbNotInCurrent->row(AItem));
    // The row is gone from the page either way; the storage is changed only if it still has an
    // entry under that name.
    const int found = manager->Storage().IndexOf(name);
    if (found >= 0)
        manager->Storage().RemoveAt(found);
    StoreControlRules();
}

void TfrmStateDesigner::C1Click()
{
    // Copies the active state names as one comma-separated text without spaces, in the manager's
    // order rather than the sorted order on screen.
    if (const BRXTGuiStateManager *manager = BRXGuiStateManager())
        QApplication::clipboard()->setText(manager->StateList().join(QLatin1Char(',')));
}

void TfrmStateDesigner::btnBuildPasClick()
{
    BRXTGuiStateManager *manager = BRXGuiStateManager();
    if (!manager)
        return;
    const QString caption = TranslateText(QStringLiteral("State Designer"));
    const QString path = BuildPath();
    // Checked before the first tick, so an abandoned build leaves no measurement behind.
    if (path.isEmpty()) {
        DlgShowMessage({caption, TranslateText(QStringLiteral("There is no program folder to build into."))},
                       DlgCallerRect(this));
        return;
    }
    Tick(QStringLiteral("Start"));
    QString error;
    // Builds from the storage in memory, which StoreControlRules updates with each edit. The error
    // text is shown only on failure.
    const bool built = brxTStateManagerBuilder::Build(manager->Storage(), path, &error);
    Tick(QStringLiteral("Build"));
    if (brxTPerformance *counters = brxPerformance())
        counters->Dump(PerformanceTest);
    if (built)
        DlgShowMessage({caption, TranslateText(QStringLiteral("The rule table was written to")), path,
                        TranslateText(QStringLiteral("The rules take effect once the program is compiled again."))},
                       DlgCallerRect(this));
    else
        DlgShowMessage({caption, TranslateText(QStringLiteral("Unable to write the rule table.")), path, error},
                       DlgCallerRect(this));
}

TfrmStateDesigner *ShowStateDesigner(brxTMainForm *AHost, const QString &ABuildPath)
{
    return brxShowToolWindow(GStateDesigner, AHost, ABuildPath);
}

TfrmStateDesigner *frmStateDesigner()
{
    // Null as long as no designer window exists, so callers have to test it.
    return GStateDesigner;
}
