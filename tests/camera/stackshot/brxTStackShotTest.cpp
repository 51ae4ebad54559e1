/*
 * Tests the rail driver from its public calls down to the bytes that reach a simulated rail, and
 * back from the simulated replies to the values returned. The fixture's Make builds a simulator,
 * hands it to the driver and keeps a plain pointer to it, through which tests inject faults and
 * inspect frames, line settings and the carriage. Tests that need a working rail call OpenRail
 * first, which also discards the frames and log lines of opening. Time is the fake clock's, so
 * long waits cost nothing and can be bounded exactly.
 */
#include "camera/stackshot/brxTStackShot.h"
#include "camera/stackshot/brxTD2XXBackends.h"
#include "camera/stackshot/brxTRailSimulator.h"
#include "camera/stackshot/brxTStackShotFrame.h"
#include "tests/camera/stackshot/brxTFakeRailClock.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Fault = brxTRailSimulator::TReplyFault;

// A rail on the simulated bridge, with its log kept.
class brxTStackShotTest : public ::testing::Test
{
protected:
    void SetUp() override { Make(brxTRailSimulator::DefaultDevices()); }

    void Make(std::vector<brxTD2XXDeviceInfo> ADevices)
    {
        // The old driver goes first, and the simulator it owns with it, so FSim dangles until it
        // is set again below. The clock is not reset: time runs on when a test calls Make more
        // than once.
        FRail.reset();
        auto sim = std::make_unique<brxTRailSimulator>(FClock, std::move(ADevices));
        FSim = sim.get();
        FRail = std::make_unique<brxTStackShot>(std::move(sim), FClock);
        FRail->SetOnLog([this](const QString &AStr) { FLog << AStr; });
        FLog.clear();
        // The new simulator starts with no frames, so an index kept from the old one would point
        // past the end in NewFrames.
        FSeen = 0;
    }

    // Opens the rail and forgets what opening wrote.
    void OpenRail()
    {
        // A failed ASSERT in a helper leaves only the helper, so the calling test would still run
        // on with a closed rail.
        ASSERT_TRUE(FRail->Open()) << FLog.join(u'\n').toStdString();
        FSeen = FSim->WrittenFrames().size();
        FLog.clear();
    }

    // Frames written since the last look.
    std::vector<brxTRailSimulator::TWrittenFrame> NewFrames()
    {
        const auto &all = FSim->WrittenFrames();
        // Copied rather than viewed, so the result stays usable while later calls append to the
        // simulator's list.
        std::vector<brxTRailSimulator::TWrittenFrame> fresh(all.begin() + static_cast<std::ptrdiff_t>(FSeen),
                                                            all.end());
        FSeen = all.size();
        return fresh;
    }

    // Counts over the whole life of the current simulator, whether or not NewFrames has passed the
    // frames. Tests that want a span take the difference of two counts.
    std::size_t CountFrames(std::uint16_t ACode) const
    {
        std::size_t n = 0;
        // The command code sits high byte first after the start byte: 0x10 and 0x05 give 0x1005.
        // The size is tested first because a shorter frame has no code to index. The comparison
        // adds 0 or 1.
        for (const auto &frame : FSim->WrittenFrames())
            n += frame.Bytes.size() > 2 && (frame.Bytes[1] << 8 | frame.Bytes[2]) == ACode;
        return n;
    }

    bool Logged(const QString &APrefix) const
    {
        for (const QString &line : FLog)
            if (line.startsWith(APrefix))
                return true;
        return false;
    }

    brxTFakeRailClock FClock{1'000'000};
    // Owned by FRail through the bridge it was given; replaced on each Make.
    brxTRailSimulator *FSim = nullptr;
    std::unique_ptr<brxTStackShot> FRail;
    QStringList FLog;
    std::size_t FSeen = 0;
};

TEST_F(brxTStackShotTest, OpenFindsTheRailBehindAnUnrelatedBridgeAndZeroesIt)
{
    FSim->Carriage().Move(0, 0.0f);
    ASSERT_TRUE(FRail->Open());
    EXPECT_EQ(FSim->OpenIndex(), 1u);
    EXPECT_EQ(FLog.filter(QStringLiteral("Found device ")),
              (QStringList{QStringLiteral("Found device 0:, FT0GX1A3"),
                           QStringLiteral("Found device 1:, SS3X1042")}));

    // A reference, not a copy, so the last check of this test sees the bit mode that Close adds.
    const auto &line = FSim->Line();
    EXPECT_EQ(line.BaudRate, 38400u);
    EXPECT_EQ(line.WordLength, 8);
    EXPECT_EQ(line.StopBits, brxTD2XXStopBits::One);
    EXPECT_EQ(line.Parity, brxTD2XXParity::None);
    EXPECT_FALSE(line.FlowControl);
    EXPECT_EQ(line.BitModes, (std::vector<std::pair<std::uint8_t, std::uint8_t>>{{0xFF, 0x20}}));
    ASSERT_EQ(FSim->WrittenFrames().size(), 1u);
    EXPECT_EQ(FSim->WrittenFrames()[0].Bytes, (Bytes{0x55, 0x10, 0x03, 0x01, 0x00, 0x69}));

    EXPECT_TRUE(FRail->Close());
    EXPECT_FALSE(FSim->OpenIndex());
    EXPECT_EQ(line.BitModes.back(), (std::pair<std::uint8_t, std::uint8_t>{0xF0, 0x20}));
}

TEST_F(brxTStackShotTest, OpenPicksTheFirstFreeRail)
{
    const brxTD2XXDeviceInfo bridge{0, 5, 0x04036001, 1, "A1", "FT232R USB UART"};
    const brxTD2XXDeviceInfo rail3{0, 5, 0x04036001, 2, "S3", "StackShot"};
    const brxTD2XXDeviceInfo rail3x{0, 5, 0x04036001, 3, "S3X", "StackShot3x"};
    brxTD2XXDeviceInfo busy = rail3;
    busy.Flags = brxTD2XXDeviceInfo::FlagOpened;
    brxTD2XXDeviceInfo lowerCase = rail3x;
    // The description is matched with regard to case, so this device must be passed over.
    lowerCase.Description = "stackshot3x";

    struct
    {
        std::vector<brxTD2XXDeviceInfo> devices;
        std::optional<std::uint32_t> opened;
    } const cases[] = {
        {{rail3, rail3x}, 0u},       {{busy, rail3x}, 1u},     {{bridge, busy}, std::nullopt},
        {{lowerCase}, std::nullopt}, {{bridge}, std::nullopt},
    };
    for (const auto &c : cases) {
        Make(c.devices);
        SCOPED_TRACE(c.devices.size());
        EXPECT_EQ(FRail->Open(), c.opened.has_value());
        EXPECT_EQ(FSim->OpenIndex(), c.opened);
        // The search stops at the device it opens: with the busy rail first and a free one at
        // index 1, two devices are logged. When none fits, the whole list has been looked at.
        EXPECT_EQ(FLog.filter(QStringLiteral("Found device ")).size(),
                  static_cast<qsizetype>(c.opened ? *c.opened + 1 : c.devices.size()));
    }
}

TEST_F(brxTStackShotTest, OpenWithoutDevicesOrBridgeFails)
{
    Make({});
    EXPECT_FALSE(FRail->Open());
    EXPECT_EQ(FLog, QStringList{QStringLiteral("FAIL: No Devices Detected")});

    // The second driver logs into the same list, so the first failure must be gone before the
    // prefix check below can mean anything.
    FLog.clear();
    brxTStackShot noBridge(brxTD2XXBackends::Create(QStringLiteral("serial"), FClock), FClock);
    noBridge.SetOnLog([this](const QString &AStr) { FLog << AStr; });
    EXPECT_FALSE(noBridge.Open());
    EXPECT_FALSE(noBridge.IsOpen());
    EXPECT_TRUE(Logged(QStringLiteral("FAIL: ")));
}

TEST_F(brxTStackShotTest, RailThatCannotBeZeroedIsNotLeftOpen)
{
    // Zeroing is the last step of opening and needs a reply. Without one the device is already
    // claimed, so the driver has to give it back as well as report failure.
    FSim->SetReplyFault(Fault::Missing);
    EXPECT_FALSE(FRail->Open());
    EXPECT_FALSE(FRail->IsOpen());
    EXPECT_FALSE(FSim->OpenIndex());
}

TEST_F(brxTStackShotTest, EveryCommandFrameIsByteExact)
{
    OpenRail();
    // In these frames 0x55 opens and 0x69 closes, bytes 1 and 2 hold the code, and byte 4 counts
    // the data bytes that follow: 7 for a move, 0 for a stop. A move's data starts with the
    // direction and ends with the distance as a little-endian float, so 2.5, or 0x40200000, is
    // sent as 00 00 20 40.
    struct
    {
        const char *name;
        std::function<void(brxTStackShot &)> call;
        Bytes frame;
        std::uint32_t timeout;
    } const cases[] = {
        {"move up 2.5",
         [](brxTStackShot &r) { r.RailMove(0, 2.5f, true); },
         {0x55, 0x10, 0x00, 0x01, 0x07, 0x00, 0x01, 0x01, 0x00, 0x00, 0x20, 0x40, 0x69},
         1000},
        {"move down 1",
         [](brxTStackShot &r) { r.RailMove(1, 1.0f, true); },
         {0x55, 0x10, 0x00, 0x01, 0x07, 0x01, 0x01, 0x01, 0x00, 0x00, 0x80, 0x3F, 0x69},
         1000},
        {"position",
         [](brxTStackShot &r) { r.ReadRailPosition(); },
         {0x55, 0x10, 0x02, 0x00, 0x01, 0x01, 0x69},
         1000},
        {"set zero",
         [](brxTStackShot &r) { r.RailSetPositionToZero(); },
         {0x55, 0x10, 0x03, 0x01, 0x00, 0x69},
         1000},
        {"status", [](brxTStackShot &r) { r.ReadRailStatus(); }, {0x55, 0x10, 0x05, 0x00, 0x00, 0x69}, 1000},
        {"stop", [](brxTStackShot &r) { r.RailStop(); }, {0x55, 0x10, 0x06, 0x01, 0x00, 0x69}, 1000},
        {"info text", [](brxTStackShot &r) { r.ReadInfoText(); }, {0x55, 0x11, 0x02, 0x00, 0x00, 0x69}, 1000},
        {"info 0x1103",
         [](brxTStackShot &r) { r.ReadInfoValue(0x1103); },
         {0x55, 0x11, 0x03, 0x00, 0x00, 0x69},
         1000},
        {"info 0x1106",
         [](brxTStackShot &r) { r.ReadInfoValue(0x1106); },
         {0x55, 0x11, 0x06, 0x00, 0x00, 0x69},
         10000},
        {"info 0x1107",
         [](brxTStackShot &r) { r.ReadInfoValue(0x1107); },
         {0x55, 0x11, 0x07, 0x00, 0x00, 0x69},
         1000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.call(*FRail);
        const auto frames = NewFrames();
        // The moves above pass true, which returns without waiting for idle. With false, status
        // polls would follow and there would be more than one frame.
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].Bytes, c.frame);
        EXPECT_EQ(frames[0].ReadTimeoutMs, c.timeout);
    }
}

TEST_F(brxTStackShotTest, InformationQueries)
{
    OpenRail();
    EXPECT_EQ(FRail->ReadInfoText(), QStringLiteral("StackShot3x"));
    EXPECT_EQ(FRail->ReadInfoValue(0x1103), 3);
    EXPECT_EQ(FRail->ReadInfoValue(0x1106), 200);
    EXPECT_FALSE(FRail->ReadInfoValue(0x1108));
    // 0x1005 is a code the rail would answer, so the refusal has to come from the driver, before
    // anything is written.
    EXPECT_FALSE(FRail->ReadInfoValue(0x1005)); // not an information query
    EXPECT_EQ(CountFrames(0x1108) + CountFrames(0x1005), 0u);
}

TEST_F(brxTStackShotTest, PositionFollowsMovesInBothDirections)
{
    OpenRail();
    struct
    {
        double move;
        float position;
        // Positive distances go up as 0 and negative ones down as 1. Zero is sent as 1 too, and a
        // frame is written for it although the position stays.
        std::uint8_t direction;
    } const steps[] = {
        {3.0, 3.0f, 0}, {-5.0, -2.0f, 1}, {-0.5, -2.5f, 1}, {0.0, -2.5f, 1}, {0.25, -2.25f, 0},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.move);
        // Drops the status and position requests of the previous step, so that frames[0] below is
        // the move.
        NewFrames();
        ASSERT_TRUE(FRail->RailMoveBy(s.move, false));
        const auto frames = NewFrames();
        ASSERT_FALSE(frames.empty());
        EXPECT_EQ(frames[0].Bytes[5], s.direction);
        EXPECT_EQ(FRail->ReadRailStatus(), 0); // waited until idle
        // 999 is far from any position in the table, so a failed read shows up as a mismatch. The
        // positions add up over the steps: 3 - 5 = -2, then -2.5, and so on.
        EXPECT_FLOAT_EQ(FRail->ReadRailPosition().value_or(999.0f), s.position);
    }
}

TEST_F(brxTStackShotTest, ReturnToZeroMovesBackFromEitherSide)
{
    OpenRail();
    struct
    {
        double from;
        std::size_t moves;
        std::uint8_t direction;
        // The size of the way back without its sign, since the direction byte carries that: from
        // -1.5 the rail goes up by 1.5. At zero no move may be sent.
        float distance;
    } const cases[] = {{2.5, 1, 1, 2.5f}, {-1.5, 1, 0, 1.5f}, {0.0, 0, 0, 0.0f}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.from);
        if (c.from != 0.0) {
            // The move is relative, so the current position is taken off first to land on c.from.
            ASSERT_TRUE(FRail->RailMoveBy(c.from - FRail->ReadRailPosition().value_or(0.0f), false));
        }
        NewFrames();
        ASSERT_TRUE(FRail->RailMoveToZeroPositon());
        const auto frames = NewFrames();
        EXPECT_EQ(frames[0].Bytes, (Bytes{0x55, 0x10, 0x06, 0x01, 0x00, 0x69})); // stop first
        std::vector<Bytes> moves;
        for (const auto &f : frames)
            if (f.Bytes[2] == 0x00)
                moves.push_back(f.Bytes);
        ASSERT_EQ(moves.size(), c.moves);
        if (c.moves) {
            EXPECT_EQ(moves[0][5], c.direction);
            Bytes distance(4);
            brxTStackShotFrame::PutFloat(std::span<std::uint8_t, 4>(distance.data(), 4), c.distance);
            // Bytes 8 to 11 of a move frame are its distance.
            EXPECT_EQ(Bytes(moves[0].begin() + 8, moves[0].begin() + 12), distance);
        }
        EXPECT_FLOAT_EQ(FRail->ReadRailPosition().value_or(999.0f), 0.0f);
    }
}

TEST_F(brxTStackShotTest, StopHaltsAMoveWhereItIs)
{
    OpenRail();
    ASSERT_TRUE(FRail->RailMove(0, 10.0f, true));
    EXPECT_EQ(FRail->ReadRailStatus(), 1);
    FClock.SleepMs(1000);
    ASSERT_TRUE(FRail->RailStop());
    EXPECT_EQ(FRail->ReadRailStatus(), 0);
    const float stopped = FRail->ReadRailPosition().value_or(-1.0f);
    // Bounds rather than an exact value: the stop request itself spends clock time, at least the 5
    // ms drain, while the carriage is still travelling. The minute of waiting below then shows
    // that it really stands.
    EXPECT_GT(stopped, 1.0f);
    EXPECT_LT(stopped, 10.0f);
    FClock.SleepMs(60'000);
    EXPECT_FLOAT_EQ(FRail->ReadRailPosition().value_or(-1.0f), stopped);
}

TEST_F(brxTStackShotTest, WaitForIdleIsBounded)
{
    OpenRail();
    // A move far longer than the wait: the rail is polled 601 times, then left moving.
    ASSERT_TRUE(FRail->RailMove(0, 100'000.0f, false));
    EXPECT_EQ(CountFrames(brxTStackShot::CmdStatus), 601u);
    EXPECT_TRUE(FSim->Carriage().Moving());

    // A short move ends the wait as soon as the rail reports idle.
    ASSERT_TRUE(FRail->RailStop());
    const std::size_t before = CountFrames(brxTStackShot::CmdStatus);
    ASSERT_TRUE(FRail->RailMove(1, 1.0f, false));
    const std::size_t polls = CountFrames(brxTStackShot::CmdStatus) - before;
    // At least one poll must find the rail moving and a later one find it idle. The upper bound
    // shows that the wait ends early instead of using up its 601 polls.
    EXPECT_GE(polls, 2u);
    EXPECT_LE(polls, 6u);
    EXPECT_FALSE(FSim->Carriage().Moving());
}

TEST_F(brxTStackShotTest, FaultyReplyIsAFailureNeverAStaleValue)
{
    for (const Fault fault : {Fault::Missing, Fault::Short, Fault::BadStart, Fault::BadEnd, Fault::Late}) {
        SCOPED_TRACE(static_cast<int>(fault));
        Make(brxTRailSimulator::DefaultDevices());
        OpenRail();
        ASSERT_TRUE(FRail->RailMove(0, 2.5f, false));
        // A good reading of 2.5 comes first, so a driver that handed back its last value after a
        // faulty reply would be caught below.
        ASSERT_EQ(FRail->ReadRailPosition(), 2.5f);

        FSim->SetReplyFault(fault);
        EXPECT_FALSE(FRail->ReadRailPosition());
        EXPECT_FALSE(FRail->ReadRailStatus());
        EXPECT_FALSE(FRail->RailStop());
        EXPECT_FALSE(FRail->RailSetPositionToZero());
        EXPECT_TRUE(FRail->ReadInfoText().isEmpty());
        EXPECT_TRUE(Logged(QStringLiteral("FAIL: reply to 0x")));

        // Return to zero must not move on a position it never read.
        const std::size_t moves = CountFrames(brxTStackShot::CmdMove);
        EXPECT_FALSE(FRail->RailMoveToZeroPositon());
        EXPECT_EQ(CountFrames(brxTStackShot::CmdMove), moves);

        // The rail answers again once its replies are whole. It did act on the zero
        // request whose reply went wrong, so the carriage says where it really is.
        FSim->SetReplyFault(Fault::None);
        EXPECT_EQ(FRail->ReadRailPosition(), FSim->Carriage().Position());
    }
}

TEST_F(brxTStackShotTest, MoveFailsWhenTheRailStopsAnsweringDuringTheWait)
{
    OpenRail();
    // The fault is limited to status requests, so the move itself is answered and the failure
    // arises in the wait that follows.
    FSim->SetReplyFault(Fault::Missing, brxTStackShot::CmdStatus);
    const std::int64_t start = FClock.NowMs();
    EXPECT_FALSE(FRail->RailMove(0, 50.0f, false));
    EXPECT_EQ(CountFrames(brxTStackShot::CmdMove), 1u);
    // The first unanswered status ends the wait; it does not go on for 601 of them.
    EXPECT_EQ(CountFrames(brxTStackShot::CmdStatus), 1u);
    // One status time-out takes about 1050 ms on top of the short waits around it, well under this
    // limit, whereas 601 of them would take over ten minutes.
    EXPECT_LT(FClock.NowMs() - start, 5000);
    // The failure is reported without stopping the rail, so a caller must not take false to mean
    // that the carriage stands still.
    EXPECT_TRUE(FSim->Carriage().Moving());
}

TEST_F(brxTStackShotTest, BadMoveParametersFailWithoutReachingTheRail)
{
    constexpr float nanF = std::numeric_limits<float>::quiet_NaN();
    constexpr float infF = std::numeric_limits<float>::infinity();
    // Directions 256 and -1 are there because the direction travels as one byte: cut down to that,
    // 256 would become a valid 0. The last two rows are finite as doubles but beyond the largest
    // float, about 3.4e38, so they must be caught before or at the conversion.
    struct
    {
        const char *name;
        std::function<bool(brxTStackShot &)> call;
    } const cases[] = {
        {"distance not a number", [=](brxTStackShot &r) { return r.RailMove(0, nanF, false); }},
        {"endless distance", [=](brxTStackShot &r) { return r.RailMove(1, -infF, true); }},
        {"direction 2", [](brxTStackShot &r) { return r.RailMove(2, 1.0f, true); }},
        {"direction 256", [](brxTStackShot &r) { return r.RailMove(256, 1.0f, true); }},
        {"direction -1", [](brxTStackShot &r) { return r.RailMove(-1, 1.0f, true); }},
        {"signed not a number",
         [](brxTStackShot &r) { return r.RailMoveBy(std::numeric_limits<double>::quiet_NaN(), false); }},
        {"signed endless",
         [](brxTStackShot &r) { return r.RailMoveBy(-std::numeric_limits<double>::infinity(), true); }},
        {"beyond a float", [](brxTStackShot &r) { return r.RailMoveBy(1e300, true); }},
        {"beyond a float down", [](brxTStackShot &r) { return r.RailMoveBy(-1e39, true); }},
    };
    OpenRail();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FLog.clear();
        EXPECT_FALSE(c.call(*FRail));
        EXPECT_TRUE(NewFrames().empty());
        EXPECT_TRUE(Logged(QStringLiteral("FAIL: RailMove "))) << FLog.join(u'\n').toStdString();
        EXPECT_FALSE(FSim->Carriage().Moving());
        EXPECT_EQ(FSim->Carriage().Position(), 0.0f);
    }

    // A number the rail cannot travel is sent, and the rail's silence is the failure.
    FLog.clear();
    // 1e30 is finite and fits a float, so it passes the driver's checks. The simulated carriage
    // refuses it and the reply stays away.
    EXPECT_FALSE(FRail->RailMove(0, 1e30f, false));
    EXPECT_TRUE(Logged(QStringLiteral("FAIL: reply to 0x1000")));
    EXPECT_FALSE(FSim->Carriage().Moving());
    EXPECT_EQ(FRail->ReadRailPosition(), 0.0f);
}

TEST_F(brxTStackShotTest, BridgeFailureDuringAnExchangeIsLogged)
{
    OpenRail();
    FSim->FailNextQueueStatus();
    EXPECT_FALSE(FRail->ReadRailStatus());
    // The whole log is compared: the bridge failure is the single line, with no further one about
    // a reply.
    EXPECT_EQ(FLog, QStringList{QStringLiteral("FAIL: FT_GetQueueStatus")});
}

TEST_F(brxTStackShotTest, ClosedRailTouchesNothing)
{
    EXPECT_FALSE(FRail->RailMove(0, 1.0f, true));
    EXPECT_FALSE(FRail->RailStop());
    EXPECT_FALSE(FRail->RailSetPositionToZero());
    EXPECT_FALSE(FRail->RailMoveToZeroPositon());
    EXPECT_FALSE(FRail->ReadRailStatus());
    EXPECT_FALSE(FRail->ReadRailPosition());
    EXPECT_TRUE(FRail->ReadInfoText().isEmpty());
    // Closing a rail that was never opened counts as success.
    EXPECT_TRUE(FRail->Close());
    EXPECT_TRUE(FSim->WrittenFrames().empty());
}

TEST_F(brxTStackShotTest, BackendIsChosenByName)
{
    EXPECT_NE(dynamic_cast<brxTRailSimulator *>(
                  brxTD2XXBackends::Create(QStringLiteral("simulator"), FClock).get()),
              nullptr);
    const auto ftdi = brxTD2XXBackends::Create(QStringLiteral("ftdi"), FClock);
    EXPECT_NE(ftdi, nullptr);
    EXPECT_EQ(dynamic_cast<brxTRailSimulator *>(ftdi.get()), nullptr);
    // Names are matched exactly, so a capital letter or an empty name yields no bridge.
    EXPECT_EQ(brxTD2XXBackends::Create(QStringLiteral("Simulator"), FClock), nullptr);
    EXPECT_EQ(brxTD2XXBackends::Create(QString(), FClock), nullptr);

    // The driver has to work on the bridge just as the factory hands it out, without a test having
    // prepared the simulator.
    brxTStackShot rail(brxTD2XXBackends::Create(QStringLiteral("simulator"), FClock), FClock);
    EXPECT_TRUE(rail.Open());
    EXPECT_TRUE(rail.RailMove(0, 1.0f, false));
    EXPECT_FLOAT_EQ(rail.ReadRailPosition().value_or(0.0f), 1.0f);
}

} // namespace
