/*
 * Keeps the set of active states and applies the rules that depend on it to the collected
 * controls. Changes go through AddState and RemoveState; RemoveAddRefreshState then either
 * refreshes at once or leaves it to the clock's timer, and both ways end in DoRefresh. Controls
 * must be collected before a refresh can reach them. The designer's storage is loaded and saved
 * separately and plays no part in a refresh.
 */
#include "foundation/guistate/BRXTGuiStateManager.h"

#include "foundation/guistate/StateManagerDynamic.h"
#include "foundation/guistate/StateManagerLocal.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/guistate/brxTGuiStateEnvironment.h"
#include "foundation/guistate/brxTQtGuiRefreshClock.h"

#include "platform/qt/brxObjectTags.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

#include <cstdlib>

namespace {
std::unique_ptr<BRXTGuiStateManager> GlobalManager;
} // namespace

BRXTGuiStateManager *BRXGuiStateManager()
{
    return GlobalManager.get();
}

BRXTGuiStateManager *BRXTGuiStateManager::CreateGlobal(std::unique_ptr<brxTGuiRefreshClock> AClock)
{
    // A second call destroys the previous manager, so pointers obtained earlier must not be kept
    // across it.
    GlobalManager = std::make_unique<BRXTGuiStateManager>(std::move(AClock));
    return GlobalManager.get();
}

void BRXTGuiStateManager::DestroyGlobal()
{
    // Cleared before the manager goes, so guarded callers see no manager while it is freed.
    std::unique_ptr<BRXTGuiStateManager> manager = std::move(GlobalManager);
}

BRXTGuiStateManager::BRXTGuiStateManager(std::unique_ptr<brxTGuiRefreshClock> AClock)
    : FClock(AClock ? std::move(AClock) : std::make_unique<brxTQtGuiRefreshClock>())
{
    // Creation counts as a refresh, so state changes in the first 100 ms wait for the timer.
    FLastRefresh = FClock->NowMs();
    FClock->SetOnTimer([this] { DoRefresh(); });
}

BRXTGuiStateManager::~BRXTGuiStateManager()
{
    // The handler captures this manager, so the timer is stopped and the handler cleared before
    // the members are destroyed.
    FClock->StopTimer();
    FClock->SetOnTimer({});
}

void BRXTGuiStateManager::AddState(int AState)
{
    if (FStateList.Add(StateName(AState)))
        MirrorStateList();
}

void BRXTGuiStateManager::RemoveState(int AState)
{
    if (FStateList.Remove(StateName(AState)))
        MirrorStateList();
}

void BRXTGuiStateManager::RemoveAddState(int AStateRemove, int AStateAdd)
{
    // Removal comes first, so a state passed in both arguments ends up active.
    if (AStateRemove != gsNone)
        RemoveState(AStateRemove);
    if (AStateAdd != gsNone)
        AddState(AStateAdd);
}

void BRXTGuiStateManager::Clear()
{
    FStateList.Clear();
}

bool BRXTGuiStateManager::InState(int AState) const
{
    return FStateList.Contains(StateName(AState));
}

void BRXTGuiStateManager::SetOnStateListChanged(std::function<void(const QStringList &)> AHandler)
{
    FOnStateListChanged = std::move(AHandler);
}

void BRXTGuiStateManager::MirrorStateList()
{
    if (!FOnStateListChanged)
        return;
    // A failing mirror must not undo or stop a state change.
    try {
        FOnStateListChanged(FStateList.Names());
    } catch (...) {
    }
}

void BRXTGuiStateManager::RemoveAddRefreshState(int AStateRemove, int AStateAdd)
{
    // With the last refresh at 1000 ms, a call at 1100 still arms the timer, while one at 1101
    // refreshes immediately.
    RemoveAddState(AStateRemove, AStateAdd);
    // A rule's side effect that changes states again is applied by the timer, not by a
    // refresh nested inside the running one.
    if (FInRefresh || std::llabs(FClock->NowMs() - FLastRefresh) <= RefreshIntervalMs)
        FClock->StartTimer(RefreshIntervalMs);
    else
        DoRefresh();
}

void BRXTGuiStateManager::Refresh(bool AAllForms, QWidget *ASingleForm)
{
    Q_UNUSED(AAllForms);
    Q_UNUSED(ASingleForm);
    // A Refresh called from within a rule leaves the flag set, since only the outermost call may
    // clear it; otherwise the rest of the outer run would no longer count as running.
    const bool outer = !FInRefresh;
    FInRefresh = true;
    // The order matters: the hand-written rules run last and so have the final word on a control
    // both sets touch.
    StateManagerSetControls(*this);
    LocalStateRules(*this);
    if (outer)
        FInRefresh = false;
}

void BRXTGuiStateManager::DoRefresh()
{
    // Shutting down: nothing is refreshed any more, so the timer has no reason to run.
    FClock->StopTimer();
    if (InState(gsShuttingDown))
        return;
    Refresh(true, nullptr);
    // Taken after the rules have run, so the interval counts from the end of a refresh. A direct
    // call of Refresh does not move it.
    FLastRefresh = FClock->NowMs();
}

void BRXTGuiStateManager::GetAllWinControls()
{
    // The list is rebuilt from nothing, which avoids duplicates. Qt reports hidden top-level
    // windows too, so they are included; windows without a name are passed over.
    FControls.Clear();
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        const QString name = brx::ComponentName(window);
        if (!name.isEmpty() && !window->inherits("QMenu"))
            FControls.AddChildren(window, name);
    }
    RegisterMainMenuItems(FControls, FRegistry);
}

void BRXTGuiStateManager::GetAllFormWinControls(QWidget *AParent, const QString &AHeirarchy)
{
    FControls.AddChildren(AParent, AHeirarchy);
}

// Adds to the list without dropping earlier entries, so collecting the same form twice lists its
// controls twice unless RemoveWinControlsByForm runs in between.
void BRXTGuiStateManager::GetSingleFormWinControls(QWidget *AForm)
{
    if (AForm)
        FControls.AddChildren(AForm, brx::ComponentName(AForm));
}

void BRXTGuiStateManager::RemoveWinControlsByForm(QWidget *AForm)
{
    const QString name = brx::ComponentName(AForm);
    if (!name.isEmpty()) // an empty prefix would match every window
        FControls.RemoveByPrefix(name);
}

void BRXTGuiStateManager::UpdateStorage(const QString &AKey, const QStringList &AEnable1,
                                        const QStringList &AVisible1)
{
    FStorage.UpdateStorage(AKey, AEnable1, AVisible1);
}

bool BRXTGuiStateManager::SaveStorage()
{
    // A control whose last rule was removed leaves the storage even when nothing is written.
    FStorage.RemoveLinesWithoutRules();
    if (!FEnvironment || !FEnvironment->HasSettings())
        return false;
    return FStorage.Save(QDir(FEnvironment->ProgramFolder()).filePath(QLatin1String(StorageFileName)));
}

void BRXTGuiStateManager::LoadStorage()
{
    if (FDBConnection.isEmpty())
        return;
    // Cleared before the environment is checked, so without settings the storage ends up empty
    // rather than stale.
    FStorage.Clear();
    if (FEnvironment && FEnvironment->HasSettings())
        FStorage.Load(QDir(FEnvironment->ProgramFolder()).filePath(QLatin1String(StorageFileName)));
}

int BRXTGuiStateManager::ConvertBodyStringToBody(const QString &ABody) const
{
    return BodyStateFromDisplayName(ABody);
}
