#pragma once

#include "simulators/rig/SimRigTiffIfd.h"

#include <cstdint>
#include <vector>

// Lays out a TIFF file front to back: data blocks and directories are appended in the
// order the caller gives, so a directory is written after everything it points at and
// its offsets are known. The header's first-directory offset is set at the end.
class SimRigTiffWriter
{
public:
    // AHeaderSize: bytes reserved at the start (8 for plain TIFF; more for a maker's header).
    SimRigTiffWriter(bool ABigEndian, std::size_t AHeaderSize = 8);

    // Appends bytes at an even offset and returns that offset.
    std::uint32_t AppendData(const std::uint8_t *AData, std::size_t ASize);
    std::uint32_t AppendData(const std::vector<std::uint8_t> &AData)
    {
        return AppendData(AData.data(), AData.size());
    }
    // Appends the directory (its out-of-line values right after it) and returns its offset.
    std::uint32_t AppendIfd(const SimRigTiffIfd &AIfd, std::uint32_t ANextIfd = 0);

    void SetFirstIfd(std::uint32_t AOffset) { Put32(4, AOffset); }
    void Put16(std::size_t AOffset, std::uint16_t AValue);
    void Put32(std::size_t AOffset, std::uint32_t AValue);
    void PutBytes(std::size_t AOffset, const char *AData, std::size_t ASize);

    std::vector<std::uint8_t> Take() { return std::move(FBytes); }

private:
    void Align();
    void Append16(std::uint16_t AValue);
    void Append32(std::uint32_t AValue);

    bool FBigEndian;
    std::vector<std::uint8_t> FBytes;
};
