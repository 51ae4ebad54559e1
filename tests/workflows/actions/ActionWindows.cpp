/*
 * Builds small widget trees whose children carry the object names that TestActionHost::Control
 * looks up. Name tables feed two template helpers that create the buttons and menu items, and the
 * constructors add the tabs, check box, slider and data sources that need individual treatment.
 * The host creates its three windows around one shared call record, so calls on different windows
 * end up in a single ordered list.
 */
#include "tests/workflows/actions/ActionWindows.h"

#include "foundation/settings/TSettings.h"
#include "platform/dataset/brxTDataSet.h"
#include "platform/dataset/brxTDataSource.h"
#include "workflows/actions/brxTNamedTargets.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>

namespace {

// The controls of the main window that actions test or change.
constexpr const char *MainButtons[] = {
    "btnConnect",         "btnDisconnect",      "btnShootNoAF",     "btnSMReplay",        "btnAFOnly",
    "btnShootAF",         "btnHDRCapture",      "btnHDRCancel",     "btnBurstCapture",    "btnBatchActivate",
    "btnBatchClear",      "btnBatchSource",     "btnTLCapture",     "btnTLCancel",        "btnLECapture",
    "btnLECaptureDark",   "btnLECancelDark",    "btnLECaptureLight", "btnLECancelLight",  "btnFSPreview",
    "btnFSCapture",       "btnFSCancel",        "btnFSFocusFard10", "btnFSFocusFarX1",    "btnFSFocusFarX10",
    "btnFSFocusNeard10",  "btnFSFocusNearX1",   "btnFSFocusNearX10", "btnFSStackShotZero", "btnFSStackShotReturn",
    "btnFSStackShoStop",  "btnLiveView",
};
constexpr const char *MainMenuItems[] = {
    "mnuSMMarkBegin", "mnuSMMarkClear", "mnuSMMarkEnd", "mnuToolsCalibrateWB", "actProfilesSave", "mnuToolsMagnifier",
};
// These start checked, so a new window has the Ask view shown and looping on; tests rely on that
// starting point.
constexpr const char *MainCheckedMenuItems[] = {"mnuViewAsk", "mnuSMLoop"};

constexpr const char *FrameButtons[] = {
    "btnCloseLV", "btnContrastAF", "btnLVFocusNearCoarse", "btnLVFocusNearFine", "btnLVFocusFarFine",
    "btnLVFocusFarCoarse", "btnShoot", "btnZoom0", "btnZoom1", "btnZoom2", "btnZoom3", "btnHideAll",
    "btnDOFPreview", "btnRecord", "btnLVHistogram",
};
constexpr const char *BrowserMenuItems[] = {"mnuThumbsHighQuality", "mnuThumbsFlag"};

// Taking the array by reference deduces its length, so a name added to a table is picked up with
// no count to update. The window owns the buttons.
template <std::size_t N> void AddButtons(QWidget *AWindow, const char *const (&ANames)[N])
{
    for (const char *name : ANames)
        (new QPushButton(AWindow))->setObjectName(QLatin1String(name));
}

// Menu items live in a menu of the window, as the real windows keep them.
template <std::size_t N> void AddMenuItems(QMenu *AMenu, const char *const (&ANames)[N], bool ACheckable)
{
    // One flag serves both kinds of item: checkable ones start checked, the others are plain
    // commands. The menu owns the actions, and the window owns the menu.
    for (const char *name : ANames) {
        QAction *item = AMenu->addAction(QLatin1String(name));
        item->setObjectName(QLatin1String(name));
        item->setCheckable(ACheckable);
        item->setChecked(ACheckable);
    }
}

// The window owns the source and the source owns its data set, so deleting the source removes
// both. No connection or SQL is set here; a test that needs rows supplies them and opens the data
// set.
brxTDataSource *AddDataSource(QWidget *AWindow, const char *AName)
{
    auto *source = new brxTDataSource(AWindow);
    source->setObjectName(QLatin1String(AName));
    source->SetDataSet(new brxTDataSet(source));
    return source;
}

} // namespace

TestMainForm::TestMainForm(TActionCalls &ACalls) : FCalls(ACalls)
{
    setObjectName(QStringLiteral("frmMain"));
    AddButtons(this, MainButtons);
    auto *menu = new QMenu(this);
    AddMenuItems(menu, MainMenuItems, false);
    AddMenuItems(menu, MainCheckedMenuItems, true);
    (new QCheckBox(this))->setObjectName(QStringLiteral("cbSMSyncLV"));
    (new QSlider(this))->setObjectName(QStringLiteral("tbSMSyncLVOpacity"));
    // Tab order matters: Body is 0, Flash 1 and Ask 2. Adding the first page makes it current, so
    // a new window starts on Body. The pages are created without a parent because addTab hands
    // them to the tab widget.
    pcTabs = new QTabWidget(this);
    pcTabs->setObjectName(QStringLiteral("pcTabs"));
    tsBody = new QWidget;
    tsBody->setObjectName(QStringLiteral("tsBody"));
    tsAsk = new QWidget;
    tsAsk->setObjectName(QStringLiteral("tsAsk"));
    pcTabs->addTab(tsBody, QStringLiteral("Body"));
    pcTabs->addTab(new QWidget, QStringLiteral("Flash"));
    pcTabs->addTab(tsAsk, QStringLiteral("Ask"));
    dsStopMotion = AddDataSource(this, "dsStopMotion");
}

TestLiveViewFrame::TestLiveViewFrame(TActionCalls &ACalls) : FCalls(ACalls)
{
    setObjectName(QStringLiteral("frameLiveView"));
    AddButtons(this, FrameButtons);
}

TestImageView::TestImageView(TActionCalls &ACalls, QWidget *AParent) : QWidget(AParent), FCalls(ACalls)
{
    setObjectName(QStringLiteral("brxDBImage"));
}

TestImageBrowser::TestImageBrowser(TActionCalls &ACalls) : FCalls(ACalls)
{
    setObjectName(QStringLiteral("frameImageBrowser"));
    auto *menu = new QMenu(this);
    AddMenuItems(menu, BrowserMenuItems, false);
    // The view shares the browser's call record, so its magnifier calls appear in order with the
    // browser's own.
    brxDBImage = new TestImageView(ACalls, this);
    dsImages = AddDataSource(this, "dsImages");
}

TestActionHost::TestActionHost()
    : FMain(std::make_unique<TestMainForm>(FCalls)), FFrame(std::make_unique<TestLiveViewFrame>(FCalls)),
      FBrowser(std::make_unique<TestImageBrowser>(FCalls)), FSettings(std::make_unique<TSettings>())
{
    // Set in the body because it needs the finished main window: until a test cycles the tabs,
    // Body is the tab to return to.
    FAskCycleOtherTab = FMain->tsBody;
}

// Defaulted here and not in the header, where TSettings is merely declared: unique_ptr needs the
// complete type to delete it.
TestActionHost::~TestActionHost() = default;

QObject *TestActionHost::Control(QWidget *AWindow, const char *AName)
{
    return brxTNamedTargets::Control(AWindow, AName);
}
