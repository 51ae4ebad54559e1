/*
 * Tests the rule storage, which keeps one text line per control with the states that disable it
 * and the states that hide it. Lines are parsed from and built into semicolon-separated fields,
 * updated by key, and written to or read from a file in several encodings. The last fixture runs
 * the same storage through the state manager, where the environment and the database connection
 * decide whether saving and loading take place.
 */
#include "FakeMainWindow.h"
#include "FakeRefreshClock.h"

#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/BRXTGuiStorage.h"
#include "tests/support/TempFolder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives an empty array, so a comparison with the expected bytes fails
// instead of the test breaking off.
QByteArray ReadAll(const QString &APath)
{
    QFile file(APath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(GuiStorageLine, ParsesAndBuildsTheFourFields)
{
    // The first field is the key, the second the disabling states and the fourth the hiding ones;
    // the third is empty. Commas, blanks and quotes all separate names, so the mixed list gives
    // three clean entries.
    const auto lists = BRXTGuiStorageStateList::FromLine(
        QStringLiteral("frmMain.pnl.btnGo;gsCamBusy, \"gsStartingUp\" gsConnecting;;gsNikon;"));
    EXPECT_EQ(lists.FStateListDisabled, (QStringList{"gsCamBusy", "gsStartingUp", "gsConnecting"}));
    EXPECT_EQ(lists.FStateListHidden, QStringList{"gsNikon"});
    EXPECT_EQ(BRXTGuiStorageStateList::KeyOf(QStringLiteral("frmMain.btnGo;a;;b;")),
              QStringLiteral("frmMain.btnGo"));
    EXPECT_EQ(BRXTGuiStorageStateList::BuildLine(QStringLiteral("frmMain.x"), {"a", "b"}, {}),
              QStringLiteral("frmMain.x;a,b;;;"));
    // The four semicolons are written even when both lists are empty. A line ending in ";;;;" is
    // therefore one without rules.
    EXPECT_EQ(BRXTGuiStorageStateList::BuildLine(QStringLiteral("frmMain.x"), {}, {}),
              QStringLiteral("frmMain.x;;;;"));
}

TEST(GuiStorage, UpdateReplacesTheCaseSensitiveKeyAndMovesItLast)
{
    BRXTGuiStorage storage;
    storage.UpdateStorage(QStringLiteral("frmMain.btnA"), {"gsCamBusy"}, {});
    storage.UpdateStorage(QStringLiteral("frmMain.btnB"), {}, {"gsNikon"});
    storage.UpdateStorage(QStringLiteral("frmMain.BTNA"), {"gsPro"}, {}); // another key
    // An update removes the old line and appends the new one, so the order becomes btnB, BTNA,
    // btnA. The keys differ by case, which leaves BTNA untouched and the total at three.
    storage.UpdateStorage(QStringLiteral("frmMain.btnA"), {"gsStartingUp"}, {"gsCanon"});

    ASSERT_EQ(storage.Entries().size(), 3u);
    EXPECT_EQ(storage.Entries()[0].FLine, QStringLiteral("frmMain.btnB;;;gsNikon;"));
    EXPECT_EQ(storage.Entries()[1].FLine, QStringLiteral("frmMain.BTNA;gsPro;;;"));
    EXPECT_EQ(storage.Entries()[2].FLine, QStringLiteral("frmMain.btnA;gsStartingUp;;gsCanon;"));
    EXPECT_EQ(storage.Entries()[2].FLists.FStateListHidden, QStringList{"gsCanon"});
}

TEST(GuiStorage, SaveDropsLinesWithoutRulesAndEndsEveryLineWithCrLf)
{
    vtest::TempFolder folder;
    BRXTGuiStorage storage;
    storage.UpdateStorage(QStringLiteral("frmMain.btnA"), {"gsCamBusy"}, {});
    storage.UpdateStorage(QStringLiteral("frmMain.btnEmpty"), {}, {});
    storage.UpdateStorage(QStringLiteral("frmMain.lblÄ"), {}, {"gsNikon"});
    const QString path = folder.File(QStringLiteral("State.tst"));
    ASSERT_TRUE(storage.Save(path));

    const QByteArray bytes = ReadAll(path);
    // The text is written as UTF-8 without a byte order mark, so the umlaut takes the two bytes C3
    // 84. The label's line has just three semicolons in a row and is kept, while btnEmpty is gone.
    EXPECT_EQ(bytes, QByteArray("frmMain.btnA;gsCamBusy;;;\r\nfrmMain.lbl\xC3\x84;;;gsNikon;\r\n"));
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_FALSE(bytes.contains(";;;;"));
    // Saving removes the line without rules from memory as well: three updates leave two entries.
    EXPECT_EQ(storage.Entries().size(), 2u);
}

TEST(GuiStorage, LoadHonoursByteOrderMarksAndFallsBackToWindows1252)
{
    struct Case
    {
        const char *FWhat;
        QByteArray FBytes;
    };
    // The euro sign tells the encodings apart. In Windows-1252 it is the single byte 80, which
    // cannot begin a UTF-8 character, so that file has to be read through the fallback.
    const QString line = QStringLiteral("frmMain.lbl\u20AC\u00C4;gsCamBusy;;gsNikon;");
    QByteArray utf16le("\xFF\xFE", 2);
    utf16le.append(reinterpret_cast<const char *>(line.utf16()), line.size() * 2);
    // The length is given because the text contains null bytes, at which a plain C string would
    // end.
    utf16le.append("\r\0\n\0", 4);
    QByteArray utf16be("\xFE\xFF", 2);
    // Writes the high byte of each unit first. No line ending is added, so this case also covers a
    // last line that is not terminated.
    for (const QChar c : line)
        utf16be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    const Case cases[] = {
        {"utf-8 without mark", line.toUtf8() + "\r\n"},
        {"utf-8 with mark", "\xEF\xBB\xBF" + line.toUtf8() + "\r\n"},
        {"utf-16le", utf16le},
        {"utf-16be", utf16be},
        {"windows-1252", QByteArray("frmMain.lbl\x80\xC4;gsCamBusy;;gsNikon;\r\n")},
        {"bare line feeds", line.toUtf8() + "\n"},
    };
    vtest::TempFolder folder;
    for (const Case &c : cases) {
        // Each case overwrites the same file and loads it into a fresh storage, so nothing carries
        // over from the case before.
        const QString path = folder.Write(QStringLiteral("State.tst"), c.FBytes);
        BRXTGuiStorage storage;
        ASSERT_TRUE(storage.Load(path)) << c.FWhat;
        ASSERT_EQ(storage.Entries().size(), 1u) << c.FWhat;
        // The line must match exactly, which means that neither the byte order mark nor a carriage
        // return may remain in it.
        EXPECT_EQ(storage.Entries()[0].FLine, line) << c.FWhat;
        EXPECT_EQ(storage.Entries()[0].FLists.FStateListDisabled, QStringList{"gsCamBusy"}) << c.FWhat;
    }
}

TEST(GuiStorage, LoadSkipsLinesWithoutRulesAndKeepsFileOrder)
{
    vtest::TempFolder folder;
    const QString path = folder.Write(QStringLiteral("State.tst"),
                                      "frmMain.b;gsPro;;;\r\nfrmMain.none;;;;\r\nfrmMain.a;;;gsNikon;\r\n");
    BRXTGuiStorage storage;
    ASSERT_TRUE(storage.Load(path));
    ASSERT_EQ(storage.Entries().size(), 2u);
    EXPECT_EQ(BRXTGuiStorageStateList::KeyOf(storage.Entries()[0].FLine), QStringLiteral("frmMain.b"));
    EXPECT_EQ(BRXTGuiStorageStateList::KeyOf(storage.Entries()[1].FLine), QStringLiteral("frmMain.a"));
    // A failed load does not keep the earlier content: the two entries loaded above are gone
    // afterwards.
    EXPECT_FALSE(storage.Load(folder.File(QStringLiteral("missing.tst"))));
    EXPECT_TRUE(storage.Entries().empty());
}

// The manager reads and writes "State.tst" in the program folder of the settings.
class ManagerStorageTest : public ::testing::Test
{
protected:
    ManagerStorageTest() : FManager(std::make_unique<FakeRefreshClock>())
    {
        FWindow.Attach(FManager);
        // Set after attaching, which works because the manager asks the environment when it saves
        // or loads. The tests rely on this when they switch FHasSettings later.
        FWindow.FEnvironment.FProgramFolder = FFolder.Path();
    }

    vtest::TempFolder FFolder;
    FakeMainWindow FWindow;
    // Declared last and so destroyed first, while the window it is attached to still exists.
    BRXTGuiStateManager FManager;
};

TEST_F(ManagerStorageTest, SavesOnlyWithSettingsAndLoadsOnlyWithAConnection)
{
    FManager.UpdateStorage(QStringLiteral("frmMain.btnA"), {"gsCamBusy"}, {});
    FManager.UpdateStorage(QStringLiteral("frmMain.btnCleared"), {}, {});
    FWindow.FEnvironment.FHasSettings = false;
    EXPECT_FALSE(FManager.SaveStorage());
    EXPECT_FALSE(QFile::exists(FFolder.File(QStringLiteral("State.tst"))));
    // Once the save has been refused, btnCleared is gone from memory although no file was written,
    // and btnA keeps its rule.
    ASSERT_EQ(FManager.Storage().Entries().size(), 1u) << "a control without rules leaves the storage";
    EXPECT_EQ(FManager.Storage().Entries()[0].FLine, QStringLiteral("frmMain.btnA;gsCamBusy;;;"));

    FWindow.FEnvironment.FHasSettings = true;
    ASSERT_TRUE(FManager.SaveStorage());
    EXPECT_EQ(ReadAll(FFolder.File(QStringLiteral("State.tst"))),
              QByteArray("frmMain.btnA;gsCamBusy;;;\r\n"));

    // Emptied so that whatever appears after loading must have come from the file.
    FManager.Storage().Clear();
    FManager.LoadStorage(); // no database connection yet: no effect
    EXPECT_TRUE(FManager.Storage().Entries().empty());
    // Naming a connection is enough to let the load go ahead; the rules themselves still come from
    // "State.tst".
    FManager.FDBConnection = QStringLiteral("settings");
    FManager.LoadStorage();
    ASSERT_EQ(FManager.Storage().Entries().size(), 1u);
    EXPECT_EQ(FManager.Storage().Entries()[0].FLine, QStringLiteral("frmMain.btnA;gsCamBusy;;;"));
}

} // namespace
