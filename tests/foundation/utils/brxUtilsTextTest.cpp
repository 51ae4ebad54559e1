/*
 * Pins down the text helpers: list indexes, comma splitting, quoting, number parsing, file names
 * and line wrapping. Most tests walk a table of inputs and results. The two splitters have
 * different rules: SplitCommaText honours quotes and also breaks at blanks, while SplitCommaList
 * breaks at commas and trims the pieces. The wrapping tests measure with the same metrics they
 * pass in, so they need no fixed pixel widths for the glyphs.
 */
#include "foundation/delphi/DelphiErrors.h"
#include "foundation/utils/brxUtils.h"

#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QLocale>

#include <gtest/gtest.h>

namespace {

TEST(brxUtilsText, SafeItemIndexStaysWithinTheList)
{
    // Negative indexes pass through both helpers unchanged. Past the end, SafeItemIndex gives
    // count - 1, which is -1 for an empty list, but ItemIndexOrFirst gives 0 even then, so its
    // result is no proof that an item exists.
    const struct
    {
        int count, index, safe, orFirst;
    } cases[] = {
        {0, 0, -1, 0},
        {0, 3, -1, 0},
        {1, 0, 0, 0},
        {1, 5, 0, 0},
        {3, 2, 2, 2},
        {3, 3, 2, 0},
        {3, 9, 2, 0}, // past the end: the last item, never an index beyond
                      // it
        {3, -1, -1, -1},
        {3, -7, -7, -7},
        {0, -1, -1, -1},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(SafeItemIndex(c.count, c.index), c.safe) << c.count << "/" << c.index;
        EXPECT_EQ(ItemIndexOrFirst(c.count, c.index), c.orFirst) << c.count << "/" << c.index;
    }
    EXPECT_EQ(SafeItemIndex(QStringList{QStringLiteral("a"), QStringLiteral("b")}, 4), 1);
    EXPECT_EQ(ItemIndexOrFirst(QStringList{QStringLiteral("a"), QStringLiteral("b")}, 4), 0);
}

TEST(brxUtilsText, SelectComboTextFallsBackThenSelectsNothing)
{
    QComboBox combo;
    combo.addItems({QStringLiteral("Auto"), QStringLiteral("Daylight"), QStringLiteral("Shade")});
    // The match is case sensitive: "shade" misses "Shade" and goes to the fallback "Auto", index
    // 0. If the fallback is missing too, the result is -1.
    const struct
    {
        const char *text, *fallback;
        int index;
    } cases[] = {
        {"Shade", "Auto", 2}, {"Cloudy", "Daylight", 1}, {"shade", "Auto", 0}, {"Cloudy", "None", -1}};
    for (const auto &c : cases) {
        // Every case starts from the same entry, so none builds on the one before, and the -1 case
        // shows that an existing selection is cleared.
        combo.setCurrentIndex(1);
        SelectComboText(&combo, QString::fromLatin1(c.text), QString::fromLatin1(c.fallback));
        EXPECT_EQ(combo.currentIndex(), c.index) << c.text;
    }
}

TEST(brxUtilsText, CommaTextSplitsAtCommasAndBlanksWithQuotes)
{
    // An empty item counts between two commas and after a final comma, yet "a, " gives just one
    // item because of the blank at the end. Inside quotes a doubled quote stands for a single one.
    const struct
    {
        const char *text;
        QStringList items;
    } cases[] = {
        {"", {}},
        {"a,b", {"a", "b"}},
        {" a , b ", {"a", "b"}},
        {"a b", {"a", "b"}},
        {"\"a b\",c", {"a b", "c"}},
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a", ""}},
        {"a, ", {"a"}},
        {" , a", {"", "a"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SplitCommaText(QString::fromLatin1(c.text)), c.items) << c.text;
}

TEST(brxUtilsText, AnyOfListInBaseListIgnoresLetterCase)
{
    const QStringList base{QStringLiteral("gsCamConnected"), QStringLiteral("gsLiveView"),
                           QStringLiteral("two words")};
    // One matching item is enough. The text is split by the quoting rules first, so two words
    // without quotes become "two" and "words", and neither is in the base list.
    const struct
    {
        const char *text;
        bool found;
    } cases[] = {
        {"", false},
        {"gsCamBusy", false},
        {"gsCamBusy,GSLIVEVIEW", true},
        {"gscamconnected", true},
        {"two words", false}, // blanks separate items
        {"\"TWO WORDS\"", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsAnyOfListInBaseList(QString::fromLatin1(c.text), base), c.found) << c.text;
}

TEST(brxUtilsText, SplitCommaListTrimsAndDropsOnlyAFinalEmptyPiece)
{
    // Only one empty piece at the end is dropped, so "a,," keeps its second piece. The drop is
    // decided before trimming: " " still yields one empty piece, while "" yields none.
    const struct
    {
        const char *text;
        QStringList pieces;
    } cases[] = {
        {"", {}},
        {" a , b ,c", {"a", "b", "c"}},
        {"a,,b", {"a", "", "b"}},
        {",a", {"", "a"}},
        {"a,b,", {"a", "b"}},
        {"a,,", {"a", ""}},
        {" ", {""}},
        {"\tx\x01", {"x"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SplitCommaList(QString::fromLatin1(c.text)), c.pieces) << c.text;
}

TEST(brxUtilsText, SmallTextRules)
{
    QStringList list{QStringLiteral("a"), QStringLiteral("b")};
    PrefixListItems(QStringLiteral("IB."), list);
    EXPECT_EQ(list, (QStringList{QStringLiteral("IB.a"), QStringLiteral("IB.b")}));

    EXPECT_EQ(TrimLower(QStringLiteral("  .JPG\t")), QStringLiteral(".jpg"));
    // Only A to Z are lowered: the accented capitals stay as they are while T becomes t.
    EXPECT_EQ(TrimLower(QStringLiteral("ÉTÉ.NEF")), QStringLiteral("ÉtÉ.nef"));

    // Each quote is doubled, even in text that already has doubled ones, so a text must be quoted
    // exactly once.
    const struct
    {
        const char *text, *quoted;
    } quotes[] = {{"O'Brien", "'O''Brien'"}, {"", "''"}, {"it''s", "'it''''s'"}, {"plain", "'plain'"}};
    for (const auto &q : quotes)
        EXPECT_EQ(QuoteSQLString(QString::fromLatin1(q.text)), QString::fromLatin1(q.quoted)) << q.text;

    EXPECT_EQ(BoolToTrueFalse(true), QStringLiteral("true"));
    EXPECT_EQ(BoolToTrueFalse(false), QStringLiteral("false"));
    // Reading ignores letter case but not blanks, and other words or numbers count as false
    // instead of raising an error.
    const struct
    {
        const char *text;
        bool value;
    } bools[] = {{"true", true},   {"TRUE", true},   {"True", true}, {"yes", false},
                 {" true", false}, {"true ", false}, {"1", false},   {"", false}};
    for (const auto &b : bools)
        EXPECT_EQ(TrueFalseToBool(QString::fromLatin1(b.text)), b.value) << b.text;

    EXPECT_EQ(ColorToHexRGB(delphi::RGB(255, 128, 0)), QStringLiteral("FF8000"));
    // The lowest byte is red: 0x00010203 holds red 03, green 02 and blue 01, which prints as
    // 030201.
    EXPECT_EQ(ColorToHexRGB(0x00010203), QStringLiteral("030201"));

    // The result is (a - b) / 2 rounded towards zero: 5 - 10 is -5 and gives -2, where a right
    // shift would give -3.
    const struct
    {
        int a, b, half;
    } halves[] = {{5, 10, -2}, {10, 5, 2}, {10, 4, 3}, {-3, 0, -1}, {7, 7, 0}};
    for (const auto &h : halves)
        EXPECT_EQ(HalfDifference(h.a, h.b), h.half) << h.a << "," << h.b;
}

TEST(brxUtilsText, FractionToFloatReadsShutterSpeedsWhateverTheLocale)
{
    // A default-constructed QLocale is a copy of the current default. It is kept because
    // setDefault acts on the whole process.
    const QLocale old;
    // French writes a decimal comma, so parsing by the default locale would refuse "0.5" and take
    // "0,5", the reverse of what is expected below.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const struct
    {
        const char *text;
        double value;
    } cases[] = {{"1/250", 0.004}, {" 1 / 4 ", 0.25}, {"0.5", 0.5},
                 {"30", 30.0},     {"2.5/10", 0.25},  {"-1/2", -0.5}};
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(FractionToFloat(QString::fromLatin1(c.text)), c.value) << c.text;
    // A zero divisor is a conversion error, not infinity, however the zero is written. A second
    // slash is refused as well.
    for (const char *bad : {"", "1/", "/2", "a/2", "1/b", "0,5", "1/2/3", "1/0", "1 /0.0"})
        EXPECT_THROW(FractionToFloat(QString::fromLatin1(bad)), delphi::EConvertError) << bad;
    QLocale::setDefault(old);
}

TEST(brxUtilsText, SanitizeFileNameReplacesExactlyTheSpecialCharacters)
{
    // Each special character becomes one underscore, so the length stays the same. Tabs, blanks,
    // accents and brackets are kept.
    const struct
    {
        QString text, sanitized;
    } cases[] = {
        {QStringLiteral("a/b:c*d"), QStringLiteral("a_b_c_d")},
        {QStringLiteral("\"*,/:;<>?\\|"), QStringLiteral("___________")},
        {QStringLiteral("tab\there é.jpg"), QStringLiteral("tab\there é.jpg")},
        {QStringLiteral("a.b-c_d (1)'[]"), QStringLiteral("a.b-c_d (1)'[]")},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(SanitizeFileName(c.text), c.sanitized);
        QString inPlace = c.text;
        SanitizeFileNameInPlace(inPlace);
        EXPECT_EQ(inPlace, c.sanitized);
    }
}

class WrapText : public ::testing::Test
{
protected:
    // The font must stay declared before the metrics: members are initialised in this order, and
    // FMetrics is built from FFont.
    QFont FFont{QStringLiteral("DejaVu Sans"), 10};
    QFontMetrics FMetrics{FFont};
};

TEST_F(WrapText, EmptyTextGivesNoLinesAndShortTextOneLine)
{
    // Blanks at both ends are trimmed before wrapping, so a text of blanks alone has nothing left
    // to put on a line.
    EXPECT_TRUE(WrapTextToWidth(FMetrics, QStringLiteral("   "), 100).isEmpty());
    EXPECT_EQ(WrapTextToWidth(FMetrics, QStringLiteral("  IMG_0001.JPG "), 1000),
              QStringList{QStringLiteral("IMG_0001.JPG")});
}

TEST_F(WrapText, AWideCharacterStillMakesALine)
{
    // No character fits into a width of 1, but each line still takes one, so no text is lost.
    EXPECT_EQ(WrapTextToWidth(FMetrics, QStringLiteral("W"), 1), QStringList{QStringLiteral("W")});
    EXPECT_EQ(WrapTextToWidth(FMetrics, QStringLiteral("WW"), 1),
              (QStringList{QStringLiteral("W"), QStringLiteral("W")}));
}

TEST_F(WrapText, LinesAreTheLongestRunsNarrowerThanTheWidth)
{
    const QString text = QStringLiteral("DSC_4711 copy of the evening shot.NEF");
    for (int width : {30, 55, 80, 150}) {
        const QStringList lines = WrapTextToWidth(FMetrics, text, width);
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_EQ(lines.join(QString()), text) << width; // no blanks lost at the breaks
        // Both sides of every break are checked: a line must be narrower than the width, and
        // adding the next line's first character must reach it. A line of one character may be too
        // wide, so it is exempt from the first check.
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString &line = lines.at(i);
            if (line.size() > 1) {
                EXPECT_LT(FMetrics.horizontalAdvance(line), width) << line.toStdString();
            }
            if (i + 1 < lines.size()) {
                EXPECT_GE(FMetrics.horizontalAdvance(line + lines.at(i + 1).at(0)), width)
                    << line.toStdString();
            }
        }
    }
}

TEST_F(WrapText, SurrogatePairsAreNeverSplit)
{
    // Each of these characters takes two UTF-16 units, so breaking by units would give six lines
    // instead of three.
    const QString text = QStringLiteral("\U0001F600\U0001F600\U0001F600");
    const QStringList lines = WrapTextToWidth(FMetrics, text, 1);
    ASSERT_EQ(lines.size(), 3);
    for (const QString &line : lines)
        EXPECT_EQ(line, QStringLiteral("\U0001F600"));
}

} // namespace
