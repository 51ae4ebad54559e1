/*
 * Pulls an embedded JPEG out of a raw file held in memory by walking its TIFF directories.
 * TiffReader takes the byte order from the header and decodes numbers and directories with it;
 * Preview turns a pair of tags into an offset and a length and copies that range. Reads past the
 * end give zero, and a range outside the file gives an empty vector.
 */
#include "tests/simulators/support/RawPreview.h"

#include <map>

namespace simtest {
namespace {

class TiffReader
{
public:
    explicit TiffReader(const std::vector<std::uint8_t> &AFile) : FFile(AFile)
    {
        // Eight bytes cover the TIFF header, including the first directory's offset, which the
        // callers read at 4.
        FValid = AFile.size() >= 8 &&
                 ((AFile[0] == 'I' && AFile[1] == 'I') || (AFile[0] == 'M' && AFile[1] == 'M'));
        FBigEndian = FValid && AFile[0] == 'M';
    }
    bool Valid() const { return FValid; }
    std::uint32_t U32(std::size_t AOffset) const
    {
        if (AOffset + 4 > FFile.size())
            return 0;
        std::uint32_t v = 0;
        // Builds the value from its lowest byte up: little-endian 10 02 00 00 and big-endian 00 00
        // 02 10 both give 0x210.
        for (int i = 0; i < 4; ++i)
            v |= std::uint32_t(FFile[AOffset + std::size_t(FBigEndian ? 3 - i : i)]) << (8 * i);
        return v;
    }
    std::uint16_t U16(std::size_t AOffset) const
    {
        if (AOffset + 2 > FFile.size())
            return 0;
        return FBigEndian ? std::uint16_t(FFile[AOffset] << 8 | FFile[AOffset + 1])
                          : std::uint16_t(FFile[AOffset + 1] << 8 | FFile[AOffset]);
    }
    // Tag -> (offset of the entry's value field); the last occurrence wins.
    std::map<std::uint16_t, std::size_t> Directory(std::size_t AOffset) const
    {
        std::map<std::uint16_t, std::size_t> entries;
        const std::uint16_t count = U16(AOffset);
        for (std::size_t i = 0; i < count; ++i) {
            // Entries of 12 bytes follow the 2-byte count, each with its value field at 8. In a
            // directory at 16, entry 1 starts at 30 and its value at 38.
            const std::size_t entry = AOffset + 2 + i * 12;
            entries[U16(entry)] = entry + 8;
        }
        return entries;
    }
    std::vector<std::uint8_t> Slice(std::uint32_t AOffset, std::uint32_t ALength) const
    {
        if (ALength == 0 || std::size_t(AOffset) + ALength > FFile.size())
            return {};
        return std::vector<std::uint8_t>(FFile.begin() + AOffset, FFile.begin() + AOffset + ALength);
    }

private:
    // A reference, not a copy: the file's bytes must outlive the reader.
    const std::vector<std::uint8_t> &FFile;
    bool FValid = false;
    bool FBigEndian = false;
};

std::vector<std::uint8_t> Preview(const TiffReader &ATiff, std::size_t ADirectory, std::uint16_t AOffsetTag,
                                  std::uint16_t ALengthTag)
{
    const auto dir = ATiff.Directory(ADirectory);
    const auto offset = dir.find(AOffsetTag), length = dir.find(ALengthTag);
    if (offset == dir.end() || length == dir.end())
        return {};
    return ATiff.Slice(ATiff.U32(offset->second), ATiff.U32(length->second));
}

} // namespace

std::vector<std::uint8_t> CR2Preview(const std::vector<std::uint8_t> &AFile)
{
    const TiffReader tiff(AFile);
    if (!tiff.Valid())
        return {};
    return Preview(tiff, tiff.U32(4), 273, 279);
}

std::vector<std::uint8_t> NEFPreview(const std::vector<std::uint8_t> &AFile)
{
    const TiffReader tiff(AFile);
    if (!tiff.Valid())
        return {};
    const auto dir0 = tiff.Directory(tiff.U32(4));
    const auto sub = dir0.find(330);
    if (sub == dir0.end())
        return {};
    // The value field is taken as the position of a list of offsets; the outer read fetches the
    // list's first element.
    return Preview(tiff, tiff.U32(tiff.U32(sub->second)), 513, 514);
}

} // namespace simtest
