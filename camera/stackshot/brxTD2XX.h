#pragma once

#include <cstdint>
#include <span>
#include <string>

// Result of a bridge call; anything but Ok is a failure, logged by its number.
enum class brxTD2XXStatus : int
{
    Ok = 0,
    InvalidHandle = 1,
    DeviceNotFound = 2,
    DeviceNotOpened = 3,
    IoError = 4,
    InsufficientResources = 5,
    InvalidParameter = 6,
    DeviceBusy = 7, // Open: another program holds the device
};

// One bridge device as the device list describes it.
struct brxTD2XXDeviceInfo
{
    static constexpr std::uint32_t FlagOpened = 0x1; // opened by some client already

    std::uint32_t Flags = 0;
    std::uint32_t Type = 0;
    std::uint32_t ID = 0; // vendor id << 16 | product id
    std::uint32_t LocId = 0;
    std::string SerialNumber; // at most 15 characters
    std::string Description;  // at most 63 characters
};

enum class brxTD2XXStopBits
{
    One,
    Two
};

enum class brxTD2XXParity
{
    None,
    Odd,
    Even,
    Mark,
    Space
};

// The USB serial bridge of a device, shaped after the calls the rail driver makes: a
// device list, one open device, line settings, and byte queues in both directions.
class brxTD2XX
{
public:
    static constexpr std::uint32_t PurgeReceive = 0x1;
    static constexpr std::uint32_t PurgeTransmit = 0x2;

    virtual ~brxTD2XX() = default;

    // Builds the device list; ACount receives its length.
    virtual brxTD2XXStatus CreateDeviceInfoList(std::uint32_t &ACount) = 0;
    virtual brxTD2XXStatus GetDeviceInfoDetail(std::uint32_t AIndex, brxTD2XXDeviceInfo &AInfo) = 0;

    // Opens the device at AIndex of the last list; one device at a time.
    virtual brxTD2XXStatus Open(std::uint32_t AIndex) = 0;
    virtual brxTD2XXStatus Close() = 0;

    virtual brxTD2XXStatus SetBitMode(std::uint8_t AMask, std::uint8_t AMode) = 0;
    virtual brxTD2XXStatus SetBaudRate(std::uint32_t ABaudRate) = 0;
    virtual brxTD2XXStatus SetDataCharacteristics(std::uint8_t AWordLength, brxTD2XXStopBits AStopBits,
                                                  brxTD2XXParity AParity) = 0;
    // Switches flow control off; the rail uses none.
    virtual brxTD2XXStatus SetFlowControlNone() = 0;
    virtual brxTD2XXStatus SetTimeouts(std::uint32_t AReadMs, std::uint32_t AWriteMs) = 0;

    // Drops queued bytes of the directions in AMask (PurgeReceive, PurgeTransmit).
    virtual brxTD2XXStatus Purge(std::uint32_t AMask) = 0;
    // The number of received bytes waiting to be read.
    virtual brxTD2XXStatus GetQueueStatus(std::uint32_t &ABytesWaiting) = 0;
    virtual brxTD2XXStatus Read(std::span<std::uint8_t> ABuffer, std::uint32_t &ABytesRead) = 0;
    virtual brxTD2XXStatus Write(std::span<const std::uint8_t> AData, std::uint32_t &ABytesWritten) = 0;
};
