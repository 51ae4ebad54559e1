// The window's shell: the title bar and its window buttons, the menu commands (the image
// browser's placement items among them), the UI scale and window sizes, help links, and the
// small commands that open other windows.

#include "mainwindow/frmmain/TfrmMain.h"

#include "camera/controller/brxTCamController.h"
#include "foundation/app/brxTAppContext.h"
#include "foundation/delphi/DelphiMath.h"
#include "foundation/dialogs/brxDialogs.h"
#include "foundation/dialogs/brxTranslateText.h"
#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/help/brxTHelpLinks.h"
#include "foundation/settings/TSettings.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/TsPanel.h"
#include "foundation/skin/TfrmSkinBrowser.h"
#include "foundation/skin/BRXTsSkinManager.h"
#include "foundation/skin/brxTScreenMagnifier.h"
#include "foundation/widgets/brxTsWebLabel.h"
#include "foundation/windows/TfrmAbout.h"
#include "mainwindow/frmmain/brxTMainMenus.h"
#include "mainwindow/preferences/TfrmPreferences.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>

namespace {

// The Body tab's links to the knowledge base.
const struct
{
    // A member pointer, as the labels do not exist yet when this table is set up. WireMenuHandlers
    // reads it once the window has them.
    brxTsWebLabel *TfrmMain::*FLabel;
    int FTopic;
} WebLabelTopics[] = {
    {&TfrmMain::wlLiveView, 6},      {&TfrmMain::wlSupport, 9},        {&TfrmMain::wlWhatsNew, 11},
    {&TfrmMain::wlProfiles, 14},     {&TfrmMain::wlImageBrowser, 16},  {&TfrmMain::wlCantConnect, 20},
    {&TfrmMain::wlFilesFolders, 24}, {&TfrmMain::wlPreparing, 34},
};

// The window sizes of the "Set Main Window Size" menu.
const struct
{
    // Names are matched against the menu's items at run time; an entry without a matching item is
    // passed over by the lookup in WireMenuHandlers.
    const char *FItem;
    int FWidth;
    int FHeight;
} WindowSizes[] = {
    {"N39", 800, 600},   {"N800x1", 1024, 768},  {"N40", 1152, 864},
    {"N42", 1280, 720},  {"N43", 1920, 1080},    {"N44", 2560, 1440},
};

// The View menu's tab items: the state that hides the tab and the one that shows it.
const struct
{
    // The same name serves twice, to connect the item and later, in ViewTabChanged, to find its
    // pair of states.
    const char *FItem;
    int FHidden;
    int FVisible;
} ViewTabs[] = {
    {"mnuViewLayers", gsToolsLayersTabHidden, gsToolsLayersTabVisible},
    {"mnuViewAsk", gsToolsAskTabHidden, gsToolsAskTabVisible},
    {"mnuViewFlash", gsToolsFlashTabHidden, gsToolsFlashTabVisible},
    {"mnuViewMetadata", gsToolsMetaDataTabHidden, gsToolsMetaDataTabVisible},
};

// The position is the mode: SetBrowserMode and WireMenuHandlers index this array with
// BrowserAttached to BrowserHidden. Reordering the names or the modes alone would tick the wrong
// item.
const char *const BrowserItems[] = {"mnuBrowserAttached", "mnuBrowserDetached", "mnuBrowserHidden"};
const char *const ScaleItems[] = {"mnuViewScaleAuto", "mnuViewScale100", "mnuViewScale125"};

// The topmost of the window's direct children among the two hosts.
const QWidget *FrontOf(const QWidget *AParent, const QWidget *AOne, const QWidget *AOther)
{
    // Qt keeps child widgets in stacking order: raise() moves a widget to the end of this list and
    // lower() to its start.
    const QObjectList &children = AParent->children();
    // Walking backwards therefore meets the topmost host first, and other children on top of it
    // are passed over.
    for (auto it = children.crbegin(); it != children.crend(); ++it)
        if (*it == AOne || *it == AOther)
            return static_cast<const QWidget *>(*it);
    // Neither host is a direct child of AParent, so HostInFront answers false for both.
    return nullptr;
}

} // namespace

// Items are found by name, so the menus must be built before this runs. Calling it twice would
// connect the handlers twice, and one click would then act two times.
void TfrmMain::WireMenuHandlers()
{
    // An item the menus do not have is skipped without a message. This also covers the lambdas
    // below that keep an action pointer: they are connected only if the lookup by the same name
    // succeeded.
    const auto on = [this](const char *AName, auto AHandler) {
        if (QAction *item = MenuItem(QLatin1String(AName)))
            connect(item, &QAction::triggered, this, AHandler);
    };
    on("mnuFileExit", [this] { close(); });
    on("mnuToolsThemes", [this] { mnuToolsThemesClick(); });
    on("mnuToolsToolTips", [this] { mnuToolsToolTipsClick(); });
    on("mnuToolsMagnifier", [this] { mnuToolsMagnifierClick(); });
    for (int mode = BrowserAttached; mode <= BrowserHidden; ++mode)
        on(BrowserItems[mode], [this, mode] { SetBrowserMode(mode); });
    for (const char *item : ScaleItems) {
        QAction *action = MenuItem(QLatin1String(item));
        // The scale is read from the item's Tag at the click, not stored here, so the menu
        // definition alone decides it.
        on(item, [this, action] { ConfirmUIScale(action->property("Tag").toInt()); });
    }
    for (const auto &tab : ViewTabs) {
        QAction *action = MenuItem(QLatin1String(tab.FItem));
        on(tab.FItem, [this, action] { ViewTabChanged(action); });
    }
    on("mnuViewResetUI", [this] { mnuViewResetUIClick(); });
    for (const auto &size : WindowSizes)
        on(size.FItem, [this, size] { SetWindowSize(size.FWidth, size.FHeight); });
    on("S2a1", [this] { ShrinkWindow(); });
    on("mnuViewLiveViewAttached", [this] { mnuViewLiveViewAttachedClick(); });
    // Both items share one handler. A checkable action has already changed its tick when triggered
    // fires, so the handler can read from the ticks which one was chosen.
    on("mnuViewLiveViewDetached", [this] { mnuViewLiveViewAttachedClick(); });
    on("actProfilesSave", [this] { ProfileSaveWithNotice(); });
    on("actProfilesNew", [this] { ProfileNew(); });
    on("actProfilesCopy", [this] { ProfileCopy(); });
    on("actProfilesDelete", [this] { ProfileDelete(); });
    on("actProfilesPrint", [this] { ProfilePrint(); });
    on("mnuAbout1", [this] { ShowAbout(this, *FAppContext); });
    on("mnuDebugSaveLiveViewDataBlock1", [this] {
        CamController->FDebug_Save_GetLiveViewImage_Data =
            MenuItem(QStringLiteral("mnuDebugSaveLiveViewDataBlock1"))->isChecked();
    });
    // A negative topic marks an entry without a help page; topic 0 would still be connected. The
    // lambda keeps its own copy of the number.
    for (const brxTMainMenuEntry &entry : brxTMainMenus::Entries())
        if (entry.FHelpTopic >= 0)
            on(entry.FName, [topic = entry.FHelpTopic] { ShowHelpTopic(topic); });
    WireWorkflowMenus();
    WireToolWindowMenus();

    // The labels only get their topic as a property here. WebLabelClicked opens the page later,
    // when it finds that property on the clicked object.
    for (const auto &link : WebLabelTopics) {
        brxTsWebLabel *label = this->*link.FLabel;
        label->setProperty("HelpTopic", link.FTopic);
    }
    connect(lbProfiles, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *AItem) { ProfileOpen(AItem->text()); });
    connect(btnBrowser, &QPushButton::clicked, this, &TfrmMain::btnBrowserClick);
}

// ---- title bar ----------------------------------------------------------------------------

void TfrmMain::MainMenuClick(TsButton *AButton)
{
    // A button without a DropDown property gives a null object, the cast passes the null on, and
    // nothing opens.
    auto *menu = qobject_cast<QMenu *>(AButton->property("DropDown").value<QObject *>());
    if (menu)
        menu->popup(AButton->mapToGlobal(QPoint(0, AButton->height())));
}

void TfrmMain::pnlTitleBarMouseDown()
{
    SetGlyph(btnTitleCycle, GlyphMaximize);
    // Dragging the bar moves the window: the desktop's own move, as a caption drag does.
    if (QWindow *window = windowHandle())
        window->startSystemMove();
}

// The exclusive or flips just the maximized bit, so one method serves both directions and the
// other state bits stay. The window is made transparent before the change and is still so on
// return; only what tmrFadeIn starts can bring it back.
void TfrmMain::pnlTitleBarDblClick()
{
    setWindowOpacity(0.0);
    setWindowState(windowState() ^ Qt::WindowMaximized);
    tmrFadeIn->start();
}

void TfrmMain::btnTitleCloseClick()
{
    btnTitleClose->setEnabled(false);
    close();
    // A close refused for now (the first pass) is asked again by the shut-down timer;
    // the button stays off until the program ends.
}

void TfrmMain::btnTitleCycleClick()
{
    setWindowOpacity(0.0);
    // The glyph shows what the next click will do, not the present state: a window just maximized
    // gets the restore sign.
    if (isMaximized()) {
        setWindowState(windowState() & ~Qt::WindowMaximized);
        SetGlyph(btnTitleCycle, GlyphMaximize);
    } else {
        setWindowState(windowState() | Qt::WindowMaximized);
        SetGlyph(btnTitleCycle, GlyphRestore);
    }
    tmrFadeIn->start();
}

void TfrmMain::btnTitleMinimizeClick()
{
    btnTitleMinimize->setProperty("Tag", 1);
    setWindowOpacity(0.0);
    setWindowState(windowState() | Qt::WindowMinimized);
    // A disabled widget cannot take the focus, hence the test.
    if (btnBrowser->isEnabled())
        btnBrowser->setFocus();
    tmrMaximizeDetect->start();
}

void TfrmMain::resizeEvent(QResizeEvent *AEvent)
{
    // The base class handles the event first. FSettings is tested below because Qt can send a
    // resize before the settings are in place. A window of 1280 by 720 at 96 dpi would be
    // captioned "1280x720: ADPI=96".
    brxTMainForm::resizeEvent(AEvent);
    // The developer mode shows the window's size, and the desktop's scale, in its caption.
    if (FShiftHeldAtStart && FSettings)
        setWindowTitle(QStringLiteral("%1x%2: ADPI=%3").arg(width()).arg(height()).arg(FSettings->FEffectiveDPI));
}

// ---- menus ---------------------------------------------------------------------------------

void TfrmMain::ShowPreferences()
{
    if (!frmPreferences)
        return;
    ConfigureToolWindow(*frmPreferences, brxTForm::DefaultMagneticMargin);
    // show() does nothing for a window that is already visible, so raise() is needed to bring one
    // up from behind others.
    frmPreferences->show();
    frmPreferences->raise();
}

void TfrmMain::mnuToolsThemesClick()
{
    // Leaving the browser without a choice returns false, and the stored theme stays as it was.
    if (!ExecuteSkinBrowser())
        return;
    const BRXTsSkinManager *skin = SkinManager();
    // Name, hue, saturation and brightness are stored together, as the look depends on the four of
    // them.
    FSettings->FTheme = skin->SkinName();
    FSettings->FThemeHue = skin->HueOffset();
    FSettings->FThemeSaturation = skin->Saturation();
    FSettings->FThemeBrightness = skin->Brightness();
}

void TfrmMain::mnuToolsMagnifierClick()
{
    // Made at first use and kept, so later clicks toggle the same magnifier. The window is its
    // parent and deletes it.
    if (!FMagnifier)
        FMagnifier = new brxTScreenMagnifier(this);
    FMagnifier->Toggle();
}

void TfrmMain::mnuToolsToolTipsClick()
{
    FSettings->FShowHints = MenuItem(QStringLiteral("mnuToolsToolTips"))->isChecked();
}

// AMode indexes BrowserItems unchecked and has to lie between BrowserAttached and BrowserHidden.
void TfrmMain::SetBrowserMode(int AMode)
{
    // The tick is set before the early return, so the menu agrees with the mode even if nothing
    // changes. setChecked() does not fire triggered, so this does not call itself again.
    MenuItem(QLatin1String(BrowserItems[AMode]))->setChecked(true);
    if (FSettings->FfrmImageBrowserMode == AMode)
        return;
    // PlaceImageBrowser takes no argument, so the new mode has to be stored before the call.
    FSettings->FfrmImageBrowserMode = AMode;
    PlaceImageBrowser();
}

void TfrmMain::BringToFront(QWidget *AHost)
{
    AHost->raise();
}

void TfrmMain::SendToBack(QWidget *AHost)
{
    AHost->lower();
}

bool TfrmMain::HostInFront(const QWidget *AHost) const
{
    return FrontOf(pnlMain, pnlHOSTLiveView, pnlHOSTImageBrowser) == AHost;
}

// AValue is stored, while the minimum sizes follow from the screen's logical dpi. At 144 dpi, 144
// * 0.86 is cut to 123, and 380 * 123 / 96 gives a width of about 487. At 96 dpi the factor is 82,
// the result falls below 380, and the floor of 380 holds.
void TfrmMain::ApplyUIScale(int AValue)
{
    FSettings->FUIScale = AValue;
    const QScreen *screen = this->screen();
    // Without a screen, 96 dpi is assumed, which leads to the two floors.
    const double ppi = screen ? screen->logicalDotsPerInch() : 96.0;
    const int scaled = static_cast<int>(delphi::Trunc(ppi * 0.86));
    pnlTabs->setMinimumWidth(std::max(380, delphi::MulDiv(380, scaled, 96)));
    pcTabs->setMinimumHeight(std::max(585, delphi::MulDiv(585, scaled, 96)));
}

void TfrmMain::ConfirmUIScale(int AScale)
{
    if (!DlgConfirm({TranslateText("Change UI Scale"),
                     TranslateText("Are you sure you would like to change the User Interface Scale?"),
                     TranslateText("This app will restart if you select Yes.")},
                    CallerRect()))
        return;
    // Stored before close(), since closing may start the shut-down and a later change could come
    // too late.
    FSettings->FUIScale = AScale;
    close();
}

// Hidden and visible states are exchanged in one call, the first argument leaving and the second
// entering. Ticking mnuViewAsk removes gsToolsAskTabHidden and adds gsToolsAskTabVisible. An item
// missing from ViewTabs changes nothing.
void TfrmMain::ViewTabChanged(QAction *AItem)
{
    for (const auto &tab : ViewTabs) {
        if (AItem->objectName() != QLatin1String(tab.FItem))
            continue;
        if (AItem->isChecked())
            BRXGuiStateManager()->RemoveAddRefreshState(tab.FHidden, tab.FVisible);
        else
            BRXGuiStateManager()->RemoveAddRefreshState(tab.FVisible, tab.FHidden);
    }
}

void TfrmMain::mnuAskShowTabClick()
{
    QAction *ask = MenuItem(QStringLiteral("mnuViewAsk"));
    // Setting the tick by code does not fire triggered, so ViewTabChanged has to be called by
    // hand, and after the tick, which it reads.
    ask->setChecked(true);
    ViewTabChanged(ask);
}

void TfrmMain::mnuViewResetUIClick()
{
    if (!DlgConfirm({TranslateText("Reset UI"),
                     TranslateText("Are you sure you would like to reset the User Interface?"),
                     TranslateText("If you select Yes, you will need to restart VantorixNikon.")},
                    CallerRect()))
        return;
    // Only a flag is set; nothing is reset while the window is still open.
    FSettings->FResetUIFlag = true;
    close();
}

void TfrmMain::SetWindowSize(int AWidth, int AHeight)
{
    // The maximized and minimized bits are cleared first, so that the new size applies to a normal
    // window.
    setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
    resize(AWidth, AHeight);
}

void TfrmMain::ShrinkWindow()
{
    // The size is read before SetWindowSize leaves the maximized state, so a window filling 1920
    // by 1080 becomes 1440 by 810. Repeated use compounds: 1280 by 720 goes to 960 by 540, then
    // 720 by 405.
    SetWindowSize(static_cast<int>(delphi::Trunc(width() * 0.75)), static_cast<int>(delphi::Trunc(height() * 0.75)));
}

void TfrmMain::mnuViewLiveViewAttachedClick()
{
    // During shut-down the stored mode must not change any more, so the click is ignored.
    if (BRXGuiStateManager()->InState(gsShuttingDown))
        return;
    if (MenuItem(QStringLiteral("mnuViewLiveViewAttached"))->isChecked())
        FSettings->FfrmLiveViewMode = LiveViewAttached;
    else if (MenuItem(QStringLiteral("mnuViewLiveViewDetached"))->isChecked())
        FSettings->FfrmLiveViewMode = LiveViewDetached;
    // With neither item ticked the stored mode stays, and the view is still adjusted to it.
    AdjustLiveView();
}

bool TfrmMain::AskAgain(const QString &ANoticeName) const
{
    // Only the "DSUSB" notice can be silenced by its setting; other names give true.
    return ANoticeName != QLatin1String("DSUSB") || FSettings->FAskAgainDSUSBTrigger;
}

QRect TfrmMain::CallerRect() const
{
    return DlgCallerRect(this);
}

bool TfrmMain::WebLabelClicked(QObject *AWatched, QEvent *AEvent)
{
    // Validity is tested rather than the number, so that objects without the property pass through
    // and a topic of 0 would still count. Acting on the release makes one click open one page.
    if (AEvent->type() != QEvent::MouseButtonRelease || !AWatched->property("HelpTopic").isValid())
        return false;
    ShowHelpTopic(AWatched->property("HelpTopic").toInt());
    // True marks the release as handled, so an event filter passing this on keeps it from the
    // label.
    return true;
}
