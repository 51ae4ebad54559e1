#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The rail's wire frame, for requests and replies alike: 0x55, the command code (high
// byte first), a flag, the payload length N, N payload bytes, 0x69.
class brxTStackShotFrame
{
public:
    static constexpr std::uint8_t Start = 0x55;
    static constexpr std::uint8_t End = 0x69;
    static constexpr std::size_t Overhead = 6;
    static constexpr std::size_t PayloadOffset = 5;

    static std::vector<std::uint8_t> Build(std::uint16_t ACode, std::uint8_t AFlag,
                                           std::span<const std::uint8_t> APayload);

    // The payload of a frame that carries APayloadLength payload bytes between its
    // markers; nothing when the bytes are too few or a marker is missing.
    static std::optional<std::span<const std::uint8_t>> Payload(std::span<const std::uint8_t> AFrame,
                                                                std::size_t APayloadLength);

    // Little-endian numbers as the rail sends and takes them.
    static void PutFloat(std::span<std::uint8_t, 4> ATarget, float AValue);
    static float GetFloat(std::span<const std::uint8_t> ASource);
    static void PutInt32(std::span<std::uint8_t, 4> ATarget, std::int32_t AValue);
    static std::int32_t GetInt32(std::span<const std::uint8_t> ASource);
};
