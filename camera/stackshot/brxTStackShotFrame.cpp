/*
 * Packs and unpacks the rail's messages by shifting bits, so the bytes do not depend on the
 * machine's own byte order. Build wraps a request payload, Payload checks a reply and gives its
 * inner bytes, and the number routines fill or read four of them.
 */
#include "camera/stackshot/brxTStackShotFrame.h"

#include <bit>

std::vector<std::uint8_t> brxTStackShotFrame::Build(std::uint16_t ACode, std::uint8_t AFlag,
                                                    std::span<const std::uint8_t> APayload)
{
    std::vector<std::uint8_t> frame;
    frame.reserve(APayload.size() + Overhead);
    frame.push_back(Start);
    frame.push_back(static_cast<std::uint8_t>(ACode >> 8));
    frame.push_back(static_cast<std::uint8_t>(ACode & 0xFF));
    frame.push_back(AFlag);
    // One byte holds the length, so a payload may have at most 255 bytes. Four payload bytes make
    // a frame of 10.
    frame.push_back(static_cast<std::uint8_t>(APayload.size()));
    frame.insert(frame.end(), APayload.begin(), APayload.end());
    frame.push_back(End);
    return frame;
}

std::optional<std::span<const std::uint8_t>> brxTStackShotFrame::Payload(std::span<const std::uint8_t> AFrame,
                                                                         std::size_t APayloadLength)
{
    // Checked first, as it keeps the marker index below in range: 4 payload bytes need 10, with
    // the end marker at index 9.
    if (AFrame.size() < APayloadLength + Overhead)
        return std::nullopt;
    if (AFrame[0] != Start || AFrame[PayloadOffset + APayloadLength] != End)
        return std::nullopt;
    // A view into AFrame, valid only while those bytes live.
    return AFrame.subspan(PayloadOffset, APayloadLength);
}

void brxTStackShotFrame::PutInt32(std::span<std::uint8_t, 4> ATarget, std::int32_t AValue)
{
    const auto bits = static_cast<std::uint32_t>(AValue);
    // 0x01020304 is stored as 04 03 02 01.
    for (std::size_t i = 0; i < 4; ++i)
        ATarget[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

std::int32_t brxTStackShotFrame::GetInt32(std::span<const std::uint8_t> ASource)
{
    std::uint32_t bits = 0;
    // Bytes missing from a short source count as zero.
    for (std::size_t i = 0; i < 4 && i < ASource.size(); ++i)
        bits |= static_cast<std::uint32_t>(ASource[i]) << (8 * i);
    return static_cast<std::int32_t>(bits);
}

void brxTStackShotFrame::PutFloat(std::span<std::uint8_t, 4> ATarget, float AValue)
{
    PutInt32(ATarget, std::bit_cast<std::int32_t>(AValue));
}

float brxTStackShotFrame::GetFloat(std::span<const std::uint8_t> ASource)
{
    return std::bit_cast<float>(GetInt32(ASource));
}
