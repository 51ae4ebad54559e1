/*
 * Looks up the text for a numeric driver result by scanning one constant table from the top, so
 * the first entry with a matching code wins.
 */
#include "camera/core/brxNikonErrors.h"

namespace {

struct NikonError
{
    qint32 code;
    const char *text;
};

// Codes must stay unique, but texts need not be: 4 and -118 both read "Out of memory", so a text
// cannot be mapped back to one code.
constexpr NikonError NikonErrors[] = {
    {0, ""},
    {1, "CPU not supported"},
    {2, "Bad JPEG"},
    {3, "Format not supported"},
    {4, "Out of memory"},
    {5, "EOF"},
    {10, "Unable to close module"},
    {11, "Unable to close source"},
    {12, "Unable to unload dll"},
    {20, "Not connected"},
    {50, "Unable to load profile"},
    {51, "Unable to save profile"},
    {142, "Session failure"},
    {163, "DLL load failed"},
    {164, "Unable to get MAID entrypoint"},
    {165, "Live View image size get"},
    {166, "Live View image get"},
    {167, "Unable to get array of source ids"},
    {-115, "Missing component"},
    {-116, "Hardware error"},
    {-117, "Unexpected error"},
    {-118, "Out of memory"},
    {-119, "Zombie object"},
    {-120, "No data proc"},
    {-121, "No event proc"},
    {-122, "No media"},
    {-123, "Aborted"},
    {-124, "Buffer size"},
    {-125, "Value out of bounds"},
    {-126, "Unexpected data type"},
    {-127, "Not supported"},
};

} // namespace

// Code 0 has its own entry and so returns a value, while an unlisted code such as 6 returns none.
std::optional<QString> GetNikonErrorText(qint32 ACode)
{
    for (const NikonError &e : NikonErrors)
        if (e.code == ACode)
            return QString::fromLatin1(e.text);
    return std::nullopt;
}
