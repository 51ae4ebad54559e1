/*
 * Checks how a picture's path is handed to another program, either through a configured command
 * line or through the program the desktop associates with the file. The command line is split into
 * arguments first and the path is put in afterwards. The tests look at the argument list, at what
 * a started script received and at the URL given to the desktop.
 */
#include "catalogue/views/brxTExternalEditor.h"

#include "tests/support/TempFolder.h"
#include "tests/support/WaitFor.h"

#include <QDesktopServices>
#include <QFile>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

TEST(brxTExternalEditor, SplitsFirstThenPutsThePathIntoEachArgument)
{
    // Spaces and both kinds of quotes: split after the replacement, this path would fall apart
    // into several arguments.
    const QString path = QStringLiteral("/pics/my shoot/O'Brien \"best\".jpg");
    const struct
    {
        const char *FLine;
        QStringList FExpected;
    } cases[] = {
        {"gimp %fullimagepath", {"gimp", path}},
        {"gimp %FullImagePath", {"gimp", path}},
        {"\"/opt/my editor/run\" --open=%FULLIMAGEPATH -x", {"/opt/my editor/run", "--open=" + path, "-x"}},
        {"cmp %fullimagepath %fullimagepath", {"cmp", path, path}},
        {"viewer", {"viewer"}},
        {"", {}},
        {"   ", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(brxTExternalEditor::CommandLine(QString::fromLatin1(c.FLine), path), c.FExpected) << c.FLine;
    EXPECT_FALSE(brxTExternalEditor::Run("", path));
}

TEST(brxTExternalEditor, TheStartedProgramGetsThePathAsOneArgument)
{
    const vtest::TempFolder folder;
    const QString record = folder.File("arguments.txt");
    // The script writes to a side file and renames it at the end, so the wait for the record
    // cannot catch it half written.
    const QString script = folder.Write("record args.sh", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.tmp\"\n"
                                                          "mv \"$0.tmp\" \"" + record.toUtf8() + "\"\n");
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString image = QStringLiteral("/pics/my shoot/O'Brien 1.jpg");

    ASSERT_TRUE(brxTExternalEditor::Run("\"" + script + "\" --edit %FullImagePath", image));
    ASSERT_TRUE(vtest::WaitFor([&] { return QFile::exists(record); }));
    QFile file(record);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), "--edit\n" + image + "\n");
}

// Takes the URLs the desktop would open.
class TUrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> FUrls;

public Q_SLOTS:
    // Found by name through the meta-object system, so it has to stay a slot taking a QUrl.
    void Open(const QUrl &AUrl) { FUrls << AUrl; }
};

TEST(brxTExternalEditor, TheAssociatedProgramIsAskedForTheFile)
{
    TUrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "Open");
    const bool opened = brxTExternalEditor::OpenAssociated(QStringLiteral("/pics/my shoot/a b.jpg"));
    // The handler is registered for the whole process but the catcher lives only in this test, so
    // it is removed before the checks.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    EXPECT_TRUE(opened);
    EXPECT_EQ(catcher.FUrls, QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/pics/my shoot/a b.jpg"))});
}

} // namespace

#include "brxTExternalEditorTest.moc"
