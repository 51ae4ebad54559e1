#pragma once

#include "camera/stackshot/brxTD2XX.h"
#include "camera/stackshot/brxTRailClock.h"
#include "camera/stackshot/brxTRailMechanics.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

// A StackShot rail behind its USB bridge, for machines without one: a device list with
// the rail and an unrelated bridge, the rail's frames answered as the rail answers them,
// and a carriage that takes time to travel. Every written frame is kept for inspection,
// and reply faults can be injected.
class brxTRailSimulator final : public brxTD2XX
{
public:
    // What goes wrong with each reply until told otherwise.
    enum class TReplyFault
    {
        None,
        Missing,  // no reply at all
        Short,    // the last byte never arrives
        BadStart, // the first marker is wrong
        BadEnd,   // the last marker is wrong
        Late,     // the reply comes after LateReplyMs
    };
    static constexpr std::int64_t LateReplyMs = 5000;
    static constexpr const char *InfoText = "StackShot3x";
    static constexpr std::uint32_t RailBaudRate = 38400;

    // A written frame and the read time-out in force when it was written.
    struct TWrittenFrame
    {
        std::vector<std::uint8_t> Bytes;
        std::uint32_t ReadTimeoutMs = 0;
    };

    // The line settings the client made last.
    struct TLine
    {
        std::uint32_t BaudRate = 9600;
        std::uint8_t WordLength = 0;
        brxTD2XXStopBits StopBits = brxTD2XXStopBits::Two;
        brxTD2XXParity Parity = brxTD2XXParity::Mark;
        bool FlowControl = true;
        std::vector<std::pair<std::uint8_t, std::uint8_t>> BitModes; // (mask, mode) in order
    };

    // An unrelated bridge first, then the rail.
    static std::vector<brxTD2XXDeviceInfo> DefaultDevices();

    explicit brxTRailSimulator(brxTRailClock &AClock,
                               std::vector<brxTD2XXDeviceInfo> ADevices = DefaultDevices());

    brxTD2XXStatus CreateDeviceInfoList(std::uint32_t &ACount) override;
    brxTD2XXStatus GetDeviceInfoDetail(std::uint32_t AIndex, brxTD2XXDeviceInfo &AInfo) override;
    brxTD2XXStatus Open(std::uint32_t AIndex) override;
    brxTD2XXStatus Close() override;
    brxTD2XXStatus SetBitMode(std::uint8_t AMask, std::uint8_t AMode) override;
    brxTD2XXStatus SetBaudRate(std::uint32_t ABaudRate) override;
    brxTD2XXStatus SetDataCharacteristics(std::uint8_t AWordLength, brxTD2XXStopBits AStopBits,
                                          brxTD2XXParity AParity) override;
    brxTD2XXStatus SetFlowControlNone() override;
    brxTD2XXStatus SetTimeouts(std::uint32_t AReadMs, std::uint32_t AWriteMs) override;
    brxTD2XXStatus Purge(std::uint32_t AMask) override;
    brxTD2XXStatus GetQueueStatus(std::uint32_t &ABytesWaiting) override;
    brxTD2XXStatus Read(std::span<std::uint8_t> ABuffer, std::uint32_t &ABytesRead) override;
    brxTD2XXStatus Write(std::span<const std::uint8_t> AData, std::uint32_t &ABytesWritten) override;

    // AOnlyCode limits the fault to the replies to that one command.
    void SetReplyFault(TReplyFault AFault, std::optional<std::uint16_t> AOnlyCode = std::nullopt)
    {
        FFault = AFault;
        FFaultCode = AOnlyCode;
    }
    // Makes the next call to GetQueueStatus fail once.
    void FailNextQueueStatus() { FFailQueueStatus = true; }

    const std::vector<TWrittenFrame> &WrittenFrames() const { return FWritten; }
    const TLine &Line() const { return FLine; }
    std::optional<std::uint32_t> OpenIndex() const { return FOpenIndex; }
    brxTRailMechanics &Carriage() { return FCarriage; }

private:
    struct TPendingReply
    {
        std::int64_t ArrivesMs;
        std::vector<std::uint8_t> Bytes;
    };

    bool RailIsOpen() const;
    // The reply payload for a well-formed request, or nothing when the rail ignores it.
    std::optional<std::vector<std::uint8_t>> Answer(std::uint16_t ACode,
                                                    std::span<const std::uint8_t> APayload);
    void Reply(std::uint16_t ACode, std::vector<std::uint8_t> APayload);
    void TakeArrivedReplies();

    brxTRailClock &FClock;
    std::vector<brxTD2XXDeviceInfo> FDevices;
    std::uint32_t FListed = 0;
    std::optional<std::uint32_t> FOpenIndex;
    TLine FLine;
    std::uint32_t FReadTimeoutMs = 0;
    brxTRailMechanics FCarriage;
    TReplyFault FFault = TReplyFault::None;
    std::optional<std::uint16_t> FFaultCode;
    bool FFailQueueStatus = false;
    std::deque<TPendingReply> FInTransit;
    std::deque<std::uint8_t> FReceived;
    std::vector<TWrittenFrame> FWritten;
};
