#pragma once

#include "camera/stackshot/brxTD2XX.h"
#include "camera/stackshot/brxTRailClock.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>

// The StackShot focus rail, found among the bridge devices and driven with short request
// and reply frames at 38400 baud, 8N1. Every call runs on the camera thread and blocks it
// while the rail moves; the waits go through the rail clock.
class brxTStackShot
{
public:
    using TLogEvent = std::function<void(const QString &AStr)>;

    static constexpr std::uint32_t BaudRate = 38400;
    static constexpr int DirectionUp = 0;   // towards higher positions
    static constexpr int DirectionDown = 1; // towards lower positions

    // Command codes of the rail.
    static constexpr std::uint16_t CmdMove = 0x1000;
    static constexpr std::uint16_t CmdPosition = 0x1002;
    static constexpr std::uint16_t CmdSetZero = 0x1003;
    static constexpr std::uint16_t CmdStatus = 0x1005;
    static constexpr std::uint16_t CmdStop = 0x1006;
    static constexpr std::uint16_t CmdInfoText = 0x1102;
    static constexpr std::uint16_t CmdInfoValueFirst = 0x1103;
    static constexpr std::uint16_t CmdInfoValueLast = 0x1107;

    // AD2XX may be null (no bridge library): the rail then never opens.
    brxTStackShot(std::unique_ptr<brxTD2XX> AD2XX, brxTRailClock &AClock);
    ~brxTStackShot();

    brxTStackShot(const brxTStackShot &) = delete;
    brxTStackShot &operator=(const brxTStackShot &) = delete;

    void SetOnLog(TLogEvent AOnLog) { FOnLog = std::move(AOnLog); }

    // Finds the first free rail, opens it and zeroes its position counter. A rail that
    // another program holds is passed over for the next one.
    bool Open();
    // True when the rail is closed afterwards.
    bool Close();
    bool IsOpen() const { return FOpen; }

    // Moves by ADist in ADir; unless AImmediate, waits until the rail is idle again. A
    // direction other than DirectionUp or DirectionDown, or a distance that is not a
    // finite number, fails with a log line and sends nothing.
    bool RailMove(int ADir, float ADist, bool AImmediate);
    // A signed move: above 0 moves up by the value, anything else down by its magnitude.
    // A value that is not a number or lies beyond the rail's float range fails likewise.
    bool RailMoveBy(double AValue, bool AImmediate);
    bool RailStop();
    bool RailSetPositionToZero();
    bool RailMoveToZeroPositon();

    // Nothing when the rail is closed or did not answer properly; status 0 means idle.
    std::optional<std::int32_t> ReadRailStatus();
    std::optional<float> ReadRailPosition();

    // The rail's information: its text, and the values of the codes from
    // CmdInfoValueFirst to CmdInfoValueLast. Empty or nothing when closed or unanswered.
    QString ReadInfoText();
    std::optional<std::int32_t> ReadInfoValue(std::uint16_t ACode);

private:
    enum class TPortResult
    {
        Opened,
        Busy, // another program holds the device
        Failed,
    };

    TPortResult OpenPort(std::uint32_t AIndex);
    // One request and its reply; AReply receives the reply payload and its size is the
    // payload length the command answers with.
    bool Transact(std::uint16_t ACode, std::uint8_t AFlag, std::span<const std::uint8_t> APayload,
                  std::span<std::uint8_t> AReply);
    bool Drain();
    // Polls the status until it reads 0, at most MaxIdlePolls times.
    bool WaitForIdle();
    bool Fail(const QString &AWhat);
    void Log(const QString &AStr) const;

    std::unique_ptr<brxTD2XX> FD2XX;
    brxTRailClock &FClock;
    bool FOpen = false;
    TLogEvent FOnLog;
};
