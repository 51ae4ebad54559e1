/*
 * Builds the lists of texts a camera body offers for its settings and turns such texts back into
 * numbers. The speed, aperture and ISO lists come from fixed tables. Speeds and ISO values are cut
 * to the body's limits, and the movie speeds are cut again from the full speed list. Seconds
 * relies on Number for the digits, so both have to understand the spellings used in the tables.
 */
#include "simulators/maid/SimMaidSettingLists.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace SimMaidSettingLists {
namespace {

// Speeds as a camera writes them, fastest first, in third stops.
const char *const Speeds[] = {
    "1/8000", "1/6400", "1/5000", "1/4000", "1/3200", "1/2500", "1/2000", "1/1600", "1/1250", "1/1000",
    "1/800",  "1/640",  "1/500",  "1/400",  "1/320",  "1/250",  "1/200",  "1/160",  "1/125",  "1/100",
    "1/80",   "1/60",   "1/50",   "1/40",   "1/30",   "1/25",   "1/20",   "1/15",   "1/13",   "1/10",
    "1/8",    "1/6",    "1/5",    "1/4",    "1/3",    "1/2.5",  "1/2",    "1/1.6",  "1/1.3",  "1\"",
    "1.3\"",  "1.6\"",  "2\"",    "2.5\"",  "3\"",    "4\"",    "5\"",    "6\"",    "8\"",    "10\"",
    "13\"",   "15\"",   "20\"",   "25\"",   "30\"",
};

const char *const FNumbers[] = {"1.8", "2",  "2.2", "2.5", "2.8", "3.2", "3.5", "4",
                                "4.5", "5",  "5.6", "6.3", "7.1", "8",   "9",   "10",
                                "11",  "13", "14",  "16",  "18",  "20",  "22"};

const int IsoThirds[] = {50,   64,    80,    100,   125,   160,   200,   250,   320,  400,  500,
                         640,  800,   1000,  1250,  1600,  2000,  2500,  3200,  4000, 5000, 6400,
                         8000, 10000, 12800, 16000, 20000, 25600, 32000, 40000, 51200};

} // namespace

// The table runs fastest first, so copying starts at the entry that equals the body's fastest
// speed and takes everything after it. With FFastestShutter 4000 the list begins at "1/4000". The
// match is on the exact text: a speed that is not in the table never starts the copy, and the list
// is then just "Bulb".
std::vector<std::string> ShutterSpeeds(const SimMaidBody &ABody)
{
    std::vector<std::string> texts;
    const std::string fastest = "1/" + std::to_string(ABody.FFastestShutter);
    bool started = false;
    for (const char *speed : Speeds) {
        started = started || fastest == speed;
        if (started)
            texts.emplace_back(speed);
    }
    texts.emplace_back("Bulb");
    return texts;
}

std::vector<std::string> MovieShutterSpeeds(const SimMaidBody &ABody)
{
    std::vector<std::string> texts = ShutterSpeeds(ABody);
    // Erasing from the entry after "1/30" also drops "Bulb", which ShutterSpeeds puts last. When
    // "1/30" is absent, the erased range is empty and the list stays whole; testing for end()
    // first avoids stepping past it.
    const auto last = std::find(texts.begin(), texts.end(), std::string("1/30"));
    texts.erase(last == texts.end() ? last : last + 1, texts.end());
    return texts;
}

std::vector<std::string> Apertures()
{
    return std::vector<std::string>(std::begin(FNumbers), std::end(FNumbers));
}

// Both limits are inclusive and need not be table entries themselves. Limits of 100 and 6400 give
// 19 texts, "100" to "6400".
std::vector<std::string> IsoSpeeds(const SimMaidBody &ABody)
{
    std::vector<std::string> texts;
    for (const int iso : IsoThirds)
        if (iso >= ABody.FIsoLow && iso <= ABody.FIsoHigh)
            texts.push_back(std::to_string(iso));
    return texts;
}

std::vector<std::string> WhiteBalances()
{
    return {"Auto",   "Incandescent", "Fluorescent",        "Direct sunlight", "Flash",
            "Cloudy", "Shade",        "Choose color temp.", "Preset manual"};
}

std::vector<std::string> ImageQualities(const SimMaidBody &ABody)
{
    std::vector<std::string> texts = {"JPEG Basic", "JPEG Normal", "JPEG Fine"};
    // TIFF sits between the JPEG and RAW entries, so on a body with it the index of each RAW
    // choice is one higher; look choices up by text rather than by a fixed index.
    if (ABody.FTiff)
        texts.emplace_back("TIFF (RGB)");
    for (const char *text : {"RAW", "RAW + JPEG Basic", "RAW + JPEG Normal", "RAW + JPEG Fine"})
        texts.emplace_back(text);
    return texts;
}

std::vector<std::string> ImageSizes()
{
    return {"Large", "Medium", "Small"};
}

double Seconds(const std::string &AText)
{
    // The fraction's denominator may itself have decimals: "1/2.5" gives 1 / 2.5 = 0.4 s. A
    // denominator that doesn't parse comes back as 0 and yields 0 instead of a division by zero.
    if (AText.rfind("1/", 0) == 0) {
        const double denominator = Number(AText.substr(2));
        return denominator > 0.0 ? 1.0 / denominator : 0.0;
    }
    // Whole seconds are known by their closing quote, where Number stops reading: "2.5"" gives
    // 2.5.
    if (!AText.empty() && AText.back() == '"')
        return Number(AText);
    return 0.0;
}

double Number(const std::string &AText)
{
    // from_chars leaves value untouched when no number can be read, so this initial 0.0 is the
    // result for such texts.
    double value = 0.0;
    std::from_chars(AText.data(), AText.data() + AText.size(), value);
    return value;
}

} // namespace SimMaidSettingLists
