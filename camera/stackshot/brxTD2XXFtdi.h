#pragma once

#include "camera/stackshot/brxTD2XX.h"

#include <deque>
#include <memory>
#include <vector>

struct ftdi_context;
struct ftdi_device_list;
struct libusb_device;

// The bridge of a real rail, reached through libftdi. libftdi has no receive queue of
// its own to ask, so bytes read from the chip while asking wait here until read.
class brxTD2XXFtdi final : public brxTD2XX
{
public:
    brxTD2XXFtdi();
    ~brxTD2XXFtdi() override;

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
    struct TContextFree
    {
        void operator()(ftdi_context *AContext) const;
    };
    struct TListFree
    {
        void operator()(ftdi_device_list *AList) const;
    };

    // Moves what the chip holds into FReceived; false on a transfer failure.
    bool Fetch();
    bool Ready() const { return FContext && FOpen; }

    std::unique_ptr<ftdi_context, TContextFree> FContext;
    std::unique_ptr<ftdi_device_list, TListFree> FList;
    std::vector<libusb_device *> FDevices;
    bool FOpen = false;
    std::deque<std::uint8_t> FReceived;
};
