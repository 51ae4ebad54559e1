#include "foundation/guistate/BRXTGuiControlList.h"
#include "foundation/guistate/BRXTGuiStorage.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/guistate/brxTStateDesignerLists.h"

#include <gtest/gtest.h>

namespace {

QStringList Names(const char *AText)
{
    return QString::fromLatin1(AText).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

TEST(brxTStateDesignerLists, FormatListOrdersByTheStateNamesAndMarksUnknownNamesOnce)
{
    QStringList available;
    ListStateNames(available);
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
        EXPECT_EQ(brxTStateDesignerLists::FormatList(available, formatted), formatted)
            << "formatting again changes nothing: " << c.FUsed;
    }
}

TEST(brxTStateDesignerLists, SearchFindsTheFirstControlContainingTheText)
{
    const QStringList controls{QStringLiteral("frmMain.pnlTop.btnConnect"),
                               QStringLiteral("frmMain.pnlTop.cbCamera"),
                               QStringLiteral("frmMain.pnlTabs.tsHDR.btnHDRCapture")};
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
    storage.UpdateStorage(QStringLiteral("frmMain.pnlOld.cbGone"), {}, Names("gsCanon"));
    BRXTGuiControlList controls;
    controls.Append(BRXTGuiControl{QStringLiteral("frmMain.btnConnect"), QStringLiteral("btnConnect"), nullptr,
                                   nullptr, nullptr});
    EXPECT_EQ(brxTStateDesignerLists::ListNotInCurrent(storage, controls),
              (QStringList{QStringLiteral("frmMain.btnRemoved"), QStringLiteral("frmMain.pnlOld.cbGone")}));
}

TEST(brxTStateDesignerLists, TheClickSideChoosesTheList)
{
    EXPECT_FALSE(brxTStateDesignerLists::ClickMeansHide(50, 101)) << "the middle itself disables";
    EXPECT_TRUE(brxTStateDesignerLists::ClickMeansHide(51, 101));
    EXPECT_FALSE(brxTStateDesignerLists::ClickMeansHide(3, 200));
}

} // namespace
