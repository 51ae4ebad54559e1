/*
 * Joins the keyboard to the program's actions. The key filter passes a key to the shortcut store,
 * the store calls back with an action id, and the dispatcher that receives it asks the host
 * methods below for windows and flags. The constructor builds this chain from the store outwards
 * and the destructor takes it down in reverse.
 */
#include "mainwindow/frmmain/brxTMainActions.h"

#include "catalogue/browser/TframeImageBrowser.h"
#include "foundation/forms/brxCreateForm.h"
#include "foundation/widgets/TsTabSheet.h"
#include "foundation/windows/TfrmLiveViewExt.h"
#include "mainwindow/frmmain/TfrmMain.h"
#include "platform/db/brxTDBConnectionFactory.h"
#include "platform/db/brxTDBMonitor.h"
#include "workflows/shortcuts/TfrmDBShortcuts.h"
#include "workflows/shortcuts/brxTDBShortcuts.h"
#include "workflows/shortcuts/brxTShortcutKeyFilter.h"

#include <QApplication>
#include <QSqlDatabase>

namespace {

brxTDBConnection SettingsConnection(brxTDBConnectionFactory *ADatabase)
{
    if (ADatabase)
        return ADatabase->Connection();
    return brxTDBConnection(QSqlDatabase(), brxTDBMonitor::Global(),
                            QStringLiteral("The settings database is not open."));
}

} // namespace

brxTMainActions::brxTMainActions(TfrmMain &AMain, brxTDBConnectionFactory *ASettingsDatabase)
    : FMain(AMain), FDispatcher(*this), FAskCycleOtherTab(AMain.tsBody)
{
    // The store is global but its callback captures this object, so it must not outlive it; the
    // destructor therefore destroys the store.
    brxTDBShortcuts *store = brxTDBShortcuts::CreateGlobal(SettingsConnection(ASettingsDatabase),
                                                           [this](int AId) { return ExecuteActionId(AId); });
    FKeyFilter = std::make_unique<brxTShortcutKeyFilter>([store](int AKey, bool AControl, bool AAlt, bool AShift) {
        return store->ProcessKeyActivity(AKey, AControl, AAlt, AShift);
    });
    qApp->installEventFilter(FKeyFilter.get());
    // The main window, as parent, owns the editor from here on. FEditor turns null if the window
    // frees it first, and the destructor's delete then does nothing.
    FEditor = brxCreateForm<TfrmDBShortcuts>(&AMain).release();
}

brxTMainActions::~brxTMainActions()
{
    // The editor writes its placement and ends a capture on the store, so it goes first;
    // no key reaches the store once it is freed.
    delete FEditor.data();
    qApp->removeEventFilter(FKeyFilter.get());
    brxTDBShortcuts::DestroyGlobal();
}

TfrmDBShortcuts *brxTMainActions::ShortcutEditor() const
{
    return FEditor.data();
}

void brxTMainActions::ShowShortcutEditor()
{
    if (FEditor && FMain.Settings())
        FEditor->ShowShortcutEditor(*FMain.Settings(), &FMain);
}

QWidget *brxTMainActions::MainForm() const
{
    return &FMain;
}

QWidget *brxTMainActions::LiveViewFrame() const
{
    // A frame inside the main window wins; the detached window is searched only when there is
    // none.
    if (QWidget *frame = FMain.findChild<QWidget *>(QLatin1String(LiveViewFrameName)))
        return frame;
    TfrmLiveViewExt *detached = frmLiveViewExt();
    return detached ? detached->findChild<QWidget *>(QLatin1String(LiveViewFrameName)) : nullptr;
}

QWidget *brxTMainActions::ImageBrowser() const
{
    // Attached in the main window or in the detached browser window.
    return FMain.ImageBrowser();
}

QWidget *brxTMainActions::FullScreenViewer() const
{
    // The top-level list includes hidden windows, so a viewer that exists but is not shown counts
    // as absent.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String(FullScreenViewerName) && window->isVisible())
            return window;
    return nullptr;
}

TSettings *brxTMainActions::Settings() const
{
    return FMain.Settings();
}

bool brxTMainActions::LiveViewEnabled() const
{
    return FMain.LiveViewEnabled();
}

int brxTMainActions::IB_LV_ONTOP() const
{
    return FMain.IB_LV_ONTOP();
}

void brxTMainActions::SetIB_LV_ONTOP(int AValue)
{
    FMain.SetIB_LV_ONTOP(AValue);
}
