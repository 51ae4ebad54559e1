/*
 * Drives a folder tree widget over a real temporary directory and checks what it lists, focuses
 * and reports. The fixture builds the folders, fills the roots and collects the paths of the
 * selection signal, so a test moves the tree with SetPath, changes the disk or the tree, and then
 * compares the current node with the collected reports. Children are read on expansion and dropped
 * on collapse, so pointers to child items hold only while their parent stays open and is not read
 * again. Tests clear the collected reports before the step they want to observe.
 */
#include "catalogue/views/brxTShellFolderTree.h"

#include "foundation/delphi/DelphiColor.h"
#include "foundation/skin/BRXTsSkinManager.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ThemeFolder.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTreeWidget>

#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// A tree on a temporary folder:
//   shoots/2024/May/       (with a file)
//   shoots/2024/June/      (files only)
//   shoots/2024/.cache/    (a dot folder)
//   shoots/empty/
class ShellFolderTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Node paths end in a slash, so the root gets one too and the expected paths can be built
        // by plain appending.
        FRoot = FFolder.Path() + "/";
        FFolder.Write("shoots/2024/May/a.jpg", "x");
        FFolder.Write("shoots/2024/June/b.jpg", "x");
        FFolder.Write("shoots/2024/June/.hidden", "x");
        QDir().mkpath(FFolder.File("shoots/2024/.cache/deep"));
        QDir().mkpath(FFolder.File("shoots/empty"));
        // The roots must exist before SetPath can descend from them. Connecting afterwards keeps
        // whatever the filling might signal out of FReported.
        FTree.InitRootFolders();
        QObject::connect(&FTree, &brxTShellFolderTree::OnFolderSelected, [this](QObject *ASender, const QString &APath) {
            EXPECT_EQ(ASender, &FTree);
            FReported << APath;
        });
    }

    QTreeWidgetItem *Current() const { return FTree.Tree()->currentItem(); }
    static QStringList Children(const QTreeWidgetItem *AItem)
    {
        // A null item gives an empty list, so a missing current node shows up as a failed
        // comparison and not as a crash.
        QStringList names;
        for (int i = 0; AItem && i < AItem->childCount(); ++i)
            names << AItem->child(i)->text(0);
        return names;
    }

    // Declared before the tree, so it is destroyed after it: the directory outlives the widget
    // that shows it.
    vtest::TempFolder FFolder;
    QString FRoot;
    brxTShellFolderTree FTree;
    QStringList FReported;
};

TEST_F(ShellFolderTree, RootsAreTheFileSystemRootAndRealVolumes)
{
    const QStringList roots = brxTShellFolderTree::RootFolders();
    ASSERT_FALSE(roots.isEmpty());
    EXPECT_EQ(roots.first(), "/");
    QStringList unique = roots;
    // removeDuplicates returns how many entries it took out, so 0 means that no root is listed
    // twice.
    EXPECT_EQ(unique.removeDuplicates(), 0);
    for (const QString &root : roots) {
        EXPECT_TRUE(root.endsWith('/')) << root.toStdString();
        EXPECT_TRUE(QFileInfo(root).isDir()) << root.toStdString();
        EXPECT_FALSE(root.startsWith("/proc") || root.startsWith("/sys") || root == "/dev/") << root.toStdString();
    }
    ASSERT_EQ(FTree.Tree()->topLevelItemCount(), roots.size());
    EXPECT_EQ(FTree.Tree()->topLevelItem(0)->text(0), "/");
    EXPECT_EQ(brxTShellFolderTree::NodeData(FTree.Tree()->topLevelItem(0)).FullPath, "/");
    // The expand button is forced on, because with no children read yet the tree would otherwise
    // offer no way to open the root.
    EXPECT_TRUE(FTree.Tree()->topLevelItem(0)->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator);
    EXPECT_EQ(FTree.Tree()->topLevelItem(0)->childCount(), 0) << "nothing is read before it is expanded";
}

TEST_F(ShellFolderTree, SettingAPathOpensItFolderByFolderAndReportsTheDeepestReached)
{
    const struct
    {
        const char *FWhat;
        QString FPath;
        QString FReached;
    } cases[] = {
        {"nested", FRoot + "shoots/2024/May", FRoot + "shoots/2024/May/"},
        {"with a trailing slash", FRoot + "shoots/2024/", FRoot + "shoots/2024/"},
        {"the last component missing", FRoot + "shoots/2024/July", FRoot + "shoots/2024/"},
        {"two missing", FRoot + "shoots/nope/deeper", FRoot + "shoots/"},
        {"letter case is kept", FRoot + "shoots/2024/may", FRoot + "shoots/2024/"},
        {"a dot folder is not listed", FRoot + "shoots/2024/.cache/deep", FRoot + "shoots/2024/"},
    };
    for (const auto &c : cases) {
        FReported.clear();
        FTree.SetPath(c.FPath);
        // Path() keeps the text exactly as it was set, even when the descent stops early: for
        // "shoots/2024/July" it still names July while the focused node is "shoots/2024/".
        EXPECT_EQ(FTree.Path(), c.FPath) << c.FWhat;
        // Comparing the whole list also proves that opening several levels gives one report, not
        // one for each folder passed.
        EXPECT_EQ(FReported, QStringList{c.FReached}) << c.FWhat;
        ASSERT_NE(Current(), nullptr) << c.FWhat;
        EXPECT_EQ(brxTShellFolderTree::NodeData(Current()).FullPath, c.FReached) << c.FWhat;
        EXPECT_TRUE(Current()->isSelected()) << c.FWhat;
        EXPECT_TRUE(Current()->isExpanded()) << c.FWhat;
    }
    FTree.SetPath(FRoot + "shoots/2024");
    EXPECT_EQ(Children(Current()), (QStringList{"June", "May"})) << "sorted, dot folders left out";

    // A path that starts nowhere in the tree changes nothing and reports nothing.
    FReported.clear();
    // No root is a prefix of a relative path, so the descent never starts and the focus stays on
    // the node set before.
    FTree.SetPath("relative/path");
    EXPECT_TRUE(FReported.isEmpty());
    EXPECT_EQ(brxTShellFolderTree::NodeData(Current()).FullPath, FRoot + "shoots/2024/");
}

TEST_F(ShellFolderTree, ExpandButtonsShowWhereExpandingMayShowSomething)
{
    FTree.SetPath(FRoot + "shoots");
    const QTreeWidgetItem *shoots = Current();
    ASSERT_EQ(Children(shoots), (QStringList{"2024", "empty"}));
    const auto child = [](const QTreeWidgetItem *AItem, int AIndex) { return AItem->child(AIndex); };
    EXPECT_EQ(child(shoots, 0)->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator) << "sub-folders";
    EXPECT_EQ(child(shoots, 1)->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator) << "empty";

    FTree.SetPath(FRoot + "shoots/2024/June");
    QTreeWidgetItem *june = Current();
    EXPECT_EQ(june->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator) << "files only still show a button";
    EXPECT_TRUE(june->isExpanded());
    EXPECT_EQ(june->childCount(), 0) << "and expanding shows nothing";
    // June holds files but no folders, so HasFiles alone accounts for its button; the empty folder
    // above has neither and gets none.
    const quint32 attributes = brxTShellFolderTree::NodeData(june).Attributes;
    EXPECT_TRUE(attributes & TShellObjectData::Folder);
    EXPECT_TRUE(attributes & TShellObjectData::HasFiles);
    EXPECT_FALSE(attributes & TShellObjectData::HasSubFolder);
}

TEST_F(ShellFolderTree, CollapsingFreesTheChildrenAndRefreshReadsThemAnew)
{
    FTree.SetPath(FRoot + "shoots");
    QTreeWidgetItem *shoots = Current();
    ASSERT_EQ(Children(shoots), (QStringList{"2024", "empty"}));
    shoots->setExpanded(false);
    EXPECT_EQ(shoots->childCount(), 0);
    // Made while the node is closed, so the folder can appear only if expanding reads the disk
    // again instead of reusing an old list.
    QDir().mkpath(FFolder.File("shoots/added"));
    shoots->setExpanded(true);
    EXPECT_EQ(Children(shoots), (QStringList{"2024", "added", "empty"}));
    QDir(FFolder.File("shoots/added")).removeRecursively();
    // The node stays expanded here, and "added" is still listed until the refresh reads the folder
    // anew.
    FTree.RefreshCurrent();
    EXPECT_EQ(Children(shoots), (QStringList{"2024", "empty"}));
}

TEST_F(ShellFolderTree, DeleteCurrentLeavesTheParentFocusedAndReported)
{
    FTree.SetPath(FRoot + "shoots/2024/May");
    QDir(FFolder.File("shoots/2024/May")).removeRecursively(); // as the browser does first
    FReported.clear();
    FTree.DeleteCurrent();
    EXPECT_EQ(FReported, QStringList{FRoot + "shoots/2024/"});
    EXPECT_EQ(brxTShellFolderTree::NodeData(Current()).FullPath, FRoot + "shoots/2024/");
    EXPECT_EQ(Children(Current()), QStringList{"June"});
    // Unlike a descent that stops early, deleting moves Path() along to the parent, so it does not
    // keep naming the deleted folder.
    EXPECT_EQ(FTree.Path(), FRoot + "shoots/2024/");

    // Without a focused node nothing happens.
    FTree.Tree()->setCurrentItem(nullptr);
    FReported.clear();
    FTree.DeleteCurrent();
    EXPECT_TRUE(FReported.isEmpty());
}

TEST_F(ShellFolderTree, AFolderThatCannotBeListedHasNoChildren)
{
    FTree.SetPath(FRoot + "shoots");
    QTreeWidgetItem *shoots = Current();
    // Gone between the listing and the expansion.
    QTreeWidgetItem *empty = shoots->child(1);
    // The children are sorted, "2024" before "empty"; the check guards the index before the folder
    // is removed under the node.
    ASSERT_EQ(empty->text(0), "empty");
    QDir(FFolder.File("shoots/empty")).removeRecursively();
    empty->setExpanded(true);
    EXPECT_EQ(empty->childCount(), 0);
    // Locked: without read permission its folders cannot be listed (root may read anyway).
    QDir().mkpath(FFolder.File("shoots/locked/inside"));
    QFile::setPermissions(FFolder.File("shoots/locked"), QFileDevice::Permissions());
    // The folder was made after "shoots" had been listed, so reaching it also shows that SetPath
    // is not bound to the earlier child list.
    FTree.SetPath(FRoot + "shoots/locked");
    const QTreeWidgetItem *locked = Current();
    EXPECT_EQ(locked->text(0), "locked");
    // For root the permission bits do not stop the listing and "inside" appears; any other user
    // gets no children.
    EXPECT_EQ(locked->childCount(), geteuid() == 0 ? 1 : 0);
    // Given back so that the folder can be listed and removed again when the temporary directory
    // is cleaned up.
    QFile::setPermissions(FFolder.File("shoots/locked"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(ShellFolderTree, AClickReportsTheFolderWhenSomeoneListens)
{
    FTree.resize(300, 400);
    FTree.show();
    // The click below needs the item's position on screen, so the window has to be shown and laid
    // out first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&FTree));
    FTree.SetPath(FRoot + "shoots");
    QTreeWidgetItem *year = Current()->child(0);
    FReported.clear();
    const QRect area = FTree.Tree()->visualItemRect(year);
    // visualItemRect gives viewport coordinates, so the click goes to the viewport and not to the
    // tree widget itself.
    QTest::mouseClick(FTree.Tree()->viewport(), Qt::LeftButton, {}, area.center());
    EXPECT_EQ(FReported, QStringList{FRoot + "shoots/2024/"});
    EXPECT_EQ(FTree.Path(), FRoot + "shoots/2024/");

    // Nobody listening: the click only selects.
    brxTShellFolderTree quiet;
    quiet.InitRootFolders();
    quiet.resize(300, 400);
    quiet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&quiet));
    quiet.SetPath(FRoot + "shoots/empty");
    QTreeWidgetItem *shoots = quiet.Tree()->currentItem()->parent();
    QTest::mouseClick(quiet.Tree()->viewport(), Qt::LeftButton, {}, quiet.Tree()->visualItemRect(shoots).center());
    EXPECT_EQ(quiet.Tree()->currentItem(), shoots);
    // With no receiver connected, the click moves the current item but leaves Path() at the folder
    // set before, unlike the connected tree above.
    EXPECT_EQ(quiet.Path(), FRoot + "shoots/empty");
}

TEST_F(ShellFolderTree, SelectionTakesTheSkinsHighlightColours)
{
    const vtest::ThemeFolder themes;
    BRXTsSkinManager manager;
    manager.SetSkinDirectory(themes.Path());
    manager.SetSkinName(BRXTsSkinManager::DefaultThemeName);
    manager.SetActive(true);
    FTree.SetSkinManager(&manager);
    EXPECT_TRUE(manager.IsClient(&FTree));
    FTree.SetColors();
    const QPalette colours = FTree.Tree()->palette();
    // Both groups are checked because Qt paints a window without focus from the inactive one, and
    // the selection should look the same there.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        EXPECT_EQ(colours.color(group, QPalette::Highlight), delphi::ColorToQColor(manager.SkinColors().HighlightColor()));
        EXPECT_EQ(colours.color(group, QPalette::HighlightedText),
                  delphi::ColorToQColor(manager.SkinColors().HighlightFontColor()));
    }
    EXPECT_EQ(FTree.Tree()->frameShape(), QFrame::NoFrame);
    // The manager is local while the tree belongs to the fixture and lives longer, so the tree has
    // to let go of it before this scope ends.
    FTree.SetSkinManager(nullptr);
    EXPECT_FALSE(manager.IsClient(&FTree));
}

} // namespace
