/*
 * Checks how the list of managed controls is filled, searched and emptied. Walking a widget tree
 * builds dotted full names from object names, with tags and widget classes deciding which widgets
 * are listed, while menu items are added from the registered main window. The state manager
 * combines both sources for its open windows. Lookup by name ignores case, whereas removal by
 * prefix does not.
 */
#include "FakeMainWindow.h"
#include "FakeRefreshClock.h"

#include "foundation/guistate/BRXTGuiControlList.h"
#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/StateManagerLocal.h"
#include "foundation/widgets/BRXTsLabel.h"
#include "foundation/widgets/TsLabel.h"
#include "platform/qt/brxObjectTags.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// T needs a constructor that takes a parent widget. The tag defaults to 0, which leaves a plain
// widget in the list; an empty name gives the unnamed case.
template <class T> T *Add(QWidget *AParent, const char *AName, int ATag = 0)
{
    auto *w = new T(AParent); // owned by AParent
    w->setObjectName(QLatin1String(AName));
    brx::SetTag(w, ATag);
    return w;
}

// Keeps the order and the duplicates of the list, which the callers count and compare.
QStringList FullNames(const BRXTGuiControlList &AList)
{
    QStringList names;
    for (const BRXTGuiControl &c : AList.Items())
        names.append(c.FCtlFullName);
    return names;
}

// frmTest
//   pnlTop                      Tag 0
//     (unnamed panel)           Tag 0 -> takes "frmTest.pnlTop"
//       btnGo                   Tag 2
//   pnlSkip                     Tag 1 -> left out, children walked
//     btnInner                  Tag 3 -> "frmTest.pnlSkip.btnInner"
//   pnlOther                    Tag 4 -> left out, children walked
//     edtDeep                   Tag 0
//   lblSkinned (BRXTsLabel)     managed
//   lblPlain (TsLabel)          managed
//   lblQt (QLabel)              not managed
//   lblTagged (TsLabel, Tag 1)  not managed
//   pcTabs (QTabWidget)
//     tsPage                    Qt's inner page stack is not part of the name
class ControlRegistrationTest : public ::testing::Test
{
protected:
    ControlRegistrationTest()
    {
        FForm.setObjectName(QStringLiteral("frmTest"));
        auto *top = Add<QWidget>(&FForm, "pnlTop");
        auto *unnamed = Add<QWidget>(top, "");
        Add<QPushButton>(unnamed, "btnGo", 2);
        auto *skip = Add<QWidget>(&FForm, "pnlSkip", 1);
        Add<QPushButton>(skip, "btnInner", 3);
        auto *other = Add<QWidget>(&FForm, "pnlOther", 4);
        Add<QWidget>(other, "edtDeep");
        Add<BRXTsLabel>(&FForm, "lblSkinned");
        Add<TsLabel>(&FForm, "lblPlain");
        Add<QLabel>(&FForm, "lblQt");
        Add<TsLabel>(&FForm, "lblTagged", 1);
        auto *tabs = Add<QTabWidget>(&FForm, "pcTabs");
        // Created without a parent because addTab() takes ownership and moves the page into the
        // tab widget's inner stack. That puts an extra widget between pcTabs and tsPage, which the
        // walk has to skip when it builds the name.
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("tsPage"));
        tabs->addTab(page, QStringLiteral("Page"));
    }

    QWidget FForm;
};

TEST_F(ControlRegistrationTest, WalksTheWidgetTreeByTagAndClass)
{
    BRXTGuiControlList list;
    // The walk starts with the children, so "frmTest" itself serves as a prefix and gets no entry.
    list.AddChildren(&FForm, QStringLiteral("frmTest"));
    const QStringList names = FullNames(list);

    // Nine entries in all. The unnamed panel causes the second "frmTest.pnlTop", and btnGo below
    // it still gets a name without a gap or a double dot.
    const QStringList expected = {
        "frmTest.pnlTop",        "frmTest.pnlTop", // the unnamed panel takes its parent's name
        "frmTest.pnlTop.btnGo",  "frmTest.pnlSkip.btnInner", "frmTest.pnlOther.edtDeep", // children walked
        "frmTest.lblSkinned",    "frmTest.lblPlain",         "frmTest.pcTabs",
        "frmTest.pcTabs.tsPage",
    };
    for (const QString &name : expected)
        EXPECT_TRUE(names.contains(name)) << name.toStdString();
    for (const char *absent : {"frmTest.pnlSkip", "frmTest.pnlOther", "frmTest.lblQt", "frmTest.lblTagged"})
        EXPECT_FALSE(names.contains(QLatin1String(absent))) << absent;
    // contains() cannot see extra or repeated entries, so the total is compared as well. It also
    // shows that the tab widget's own helper widgets leave no entry.
    EXPECT_EQ(names.size(), expected.size()) << names.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(names.count(QStringLiteral("frmTest.pnlTop")), 2) << "duplicates are kept";

    // Labels are held as windowless controls, the rest as windowed ones.
    const BRXTGuiControl &label = list.At(list.IndexOf(QStringLiteral("frmTest.lblSkinned")));
    EXPECT_EQ(label.FCntl, FForm.findChild<QWidget *>(QStringLiteral("lblSkinned")));
    EXPECT_EQ(label.FCtl, nullptr);
    // The upper-case search finds "frmTest.pnlTop.btnGo", as IndexOf ignores case. FCtlName keeps
    // the last part in its original spelling.
    const BRXTGuiControl &button = list.At(list.IndexOf(QStringLiteral("FRMTEST.PNLTOP.BTNGO")));
    EXPECT_EQ(button.FCtlName, QStringLiteral("btnGo"));
    EXPECT_NE(button.FCtl, nullptr);
}

TEST(ControlFullName, UnnamedChildTakesParentName)
{
    struct Case
    {
        const char *FParent;
        const char *FChild;
        const char *FFull;
    };
    const Case cases[] = {
        {"frmMain", "btnGo", "frmMain.btnGo"},
        {"frmMain.pnlA", "", "frmMain.pnlA"},
        {"frmMain", "", "frmMain"},
    };
    // An empty child name returns the parent's name as it is, with no trailing dot, so
    // "frmMain.pnlA" plus "" stays "frmMain.pnlA".
    for (const Case &c : cases)
        EXPECT_EQ(BRXTGuiControlList::ChildFullName(QLatin1String(c.FParent), QLatin1String(c.FChild)),
                  QLatin1String(c.FFull));
}

TEST(ControlList, RemoveByFormPrefixIsCaseSensitive)
{
    BRXTGuiControlList list;
    for (const char *name : {"frmTools.btnA", "frmMain.btnB", "frmToolsX.btnC", "FRMTOOLS.btnD"})
        list.Append(BRXTGuiControl{QLatin1String(name), QString(), nullptr, nullptr, nullptr});
    // The leading characters alone decide, without regard to the dot. That removes "frmTools.btnA"
    // and "frmToolsX.btnC", while "FRMTOOLS.btnD" stays because its case differs.
    list.RemoveByPrefix(QStringLiteral("frmTools"));
    EXPECT_EQ(FullNames(list), (QStringList{"frmMain.btnB", "FRMTOOLS.btnD"}));
    EXPECT_EQ(list.IndexOf(QStringLiteral("frmmain.btnb")), 0);
    EXPECT_EQ(list.IndexOf(QStringLiteral("frmTools.btnA")), -1);
}

TEST(ControlList, MenuItemsAreRegisteredOnce)
{
    FakeMainWindow window;
    BRXTGuiStateManager manager(std::make_unique<FakeRefreshClock>());
    // Attaching registers the fake windows with the manager, and the menu registration below finds
    // its items through that registry.
    window.Attach(manager);
    BRXTGuiControlList list;
    RegisterMainMenuItems(list, manager.Registry());
    // The second call must add nothing: the count stays at 38, unlike in the widget walk, where
    // duplicates are kept.
    RegisterMainMenuItems(list, manager.Registry());
    EXPECT_EQ(list.Count(), 38);
    const int metadata = list.IndexOf(QStringLiteral("frmMain.mnuViewMetaData"));
    ASSERT_GE(metadata, 0);
    // The list spells the name "MetaData" and the object "Metadata". The entry is tied to the menu
    // item by pointer, so the spelling does not matter once it is registered.
    EXPECT_EQ(list.At(metadata).FMenuItem, window.Control(QStringLiteral("mnuViewMetadata")));
    EXPECT_TRUE(list.At(metadata).FCtlName.isEmpty());
}

TEST(ControlList, GetAllWinControlsWalksOpenWindowsAndAddsMenuItems)
{
    FakeMainWindow window;
    BRXTGuiStateManager manager(std::make_unique<FakeRefreshClock>());
    window.Attach(manager);
    manager.GetAllWinControls();
    const BRXTGuiControlList &list = manager.Controls();
    EXPECT_GE(list.IndexOf(QStringLiteral("frmMain.btnConnect")), 0);
    // The live view frame is registered as a window of its own, so its controls start with
    // "frameLiveView" and not with "frmMain".
    EXPECT_GE(list.IndexOf(QStringLiteral("frameLiveView.btnZoom3")), 0);
    EXPECT_GE(list.IndexOf(QStringLiteral("frmMain.pcWorkflows.tsHDR")), 0);
    EXPECT_GE(list.IndexOf(QStringLiteral("frmMain.mnuFileExit")), 0);

    // Takes out the entries of one window while the main window's entries stay usable.
    manager.RemoveWinControlsByForm(window.LiveViewFrame());
    EXPECT_EQ(manager.Controls().IndexOf(QStringLiteral("frameLiveView.btnZoom3")), -1);
    EXPECT_GE(manager.Controls().IndexOf(QStringLiteral("frmMain.btnConnect")), 0);
}

} // namespace
