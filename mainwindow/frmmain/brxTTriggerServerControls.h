#pragma once

#include <QString>

class QMenu;
class QTabWidget;
class QVBoxLayout;
class TsCheckBox;
class TsEdit;
class TsTabSheet;
class brxTTriggerLog;

// The controls a network trigger's tab starts with: the page, its "Enabled" box, the
// address and port edits and, below what the caller adds, the log memo (keeping the most
// recent lines) with its "Clear" pop-up item. Names follow one pattern:
// cbTrigger<Kind>Enable, edtTrigger<Kind>IP, edtTrigger<Kind>Port, memTrigger<Kind>Log,
// mnuTrigger<Kind>Clear.
struct brxTTriggerServerControls
{
    TsTabSheet *FPage = nullptr;
    TsCheckBox *FEnable = nullptr;
    TsEdit *FIP = nullptr;
    TsEdit *FPort = nullptr;
    brxTTriggerLog *FLog = nullptr;
    QMenu *FLogMenu = nullptr;
    QVBoxLayout *FLayout = nullptr; // the page's layout, for the caller's own controls

    // Builds the page (without the memo) as the last tab of ATabs.
    static brxTTriggerServerControls Build(QTabWidget *ATabs, const QString &ATabName, const QString &AKind,
                                           const QString &ACaption, const QString &AIP, const QString &APort);
    // Adds the log memo and its pop-up menu at the end of the page.
    void AddLog(const QString &AKind);
};
