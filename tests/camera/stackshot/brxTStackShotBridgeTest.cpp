/*
 * Drives the rail driver over a mocked bridge that forwards to a simulated rail, so a test can
 * break a single bridge call or watch the order of calls while the rest of the exchange stays
 * realistic. TRig ties the parts together: the driver owns the mock, the mock passes calls to the
 * rig's simulator, and log lines collect in the rig. The fake clock is shared by driver and
 * simulator, and its list of sleeps is how the tests check waiting times. A fault is usually set
 * after Open, because opening itself needs an answered exchange.
 */
#include "camera/stackshot/brxTRailSimulator.h"
#include "camera/stackshot/brxTStackShot.h"
#include "tests/camera/stackshot/brxTFakeRailClock.h"

#include <QStringList>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using ::testing::_;
using ::testing::NiceMock;
using ::testing::Return;
using S = brxTD2XXStatus;

// A bridge that behaves as the simulated rail does unless a test makes one of its calls
// fail, so each failure path of the driver can be reached on its own.
class TMockD2XX : public brxTD2XX
{
public:
    // The forwarding is set with ON_CALL, which sets no expectation and can be overridden: the
    // newest matching ON_CALL wins, so a test replaces one call and leaves the others forwarding.
    // The lambdas hold ARail by reference, so the simulator must outlive this mock.
    explicit TMockD2XX(brxTRailSimulator &ARail)
    {
        ON_CALL(*this, CreateDeviceInfoList).WillByDefault([&ARail](auto &c) {
            return ARail.CreateDeviceInfoList(c);
        });
        ON_CALL(*this, GetDeviceInfoDetail).WillByDefault([&ARail](auto i, auto &d) {
            return ARail.GetDeviceInfoDetail(i, d);
        });
        ON_CALL(*this, Open).WillByDefault([&ARail](auto i) { return ARail.Open(i); });
        ON_CALL(*this, Close).WillByDefault([&ARail] { return ARail.Close(); });
        ON_CALL(*this, SetBitMode).WillByDefault([&ARail](auto m, auto o) { return ARail.SetBitMode(m, o); });
        ON_CALL(*this, SetBaudRate).WillByDefault([&ARail](auto b) { return ARail.SetBaudRate(b); });
        ON_CALL(*this, SetDataCharacteristics).WillByDefault([&ARail](auto w, auto s, auto p) {
            return ARail.SetDataCharacteristics(w, s, p);
        });
        ON_CALL(*this, SetFlowControlNone).WillByDefault([&ARail] { return ARail.SetFlowControlNone(); });
        ON_CALL(*this, SetTimeouts).WillByDefault([&ARail](auto r, auto w) {
            return ARail.SetTimeouts(r, w);
        });
        ON_CALL(*this, Purge).WillByDefault([&ARail](auto m) { return ARail.Purge(m); });
        ON_CALL(*this, GetQueueStatus).WillByDefault([&ARail](auto &n) { return ARail.GetQueueStatus(n); });
        ON_CALL(*this, Read).WillByDefault([&ARail](auto b, auto &n) { return ARail.Read(b, n); });
        ON_CALL(*this, Write).WillByDefault([&ARail](auto d, auto &n) { return ARail.Write(d, n); });
    }

    MOCK_METHOD(S, CreateDeviceInfoList, (std::uint32_t &), (override));
    MOCK_METHOD(S, GetDeviceInfoDetail, (std::uint32_t, brxTD2XXDeviceInfo &), (override));
    MOCK_METHOD(S, Open, (std::uint32_t), (override));
    MOCK_METHOD(S, Close, (), (override));
    MOCK_METHOD(S, SetBitMode, (std::uint8_t, std::uint8_t), (override));
    MOCK_METHOD(S, SetBaudRate, (std::uint32_t), (override));
    MOCK_METHOD(S, SetDataCharacteristics, (std::uint8_t, brxTD2XXStopBits, brxTD2XXParity), (override));
    MOCK_METHOD(S, SetFlowControlNone, (), (override));
    MOCK_METHOD(S, SetTimeouts, (std::uint32_t, std::uint32_t), (override));
    MOCK_METHOD(S, Purge, (std::uint32_t), (override));
    MOCK_METHOD(S, GetQueueStatus, (std::uint32_t &), (override));
    MOCK_METHOD(S, Read, (std::span<std::uint8_t>, std::uint32_t &), (override));
    MOCK_METHOD(S, Write, (std::span<const std::uint8_t>, std::uint32_t &), (override));
};

// A rail on a bridge whose calls a test can make fail one by one, with its log kept.
struct TRig
{
    explicit TRig(brxTFakeRailClock &AClock) : Rail(AClock)
    {
        // NiceMock keeps calls without an expectation from printing warnings. The driver takes
        // ownership in the next step but one, so the raw pointer is saved before the move and is
        // valid only while StackShot lives.
        auto bridge = std::make_unique<NiceMock<TMockD2XX>>(Rail);
        Bridge = bridge.get();
        StackShot = std::make_unique<brxTStackShot>(std::move(bridge), AClock);
        // The callback captures this, so the rig must stay at one address once built.
        StackShot->SetOnLog([this](const QString &AStr) { Log << AStr; });
    }

    QStringList Failures() const { return Log.filter(QStringLiteral("FAIL: ")); }

    // Declared before StackShot, so it is destroyed after the driver and the bridge that refers to
    // it.
    brxTRailSimulator Rail;
    NiceMock<TMockD2XX> *Bridge = nullptr;
    std::unique_ptr<brxTStackShot> StackShot;
    QStringList Log;
};

using TBreak = std::function<void(TMockD2XX &)>;

TEST(brxTStackShotBridgeTest, EachFailingOpenStepIsLoggedByName)
{
    // Steps before a device is opened log one line. From FT_Open on, the failure also passes
    // through the port-opening step, which adds its own SSOpenPort line after the first. The bit
    // mode row matches only the arguments 0xFF, 0x20, so any other bit mode call still reaches the
    // simulator.
    struct
    {
        const char *name;
        TBreak fail;
        QStringList log;
    } const cases[] = {
        {"list",
         [](TMockD2XX &b) { ON_CALL(b, CreateDeviceInfoList).WillByDefault(Return(S::IoError)); },
         {QStringLiteral("FAIL: FT_CreateDeviceInfoList4")}},
        {"detail",
         [](TMockD2XX &b) { ON_CALL(b, GetDeviceInfoDetail).WillByDefault(Return(S::DeviceNotFound)); },
         {QStringLiteral("FAIL: FT_GetDeviceInfoDetail2")}},
        {"open",
         [](TMockD2XX &b) { ON_CALL(b, Open).WillByDefault(Return(S::DeviceNotOpened)); },
         {QStringLiteral("FAIL: FT_Open"), QStringLiteral("FAIL: SSOpenPort")}},
        {"bit mode",
         [](TMockD2XX &b) { ON_CALL(b, SetBitMode(0xFF, 0x20)).WillByDefault(Return(S::IoError)); },
         {QStringLiteral("FAIL: FT_SetBitMode"), QStringLiteral("FAIL: SSOpenPort")}},
        {"baud rate",
         [](TMockD2XX &b) { ON_CALL(b, SetBaudRate).WillByDefault(Return(S::IoError)); },
         {QStringLiteral("FAIL: FT_SetBaudRate"), QStringLiteral("FAIL: SSOpenPort")}},
        {"data characteristics",
         [](TMockD2XX &b) { ON_CALL(b, SetDataCharacteristics).WillByDefault(Return(S::IoError)); },
         {QStringLiteral("FAIL: FT_SetDataCharacteristics"), QStringLiteral("FAIL: SSOpenPort")}},
        {"flow control",
         [](TMockD2XX &b) { ON_CALL(b, SetFlowControlNone).WillByDefault(Return(S::IoError)); },
         {QStringLiteral("FAIL: FT_SetFlowControl"), QStringLiteral("FAIL: SSOpenPort")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        brxTFakeRailClock clock;
        TRig rig(clock);
        c.fail(*rig.Bridge);
        EXPECT_FALSE(rig.StackShot->Open());
        EXPECT_FALSE(rig.StackShot->IsOpen());
        EXPECT_EQ(rig.Failures(), c.log);
        // Nothing stays claimed by a rail that did not open.
        EXPECT_FALSE(rig.Rail.OpenIndex());
        // The broken steps come before the zeroing request, so no frame may have been written.
        EXPECT_TRUE(rig.Rail.WrittenFrames().empty());
    }
}

TEST(brxTStackShotBridgeTest, PortIsSetUpAndClosedInOrder)
{
    brxTFakeRailClock clock;
    TRig rig(clock);
    TMockD2XX &bridge = *rig.Bridge;
    ::testing::InSequence order;
    // While this object lives, the expectations below must be met in the order they are written,
    // once each. Those without an action of their own fall back to the forwarding defaults, so the
    // simulator still follows along. GetQueueStatus and Read have no expectation and may come at
    // any point.
    EXPECT_CALL(bridge, Open(1u));
    // An explicit action replaces the default, so it has to forward to the rail itself. Clearing
    // the sleeps here lets the baud rate step below see just the waits between the two calls,
    // which must be a single one of 1000 ms.
    EXPECT_CALL(bridge, SetBitMode(0xFF, 0x20)).WillOnce([&](auto AMask, auto AMode) {
        clock.FSleeps.clear();
        return rig.Rail.SetBitMode(AMask, AMode);
    });
    EXPECT_CALL(bridge, SetBaudRate(38400u)).WillOnce([&](auto ARate) {
        EXPECT_EQ(clock.FSleeps, std::vector<int>{1000});
        return rig.Rail.SetBaudRate(ARate);
    });
    EXPECT_CALL(bridge, SetDataCharacteristics(8, brxTD2XXStopBits::One, brxTD2XXParity::None));
    EXPECT_CALL(bridge, SetFlowControlNone());
    // Then the rail's position counter is zeroed.
    EXPECT_CALL(bridge, Purge(brxTD2XX::PurgeReceive | brxTD2XX::PurgeTransmit));
    EXPECT_CALL(bridge, SetTimeouts(1000u, 1000u));
    // A single write is allowed between opening and closing: the zeroing request. A status poll or
    // a repeated request would break the expectation.
    EXPECT_CALL(bridge, Write(_, _));
    // Closing hands the bridge pins back before the device goes.
    EXPECT_CALL(bridge, SetBitMode(0xF0, 0x20));
    EXPECT_CALL(bridge, Close());
    EXPECT_TRUE(rig.StackShot->Open());
    EXPECT_TRUE(rig.StackShot->Close());
}

TEST(brxTStackShotBridgeTest, EachFailingExchangeStepIsLoggedByName)
{
    struct
    {
        const char *name;
        TBreak fail;
        const char *log;
    } const cases[] = {
        {"purge", [](TMockD2XX &b) { ON_CALL(b, Purge).WillByDefault(Return(S::IoError)); },
         "FAIL: FT_Purge"},
        {"time-outs", [](TMockD2XX &b) { ON_CALL(b, SetTimeouts).WillByDefault(Return(S::IoError)); },
         "FAIL: FT_SetTimeouts"},
        {"write", [](TMockD2XX &b) { ON_CALL(b, Write).WillByDefault(Return(S::IoError)); },
         "FAIL: FT_Write"},
        {"queue", [](TMockD2XX &b) { ON_CALL(b, GetQueueStatus).WillByDefault(Return(S::IoError)); },
         "FAIL: FT_GetQueueStatus"},
        {"read", [](TMockD2XX &b) { ON_CALL(b, Read).WillByDefault(Return(S::IoError)); }, "FAIL: FT_Read"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        brxTFakeRailClock clock;
        TRig rig(clock);
        // The call is broken only after a good open, since opening runs the same exchange to zero
        // the rail and would fail first.
        ASSERT_TRUE(rig.StackShot->Open());
        c.fail(*rig.Bridge);
        rig.Log.clear();
        EXPECT_FALSE(rig.StackShot->ReadRailStatus());
        EXPECT_FALSE(rig.StackShot->RailStop());
        // Two requests give two identical lines: one from the status query and one from the stop.
        // A broken bridge call must not add a second complaint about the missing reply.
        EXPECT_EQ(rig.Failures(), (QStringList{QString::fromLatin1(c.log), QString::fromLatin1(c.log)}));
    }
}

TEST(brxTStackShotBridgeTest, UnansweredRequestWaitsItsTimeOutAndNoLonger)
{
    struct
    {
        const char *name;
        std::function<void(brxTStackShot &)> call;
        // The number of 50 ms waits before giving up. A time-out of 1000 ms gives 1000 / 50 + 1 =
        // 21 and one of 10000 ms gives 201, so a poll is still made when the time-out is just
        // reached. 0x1106 is the query here with the longer time-out.
        std::size_t polls;
    } const cases[] = {
        {"status", [](brxTStackShot &r) { r.ReadRailStatus(); }, 21},
        {"position", [](brxTStackShot &r) { r.ReadRailPosition(); }, 21},
        {"info 0x1105", [](brxTStackShot &r) { r.ReadInfoValue(0x1105); }, 21},
        {"info 0x1106", [](brxTStackShot &r) { r.ReadInfoValue(0x1106); }, 201},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        brxTFakeRailClock clock;
        TRig rig(clock);
        ASSERT_TRUE(rig.StackShot->Open());
        rig.Rail.SetReplyFault(brxTRailSimulator::TReplyFault::Missing);
        clock.FSleeps.clear();
        c.call(*rig.StackShot);
        // One entry more than the polls, because the first is overwritten with the drain wait: for
        // 21 polls that is one 5 followed by 21 times 50.
        std::vector<int> expected(c.polls + 1, 50);
        expected.front() = 5; // the drain before the request
        EXPECT_EQ(clock.FSleeps, expected);
    }
}

TEST(brxTStackShotBridgeTest, StaleBytesAreDrainedBeforeTheRequest)
{
    brxTFakeRailClock clock;
    TRig rig(clock);
    ASSERT_TRUE(rig.StackShot->Open());
    ASSERT_TRUE(rig.StackShot->RailMove(brxTStackShot::DirectionUp, 1.5f, false));

    // A status reply that comes after its request gave up, and a purge that only empties
    // the chip: the late bytes reach the queue after it.
    rig.Rail.SetReplyFault(brxTRailSimulator::TReplyFault::Late, brxTStackShot::CmdStatus);
    ASSERT_FALSE(rig.StackShot->ReadRailStatus());
    rig.Rail.SetReplyFault(brxTRailSimulator::TReplyFault::None);
    // This replacement does not forward, so the simulated queue keeps its bytes, and the clock
    // step makes the late status reply arrive before Purge returns. The purge therefore cannot
    // remove it; the driver's own drain afterwards has to.
    ON_CALL(*rig.Bridge, Purge).WillByDefault([&](auto) {
        clock.SleepMs(static_cast<int>(brxTRailSimulator::LateReplyMs));
        return S::Ok;
    });
    // Were the old status bytes still queued, they would be read as the answer to this position
    // request.
    EXPECT_EQ(rig.StackShot->ReadRailPosition(), 1.5f);
    EXPECT_EQ(rig.StackShot->ReadRailStatus(), 0);
}

TEST(brxTStackShotBridgeTest, ReturnToZeroSettlesAfterItsMove)
{
    brxTFakeRailClock clock;
    TRig rig(clock);
    ASSERT_TRUE(rig.StackShot->Open());
    ASSERT_TRUE(rig.StackShot->RailMove(brxTStackShot::DirectionUp, 2.5f, false));
    // Opening already slept 1000 ms and the first move 200 ms, so both would be found below if the
    // list were not emptied here.
    clock.FSleeps.clear();
    ASSERT_TRUE(rig.StackShot->RailMoveToZeroPositon());
    // The move waits 200 ms before it polls, the return 1000 ms more once it is idle.
    const auto settle200 = std::find(clock.FSleeps.begin(), clock.FSleeps.end(), 200);
    ASSERT_NE(settle200, clock.FSleeps.end());
    // The search starts at the 200 ms entry, so a 1000 ms wait counts only if it comes after the
    // move's own.
    EXPECT_NE(std::find(settle200, clock.FSleeps.end(), 1000), clock.FSleeps.end());
    EXPECT_EQ(rig.StackShot->ReadRailPosition(), 0.0f);
}

} // namespace
