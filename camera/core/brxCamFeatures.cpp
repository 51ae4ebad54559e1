/*
 * Answers which camera body supports which feature. The table holds readable body lists, which the
 * compiler parses into bit sets, so a query at run time is a range check, a maker check and one
 * bit test. Each list is parsed against its own maker's ordinal range and the two results are
 * merged into one set per feature. Smart live view has a separate set, which the bulb question
 * also uses for bodies that are not Canon.
 */
#include "camera/core/brxCamFeatures.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace {

// One bit per body ordinal; small enough to build at compile time.
class BodySet
{
public:
    constexpr void Set(int ABody, bool AOn)
    {
        // Ordinal 98, for example, is bit 34 of word 1. The one must be 64 bits wide, since
        // shifting a plain int that far is undefined.
        const std::uint64_t bit = std::uint64_t{1} << (ABody % 64);
        FWords[ABody / 64] = AOn ? (FWords[ABody / 64] | bit) : (FWords[ABody / 64] & ~bit);
    }
    // The index is not checked here, so callers compare the body with brxBodyCount first.
    constexpr bool Test(int ABody) const { return (FWords[ABody / 64] >> (ABody % 64)) & 1U; }
    constexpr BodySet operator|(const BodySet &AOther) const
    {
        BodySet result;
        result.FWords = {FWords[0] | AOther.FWords[0], FWords[1] | AOther.FWords[1]};
        return result;
    }

private:
    // Two words cover ordinals 0 to 127; a body beyond that needs a larger array and a matching
    // operator|.
    std::array<std::uint64_t, 2> FWords{};
};

constexpr bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads a body list as the feature table writes it: "none", "all", "all except 7, 8",
// or ordinals and ranges such as "2..6, 9, 13..15". "all" means every body of the maker
// whose ordinals run from AFirst to ALast. A malformed text stops the build.
constexpr BodySet ParseBodies(std::string_view AText, int AFirst, int ALast)
{
    BodySet set;
    bool remove = false;
    if (AText == "none")
        return set;
    // With "all except 7, 8" the maker's whole range is set first, and the listed ordinals are
    // then cleared by the loop that otherwise sets them.
    if (AText.starts_with("all")) {
        for (int b = AFirst; b <= ALast; ++b)
            set.Set(b, true);
        AText.remove_prefix(3);
        if (AText.empty())
            return set;
        if (!AText.starts_with(" except "))
            throw "feature table: text after 'all'";
        AText.remove_prefix(8);
        remove = true;
    }
    std::size_t i = 0;
    // Reads one ordinal at i and leaves i just behind its last digit. The throws stop the build
    // because the sets are constexpr, and a throw cannot be part of a constant expression.
    auto number = [&]() {
        if (i >= AText.size() || !IsDigit(AText[i]))
            throw "feature table: number expected";
        int n = 0;
        while (i < AText.size() && IsDigit(AText[i]))
            n = n * 10 + (AText[i++] - '0');
        // Keeps a Canon ordinal out of the Nikon column and the reverse, where the merged set
        // would hide the mistake.
        if (n < AFirst || n > ALast)
            throw "feature table: body of the other maker";
        return n;
    };
    while (i < AText.size()) {
        const int from = number();
        // A single ordinal is a range of one, while "2..6" gives from 2 and to 6 and covers five
        // bodies. The lower ordinal must come first, as "6..2" would touch none.
        int to = from;
        if (AText.substr(i).starts_with("..")) {
            i += 2;
            to = number();
        }
        for (int b = from; b <= to; ++b)
            set.Set(b, !remove);
        if (AText.substr(i).starts_with(", "))
            i += 2;
        else if (i != AText.size())
            throw "feature table: ', ' expected";
    }
    return set;
}

constexpr int LastNikon = brxFirstCanonBody - 1;
constexpr int LastCanon = brxBodyCount - 1;

struct FeatureRow
{
    std::string_view nikon;
    std::string_view canon;
};

// Rows 0 and 14 share this list, so an edit changes both features.
constexpr std::string_view NikonLiveView = "all except 7, 8, 10, 11, 13";
// Used by rows 3 and 15 and by SmartLiveViewBodies, so an edit also changes what CanDo_Bulb
// answers for Nikon.
constexpr std::string_view NikonBulb = "0, 1, 5, 6, 9, 16..19, 21..27, 30..33, 35..43";

// Feature number = row index.
constexpr std::array<FeatureRow, 20> FeatureTable = {{
    {NikonLiveView, "all"},          // 0 live view
    {"2, 3, 4, 14, 15, 20", "none"}, // 1 live-view mode
    {"2..6, 9, 13..15, 17, 20, 23..28",
     "44, 45, 53, 60, 62, 76, 80, 83, 88, 90, 92..94, 98"},       // 2 mode settable
    {NikonBulb, "all"},                                           // 3 bulb without AF
    {"2, 3, 4, 12, 14, 15, 20, 28, 34", "none"},                  // 4 exposure indicator
    {"2..5, 11..15, 17..21, 23, 24, 28..37, 41, 43", "all"},      // 5 exposure delay
    {"5, 6, 16..19, 21, 23..27, 35, 36, 40..43", "none"},         // 6 exposure delay (new)
    {"7, 8, 10..15, 17..26, 28, 33, 34, 37, 38, 41, 43", "none"}, // 7 built-in flash
    {"0, 5, 6, 9, 16..19, 21..27, 29..43", "50..98"},             // 8 movie
    {"0, 1, 3, 5, 6, 9, 16..19, 21..27, 29..43", "all"},          // 9 save media
    {"none", "none"},                                             // 10
    {"none", "none"},                                             // 11
    {"none", "none"},                                             // 12
    {"none", "none"},                                             // 13
    {NikonLiveView, "47, 48, 51, 54..57, 59, 63..98"},            // 14 ISO pinning
    {NikonBulb, "55, 59, 63..98"},                                // 15
    {"all except 9, 16, 26, 36", "none"},                         // 16 exposure status
    {"none", "46..49, 51, 54, 56, 57, 59"},                       // 17
    {"1", "none"},                                                // 18 Df speed/ISO flag
    {"1, 6, 9, 16..19, 22, 25..27, 30..33, 35..43", "none"},      // 19 live-view size
}};

// Rows from 18 on are for Nikon alone, and their Canon column must read "none" or the build stops.
constexpr int CanonFeatureCount = 18;

struct FeatureSets
{
    std::array<BodySet, FeatureTable.size()> sets;
};

constexpr FeatureSets BuildFeatureSets()
{
    FeatureSets result;
    for (std::size_t f = 0; f < FeatureTable.size(); ++f) {
        result.sets[f] = ParseBodies(FeatureTable[f].nikon, 0, LastNikon);
        if (f < CanonFeatureCount)
            result.sets[f] =
                result.sets[f] | ParseBodies(FeatureTable[f].canon, brxFirstCanonBody, LastCanon);
        else if (FeatureTable[f].canon != "none")
            throw "feature table: Canon features end at 17";
    }
    return result;
}

constexpr FeatureSets Features = BuildFeatureSets();
// Has the same Nikon bodies as row 15, but its Canon range ends at 94 where that row runs to 98,
// so the two cannot be swapped.
constexpr BodySet SmartLiveViewBodies =
    ParseBodies(NikonBulb, 0, LastNikon) | ParseBodies("55, 59, 63..94", brxFirstCanonBody, LastCanon);

} // namespace

bool CamHasFeature(brxTManufacturer AManufacturer, brxTBody ABody, std::uint32_t AFeature)
{
    // Both limits must be tested before the lookup, which indexes the arrays unchecked.
    if (AFeature >= Features.sets.size() || ABody >= brxBodyCount)
        return false;
    // Ordinals of both makers share one set, so without this test a Canon body asked about as a
    // Nikon could still answer true.
    if (ConvertBodyToManufacturer(ABody) != AManufacturer)
        return false;
    return Features.sets[AFeature].Test(ABody);
}

bool CanDo_SmartLiveView(brxTManufacturer AManufacturer, brxTBody ABody)
{
    return ABody < brxBodyCount && ConvertBodyToManufacturer(ABody) == AManufacturer &&
           SmartLiveViewBodies.Test(ABody);
}

// Any Canon body qualifies without a table lookup. For another maker the smart live view set
// decides, and its Nikon part is the NikonBulb list.
bool CanDo_Bulb(brxTManufacturer AManufacturer, brxTBody ABody)
{
    if (AManufacturer == brxCanon)
        return ABody < brxBodyCount && ConvertBodyToManufacturer(ABody) == brxCanon;
    return CanDo_SmartLiveView(AManufacturer, ABody);
}
