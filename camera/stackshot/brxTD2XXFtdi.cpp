#include "camera/stackshot/brxTD2XXFtdi.h"

#include <ftdi.h>
#include <libusb.h>

#include <algorithm>
#include <array>
#include <utility>

namespace {

// vendor and product 0 ask libftdi for every FTDI bridge it knows.
constexpr int AnyVendor = 0;
constexpr int AnyProduct = 0;
constexpr std::size_t SerialLength = 16;
constexpr std::size_t DescriptionLength = 64;
constexpr int FetchTimeoutMs = 1;

brxTD2XXStatus Result(int AFtdiResult)
{
    return AFtdiResult < 0 ? brxTD2XXStatus::IoError : brxTD2XXStatus::Ok;
}

} // namespace

void brxTD2XXFtdi::TContextFree::operator()(ftdi_context *AContext) const
{
    ftdi_free(AContext);
}

void brxTD2XXFtdi::TListFree::operator()(ftdi_device_list *AList) const
{
    ftdi_list_free2(AList);
}

brxTD2XXFtdi::brxTD2XXFtdi() : FContext(ftdi_new())
{}

brxTD2XXFtdi::~brxTD2XXFtdi()
{
    Close();
}

brxTD2XXStatus brxTD2XXFtdi::CreateDeviceInfoList(std::uint32_t &ACount)
{
    ACount = 0;
    if (!FContext)
        return brxTD2XXStatus::InsufficientResources;
    FDevices.clear();
    FList.reset();
    ftdi_device_list *list = nullptr;
    const int found = ftdi_usb_find_all(FContext.get(), &list, AnyVendor, AnyProduct);
    FList.reset(list);
    if (found < 0)
        return brxTD2XXStatus::IoError;
    for (ftdi_device_list *entry = list; entry; entry = entry->next)
        FDevices.push_back(entry->dev);
    ACount = static_cast<std::uint32_t>(FDevices.size());
    return brxTD2XXStatus::Ok;
}

brxTD2XXStatus brxTD2XXFtdi::GetDeviceInfoDetail(std::uint32_t AIndex, brxTD2XXDeviceInfo &AInfo)
{
    if (!FContext || AIndex >= FDevices.size())
        return brxTD2XXStatus::DeviceNotFound;
    libusb_device *device = FDevices[AIndex];
    AInfo = brxTD2XXDeviceInfo();
    libusb_device_descriptor descriptor{};
    if (libusb_get_device_descriptor(device, &descriptor) == 0)
        AInfo.ID = static_cast<std::uint32_t>(descriptor.idVendor) << 16 | descriptor.idProduct;
    AInfo.LocId =
        static_cast<std::uint32_t>(libusb_get_bus_number(device)) << 8 | libusb_get_device_address(device);

    // The strings are read by opening the device; one held by another client cannot be
    // read and is reported as opened, as the device list shows such devices.
    std::array<char, SerialLength> serial{};
    std::array<char, DescriptionLength> description{};
    if (ftdi_usb_get_strings(FContext.get(), device, nullptr, 0, description.data(), description.size(),
                             serial.data(), serial.size()) < 0) {
        AInfo.Flags |= brxTD2XXDeviceInfo::FlagOpened;
        return brxTD2XXStatus::Ok;
    }
    AInfo.SerialNumber = serial.data();
    AInfo.Description = description.data();
    return brxTD2XXStatus::Ok;
}

brxTD2XXStatus brxTD2XXFtdi::Open(std::uint32_t AIndex)
{
    if (!FContext || AIndex >= FDevices.size())
        return brxTD2XXStatus::DeviceNotFound;
    if (FOpen)
        return brxTD2XXStatus::DeviceNotOpened;
    if (ftdi_usb_open_dev(FContext.get(), FDevices[AIndex]) < 0)
        return brxTD2XXStatus::DeviceNotOpened;
    FOpen = true;
    FReceived.clear();
    return brxTD2XXStatus::Ok;
}

brxTD2XXStatus brxTD2XXFtdi::Close()
{
    if (!Ready())
        return brxTD2XXStatus::InvalidHandle;
    FOpen = false;
    FReceived.clear();
    return Result(ftdi_usb_close(FContext.get()));
}

brxTD2XXStatus brxTD2XXFtdi::SetBitMode(std::uint8_t AMask, std::uint8_t AMode)
{
    return Ready() ? Result(ftdi_set_bitmode(FContext.get(), AMask, AMode)) : brxTD2XXStatus::InvalidHandle;
}

brxTD2XXStatus brxTD2XXFtdi::SetBaudRate(std::uint32_t ABaudRate)
{
    return Ready() ? Result(ftdi_set_baudrate(FContext.get(), static_cast<int>(ABaudRate)))
                   : brxTD2XXStatus::InvalidHandle;
}

brxTD2XXStatus brxTD2XXFtdi::SetDataCharacteristics(std::uint8_t AWordLength, brxTD2XXStopBits AStopBits,
                                                    brxTD2XXParity AParity)
{
    if (!Ready())
        return brxTD2XXStatus::InvalidHandle;
    if (AWordLength != 7 && AWordLength != 8)
        return brxTD2XXStatus::InvalidParameter;
    const auto bits = AWordLength == 7 ? BITS_7 : BITS_8;
    const auto stop = AStopBits == brxTD2XXStopBits::One ? STOP_BIT_1 : STOP_BIT_2;
    static constexpr std::array<ftdi_parity_type, 5> parities = {NONE, ODD, EVEN, MARK, SPACE};
    return Result(
        ftdi_set_line_property(FContext.get(), bits, stop, parities[static_cast<std::size_t>(AParity)]));
}

brxTD2XXStatus brxTD2XXFtdi::SetFlowControlNone()
{
    return Ready() ? Result(ftdi_setflowctrl(FContext.get(), SIO_DISABLE_FLOW_CTRL))
                   : brxTD2XXStatus::InvalidHandle;
}

brxTD2XXStatus brxTD2XXFtdi::SetTimeouts(std::uint32_t AReadMs, std::uint32_t AWriteMs)
{
    if (!Ready())
        return brxTD2XXStatus::InvalidHandle;
    FContext->usb_read_timeout = static_cast<int>(AReadMs);
    FContext->usb_write_timeout = static_cast<int>(AWriteMs);
    return brxTD2XXStatus::Ok;
}

brxTD2XXStatus brxTD2XXFtdi::Purge(std::uint32_t AMask)
{
    if (!Ready())
        return brxTD2XXStatus::InvalidHandle;
    int result = 0;
    if (AMask & PurgeReceive) {
        FReceived.clear();
        result = std::min(result, ftdi_tciflush(FContext.get()));
    }
    if (AMask & PurgeTransmit)
        result = std::min(result, ftdi_tcoflush(FContext.get()));
    return Result(result);
}

bool brxTD2XXFtdi::Fetch()
{
    // A short transfer time-out: asking for the queue must not block like a read.
    const int timeout = std::exchange(FContext->usb_read_timeout, FetchTimeoutMs);
    std::array<std::uint8_t, 256> chunk{};
    int got = 0;
    do {
        got = ftdi_read_data(FContext.get(), chunk.data(), static_cast<int>(chunk.size()));
        if (got > 0)
            FReceived.insert(FReceived.end(), chunk.begin(), chunk.begin() + got);
    } while (got == static_cast<int>(chunk.size()));
    FContext->usb_read_timeout = timeout;
    return got >= 0;
}

brxTD2XXStatus brxTD2XXFtdi::GetQueueStatus(std::uint32_t &ABytesWaiting)
{
    if (!Ready())
        return brxTD2XXStatus::InvalidHandle;
    if (!Fetch())
        return brxTD2XXStatus::IoError;
    ABytesWaiting = static_cast<std::uint32_t>(FReceived.size());
    return brxTD2XXStatus::Ok;
}

brxTD2XXStatus brxTD2XXFtdi::Read(std::span<std::uint8_t> ABuffer, std::uint32_t &ABytesRead)
{
    ABytesRead = 0;
    if (!Ready())
        return brxTD2XXStatus::InvalidHandle;
    std::size_t filled = std::min(ABuffer.size(), FReceived.size());
    std::copy_n(FReceived.begin(), filled, ABuffer.begin());
    FReceived.erase(FReceived.begin(), FReceived.begin() + static_cast<std::ptrdiff_t>(filled));
    if (filled < ABuffer.size()) {
        const int got = ftdi_read_data(FContext.get(), ABuffer.data() + filled,
                                       static_cast<int>(ABuffer.size() - filled));
        if (got < 0)
            return brxTD2XXStatus::IoError;
        filled += static_cast<std::size_t>(got);
    }
    ABytesRead = static_cast<std::uint32_t>(filled);
    return brxTD2XXStatus::Ok;
}

brxTD2XXStatus brxTD2XXFtdi::Write(std::span<const std::uint8_t> AData, std::uint32_t &ABytesWritten)
{
    ABytesWritten = 0;
    if (!Ready())
        return brxTD2XXStatus::InvalidHandle;
    const int sent = ftdi_write_data(FContext.get(), AData.data(), static_cast<int>(AData.size()));
    if (sent < 0)
        return brxTD2XXStatus::IoError;
    ABytesWritten = static_cast<std::uint32_t>(sent);
    return brxTD2XXStatus::Ok;
}
