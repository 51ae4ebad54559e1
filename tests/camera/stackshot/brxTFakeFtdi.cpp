#include "tests/camera/stackshot/brxTFakeFtdi.h"

#include <algorithm>
#include <cstring>

namespace {

// libftdi's answers for a context without an open device, by call.
constexpr int NoDeviceRead = -666;
constexpr int NoDeviceWrite = -666;
constexpr int NoDeviceBitMode = -2;
constexpr int NoDeviceBaudRate = -3;
constexpr int NoDeviceLine = -2;
constexpr int NoDeviceFlush = -2;
// With a bit mode on, 38400 becomes 153600.
constexpr int BitBangRateFactor = 4;
constexpr int OpenBaudRate = 9600;

// Copies at most ALength - 1 characters and always terminates: "StackShot" into 5 bytes gives
// "Stac". A null buffer or a length of 0 means the caller does not want this string.
void CopyString(const std::string &AText, char *ABuffer, int ALength)
{
    if (!ABuffer || ALength <= 0)
        return;
    const std::size_t n = std::min(AText.size(), static_cast<std::size_t>(ALength - 1));
    std::memcpy(ABuffer, AText.data(), n);
    ABuffer[n] = '\0';
}

} // namespace

// The library's entry points, each finding its stand-in through the context or device.
struct brxTFakeFtdi::TThunks
{
    // The cast back is valid only while Ftdi sits at the very start of TContext.
    static brxTFakeFtdi &Of(ftdi_context *AContext) { return *reinterpret_cast<TContext *>(AContext)->Owner; }
    // The device pointers handed to the caller are addresses of FSlots elements, never real libusb
    // devices. They hold because the constructor fills the slots before any list can give them
    // out.
    static TSlot &Slot(libusb_device *ADevice) { return *reinterpret_cast<TSlot *>(ADevice); }
    static bool Open(ftdi_context *AContext) { return AContext->usb_dev != nullptr; }

    static ftdi_context *New(void *AUser)
    {
        auto &fake = *static_cast<brxTFakeFtdi *>(AUser);
        fake.FContext = std::make_unique<TContext>();
        fake.FContext->Owner = &fake;
        ftdi_context &ftdi = fake.FContext->Ftdi;
        // The values a fresh libftdi context has: time-outs of 5000 ms, and a rate of -1 until one
        // is set.
        ftdi.usb_read_timeout = 5000;
        ftdi.usb_write_timeout = 5000;
        ftdi.baudrate = -1;
        ftdi.bitbang_mode = 1;
        return &ftdi;
    }

    // Destroys the context AContext points into, so the pointer is dead afterwards.
    static void Free(ftdi_context *AContext) { Of(AContext).FContext.reset(); }

    // The vendor and product filters are ignored and each device is listed.
    static int FindAll(ftdi_context *AContext, ftdi_device_list **AList, int, int)
    {
        brxTFakeFtdi &fake = Of(AContext);
        *AList = nullptr;
        // Without devices the list is null and nothing is recorded, so there is nothing to free.
        if (fake.FSlots.empty())
            return 0;
        // The nodes are allocated in one step, so the links between them stay valid. The address
        // of the first one identifies the list when it is given back.
        std::vector<ftdi_device_list> &nodes = fake.FLists.emplace_back(fake.FSlots.size());
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            nodes[i].dev = reinterpret_cast<libusb_device *>(&fake.FSlots[i]);
            nodes[i].next = i + 1 < nodes.size() ? &nodes[i + 1] : nullptr;
        }
        *AList = nodes.data();
        return static_cast<int>(nodes.size());
    }

    static void ListFree(ftdi_device_list *AList)
    {
        if (!AList)
            return;
        // libftdi passes no context here, so the owner is reached through the first node's device.
        auto &lists = Slot(AList->dev).Owner->FLists;
        std::erase_if(lists, [AList](const auto &ANodes) { return ANodes.data() == AList; });
    }

    static int GetDeviceDescriptor(libusb_device *ADevice, libusb_device_descriptor *ADescriptor)
    {
        const TSlot &slot = Slot(ADevice);
        const TDevice &device = slot.Owner->FDevices[slot.Index];
        *ADescriptor = libusb_device_descriptor{};
        ADescriptor->idVendor = device.Vendor;
        ADescriptor->idProduct = device.Product;
        return 0;
    }

    static std::uint8_t GetBusNumber(libusb_device *ADevice)
    {
        const TSlot &slot = Slot(ADevice);
        return slot.Owner->FDevices[slot.Index].Bus;
    }

    static std::uint8_t GetDeviceAddress(libusb_device *ADevice)
    {
        const TSlot &slot = Slot(ADevice);
        return slot.Owner->FDevices[slot.Index].Address;
    }

    static int GetStrings(ftdi_context *AContext, libusb_device *ADevice, char *AManufacturer,
                          int AManufacturerLength, char *ADescription, int ADescriptionLength, char *ASerial,
                          int ASerialLength)
    {
        brxTFakeFtdi &fake = Of(AContext);
        // With a device open, libftdi reads that one's strings and closes it after.
        const bool open = Open(AContext);
        // An open device takes the place of the one asked about, and its StringsResult is then not
        // looked at.
        const TDevice &device = fake.FDevices[open ? *fake.FOpenDevice : Slot(ADevice).Index];
        if (!open && device.StringsResult < 0)
            return device.StringsResult;
        CopyString("FTDI", AManufacturer, AManufacturerLength);
        CopyString(device.Description, ADescription, ADescriptionLength);
        CopyString(device.Serial, ASerial, ASerialLength);
        if (open)
            Close(AContext);
        return 0;
    }

    static int OpenDev(ftdi_context *AContext, libusb_device *ADevice)
    {
        brxTFakeFtdi &fake = Of(AContext);
        TSlot &slot = Slot(ADevice);
        // Recorded before the result is known, so refused attempts count too.
        fake.FOpenAttempts.push_back(slot.Index);
        if (const int result = fake.FDevices[slot.Index].OpenResult; result < 0)
            return result;
        // Marks the context as open. The handle is only compared with null here, so the slot's
        // address will do.
        AContext->usb_dev = reinterpret_cast<libusb_device_handle *>(&slot);
        fake.FOpenDevice = slot.Index;
        // Opening drops whatever was queued, so a test has to call Answer() after the open.
        fake.FReadBuffer.clear();
        fake.FPending.clear();
        return SetBaudRate(AContext, OpenBaudRate);
    }

    static int Close(ftdi_context *AContext)
    {
        brxTFakeFtdi &fake = Of(AContext);
        AContext->usb_dev = nullptr;
        fake.FOpenDevice.reset();
        return 0;
    }

    static int SetBitMode(ftdi_context *AContext, unsigned char AMask, unsigned char AMode)
    {
        if (!Open(AContext))
            return NoDeviceBitMode;
        Of(AContext).FLine.BitModes.emplace_back(AMask, AMode);
        AContext->bitbang_mode = AMode;
        // Every mode but reset switches the flag on, CBUS included, and the flag is what makes
        // SetBaudRate() scale.
        AContext->bitbang_enabled = AMode == BITMODE_RESET ? 0 : 1;
        return 0;
    }

    static int SetBaudRate(ftdi_context *AContext, int ABaudRate)
    {
        if (!Open(AContext))
            return NoDeviceBaudRate;
        if (AContext->bitbang_enabled)
            ABaudRate *= BitBangRateFactor;
        if (ABaudRate <= 0)
            return -1;
        Of(AContext).FLine.BaudRate = ABaudRate;
        // The context keeps the scaled rate, the same one that is recorded for the line.
        AContext->baudrate = ABaudRate;
        return 0;
    }

    static int SetLineProperty(ftdi_context *AContext, ftdi_bits_type ABits, ftdi_stopbits_type AStopBits,
                               ftdi_parity_type AParity)
    {
        if (!Open(AContext))
            return NoDeviceLine;
        TLine &line = Of(AContext).FLine;
        line.Bits = ABits;
        line.StopBits = AStopBits;
        line.Parity = AParity;
        return 0;
    }

    static int SetFlowControl(ftdi_context *AContext, int AFlowControl)
    {
        if (!Open(AContext))
            return NoDeviceLine;
        Of(AContext).FLine.FlowControl = AFlowControl;
        return 0;
    }

    // The chip's receive buffer is emptied, and libftdi's own with it.
    static int PurgeReceive(ftdi_context *AContext)
    {
        if (!Open(AContext))
            return NoDeviceFlush;
        Of(AContext).FReadBuffer.clear();
        // Scripted time-outs and errors that were not yet read go too, along with the data.
        Of(AContext).FPending.clear();
        return 0;
    }

    static int PurgeTransmit(ftdi_context *AContext) { return Open(AContext) ? 0 : NoDeviceFlush; }

    static int ReadData(ftdi_context *AContext, unsigned char *ABuffer, int ASize)
    {
        if (!Open(AContext))
            return NoDeviceRead;
        // A size of 0 or less uses up no transfer.
        return ASize <= 0 ? 0 : Of(AContext).ReadData(ABuffer, static_cast<std::size_t>(ASize));
    }

    static int WriteData(ftdi_context *AContext, const unsigned char *AData, int ASize)
    {
        if (!Open(AContext))
            return NoDeviceWrite;
        brxTFakeFtdi &fake = Of(AContext);
        const auto &bytes = fake.FWritten.emplace_back(AData, AData + ASize);
        // The reply is queued before the write returns, so the very next read can find it.
        if (fake.FResponder)
            fake.Answer(fake.FResponder(bytes));
        return ASize;
    }
};

brxTFakeFtdi::brxTFakeFtdi(std::vector<TDevice> ADevices) : FDevices(std::move(ADevices))
{
    // Slot i stands for FDevices[i], and the thunks use this index to get from a device pointer to
    // its description.
    for (std::size_t i = 0; i < FDevices.size(); ++i)
        FSlots.push_back({this, i});
}

brxTFakeFtdi::~brxTFakeFtdi() = default;

// The table and the contexts made from it point back at this object, so it must stay in place and
// outlive whoever uses them.
brxTFtdiCalls brxTFakeFtdi::Calls()
{
    return {
        .User = this,
        .New = TThunks::New,
        .Free = TThunks::Free,
        .FindAll = TThunks::FindAll,
        .ListFree = TThunks::ListFree,
        .GetDeviceDescriptor = TThunks::GetDeviceDescriptor,
        .GetBusNumber = TThunks::GetBusNumber,
        .GetDeviceAddress = TThunks::GetDeviceAddress,
        .GetStrings = TThunks::GetStrings,
        .OpenDev = TThunks::OpenDev,
        .Close = TThunks::Close,
        .SetBitMode = TThunks::SetBitMode,
        .SetBaudRate = TThunks::SetBaudRate,
        .SetLineProperty = TThunks::SetLineProperty,
        .SetFlowControl = TThunks::SetFlowControl,
        .PurgeReceive = TThunks::PurgeReceive,
        .PurgeTransmit = TThunks::PurgeTransmit,
        .ReadData = TThunks::ReadData,
        .WriteData = TThunks::WriteData,
    };
}

void brxTFakeFtdi::Answer(std::vector<TTransfer> ATransfers)
{
    // Appended behind what still waits, so several calls play in the order they were made.
    std::move(ATransfers.begin(), ATransfers.end(), std::back_inserter(FPending));
}

bool brxTFakeFtdi::BitBangEnabled() const
{
    return FContext && FContext->Ftdi.bitbang_enabled;
}

brxTFakeFtdi::TTransfer brxTFakeFtdi::NextTransfer()
{
    if (FPending.empty())
        return {};
    TTransfer next = std::move(FPending.front());
    FPending.pop_front();
    return next;
}

// Serves buffered bytes first, then takes transfers until ASize is reached, a time-out comes or an
// error. Asked for 4 with nothing buffered and transfers {1, 2} and {3, 4, 5}, it copies 1 and 2,
// then 3 and 4, returns 4 and leaves 5 buffered for the next call.
int brxTFakeFtdi::ReadData(unsigned char *ABuffer, std::size_t ASize)
{
    const auto take = [this, ABuffer](std::size_t AOffset, std::size_t ACount) {
        std::copy_n(FReadBuffer.begin(), ACount, ABuffer + AOffset);
        FReadBuffer.erase(FReadBuffer.begin(), FReadBuffer.begin() + static_cast<std::ptrdiff_t>(ACount));
    };
    // Enough is buffered, so no transfer is used and a scripted error stays queued for a later
    // read.
    if (ASize <= FReadBuffer.size()) {
        take(0, ASize);
        return static_cast<int>(ASize);
    }
    std::size_t offset = FReadBuffer.size();
    take(0, offset);
    for (;;) {
        TTransfer transfer = NextTransfer();
        // What this call gathered so far is in the caller's buffer, but its count is lost.
        if (transfer.Error < 0)
            return transfer.Error;
        // A time-out is no failure: the call returns what it has, which may be 0 bytes.
        if (transfer.Bytes.empty())
            return static_cast<int>(offset);
        // Nothing is overwritten here: the buffer was drained before the loop, and the loop goes
        // on only after a transfer was used up whole.
        FReadBuffer.assign(transfer.Bytes.begin(), transfer.Bytes.end());
        const std::size_t n = std::min(ASize - offset, FReadBuffer.size());
        take(offset, n);
        offset += n;
        if (offset == ASize)
            return static_cast<int>(offset);
    }
}
