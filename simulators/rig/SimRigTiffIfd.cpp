/*
 * Collects directory entries in the order they are added and hands them out sorted by tag. The
 * single-value methods wrap the list forms, and text goes through the byte form. An entry fills
 * either its words or its bytes, and the byte order is left to the writer.
 */
#include "simulators/rig/SimRigTiffIfd.h"

#include <algorithm>

void SimRigTiffIfd::AddShort(std::uint16_t ATag, std::uint16_t AValue)
{
    AddShorts(ATag, {AValue});
}

void SimRigTiffIfd::AddShorts(std::uint16_t ATag, const std::vector<std::uint16_t> &AValues)
{
    FEntries.push_back({ATag,
                        Short,
                        std::uint32_t(AValues.size()),
                        std::vector<std::uint32_t>(AValues.begin(), AValues.end()),
                        {}});
}

void SimRigTiffIfd::AddLong(std::uint16_t ATag, std::uint32_t AValue)
{
    AddLongs(ATag, {AValue});
}

void SimRigTiffIfd::AddLongs(std::uint16_t ATag, const std::vector<std::uint32_t> &AValues)
{
    FEntries.push_back({ATag, Long, std::uint32_t(AValues.size()), AValues, {}});
}

void SimRigTiffIfd::AddRational(std::uint16_t ATag, std::uint32_t ANumerator, std::uint32_t ADenominator)
{
    // The count is 1 although two words are stored, because TIFF counts rationals as pairs.
    FEntries.push_back({ATag, Rational, 1, {ANumerator, ADenominator}, {}});
}

void SimRigTiffIfd::AddSRational(std::uint16_t ATag, std::int32_t ANumerator, std::int32_t ADenominator)
{
    // The casts keep the two's complement bits: -1 is stored as 0xFFFFFFFF.
    FEntries.push_back({ATag, SRational, 1, {std::uint32_t(ANumerator), std::uint32_t(ADenominator)}, {}});
}

void SimRigTiffIfd::AddAscii(std::uint16_t ATag, const std::string &AText)
{
    std::vector<std::uint8_t> bytes(AText.begin(), AText.end());
    // TIFF counts the closing zero too, so "Canon" gets a count of 6.
    bytes.push_back(0);
    AddBytes(ATag, Ascii, bytes);
}

void SimRigTiffIfd::AddBytes(std::uint16_t ATag, Type AType, const std::vector<std::uint8_t> &ABytes)
{
    FEntries.push_back({ATag, AType, std::uint32_t(ABytes.size()), {}, ABytes});
}

std::vector<SimRigTiffIfd::Entry> SimRigTiffIfd::Sorted() const
{
    std::vector<Entry> sorted = FEntries;
    // Stable, so entries with the same tag keep the order they were added in.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Entry &a, const Entry &b) { return a.FTag < b.FTag; });
    return sorted;
}
