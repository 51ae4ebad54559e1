/*
 * Drives the rail by request and reply over a serial bridge. Open looks through the listed devices
 * for a rail that is free, sets up the line and makes the present place zero. Moves, stops and
 * queries then go through Transact, which clears old input, writes one frame, polls for the answer
 * and checks it before a byte is handed on. A move can be left running or waited for by polling
 * the status. While the port is closed, nothing is sent and the request fails.
 */
#include "camera/stackshot/brxTStackShot.h"

#include "camera/stackshot/brxTStackShotFrame.h"

#include <array>
#include <cmath>
#include <limits>

namespace {

// Bounds a whole reply frame, markers and header included, so a longer reply would be cut off at
// the read.
constexpr std::size_t BufferSize = 80;
constexpr int DrainWaitMs = 5;
constexpr int ReplyPollMs = 50;
constexpr std::uint32_t TimeoutMs = 1000;
constexpr std::uint32_t SlowTimeoutMs = 10000; // the one slow information query
constexpr std::uint16_t SlowCommand = 0x1106;
constexpr int OpenSettleMs = 1000;
constexpr int MoveSettleMs = 200;
constexpr int ReturnSettleMs = 1000;
// Each poll costs at least 105 ms: 50 before the request, 5 in Drain and 50 before the reply is
// looked for. The bound is thus about 63 seconds or more.
constexpr int MaxIdlePolls = 601;
constexpr std::uint8_t OpenBitMask = 0xFF;
constexpr std::uint8_t CloseBitMask = 0xF0;
constexpr std::uint8_t BitModeCbus = 0x20;
constexpr std::uint8_t ActFlag = 1;
constexpr std::uint8_t QueryFlag = 0;

bool IsRailDescription(const std::string &ADescription)
{
    return ADescription == "StackShot" || ADescription == "StackShot3x";
}

QString StatusText(brxTD2XXStatus AStatus)
{
    return QString::number(static_cast<int>(AStatus));
}

} // namespace

brxTStackShot::brxTStackShot(std::unique_ptr<brxTD2XX> AD2XX, brxTRailClock &AClock)
    : FD2XX(std::move(AD2XX)), FClock(AClock)
{}

brxTStackShot::~brxTStackShot()
{
    Close();
}

void brxTStackShot::Log(const QString &AStr) const
{
    if (FOnLog)
        FOnLog(AStr);
}

// Returns false so that a caller can log and give up in one statement.
bool brxTStackShot::Fail(const QString &AWhat)
{
    Log(QStringLiteral("FAIL: ") + AWhat);
    return false;
}

bool brxTStackShot::Open()
{
    if (!FD2XX)
        return Fail(QStringLiteral("no FTDI bridge library"));
    // Opening again starts afresh: a port still held by this object is released first, so its own
    // hold does not stand in the way.
    Close();

    std::uint32_t count = 0;
    if (const auto status = FD2XX->CreateDeviceInfoList(count); status != brxTD2XXStatus::Ok)
        return Fail(QStringLiteral("FT_CreateDeviceInfoList") + StatusText(status));
    if (count == 0)
        return Fail(QStringLiteral("No Devices Detected"));

    for (std::uint32_t i = 0; i < count; ++i) {
        brxTD2XXDeviceInfo info;
        const auto status = FD2XX->GetDeviceInfoDetail(i, info);
        // Logged before the status is checked, so a failed lookup still shows which index it was.
        Log(QStringLiteral("Found device ") + QString::number(i) + QStringLiteral(":, ") +
            QString::fromStdString(info.SerialNumber));
        if (status != brxTD2XXStatus::Ok)
            return Fail(QStringLiteral("FT_GetDeviceInfoDetail") + StatusText(status));
        if (!IsRailDescription(info.Description) || (info.Flags & brxTD2XXDeviceInfo::FlagOpened))
            continue;
        const TPortResult port = OpenPort(i);
        if (port == TPortResult::Busy) {
            // Held by another program, which the device list cannot always tell: like a
            // rail listed as opened, it is left to that program.
            Log(QStringLiteral("Device ") + QString::number(i) + QStringLiteral(" is busy"));
            continue;
        }
        // Unlike a busy device, any other failure to open ends the search, even if another rail
        // follows in the list.
        if (port == TPortResult::Failed)
            return Fail(QStringLiteral("SSOpenPort"));
        // Every later position, and the return to zero, counts from here: a rail that
        // cannot be zeroed is no use, so it is not left open as though it were.
        if (!RailSetPositionToZero()) {
            Close();
            return false;
        }
        return true;
    }
    // Reached when the list held no rail that could be taken.
    return false;
}

brxTStackShot::TPortResult brxTStackShot::OpenPort(std::uint32_t AIndex)
{
    const brxTD2XXStatus opened = FD2XX->Open(AIndex);
    if (opened == brxTD2XXStatus::DeviceBusy)
        return TPortResult::Busy;
    if (opened != brxTD2XXStatus::Ok) {
        Fail(QStringLiteral("FT_Open"));
        return TPortResult::Failed;
    }
    // Set before the line is configured, because Close does nothing while it is false and a failed
    // step below has to release the handle.
    FOpen = true;
    const auto failAndClose = [this](const char *ACall) {
        Fail(QString::fromLatin1(ACall));
        Close();
        return TPortResult::Failed;
    };
    if (FD2XX->SetBitMode(OpenBitMask, BitModeCbus) != brxTD2XXStatus::Ok)
        return failAndClose("FT_SetBitMode");
    FClock.SleepMs(OpenSettleMs);
    if (FD2XX->SetBaudRate(BaudRate) != brxTD2XXStatus::Ok)
        return failAndClose("FT_SetBaudRate");
    if (FD2XX->SetDataCharacteristics(8, brxTD2XXStopBits::One, brxTD2XXParity::None) != brxTD2XXStatus::Ok)
        return failAndClose("FT_SetDataCharacteristics");
    if (FD2XX->SetFlowControlNone() != brxTD2XXStatus::Ok)
        return failAndClose("FT_SetFlowControl");
    return TPortResult::Opened;
}

// Both bridge results are ignored and FOpen is cleared whatever they are, so a second call does
// nothing. The bit mode needs the open handle and is therefore set before the close.
bool brxTStackShot::Close()
{
    if (!FOpen)
        return true;
    FD2XX->SetBitMode(CloseBitMask, BitModeCbus);
    FD2XX->Close();
    FOpen = false;
    return true;
}

// Reads and discards input until none is left. With 200 bytes waiting and no more coming, the
// reads take 80, 80 and 40; the last equals the count just asked for, which ends the loop.
bool brxTStackShot::Drain()
{
    std::array<std::uint8_t, BufferSize> scratch{};
    for (;;) {
        FClock.SleepMs(DrainWaitMs);
        std::uint32_t waiting = 0;
        if (FD2XX->GetQueueStatus(waiting) != brxTD2XXStatus::Ok)
            return Fail(QStringLiteral("FT_GetQueueStatus"));
        if (waiting == 0)
            return true;
        std::uint32_t read = 0;
        if (FD2XX->Read(scratch, read) != brxTD2XXStatus::Ok)
            return Fail(QStringLiteral("FT_Read"));
        // The test for 0 ends the loop when the bridge reports waiting bytes but hands none over;
        // without it the loop could go on forever.
        if (read >= waiting || read == 0)
            return true;
    }
}

// The size of AReply sets the payload length the answer must have, and an empty span asks for a
// bare acknowledgement. AReply is written only once the frame has passed the check, so after a
// failure it holds what the caller put there.
bool brxTStackShot::Transact(std::uint16_t ACode, std::uint8_t AFlag, std::span<const std::uint8_t> APayload,
                             std::span<std::uint8_t> AReply)
{
    // Payload is told the expected length but not the command, so a leftover reply of equal length
    // could pass for the answer. Old input is therefore cleared before the request is written.
    if (FD2XX->Purge(brxTD2XX::PurgeReceive | brxTD2XX::PurgeTransmit) != brxTD2XXStatus::Ok)
        return Fail(QStringLiteral("FT_Purge"));
    if (!Drain())
        return false;

    const std::uint32_t timeout = ACode == SlowCommand ? SlowTimeoutMs : TimeoutMs;
    if (FD2XX->SetTimeouts(timeout, timeout) != brxTD2XXStatus::Ok)
        return Fail(QStringLiteral("FT_SetTimeouts"));

    const std::vector<std::uint8_t> request = brxTStackShotFrame::Build(ACode, AFlag, APayload);
    std::uint32_t written = 0;
    if (FD2XX->Write(request, written) != brxTD2XXStatus::Ok || written != request.size())
        return Fail(QStringLiteral("FT_Write"));

    const std::size_t expected = AReply.size() + brxTStackShotFrame::Overhead;
    std::uint32_t waiting = 0;
    // Makes one poll more than the division gives: 1000 / 50 is 20, so 21 polls or about 1050 ms,
    // and 201 for the slow command. Running out is no failure here; whatever has arrived is read
    // and judged below.
    for (std::uint32_t poll = 0; poll <= timeout / ReplyPollMs; ++poll) {
        FClock.SleepMs(ReplyPollMs);
        if (FD2XX->GetQueueStatus(waiting) != brxTD2XXStatus::Ok)
            return Fail(QStringLiteral("FT_GetQueueStatus"));
        if (waiting >= expected)
            break;
    }

    std::array<std::uint8_t, BufferSize> reply{};
    std::uint32_t read = 0;
    // Asks for no more than is already waiting, so the read need not sit out its time-out, and for
    // no more than the buffer holds.
    const std::size_t toRead = std::min<std::size_t>(waiting, reply.size());
    if (FD2XX->Read(std::span(reply).first(toRead), read) != brxTD2XXStatus::Ok)
        return Fail(QStringLiteral("FT_Read"));

    // A short, late or unmarked reply carries no payload of this request: taking bytes
    // from it would hand a stale position or status to the caller.
    const auto payload = brxTStackShotFrame::Payload(std::span(reply).first(read), AReply.size());
    if (!payload)
        return Fail(QStringLiteral("reply to 0x") + QString::number(ACode, 16) + QStringLiteral(" (") +
                    QString::number(read) + QStringLiteral(" of ") + QString::number(expected) +
                    QStringLiteral(" bytes)"));
    std::copy(payload->begin(), payload->end(), AReply.begin());
    return true;
}

bool brxTStackShot::RailMove(int ADir, float ADist, bool AImmediate)
{
    if (!FOpen)
        return false;
    // The rail takes what it is sent: a direction byte it does not know or a distance
    // that is no number could send the carriage anywhere.
    if (ADir != DirectionUp && ADir != DirectionDown)
        return Fail(QStringLiteral("RailMove direction ") + QString::number(ADir));
    if (!std::isfinite(ADist))
        return Fail(QStringLiteral("RailMove distance ") + QString::number(ADist));
    // The direction, two bytes of 1 and the 4-byte distance make up the 7 bytes of a move.
    std::array<std::uint8_t, 7> payload{static_cast<std::uint8_t>(ADir), 1, 1};
    brxTStackShotFrame::PutFloat(std::span(payload).subspan<3, 4>(), ADist);
    if (!Transact(CmdMove, ActFlag, payload, {}))
        return false;
    // Success means here that the rail acknowledged the move, not that the carriage has arrived.
    if (AImmediate)
        return true;
    FClock.SleepMs(MoveSettleMs);
    return WaitForIdle();
}

// Splits a signed distance into a direction and a magnitude: -2.5 becomes DirectionDown with 2.5.
// Zero goes out as a downward move of 0.
bool brxTStackShot::RailMoveBy(double AValue, bool AImmediate)
{
    // Beyond the range of the rail's 4-byte distance the narrowing has no defined result.
    if (!(std::fabs(AValue) <= std::numeric_limits<float>::max()))
        return Fail(QStringLiteral("RailMove distance ") + QString::number(AValue));
    if (AValue > 0)
        return RailMove(DirectionUp, static_cast<float>(AValue), AImmediate);
    return RailMove(DirectionDown, static_cast<float>(std::fabs(AValue)), AImmediate);
}

bool brxTStackShot::WaitForIdle()
{
    for (int poll = 0; poll < MaxIdlePolls; ++poll) {
        FClock.SleepMs(ReplyPollMs);
        const auto status = ReadRailStatus();
        // A rail that stops answering cannot be waited for.
        if (!status)
            return false;
        // Any status other than 0 counts as still moving.
        if (*status == 0)
            return true;
    }
    // Still moving after the bound: the move itself was taken, so the caller goes on.
    return true;
}

bool brxTStackShot::RailStop()
{
    return FOpen && Transact(CmdStop, ActFlag, {}, {});
}

bool brxTStackShot::RailSetPositionToZero()
{
    return FOpen && Transact(CmdSetZero, ActFlag, {}, {});
}

// Stops first, because a position read from a moving carriage would be out of date by the time the
// return move used it. From -3.5 the rail is sent up by 3.5, from 3.5 down by as much.
bool brxTStackShot::RailMoveToZeroPositon()
{
    if (!RailStop())
        return false;
    const auto position = ReadRailPosition();
    if (!position)
        return false;
    if (*position == 0.0f)
        return true;
    const int direction = *position < 0 ? DirectionUp : DirectionDown;
    if (!RailMove(direction, std::fabs(*position), false))
        return false;
    FClock.SleepMs(ReturnSettleMs);
    // RailMove has waited already, but it also answers true when its polls run out, so this gives
    // a long return as many polls again.
    return WaitForIdle();
}

// No value means a closed port or a failed transaction, which keeps a failure apart from the 0 of
// an idle rail.
std::optional<std::int32_t> brxTStackShot::ReadRailStatus()
{
    std::array<std::uint8_t, 4> reply{};
    if (!FOpen || !Transact(CmdStatus, QueryFlag, {}, reply))
        return std::nullopt;
    return brxTStackShotFrame::GetInt32(reply);
}

std::optional<float> brxTStackShot::ReadRailPosition()
{
    const std::array<std::uint8_t, 1> request{1};
    std::array<std::uint8_t, 5> reply{};
    if (!FOpen || !Transact(CmdPosition, QueryFlag, request, reply))
        return std::nullopt;
    // The position sits in bytes 1 to 4; the byte before it is skipped.
    return brxTStackShotFrame::GetFloat(std::span(reply).subspan(1));
}

QString brxTStackShot::ReadInfoText()
{
    std::array<std::uint8_t, 40> reply{};
    if (!FOpen || !Transact(CmdInfoText, QueryFlag, {}, reply))
        return QString();
    // The text ends at the first zero byte, or after all 40 when there is none, so the reply needs
    // no terminator.
    const auto end = std::find(reply.begin(), reply.end(), 0);
    return QString::fromLatin1(reinterpret_cast<const char *>(reply.data()), end - reply.begin());
}

std::optional<std::int32_t> brxTStackShot::ReadInfoValue(std::uint16_t ACode)
{
    // Codes outside the information range are turned away before anything is sent, as a code
    // passed on here goes out to the rail as a command.
    if (ACode < CmdInfoValueFirst || ACode > CmdInfoValueLast)
        return std::nullopt;
    std::array<std::uint8_t, 4> reply{};
    if (!FOpen || !Transact(ACode, QueryFlag, {}, reply))
        return std::nullopt;
    return brxTStackShotFrame::GetInt32(reply);
}
