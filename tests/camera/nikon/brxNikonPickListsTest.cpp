// The choice lists the Nikon driver supplies itself, body by body.

#include "camera/nikon/brxNikonPickLists.h"
#include "camera/core/brxTBody.h"
#include "camera/nikon/brxTNikonProperties.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>

// GoogleTest finds this by argument-dependent lookup, which for QString searches the global
// namespace. Moved into the unnamed namespace below, it would no longer be found, and failed
// comparisons would lose the quoted text.
inline void PrintTo(const QString &AText, std::ostream *AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace {

namespace P = brxNikonPickLists;

// The list each body has, by a letter; a body without a letter has none.
using Lists = std::map<brxTBody, char>;

// Every Nikon body gets the list its letter names (or none); AGet appends a body's list.
void ExpectLists(const char *AName, const Lists &ALetters, const std::map<char, QStringList> &ATexts,
                 const std::function<bool(brxTBody, QStringList &)> &AGet)
{
    // Counts on the Nikon bodies having the enum values from 0 up to the first Canon one. Bodies
    // without a letter are visited too, so a list that turns up for an unexpected body fails as
    // well.
    for (int b = 0; b < brxFirstCanonBody; ++b) {
        const auto body = static_cast<brxTBody>(b);
        SCOPED_TRACE(std::string(AName) + " of " + ConvertBodyToString(body).toStdString());
        // The entry put in beforehand shows that AGet appends: it must still come first
        // afterwards, and stand alone for a body without a list.
        QStringList list{QStringLiteral("kept")};
        const auto letter = ALetters.find(body);
        const bool has = AGet(body, list);
        EXPECT_EQ(has, letter != ALetters.end());
        // A letter missing from ATexts makes at() throw, so a slip in a table fails the test
        // instead of passing as an empty list.
        EXPECT_EQ(list, QStringList{QStringLiteral("kept")} +
                            (letter != ALetters.end() ? ATexts.at(letter->second) : QStringList()));
    }
}

// The digits tell how many presets a body offers, counted from Preset 1; M marks the bodies with
// the single entry Measure.
TEST(NikonPickLists, WhiteBalancePresetsByBody)
{
    const QStringList presets = {"Preset 1", "Preset 2", "Preset 3", "Preset 4", "Preset 5", "Preset 6"};
    Lists bodies = {{brxNikon1V3, '1'}};
    for (brxTBody b : {brxNikonDf, brxNikonD4, brxNikonD600, brxNikonD610, brxNikonD800, brxNikonD800E})
        bodies[b] = '4';
    for (brxTBody b : {brxNikonD3, brxNikonD3S, brxNikonD3X, brxNikonD90, brxNikonD200, brxNikonD300,
                       brxNikonD300S, brxNikonD700, brxNikonD7000})
        bodies[b] = '5';
    for (brxTBody b : {brxNikonD4S, brxNikonD5, brxNikonD500, brxNikonD6, brxNikonD750, brxNikonD780,
                       brxNikonD810, brxNikonD810A, brxNikonD850, brxNikonD7100, brxNikonD7200, brxNikonD7500,
                       brxNikonZ5, brxNikonZ50, brxNikonZ6, brxNikonZ6II, brxNikonZ7, brxNikonZ7II})
        bodies[b] = '6';
    for (brxTBody b : {brxNikonD40, brxNikonD40X, brxNikonD60, brxNikonD80, brxNikonD5000, brxNikonD5100,
                       brxNikonD5200, brxNikonD5300, brxNikonD5500, brxNikonD5600})
        bodies[b] = 'M';
    // The groups add up to 1 + 6 + 9 + 18 + 10 = 44. A body named in two groups is one map entry,
    // so it would bring the total below 44 and show up here.
    ASSERT_EQ(bodies.size(), 44u) << "every body has presets";
    ExpectLists("white-balance presets", bodies,
                {{'1', presets.mid(0, 1)},
                 {'4', presets.mid(0, 4)},
                 {'5', presets.mid(0, 5)},
                 {'6', presets},
                 {'M', {"Measure"}}},
                &P::WBPresets);
}

// Six of the 44 bodies have no letter here (Df, D40, D40X, D60, D5100 and Z50), so for them
// ExposureDelays must return false and add nothing.
TEST(NikonPickLists, ExposureDelaysByBody)
{
    Lists bodies;
    for (brxTBody b : {brxNikon1V3, brxNikonD3, brxNikonD3S, brxNikonD3X, brxNikonD80, brxNikonD90,
                       brxNikonD200, brxNikonD300, brxNikonD300S, brxNikonD700, brxNikonD5000, brxNikonD5200,
                       brxNikonD5300, brxNikonD5500, brxNikonD5600, brxNikonD7000})
        bodies[b] = 'O';
    for (brxTBody b :
         {brxNikonD4, brxNikonD4S, brxNikonD5, brxNikonD500, brxNikonD610, brxNikonD750, brxNikonD800,
          brxNikonD800E, brxNikonD810, brxNikonD810A, brxNikonD7100, brxNikonD7200, brxNikonD7500})
        bodies[b] = '4';
    for (brxTBody b : {brxNikonD6, brxNikonD780, brxNikonD850, brxNikonZ5, brxNikonZ6, brxNikonZ6II,
                       brxNikonZ7, brxNikonZ7II})
        bodies[b] = '6';
    // The D600 has the four entries of letter 4 in reverse. Lists are compared in order, so it
    // needs a letter of its own; letter 6 likewise has its two short delays after Off, not sorted
    // in.
    bodies[brxNikonD600] = 'U';
    ExpectLists("exposure delays", bodies,
                {{'O', {"Off", "On"}},
                 {'4', {"3 sec", "2 sec", "1 sec", "Off"}},
                 {'6', {"3 sec", "2 sec", "1 sec", "Off", "0.5 sec", "0.2 sec"}},
                 {'U', {"Off", "1 sec", "2 sec", "3 sec"}}},
                &P::ExposureDelays);
}

// Each commander list has its own set of bodies, and none can be derived from another: the D5200
// has channels but no group modes, the D750 and D810 have built-in modes but no channels, and the
// D7100 has built-in compensations but no built-in modes.
TEST(NikonPickLists, CommanderListsByBody)
{
    // Thirds of a stop from -3 to 3, cut to one decimal: 6 * 3 + 1 = 19 entries. Zero is plain
    // "0", and positive values carry no plus sign.
    const QStringList compensations = {"-3.0", "-2.7", "-2.3", "-2.0", "-1.7", "-1.3", "-1.0",
                                       "-0.7", "-0.3", "0",    "0.3",  "0.7",  "1.0",  "1.3",
                                       "1.7",  "2.0",  "2.3",  "2.7",  "3.0"};
    const std::vector<brxTBody> groups = {brxNikonD40,   brxNikonD40X, brxNikonD60,   brxNikonD80,
                                          brxNikonD90,   brxNikonD200, brxNikonD300,  brxNikonD300S,
                                          brxNikonD700,  brxNikonD800, brxNikonD800E, brxNikonD5000,
                                          brxNikonD5100, brxNikonD7000};
    Lists channels;
    for (brxTBody b : groups)
        channels[b] = 'C';
    // Added to the channels alone; putting it into groups would also demand the three group-based
    // lists for this body.
    channels[brxNikonD5200] = 'C';
    ExpectLists("channels", channels, {{'C', {"Ch 1", "Ch 2", "Ch 3", "Ch 4"}}}, &P::CommanderChannels);

    Lists builtIn;
    for (brxTBody b : {brxNikonD40, brxNikonD40X, brxNikonD60, brxNikonD5000, brxNikonD5100})
        builtIn[b] = 'T';
    for (brxTBody b : {brxNikonD80, brxNikonD90, brxNikonD200, brxNikonD300, brxNikonD300S, brxNikonD700,
                       brxNikonD750, brxNikonD800, brxNikonD800E, brxNikonD810, brxNikonD7000})
        builtIn[b] = 'M';
    ExpectLists("built-in modes", builtIn, {{'T', {"TTL", "--"}}, {'M', {"TTL", "Manual", "--"}}},
                &P::CommanderBuiltInModes);

    Lists groupBodies;
    for (brxTBody b : groups)
        groupBodies[b] = 'G';
    ExpectLists("group modes", groupBodies, {{'G', {"TTL", "AA", "Manual", "Off"}}}, &P::CommanderGroupModes);
    ExpectLists("group compensations", groupBodies, {{'G', compensations}},
                &P::CommanderGroupTTLCompensations);

    // Starts as a copy of the 14 group bodies and grows to 20, leaving groupBodies as it was.
    Lists builtInTTL = groupBodies;
    for (brxTBody b :
         {brxNikonD600, brxNikonD610, brxNikonD5300, brxNikonD5500, brxNikonD5600, brxNikonD7100})
        builtInTTL[b] = 'G';
    ExpectLists("built-in compensations", builtInTTL, {{'G', compensations}},
                &P::CommanderBuiltInTTLCompensations);
}

// The clumps as "text=value" pairs, and whether the list leaves the read's code standing.
QStringList Pairs(const std::optional<P::TClumpList> &AList)
{
    // A missing list and one without clumps both give an empty result, so the empty columns in the
    // table below stand for either.
    QStringList pairs;
    if (AList)
        for (const P::TClump &c : AList->FClumps)
            pairs.append(QStringLiteral("%1=%2").arg(QLatin1String(c.FText)).arg(c.FValue));
    return pairs;
}

// Checks ten bodies chosen to cover the different lists, not every body. Text and value are
// compared together, because the value is not the position in the list.
TEST(NikonPickLists, FlashClumpsByBody)
{
    // Halvings have the values 0 to 7, so 1/2 is 1 and 1/128 is 7, while the steps between them
    // take 8 to 21. That is why 1/1.3=8 stands between Full=0 and 1/2=1.
    const QStringList longList = {"Full=0", "1/1.3=8", "1/1.7=9",  "1/2=1",  "1/2.5=10", "1/3.2=11",
                                  "1/4=2",  "1/5=12",  "1/6.4=13", "1/8=3",  "1/10=14",  "1/13=15",
                                  "1/16=4", "1/20=16", "1/25=17",  "1/32=5", "1/40=18",  "1/50=19",
                                  "1/64=6", "1/80=20", "1/100=21", "1/128=7"};
    const QStringList shortList = {"Full=0", "1/2=1", "1/4=2", "1/8=3", "1/16=4", "1/32=5"};
    // Each list extends the one before, giving 6, 8 and 9 entries. 1/256 has the value 22, not 8,
    // which already belongs to 1/1.3.
    const QStringList to128 = shortList + QStringList{"1/64=6", "1/128=7"};
    const QStringList to256 = to128 + QStringList{"1/256=22"};
    const struct
    {
        brxTBody body;
        QStringList modes, manual, commander, group;
    } rows[] = {
        {brxNikon1V3, {"TTL=0", "Manual=1"}, longList, longList, {}},
        {brxNikonD40, {"TTL=0", "Manual=1"}, shortList, {}, {}},
        {brxNikonD80, {"TTL=0", "Manual=1", "Command=2"}, to128, to128, to128},
        {brxNikonD300, {"TTL=0", "Manual=1", "Command=2"}, longList, longList, longList},
        {brxNikonD5000, {"TTL=0", "Manual=1", "Command=2"}, shortList, {}, {}},
        {brxNikonD5600, {"TTL=0", "Manual=1"}, to256, {}, {}},
        {brxNikonD600, {"TTL=0"}, longList, {}, {}},
        {brxNikonD7000, {"TTL=0", "Manual=1", "Command=3"}, longList, longList, longList},
        {brxNikonD850, {"TTL=0"}, {}, {}, {}},
        {brxNikonZ6, {}, {}, {}, {}},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(ConvertBodyToString(r.body).toStdString());
        EXPECT_EQ(Pairs(P::FlashModes(r.body)), r.modes);
        EXPECT_EQ(Pairs(P::ManualOutputs(r.body)), r.manual);
        EXPECT_EQ(Pairs(P::CommanderManualOutputs(r.body)), r.commander);
        EXPECT_EQ(Pairs(P::GroupManualOutputs(r.body)), r.group);
        // Only the long list leaves the read's code standing.
        for (const auto &list : {P::ManualOutputs(r.body), P::CommanderManualOutputs(r.body)}) {
            // A body may have no list at all, and then there is no flag to check.
            if (list) {
                // The size tells the lists apart: 22 clumps is the long one, the others have 6, 8
                // or 9. FLong must be true for the first and false for the rest.
                EXPECT_EQ(list->FLong, list->FClumps.size() == 22);
            }
        }
    }
}

TEST(NikonPickLists, ZoomListsByBodyAndTheirSteps)
{
    // The number before the colon is the value of the zoom step, not its position: in the first
    // list the fourth entry has 5, and some bodies below give 1 to a larger zoom than 2 or 3.
    const QStringList dslr = {"0: Whole display", "1: 25 %", "3: 50 %", "5: 100 %"};
    const QStringList consumer = {"0: Whole display", "1: 25 %", "3: 50 %", "4: 66.7 %"};
    const struct
    {
        brxTBody body;
        QStringList list;
    } rows[] = {
        {brxNikonD850, dslr},
        {brxNikonD300, dslr},
        {brxNikon1V3, dslr},
        {brxNikonDf, {"0: Whole display", "1: 25 %", "2: 33 %", "3: 50 %"}},
        {brxNikonD7000, consumer},
        {brxNikonD90, consumer},
        {brxNikonD6, {"0: Whole display", "2: 100 %", "1: 200 %", "1: 200 %"}},
        {brxNikonZ7, {"0: Whole display", "3: 100 %", "1: 200 %", "1: 200 %"}},
        {brxNikonD40, {}},
        {brxNikonD200, {}},
    };
    int withList = 0;
    // Adds 1 for each body whose list is not empty, so the total must be 39; the D40 and D200 in
    // the table are two of the five without.
    for (int b = 0; b < brxFirstCanonBody; ++b)
        withList += !P::LiveViewZoom(static_cast<brxTBody>(b)).isEmpty();
    EXPECT_EQ(withList, 44 - 5) << "every body with live view has four zoom buttons";
    for (const auto &r : rows) {
        SCOPED_TRACE(ConvertBodyToString(r.body).toStdString());
        EXPECT_EQ(P::LiveViewZoom(r.body), r.list);
    }
    // The step is read before the colon: 5 here, not the 100 of the percentage.
    EXPECT_EQ(P::ZoomValueFromList(QStringLiteral("5: 100 %")), 5u);
    EXPECT_EQ(P::ZoomValueFromList(QStringLiteral("1: 200 %")), 1u);
    // Text without a step must give no value rather than 0, which is the valid step for the whole
    // display.
    EXPECT_EQ(P::ZoomValueFromList(QStringLiteral("Whole display")), std::nullopt);
    // A colon alone is not enough, and the number after it must not be taken for the step.
    EXPECT_EQ(P::ZoomValueFromList(QStringLiteral(": 5")), std::nullopt);
}

// Empty texts mean that no text is expected, except with 31 steps, where the test checks chosen
// positions instead of a full list.
struct RangeCase
{
    const char *name;
    double lower, upper;
    quint32 steps;
    QStringList texts;
};

// The expected text at index i is lower + i * (upper - lower) / (steps - 1). For -3 to 1 in 13
// steps the distance is 4 / 12, so index 1 is -2.67. A single step would divide by zero and must
// give just the lower bound.
TEST(NikonRangeTexts, StepsRunFromTheLowerToTheUpperBoundWithTwoDecimals)
{
    const RangeCase cases[] = {
        {"thirds of five stops", -5, 5, 31, {}},
        // The span comes from the bounds: a range of +-3 ends at 3, not at 7.
        {"thirds of three stops",
         -3,
         3,
         13,
         {"-3.00", "-2.50", "-2.00", "-1.50", "-1.00", "-0.50", "0.00", "0.50", "1.00", "1.50", "2.00",
          "2.50", "3.00"}},
        {"flash",
         -3,
         1,
         13,
         {"-3.00", "-2.67", "-2.33", "-2.00", "-1.67", "-1.33", "-1.00", "-0.67", "-0.33", "0.00", "0.33",
          "0.67", "1.00"}},
        {"a single step", 2, 4, 1, {"2.00"}},
        {"no step", 2, 4, 0, {}},
    };
    for (const RangeCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Zeroed first, so the members that the case does not set have a known value.
        brxMaidRange range{};
        range.lfLower = c.lower;
        range.lfUpper = c.upper;
        range.ulSteps = c.steps;
        const QStringList texts = brxTNikonProperties::RangeTexts(range);
        // Here 10 / 30 is a third of a stop: index 15 is -5 + 15 / 3 = 0.00 and index 16 is 0.33.
        // Both ends are checked as well, since a wrong distance shows most at the last entry.
        if (c.texts.isEmpty() && c.steps == 31) {
            ASSERT_EQ(texts.size(), 31);
            EXPECT_EQ(texts.first(), QStringLiteral("-5.00"));
            EXPECT_EQ(texts.at(1), QStringLiteral("-4.67"));
            EXPECT_EQ(texts.at(15), QStringLiteral("0.00"));
            EXPECT_EQ(texts.at(16), QStringLiteral("0.33"));
            EXPECT_EQ(texts.last(), QStringLiteral("5.00"));
        } else {
            EXPECT_EQ(texts, c.texts);
        }
    }
}

} // namespace
