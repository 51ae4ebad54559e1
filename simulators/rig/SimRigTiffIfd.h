#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One TIFF directory being assembled: entries by tag with their values, before layout.
class SimRigTiffIfd
{
public:
    enum Type : std::uint16_t
    {
        Byte = 1,
        Ascii = 2,
        Short = 3,
        Long = 4,
        Rational = 5,
        Undefined = 7,
        SRational = 10
    };

    struct Entry
    {
        std::uint16_t FTag;
        Type FType;
        std::uint32_t FCount;
        // Values as 32-bit words (rationals take two words); bytes for Byte, Ascii, Undefined.
        std::vector<std::uint32_t> FWords;
        std::vector<std::uint8_t> FBytes;
    };

    void AddShort(std::uint16_t ATag, std::uint16_t AValue);
    void AddLong(std::uint16_t ATag, std::uint32_t AValue);
    void AddLongs(std::uint16_t ATag, const std::vector<std::uint32_t> &AValues);
    void AddShorts(std::uint16_t ATag, const std::vector<std::uint16_t> &AValues);
    void AddRational(std::uint16_t ATag, std::uint32_t ANumerator, std::uint32_t ADenominator);
    void AddSRational(std::uint16_t ATag, std::int32_t ANumerator, std::int32_t ADenominator);
    void AddAscii(std::uint16_t ATag, const std::string &AText);
    void AddBytes(std::uint16_t ATag, Type AType, const std::vector<std::uint8_t> &ABytes);

    // Entries in ascending tag order, as TIFF requires.
    std::vector<Entry> Sorted() const;

private:
    std::vector<Entry> FEntries;
};
