/*
 * Checks the translations between Canon camera codes and the texts shown for them, in both
 * directions. One table-driven test walks the full code lists, and the others pin down what a
 * plain round trip can't show: texts shared by two codes, codes and texts without a row, property
 * names, character buffers and the fallback lists. The tests are independent of each other and
 * call the conversion functions directly, with no camera involved.
 */
#include "camera/canon/brxCanonTypes.h"
#include "camera/core/brxTCommand.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <vector>

// Must stay outside the unnamed namespace: GoogleTest finds it by argument-dependent lookup, which
// searches the namespace of QString. Failures then print readable text.
inline void PrintTo(const QString &AText, std::ostream *AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace {

// One code and the text expected for it, parsed from a table's row string.
struct Row
{
    quint32 code;
    QString text;
};

// Rows written as the camera panel's documents list them: 0x48 "100", 0x4B "125", ...
std::vector<Row> Rows(const char *AList)
{
    std::vector<Row> rows;
    // Matches -1 or a hex number, a space and a quoted text, so 0x4B "125" becomes {0x4B, "125"}.
    // Anything that doesn't fit this form is skipped without an error, which is why each table
    // also states its row count.
    static const QRegularExpression item(QStringLiteral("(-1|0x[0-9A-Fa-f]+) \"([^\"]*)\""));
    auto it = item.globalMatch(QString::fromUtf8(AList));
    while (it.hasNext()) {
        const auto m = it.next();
        // The -1 row stands for the 32-bit value 0xFFFFFFFF. It needs its own branch because an
        // unsigned parse would reject the minus sign and return 0.
        const quint32 code =
            m.captured(1) == QLatin1String("-1") ? 0xFFFFFFFFu : m.captured(1).toUInt(nullptr, 16);
        rows.push_back({code, m.captured(2)});
    }
    return rows;
}

// One conversion pair with its expected rows. The std::function members let the shutter and
// aperture cases wrap their two-argument reverse functions in lambdas that always ask for third
// steps.
struct TableCase
{
    const char *name;
    std::function<QString(quint32)> forward;
    std::function<quint32(const QString &)> reverse;
    // Number of rows the string must yield, the -1 row included where there is one.
    std::size_t count;
    const char *rows;
};

const TableCase Tables[] = {
    {"ISO", EdsISOToText, EdsTextToISO, 28,
     R"(0x0 "A", 0x28 "6", 0x30 "12", 0x38 "25", 0x40 "50", 0x48 "100", 0x4B "125", 0x4D "160", 0x50 "200",
     0x53 "250", 0x55 "320", 0x58 "400", 0x5B "500", 0x5D "640", 0x60 "800", 0x63 "1000", 0x65 "1250",
     0x68 "1600", 0x6B "2000", 0x6D "2500", 0x70 "3200", 0x73 "4000", 0x75 "5000", 0x78 "6400", 0x80 "12800",
     0x88 "25600", 0x90 "51200", -1 "Not valid/no settings changes")"},
    {"Tv", EdsTvToText, [](const QString &AText) { return EdsTextToTv(AText, true); }, 75,
     R"(0xC "Bulb", 0x10 "30", 0x13 "25", 0x14 "20", 0x15 "20", 0x18 "15", 0x1B "13", 0x1C "10", 0x1D "10",
     0x20 "8", 0x23 "6", 0x24 "6", 0x25 "5", 0x28 "4", 0x2B "3.2", 0x2C "3", 0x2D "2.5", 0x30 "2", 0x33 "1.6",
     0x34 "1.5", 0x35 "1.3", 0x38 "1", 0x3B "0.8", 0x3C "0.7", 0x3D "0.6", 0x40 "0.5", 0x43 "0.4", 0x44 "0.3",
     0x45 "0.3", 0x48 "1/4", 0x4B "1/5", 0x4C "1/6", 0x4D "1/6", 0x50 "1/8", 0x53 "1/10", 0x54 "1/10",
     0x55 "1/13", 0x58 "1/15", 0x5B "1/20", 0x5C "1/20", 0x5D "1/25", 0x60 "1/30", 0x63 "1/40", 0x64 "1/45",
     0x65 "1/50", 0x68 "1/60", 0x6B "1/80", 0x6C "1/90", 0x6D "1/100", 0x70 "1/125", 0x73 "1/160",
     0x74 "1/180", 0x75 "1/200", 0x78 "1/250", 0x7B "1/320", 0x7C "1/350", 0x7D "1/400", 0x80 "1/500",
     0x83 "1/640", 0x84 "1/750", 0x85 "1/800", 0x88 "1/1000", 0x8B "1/1250", 0x8C "1/1500", 0x8D "1/1600",
     0x90 "1/2000", 0x93 "1/2500", 0x94 "1/3000", 0x95 "1/3200", 0x98 "1/4000", 0x9B "1/5000", 0x9C "1/6000",
     0x9D "1/6400", 0xA0 "1/8000", -1 "Not valid/no settings changes")"},
    {"Av", EdsAvToText, [](const QString &AText) { return EdsTextToAv(AText, true); }, 54,
     R"(0x8 "1", 0xB "1.1", 0xC "1.2", 0xD "1.2", 0x10 "1.4", 0x13 "1.6", 0x14 "1.8", 0x15 "1.8", 0x18 "2",
     0x1B "2.2", 0x1C "2.5", 0x1D "2.5", 0x20 "2.8", 0x23 "3.2", 0x24 "3.5", 0x25 "3.5", 0x28 "4", 0x2B "4.5",
     0x2C "4.5", 0x2D "5.0", 0x30 "5.6", 0x33 "6.3", 0x34 "6.7", 0x35 "7.1", 0x38 "8", 0x3B "9", 0x3C "9.5",
     0x3D "10", 0x40 "11", 0x43 "13", 0x44 "13", 0x45 "14", 0x48 "16", 0x4B "18", 0x4C "19", 0x4D "20",
     0x50 "22", 0x53 "25", 0x54 "27", 0x55 "29", 0x58 "32", 0x5B "36", 0x5C "38", 0x5D "40", 0x60 "45",
     0x63 "51", 0x64 "54", 0x65 "57", 0x68 "64", 0x6B "72", 0x6C "76", 0x6D "80", 0x70 "91",
     -1 "Not valid/no settings changes")"},
    {"compensation", EdsCompToText, EdsTextToComp, 42,
     "0x0 \"0\", 0x3 \"+1/3\", 0x4 \"+1/2\", 0x5 \"+2/3\", 0x8 \"+1\", 0xB \"+1 1/3\", 0xC \"+1 1/2\", "
     "0xD \"+1 2/3\", 0x10 \"+2\", 0x13 \"+2 1/3\", 0x14 \"+2 1/2\", 0x15 \"+2 2/3\", 0x18 \"+3\", "
     "0x1B \"+3 1/3\", 0x1C \"+3 1/2\", 0x1D \"+3 2/3\", 0x20 \"+4\", 0x23 \"+4 1/3\", 0x24 \"+4 1/2\", "
     "0x25 \"+4 2/3\", 0x28 \"+5\", 0xD8 \"\u20135\", 0xDB \"\u20134 2/3\", 0xDC \"\u20134 1/2\", "
     "0xDD \"\u20134 1/3\", 0xE0 \"\u20134\", 0xE3 \"\u20133 2/3\", 0xE4 \"\u20133 1/2\", "
     "0xE5 \"\u20133 1/3\", 0xE8 \"\u20133\", 0xEB \"\u20132 2/3\", 0xEC \"\u20132 1/2\", "
     "0xED \"\u20132 1/3\", 0xF0 \"\u20132\", 0xF3 \"\u20131 2/3\", 0xF4 \"\u20131 1/2\", "
     "0xF5 \"\u20131 1/3\", 0xF8 \"\u20131\", 0xFB \"\u20132/3\", 0xFC \"\u20131/2\", 0xFD \"\u20131/3\", "
     "-1 \"Not valid/no settings changes\""},
    {"exposure mode", EdsAEModeToText, EdsTextToAEMode, 7,
     R"(0x0 "Program", 0x1 "Shutter Priority", 0x2 "Aperture Priority", 0x3 "Manual", 0x4 "Bulb",
     0x14 "Movie", -1 "Not valid/no settings changes")"},
    {"white balance", EdsWBToText, EdsTextToWB, 18,
     R"(0x0 "Auto", 0x1 "Daylight", 0x2 "Cloudy", 0x3 "Tungsten", 0x4 "Fluorescent", 0x5 "Flash",
     0x6 "Manual 1", 0x8 "Shade", 0x9 "Color Temperature", 0xA "Custom 1", 0xB "Custom 2", 0xC "Custom 3",
     0xF "Manual 2", 0x10 "Manual 3", 0x12 "Manual 4", 0x13 "Manual 5", 0x14 "Custom 4", 0x15 "Custom 5")"},
    {"save target", EdsSaveToToText, EdsTextToSaveTo, 3,
     R"(0x1 "Card only", 0x2 "Computer only", 0x3 "Card and computer")"},
};

// The one-third-step code of a twin text; the Tv and Av reverse cases above ask for them.
const std::vector<quint32> HalfStepTwins = {0x14, 0x1C, 0x24, 0x44, 0x4C, 0x54, 0x5C, // Tv
                                            0xC,  0x14, 0x1C, 0x24, 0x2C, 0x44};      // Av

TEST(CanonTypes, EveryRowMapsBothWays)
{
    for (const TableCase &t : Tables) {
        SCOPED_TRACE(t.name);
        const std::vector<Row> rows = Rows(t.rows);
        // A mistyped row would otherwise drop out of the parse and go untested. As a fatal
        // assertion it also ends the test, so later tables aren't checked.
        ASSERT_EQ(rows.size(), t.count);
        for (const Row &row : rows) {
            SCOPED_TRACE(row.text.toStdString());
            EXPECT_EQ(t.forward(row.code), row.text);
            const quint32 back = t.reverse(row.text);
            if (back != row.code) {
                // Only a twin may come back as its other code; the forward text stays the same.
                EXPECT_EQ(t.forward(back), row.text);
                // Shutter code 0x14 reads "20", and that text comes back as 0x15 because third
                // steps were asked for. Both codes read "20" and 0x14 is in the list, so the row
                // passes. A code outside the list that fails to come back is an error.
                EXPECT_NE(std::find(HalfStepTwins.begin(), HalfStepTwins.end(), row.code),
                          HalfStepTwins.end());
            }
        }
    }
}

// A text with the code expected for each step setting. Both codes are equal where the text belongs
// to one code alone.
struct TwinCase
{
    const char *text;
    quint32 halfSteps;
    quint32 thirdSteps;
};

TEST(CanonTypes, TwinsPickTheirCodeByTheStepSetting)
{
    // The third-step code isn't always the higher one: "20" gives 0x15 instead of 0x14, but "6"
    // gives 0x23 instead of 0x24. The last entry, "1/8", has a single code and must ignore the
    // setting.
    const TwinCase tv[] = {{"20", 0x14, 0x15},   {"10", 0x1C, 0x1D},  {"6", 0x24, 0x23},
                           {"0.3", 0x44, 0x45},  {"1/6", 0x4C, 0x4D}, {"1/10", 0x54, 0x53},
                           {"1/20", 0x5C, 0x5B}, {"1/8", 0x50, 0x50}};
    for (const TwinCase &c : tv) {
        SCOPED_TRACE(c.text);
        // False asks for the half-step code, true for the third-step code.
        EXPECT_EQ(EdsTextToTv(QString::fromLatin1(c.text), false), c.halfSteps);
        EXPECT_EQ(EdsTextToTv(QString::fromLatin1(c.text), true), c.thirdSteps);
    }
    const TwinCase av[] = {{"1.2", 0xC, 0xD},   {"1.8", 0x14, 0x15}, {"2.5", 0x1C, 0x1D}, {"3.5", 0x24, 0x25},
                           {"4.5", 0x2C, 0x2B}, {"13", 0x44, 0x43},  {"5.6", 0x30, 0x30}};
    for (const TwinCase &c : av) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(EdsTextToAv(QString::fromLatin1(c.text), false), c.halfSteps);
        EXPECT_EQ(EdsTextToAv(QString::fromLatin1(c.text), true), c.thirdSteps);
    }
}

// The conversion runs while the case array is being built, so a case holds a finished result and
// not a call.
struct SentinelCase
{
    const char *name;
    QString actual;
    QString expected;
};

// Tables differ in how they show a code they don't know. Shutter, aperture and compensation give
// "N/A", while the others give a star and the number. ISO and save target print it signed, so
// 0xFFFFFFFE becomes "*-2", but exposure mode and white balance print it unsigned, as
// "*4294967294". White balance and save target have no row for 0xFFFFFFFF, so that code takes the
// same path there.
TEST(CanonTypes, CodesWithoutARowGiveTheTablesSentinel)
{
    const SentinelCase cases[] = {
        {"ISO unknown", EdsISOToText(0x7), QStringLiteral("*7")},
        {"ISO negative", EdsISOToText(0xFFFFFFFEu), QStringLiteral("*-2")},
        {"Tv unknown", EdsTvToText(0x7), QStringLiteral("N/A")},
        {"Av unknown", EdsAvToText(0x9), QStringLiteral("N/A")},
        {"compensation unknown", EdsCompToText(0x7), QStringLiteral("N/A")},
        {"AE unknown", EdsAEModeToText(0xFFFFFFFEu), QStringLiteral("*4294967294")},
        {"WB not valid", EdsWBToText(0xFFFFFFFFu), QStringLiteral("*4294967295")},
        {"WB unknown", EdsWBToText(0x7), QStringLiteral("*7")},
        {"save target not valid", EdsSaveToToText(0xFFFFFFFFu), QStringLiteral("*-1")},
        {"save target none", EdsSaveToToText(0), QStringLiteral("*0")},
    };
    for (const SentinelCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, c.expected);
    }
}

struct ReverseCase
{
    const char *name;
    quint32 actual;
    quint32 expected;
};

// Unknown texts give 0xFFFFFFFF, except for white balance and save target, which give 0. For white
// balance 0 is also the code of "Auto". Matching is exact: "5" fails because the aperture table
// writes "5.0", a hyphen is not the en dash, and "Shutter priority" differs in case. The valid
// texts among the cases show that their near misses fail for that reason alone.
TEST(CanonTypes, UnknownTextsGiveTheTablesDefault)
{
    const ReverseCase cases[] = {
        {"ISO", EdsTextToISO(QStringLiteral("150")), 0xFFFFFFFFu},
        {"Tv", EdsTextToTv(QStringLiteral("1/7"), true), 0xFFFFFFFFu},
        {"Av", EdsTextToAv(QStringLiteral("5"), false), 0xFFFFFFFFu},
        {"compensation with hyphen", EdsTextToComp(QStringLiteral("-1")), 0xFFFFFFFFu},
        {"compensation with en dash", EdsTextToComp(QString::fromUtf8("\u20131")), 0xF8},
        {"compensation +3 2/3", EdsTextToComp(QStringLiteral("+3 2/3")), 0x1D},
        {"compensation +3 1/2", EdsTextToComp(QStringLiteral("+3 1/2")), 0x1C},
        {"AE case differs", EdsTextToAEMode(QStringLiteral("Shutter priority")), 0xFFFFFFFFu},
        {"AE shutter priority", EdsTextToAEMode(QStringLiteral("Shutter Priority")), 0x1},
        {"AE bulb", EdsTextToAEMode(QStringLiteral("Bulb")), 0x4},
        {"AE movie", EdsTextToAEMode(QStringLiteral("Movie")), 0x14},
        {"WB N/A", EdsTextToWB(QStringLiteral("N/A")), 0},
        {"save target empty", EdsTextToSaveTo(QString()), 0},
    };
    for (const ReverseCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST(CanonTypes, PropertyIdsGiveTheLibrarysNames)
{
    const std::pair<quint32, const char *> named[] = {
        {0x2, "kEdsPropID_ProductName"},
        {0x9, "kEdsPropID_CFn"},
        {0xB, "kEdsPropID_SaveTo"},
        {0x100, "kEdsPropID_ImageQuality"},
        {0x104, "kEdsPropID_FocusInfo"},
        {0x406, "kEdsPropID_Tv"},
        {0x510, "kEdsPropID_Record"},
        {0xFFFF, "kEdsPropID_Unknown"},
        {0x80000000, "kEdsPropID_AtCapture_Flag"},
    };
    for (const auto &[id, name] : named)
        EXPECT_EQ(EdsPropIDToText(id), QString::fromLatin1(name));
    // An unknown id is shown as a signed decimal: 0x417 is 1047, while 0x90000000 has its top bit
    // set and comes out negative.
    EXPECT_EQ(EdsPropIDToText(0x417), QStringLiteral("UNKNOWN PROPERTY TYPE: 1047"));
    EXPECT_EQ(EdsPropIDToText(0x90000000), QStringLiteral("UNKNOWN PROPERTY TYPE: -1879048192"));

    // Every id of the covered ranges has a name of its own.
    std::vector<quint32> covered = {0x2,   0x4,   0x5,   0x6,   0x7,    0x8,       0x9,   0xB,
                                    0xC,   0xD,   0xE,   0x10,  0x15,   0x20,      0x200, 0x416,
                                    0x418, 0x419, 0x41B, 0x41E, 0x436,  0x50E,     0x510, 0x540,
                                    0x541, 0x545, 0x812, 0x81D, 0xFFFF, 0x80000000};
    for (quint32 id = 0x100; id <= 0x115; ++id)
        covered.push_back(id);
    for (quint32 id :
         {0x300u, 0x301u, 0x302u, 0x500u, 0x501u, 0x502u, 0x503u, 0x504u, 0x515u, 0x516u, 0x517u, 0x518u})
        covered.push_back(id);
    for (quint32 id = 0x400; id <= 0x414; ++id)
        covered.push_back(id);
    for (quint32 id = 0x507; id <= 0x50C; ++id)
        covered.push_back(id);
    for (quint32 id = 0x800; id <= 0x809; ++id)
        covered.push_back(id);
    // Guards the test's own list: 30 single ids, then 22, 12, 21, 6 and 10 from the loops make
    // 101. The name count below relies on this number.
    ASSERT_EQ(covered.size(), 101u);
    QStringList names;
    for (quint32 id : covered) {
        const QString name = EdsPropIDToText(id);
        // The prefix rules out the text for unknown ids, which would otherwise count as a distinct
        // name because it contains the number.
        EXPECT_TRUE(name.startsWith(QStringLiteral("kEdsPropID_"))) << id;
        names.append(name);
    }
    // If two ids shared a name, removing duplicates would leave fewer than 101.
    names.removeDuplicates();
    EXPECT_EQ(names.size(), 101);
}

// The limit is the last index that may be read, not a length: a limit of 3 gives the four
// characters "ABCD". A zero ends the text earlier, which matters in the first case, where the
// limit of 255 is far larger than the 18-byte array. Bytes above 0x7F are read as Latin-1, so 0xE9
// becomes an accented e.
TEST(CanonTypes, CharsStopAtTheFirstZeroOrTheLimit)
{
    const char name[] = "IMG_0001.CR2\0junk";
    EXPECT_EQ(EdsCharsToText(name, 255), QStringLiteral("IMG_0001.CR2"));
    EXPECT_EQ(EdsCharsToText("ABCDEFGH", 3), QStringLiteral("ABCD"));
    EXPECT_EQ(EdsCharsToText("\xE9t\xE9", 10), QString::fromUtf8("\u00E9t\u00E9"));
    // Comparing with == treats a null and an empty QString as equal, so this only requires that no
    // text comes back.
    EXPECT_EQ(EdsCharsToText(nullptr, 10), QString());
}

TEST(CanonTypes, FallbackListsReplaceTheResultList)
{
    brxTCommand cmd;
    // A leftover entry, there to show that the list is replaced and not extended.
    cmd.FResValList = {QStringLiteral("old")};
    AddFallbackTvList(cmd);
    // The shutter table has 75 rows. Without "Bulb", the -1 row and the second code of seven twin
    // texts, 66 remain.
    ASSERT_EQ(cmd.FResValList.size(), 66);
    EXPECT_EQ(cmd.FResValList.first(), QStringLiteral("30"));
    EXPECT_EQ(cmd.FResValList.last(), QStringLiteral("1/8000"));
    EXPECT_FALSE(cmd.FResValList.contains(QStringLiteral("Bulb")));
    EXPECT_FALSE(cmd.FResValList.contains(QStringLiteral("old")));
    // Every entry is a shutter speed the camera knows, in the table's order from long to short.
    quint32 previous = 0;
    for (const QString &text : cmd.FResValList) {
        const quint32 code = EdsTextToTv(text, true);
        // Needs its own check, because 0xFFFFFFFF is larger than any previous code and would pass
        // the order check below.
        EXPECT_NE(code, 0xFFFFFFFFu) << text.toStdString();
        // Strictly rising codes also rule out a text that appears twice.
        EXPECT_GT(code, previous) << text.toStdString();
        previous = code;
    }

    AddFallbackAvList(cmd);
    // 54 aperture rows less the -1 row and six twins. The exact size also shows that the shutter
    // list from the first call is gone.
    ASSERT_EQ(cmd.FResValList.size(), 47);
    EXPECT_EQ(cmd.FResValList.first(), QStringLiteral("1"));
    EXPECT_EQ(cmd.FResValList.last(), QStringLiteral("91"));
    EXPECT_TRUE(cmd.FResValList.contains(QStringLiteral("5.0")));
    // Has to start again, since the shutter codes ended at 0xA0, above the highest aperture code
    // 0x70.
    previous = 0;
    for (const QString &text : cmd.FResValList) {
        const quint32 code = EdsTextToAv(text, false);
        EXPECT_NE(code, 0xFFFFFFFFu) << text.toStdString();
        EXPECT_GT(code, previous) << text.toStdString();
        previous = code;
    }
}

} // namespace
