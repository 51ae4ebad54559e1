/*
 * Checks the hand-written rules for image size, flash, copystand rotation, the StackShot panel and
 * the Pro menu items. Most tests prepare the fake window's controls, states and environment and
 * then call one update function directly, so the rule table has no part in the result. The last
 * test goes through a full refresh instead, to show that these rules still hold after the table
 * has been applied. Controls keep their properties between cases, so many tests first set them to
 * the opposite of what the rule should produce.
 */
#include "FakeMainWindow.h"
#include "FakeRefreshClock.h"

#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/StateManagerLocal.h"
#include "foundation/guistate/brxGuiControlProps.h"
#include "foundation/guistate/brxGuiStates.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QComboBox>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh window and manager. The window is declared first so that it outlives the
// manager attached to it.
class LocalRulesTest : public ::testing::Test
{
protected:
    LocalRulesTest() : FManager(std::make_unique<FakeRefreshClock>()) { FWindow.Attach(FManager); }

    QObject *C(const char *AName) const { return FWindow.Control(QLatin1String(AName)); }
    QComboBox *Combo(const char *AName) const { return FWindow.Combo(QLatin1String(AName)); }
    // The index is set last because Qt selects the first item by itself when one is added to an
    // empty box; passing -1 then clears that selection again.
    static void Select(QComboBox *ABox, std::initializer_list<const char *> AItems, int AIndex)
    {
        ABox->clear();
        for (const char *item : AItems)
            ABox->addItem(QLatin1String(item));
        ABox->setCurrentIndex(AIndex);
    }

    FakeMainWindow FWindow;
    BRXTGuiStateManager FManager;
};

// The size box is usable only while the type box is enabled and its text is not plain "RAW" in any
// case; "RAW+JPEG" still has a JPEG part and counts as usable. The maker decides visibility
// separately, so the Canon case is hidden but remains enabled.
TEST_F(LocalRulesTest, ImageSizeFollowsMakerAndImageType)
{
    struct Case
    {
        const char *FWhat;
        int FManufacturer;
        const char *FType; // null: no selection
        bool FTypeEnabled;
        bool FSizeEnabled;
        bool FSizeVisible;
    };
    const Case cases[] = {
        {"Nikon JPEG", 0, "JPEG Fine", true, true, true},
        {"Nikon RAW", 0, "RAW", true, false, true},
        {"Nikon raw any case", 0, "rAw", true, false, true},
        {"Nikon RAW+JPEG", 0, "RAW+JPEG", true, true, true},
        {"Nikon type disabled", 0, "JPEG Fine", false, false, true},
        {"Nikon no selection", 0, nullptr, true, true, true},
        {"Canon hides whatever the type", 1, "JPEG Fine", true, true, false},
    };
    for (const Case &c : cases) {
        auto *type = Combo("cbImageType");
        auto *size = Combo("cbImageSize");
        // Undoes what the previous case did to the box, so each result depends on its own row
        // alone.
        size->setEnabled(true);
        size->setVisible(true);
        Select(type, {"RAW", "JPEG Fine", "RAW+JPEG", "rAw"}, -1);
        // findText is case-sensitive by default, so "rAw" selects index 3 and not the "RAW" at
        // index 0. A null type leaves the box without a selection.
        if (c.FType)
            type->setCurrentIndex(type->findText(QLatin1String(c.FType)));
        type->setEnabled(c.FTypeEnabled);
        FWindow.FEnvironment.FManufacturer = c.FManufacturer;
        UpdateImageSizeControl(FManager);
        EXPECT_EQ(ControlEnabled(size), c.FSizeEnabled) << c.FWhat;
        EXPECT_EQ(ControlVisible(size), c.FSizeVisible) << c.FWhat;
    }
}

// The flash boxes need both a connection and a flash that is up, while the menu item follows the
// flash alone: disconnected with an internal flash leaves the menu visible but the boxes disabled.
TEST_F(LocalRulesTest, FlashBoxesFollowConnectionAndFlashState)
{
    struct Case
    {
        std::initializer_list<int> FStates;
        bool FUsable;
        bool FMenuVisible;
    };
    const Case cases[] = {
        {{gsConnected, gsHasInternalFlash}, true, true},
        {{gsDisconnected, gsHasInternalFlash}, false, true},
        {{gsConnected, gsInternalFlashDown}, false, false},
    };
    for (const Case &c : cases) {
        FManager.Clear();
        for (int s : c.FStates)
            FManager.AddState(s);
        UpdateFlashControls(FManager);
        for (const char *box :
             {"cbFlashMode", "cbFlashCompGroupBTTLAA", "cbFlashChannel", "gbFlashCommander"})
            EXPECT_EQ(ControlEnabled(C(box)), c.FUsable) << box;
        EXPECT_EQ(ControlVisible(C("mnuViewFlash")), c.FMenuVisible);
    }
}

// Exactly one of the three controls belongs to each mode, and the other two must be hidden.
TEST_F(LocalRulesTest, FlashModeShowsItsBox)
{
    struct Case
    {
        const char *FMode;
        bool FTTL, FManual, FCommander;
    };
    const Case cases[] = {
        {"TTL", true, false, false},
        {"Manual", false, true, false},
        {"Command", false, false, true},
    };
    auto *mode = Combo("cbFlashMode");
    Select(mode, {"TTL", "Manual", "Command"}, -1);
    for (const Case &c : cases) {
        // All three are shown again before each case; otherwise a control hidden by the previous
        // mode could pass without the rule doing anything.
        for (const char *name : {"cbFlashTTLComp", "cbFlashManualPower", "gbFlashCommander"})
            SetControlVisible(C(name), true);
        mode->setCurrentIndex(mode->findText(QLatin1String(c.FMode)));
        UpdateFlashControls(FManager);
        EXPECT_EQ(ControlVisible(C("cbFlashTTLComp")), c.FTTL) << c.FMode;
        EXPECT_EQ(ControlVisible(C("cbFlashManualPower")), c.FManual) << c.FMode;
        EXPECT_EQ(ControlVisible(C("gbFlashCommander")), c.FCommander) << c.FMode;
    }

    // An unknown text or no selection changes nothing.
    for (int index : {-1, 0}) {
        // Index -1 means no selection and 0 selects the unknown text "Repeating".
        Select(mode, {"Repeating"}, index);
        // One control is hidden while the commander group is still visible from the last mode
        // above, so a rule that wrongly showed or hid everything would be caught either way.
        SetControlVisible(C("cbFlashTTLComp"), false);
        UpdateFlashControls(FManager);
        EXPECT_TRUE(ControlVisible(C("gbFlashCommander"))) << index;
        EXPECT_FALSE(ControlVisible(C("cbFlashTTLComp"))) << index;
    }
}

// Covers three box states at once: built-in on "--", which counts as off, group A on "AA", and
// group B without a selection.
TEST_F(LocalRulesTest, CommanderGroupCarriesTheModeOverAnEmptyBox)
{
    Select(Combo("cbFlashMode"), {"Command"}, 0);
    Select(Combo("cbFlashModeBuiltIn"), {"TTL", "Manual", "--"}, 2);
    Select(Combo("cbFlashModeGroupA"), {"TTL", "AA", "Manual", "Off"}, 1);
    Select(Combo("cbFlashModeGroupB"), {"TTL", "AA", "Manual", "Off"}, -1);
    // Starting values are the reverse of the expected ones, so each check below needs the rule to
    // have acted.
    for (const char *name : {"cbFlashCompBuiltInTTL", "cbFlashCompBuiltInManual", "cbFlashCompGroupAManual",
                             "cbFlashCompGroupBManual"})
        SetControlVisible(C(name), true);
    for (const char *name : {"cbFlashCompGroupATTLAA", "cbFlashCompGroupBTTLAA"})
        SetControlVisible(C(name), false);
    auto *groupA = Combo("cbFlashModeGroupA");
    // The two groups get different rows and widths, so a compensation box placed by the wrong
    // group's geometry would land visibly elsewhere.
    groupA->setGeometry(10, 40, 80, 20);
    Combo("cbFlashModeGroupB")->setGeometry(10, 70, 90, 20);

    UpdateFlashControls(FManager);

    EXPECT_FALSE(ControlVisible(C("cbFlashCompBuiltInTTL"))) << "built-in off";
    EXPECT_FALSE(ControlVisible(C("cbFlashCompBuiltInManual")));
    auto *aComp = qobject_cast<QWidget *>(C("cbFlashCompGroupATTLAA"));
    EXPECT_TRUE(ControlVisible(aComp));
    EXPECT_FALSE(ControlVisible(C("cbFlashCompGroupAManual")));
    // Placed 30 pixels to the right of the mode box and level with it: left 10 plus width 80 plus
    // 30 gives x = 120, y = 40.
    EXPECT_EQ(aComp->pos(), QPoint(10 + 80 + 30, 40));
    // Group B has no selection: laid out as if it showed "AA" too.
    auto *bComp = qobject_cast<QWidget *>(C("cbFlashCompGroupBTTLAA"));
    EXPECT_TRUE(ControlVisible(bComp));
    EXPECT_FALSE(ControlVisible(C("cbFlashCompGroupBManual")));
    // Same layout with group B's own width: 10 + 90 + 30 gives x = 130, y = 70.
    EXPECT_EQ(bComp->pos(), QPoint(10 + 90 + 30, 70));
}

TEST_F(LocalRulesTest, CopystandModeLocksRotationToLevel)
{
    auto *rotation = Combo("gbLVImageRotationOverride");
    auto *copystand = FWindow.Button(QStringLiteral("cbLVImageCopystandMode"));
    // Starts on "Rotation - Clockwise", so the forced change to index 1, "Rotation - Level", can
    // be seen.
    rotation->setCurrentIndex(3);

    copystand->setChecked(true);
    UpdateCopystandRotation(FManager);
    EXPECT_FALSE(ControlEnabled(rotation));
    EXPECT_EQ(rotation->currentIndex(), 1);
    EXPECT_EQ(FWindow.FEnvironment.FRotationSelects, 1);
    UpdateCopystandRotation(FManager); // the handler runs even when the index stays
    EXPECT_EQ(FWindow.FEnvironment.FRotationSelects, 2);

    // Leaving copystand mode only unlocks the box; the select handler must not run, so the count
    // stays at 2.
    copystand->setChecked(false);
    UpdateCopystandRotation(FManager);
    EXPECT_TRUE(ControlEnabled(rotation));
    EXPECT_EQ(FWindow.FEnvironment.FRotationSelects, 2);

    // The GPU display and a missing settings object leave it alone.
    copystand->setChecked(true);
    FWindow.FEnvironment.FUseLiveViewGL = true;
    UpdateCopystandRotation(FManager);
    // Switched back so that the absent settings are the only reason left for the rule to do
    // nothing.
    FWindow.FEnvironment.FUseLiveViewGL = false;
    FWindow.FEnvironment.FHasSettings = false;
    UpdateCopystandRotation(FManager);
    EXPECT_TRUE(ControlEnabled(rotation));
    EXPECT_EQ(FWindow.FEnvironment.FRotationSelects, 2);
}

TEST_F(LocalRulesTest, StackShotPanelAndProItems)
{
    QWidget *panel = qobject_cast<QWidget *>(C("pnlFSStackshotControls"));
    auto *layout = qobject_cast<QBoxLayout *>(FWindow.MainWindow()->layout());
    // Makes sure the panel really starts at the top; otherwise the docking check below would prove
    // nothing.
    ASSERT_EQ(layout->indexOf(panel), 0);

    FManager.AddState(gsStandard);
    FWindow.FEnvironment.FUseStackshot = true;
    UpdateStackShotAndProControls(FManager);
    EXPECT_TRUE(ControlVisible(panel));
    EXPECT_EQ(layout->indexOf(panel), layout->count() - 1) << "docked below the others";
    EXPECT_FALSE(ControlVisible(C("mnuTriggersTCPIP")));
    EXPECT_FALSE(ControlVisible(C("actProfilesPrint")));

    // Swaps the edition state in one call and turns the StackShot setting off, so both halves of
    // the rule are checked in the opposite direction too.
    FManager.RemoveAddState(gsStandard, gsPro);
    FWindow.FEnvironment.FUseStackshot = false;
    UpdateStackShotAndProControls(FManager);
    EXPECT_FALSE(ControlVisible(panel));
    EXPECT_TRUE(ControlVisible(C("mnuTriggersTCPIP")));
    EXPECT_TRUE(ControlVisible(C("actProfilesPrint")));
}

// The panel must land after the last fixed panel but before a stretch or a widget that takes up
// the remaining space, and no layout item may be lost or added by the move.
TEST_F(LocalRulesTest, StackShotPanelDocksBelowTheTopAlignedPanelsOnly)
{
    // Each layout: the fixed panels, then what fills the rest of the parent.
    enum class Rest
    {
        Nothing,
        Stretch,
        ClientPanel,
    };
    struct Case
    {
        const char *FWhat;
        Rest FRest;
    };
    const Case cases[] = {
        {"only top-aligned panels", Rest::Nothing},
        {"a stretch below them", Rest::Stretch},
        {"a panel filling the rest", Rest::ClientPanel},
    };
    auto *panel = qobject_cast<QWidget *>(C("pnlFSStackshotControls"));
    FWindow.FEnvironment.FUseStackshot = true;
    for (const Case &c : cases) {
        // The host is a child of the main window, so the panel can still be found by name while it
        // is in here. It is destroyed with its children at the end of each pass, which is why the
        // panel is moved out again first.
        QWidget host(FWindow.MainWindow());
        auto *layout = new QVBoxLayout(&host); // owned by host
        layout->addWidget(panel);
        for (const char *name : {"pnlA", "pnlB"}) {
            auto *fixed = new QWidget(&host); // owned by host
            fixed->setObjectName(QLatin1String(name));
            layout->addWidget(fixed);
        }
        if (c.FRest == Rest::Stretch)
            layout->addStretch();
        else if (c.FRest == Rest::ClientPanel)
            layout->addWidget(new QWidget(&host), 1);
        panel->setVisible(false);

        UpdateStackShotAndProControls(FManager);

        EXPECT_TRUE(ControlVisible(panel)) << c.FWhat;
        // The order goes from panel, pnlA, pnlB to pnlA, pnlB, panel, so the index is 2 in all
        // three layouts, with the stretch or filling widget staying behind it at 3.
        EXPECT_EQ(layout->indexOf(panel), 2) << c.FWhat;
        EXPECT_EQ(layout->count(), c.FRest == Rest::Nothing ? 3 : 4) << c.FWhat;
        panel->setParent(FWindow.MainWindow()); // outlives the host
    }
}

TEST_F(LocalRulesTest, HandWrittenRulesOverrideTheTableOnRefresh)
{
    // mnuTriggersTCPIP has no table row but cbImageType does; with a Canon body the
    // image-size box is hidden after every refresh.
    FWindow.FEnvironment.FManufacturer = 1;
    FManager.AddState(gsConnected);
    // Runs the table and the hand-written rules in their real order, unlike the direct calls in
    // the tests above.
    FManager.Refresh();
    EXPECT_FALSE(ControlVisible(C("cbImageSize")));
    EXPECT_TRUE(ControlEnabled(C("cbImageType")));
}

} // namespace
