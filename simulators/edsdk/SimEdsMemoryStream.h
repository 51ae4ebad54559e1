#pragma once

#include "simulators/edsdk/SimEdsObject.h"

// A stream in memory. Its length is at least the size it was created with (zero-filled),
// so a reader that trusts that size never reads past the buffer.
class SimEdsMemoryStream : public SimEdsObject
{
public:
    explicit SimEdsMemoryStream(std::uint64_t ASize) : FData(ASize, 0) {}

    void Write(const std::uint8_t *AData, std::size_t ASize);
    // Replaces the contents (a new live-view frame).
    void Replace(const std::vector<std::uint8_t> &ABytes);

    std::uint64_t Length() const { return FData.size(); }
    std::uint8_t *Pointer() { return FData.data(); }
    const std::vector<std::uint8_t> &Data() const { return FData; }

private:
    std::vector<std::uint8_t> FData;
    std::size_t FPosition = 0;
};
