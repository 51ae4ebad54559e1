#pragma once

#include "foundation/guistate/BRXTGuiControlList.h"
#include "foundation/guistate/BRXTGuiStorage.h"
#include "foundation/guistate/brxTGuiControlRegistry.h"
#include "foundation/guistate/brxTGuiRefreshClock.h"
#include "foundation/guistate/brxTGuiStateNameList.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;
class brxTGuiStateEnvironment;

// Holds the active GUI states and the state-managed controls of the open windows, and
// applies the rules (the rule table, then the hand-written rules) that enable, disable,
// show and hide controls by the active states. Main thread only.
//
// State changes come in bursts; RemoveAddRefreshState coalesces them: a change within
// RefreshIntervalMs of the last refresh arms the timer instead of refreshing again.
class BRXTGuiStateManager
{
public:
    static constexpr int RefreshIntervalMs = 100;
    static constexpr const char *StorageFileName = "State.tst";

    // Without a clock the manager runs on a Qt timer and a monotonic clock.
    explicit BRXTGuiStateManager(std::unique_ptr<brxTGuiRefreshClock> AClock = nullptr);
    ~BRXTGuiStateManager();
    BRXTGuiStateManager(const BRXTGuiStateManager &) = delete;
    BRXTGuiStateManager &operator=(const BRXTGuiStateManager &) = delete;

    // The one manager of the program, created by the main window's base class and
    // destroyed with it; BRXGuiStateManager() is null before and after.
    static BRXTGuiStateManager *CreateGlobal(std::unique_ptr<brxTGuiRefreshClock> AClock = nullptr);
    static void DestroyGlobal();

    // Active states. None of these refreshes.
    void AddState(int AState);
    void RemoveState(int AState);
    void RemoveAddState(int AStateRemove, int AStateAdd); // -1 skips a step
    void Clear();
    bool InState(int AState) const;
    bool IsStateActive(int AState) const { return InState(AState); }
    const QStringList &StateList() const { return FStateList.Names(); }
    const brxTGuiStateNameList &ActiveStates() const { return FStateList; }

    // The usual way to change states: the changes, then a coalesced refresh.
    void RemoveAddRefreshState(int AStateRemove, int AStateAdd);
    // Applies the rules at once, whatever the states and the timer. The arguments are
    // kept for callers written against the original signature and are ignored.
    void Refresh(bool AAllForms = true, QWidget *ASingleForm = nullptr);
    // The timer's handler, also used for an immediate refresh.
    void DoRefresh();
    bool RefreshPending() const { return FClock->TimerActive(); }

    // Managed controls.
    void GetAllWinControls();
    void GetAllFormWinControls(QWidget *AParent, const QString &AHeirarchy);
    void GetSingleFormWinControls(QWidget *AForm);
    void RemoveWinControlsByForm(QWidget *AForm);
    BRXTGuiControlList &Controls() { return FControls; }
    const BRXTGuiControlList &Controls() const { return FControls; }

    // Designer storage and "State.tst" in the program folder.
    void UpdateStorage(const QString &AKey, const QStringList &AEnable1, const QStringList &AVisible1);
    bool SaveStorage();
    void LoadStorage();
    BRXTGuiStorage &Storage() { return FStorage; }

    // The body state of a camera body display name; -1 (no state) for an unknown name.
    int ConvertBodyStringToBody(const QString &ABody) const;

    // Where the rules find their controls, settings and camera controller.
    brxTGuiControlRegistry &Registry() { return FRegistry; }
    const brxTGuiControlRegistry &Registry() const { return FRegistry; }
    void SetEnvironment(brxTGuiStateEnvironment *AEnvironment) { FEnvironment = AEnvironment; }
    brxTGuiStateEnvironment *Environment() const { return FEnvironment; }

    // The state designer mirrors the active list while it is open; called after every
    // change of the list, with the list.
    void SetOnStateListChanged(std::function<void(const QStringList &)> AHandler);

    // The settings database connection (a Qt SQL connection name); LoadStorage does
    // nothing while it is empty.
    QString FDBConnection;

private:
    void MirrorStateList();

    std::unique_ptr<brxTGuiRefreshClock> FClock;
    qint64 FLastRefresh = 0;
    bool FInRefresh = false;
    brxTGuiStateNameList FStateList;
    BRXTGuiControlList FControls;
    BRXTGuiStorage FStorage;
    brxTGuiControlRegistry FRegistry;
    brxTGuiStateEnvironment *FEnvironment = nullptr;
    std::function<void(const QStringList &)> FOnStateListChanged;
};

// The global manager; null while none exists.
BRXTGuiStateManager *BRXGuiStateManager();
