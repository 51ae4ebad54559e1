/*
 * Answers which choices a camera body offers by looking the body up in constant tables. Each table
 * row pairs a set of bodies with one list; ListOf finds the row, then Append copies its texts into
 * the caller's list or ClumpsOf returns its text and value pairs. The tables are independent of
 * each other, so a body found in one may be absent from the next: the D5200 has commander channels
 * but no group modes. The zoom texts carry their value inside the text, and ZoomValueFromList
 * reads it back.
 */
#include "camera/nikon/brxNikonPickLists.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace brxNikonPickLists {
namespace {

// A list and the bodies it belongs to.
template <class T> struct Row
{
    // A body should stand in one row of a table only, since the search stops at the first row that
    // names it.
    std::initializer_list<brxTBody> FBodies;
    T FList;
};

// Returns a pointer into the table itself, which lasts as long as the program, or null when no row
// names the body.
template <class T, std::size_t N> const T *ListOf(const Row<T> (&ARows)[N], brxTBody ABody)
{
    for (const Row<T> &row : ARows)
        if (std::find(row.FBodies.begin(), row.FBodies.end(), ABody) != row.FBodies.end())
            return &row.FList;
    return nullptr;
}

using Texts = std::initializer_list<const char *>;

// Adds to what AList already holds and does not clear it, so a caller that refills a list has to
// empty it first.
template <std::size_t N> bool Append(const Row<Texts> (&ARows)[N], brxTBody ABody, QStringList &AList)
{
    const Texts *texts = ListOf(ARows, ABody);
    if (!texts)
        return false;
    for (const char *text : *texts)
        AList.append(QLatin1String(text));
    return true;
}

// The number of presets depends on the body: the D4 gets four and the D5 six, while the D40 gets
// the single entry "Measure".
const Row<Texts> WBPresetRows[] = {
    {{brxNikon1V3}, {"Preset 1"}},
    {{brxNikonDf, brxNikonD4, brxNikonD600, brxNikonD610, brxNikonD800, brxNikonD800E},
     {"Preset 1", "Preset 2", "Preset 3", "Preset 4"}},
    {{brxNikonD3, brxNikonD3S, brxNikonD3X, brxNikonD90, brxNikonD200, brxNikonD300, brxNikonD300S,
      brxNikonD700, brxNikonD7000},
     {"Preset 1", "Preset 2", "Preset 3", "Preset 4", "Preset 5"}},
    {{brxNikonD4S, brxNikonD5, brxNikonD500, brxNikonD6, brxNikonD750, brxNikonD780, brxNikonD810,
      brxNikonD810A, brxNikonD850, brxNikonD7100, brxNikonD7200, brxNikonD7500, brxNikonZ5, brxNikonZ50,
      brxNikonZ6, brxNikonZ6II, brxNikonZ7, brxNikonZ7II},
     {"Preset 1", "Preset 2", "Preset 3", "Preset 4", "Preset 5", "Preset 6"}},
    {{brxNikonD40, brxNikonD40X, brxNikonD60, brxNikonD80, brxNikonD5000, brxNikonD5100, brxNikonD5200,
      brxNikonD5300, brxNikonD5500, brxNikonD5600},
     {"Measure"}},
};

// The order of the texts differs by body, so a position means nothing without it: entry 0 is "3
// sec" on the D4 but "Off" on the D600. The D850 row keeps the D4 order and adds its two shorter
// delays after "Off".
const Row<Texts> ExposureDelayRows[] = {
    {{brxNikon1V3, brxNikonD3, brxNikonD3S, brxNikonD3X, brxNikonD80, brxNikonD90, brxNikonD200, brxNikonD300,
      brxNikonD300S, brxNikonD700, brxNikonD5000, brxNikonD5200, brxNikonD5300, brxNikonD5500, brxNikonD5600,
      brxNikonD7000},
     {"Off", "On"}},
    {{brxNikonD4, brxNikonD4S, brxNikonD5, brxNikonD500, brxNikonD610, brxNikonD750, brxNikonD800,
      brxNikonD800E, brxNikonD810, brxNikonD810A, brxNikonD7100, brxNikonD7200, brxNikonD7500},
     {"3 sec", "2 sec", "1 sec", "Off"}},
    {{brxNikonD6, brxNikonD780, brxNikonD850, brxNikonZ5, brxNikonZ6, brxNikonZ6II, brxNikonZ7, brxNikonZ7II},
     {"3 sec", "2 sec", "1 sec", "Off", "0.5 sec", "0.2 sec"}},
    {{brxNikonD600}, {"Off", "1 sec", "2 sec", "3 sec"}},
};

const Row<Texts> ChannelRows[] = {
    {{brxNikonD40, brxNikonD40X, brxNikonD60, brxNikonD80, brxNikonD90, brxNikonD200, brxNikonD300,
      brxNikonD300S, brxNikonD700, brxNikonD800, brxNikonD800E, brxNikonD5000, brxNikonD5100, brxNikonD5200,
      brxNikonD7000},
     {"Ch 1", "Ch 2", "Ch 3", "Ch 4"}},
};

// "--" closes both lists but not at the same position: it is entry 1 on the D40 and entry 2 on the
// D80, where "Manual" comes before it.
const Row<Texts> BuiltInModeRows[] = {
    {{brxNikonD40, brxNikonD40X, brxNikonD60, brxNikonD5000, brxNikonD5100}, {"TTL", "--"}},
    {{brxNikonD80, brxNikonD90, brxNikonD200, brxNikonD300, brxNikonD300S, brxNikonD700, brxNikonD750,
      brxNikonD800, brxNikonD800E, brxNikonD810, brxNikonD7000},
     {"TTL", "Manual", "--"}},
};

// The bodies whose commander drives remote groups.
constexpr std::initializer_list<brxTBody> GroupBodies = {
    brxNikonD40,   brxNikonD40X, brxNikonD60,  brxNikonD80,   brxNikonD90,   brxNikonD200,  brxNikonD300,
    brxNikonD300S, brxNikonD700, brxNikonD800, brxNikonD800E, brxNikonD5000, brxNikonD5100, brxNikonD7000};

// Shares GroupBodies with GroupTTLRows, so a body added there gets both lists. GroupOutputRows
// names its bodies itself and needs its own entry; the D40, for one, has group modes but no group
// outputs.
const Row<Texts> GroupModeRows[] = {{GroupBodies, {"TTL", "AA", "Manual", "Off"}}};

// Nineteen steps of a third, rounded to one decimal, with "0" at position 9. Position 11 is two
// thirds above it, shown as "0.7".
constexpr Texts Compensations = {"-3.0", "-2.7", "-2.3", "-2.0", "-1.7", "-1.3", "-1.0", "-0.7", "-0.3", "0",
                                 "0.3",  "0.7",  "1.0",  "1.3",  "1.7",  "2.0",  "2.3",  "2.7",  "3.0"};

// Wider than GroupBodies: the D600 and the D5300, among others, have this list but none for remote
// groups.
const Row<Texts> BuiltInTTLRows[] = {
    {{brxNikonD40,   brxNikonD40X,  brxNikonD60,   brxNikonD80,   brxNikonD90,   brxNikonD200,  brxNikonD300,
      brxNikonD300S, brxNikonD600,  brxNikonD610,  brxNikonD700,  brxNikonD800,  brxNikonD800E, brxNikonD5000,
      brxNikonD5100, brxNikonD5300, brxNikonD5500, brxNikonD5600, brxNikonD7000, brxNikonD7100},
     Compensations},
};

const Row<Texts> GroupTTLRows[] = {{GroupBodies, Compensations}};

// These arrays are named constants because a TClumpList holds only a span, which needs its
// elements to stay in place after the lookup returns.
constexpr TClump TTLManual[] = {{"TTL", 0}, {"Manual", 1}};
constexpr TClump TTLManualCommand[] = {{"TTL", 0}, {"Manual", 1}, {"Command", 2}};
// Differs from the list above only in the value of "Command", 3 instead of 2. The D7000 uses it,
// so the value has to be taken from the clump and not from the text or the position.
constexpr TClump TTLManualCommand3[] = {{"TTL", 0}, {"Manual", 1}, {"Command", 3}};
constexpr TClump TTLOnly[] = {{"TTL", 0}};

const Row<TClumpList> FlashModeRows[] = {
    {{brxNikon1V3, brxNikonD40, brxNikonD40X, brxNikonD60, brxNikonD5100, brxNikonD5200, brxNikonD5300,
      brxNikonD5500, brxNikonD5600},
     {TTLManual}},
    {{brxNikonD80, brxNikonD90, brxNikonD200, brxNikonD300, brxNikonD300S, brxNikonD700, brxNikonD5000},
     {TTLManualCommand}},
    {{brxNikonD7000}, {TTLManualCommand3}},
    {{brxNikonD600, brxNikonD610, brxNikonD750, brxNikonD800, brxNikonD800E, brxNikonD810, brxNikonD810A,
      brxNikonD850},
     {TTLOnly}},
};

// Sorted from strongest to weakest in thirds of a stop, but the values do not follow that order.
// Whole stops hold 0 to 7 and sit at every third position, and the steps between hold 8 to 21.
// "1/2" is at position 3 with value 1, while "1/1.3" is at position 1 with value 8.
constexpr TClump LongOutputs[] = {
    {"Full", 0}, {"1/1.3", 8}, {"1/1.7", 9},  {"1/2", 1},   {"1/2.5", 10}, {"1/3.2", 11},
    {"1/4", 2},  {"1/5", 12},  {"1/6.4", 13}, {"1/8", 3},   {"1/10", 14},  {"1/13", 15},
    {"1/16", 4}, {"1/20", 16}, {"1/25", 17},  {"1/32", 5},  {"1/40", 18},  {"1/50", 19},
    {"1/64", 6}, {"1/80", 20}, {"1/100", 21}, {"1/128", 7},
};
// The short lists: full to 1/32 in whole stops, then 1/64 and 1/128, then 1/256.
constexpr TClump ShortOutputs[] = {{"Full", 0}, {"1/2", 1},  {"1/4", 2},   {"1/8", 3},   {"1/16", 4},
                                   {"1/32", 5}, {"1/64", 6}, {"1/128", 7}, {"1/256", 22}};
// The three spans are the first 6, 8 and 9 elements of one array, so an element inserted before
// the end shifts where they stop. Position and value agree up to "1/128", but "1/256" at position
// 8 has the value 22.
constexpr std::span<const TClump> ShortTo32(ShortOutputs, 6);
constexpr std::span<const TClump> ShortTo128(ShortOutputs, 8);
constexpr std::span<const TClump> ShortTo256(ShortOutputs, 9);

// FLong is set by hand beside LongOutputs and stays false for the short lists; nothing derives it
// from the length, so a new row with the long list has to set it too.
const Row<TClumpList> ManualOutputRows[] = {
    {{brxNikon1V3, brxNikonD90, brxNikonD300, brxNikonD300S, brxNikonD600, brxNikonD610, brxNikonD700,
      brxNikonD800, brxNikonD800E, brxNikonD7000},
     {LongOutputs, true}},
    {{brxNikonD40, brxNikonD40X, brxNikonD60, brxNikonD5000}, {ShortTo32}},
    {{brxNikonD80, brxNikonD200}, {ShortTo128}},
    {{brxNikonD5100, brxNikonD5200, brxNikonD5300, brxNikonD5500, brxNikonD5600}, {ShortTo256}},
};

// Fewer bodies than in ManualOutputRows: the D600 and the D40 have a manual output of their own
// but none as commander.
const Row<TClumpList> CommanderOutputRows[] = {
    {{brxNikon1V3, brxNikonD90, brxNikonD300, brxNikonD300S, brxNikonD700, brxNikonD800, brxNikonD800E,
      brxNikonD7000},
     {LongOutputs, true}},
    {{brxNikonD80, brxNikonD200}, {ShortTo128}},
};

// The same rows as for the commander's own flash, less the 1 V3.
const Row<TClumpList> GroupOutputRows[] = {
    {{brxNikonD90, brxNikonD300, brxNikonD300S, brxNikonD700, brxNikonD800, brxNikonD800E, brxNikonD7000},
     {LongOutputs, true}},
    {{brxNikonD80, brxNikonD200}, {ShortTo128}},
};

// The number before the colon is the step and belongs to the body, as neither the position nor the
// percentage gives it: step 3 is 50 % on the D3 but 100 % on the Z6.
const Row<Texts> ZoomRows[] = {
    {{brxNikon1V3,  brxNikonD3,    brxNikonD3S,  brxNikonD3X,   brxNikonD4,   brxNikonD4S,  brxNikonD5,
      brxNikonD500, brxNikonD600,  brxNikonD610, brxNikonD700,  brxNikonD750, brxNikonD800, brxNikonD800E,
      brxNikonD810, brxNikonD810A, brxNikonD850, brxNikonD7100, brxNikonD300, brxNikonD300S},
     {"0: Whole display", "1: 25 %", "3: 50 %", "5: 100 %"}},
    {{brxNikonDf}, {"0: Whole display", "1: 25 %", "2: 33 %", "3: 50 %"}},
    {{brxNikonD90, brxNikonD5000, brxNikonD5100, brxNikonD5200, brxNikonD5300, brxNikonD5500, brxNikonD5600,
      brxNikonD7000, brxNikonD7200, brxNikonD7500},
     {"0: Whole display", "1: 25 %", "3: 50 %", "4: 66.7 %"}},
    {{brxNikonD6, brxNikonD780}, {"0: Whole display", "2: 100 %", "1: 200 %", "1: 200 %"}},
    {{brxNikonZ5, brxNikonZ50, brxNikonZ6, brxNikonZ6II, brxNikonZ7, brxNikonZ7II},
     {"0: Whole display", "3: 100 %", "1: 200 %", "1: 200 %"}},
};

// Copies the span and the flag but not the clumps, which stay in the constant arrays. A body
// without a row gives no value at all, not an empty list.
template <std::size_t N> std::optional<TClumpList> ClumpsOf(const Row<TClumpList> (&ARows)[N], brxTBody ABody)
{
    const TClumpList *list = ListOf(ARows, ABody);
    return list ? std::optional<TClumpList>(*list) : std::nullopt;
}

} // namespace

// Takes no body: the four texts are the same for every camera, as are those of SaveMedia.
QStringList ExposureModes()
{
    return {QStringLiteral("Program"), QStringLiteral("Aperture priority"), QStringLiteral("Speed priority"),
            QStringLiteral("Manual")};
}

QStringList SaveMedia()
{
    return {QStringLiteral("Card only"), QStringLiteral("Computer only"),
            QStringLiteral("Card and computer")};
}

bool WBPresets(brxTBody ABody, QStringList &AList)
{
    return Append(WBPresetRows, ABody, AList);
}

bool ExposureDelays(brxTBody ABody, QStringList &AList)
{
    return Append(ExposureDelayRows, ABody, AList);
}

bool CommanderChannels(brxTBody ABody, QStringList &AList)
{
    return Append(ChannelRows, ABody, AList);
}

bool CommanderBuiltInModes(brxTBody ABody, QStringList &AList)
{
    return Append(BuiltInModeRows, ABody, AList);
}

bool CommanderGroupModes(brxTBody ABody, QStringList &AList)
{
    return Append(GroupModeRows, ABody, AList);
}

bool CommanderBuiltInTTLCompensations(brxTBody ABody, QStringList &AList)
{
    return Append(BuiltInTTLRows, ABody, AList);
}

bool CommanderGroupTTLCompensations(brxTBody ABody, QStringList &AList)
{
    return Append(GroupTTLRows, ABody, AList);
}

std::optional<TClumpList> FlashModes(brxTBody ABody)
{
    return ClumpsOf(FlashModeRows, ABody);
}

std::optional<TClumpList> ManualOutputs(brxTBody ABody)
{
    return ClumpsOf(ManualOutputRows, ABody);
}

std::optional<TClumpList> CommanderManualOutputs(brxTBody ABody)
{
    return ClumpsOf(CommanderOutputRows, ABody);
}

std::optional<TClumpList> GroupManualOutputs(brxTBody ABody)
{
    return ClumpsOf(GroupOutputRows, ABody);
}

QStringList LiveViewZoom(brxTBody ABody)
{
    QStringList list;
    // The result of Append can be dropped, because the list starts empty and stays so for a body
    // without a row.
    Append(ZoomRows, ABody, list);
    return list;
}

std::optional<quint32> ZoomValueFromList(const QString &AEntry)
{
    const qsizetype colon = AEntry.indexOf(QLatin1Char(':'));
    // Covers a missing colon (-1) and one at the very start (0). Without the test a text with no
    // colon would pass whole to toUInt, as left returns the entire string for a negative length,
    // and "100" would count as a step.
    if (colon <= 0)
        return std::nullopt;
    bool ok = false;
    // "4: 66.7 %" has its colon at 1, so "4" is read and gives 4. Text that is no number, or one
    // too large for the type, clears ok and gives none. Whether the body offers that step is not
    // checked.
    const uint value = AEntry.left(colon).toUInt(&ok);
    return ok ? std::optional<quint32>(value) : std::nullopt;
}

} // namespace brxNikonPickLists
