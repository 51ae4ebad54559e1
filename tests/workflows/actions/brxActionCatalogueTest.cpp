/*
 * Checks the action table against its lookups in both directions: id to caption and command word,
 * and each text back to its id. Some tests walk the whole table and so cover added rows, while
 * others pin literal ids and texts, so that a table and lookup that are wrong in the same way
 * still fail. Misses are tested as carefully as hits, since each lookup has its own value for "not
 * found".
 */
#include "workflows/actions/brxActionCatalogue.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

TEST(ActionCatalogue, HoldsEightyOneActionsWithDistinctWordsCaptionsAndPlaces)
{
    const auto rows = brxActionRows();
    ASSERT_EQ(rows.size(), 81u);
    QSet<QString> words, captions;
    QSet<int> places;
    for (const brxTActionRow &row : rows) {
        // A row may have no command word. Without this test its null pointer would enter the set
        // as an empty word and raise the count to 81.
        if (row.FCommand)
            words.insert(QString::fromLatin1(row.FCommand));
        captions.insert(QString::fromLatin1(row.FCaption));
        places.insert(row.FPosition);
    }
    EXPECT_EQ(words.size(), 80);
    EXPECT_EQ(captions.size(), 81);
    EXPECT_EQ(places.size(), 81);
    // 81 distinct places with lowest 0 and highest 80 leave no gap, so a place can serve as an
    // index into the pick list.
    EXPECT_EQ(*std::min_element(places.begin(), places.end()), 0);
    EXPECT_EQ(*std::max_element(places.begin(), places.end()), 80);
}

TEST(ActionCatalogue, EveryLookupRoundTripsOverAllRows)
{
    QStringList pickList;
    FillActionCaptions(pickList);
    ASSERT_EQ(pickList.size(), 81);
    for (const brxTActionRow &row : brxActionRows()) {
        SCOPED_TRACE(row.FId);
        const QString caption = ActionIdToCaption(row.FId);
        EXPECT_EQ(caption, QString::fromLatin1(row.FCaption));
        EXPECT_EQ(CaptionToActionId(caption), row.FId);
        EXPECT_EQ(pickList.at(row.FPosition), caption);
        // Compares addresses, not contents: the lookup must return the table's own row, which is
        // why the loop binds by reference.
        EXPECT_EQ(brxActionRow(row.FId), &row);
        const QString word = ActionIdToCommand(row.FId);
        // This action has a caption but no word, so there is nothing to look up in reverse.
        if (row.FId == 85) {
            EXPECT_TRUE(word.isEmpty());
            continue;
        }
        // The word given out may be mixed case; its upper-case form finds the action.
        EXPECT_EQ(CommandToActionId(word.toUpper()), row.FId);
        EXPECT_EQ(word.toUpper(), QString::fromLatin1(row.FCommand));
    }
}

TEST(ActionCatalogue, FocusStepsGiveTheirWordsInMixedCaseAndTakeThemOnlyInUpperCase)
{
    const struct
    {
        int FId;
        const char *FWord;
    } cases[] = {
        {45, "LV_Focus_Near_Large"},
        {46, "LV_Focus_Near_Small"},
        {47, "LV_Focus_Far_Small"},
        {48, "LV_Focus_Far_Large"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.FWord);
        EXPECT_EQ(ActionIdToCommand(c.FId), QLatin1String(c.FWord));
        // 0 is the word lookup's miss: the very spelling that ActionIdToCommand gives out is
        // refused until it is put in upper case.
        EXPECT_EQ(CommandToActionId(QLatin1String(c.FWord)), 0);
        EXPECT_EQ(CommandToActionId(QString::fromLatin1(c.FWord).toUpper()), c.FId);
    }
    // Every other word is given as it is taken.
    EXPECT_EQ(ActionIdToCommand(1), QStringLiteral("CONNECTX"));
    EXPECT_EQ(ActionIdToCommand(87), QStringLiteral("CYCLE_ASK_TAB"));
}

TEST(ActionCatalogue, IdsWithoutAnActionMissCleanly)
{
    // Covers ids below the range, the gap from 4 to 9, the first id past the last action, 87, and
    // one far beyond.
    for (int id : {-1, 0, 4, 5, 6, 7, 8, 9, 88, 1000}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(brxActionRow(id), nullptr);
        EXPECT_EQ(ActionIdToCaption(id), QStringLiteral("No Action"));
        EXPECT_TRUE(ActionIdToCommand(id).isEmpty());
    }
    EXPECT_TRUE(ActionIdToCommand(85).isEmpty());
    EXPECT_EQ(ActionIdToCaption(85), QStringLiteral("LV - Action Record by Duration"));
}

TEST(ActionCatalogue, TextsThatNameNoActionMissCleanly)
{
    const struct
    {
        const char *FText;
        int FCommandId;
        int FCaptionId;
    } cases[] = {
        {"Connect", 0, 1},
        {"connect", 0, -1},
        {" Connect", 0, -1},
        {"Connect ", 0, -1},
        {"CONNECTX", 1, -1},
        {"connectx", 0, -1},
        {"LV - Action Record by Duration", 0, 85},
        {"No Action", 0, -1},
        {"", 0, -1},
    };
    // A missed word gives 0 and a missed caption -1. Both lookups match exactly, including case
    // and spaces, and do not accept each other's texts: "Connect" is a caption for id 1 but no
    // word, "CONNECTX" the reverse. "No Action", the caption given for unknown ids, does not lead
    // back to an id.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.FText);
        EXPECT_EQ(CommandToActionId(QString::fromLatin1(c.FText)), c.FCommandId);
        EXPECT_EQ(CaptionToActionId(QString::fromLatin1(c.FText)), c.FCaptionId);
    }
}

TEST(ActionCatalogue, PickListOrderIsTheStoredOne)
{
    // The list starts with an entry to show that filling appends and does not clear: 1 + 81 makes
    // 82. Removing that entry lines the indexes up with the places again.
    QStringList list{QStringLiteral("kept")};
    FillActionCaptions(list);
    ASSERT_EQ(list.size(), 82);
    list.removeFirst();
    EXPECT_EQ(list.at(0), QStringLiteral("Connect"));
    EXPECT_EQ(list.at(7), QStringLiteral("Cycles Ask Tab with Current Tab"));
    EXPECT_EQ(list.at(63), QStringLiteral("LV - Action Record by Duration"));
    EXPECT_EQ(list.at(80), QStringLiteral("Post-Capture - Execute"));
}

} // namespace
