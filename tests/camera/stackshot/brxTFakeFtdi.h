#pragma once

#include "camera/stackshot/brxTFtdiCalls.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

// libftdi with FTDI chips behind it, as far as the rail's bridge uses them, recording
// what it is asked. It behaves as libftdi documents: any bit mode but reset raises the
// context's bit-bang flag, under which a baud rate is multiplied by 4; a read takes one
// USB transfer at a time and keeps what the caller did not ask for, and a transfer that
// fails or times out ends the read with libusb's negative code, dropping what the read
// had gathered; reading the strings while the context holds a device open reads that
// device and closes it; an open answers whatever the device is set to answer.
class brxTFakeFtdi
{
public:
    struct TDevice
    {
        std::string Description;
        std::string Serial;
        int OpenResult = 0;    // what opening answers: -5 when another program holds the device
        int StringsResult = 0; // what reading its strings answers
        std::uint16_t Vendor = 0x0403;
        std::uint16_t Product = 0x6001;
        std::uint8_t Bus = 1;
        std::uint8_t Address = 1;
    };

    // One USB transfer from the chip: the data bytes it brings (libftdi strips the
    // status bytes), or the libusb error it ends with.
    struct TTransfer
    {
        int Error = 0;
        std::vector<std::uint8_t> Bytes;
    };
    static TTransfer Data(std::vector<std::uint8_t> ABytes) { return {0, std::move(ABytes)}; }
    static TTransfer Failure(int AError) { return {AError, {}}; }
    static TTransfer TimedOut() { return Failure(LIBUSB_ERROR_TIMEOUT); }

    // The chip's line as it was set; nothing until set.
    struct TLine
    {
        std::optional<int> BaudRate; // the rate the chip runs at, after libftdi's scaling
        std::optional<ftdi_bits_type> Bits;
        std::optional<ftdi_stopbits_type> StopBits;
        std::optional<ftdi_parity_type> Parity;
        std::optional<int> FlowControl;
        std::vector<std::pair<std::uint8_t, std::uint8_t>> BitModes; // (mask, mode) in order
    };

    // The transfers that bring the chip's answer to bytes written to it.
    using TResponder = std::function<std::vector<TTransfer>(std::span<const std::uint8_t> AWritten)>;

    explicit brxTFakeFtdi(std::vector<TDevice> ADevices);
    ~brxTFakeFtdi();

    brxTFakeFtdi(const brxTFakeFtdi &) = delete;
    brxTFakeFtdi &operator=(const brxTFakeFtdi &) = delete;

    // The table for the bridge; valid while this stand-in lives.
    brxTFtdiCalls Calls();

    void SetResponder(TResponder AResponder) { FResponder = std::move(AResponder); }
    // Transfers the chip answers next; once none are left, each answers without data.
    void Answer(std::vector<TTransfer> ATransfers);

    const TLine &Line() const { return FLine; }
    std::optional<std::size_t> OpenDevice() const { return FOpenDevice; }
    const std::vector<std::size_t> &OpenAttempts() const { return FOpenAttempts; }
    const std::vector<std::vector<std::uint8_t>> &Written() const { return FWritten; }
    // libftdi's bit-bang flag in the context, as the bridge left it.
    bool BitBangEnabled() const;
    bool HasContext() const { return FContext != nullptr; }
    std::size_t LiveLists() const { return FLists.size(); }

private:
    struct TContext
    {
        ftdi_context Ftdi{};
        brxTFakeFtdi *Owner = nullptr;
    };
    struct TSlot
    {
        brxTFakeFtdi *Owner = nullptr;
        std::size_t Index = 0;
    };
    struct TThunks;
    friend struct TThunks;

    int ReadData(unsigned char *ABuffer, std::size_t ASize);
    // The chip's next answer to a transfer.
    TTransfer NextTransfer();

    std::vector<TDevice> FDevices;
    std::vector<TSlot> FSlots;
    std::unique_ptr<TContext> FContext;
    std::vector<std::vector<ftdi_device_list>> FLists;
    std::optional<std::size_t> FOpenDevice;
    std::vector<std::size_t> FOpenAttempts;
    TLine FLine;
    TResponder FResponder;
    std::deque<TTransfer> FPending;
    std::deque<std::uint8_t> FReadBuffer; // libftdi's own, between reads
    std::vector<std::vector<std::uint8_t>> FWritten;
};
