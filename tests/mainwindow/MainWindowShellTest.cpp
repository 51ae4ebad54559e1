// The window's shell: help links of the menus and the Body tab, the image browser's
// placements with the window sizes they leave, the window-size items, and the profile
// list with its actions.

#include "foundation/guistate/BRXTGuiControlList.h"
#include "foundation/guistate/BRXTGuiStorage.h"
#include "foundation/guistate/TfrmStateDesigner.h"
#include "foundation/guistate/StateManagerDynamic.h"
#include "foundation/guistate/brxTStateDesignerLists.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/widgets/TsTabSheet.h"
#include "foundation/help/brxTHelpLinks.h"
#include "foundation/help/brxTUrlOpener.h"
#include "foundation/profiles/brxTDBProfile.h"
#include "platform/report/brxTReport.h"
#include "foundation/reports/TfrmReportPreview.h"
#include "platform/report/brxTReportPreview.h"
#include "foundation/settings/TSettings.h"
#include "foundation/skin/BRXTsSkinManager.h"
#include "foundation/skin/TfrmSkinBrowser.h"
#include "foundation/skin/brxTScreenMagnifier.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/TsEdit.h"
#include "foundation/widgets/brxTDivider.h"
#include "foundation/widgets/TsPanel.h"
#include "foundation/widgets/brxTsWebLabel.h"
#include "tests/mainwindow/MainWindowFixture.h"
#include "tests/support/TempFolder.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Starts a real program for each test, works its menu items, click handlers and timer steps
// directly, and checks what the window, settings, profile store and GUI states hold afterwards.
// Help addresses are caught by an opener that only records them, put in place after start-up and
// taken out again before the fixture goes. Tests that meet a dialog queue its answer in FDialogs,
// or a zero timer, before the trigger, because the question is asked while the trigger runs. The
// placement test repeats one body over the browser and live view modes. The last two tests hold
// the stored and compiled state rules against the controls the window registers.
class RecordingUrlOpener : public brxTUrlOpener
{
public:
    // The list is held by reference, so it has to outlive the opener. ShellTest meets this by
    // taking the opener out in TearDown, while its FOpened member still exists.
    explicit RecordingUrlOpener(QStringList &AOpened) : FOpened(AOpened) {}
    void Open(const QUrl &AUrl) override { FOpened.append(AUrl.toString()); }

private:
    QStringList &FOpened;
};

class ShellTest : public MainWindowFixture
{
protected:
    // Install hands back the opener that was in place, which is kept for TearDown. A failed ASSERT
    // inside StartProgram returns from that function only, so the swap still happens; googletest
    // then skips the test body but runs TearDown, and the two Install calls stay paired.
    void SetUp() override
    {
        StartProgram();
        FPreviousOpener = brxTUrlOpener::Install(std::make_unique<RecordingUrlOpener>(FOpened));
    }
    // The members of this class are destroyed before those of the base class, which hold the
    // program. Without this step the recording opener would still be installed, with a reference
    // to a list that no longer exists, while the program shuts down.
    void TearDown() override { brxTUrlOpener::Install(std::move(FPreviousOpener)); }

    // The item is looked up by its object name and used at once, so the name has to be one the
    // main window knows. QAction::trigger also flips the tick of a checkable item, as a user's
    // click does.
    void Trigger(const char *AItem) { Main().MenuItem(QLatin1String(AItem))->trigger(); }
    // A normal window of a known size.
    void Normalise(const QRect &AGeometry)
    {
        // The maximised or minimised state is dropped first, so that the rectangle is applied to a
        // normal window and can be compared exactly later.
        Main().setWindowState(Qt::WindowNoState);
        Main().setGeometry(AGeometry);
    }
    static brxTDBProfile &Profiles() { return *brxDBProfile(); }
    // Gives the captions in the order of the list, so comparing the result checks the order of the
    // profiles as well as their names.
    QStringList ProfileRows() const
    {
        QStringList rows;
        for (int i = 0; i < Main().lbProfiles->count(); ++i)
            rows << Main().lbProfiles->item(i)->text();
        return rows;
    }

    // Holds the addresses opened since the last clear. A check that clears it first and then
    // expects a list of one fails on no opening, on a second one and on a wrong address alike.
    QStringList FOpened;
    std::unique_ptr<brxTUrlOpener> FPreviousOpener;
};

struct THelpCase
{
    const char *FItem;
    int FTopic;
};

// The help items of the Help menu with their topics, as the knowledge base numbers them.
const THelpCase HelpItems[] = {
    {"mnuHelpSearchKB1", 100},
    {"mnuHelpKB1", 100},
    {"mnuHelpInstallationInstalling1", 111},
    {"mnuHelpInstallationReleaseNotes1", 112},
    {"mnuHelpInstallationCameras1", 113},
    {"mnuHelpInstallationHardware1", 114},
    {"mnuHelpInstallationOS1", 115},
    {"mnuHelpPSNikon1", 200},
    {"mnuHelpPSSupport1", 204},
    {"mnuHelpTSConnection1", 300},
    {"mnuHelpTSFocusing1", 301},
    {"U2", 302},
    {"mnuHelpQuestion1", 400},
    {"mnuHelpVideos1", 401},
    {"mnhHelpGettingStartedTour1", 500},
    {"mnhHelpGettingStartedMag1", 506},
    {"mnuHelpCoreFocusing1", 600},
    {"UsingGPUModeLiveView2", 605},
    {"mnuHelpCoreLV1", 606},
    {"mnuHelpCoreShortcuts1", 610},
    {"mnuHelpWorkflowsBatch1", 700},
    {"mnuHelpWorkflowsTL1", 706},
    {"mnuHelpTriggersMotion1", 800},
    {"mnuHelpTriggerTCIPIP1", 803},
    {"mnuHelpTriggerWeb1", 805},
    {"mnuHelpIntegrationSS1", 901},
    {"mnuHelpIntegrationDSUSB1", 904},
    {"mnuHelpOtherFlash1", 1000},
    {"mnuHelpOtherBulb1", 1003},
};

// The expected address is asked from brxHelpLinks, so the test fixes which topic an item leads to
// and not how the address is spelt. For example, mnuHelpPSNikon1 has to open whatever Address(200)
// returns.
TEST_F(ShellTest, EveryHelpItemOpensItsTopicOfTheEditionsKnowledgeBase)
{
    for (const THelpCase &c : HelpItems) {
        FOpened.clear();
        Trigger(c.FItem);
        EXPECT_EQ(FOpened, QStringList{brxHelpLinks()->Address(c.FTopic)}) << c.FItem;
    }
    // The Body tab's links, clicked as the user does.
    const struct
    {
        // A pointer to member names the label without needing a window, so the table can be
        // written once and resolved against the running program's Main() in the loop.
        brxTsWebLabel *TfrmMain::*FLabel;
        int FTopic;
    } links[] = {{&TfrmMain::wlLiveView, 6},       {&TfrmMain::wlSupport, 9},      {&TfrmMain::wlWhatsNew, 11},
                 {&TfrmMain::wlProfiles, 14},      {&TfrmMain::wlImageBrowser, 16}, {&TfrmMain::wlCantConnect, 20},
                 {&TfrmMain::wlFilesFolders, 24},  {&TfrmMain::wlPreparing, 34}};
    for (const auto &link : links) {
        FOpened.clear();
        // A real mouse press and release is sent to the middle of the label, so the label's own
        // click handling is tested too, unlike the menu items above, which are triggered directly.
        QTest::mouseClick(Main().*link.FLabel, Qt::LeftButton);
        EXPECT_EQ(FOpened, QStringList{brxHelpLinks()->Address(link.FTopic)})
            << (Main().*link.FLabel)->objectName().toStdString();
    }
}

TEST_F(ShellTest, TheTitleBarButtonsDropTheirMenusAndCarryTheirCaptions)
{
    const struct
    {
        TsButton *TfrmMain::*FButton;
        const char *FCaption;
        QMenu *TfrmMain::*FMenu;
    } buttons[] = {
        {&TfrmMain::mnuFile, "File", &TfrmMain::pumMainFile},
        {&TfrmMain::btnTools, "Tools", &TfrmMain::pumMainTools},
        {&TfrmMain::btnTriggers, "Triggers", &TfrmMain::pumMainTriggers},
        {&TfrmMain::btnWorkflows, "Workflows", &TfrmMain::pumMainWorkflows},
        {&TfrmMain::btnProfiles, "Profiles", &TfrmMain::pumMainProfiles},
        {&TfrmMain::btnView, "View", &TfrmMain::pumMainView},
        {&TfrmMain::btnHelp, "Help", &TfrmMain::pumMainHelp},
    };
    for (const auto &b : buttons) {
        TsButton *button = Main().*b.FButton;
        EXPECT_EQ(button->text(), QLatin1String(b.FCaption));
        // The handler receives only the button and has to find the menu that belongs to it; the
        // table's FMenu is the independent answer it is checked against.
        Main().MainMenuClick(button);
        QMenu *menu = Main().*b.FMenu;
        EXPECT_TRUE(menu->isVisible()) << b.FCaption;
        // The menu's top left corner belongs at the button's bottom left one. A button 30 pixels
        // high whose corner is at (40, 0) on the screen drops its menu at (40, 30).
        EXPECT_EQ(menu->pos(), button->mapToGlobal(QPoint(0, button->height()))) << b.FCaption;
        // Closed before the next round, so that no earlier menu is still open when the next button
        // is pressed.
        menu->hide();
    }
}

TEST_F(ShellTest, TheWindowButtonsMaximiseRestoreAndMinimiseWithTheFadeIn)
{
    TfrmMain &main = Main();
    RunStartupTimer();
    // Start-up may have left this timer running. It is stopped so that finding it active after the
    // next click proves that the click started it; the same is done before minimising.
    main.tmrFadeIn->stop();
    Normalise(QRect(50, 50, 900, 700));
    main.btnTitleCycleClick();
    EXPECT_TRUE(main.isMaximized());
    // The glyph shows what the next click will do and not the present state: restore while
    // maximised, maximise while normal.
    EXPECT_EQ(main.btnTitleCycle->property("ImageIndex").toInt(), TfrmMain::GlyphRestore);
    EXPECT_TRUE(main.tmrFadeIn->isActive()) << "every move ends with the fade-in";
    main.btnTitleCycleClick();
    EXPECT_FALSE(main.isMaximized());
    EXPECT_EQ(main.btnTitleCycle->property("ImageIndex").toInt(), TfrmMain::GlyphMaximize);

    // A double-click on the bar toggles as well.
    main.pnlTitleBarDblClick();
    EXPECT_TRUE(main.isMaximized());
    main.pnlTitleBarDblClick();
    EXPECT_FALSE(main.isMaximized());

    // Minimised, the window waits to come back before it fades in again.
    main.tmrFadeIn->stop();
    main.btnTitleMinimizeClick();
    // The Tag property serves as a flag for a minimised window that has not come back yet. It is
    // set to 1 here and has to be 0 again once the detecting timer has seen the window return.
    EXPECT_EQ(main.btnTitleMinimize->property("Tag").toInt(), 1);
    EXPECT_TRUE(main.tmrMaximizeDetect->isActive());
    EXPECT_EQ(main.tmrMaximizeDetect->interval(), 200);
    // The timer's step is called by hand, so the test need not wait for the 200 ms interval. The
    // first call meets a minimised window and has to leave the timer running; the second, after
    // the restore, has to stop it and start the fade-in.
    main.tmrMaximizeDetectTimer();
    EXPECT_TRUE(main.tmrMaximizeDetect->isActive()) << "still minimised";
    main.setWindowState(Qt::WindowNoState);
    main.tmrMaximizeDetectTimer();
    EXPECT_FALSE(main.tmrMaximizeDetect->isActive());
    EXPECT_EQ(main.btnTitleMinimize->property("Tag").toInt(), 0);
    EXPECT_TRUE(main.tmrFadeIn->isActive());
}

// FBrowserMode is both the value stored in the settings and the index of the menu item: 0
// attached, 1 detached, 2 hidden. FLiveViewMode is 0 for attached and 1 for detached. The
// remaining fields are the results expected of that pair.
struct TPlacementCase
{
    const char *FName;
    int FBrowserMode;
    int FLiveViewMode;
    bool FShrinks;
    int FIB_LV_ONTOP;
    bool FBrowserInFront;
};

// googletest finds this overload through the argument's namespace and prints the case by its name
// instead of dumping the bytes of the struct.
void PrintTo(const TPlacementCase &ACase, std::ostream *AOut)
{
    *AOut << ACase.FName;
}

class PlacementTest : public ShellTest, public ::testing::WithParamInterface<TPlacementCase>
{};

TEST_P(PlacementTest, TheBrowserPlacementDecidesTheWindowsSizeAndWhatIsInFront)
{
    const TPlacementCase &c = GetParam();
    const char *items[] = {"mnuBrowserAttached", "mnuBrowserDetached", "mnuBrowserHidden"};
    Main().Settings()->FfrmMainMaximized = false;
    // The expected size depends on the pair of modes, so the live view's mode has to be stored
    // before either browser item is triggered.
    Main().Settings()->FfrmLiveViewMode = c.FLiveViewMode;
    // From another placement, so that choosing this one places the browser anew.
    Trigger(items[(c.FBrowserMode + 1) % 3]);
    // Set between the two placements because the first one can resize the window itself. The case
    // with an attached browser and a detached live view (0, 1) passes through the pair (1, 1),
    // which shrinks the window; without this step the unchanged size could not be checked.
    const QRect normal(100, 80, 1000, 700);
    Normalise(normal);
    Trigger(items[c.FBrowserMode]);

    EXPECT_EQ(Main().Settings()->FfrmImageBrowserMode, c.FBrowserMode);
    EXPECT_TRUE(Main().MenuItem(QLatin1String(items[c.FBrowserMode]))->isChecked());
    EXPECT_EQ(Main().IB_LV_ONTOP(), c.FIB_LV_ONTOP);
    EXPECT_EQ(Main().HostInFront(Main().pnlHOSTImageBrowser), c.FBrowserInFront);
    if (c.FShrinks) {
        const QRect area = Main().screen()->availableGeometry();
        // A shrunk window keeps just the first pane of the splitter plus 12 pixels, at the full
        // available height. With a first pane of 320 the window is 332 wide. The pane is measured
        // after the placement, so the check follows whatever width it has then.
        EXPECT_EQ(Main().geometry(), QRect(0, 0, Main().splMain->sizes().value(0) + 12, area.height()));
    } else {
        EXPECT_EQ(Main().geometry(), normal);
    }

    // Choosing the placement that is already set places nothing anew.
    Normalise(QRect(120, 90, 900, 650));
    // The window now has a third rectangle, which a repeated placement would lose in the shrinking
    // cases. The tick is checked again because triggering a checkable item that is already ticked
    // could clear it.
    Trigger(items[c.FBrowserMode]);
    EXPECT_EQ(Main().geometry(), QRect(120, 90, 900, 650));
    EXPECT_TRUE(Main().MenuItem(QLatin1String(items[c.FBrowserMode]))->isChecked());
}

// The six cases are all the pairs of three browser modes and two live view modes. The window
// shrinks for (1, 1) and (2, 0) only; hiding the browser while the live view is detached leaves
// the size alone.
INSTANTIATE_TEST_SUITE_P(
    BrowserModes, PlacementTest,
    ::testing::Values(TPlacementCase{"attached browser, attached live view", 0, 0, false, 2, true},
                      TPlacementCase{"attached browser, detached live view", 0, 1, false, 0, true},
                      TPlacementCase{"detached browser, attached live view", 1, 0, false, 0, false},
                      TPlacementCase{"detached browser, detached live view", 1, 1, true, 0, false},
                      TPlacementCase{"hidden browser, attached live view", 2, 0, true, 0, false},
                      TPlacementCase{"hidden browser, detached live view", 2, 1, false, 0, false}));

TEST_F(ShellTest, TheWindowSizeItemsSetTheSizeAndShrinkTakesAQuarterOff)
{
    // The height of 801 shows how the result is rounded. Three quarters of it are 600.75, and 600
    // is expected, so the fraction is dropped; taking a whole quarter of 200 off would give 601.
    // The width of 1000 divides evenly into 750.
    Normalise(QRect(10, 10, 1000, 801));
    Trigger("S2a1");
    EXPECT_EQ(Main().size(), QSize(750, 600));
    // Starting maximised shows that a size item first brings the window back to normal. The size
    // it sets is 1024 by 768, so the item's object name is no guide to it.
    Main().showMaximized();
    Trigger("N800x1");
    EXPECT_FALSE(Main().isMaximized());
    EXPECT_EQ(Main().size(), QSize(1024, 768));
}

TEST_F(ShellTest, TheMagnifierItemShowsTheMagnifierAboveTheWindowAndHidesItAgain)
{
    // The magnifier is made on first use and kept from then on: null before the first trigger,
    // hidden by the second, and the same object shown again by the third.
    EXPECT_EQ(Main().Magnifier(), nullptr);
    Trigger("mnuToolsMagnifier");
    brxTScreenMagnifier *magnifier = Main().Magnifier();
    ASSERT_NE(magnifier, nullptr);
    EXPECT_TRUE(magnifier->isVisible());
    EXPECT_EQ(magnifier->parentWidget(), &Main());
    EXPECT_EQ(magnifier->pos(), magnifier->DefaultPlace());
    Trigger("mnuToolsMagnifier");
    EXPECT_FALSE(magnifier->isVisible());
    Trigger("mnuToolsMagnifier");
    EXPECT_EQ(Main().Magnifier(), magnifier) << "one magnifier, shown again";
    EXPECT_TRUE(magnifier->isVisible());
}

TEST_F(ShellTest, TheViewItemsShowAndHideTheirTabsByState)
{
    // Each tab has one state for visible and another for hidden. A trigger has to add one and
    // remove the other, so after showing a tab both are checked; a window left in both states
    // would otherwise go unnoticed.
    const struct
    {
        const char *FItem;
        int FVisible;
        int FHidden;
    } tabs[] = {{"mnuViewLayers", gsToolsLayersTabVisible, gsToolsLayersTabHidden},
                {"mnuViewAsk", gsToolsAskTabVisible, gsToolsAskTabHidden},
                {"mnuViewFlash", gsToolsFlashTabVisible, gsToolsFlashTabHidden},
                {"mnuViewMetadata", gsToolsMetaDataTabVisible, gsToolsMetaDataTabHidden}};
    for (const auto &tab : tabs) {
        EXPECT_TRUE(States().InState(tab.FHidden)) << tab.FItem; // the new profile's default
        Trigger(tab.FItem);
        EXPECT_TRUE(States().InState(tab.FVisible)) << tab.FItem;
        EXPECT_FALSE(States().InState(tab.FHidden)) << tab.FItem;
        Trigger(tab.FItem);
        EXPECT_TRUE(States().InState(tab.FHidden)) << tab.FItem;
    }
}

TEST_F(ShellTest, ANewProfileStartsFromTheControlsAndAnExistingNameIsReplacedOnlyOnYes)
{
    // The current profile keeps the controls, and the new one starts as their copy.
    Main().edtFileName->setText(QStringLiteral("Studio_@MCT"));
    // The answer waits in the dialog service until the item asks for a name, so it has to be
    // queued before the trigger. Where a name already exists, a confirm answer is queued as well.
    FDialogs->AnswerString(QStringLiteral("Studio"));
    Trigger("actProfilesNew");
    EXPECT_EQ(ProfileRows(), QStringList({QStringLiteral("Default"), QStringLiteral("Studio")}));
    EXPECT_EQ(Main().lbProfiles->currentItem()->text(), QStringLiteral("Studio"));
    EXPECT_EQ(Main().ccBodyProfile->TitleText(), QStringLiteral("Profile - Studio"));
    EXPECT_EQ(Profiles().GetKeyValStr(QStringLiteral("Storage.FileName"), {}), QStringLiteral("Studio_@MCT"));

    // Copying onto an existing name asks; No leaves both profiles as they were.
    Main().edtFileName->setText(QStringLiteral("Other_@MCT"));
    FDialogs->AnswerString(QStringLiteral("Default"));
    FDialogs->AnswerConfirm(false);
    Trigger("actProfilesCopy");
    EXPECT_EQ(Profiles().Name(), QStringLiteral("Studio"));
    EXPECT_EQ(Profiles().GetKeyValStr(QStringLiteral("Storage.FileName"), {}), QStringLiteral("Studio_@MCT"));
    // Switches the profile the store reads, without the window's own ProfileOpen. The edit box
    // therefore keeps "Other_@MCT", which the Yes step below needs, and the store is set back to
    // "Studio" before that step.
    Profiles().SetName(QStringLiteral("Default"));
    EXPECT_EQ(Profiles().GetKeyValStr(QStringLiteral("Storage.FileName"), {}), QStringLiteral("Studio_@MCT"));
    Profiles().SetName(QStringLiteral("Studio"));

    // Yes replaces it with the current controls.
    FDialogs->AnswerString(QStringLiteral("Default"));
    FDialogs->AnswerConfirm(true);
    Trigger("actProfilesCopy");
    EXPECT_EQ(Profiles().Name(), QStringLiteral("Default"));
    EXPECT_EQ(Profiles().GetKeyValStr(QStringLiteral("Storage.FileName"), {}), QStringLiteral("Other_@MCT"));
    // Still two rows: the existing "Default" was overwritten, not joined by a second row of the
    // same name.
    EXPECT_EQ(ProfileRows(), QStringList({QStringLiteral("Default"), QStringLiteral("Studio")}));

    // A cancelled box changes nothing.
    FDialogs->AnswerString(std::nullopt);
    Trigger("actProfilesNew");
    EXPECT_EQ(ProfileRows().size(), 2);
    EXPECT_EQ(Profiles().Name(), QStringLiteral("Default"));
}

TEST_F(ShellTest, DeletingTheCurrentProfileOpensTheFirstAndDeletingTheLastMakesADefault)
{
    FDialogs->AnswerString(QStringLiteral("Studio"));
    Trigger("actProfilesNew");
    ASSERT_EQ(Profiles().Name(), QStringLiteral("Studio"));

    // The current profile goes: the first remaining one becomes current, and no row of
    // the deleted one is left (the open's save came before the delete).
    FDialogs->AnswerConfirm(true);
    Trigger("actProfilesDelete");
    EXPECT_EQ(ProfileRows(), QStringList{QStringLiteral("Default")});
    EXPECT_EQ(Profiles().Name(), QStringLiteral("Default"));
    EXPECT_EQ(Main().Settings()->FProfileRecent, QStringLiteral("Default"));
    // Asks the store as well as the list box, since a row could vanish from the window while the
    // profile itself remained.
    EXPECT_FALSE(Profiles().GetProfiles()->contains(QStringLiteral("Studio")));

    // The only profile goes: a new "Default" holds the current controls.
    Main().edtFileName->setText(QStringLiteral("Kept_@MCT"));
    FDialogs->AnswerConfirm(true);
    Trigger("actProfilesDelete");
    EXPECT_EQ(ProfileRows(), QStringList{QStringLiteral("Default")});
    EXPECT_EQ(Main().lbProfiles->currentItem()->text(), QStringLiteral("Default"));
    EXPECT_EQ(Profiles().Name(), QStringLiteral("Default"));
    // "Kept_@MCT" was typed into the control and not saved by the test, so finding it in the store
    // shows that the new "Default" was written from the controls and not from built-in values.
    EXPECT_EQ(Profiles().GetKeyValStr(QStringLiteral("Storage.FileName"), {}), QStringLiteral("Kept_@MCT"));
    EXPECT_EQ(Main().edtFileName->text(), QStringLiteral("Kept_@MCT"));

    // Nothing selected: nothing is asked or deleted.
    Main().lbProfiles->setCurrentRow(-1);
    Trigger("actProfilesDelete");
    EXPECT_EQ(ProfileRows(), QStringList{QStringLiteral("Default")});
}

TEST_F(ShellTest, TheThemesItemStoresTheChosenThemeAndItsShift)
{
    BRXTsSkinManager *skin = Main().SkinManager();
    ASSERT_TRUE(skin->IsSkinned());
    EXPECT_EQ(skin->SkinName(), QStringLiteral("Fluent Night")) << "the stored default";
    EXPECT_EQ(skin->Saturation(), -100);
    EXPECT_EQ(skin->Brightness(), -30);

    // The user picks a theme in the chooser and saves it.
    bool handled = false;
    // Scheduled before the trigger because the trigger returns only when the chooser is closed;
    // the zero timer fires in the event loop that runs meanwhile. If the chooser is not on screen
    // by then, the callback leaves handled false and the ASSERT after the trigger reports it.
    QTimer::singleShot(0, [&handled, skin] {
        TfrmSkinBrowser *chooser = TfrmSkinBrowser::Instance();
        if (!chooser || !chooser->isVisible())
            return;
        skin->SetSkinName(QStringLiteral("Fluent Day"));
        skin->SetHueOffset(20);
        chooser->findChild<QPushButton *>(QStringLiteral("btnClose"))->click();
        handled = true;
    });
    Trigger("mnuToolsThemes");
    ASSERT_TRUE(handled);
    const TSettings &settings = *Main().Settings();
    EXPECT_EQ(settings.FTheme, QStringLiteral("Fluent Day"));
    EXPECT_EQ(settings.FThemeHue, 20);
    // Only the theme and the hue were changed in the chooser, so the saturation has to keep the
    // -100 checked at the start.
    EXPECT_EQ(settings.FThemeSaturation, -100);
    // The splash screen of the next start paints in the new theme's colours.
    EXPECT_EQ(settings.FRecentThemeMainColor, skin->SkinColors().GlobalColor());
    EXPECT_EQ(settings.FRecentThemeTextColor, skin->SkinColors().GlobalFontColor());
}

TEST_F(ShellTest, PrintingAProfilePreviewsItsKeysAndValues)
{
    Main().edtIPTCCity->setText(QStringLiteral("Lyon"));
    Main().ProfileSave();
    int pages = 0;
    // An ASSERT in this callback leaves only the callback. The page count then stays 0, so the
    // check after the trigger fails too. The count is copied out because the preview window need
    // not outlive the dialog.
    FDialogs->AnswerModal([&pages](QWidget &AWindow) {
        auto *preview = qobject_cast<TfrmReportPreview *>(&AWindow);
        ASSERT_NE(preview, nullptr);
        ASSERT_TRUE(preview->FReport);
        pages = preview->frxPreview->PageCount();
    });
    Trigger("actProfilesPrint");
    EXPECT_GE(pages, 1);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('\n')).toStdString();
}

TEST_F(ShellTest, OpeningAProfileSavesTheCurrentOneFirst)
{
    FDialogs->AnswerString(QStringLiteral("Studio"));
    Trigger("actProfilesNew");
    // The spaces around the name show that the value is trimmed on its way through the store: "
    // Lyon  " goes in and "Lyon" comes back. The empty field in between proves that the text was
    // really reloaded and had not just stayed in the box.
    Main().edtIPTCCity->setText(QStringLiteral("  Lyon  "));
    Main().ProfileOpen(QStringLiteral("Default"));
    EXPECT_EQ(Main().edtIPTCCity->text(), QString());
    Main().ProfileOpen(QStringLiteral("Studio"));
    EXPECT_EQ(Main().edtIPTCCity->text(), QStringLiteral("Lyon"));
    EXPECT_EQ(Main().Settings()->FProfileRecent, QStringLiteral("Studio"));
}

} // namespace
// The state designer on the shipped rules and the real window: every stored rule names a
// control the window registers and shows on it, none is listed as gone, an edit changes the
// control's one line, and Build gives back the compiled table unchanged.
TEST_F(ShellTest, ShippedStateFileRulesEachShowOnARegisteredControlAndBuildGivesTheTableBack)
{
    RunStartupTimer();
    const QDir source(QStringLiteral(VANTORIX_SOURCE_DIR));
    BRXTGuiStorage shipped;
    ASSERT_TRUE(shipped.Load(source.filePath(QStringLiteral("data/root/State.tst"))));
    ASSERT_EQ(States().Storage().Entries().size(), shipped.Entries().size()) << "the staged copy was read at start";
    QFile table(source.filePath(QStringLiteral("foundation/guistate/StateManagerDynamicRules.cpp")));
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    const QByteArray compiled = table.readAll();

    vtest::TempFolder folder;
    const QString built = folder.File(QStringLiteral("Rules.cpp"));
    // The designer writes its table to the path given here, in a temporary folder, so pressing
    // Build leaves the source file it is compared with untouched.
    TfrmStateDesigner *designer = ShowStateDesigner(&Main(), built);
    ASSERT_NE(designer, nullptr);
    QStringList available;
    ListStateNames(available);
    const auto items = [](const QListWidget *AList) {
        QStringList texts;
        for (int i = 0; i < AList->count(); ++i)
            texts << AList->item(i)->text();
        return texts;
    };
    // Both sides are reduced by RuleKey before they are compared, so a stored name and a row's
    // caption match on their keys even where their texts differ. Choosing the row makes the
    // designer fill its lists for that control; false means that no row matched.
    const auto select = [&](const QString &AStored) {
        const QString key = brxTStateDesignerLists::RuleKey(AStored);
        for (int row = 0; row < designer->lbControls->count(); ++row) {
            if (brxTStateDesignerLists::RuleKey(designer->lbControls->item(row)->text()) == key) {
                designer->lbControls->setCurrentRow(row);
                return true;
            }
        }
        return false;
    };
    for (const BRXTGuiStorage::Entry &entry : shipped.Entries()) {
        const QString stored = BRXTGuiStorageStateList::KeyOf(entry.FLine);
        SCOPED_TRACE(stored.toStdString());
        ASSERT_TRUE(select(stored)) << "no control of the window carries this rule";
        EXPECT_EQ(items(designer->lbEnable1),
                  brxTStateDesignerLists::FormatList(available, entry.FLists.FStateListDisabled));
        EXPECT_EQ(items(designer->lbVisible1),
                  brxTStateDesignerLists::FormatList(available, entry.FLists.FStateListHidden));
    }
    designer->pcStates->setCurrentWidget(designer->tsNotInCurrent);
    EXPECT_EQ(items(designer->lbNotInCurrent), QStringList()) << "no live rule is listed as gone";

    const auto build = [&] {
        designer->btnBuildPasClick();
        QFile file(built);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // The comparison is byte for byte, so the order of the rules and the line layout count as well
    // as their content.
    EXPECT_EQ(build(), compiled);

    // Adding a state changes the control's own line, under the name it was stored by.
    ASSERT_TRUE(select(QStringLiteral("frmMain.btnBulbCancel")));
    designer->lbAvailableDblClick(designer->lbAvailable->findItems(QStringLiteral("gsCamBusy"), Qt::MatchExactly).value(0));
    EXPECT_EQ(States().Storage().Entries().size(), shipped.Entries().size()) << "no second line for the control";
    const int line = States().Storage().IndexOf(QStringLiteral("frmMain.btnBulbCancel"));
    ASSERT_GE(line, 0);
    EXPECT_TRUE(States().Storage().Entries()[std::size_t(line)].FLists.FStateListDisabled.contains(
        QStringLiteral("gsCamBusy")));
    EXPECT_NE(build(), compiled);
    // A double-click in the list of disabling states takes the state out again. The table built
    // next has to equal the compiled one, so adding and removing a state may leave no trace, such
    // as a changed order.
    designer->lbEnable1DblClick(designer->lbEnable1->findItems(QStringLiteral("gsCamBusy"), Qt::MatchExactly).value(0));
    EXPECT_EQ(build(), compiled);
    designer->close();
}

TEST_F(ShellTest, TheStateRulesReachTheControlsOfTheWindow)
{
    // The rule rows of the controls this window builds (the later tabs bring their own).
    const QStringList built = {
        "btnAFOnly", "btnConnect", "btnDisconnect", "btnLiveView", "btnShootAF", "btnShootNoAF", "cbAperture",
        "cbCamera", "cbExpComp", "cbExposureDelay", "cbExposureMode", "cbImageType", "cbISO", "cbSaveMedia",
        "cbShutterSpeed", "cbWBMode", "edtFileName", "edtFolder", "lbProfiles", "mnuFile", "mnuFileRestartWIA",
        "mnuToolsCalibrateWB", "mnuToolsDSUSB", "mnuToolsExposurePreview", "mnuToolsPreferences",
        "mnuToolsSetClock", "mnuTriggersMotion", "mnuTriggersSound", "mnuTriggersSpeech", "mnuTriggersWeb",
        "mnuViewLayers", "mnuViewLiveViewAttached", "mnuViewLiveViewDetached", "mnuViewLVImageSize",
        "mnuViewLVImageSizeXGA", "mnuWorkflowBatch", "mnuWorkflowBurst", "mnuWorkflowFocusStacking",
        "mnuWorkflowHDR", "mnuWorkflowLongExposure", "mnuWorkflowNone", "mnuWorkflowPulse",
        "mnuWorkflowStopMotion", "mnuWorkflowTimelapse", "tsMetadata", "btnInsertToken", "btnReset", "btnClear",
        "tsAsk"};
    QStringList ruled;
    for (const brxTGuiRule &rule : GuiRules()) {
        // Rules of other windows, and of controls not listed above, are passed over here, so a new
        // control is covered only once its name is added to the list.
        if (rule.FWindow != QLatin1String("frmMain") || !built.contains(rule.FControl))
            continue;
        ruled << rule.FControl;
        const QObject *control = States().Registry().Control(rule.FWindow, rule.FControl);
        ASSERT_NE(control, nullptr) << rule.FControl.toStdString();
        EXPECT_EQ(control->objectName(), rule.FControl);
        // Sub-menus are windows of their own, but still the main window's objects.
        const QObject *owner = control;
        // Climbs the parents until it meets the main window or runs out. A control outside the
        // window's object tree ends with null and fails the comparison below.
        while (owner && owner != &Main())
            owner = owner->parent();
        EXPECT_EQ(owner, &Main()) << rule.FControl.toStdString();
    }
    // Both lists are sorted because the rules come in their own order. Duplicates are kept, so a
    // control with two rule rows fails just as one without a row does.
    ruled.sort();
    QStringList expected = built;
    expected.sort();
    EXPECT_EQ(ruled, expected) << "every built control has its rule row";

    // The state designer finds each stored rule on its control, and none of them as a rule
    // without its control.
    States().GetAllWinControls();
    const QStringList orphans = brxTStateDesignerLists::ListNotInCurrent(States().Storage(), States().Controls());
    for (const QString &name : built) {
        // The dot is part of the comparison, so only a whole control name at the end of the key
        // matches, and not a longer name that happens to end in the same letters.
        const auto keyed = [&name](const QString &AKey) { return AKey.endsWith(u'.' + name); };
        EXPECT_TRUE(std::none_of(orphans.cbegin(), orphans.cend(), keyed)) << name.toStdString();
    }

    // The rows act on the window's own objects: a list, a combo box, a menu item and a tab.
    const auto apply = [](int ARemove, int AAdd) {
        // The first argument is the state to leave and the second the one to enter; gsNone fills
        // the side that is not used. Refresh applies the rules at once instead of leaving that to
        // the refresh timer.
        States().RemoveAddState(ARemove, AAdd);
        States().Refresh();
    };
    // Widgets and menu actions share only QObject as a base, so the enabled state is read as a
    // property, which both of them have.
    const QObject *busyDisabled[] = {Main().lbProfiles, Main().cbCamera,
                                     Main().MenuItem(QStringLiteral("mnuToolsPreferences"))};
    States().Refresh(); // the end of start-up, which the refresh timer would bring
    for (const QObject *control : busyDisabled)
        EXPECT_TRUE(control->property("enabled").toBool()) << control->objectName().toStdString();
    apply(gsNone, gsCamBusy);
    for (const QObject *control : busyDisabled)
        EXPECT_FALSE(control->property("enabled").toBool()) << control->objectName().toStdString();
    apply(gsCamBusy, gsNone);
    for (const QObject *control : busyDisabled)
        EXPECT_TRUE(control->property("enabled").toBool()) << control->objectName().toStdString();

    // The tab's index is looked up by its page, so the check does not depend on the order of the
    // tabs, and -1 for a missing page is ruled out before the index is used.
    const int metadata = Main().pcTabs->indexOf(Main().tsMetadata);
    ASSERT_GE(metadata, 0);
    EXPECT_FALSE(Main().pcTabs->isTabVisible(metadata)) << "the new profile hides the Metadata tab";
    Trigger("mnuViewMetadata");
    States().Refresh();
    EXPECT_TRUE(Main().pcTabs->isTabVisible(metadata));
    Trigger("mnuViewMetadata");
    States().Refresh();
    EXPECT_FALSE(Main().pcTabs->isTabVisible(metadata));
}
