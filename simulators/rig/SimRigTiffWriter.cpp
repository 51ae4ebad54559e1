/*
 * Builds the file in one growing byte buffer, with offsets counted from its start. The Put methods
 * overwrite bytes that already exist, while the Append methods grow the buffer first. Blocks start
 * at even offsets, and the offsets returned are what directories and the header refer to.
 */
#include "simulators/rig/SimRigTiffWriter.h"

#include <cstring>

SimRigTiffWriter::SimRigTiffWriter(bool ABigEndian, std::size_t AHeaderSize)
    : FBigEndian(ABigEndian), FBytes(AHeaderSize < 8 ? 8 : AHeaderSize, 0)
{
    // Byte-order mark, then the TIFF number 42 in that order. Bytes 4 to 7 stay zero until
    // SetFirstIfd.
    PutBytes(0, ABigEndian ? "MM" : "II", 2);
    Put16(2, 42);
}

void SimRigTiffWriter::Put16(std::size_t AOffset, std::uint16_t AValue)
{
    FBytes[AOffset + (FBigEndian ? 0 : 1)] = std::uint8_t(AValue >> 8);
    FBytes[AOffset + (FBigEndian ? 1 : 0)] = std::uint8_t(AValue);
}

void SimRigTiffWriter::Put32(std::size_t AOffset, std::uint32_t AValue)
{
    for (int i = 0; i < 4; ++i) {
        // 0x12345678 becomes 12 34 56 78 in big-endian order and 78 56 34 12 in little-endian
        // order.
        const int shift = FBigEndian ? 24 - 8 * i : 8 * i;
        FBytes[AOffset + std::size_t(i)] = std::uint8_t(AValue >> shift);
    }
}

void SimRigTiffWriter::PutBytes(std::size_t AOffset, const char *AData, std::size_t ASize)
{
    std::memcpy(FBytes.data() + AOffset, AData, ASize);
}

void SimRigTiffWriter::Align()
{
    if (FBytes.size() & 1)
        FBytes.push_back(0);
}

void SimRigTiffWriter::Append16(std::uint16_t AValue)
{
    FBytes.resize(FBytes.size() + 2);
    Put16(FBytes.size() - 2, AValue);
}

void SimRigTiffWriter::Append32(std::uint32_t AValue)
{
    FBytes.resize(FBytes.size() + 4);
    Put32(FBytes.size() - 4, AValue);
}

std::uint32_t SimRigTiffWriter::AppendData(const std::uint8_t *AData, std::size_t ASize)
{
    // Padding must come before the offset is taken, or the offset would point at the pad byte.
    Align();
    const auto offset = std::uint32_t(FBytes.size());
    FBytes.insert(FBytes.end(), AData, AData + ASize);
    return offset;
}

std::uint32_t SimRigTiffWriter::AppendIfd(const SimRigTiffIfd &AIfd, std::uint32_t ANextIfd)
{
    const std::vector<SimRigTiffIfd::Entry> entries = AIfd.Sorted();
    Align();
    const auto offset = std::uint32_t(FBytes.size());
    // Out-of-line values start after the count, the 12-byte entries and the next-directory offset:
    // at offset 8 with 3 entries, 8 + 2 + 36 + 4 = 50.
    std::size_t dataOffset = offset + 2 + entries.size() * 12 + 4;
    Append16(std::uint16_t(entries.size()));

    // Each entry's value bytes in file byte order; longer than four go out of line.
    std::vector<std::vector<std::uint8_t>> values;
    for (const SimRigTiffIfd::Entry &e : entries) {
        std::vector<std::uint8_t> bytes;
        if (!e.FBytes.empty()) {
            bytes = e.FBytes;
        } else {
            // Shorts take two bytes per word, the other word types four, so a rational makes
            // eight.
            const std::size_t width = e.FType == SimRigTiffIfd::Short ? 2 : 4;
            for (const std::uint32_t w : e.FWords)
                for (std::size_t i = 0; i < width; ++i) {
                    const std::size_t shift = FBigEndian ? 8 * (width - 1 - i) : 8 * i;
                    bytes.push_back(std::uint8_t(w >> shift));
                }
        }
        Append16(e.FTag);
        Append16(e.FType);
        Append32(e.FCount);
        if (bytes.size() <= 4) {
            // Short values sit at the front of the field: a big-endian short 1 is 00 01 00 00.
            // Clearing the bytes afterwards marks the value as already written.
            bytes.resize(4, 0);
            FBytes.insert(FBytes.end(), bytes.begin(), bytes.end());
            bytes.clear();
        } else {
            Append32(std::uint32_t(dataOffset));
            // Counts the pad byte that Align adds in the loop below. Both must agree, or later
            // entries would point at the wrong place.
            dataOffset += bytes.size() + (bytes.size() & 1);
        }
        values.push_back(std::move(bytes));
    }
    Append32(ANextIfd);
    for (const std::vector<std::uint8_t> &bytes : values) {
        if (bytes.empty())
            continue;
        FBytes.insert(FBytes.end(), bytes.begin(), bytes.end());
        Align();
    }
    return offset;
}
