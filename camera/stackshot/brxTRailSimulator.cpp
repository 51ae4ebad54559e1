/*
 * Plays a rail behind a USB bridge in memory. Write records the bytes, decodes them as a request
 * frame, lets the carriage act and queues the answer with an arrival time. GetQueueStatus and Read
 * then move the replies whose time has come into the receive queue. Devices must be listed before
 * they can be opened, and the line, queue and transfer calls need an open device. The clock is
 * held by reference, here and in the carriage, so it must outlive the simulator.
 */
#include "camera/stackshot/brxTRailSimulator.h"

#include "camera/stackshot/brxTStackShotFrame.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace {

constexpr std::uint16_t CmdMove = 0x1000;
constexpr std::uint16_t CmdPosition = 0x1002;
constexpr std::uint16_t CmdSetZero = 0x1003;
constexpr std::uint16_t CmdStatus = 0x1005;
constexpr std::uint16_t CmdStop = 0x1006;
constexpr std::uint16_t CmdInfoText = 0x1102;
constexpr std::size_t InfoTextLength = 40;

// The rail's numeric information answers, by command code.
struct TInfoValue
{
    std::uint16_t Code;
    std::int32_t Value;
};
constexpr std::array<TInfoValue, 5> InfoValues = {{
    {0x1103, 3},
    {0x1104, 1},
    {0x1105, 0},
    {0x1106, 200},
    {0x1107, 1},
}};

std::vector<std::uint8_t> Int32Bytes(std::int32_t AValue)
{
    std::vector<std::uint8_t> bytes(4);
    brxTStackShotFrame::PutInt32(std::span<std::uint8_t, 4>(bytes.data(), 4), AValue);
    return bytes;
}

} // namespace

std::vector<brxTD2XXDeviceInfo> brxTRailSimulator::DefaultDevices()
{
    return {
        {0, 5, 0x04036001, 0x111, "FT0GX1A3", "FT232R USB UART"},
        {0, 5, 0x04036001, 0x112, "SS3X1042", "StackShot3x"},
    };
}

brxTRailSimulator::brxTRailSimulator(brxTRailClock &AClock, std::vector<brxTD2XXDeviceInfo> ADevices)
    : FClock(AClock), FDevices(std::move(ADevices)), FCarriage(AClock)
{}

brxTD2XXStatus brxTRailSimulator::CreateDeviceInfoList(std::uint32_t &ACount)
{
    // Index checks go by this count and not by the device vector, so before the first listing it
    // is 0 and every index is refused.
    FListed = static_cast<std::uint32_t>(FDevices.size());
    ACount = FListed;
    return brxTD2XXStatus::Ok;
}

brxTD2XXStatus brxTRailSimulator::GetDeviceInfoDetail(std::uint32_t AIndex, brxTD2XXDeviceInfo &AInfo)
{
    if (AIndex >= FListed)
        return brxTD2XXStatus::DeviceNotFound;
    AInfo = FDevices[AIndex];
    return brxTD2XXStatus::Ok;
}

brxTD2XXStatus brxTRailSimulator::Open(std::uint32_t AIndex)
{
    if (AIndex >= FListed)
        return brxTD2XXStatus::DeviceNotFound;
    // One device is open at a time: a second open is refused, even of the same index, and so is a
    // device whose flags mark it as opened.
    if (FOpenIndex || (FDevices[AIndex].Flags & brxTD2XXDeviceInfo::FlagOpened))
        return brxTD2XXStatus::DeviceNotOpened;
    FOpenIndex = AIndex;
    return brxTD2XXStatus::Ok;
}

brxTD2XXStatus brxTRailSimulator::Close()
{
    if (!FOpenIndex)
        return brxTD2XXStatus::InvalidHandle;
    // Replies under way or unread go with the handle, so the next open starts with empty queues.
    // The line settings, the written frames and the carriage stay as they are, and a move goes on.
    FOpenIndex.reset();
    FInTransit.clear();
    FReceived.clear();
    return brxTD2XXStatus::Ok;
}

brxTD2XXStatus brxTRailSimulator::SetBitMode(std::uint8_t AMask, std::uint8_t AMode)
{
    if (!FOpenIndex)
        return brxTD2XXStatus::InvalidHandle;
    FLine.BitModes.emplace_back(AMask, AMode);
    return brxTD2XXStatus::Ok;
}

brxTD2XXStatus brxTRailSimulator::SetBaudRate(std::uint32_t ABaudRate)
{
    if (!FOpenIndex)
        return brxTD2XXStatus::InvalidHandle;
    FLine.BaudRate = ABaudRate;
    return brxTD2XXStatus::Ok;
}

brxTD2XXStatus brxTRailSimulator::SetDataCharacteristics(std::uint8_t AWordLength, brxTD2XXStopBits AStopBits,
                                                         brxTD2XXParity AParity)
{
    if (!FOpenIndex)
        return brxTD2XXStatus::InvalidHandle;
    FLine.WordLength = AWordLength;
    FLine.StopBits = AStopBits;
    FLine.Parity = AParity;
    return brxTD2XXStatus::Ok;
}

brxTD2XXStatus brxTRailSimulator::SetFlowControlNone()
{
    if (!FOpenIndex)
        return brxTD2XXStatus::InvalidHandle;
    FLine.FlowControl = false;
    return brxTD2XXStatus::Ok;
}

brxTD2XXStatus brxTRailSimulator::SetTimeouts(std::uint32_t AReadMs, std::uint32_t)
{
    if (!FOpenIndex)
        return brxTD2XXStatus::InvalidHandle;
    // Kept only to be stored with each written frame; Read does not wait on it, and the write
    // time-out is ignored.
    FReadTimeoutMs = AReadMs;
    return brxTD2XXStatus::Ok;
}

brxTD2XXStatus brxTRailSimulator::Purge(std::uint32_t AMask)
{
    if (!FOpenIndex)
        return brxTD2XXStatus::InvalidHandle;
    // Replies that have not arrived yet are dropped too, so a late answer cannot turn up after the
    // purge. The transmit side has nothing to drop, as Write handles its bytes at once.
    if (AMask & PurgeReceive) {
        FInTransit.clear();
        FReceived.clear();
    }
    return brxTD2XXStatus::Ok;
}

brxTD2XXStatus brxTRailSimulator::GetQueueStatus(std::uint32_t &ABytesWaiting)
{
    if (!FOpenIndex)
        return brxTD2XXStatus::InvalidHandle;
    // Tests and clears the injected failure in one step. A call without an open device returns
    // before this and leaves the failure armed.
    if (std::exchange(FFailQueueStatus, false))
        return brxTD2XXStatus::IoError;
    TakeArrivedReplies();
    ABytesWaiting = static_cast<std::uint32_t>(FReceived.size());
    return brxTD2XXStatus::Ok;
}

brxTD2XXStatus brxTRailSimulator::Read(std::span<std::uint8_t> ABuffer, std::uint32_t &ABytesRead)
{
    if (!FOpenIndex)
        return brxTD2XXStatus::InvalidHandle;
    TakeArrivedReplies();
    // Takes at most a buffer full and leaves the rest queued: 10 bytes waiting and a buffer of 4
    // give reads of 4, 4 and 2. An empty queue is Ok with 0 bytes.
    const std::size_t n = std::min(ABuffer.size(), FReceived.size());
    std::copy_n(FReceived.begin(), n, ABuffer.begin());
    FReceived.erase(FReceived.begin(), FReceived.begin() + static_cast<std::ptrdiff_t>(n));
    ABytesRead = static_cast<std::uint32_t>(n);
    return brxTD2XXStatus::Ok;
}

brxTD2XXStatus brxTRailSimulator::Write(std::span<const std::uint8_t> AData, std::uint32_t &ABytesWritten)
{
    if (!FOpenIndex)
        return brxTD2XXStatus::InvalidHandle;
    // Recorded ahead of the checks below, so malformed frames and bytes sent to the unrelated
    // bridge are kept as well.
    FWritten.push_back({std::vector<std::uint8_t>(AData.begin(), AData.end()), FReadTimeoutMs});
    ABytesWritten = static_cast<std::uint32_t>(AData.size());

    // Only the rail speaks the frame protocol; a request it cannot read gets no answer.
    if (!RailIsOpen() || AData.size() < brxTStackShotFrame::Overhead)
        return brxTD2XXStatus::Ok;
    // Byte 4 is the payload length the frame claims for itself. A frame that Payload rejects stays
    // on record but gets no answer.
    const auto payload = brxTStackShotFrame::Payload(AData, AData[4]);
    if (!payload)
        return brxTD2XXStatus::Ok;
    // The command code travels high byte first: 0x10 and 0x05 make 0x1005, the status request.
    const auto code = static_cast<std::uint16_t>(AData[1] << 8 | AData[2]);
    if (auto answer = Answer(code, *payload))
        Reply(code, std::move(*answer));
    return brxTD2XXStatus::Ok;
}

bool brxTRailSimulator::RailIsOpen() const
{
    if (!FOpenIndex)
        return false;
    const std::string &description = FDevices[*FOpenIndex].Description;
    return description == "StackShot" || description == "StackShot3x";
}

// An empty vector and no value mean different things: the first goes out as an acknowledging frame
// without payload, the second sends nothing and leaves the client to run out of time.
std::optional<std::vector<std::uint8_t>> brxTRailSimulator::Answer(std::uint16_t ACode,
                                                                   std::span<const std::uint8_t> APayload)
{
    switch (ACode) {
    case CmdMove:
        // Byte 0 is the direction and bytes 3 to 6 hold the distance; bytes 1 and 2 are not looked
        // at.
        if (APayload.size() != 7)
            return std::nullopt;
        // A distance the carriage cannot travel is not acted on and not answered.
        if (!FCarriage.Move(APayload[0], brxTStackShotFrame::GetFloat(APayload.subspan(3, 4))))
            return std::nullopt;
        return std::vector<std::uint8_t>{};
    case CmdPosition: {
        // One leading byte stays 0 and the position fills the other four.
        std::vector<std::uint8_t> reply(5, 0);
        brxTStackShotFrame::PutFloat(std::span<std::uint8_t, 4>(reply.data() + 1, 4), FCarriage.Position());
        return reply;
    }
    case CmdSetZero:
        FCarriage.SetZero();
        return std::vector<std::uint8_t>{};
    case CmdStatus:
        return Int32Bytes(FCarriage.Moving() ? 1 : 0);
    case CmdStop:
        FCarriage.Stop();
        return std::vector<std::uint8_t>{};
    case CmdInfoText: {
        // Zero-filled first, so the shorter text is followed by zeros that show a reader where it
        // ends.
        std::vector<std::uint8_t> reply(InfoTextLength, 0);
        std::memcpy(reply.data(), InfoText, std::strlen(InfoText));
        return reply;
    }
    default:
        break;
    }
    const auto info = std::find_if(InfoValues.begin(), InfoValues.end(),
                                   [ACode](const TInfoValue &AInfo) { return AInfo.Code == ACode; });
    if (info == InfoValues.end())
        return std::nullopt;
    return Int32Bytes(info->Value);
}

void brxTRailSimulator::Reply(std::uint16_t ACode, std::vector<std::uint8_t> APayload)
{
    std::vector<std::uint8_t> frame = brxTStackShotFrame::Build(ACode, 0, APayload);
    std::int64_t arrives = FClock.NowMs();
    // Without a command code the fault hits every reply; with one, replies to other commands go
    // out whole. It stays in force until it is set anew.
    const TReplyFault fault = !FFaultCode || *FFaultCode == ACode ? FFault : TReplyFault::None;
    switch (fault) {
    case TReplyFault::None:
        break;
    case TReplyFault::Missing:
        return;
    case TReplyFault::Short:
        frame.pop_back();
        break;
    case TReplyFault::BadStart:
        frame.front() = 0x00;
        break;
    case TReplyFault::BadEnd:
        frame.back() = 0x00;
        break;
    case TReplyFault::Late:
        arrives += LateReplyMs;
        break;
    }
    FInTransit.push_back({arrives, std::move(frame)});
}

void brxTRailSimulator::TakeArrivedReplies()
{
    const std::int64_t now = FClock.NowMs();
    // Stops at the first reply not yet due, so replies are received in the order they were made.
    // One delayed until 5000 ms holds back a reply due at 100 ms that was queued behind it.
    while (!FInTransit.empty() && FInTransit.front().ArrivesMs <= now) {
        FReceived.insert(FReceived.end(), FInTransit.front().Bytes.begin(), FInTransit.front().Bytes.end());
        FInTransit.pop_front();
    }
}
