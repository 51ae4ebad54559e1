/*
 * Tests how stored rules become the C++ source of the compiled rule table. The tests go from the
 * parts to the whole: reducing a full name, splitting a long literal, composing the rows from a
 * storage, and writing the result to a file. One of them builds the rules kept in the source tree
 * and compares them byte for byte with the compiled table, so the two cannot drift apart
 * unnoticed.
 */
#include "foundation/guistate/BRXTGuiStorage.h"
#include "foundation/guistate/StateManagerDynamic.h"
#include "foundation/guistate/brxTStateManagerBuilder.h"

#include "tests/support/TempFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// An empty text gives an empty list, not a list with one empty name.
QStringList Names(const char *AText)
{
    return QString::fromLatin1(AText).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

TEST(brxTStateManagerBuilder, ReducesAStoredFullNameToItsWindowAndControl)
{
    struct Case
    {
        const char *FFullName;
        const char *FWindow;
        const char *FControl;
        bool FTabVisible;
    };
    // The window is the first part of the name unless frameLiveView occurs in it, which then takes
    // its place; the control is the last part. The tab flag depends on the control name starting
    // with "ts" in either case, so TSFlash is a tab.
    const Case cases[] = {
        {"frmMain.btnConnect", "frmMain", "btnConnect", false},
        {"frmMain.pnlLeft.pnlCamera.btnConnect", "frmMain", "btnConnect", false},
        {"frmMain.pnlLiveView.frameLiveView.btnZoom0", "frameLiveView", "btnZoom0", false},
        {"frmLiveViewExt.pnlHost.frameLiveView.pnlButtons.btnShoot", "frameLiveView", "btnShoot", false},
        {"frameLiveView.btnShoot", "frameLiveView", "btnShoot", false},
        {"frmMain.pnlTabs.pcWorkflows.tsHDR", "frmMain", "tsHDR", true},
        {"frmMain.pcTools.TSFlash", "frmMain", "TSFlash", true},
        {"frmMain.pnlTsHost.btnX", "frmMain", "btnX", false}, // only the target counts
    };
    for (const Case &c : cases) {
        const auto target = brxTStateManagerBuilder::Target(QLatin1String(c.FFullName));
        EXPECT_EQ(target.FWindow, QLatin1String(c.FWindow)) << c.FFullName;
        EXPECT_EQ(target.FControl, QLatin1String(c.FControl)) << c.FFullName;
        EXPECT_EQ(target.FTabVisible, c.FTabVisible) << c.FFullName;
    }
}

TEST(brxTStateManagerBuilder, SplitsALongLiteralOnceAtTheLastCommaWithin250)
{
    // 300 characters whose last comma within the first 250 is the 240th character.
    const QString text = QString(239, QLatin1Char('a')) + QLatin1Char(',') + QString(20, QLatin1Char('b')) +
                         QString(40, QLatin1Char('c'));
    ASSERT_EQ(text.size(), 300);
    const QStringList pieces = brxTStateManagerBuilder::SplitLongLiteral(text);
    ASSERT_EQ(pieces.size(), 2);
    // The cut lies before the comma, so the first piece has the 239 letters and the second has the
    // comma and the 60 letters after it. Joined again, the two give the original text with nothing
    // lost or added.
    EXPECT_EQ(pieces[0].size(), 239);
    EXPECT_EQ(pieces[1].size(), 61);
    EXPECT_TRUE(pieces[1].startsWith(QLatin1Char(',')));
    EXPECT_EQ(pieces.join(QString()), text);

    // Exactly 250 characters still fit into one literal.
    const QString fits(250, QLatin1Char('x'));
    EXPECT_EQ(brxTStateManagerBuilder::SplitLongLiteral(fits), QStringList{fits});

    // Without a comma the cut falls at 250, even in the middle of a name, and the other 350
    // characters stay in one piece.
    const QString noComma(600, QLatin1Char('y'));
    const QStringList cut = brxTStateManagerBuilder::SplitLongLiteral(noComma);
    ASSERT_EQ(cut.size(), 2) << "only one split, however long the rest";
    EXPECT_EQ(cut[0].size(), 250);
    EXPECT_EQ(cut[1].size(), 350);
}

TEST(brxTStateManagerBuilder, WritesOneRowPerLineWithARule)
{
    BRXTGuiStorage storage;
    storage.UpdateStorage(QStringLiteral("frmMain.pnlTabs.pcWorkflows.tsHDR"), Names("gsStartingUp"),
                          Names("gsWorkflowNone,gsWorkflowBurst"));
    storage.UpdateStorage(QStringLiteral("frmMain.pnlLV.frameLiveView.btnZoom3"), Names("gsCamBusy"),
                          Names("gsCanon"));
    // This line has no states, which is why the table below is declared with three rows for four
    // stored lines.
    storage.UpdateStorage(QStringLiteral("frmMain.btnNothing"), {}, {});
    storage.UpdateStorage(QStringLiteral("frmMain.btnAFOnly"), Names("gsCamBusy"), {});

    const QString source = brxTStateManagerBuilder::Source(storage);
    EXPECT_TRUE(source.contains(QStringLiteral("const std::array<brxTGuiRuleRow, 3> Rows{{\n")));
    // The panels drop out of the name, and the flag is true because tsHDR is a tab. The row shows
    // the order of the literals as well: enable states first, visible states second.
    EXPECT_TRUE(source.contains(QStringLiteral("    {\"frmMain\", \"tsHDR\", true,\n"
                                               "     \"gsStartingUp\",\n"
                                               "     \"gsWorkflowNone,gsWorkflowBurst\"},\n\n")));
    EXPECT_TRUE(source.contains(QStringLiteral("    {\"frameLiveView\", \"btnZoom3\", false,\n"
                                               "     \"gsCamBusy\",\n"
                                               "     \"gsCanon\"},\n")));
    // A list without states is written as an empty literal, so the row keeps its full number of
    // fields.
    EXPECT_TRUE(source.contains(QStringLiteral("    {\"frmMain\", \"btnAFOnly\", false,\n"
                                               "     \"gsCamBusy\",\n"
                                               "     \"\"},\n")));
    EXPECT_FALSE(source.contains(QStringLiteral("btnNothing"))) << "two empty lists give no row";
    // Sorted by the stored line without regard to case: btnAFOnly, btnNothing (an empty
    // line only), the live-view button, then the tab.
    EXPECT_LT(source.indexOf(QStringLiteral("btnAFOnly")), source.indexOf(QStringLiteral("btnZoom3")));
    EXPECT_LT(source.indexOf(QStringLiteral("btnZoom3")), source.indexOf(QStringLiteral("tsHDR")));
    // The first line break ends the btnAFOnly row, the second is the empty line after it, and the
    // third comes from btnNothing.
    EXPECT_TRUE(source.contains(QStringLiteral("     \"\"},\n\n\n    {\"frameLiveView\"")))
        << "the line without rules still leaves its empty line";
    EXPECT_FALSE(source.contains(QStringLiteral("processEvents"))) << "a refresh never pumps events";
}

TEST(brxTStateManagerBuilder, WritesALongListAsTwoAdjacentLiterals)
{
    QStringList states;
    // Each name has 10 characters, so n names with their commas take 11n - 1. The loop stops at 28
    // names and 307 characters, since 27 give just 296. The last comma within the first 250 is
    // character 242, which splits the text into 241 and 66 characters.
    for (int i = 0; states.join(QLatin1Char(',')).size() < 300; ++i)
        states << QStringLiteral("gsState%1").arg(i, 3, 10, QLatin1Char('0'));
    BRXTGuiStorage storage;
    storage.UpdateStorage(QStringLiteral("frmMain.cbLong"), states, {});
    const QStringList pieces = brxTStateManagerBuilder::SplitLongLiteral(states.join(QLatin1Char(',')));
    ASSERT_EQ(pieces.size(), 2);
    // No comma stands between the two literals, so C++ joins them into one string; a comma there
    // would turn the second piece into a field of its own.
    EXPECT_TRUE(brxTStateManagerBuilder::Source(storage).contains(
        QStringLiteral("     \"%1\"\n     \"%2\",\n").arg(pieces[0], pieces[1])));
}

TEST(brxTStateManagerBuilder, BuildingTheCheckedInRulesReproducesTheCompiledTable)
{
    const QDir source(QStringLiteral(VANTORIX_SOURCE_DIR));
    BRXTGuiStorage storage;
    ASSERT_TRUE(storage.Load(source.filePath(QStringLiteral("data/root/State.tst"))));
    // Equal counts mean that each stored entry has its row; the comparison of the text below then
    // covers order and content.
    EXPECT_EQ(storage.Entries().size(), GuiRules().size());

    QFile compiled(source.filePath(QStringLiteral("foundation/guistate/StateManagerDynamicRules.cpp")));
    // Opened without the text flag, so the line endings are part of the comparison.
    ASSERT_TRUE(compiled.open(QIODevice::ReadOnly));
    EXPECT_EQ(brxTStateManagerBuilder::Source(storage).toUtf8(), compiled.readAll())
        << "State.tst and the compiled rule table have drifted apart: build the table again with "
           "cmake --build build --target regenerate_state_rules";
}

TEST(brxTStateManagerBuilder, BuildWritesTheFileOrSaysWhyNot)
{
    BRXTGuiStorage storage;
    storage.UpdateStorage(QStringLiteral("frmMain.btnConnect"), Names("gsConnected"), {});
    vtest::TempFolder folder;
    const QString file = folder.File(QStringLiteral("StateManagerDynamicRules.cpp"));
    // The error argument may be left out, as here.
    ASSERT_TRUE(brxTStateManagerBuilder::Build(storage, file));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), brxTStateManagerBuilder::Source(storage).toUtf8());

    QString error;
    // Missing folders are not created: the build returns false and puts the reason into the error
    // text.
    EXPECT_FALSE(brxTStateManagerBuilder::Build(storage, folder.File(QStringLiteral("missing/dir/x.cpp")), &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
