#pragma once

#include "camera/stackshot/brxTD2XX.h"
#include "camera/stackshot/brxTFtdiCalls.h"

#include <deque>
#include <memory>
#include <vector>

// The bridge of a real rail, reached through libftdi. libftdi has no receive queue of
// its own to ask, so bytes read from the chip while asking wait here until read.
class brxTD2XXFtdi final : public brxTD2XX
{
public:
    // A transfer time-out of libftdi's reads: the normal answer of a chip that has
    // nothing to send yet, unlike every other negative result.
    static constexpr int TransferTimedOut = LIBUSB_ERROR_TIMEOUT;
    // What libftdi's open answers when it cannot claim the device: another program, or
    // the kernel's serial driver on behalf of one, holds it.
    static constexpr int ClaimFailed = -5;

    explicit brxTD2XXFtdi(const brxTFtdiCalls &ACalls = brxTFtdiCalls::Library());
    ~brxTD2XXFtdi() override;

    brxTD2XXFtdi(const brxTD2XXFtdi &) = delete;
    brxTD2XXFtdi &operator=(const brxTD2XXFtdi &) = delete;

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

private:
    using TContext = std::unique_ptr<ftdi_context, void (*)(ftdi_context *)>;
    using TList = std::unique_ptr<ftdi_device_list, void (*)(ftdi_device_list *)>;

    // Moves what the chip sends into FReceived, waiting at most ATimeoutMs for each
    // transfer; false on a USB failure, with the bytes that came before it kept.
    bool Fetch(int ATimeoutMs);
    bool Ready() const { return FContext && FOpen; }

    brxTFtdiCalls FCalls;
    TContext FContext;
    TList FList;
    std::vector<libusb_device *> FDevices;
    bool FOpen = false;
    std::uint8_t FBitMode = BITMODE_RESET;
    std::deque<std::uint8_t> FReceived;
};
