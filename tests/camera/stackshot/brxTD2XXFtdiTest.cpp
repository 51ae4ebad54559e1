#include "camera/stackshot/brxTD2XXFtdi.h"
#include "camera/stackshot/brxTStackShot.h"
#include "camera/stackshot/brxTStackShotFrame.h"
#include "tests/camera/stackshot/brxTFakeFtdi.h"
#include "tests/camera/stackshot/brxTFakeRailClock.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using S = brxTD2XXStatus;
using TDevice = brxTFakeFtdi::TDevice;
using TTransfers = std::vector<brxTFakeFtdi::TTransfer>;

// The UART bridge is the device that is no rail: the driver tests expect it to be passed over
// without an attempt to open it.
const TDevice UartBridge{"FT232R USB UART", "FT0GX1A3"};
const TDevice Rail3{"StackShot", "SS3A0007"};
const TDevice Rail3x{"StackShot3x", "SS3X1042"};

// A copy of ADevice whose opening fails as it does when another program has claimed it. The device
// is taken by value, so the shared constants stay openable.
TDevice Held(TDevice ADevice)
{
    ADevice.OpenResult = brxTD2XXFtdi::ClaimFailed;
    return ADevice;
}

// The bridge on a stand-in libftdi with the devices a test plugs in.
class brxTD2XXFtdiTest : public ::testing::Test
{
protected:
    void Make(std::vector<TDevice> ADevices)
    {
        FBridge.reset();
        FFake = std::make_unique<brxTFakeFtdi>(std::move(ADevices));
        FBridge = std::make_unique<brxTD2XXFtdi>(FFake->Calls());
    }

    // Open() takes an index into the last listing, so the listing has to come first. A failed
    // assertion here leaves this helper but not the test that called it.
    void OpenFirst()
    {
        std::uint32_t count = 0;
        ASSERT_EQ(FBridge->CreateDeviceInfoList(count), S::Ok);
        ASSERT_GT(count, 0u);
        ASSERT_EQ(FBridge->Open(0), S::Ok);
    }

    // Asks the queue until AWanted bytes wait, at most ATries times; the last answer.
    std::uint32_t WaitFor(std::uint32_t AWanted, int ATries)
    {
        // Each answer is the total now waiting and not an addition, so it overwrites the one
        // before.
        std::uint32_t waiting = 0;
        for (int i = 0; i < ATries && waiting < AWanted; ++i)
            EXPECT_EQ(FBridge->GetQueueStatus(waiting), S::Ok);
        return waiting;
    }

    Bytes ReadAll(std::size_t ASize)
    {
        Bytes buffer(ASize);
        std::uint32_t read = 0;
        EXPECT_EQ(FBridge->Read(buffer, read), S::Ok);
        // Cut to the count read, so a comparison sees just the bytes that arrived and none of the
        // zero filling.
        buffer.resize(read);
        return buffer;
    }

    std::unique_ptr<brxTFakeFtdi> FFake;
    std::unique_ptr<brxTD2XXFtdi> FBridge;
};

TEST_F(brxTD2XXFtdiTest, DeviceListCarriesIdsAndStrings)
{
    TDevice unreadable = Rail3;
    unreadable.StringsResult = -4;
    TDevice located = Rail3x;
    located.Bus = 3;
    located.Address = 17;
    located.Product = 0x6015;
    Make({UartBridge, located, unreadable});

    std::uint32_t count = 0;
    ASSERT_EQ(FBridge->CreateDeviceInfoList(count), S::Ok);
    ASSERT_EQ(count, 3u);
    brxTD2XXDeviceInfo info;
    ASSERT_EQ(FBridge->GetDeviceInfoDetail(1, info), S::Ok);
    EXPECT_EQ(info.Description, "StackShot3x");
    EXPECT_EQ(info.SerialNumber, "SS3X1042");
    // The vendor fills the upper 16 bits and the product the lower: 0x0403 and 0x6015 give
    // 0x04036015.
    EXPECT_EQ(info.ID, 0x04036015u);
    // The bus is the high byte and the address the low one: bus 3 and address 17 (0x11) give
    // 0x0311.
    EXPECT_EQ(info.LocId, 0x0311u);
    EXPECT_EQ(info.Flags, 0u);
    // A device whose strings cannot be read is another client's.
    ASSERT_EQ(FBridge->GetDeviceInfoDetail(2, info), S::Ok);
    EXPECT_EQ(info.Flags, brxTD2XXDeviceInfo::FlagOpened);
    EXPECT_TRUE(info.Description.empty());
    // Index 3 is one past the last of three devices.
    EXPECT_EQ(FBridge->GetDeviceInfoDetail(3, info), S::DeviceNotFound);

    // A second listing replaces the first, which libftdi gets back.
    ASSERT_EQ(FBridge->CreateDeviceInfoList(count), S::Ok);
    EXPECT_EQ(FFake->LiveLists(), 1u);
    FBridge.reset();
    EXPECT_EQ(FFake->LiveLists(), 0u);
    EXPECT_FALSE(FFake->HasContext());
}

TEST_F(brxTD2XXFtdiTest, ListingWhileOpenLeavesTheOpenDeviceAlone)
{
    Make({Rail3x, UartBridge});
    OpenFirst();
    brxTD2XXDeviceInfo info;
    ASSERT_EQ(FBridge->GetDeviceInfoDetail(1, info), S::Ok);
    EXPECT_EQ(info.Flags, brxTD2XXDeviceInfo::FlagOpened);
    EXPECT_EQ(FFake->OpenDevice(), 0u);
    std::uint32_t written = 0;
    EXPECT_EQ(FBridge->Write(Bytes{1, 2}, written), S::Ok);
    EXPECT_EQ(written, 2u);
}

TEST_F(brxTD2XXFtdiTest, OpenTellsAHeldDeviceFromAFailedOne)
{
    TDevice unopenable = Rail3x;
    // A failure other than ClaimFailed, which must come out as a device that did not open and not
    // as a busy one.
    unopenable.OpenResult = -4;
    struct
    {
        TDevice device;
        S status;
    } const cases[] = {
        {Rail3x, S::Ok},
        {Held(Rail3x), S::DeviceBusy},
        {unopenable, S::DeviceNotOpened},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.device.OpenResult);
        Make({c.device});
        std::uint32_t count = 0;
        ASSERT_EQ(FBridge->CreateDeviceInfoList(count), S::Ok);
        EXPECT_EQ(FBridge->Open(0), c.status);
        EXPECT_EQ(FFake->OpenDevice().has_value(), c.status == S::Ok);
    }
}

TEST_F(brxTD2XXFtdiTest, BaudRateReachesTheUartUnscaledInCbusMode)
{
    struct
    {
        std::uint8_t mode;
        int chipRate;
    } const cases[] = {
        {BITMODE_CBUS, 38400},
        {BITMODE_RESET, 38400},
        // Real bit-bang clocks the pins from the rate, as libftdi means it to.
        {BITMODE_BITBANG, 4 * 38400},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        Make({Rail3x});
        OpenFirst();
        ASSERT_EQ(FBridge->SetBitMode(0xFF, c.mode), S::Ok);
        ASSERT_EQ(FBridge->SetBaudRate(38400), S::Ok);
        EXPECT_EQ(FFake->Line().BaudRate, c.chipRate);
        // libftdi still knows the chip is in its bit mode.
        EXPECT_EQ(FFake->BitBangEnabled(), c.mode != BITMODE_RESET);
    }
}

// A time-out ends one gathering read with what it has so far. In the first case three asks meet a
// time-out each and the fourth collects 2 + 3 bytes. In the second the first ask stops at 2 and
// the next brings the total to 5. Pieces with no time-out between them arrive in a single ask.
TEST_F(brxTD2XXFtdiTest, QueueGathersBytesAcrossTimeOutsAndShortTransfers)
{
    using F = brxTFakeFtdi;
    const Bytes reply{0x55, 0x10, 0x05, 0x00, 0x04};
    struct
    {
        const char *name;
        TTransfers transfers;
        int asks; // queue requests until all five bytes wait
    } const cases[] = {
        {"three time-outs, then two bytes and three",
         {F::TimedOut(), F::TimedOut(), F::TimedOut(), F::Data({0x55, 0x10}), F::Data({0x05, 0x00, 0x04})},
         4},
        {"a time-out between the pieces",
         {F::Data({0x55, 0x10}), F::TimedOut(), F::Data({0x05, 0x00, 0x04})},
         2},
        {"single bytes", {F::Data({0x55}), F::Data({0x10}), F::Data({0x05}), F::Data({0x00}), F::Data({0x04})}, 1},
        {"all at once", {F::Data(reply)}, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Make({Rail3x});
        OpenFirst();
        FFake->Answer(c.transfers);
        std::uint32_t waiting = 0;
        for (int i = 0; i < c.asks; ++i) {
            ASSERT_EQ(FBridge->GetQueueStatus(waiting), S::Ok);
            // The full count must appear at the last ask and not before, which pins down how many
            // transfers each ask uses up.
            EXPECT_EQ(waiting == reply.size(), i + 1 == c.asks) << "ask " << i;
        }
        EXPECT_EQ(ReadAll(16), reply);
        // The reply has been taken out whole, so one more ask finds nothing.
        EXPECT_EQ(WaitFor(1, 1), 0u);
    }
}

// The failing ask has already received 1 and 2 when the error comes. It reports the error, yet the
// next ask counts those two together with the 3 that follows, so no byte is lost and the order
// holds.
TEST_F(brxTD2XXFtdiTest, UsbFailureFailsTheCallAndKeepsTheBytesBeforeIt)
{
    using F = brxTFakeFtdi;
    for (const int error : {LIBUSB_ERROR_IO, LIBUSB_ERROR_NO_DEVICE, LIBUSB_ERROR_PIPE, LIBUSB_ERROR_OVERFLOW}) {
        SCOPED_TRACE(error);
        Make({Rail3x});
        OpenFirst();

        FFake->Answer({F::Data({1, 2}), F::Failure(error), F::Data({3})});
        std::uint32_t waiting = 0;
        EXPECT_EQ(FBridge->GetQueueStatus(waiting), S::IoError);
        EXPECT_EQ(WaitFor(3, 1), 3u);
        EXPECT_EQ(ReadAll(8), (Bytes{1, 2, 3}));

        // A read that needs the chip fails alike, and takes nothing from the queue.
        FFake->Answer({F::Data({4}), F::Failure(error)});
        Bytes buffer(4);
        // Starts at a value no read here could give, to show that a failing read sets the count to
        // 0 and does not leave it alone.
        std::uint32_t read = 9;
        EXPECT_EQ(FBridge->Read(buffer, read), S::IoError);
        EXPECT_EQ(read, 0u);
        // Byte 4 arrived before the error and is still there for the next read.
        EXPECT_EQ(ReadAll(4), (Bytes{4}));
    }
}

TEST_F(brxTD2XXFtdiTest, PurgeDropsWhatWasReceived)
{
    using F = brxTFakeFtdi;
    Make({Rail3x});
    OpenFirst();
    FFake->Answer({F::Data({1, 2, 3})});
    ASSERT_EQ(WaitFor(3, 1), 3u);
    FFake->Answer({F::Data({4})});
    EXPECT_EQ(FBridge->Purge(brxTD2XX::PurgeReceive), S::Ok);
    EXPECT_EQ(WaitFor(1, 1), 0u);
    EXPECT_TRUE(ReadAll(4).empty());
}

TEST_F(brxTD2XXFtdiTest, ClosedBridgeTouchesNothing)
{
    Make({Rail3x});
    Bytes buffer(4);
    std::uint32_t n = 0;
    // The lambdas share buffer and n by reference, so both must live as long as this table.
    const std::vector<std::pair<const char *, std::function<S()>>> calls = {
        {"close", [&] { return FBridge->Close(); }},
        {"bit mode", [&] { return FBridge->SetBitMode(0xFF, BITMODE_CBUS); }},
        {"baud rate", [&] { return FBridge->SetBaudRate(38400); }},
        {"line", [&] { return FBridge->SetDataCharacteristics(8, brxTD2XXStopBits::One, brxTD2XXParity::None); }},
        {"flow control", [&] { return FBridge->SetFlowControlNone(); }},
        {"time-outs", [&] { return FBridge->SetTimeouts(1000, 1000); }},
        {"purge", [&] { return FBridge->Purge(brxTD2XX::PurgeReceive); }},
        {"queue", [&] { return FBridge->GetQueueStatus(n); }},
        {"read", [&] { return FBridge->Read(buffer, n); }},
        {"write", [&] { return FBridge->Write(buffer, n); }},
    };
    for (const auto &[name, call] : calls) {
        SCOPED_TRACE(name);
        EXPECT_EQ(call(), S::InvalidHandle);
    }
    EXPECT_TRUE(FFake->Written().empty());
    EXPECT_TRUE(FFake->Line().BitModes.empty());
    EXPECT_EQ(FBridge->Open(0), S::DeviceNotFound); // nothing listed yet
}

// The rail driver on the libftdi bridge, with a rail behind the stand-in chip that answers
// every request with its reply frame, cut into transfers as a test chooses.
class brxTStackShotOnFtdiTest : public ::testing::Test
{
protected:
    // Four different bytes, so a status put together in the wrong byte order would not compare
    // equal.
    static constexpr std::int32_t Status = 0x01020304;

    void Make(std::vector<TDevice> ADevices)
    {
        FRail.reset();
        FFake = std::make_unique<brxTFakeFtdi>(std::move(ADevices));
        FFake->SetResponder([this](std::span<const std::uint8_t> ARequest) {
            // The code follows the first byte, high byte first: 0x10 0x03 gives 0x1003.
            const auto code = static_cast<std::uint16_t>(ARequest[1] << 8 | ARequest[2]);
            std::array<std::uint8_t, 4> status{};
            brxTStackShotFrame::PutInt32(status, Status);
            const Bytes payload =
                code == brxTStackShot::CmdStatus ? Bytes(status.begin(), status.end()) : Bytes();
            // FDeliver is looked up at each request, so a test can open the rail with whole
            // replies and cut up just the later ones.
            return FDeliver(brxTStackShotFrame::Build(code, 0, payload));
        });
        FRail = std::make_unique<brxTStackShot>(std::make_unique<brxTD2XXFtdi>(FFake->Calls()), FClock);
        FRail->SetOnLog([this](const QString &AStr) { FLog << AStr; });
        // Cleared last, so nothing the previous rail logged while it went away is counted in the
        // next case.
        FLog.clear();
    }

    QStringList Failures() const { return FLog.filter(QStringLiteral("FAIL: ")); }

    brxTFakeRailClock FClock;
    // Unless a test replaces it, a reply arrives whole in one transfer.
    std::function<TTransfers(const Bytes &)> FDeliver = [](const Bytes &AFrame) {
        return TTransfers{brxTFakeFtdi::Data(AFrame)};
    };
    std::unique_ptr<brxTFakeFtdi> FFake;
    std::unique_ptr<brxTStackShot> FRail;
    QStringList FLog;
};

TEST_F(brxTStackShotOnFtdiTest, OpenLeavesTheLineAt38400With8N1)
{
    Make({UartBridge, Rail3x});
    ASSERT_TRUE(FRail->Open()) << FLog.join(u'\n').toStdString();
    EXPECT_EQ(FFake->OpenDevice(), 1u);
    const auto &line = FFake->Line();
    // Unscaled although the chip is in CBUS mode by now.
    EXPECT_EQ(line.BaudRate, 38400);
    EXPECT_EQ(line.Bits, BITS_8);
    EXPECT_EQ(line.StopBits, STOP_BIT_1);
    EXPECT_EQ(line.Parity, NONE);
    EXPECT_EQ(line.FlowControl, SIO_DISABLE_FLOW_CTRL);
    EXPECT_EQ(line.BitModes, (std::vector<std::pair<std::uint8_t, std::uint8_t>>{{0xFF, BITMODE_CBUS}}));
    ASSERT_EQ(FFake->Written().size(), 1u); // the zeroing
    // The last byte is the sum of the others: 0x55 + 0x10 + 0x03 + 0x01 + 0x00 = 0x69.
    EXPECT_EQ(FFake->Written()[0], (Bytes{0x55, 0x10, 0x03, 0x01, 0x00, 0x69}));

    EXPECT_TRUE(FRail->Close());
    EXPECT_FALSE(FFake->OpenDevice());
    // In CBUS mode the upper four bits of the mask choose the outputs and the lower four their
    // levels, so opening drives all four pins high with 0xFF and closing drives them low with
    // 0xF0.
    EXPECT_EQ(line.BitModes.back(), (std::pair<std::uint8_t, std::uint8_t>{0xF0, BITMODE_CBUS}));
}

TEST_F(brxTStackShotOnFtdiTest, ReplyInPiecesAfterTimeOutsIsOneWholeReply)
{
    Make({Rail3x});
    // Opened before FDeliver is replaced, so the exchange during opening gets its reply in one
    // piece.
    ASSERT_TRUE(FRail->Open());
    FDeliver = [](const Bytes &AFrame) {
        using F = brxTFakeFtdi;
        // Copies the bytes from AFrom up to but not including ATo, so the three pieces join
        // without a gap or an overlap.
        const auto piece = [&AFrame](std::size_t AFrom, std::size_t ATo) {
            return F::Data(Bytes(AFrame.begin() + AFrom, AFrame.begin() + ATo));
        };
        return TTransfers{F::TimedOut(), F::TimedOut(), F::TimedOut(), piece(0, 2), piece(2, 5),
                          piece(5, AFrame.size())};
    };
    EXPECT_EQ(FRail->ReadRailStatus(), Status);
    EXPECT_TRUE(Failures().isEmpty()) << FLog.join(u'\n').toStdString();
}

// Two bytes of the reply arrive before the error. The exchange must end there without a status,
// and the single log entry shows that the queue request was what failed.
TEST_F(brxTStackShotOnFtdiTest, UsbFailureFailsTheExchange)
{
    Make({Rail3x});
    ASSERT_TRUE(FRail->Open());
    FDeliver = [](const Bytes &AFrame) {
        using F = brxTFakeFtdi;
        return TTransfers{F::TimedOut(), F::Data(Bytes(AFrame.begin(), AFrame.begin() + 2)),
                          F::Failure(LIBUSB_ERROR_IO)};
    };
    EXPECT_FALSE(FRail->ReadRailStatus());
    EXPECT_EQ(Failures(), QStringList{QStringLiteral("FAIL: FT_GetQueueStatus")});
}

// A held rail is logged as busy and the search goes on, which is no failure even when no rail is
// left. Another open error stops the search at once: in the last case device 1 is free but never
// tried. Attempts {0, 2} in the first case show the UART bridge at index 1 being skipped.
TEST_F(brxTStackShotOnFtdiTest, RailHeldByAnotherProgramIsPassedOver)
{
    TDevice unopenable = Rail3;
    unopenable.OpenResult = -4;
    struct
    {
        const char *name;
        std::vector<TDevice> devices;
        std::vector<std::size_t> attempts;
        std::optional<std::size_t> opened;
        QStringList failures;
    } const cases[] = {
        {"held, then free", {Held(Rail3), UartBridge, Rail3x}, {0, 2}, 2u, {}},
        {"every rail held", {Held(Rail3), Held(Rail3x)}, {0, 1}, std::nullopt, {}},
        {"failing open ends the search",
         {unopenable, Rail3x},
         {0},
         std::nullopt,
         {QStringLiteral("FAIL: FT_Open"), QStringLiteral("FAIL: SSOpenPort")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Make(c.devices);
        EXPECT_EQ(FRail->Open(), c.opened.has_value());
        EXPECT_EQ(FFake->OpenAttempts(), c.attempts);
        EXPECT_EQ(FFake->OpenDevice(), c.opened);
        EXPECT_EQ(Failures(), c.failures);
        // Every held device in these cases is reached by the search, so their number is also the
        // number of busy messages.
        const auto held = std::count_if(c.devices.begin(), c.devices.end(), [](const TDevice &ADevice) {
            return ADevice.OpenResult == brxTD2XXFtdi::ClaimFailed;
        });
        EXPECT_EQ(FLog.filter(QStringLiteral(" is busy")).size(), held);
    }
}

} // namespace
