#include "camera/stackshot/brxTD2XXFtdi.h"

#include <algorithm>
#include <array>
#include <climits>
#include <utility>

namespace {

// vendor and product 0 ask libftdi for every FTDI bridge it knows.
constexpr int AnyVendor = 0;
constexpr int AnyProduct = 0;
constexpr std::size_t SerialLength = 16;
constexpr std::size_t DescriptionLength = 64;
// A chip answers a transfer once its latency timer runs out (16 ms unless changed), with
// its two status bytes even when it has nothing to send, so twice that is one answer. A
// shorter time-out would cut off transfers about to bring bytes, and libftdi drops the
// bytes of a transfer that timed out.
constexpr int FetchTimeoutMs = 32;
// Bounds one fetch, so that a device that never stops sending cannot hold the caller;
// what it sends beyond stays in libftdi for the next one.
constexpr std::size_t FetchLimit = 4096;

brxTD2XXStatus Result(int AFtdiResult)
{
    return AFtdiResult < 0 ? brxTD2XXStatus::IoError : brxTD2XXStatus::Ok;
}

} // namespace

brxTD2XXFtdi::brxTD2XXFtdi(const brxTFtdiCalls &ACalls)
    : FCalls(ACalls), FContext(FCalls.New(FCalls.User), FCalls.Free), FList(nullptr, FCalls.ListFree)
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
    const int found = FCalls.FindAll(FContext.get(), &list, AnyVendor, AnyProduct);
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
    if (FCalls.GetDeviceDescriptor(device, &descriptor) == 0)
        AInfo.ID = static_cast<std::uint32_t>(descriptor.idVendor) << 16 | descriptor.idProduct;
    AInfo.LocId = static_cast<std::uint32_t>(FCalls.GetBusNumber(device)) << 8 | FCalls.GetDeviceAddress(device);

    // libftdi reads the strings through the device the context holds open, when there is
    // one, and closes it afterwards: while a device is open, none is asked. Only one
    // device is open at a time, so every device counts as opened meanwhile.
    if (FOpen) {
        AInfo.Flags |= brxTD2XXDeviceInfo::FlagOpened;
        return brxTD2XXStatus::Ok;
    }
    // The strings are read by opening the device; one that cannot be opened is reported
    // as opened, as the device list shows such devices.
    std::array<char, SerialLength> serial{};
    std::array<char, DescriptionLength> description{};
    if (FCalls.GetStrings(FContext.get(), device, nullptr, 0, description.data(), description.size(),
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
    // Reading the strings works on a device that another program holds; only claiming it
    // tells, so a held device shows here rather than in the device list.
    const int result = FCalls.OpenDev(FContext.get(), FDevices[AIndex]);
    if (result == ClaimFailed)
        return brxTD2XXStatus::DeviceBusy;
    if (result < 0)
        return brxTD2XXStatus::DeviceNotOpened;
    FOpen = true;
    FBitMode = BITMODE_RESET;
    FReceived.clear();
    return brxTD2XXStatus::Ok;
}

brxTD2XXStatus brxTD2XXFtdi::Close()
{
    if (!Ready())
        return brxTD2XXStatus::InvalidHandle;
    FOpen = false;
    FReceived.clear();
    return Result(FCalls.Close(FContext.get()));
}

brxTD2XXStatus brxTD2XXFtdi::SetBitMode(std::uint8_t AMask, std::uint8_t AMode)
{
    if (!Ready())
        return brxTD2XXStatus::InvalidHandle;
    const int result = FCalls.SetBitMode(FContext.get(), AMask, AMode);
    if (result >= 0)
        FBitMode = AMode;
    return Result(result);
}

brxTD2XXStatus brxTD2XXFtdi::SetBaudRate(std::uint32_t ABaudRate)
{
    if (!Ready())
        return brxTD2XXStatus::InvalidHandle;
    if (ABaudRate > INT_MAX)
        return brxTD2XXStatus::InvalidParameter;
    // libftdi takes every bit mode but reset for bit-bang and multiplies the rate by 4
    // for its clock. The CBUS mode bit-bangs only the CBUS pins: the UART goes on at the
    // rate it is given, as under D2XX, so libftdi's flag is lowered around the call.
    const unsigned char bitbang = FContext->bitbang_enabled;
    if (FBitMode == BITMODE_CBUS)
        FContext->bitbang_enabled = 0;
    const int result = FCalls.SetBaudRate(FContext.get(), static_cast<int>(ABaudRate));
    FContext->bitbang_enabled = bitbang;
    return Result(result);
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
        FCalls.SetLineProperty(FContext.get(), bits, stop, parities[static_cast<std::size_t>(AParity)]));
}

brxTD2XXStatus brxTD2XXFtdi::SetFlowControlNone()
{
    return Ready() ? Result(FCalls.SetFlowControl(FContext.get(), SIO_DISABLE_FLOW_CTRL))
                   : brxTD2XXStatus::InvalidHandle;
}

brxTD2XXStatus brxTD2XXFtdi::SetTimeouts(std::uint32_t AReadMs, std::uint32_t AWriteMs)
{
    if (!Ready())
        return brxTD2XXStatus::InvalidHandle;
    if (AReadMs > INT_MAX || AWriteMs > INT_MAX)
        return brxTD2XXStatus::InvalidParameter;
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
        result = std::min(result, FCalls.PurgeReceive(FContext.get()));
    }
    if (AMask & PurgeTransmit)
        result = std::min(result, FCalls.PurgeTransmit(FContext.get()));
    return Result(result);
}

bool brxTD2XXFtdi::Fetch(int ATimeoutMs)
{
    const int timeout = std::exchange(FContext->usb_read_timeout, ATimeoutMs);
    // One byte a call: libftdi keeps the rest of a transfer for the calls after it,
    // whereas a call that needs a second transfer loses what the first one brought when
    // the second times out.
    std::uint8_t byte = 0;
    int got = 0;
    for (std::size_t n = 0; n < FetchLimit && (got = FCalls.ReadData(FContext.get(), &byte, 1)) == 1; ++n)
        FReceived.push_back(byte);
    FContext->usb_read_timeout = timeout;
    // An answer without data, or none within the time-out, is the chip having nothing
    // more to send yet; any other negative result is the USB link failing.
    return got >= 0 || got == TransferTimedOut;
}

brxTD2XXStatus brxTD2XXFtdi::GetQueueStatus(std::uint32_t &ABytesWaiting)
{
    ABytesWaiting = 0;
    if (!Ready())
        return brxTD2XXStatus::InvalidHandle;
    if (!Fetch(FetchTimeoutMs))
        return brxTD2XXStatus::IoError;
    ABytesWaiting = static_cast<std::uint32_t>(FReceived.size());
    return brxTD2XXStatus::Ok;
}

brxTD2XXStatus brxTD2XXFtdi::Read(std::span<std::uint8_t> ABuffer, std::uint32_t &ABytesRead)
{
    ABytesRead = 0;
    if (!Ready())
        return brxTD2XXStatus::InvalidHandle;
    // Tops the queue up with what the chip has sent by its next answer; the bytes queued
    // before a failure stay for the next read.
    if (FReceived.size() < ABuffer.size() && !Fetch(FContext->usb_read_timeout))
        return brxTD2XXStatus::IoError;
    const std::size_t filled = std::min(ABuffer.size(), FReceived.size());
    std::copy_n(FReceived.begin(), filled, ABuffer.begin());
    FReceived.erase(FReceived.begin(), FReceived.begin() + static_cast<std::ptrdiff_t>(filled));
    ABytesRead = static_cast<std::uint32_t>(filled);
    return brxTD2XXStatus::Ok;
}

brxTD2XXStatus brxTD2XXFtdi::Write(std::span<const std::uint8_t> AData, std::uint32_t &ABytesWritten)
{
    ABytesWritten = 0;
    if (!Ready())
        return brxTD2XXStatus::InvalidHandle;
    if (AData.size() > INT_MAX)
        return brxTD2XXStatus::InvalidParameter;
    const int sent = FCalls.WriteData(FContext.get(), AData.data(), static_cast<int>(AData.size()));
    if (sent < 0)
        return brxTD2XXStatus::IoError;
    ABytesWritten = static_cast<std::uint32_t>(sent);
    return brxTD2XXStatus::Ok;
}
