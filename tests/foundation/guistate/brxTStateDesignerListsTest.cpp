/*
 * Tests the designer's list logic without opening a window: ordering state names, searching
 * controls, matching stored rules to controls and reading the side of a click. Most tests run a
 * small table of inputs and expected results through one static function. The rule tests fill a
 * storage and a control list in memory, where the controls need no widgets because matching goes
 * by name.
 */
#include "foundation/guistate/BRXTGuiControlList.h"
#include "foundation/guistate/BRXTGuiStorage.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/guistate/brxTStateDesignerLists.h"

#include <gtest/gtest.h>

namespace {

// Skipping empty parts makes "" an empty list and not a list with one empty name, which the empty
// case below relies on.
QStringList Names(const char *AText)
{
    return QString::fromLatin1(AText).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

TEST(brxTStateDesignerLists, FormatListOrdersByTheStateNamesAndMarksUnknownNamesOnce)
{
    QStringList available;
    ListStateNames(available);
    // Known names are matched without regard to case but keep their spelling, so
    // "gscambusy,GSSTARTINGUP" is only reordered. Unknown names follow the known ones in
    // alphabetical order behind XXXXXX, and a name that already has the mark does not get a second
    // one.
    const struct
    {
        const char *FUsed;
        const char *FExpected;
    } cases[] = {
        {"gsCamBusy,gsStartingUp,gsNikon", "gsNikon,gsStartingUp,gsCamBusy"},
        {"gscambusy,GSSTARTINGUP", "GSSTARTINGUP,gscambusy"},
        {"gsLVModeGL,gsMadeUp,gsCanon,gsAlsoMadeUp",
         "gsCanon,gsLVModeGL,XXXXXXgsAlsoMadeUp,XXXXXXgsMadeUp"},
        {"XXXXXXgsMadeUp,gsCanon", "gsCanon,XXXXXXgsMadeUp"},
        {"", ""},
    };
    for (const auto &c : cases) {
        const QStringList formatted = brxTStateDesignerLists::FormatList(available, Names(c.FUsed));
        EXPECT_EQ(formatted, Names(c.FExpected)) << c.FUsed;
        // The designer may format a list it has formatted before, so a second pass must neither
        // move a name nor mark it again.
        EXPECT_EQ(brxTStateDesignerLists::FormatList(available, formatted), formatted)
            << "formatting again changes nothing: " << c.FUsed;
    }
}

TEST(brxTStateDesignerLists, SearchFindsTheFirstControlContainingTheText)
{
    const QStringList controls{QStringLiteral("frmMain.pnlTop.btnConnect"),
                               QStringLiteral("frmMain.pnlTop.cbCamera"),
                               QStringLiteral("frmMain.pnlTabs.tsHDR.btnHDRCapture")};
    // Case and outer blanks are ignored, and the first hit wins: "pnlTop" is in rows 0 and 1 and
    // gives 0. Three characters find nothing even though "btn" occurs in row 0, while the four of
    // "cbCa" are enough.
    const struct
    {
        const char *FText;
        int FIndex;
    } cases[] = {
        {"camera", 1}, {"  BTNHDR ", 2}, {"pnlTop", 0}, {"btn", -1}, {"   cbCa", 1}, {"nowhere", -1}, {"", -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(brxTStateDesignerLists::SearchControls(controls, QLatin1String(c.FText)), c.FIndex) << c.FText;
}

TEST(brxTStateDesignerLists, ListsStoredRulesWhoseControlIsGone)
{
    BRXTGuiStorage storage;
    storage.UpdateStorage(QStringLiteral("frmMain.btnConnect"), Names("gsConnected"), {});
    storage.UpdateStorage(QStringLiteral("frmMain.btnRemoved"), Names("gsCamBusy"), {});
    // A rule with visible states alone counts as a stored rule too.
    storage.UpdateStorage(QStringLiteral("frmMain.pnlOld.cbGone"), {}, Names("gsCanon"));
    BRXTGuiControlList controls;
    controls.Append(BRXTGuiControl{QStringLiteral("frmMain.btnConnect"), QStringLiteral("btnConnect"), nullptr,
                                   nullptr, nullptr});
    EXPECT_EQ(brxTStateDesignerLists::ListNotInCurrent(storage, controls),
              (QStringList{QStringLiteral("frmMain.btnRemoved"), QStringLiteral("frmMain.pnlOld.cbGone")}));
}

// A rule is found by the window and control it applies to, whether it is stored under those
// two names or under a full name through the panels between them.
TEST(brxTStateDesignerLists, ARuleBelongsToTheControlItsWindowAndNameReduceTo)
{
    BRXTGuiStorage storage;
    storage.UpdateStorage(QStringLiteral("frmMain.btnBulbCancel"), Names("gsDisconnected"), {});
    storage.UpdateStorage(QStringLiteral("frmMain.pnlClient.pcTabs.tsBody.btnConnect"), Names("gsConnected"), {});
    storage.UpdateStorage(QStringLiteral("frameLiveView.btnZoom3"), {}, Names("gsCanon"));
    storage.UpdateStorage(QStringLiteral("frmMain.btnGone"), Names("gsCamBusy"), {});
    const struct
    {
        const char *FControl;
        int FLine;
    } cases[] = {
        {"frmMain.pnlClient.splMain.pnlTabs.tsBulb.pnlBulb.btnBulbCancel", 0},
        {"frmMain.btnBulbCancel", 0},
        {"frmMain.pnlOther.btnConnect", 1},
        {"frmMain.pnlClient.pnlHOSTLiveView.frameLiveView.btnZoom3", 2},
        {"frmLiveViewExt.frameLiveView.btnZoom3", 2},
        {"frmMain.pnlClient.btnbulbcancel", -1},
        {"frmOther.btnBulbCancel", -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(brxTStateDesignerLists::IndexOfRule(storage, QLatin1String(c.FControl)), c.FLine) << c.FControl;

    // The short names are left empty, so the matches below must come from the full names.
    BRXTGuiControlList controls;
    for (const char *name : {"frmMain.pnlClient.splMain.pnlTabs.tsBulb.pnlBulb.btnBulbCancel",
                             "frmMain.pnlClient.pcTabs.tsBody.btnConnect",
                             "frmMain.pnlClient.pnlHOSTLiveView.frameLiveView.btnZoom3"})
        controls.Append(BRXTGuiControl{QLatin1String(name), QString(), nullptr, nullptr, nullptr});
    EXPECT_EQ(brxTStateDesignerLists::ListNotInCurrent(storage, controls), QStringList{QStringLiteral("frmMain.btnGone")});
    // The question uses the two-part name while the list holds the long one; both reduce to
    // frmMain and btnBulbCancel.
    EXPECT_TRUE(brxTStateDesignerLists::IsManaged(controls, QStringLiteral("frmMain.btnBulbCancel")));
    EXPECT_FALSE(brxTStateDesignerLists::IsManaged(controls, QStringLiteral("frmMain.btnGone")));
}

TEST(brxTStateDesignerLists, TheClickSideChoosesTheList)
{
    // The arguments are the click position and the width. For a width of 101 the middle is 50, so
    // 50 still belongs to the left half and 51 is the first position on the right.
    EXPECT_FALSE(brxTStateDesignerLists::ClickMeansHide(50, 101)) << "the middle itself disables";
    EXPECT_TRUE(brxTStateDesignerLists::ClickMeansHide(51, 101));
    EXPECT_FALSE(brxTStateDesignerLists::ClickMeansHide(3, 200));
}

} // namespace
