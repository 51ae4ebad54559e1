/*
 * Writes bytes at a moving position, first over the zero fill and then growing the buffer.
 */
#include "simulators/edsdk/SimEdsMemoryStream.h"

#include <algorithm>

void SimEdsMemoryStream::Write(const std::uint8_t *AData, std::size_t ASize)
{
    if (FPosition + ASize > FData.size())
        FData.resize(FPosition + ASize);
    std::copy_n(AData, ASize, FData.begin() + std::ptrdiff_t(FPosition));
    FPosition += ASize;
}

void SimEdsMemoryStream::Replace(const std::vector<std::uint8_t> &ABytes)
{
    FData = ABytes;
    // A later Write appends after the new contents.
    FPosition = FData.size();
}
