// The tool windows the main window opens from its menus: the preferences, the language
// editor, the shortcut editor and the developer's diagnostic windows. Each is opened magnetic to the main window; which of them
// were open at exit is kept, and the start-up timer opens them again.

#include "mainwindow/frmmain/TfrmMain.h"

#include "camera/debuglog/TfrmDebugLogViewer.h"
#include "foundation/diagnostics/TfrmPerformance.h"
#include "foundation/diagnostics/TfrmRepositoryDebug.h"
#include "foundation/diagnostics/TfrmSQLMonitor.h"
#include "foundation/guistate/TfrmStateDesigner.h"
#include "foundation/settings/TSettings.h"
#include "foundation/translation/TfrmTranslation.h"
#include "mainwindow/frmmain/brxTMainActions.h"
#include "mainwindow/preferences/TfrmPreferences.h"
#include "workflows/shortcuts/TfrmDBShortcuts.h"

#include <QAction>

namespace {

// A tool window of the menus: the item that opens it, the setting that keeps whether it
// was open at exit (none for a window that is never reopened), how it is opened and the
// window while it is open. Windows created with the program only hide when closed: for
// them "open" means visible.
struct TToolWindow
{
    const char *FItem;
    bool TSettings::*FOpenAtExit;
    void (*FShow)(TfrmMain &AMain);
    QWidget *(*FWindow)(const TfrmMain &AMain);
};

QWidget *IfVisible(QWidget *AWindow)
{
    return AWindow && AWindow->isVisible() ? AWindow : nullptr;
}

const TToolWindow ToolWindows[] = {
    {"mnuSQLMonitor1", &TSettings::FfrmSQLMonitorVisible, [](TfrmMain &AMain) { ShowSQLMonitor(&AMain); },
     [](const TfrmMain &) -> QWidget * { return frmSQLMonitor(); }},
    {"mnuPerformance1", &TSettings::FfrmPerformanceVisible, [](TfrmMain &AMain) { ShowPerformance(&AMain); },
     [](const TfrmMain &) -> QWidget * { return frmPerformance(); }},
    {"mnuFileLanguage", &TSettings::FfrmTranslationVisible, [](TfrmMain &AMain) { ShowTranslationEditor(&AMain); },
     [](const TfrmMain &) { return IfVisible(frmTranslation()); }},
    {"mnuToolsPreferences", &TSettings::FfrmPreferencesVisible, [](TfrmMain &AMain) { AMain.ShowPreferences(); },
     [](const TfrmMain &AMain) { return IfVisible(AMain.Preferences()); }},
    {"mnuDebugLogViewer1", &TSettings::FfrmDebugLogViewerVisible,
     [](TfrmMain &AMain) { ShowDebugLogViewer(&AMain, AMain.CamController); },
     [](const TfrmMain &) -> QWidget * { return frmDebugLogViewer(); }},
    {"mnuHelpStateDesigner1", &TSettings::FfrmStateDesignerVisible,
     [](TfrmMain &AMain) { ShowStateDesigner(&AMain, AMain.Settings()->FStateDesignerBuildPath); },
     [](const TfrmMain &) -> QWidget * { return frmStateDesigner(); }},
    {"mnuToolsShortcuts", &TSettings::FfrmDBShortcutsVisible,
     [](TfrmMain &AMain) {
         if (brxTMainActions *actions = AMain.Actions())
             actions->ShowShortcutEditor();
     },
     [](const TfrmMain &AMain) -> QWidget * {
         return AMain.Actions() ? IfVisible(AMain.Actions()->ShortcutEditor()) : nullptr;
     }},
    {"mnuHelpResposityDebugger1", nullptr, [](TfrmMain &AMain) { ShowRepositoryDebug(&AMain); },
     [](const TfrmMain &) -> QWidget * { return frmRepositoryDebug(); }},
};

const TToolWindow *Find(const QString &AItem)
{
    for (const TToolWindow &window : ToolWindows)
        if (AItem == QLatin1String(window.FItem))
            return &window;
    return nullptr;
}

} // namespace

void TfrmMain::WireToolWindowMenus()
{
    for (const TToolWindow &window : ToolWindows)
        if (QAction *item = MenuItem(QLatin1String(window.FItem)))
            connect(item, &QAction::triggered, this, [this, &window] { window.FShow(*this); });
}

void TfrmMain::ShowToolWindow(const QString &AItem)
{
    if (const TToolWindow *window = Find(AItem))
        window->FShow(*this);
}

QWidget *TfrmMain::ToolWindow(const QString &AItem) const
{
    const TToolWindow *window = Find(AItem);
    return window ? window->FWindow(*this) : nullptr;
}

void TfrmMain::ReopenToolWindows()
{
    // A tool window shown while this window was being built (the detached live view) came
    // up before it, when the window manager could not yet tie it to this window, which then
    // covers it. Shown again now that this window stands, it is kept above it.
    for (QWidget *window : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (window->isWindow() && window->windowType() == Qt::Tool && window->isVisible()) {
            window->hide();
            window->show();
        }
    // In the order they open at start; the language editor answers to two settings.
    const struct
    {
        bool TSettings::*FOpenAtExit;
        const char *FItem;
    } reopen[] = {
        {&TSettings::FfrmSQLMonitorVisible, "mnuSQLMonitor1"},
        {&TSettings::FfrmPerformanceVisible, "mnuPerformance1"},
        {&TSettings::FfrmLanguageVisible, "mnuFileLanguage"},
        {&TSettings::FfrmPreferencesVisible, "mnuToolsPreferences"},
        {&TSettings::FfrmDebugLogViewerVisible, "mnuDebugLogViewer1"},
        {&TSettings::FfrmTranslationVisible, "mnuFileLanguage"},
        {&TSettings::FfrmDBShortcutsVisible, "mnuToolsShortcuts"},
    };
    for (const auto &window : reopen)
        if (FSettings.get()->*window.FOpenAtExit)
            ShowToolWindow(QLatin1String(window.FItem));
}

void TfrmMain::SaveToolWindows()
{
    for (const TToolWindow &window : ToolWindows)
        if (window.FOpenAtExit)
            FSettings.get()->*window.FOpenAtExit = window.FWindow(*this) != nullptr;
}

void TfrmMain::CloseToolWindowsOnShutdown()
{
    // The windows that watch the camera, the states or the catalogue go before those do.
    for (const char *item : {"mnuHelpStateDesigner1", "mnuHelpResposityDebugger1", "mnuDebugLogViewer1"})
        if (QWidget *window = ToolWindow(QLatin1String(item))) {
            window->close();
            delete window;
        }
}

void TfrmMain::brxThumbRepositoryProcessorDebug(const QString &AMsg)
{
    if (TfrmRepositoryDebug *window = frmRepositoryDebug())
        window->Add(AMsg);
}
