/*
 * Checks the catalogue of state numbers and names that the rules and the designer share. Fixed
 * samples pin the number-to-name lookup, while loops over the whole tables prove that numbers stay
 * unique and that camera display names lead back to their body states. The last test takes the
 * designer's list apart and compares it with those same tables.
 */
#include "foundation/guistate/brxGuiStates.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

TEST(GuiStateCatalogue, StateNames)
{
    struct Case
    {
        int FState;
        const char *FName;
    };
    // The numbers have gaps: 999 is named but 4, 74 and 1000 are not, and such a number comes back
    // inside the unresolved text. Zero is an ordinary state, and -1 is the one negative sample
    // with a name.
    const Case cases[] = {
        {-1, "gsNone"},
        {4, "********Unresolved: 4"},
        {1000, "********Unresolved: 1000"},
        {-5, "********Unresolved: -5"},
        {74, "********Unresolved: 74"},
        {0, "gsNikon"},
        {11, "gsShuttingDown"},
        {125, "gsWorkflowTLCaptureActive"},
        {183, "gsNikonD850"},
        {193, "gsNikonD780"},
        {233, "gsCanon6DMark2"},
        {248, "gsCanon850"},
        {410, "gsContrastFocusResultGood"},
        {999, "gsLVModeGL"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(StateName(c.FState), QLatin1String(c.FName)) << c.FState;
}

TEST(GuiStateCatalogue, NumbersAndNamesAreUnique)
{
    QSet<int> numbers;
    QSet<QString> names;
    for (const auto &s : GuiStateNames()) {
        EXPECT_FALSE(numbers.contains(s.FState)) << s.FState;
        EXPECT_FALSE(names.contains(QLatin1String(s.FName))) << s.FName;
        numbers.insert(s.FState);
        names.insert(QLatin1String(s.FName));
    }
    // The set of numbers is carried over from the first loop, so a body may clash neither with
    // another body nor with a general state.
    for (const auto &b : GuiBodyStates()) {
        EXPECT_FALSE(numbers.contains(b.FState)) << b.FState;
        numbers.insert(b.FState);
    }
    EXPECT_EQ(GuiBodyStates().size(), 99u);
}

TEST(GuiStateCatalogue, BodyStatesFollowTheirDisplayNames)
{
    int nikon = 0;
    int canon = 0;
    for (const auto &b : GuiBodyStates()) {
        const QString display = QString::fromUtf8(b.FDisplayName);
        EXPECT_EQ(BodyStateFromDisplayName(display), b.FState) << b.FDisplayName;
        // In this table 200 divides the makers: Nikon bodies lie below it, Canon bodies from there
        // on.
        if (b.FState < 200) {
            ++nikon;
            ASSERT_TRUE(display.startsWith(QLatin1String("Nikon ")));
            // The six characters of "Nikon " are cut off, so "Nikon D850" must belong to
            // gsNikonD850. The ASSERT above guarantees that prefix. Canon display names such as
            // "5D Mark IV" need not match their state names, so there just the gsCanon prefix is
            // checked.
            EXPECT_EQ(QString::fromLatin1(b.FName), QLatin1String("gsNikon") + display.mid(6));
        } else {
            ++canon;
            EXPECT_TRUE(QString::fromLatin1(b.FName).startsWith(QLatin1String("gsCanon")));
        }
    }
    EXPECT_EQ(nikon, 44);
    EXPECT_EQ(canon, 55);
    EXPECT_EQ(BodyStateFromDisplayName(QStringLiteral("Nikon D850")), 183);
    EXPECT_EQ(BodyStateFromDisplayName(QStringLiteral("5D Mark IV")), 230);
    // The lookup is case-sensitive, and a name it does not find gives gsNone.
    EXPECT_EQ(BodyStateFromDisplayName(QStringLiteral("5d mark iv")), gsNone);
}

TEST(GuiStateCatalogue, DesignerListHoldsHeadersAllNamedStatesAndBodies)
{
    QStringList list(QStringLiteral("kept"));
    ListStateNames(list);
    EXPECT_EQ(list.first(), QStringLiteral("kept")) << "the list is appended to";
    list.removeFirst();

    const QStringList headers = list.filter(QStringLiteral("----"));
    EXPECT_EQ(headers, (QStringList{"---- APP CONTEXT ---", "---- APP STATES ---", "---- WORKFLOWS ---",
                                    "---- TRIGGERS ---", "---- APP ATTRIBUTES ---", "---- NIKON BODIES ---",
                                    "---- CANON BODIES ---"}));
    // removeDuplicates returns how many entries it dropped, so zero means that no text, header or
    // state, occurs twice.
    EXPECT_EQ(list.removeDuplicates(), 0);
    for (const auto &b : GuiBodyStates())
        EXPECT_TRUE(list.contains(QLatin1String(b.FName))) << b.FName;

    // Every name without a number in the list, and only these eight.
    QSet<QString> named;
    for (const auto &s : GuiStateNames())
        named.insert(QLatin1String(s.FName));
    for (const auto &b : GuiBodyStates())
        named.insert(QLatin1String(b.FName));
    QStringList unnumbered;
    for (const QString &name : list) {
        if (!name.startsWith(QLatin1String("----")) && !named.contains(name))
            unnumbered.append(name);
    }
    // Sorted so that the comparison does not depend on where these names stand in the list.
    unnumbered.sort();
    EXPECT_EQ(unnumbered, (QStringList{"gsHasExposureDelay", "gsHasExposureMode", "gsHasExposureStatus",
                                       "gsHasIndicatorDisplay", "gsHasLiveViewISOPinning", "gsHasSaveToCard",
                                       "gsTransferring", "gsWorkflowMotionDetection"}));
    EXPECT_EQ(list.indexOf(QStringLiteral("gsNikonDf")), list.indexOf(QStringLiteral("gsNikon1V3")) + 1);
    // This state closes the list although the last header announces Canon bodies, so a header does
    // not describe everything below it.
    EXPECT_EQ(list.last(), QStringLiteral("gsLVModeGL"));
}

} // namespace
