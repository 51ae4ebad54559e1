#pragma once

#include "workflows/actions/brxTActionDispatcher.h"
#include "workflows/actions/brxTActionHost.h"

#include <QPointer>

#include <memory>

class TfrmDBShortcuts;
class TfrmMain;
class brxTDBConnectionFactory;
class brxTShortcutKeyFilter;

// The main window's side of the action dispatcher and of the keyboard shortcuts: it
// answers the dispatcher's questions about the program's windows, and owns for the
// window's life the dispatcher, the shortcut store on the settings database, the
// application-wide key filter that hands every key press to the store, and the shortcut
// editor window (created hidden at start, shown from Tools, Shortcuts...).
//
// Without a settings database the store works on a closed connection: it notes the
// failure on the SQL monitor and no key is a shortcut.
class brxTMainActions : public brxTActionHost
{
public:
    // The live-view frame, found by this name below the main window (or the detached
    // live-view window) while it exists.
    static constexpr const char *LiveViewFrameName = "frameLiveView";
    static constexpr const char *FullScreenViewerName = "frmImageFullScreen";

    // ASettingsDatabase: the open settings database, or null when it did not open.
    brxTMainActions(TfrmMain &AMain, brxTDBConnectionFactory *ASettingsDatabase);
    ~brxTMainActions() override;
    brxTMainActions(const brxTMainActions &) = delete;
    brxTMainActions &operator=(const brxTMainActions &) = delete;

    // What every trigger calls (the dispatcher's answer).
    bool ExecuteActionId(int AId) { return FDispatcher.ExecuteActionId(AId); }

    void ShowShortcutEditor();
    // The editor window; null once it was freed.
    TfrmDBShortcuts *ShortcutEditor() const;

    // ---- brxTActionHost ----
    QWidget *MainForm() const override;
    QWidget *LiveViewFrame() const override;
    QWidget *ImageBrowser() const override;
    QWidget *FullScreenViewer() const override;
    TSettings *Settings() const override;
    bool LiveViewEnabled() const override;
    int IB_LV_ONTOP() const override;
    void SetIB_LV_ONTOP(int AValue) override;
    QWidget *AskCycleOtherTab() const override { return FAskCycleOtherTab.data(); }
    void SetAskCycleOtherTab(QWidget *ATab) override { FAskCycleOtherTab = ATab; }

private:
    TfrmMain &FMain;
    brxTActionDispatcher FDispatcher;
    // The Ask tab's cycle returns to the Body tab until another tab was in front.
    QPointer<QWidget> FAskCycleOtherTab;
    std::unique_ptr<brxTShortcutKeyFilter> FKeyFilter;
    QPointer<TfrmDBShortcuts> FEditor; // a child window of the main window
};
