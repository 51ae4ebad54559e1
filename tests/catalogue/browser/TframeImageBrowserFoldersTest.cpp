// The image browser's folder side: the folder tree, the folder menu, Browse and showing a
// given file.
#include "catalogue/browser/TframeImageBrowser.h"

#include "catalogue/views/brxTShellFolderTree.h"
#include "catalogue/views/brxTThumbnailController.h"
#include "foundation/help/brxTUrlOpener.h"
#include "platform/dataset/brxTDataSet.h"
#include "tests/catalogue/browser/ImageBrowserFixture.h"
#include "tests/support/dialogs/AnsweringDialogService.h"
#include "tests/support/dialogs/DialogServiceScope.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using vtest::AnsweringDialogService;
using vtest::WaitFor;

// Keeps the addresses the program would have opened.
class RecordingUrlOpener : public brxTUrlOpener
{
public:
    // Holds a reference to the caller's list, so the list has to outlive the time this opener is
    // installed.
    explicit RecordingUrlOpener(QList<QUrl> &AOpened) : FOpened(AOpened) {}
    void Open(const QUrl &AUrl) override { FOpened << AUrl; }

private:
    QList<QUrl> &FOpened;
};

// While it lives, a plain file stands where the desktop's trash folder goes, so nothing can be
// moved to the trash.
class TrashBlocker
{
public:
    TrashBlocker()
    {
        // An existing trash folder is moved aside first, because a file cannot be opened for
        // writing where a directory stands.
        if (QFileInfo::exists(FTrash))
            QDir().rename(FTrash, FAside);
        QFile block(FTrash);
        EXPECT_TRUE(block.open(QIODevice::WriteOnly));
    }
    ~TrashBlocker()
    {
        // The blocking file has to go before the rename, which does not overwrite an existing
        // target. Without a folder set aside, nothing is put back.
        QFile::remove(FTrash);
        if (QFileInfo::exists(FAside))
            QDir().rename(FAside, FTrash);
    }

private:
    // The path is built from XDG_DATA_HOME alone, so the test environment has to set it. FAside is
    // derived from this field and is therefore declared after it.
    const QString FTrash = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) + QStringLiteral("/Trash");
    const QString FAside = FTrash + QStringLiteral(".aside");
};

class ImageBrowserFolders : public vtest::ImageBrowserOnCaptures
{
protected:
    QString Current() { return Query().Value(QStringLiteral("SRC_FILE_NAME")).toString(); }
    QString TreePath() const { return FFrame->ShellFolderTree->Path(); }
};

TEST_F(ImageBrowserFolders, AddFolderMakesOnlyASingleValidFolderBelowTheOneShown)
{
    // A plain file already holds the name "taken", so creating a folder of that name fails on the
    // disk and not in the name check.
    FFiles.Write("shoot/taken", "a file");
    // Taken one level above the folder shown. The answer "a/../../escape" below shoot/ would
    // resolve to "escape" at this level, so comparing this list again at the end reveals an
    // escape.
    const QStringList before = QDir(FFiles.Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const QString longName(33, QLatin1Char('n'));
    const struct
    {
        QString FAnswer;
        const char *FProblem; // null: the folder is made
    } cases[] = {
        {"..", "The name is not a folder name."},
        {"a/../../escape", "may not hold the character"},
        {longName, "longer than 32 characters"},
        {"taken", "Error Code"},
        {QString(32, QLatin1Char('m')), nullptr},
        {" day two ", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.FAnswer.toStdString());
        // Each case gets a fresh service, so Asked() counts from zero: entry 0 is the name prompt,
        // and entry 1, if present, is the error message.
        vtest::DialogServiceScope<AnsweringDialogService> dialogs;
        dialogs->AnswerString(c.FAnswer);
        const QString shownBefore = FFrame->brxThumbnailController->Path();
        FFrame->mnuFoldersAdd->trigger();
        ASSERT_GE(dialogs->Asked().size(), 1u);
        const auto &input = std::get<brxTInputStringRequest>(dialogs->Asked()[0].FRequest);
        EXPECT_EQ(input.FLines, (QStringList{"Create Folder", "Enter folder name"}));
        EXPECT_EQ(input.FMaxLength, 32);
        EXPECT_TRUE(input.FFileNameRestrictions);
        // The expected path uses the trimmed answer, so " day two " becomes "day two" in the
        // folder. For refused names it is the unresolved text, dots and slashes included, as the
        // message shows it.
        const QString made = FFolder + c.FAnswer.trimmed();
        if (c.FProblem) {
            ASSERT_EQ(dialogs->Asked().size(), 2u);
            const auto &message = std::get<brxTMessageRequest>(dialogs->Asked()[1].FRequest);
            // Three lines are fixed and the fourth carries the reason, which is matched in part
            // because the disk error's wording can vary.
            ASSERT_EQ(message.FLines.size(), 4);
            EXPECT_EQ(message.FLines.mid(0, 3), (QStringList{"Create Folder", "Unable to create folder", made}));
            EXPECT_TRUE(message.FLines[3].contains(QLatin1String(c.FProblem))) << message.FLines[3].toStdString();
            EXPECT_EQ(FFrame->brxThumbnailController->Path(), shownBefore) << "the tree stays";
        } else {
            EXPECT_EQ(dialogs->Asked().size(), 1u);
            EXPECT_TRUE(QFileInfo(made).isDir());
            EXPECT_EQ(FFrame->brxThumbnailController->Path(), made + "/") << "the tree goes to the new folder";
            // Success moved the tree into the new folder; without going back, the next name would
            // be created inside it.
            FFrame->ShellFolderTree->SetPath(FFolder);
        }
    }
    EXPECT_EQ(QDir(FFiles.Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before)
        << "nothing is made beside or above the folder";
    EXPECT_TRUE(QFileInfo(FFolder + "taken").isFile());

    // Cancelled: nothing is made, nothing is said.
    vtest::DialogServiceScope<AnsweringDialogService> dialogs;
    // An empty optional stands for a cancelled prompt, unlike an empty string, which would be an
    // answer.
    dialogs->AnswerString(std::nullopt);
    const QStringList inside = QDir(FFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    FFrame->mnuFoldersAddClick();
    EXPECT_EQ(dialogs->Asked().size(), 1u);
    EXPECT_EQ(QDir(FFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), inside);
}

TEST_F(ImageBrowserFolders, DeleteFolderTrashesExactlyTheFolderShownAndIsDisabledAtTheRoot)
{
    // The two folders differ only in case, which needs a case-sensitive file system. Text files
    // are not listed as captures, hence the zero rows awaited below.
    FFiles.Write("shoot/Stack/note.txt", "upper");
    FFiles.Write("shoot/stack/note.txt", "lower");
    const QString upper = FFolder + "Stack";
    ShowFolder(upper + "/", 0);
    // The popup handler updates the enabled state of the menu items, so it is called before the
    // state is read.
    FFrame->pumFoldersPopup();
    EXPECT_TRUE(FFrame->mnuFoldersDelete->isEnabled());

    vtest::DialogServiceScope<AnsweringDialogService> dialogs;
    dialogs->AnswerConfirm(false);
    FFrame->mnuFoldersDelete->trigger();
    ASSERT_EQ(dialogs->Asked().size(), 1u);
    EXPECT_EQ(std::get<brxTConfirmRequest>(dialogs->Asked()[0].FRequest).FLines,
              (QStringList{"Delete Folder", "Are you sure you would to move this folder and contents to the recycle bin?",
                           upper}));
    EXPECT_TRUE(QFileInfo(upper).isDir()) << "No keeps the folder";

    // The same service stays in place for the whole test, so its count of questions keeps growing:
    // one for No, two after Yes.
    dialogs->AnswerConfirm(true);
    FFrame->mnuFoldersDeleteClick();
    EXPECT_FALSE(QFileInfo::exists(upper));
    EXPECT_TRUE(QFileInfo(FFolder + "stack/note.txt").isFile()) << "the sibling differing only in case survives";
    EXPECT_EQ(TreePath(), FFolder) << "the tree goes to the parent";
    EXPECT_EQ(FFrame->brxThumbnailController->Path(), FFolder);
    EXPECT_TRUE(WaitFor([&] { return Names().size() == 4; }));

    FFrame->ShellFolderTree->SetPath("/");
    FFrame->pumFoldersPopup();
    EXPECT_FALSE(FFrame->mnuFoldersDelete->isEnabled());
    // Triggering a disabled action does nothing, so the handler is called directly to show that it
    // refuses the root by itself.
    FFrame->mnuFoldersDeleteClick();
    EXPECT_EQ(dialogs->Asked().size(), 2u) << "nothing is asked at the root";
}

TEST_F(ImageBrowserFolders, AFolderThatCannotGoToTheTrashIsReportedAndKeepsItsNode)
{
    FFiles.Write("shoot/keep/note.txt", "kept");
    const QString keep = FFolder + "keep";
    ShowFolder(keep + "/", 0);
    vtest::DialogServiceScope<AnsweringDialogService> dialogs;
    dialogs->AnswerConfirm(true);
    {
        // The block ends right after the attempt, so the trash is back in place before the checks,
        // even if one of them ends the test.
        TrashBlocker blocked;
        FFrame->mnuFoldersDeleteClick();
    }
    EXPECT_TRUE(QFileInfo(keep + "/note.txt").isFile());
    // The first entry is the confirmation and the second is the report of the failed move.
    ASSERT_EQ(dialogs->Asked().size(), 2u);
    const auto &message = std::get<brxTMessageRequest>(dialogs->Asked()[1].FRequest);
    EXPECT_EQ(message.FLines, (QStringList{"Delete Folder", "Unable to move the folder to the recycle bin.", keep}));
    EXPECT_EQ(TreePath(), keep + "/") << "the node stays";
    EXPECT_EQ(FFrame->brxThumbnailController->Path(), keep + "/");

    // The folder is watched again: a capture put there is listed.
    WriteJpeg("shoot/keep/IMG_0300.JPG", "2024:05:05 12:00:00");
    EXPECT_TRUE(WaitFor([&] { return Names() == QStringList{"IMG_0300.JPG"}; }));
}

TEST_F(ImageBrowserFolders, RefreshListsTheSubFoldersTheDiskHoldsNow)
{
    // Reads the child nodes of the tree's current item as they are now, and gives an empty list
    // when no item is current.
    const auto children = [&] {
        QStringList names;
        const QTreeWidgetItem *node = FFrame->ShellFolderTree->Tree()->currentItem();
        for (int i = 0; node && i < node->childCount(); ++i)
            names << node->child(i)->text(0);
        return names;
    };
    EXPECT_TRUE(children().isEmpty());
    ASSERT_TRUE(QDir().mkpath(FFolder + "later"));
    EXPECT_TRUE(children().isEmpty()) << "the tree shows what it read";
    FFrame->mnuFoldersRefresh->trigger();
    EXPECT_EQ(children(), QStringList{"later"});
    EXPECT_EQ(FFrame->brxThumbnailController->Path(), FFolder) << "the folder shown stays";
}

TEST_F(ImageBrowserFolders, ExploreOpensTheParentAndTheStackingExportRunsOnlyWhenAllowed)
{
    QList<QUrl> opened;
    // Install hands back the opener it replaces. Putting that one back before the test ends keeps
    // the recorder from being used after its list is gone.
    auto previous = brxTUrlOpener::Install(std::make_unique<RecordingUrlOpener>(opened));
    FFrame->mnuFoldersExplore->trigger();
    brxTUrlOpener::Install(std::move(previous));
    // The folder shown is "shoot" directly below the fixture's folder, so its parent is the
    // fixture's folder itself; cleanPath brings the path to a form without a trailing slash.
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(QDir::cleanPath(FFiles.Path()))});

    // A stand-in for the stacking program that logs its arguments, one a line.
    const QString log = FFiles.File("stacker.log");
    // The script appends to the log, so a wrongly started run would add its lines to those of the
    // allowed one instead of being overwritten.
    const QString program = FFiles.Write("stacker.sh", QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done >> '%1'\n")
                                                           .arg(log)
                                                           .toUtf8());
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const struct
    {
        // Each row breaks one condition: subfolders not allowed, no program set, a program that
        // does not exist, and a folder in place of a program.
        QString FProgram;
        bool FSubfolders;
    } refused[] = {{program, false}, {QString(), true}, {FFiles.File("missing.sh"), true}, {FFolder, true}};
    for (const auto &c : refused) {
        FSettings.FFocusStackZSPath = c.FProgram;
        FHost.FSubfolders = c.FSubfolders;
        FFrame->mnuFoldersExportZS->trigger();
    }
    FSettings.FFocusStackZSPath = program;
    FHost.FSubfolders = true;
    FFrame->mnuFoldersExportZSClick();
    // Until the script has created the log, opening it fails and the result is an empty list,
    // which lets the wait below go on polling.
    const auto lines = [&] {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts)
                                              : QStringList();
    };
    ASSERT_TRUE(WaitFor([&] { return lines().size() >= 2; }));
    // Exactly two lines means one run with two arguments. The folder is passed without its
    // trailing slash, so one character is chopped off.
    EXPECT_EQ(lines(), (QStringList{"-noSplashScreen", FFolder.chopped(1)})) << "run once, the folder one argument";
}

TEST_F(ImageBrowserFolders, SetPathWithTargetMovesToTheRowOrToTheFolderAndThenTheRow)
{
    // The rows of this folder are already loaded, so the move happens within the call and needs no
    // wait. The next call leaves out the trailing slash and still counts as the same folder.
    FFrame->SetPathWithTarget(FFolder, "DSC_0003.NEF");
    EXPECT_EQ(Current(), QStringLiteral("DSC_0003.NEF"));
    FFrame->SetPathWithTarget(FFolder.chopped(1), "IMG_0002.CR2");
    EXPECT_EQ(Current(), QStringLiteral("IMG_0002.CR2"));
    EXPECT_EQ(TreePath(), FFolder) << "the folder shown stays";
    EXPECT_TRUE(FFrame->brxThumbnailController->FTarget.isEmpty());

    WriteJpeg("other/IMG_0201.JPG", "2024:06:01 12:00:00");
    WriteJpeg("other/IMG_0202.JPG", "2024:06:02 12:00:00");
    const QString other = FFiles.File("other");
    FFrame->SetPathWithTarget(other, "IMG_0202.JPG");
    EXPECT_EQ(TreePath(), other);
    // Another folder's rows arrive later, so the target can be reached only after loading. The
    // wait asks for both the row count and the current name, and FTarget must be empty once the
    // row is found.
    ASSERT_TRUE(WaitFor([&] { return Names().size() == 2 && Current() == QLatin1String("IMG_0202.JPG"); }))
        << Names().join(",").toStdString() << " at " << Current().toStdString();
    EXPECT_TRUE(FFrame->brxThumbnailController->FTarget.isEmpty());

    FFrame->SetPathWithTarget(FFolder, "MVI_0004.MOV");
    ASSERT_TRUE(WaitFor([&] { return Names().size() == 4 && Current() == QLatin1String("MVI_0004.MOV"); }))
        << Names().join(",").toStdString() << " at " << Current().toStdString();
}

TEST_F(ImageBrowserFolders, BrowseStartsAtTheRecentFolderAndMovesTheTreeToTheChosenOne)
{
    WriteJpeg("picked/IMG_0400.JPG", "2024:07:01 12:00:00");
    const QString picked = FFiles.File("picked");
    // Answers are taken from the front: the first Browse is cancelled and the second one picks the
    // folder.
    FHost.FFolders.push_back(std::nullopt);
    FHost.FFolders.push_back(picked);
    FFrame->mnuThumbsBrowse->trigger();
    EXPECT_EQ(FSettings.FImageBrowserRecentPath, FFolder) << "cancelled: nothing changes";
    EXPECT_EQ(Names().size(), 4);
    FFrame->mnuThumbsBrowseClick();
    // Both dialogs start at the same folder because the cancelled one left the recent path
    // unchanged.
    EXPECT_EQ(FHost.FFolderRequests, (QStringList{FFolder, FFolder}));
    EXPECT_EQ(TreePath(), picked);
    EXPECT_TRUE(WaitFor([&] { return Names() == QStringList{"IMG_0400.JPG"}; }));
    // The tree keeps the path as it was given, while the recent path is stored with a trailing
    // slash.
    EXPECT_EQ(FSettings.FImageBrowserRecentPath, picked + "/");
}

} // namespace
