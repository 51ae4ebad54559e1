/*
 * Starts the simulated camera with faults or other settings written in its sim.ini and checks what
 * a client then sees. The text given to the stage is the ini content, and the session on top of it
 * connects, shoots, polls and records results. Timing tests measure a lower bound, or an upper one
 * derived from the time that really passed, so a slow machine does not break them. The last two
 * tests rewrite the ini between connections, since the camera takes it in when the library starts
 * up again.
 */
#include "tests/simulators/edsdk/EdsdkStage.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

using simtest::EdsdkSession;
using simtest::EdsdkStage;
using Clock = std::chrono::steady_clock;

constexpr EdsUInt32 RawSmall = 0x0264FF0F; // a file of more than two blocks

TEST(EdsdkFaults, HealthyWithoutSimIni)
{
    EdsdkStage stage;
    ASSERT_TRUE(stage.Loaded()) << stage.Error().toStdString();
    EdsdkSession session(stage.Api());
    EXPECT_EQ(session.Connect(), EDS_ERR_OK);
}

TEST(EdsdkFaults, NoCameraAttached)
{
    EdsdkStage stage(QStringLiteral("[Faults]\nNoCamera=true\n"));
    ASSERT_TRUE(stage.Loaded());
    const simtest::EdsdkApi &api = stage.Api();
    ASSERT_EQ(api.EdsInitializeSDK(), EDS_ERR_OK);
    EdsCameraListRef list = nullptr;
    ASSERT_EQ(api.EdsGetCameraList(&list), EDS_ERR_OK);
    // Starts at a value the camera list cannot have here, so the check for 0 proves that the call
    // wrote its answer.
    EdsUInt32 count = 99;
    ASSERT_EQ(api.EdsGetChildCount(list, &count), EDS_ERR_OK);
    EXPECT_EQ(count, 0u);
    EdsBaseRef camera = nullptr;
    EXPECT_EQ(api.EdsGetChildAtIndex(list, 0, &camera), EDS_ERR_INVALID_INDEX);
    // The failed lookup must leave the pointer null, so there is no camera reference to release,
    // only the list.
    EXPECT_EQ(camera, nullptr);
    api.EdsRelease(list);
    EXPECT_EQ(api.EdsTerminateSDK(), EDS_ERR_OK);
}

TEST(EdsdkFaults, BusyForTheFirstCalls)
{
    EdsdkStage stage(QStringLiteral("[Faults]\nBusyCalls=5\n"));
    ASSERT_TRUE(stage.Loaded());
    EdsdkSession session(stage.Api());
    // Busy is reported, yet the session is open: opening it does not use up a busy answer, only
    // the requests that follow do.
    EXPECT_EQ(session.Connect(), EDS_ERR_DEVICE_BUSY);
    ASSERT_TRUE(session.Connected());
    // Connect asked three times (save target, lock, unlock); two busy answers are left.
    EXPECT_EQ(session.Set(kEdsPropID_ISOSpeed, 0x50), EDS_ERR_DEVICE_BUSY);
    // Any command counts, even letting go of a button. This is the fifth and last busy answer, 3 +
    // 1 + 1, so the next write goes through.
    EXPECT_EQ(session.Press(kEdsCameraCommand_ShutterButton_OFF), EDS_ERR_DEVICE_BUSY);
    EXPECT_EQ(session.Set(kEdsPropID_ISOSpeed, 0x50), EDS_ERR_OK);
    EXPECT_EQ(session.Get(kEdsPropID_ISOSpeed), 0x50u) << "reads are never busy";
}

TEST(EdsdkFaults, BusyForAWhileAfterTheSessionOpens)
{
    {
        SCOPED_TRACE("within the busy time");
        // Ten minutes: every call of the test falls inside it, however the machine is loaded.
        EdsdkStage stage(QStringLiteral("[Faults]\nBusyMs=600000\n"));
        ASSERT_TRUE(stage.Loaded());
        EdsdkSession session(stage.Api());
        EXPECT_EQ(session.Connect(), EDS_ERR_DEVICE_BUSY);
        ASSERT_TRUE(session.Connected());
        EXPECT_EQ(session.Set(kEdsPropID_ISOSpeed, 0x50), EDS_ERR_DEVICE_BUSY);
        // Still the starting value 0x48, which also shows that the refused write changed nothing.
        EXPECT_EQ(session.Get(kEdsPropID_ISOSpeed), 0x48u) << "reads are never busy";
    }
    {
        SCOPED_TRACE("after the busy time");
        EdsdkStage stage(QStringLiteral("[Faults]\nBusyMs=100\n"));
        ASSERT_TRUE(stage.Loaded());
        EdsdkSession session(stage.Api());
        // The result is not checked, because it depends on how much of the 100 ms is left when
        // each request is made.
        session.Connect();
        ASSERT_TRUE(session.Connected());
        // The session opened before Connect returned, so this is past its busy time.
        std::this_thread::sleep_until(Clock::now() + std::chrono::milliseconds(120));
        EXPECT_EQ(session.Set(kEdsPropID_ISOSpeed, 0x50), EDS_ERR_OK);
    }
}

TEST(EdsdkFaults, FailingBlockLeavesTheTransferIncomplete)
{
    EdsdkStage stage(QStringLiteral("[Faults]\nFailBlock=2\n"));
    ASSERT_TRUE(stage.Loaded());
    EdsdkSession session(stage.Api());
    ASSERT_EQ(session.Connect(), EDS_ERR_OK);
    ASSERT_EQ(session.Set(kEdsPropID_ImageQuality, RawSmall), EDS_ERR_OK);
    // The press succeeds although the transfer fails later; the failure shows only in the record
    // of the file.
    ASSERT_EQ(session.Shoot(), EDS_ERR_OK);
    ASSERT_EQ(session.FFiles.size(), 1u);
    const EdsdkSession::File &file = session.FFiles[0];
    // Blocks are counted from 1 in the ini, so block 2 is index 1 here. At least three results
    // must exist, which means that the session goes on asking for blocks after one has failed.
    ASSERT_GE(file.FBlockResults.size(), 3u);
    EXPECT_EQ(file.FBlockResults[0], EDS_ERR_OK);
    EXPECT_NE(file.FBlockResults[1], EDS_ERR_OK);
    EXPECT_EQ(file.FCompletion, EDS_ERR_INCOMPLETE_TRANSFER);
    // A failed transfer hands over no partial data, so nobody can take the first block for a whole
    // picture.
    EXPECT_TRUE(file.FBytes.empty());
    EXPECT_TRUE(session.FStateEvents.empty()) << "the camera stays connected";
}

TEST(EdsdkFaults, DisconnectDuringATransfer)
{
    EdsdkStage stage(QStringLiteral("[Faults]\nDisconnectAtBlock=2\n"));
    ASSERT_TRUE(stage.Loaded());
    EdsdkSession session(stage.Api());
    ASSERT_EQ(session.Connect(), EDS_ERR_OK);
    ASSERT_EQ(session.Set(kEdsPropID_ImageQuality, RawSmall), EDS_ERR_OK);
    ASSERT_EQ(session.Shoot(), EDS_ERR_OK);
    ASSERT_EQ(session.FFiles.size(), 1u);
    const EdsdkSession::File &file = session.FFiles[0];
    // Unlike a failing block, a lost connection has its own error, and the completion carries the
    // same one rather than "incomplete".
    EXPECT_EQ(file.FBlockResults[1], EDS_ERR_COMM_DISCONNECTED);
    EXPECT_EQ(file.FCompletion, EDS_ERR_COMM_DISCONNECTED);

    session.Poll();
    ASSERT_EQ(session.FStateEvents.size(), 1u);
    EXPECT_EQ(session.FStateEvents[0], EdsStateEvent(kEdsStateEvent_Shutdown));
    // Get has no separate error result; this value stands in for a property that could not be
    // read.
    EXPECT_EQ(session.Get(kEdsPropID_Tv), 0xDEADBEEFu) << "nothing answers any more";
    EXPECT_EQ(session.Set(kEdsPropID_Tv, 0x70), EDS_ERR_COMM_DISCONNECTED);

    // Plugged in again: the next connect finds the camera.
    EXPECT_EQ(session.Disconnect(), EDS_ERR_OK);
    EXPECT_EQ(session.Connect(), EDS_ERR_OK);
}

TEST(EdsdkFaults, SlowLiveViewFrames)
{
    // A frame rate of 0 lifts the limit on new frames, so the slowness set here is what the
    // measured time comes from.
    EdsdkStage stage(QStringLiteral("[Camera]\nFrameRate=0\n[Faults]\nSlowLiveViewMs=120\n"));
    ASSERT_TRUE(stage.Loaded());
    EdsdkSession session(stage.Api());
    ASSERT_EQ(session.Connect(), EDS_ERR_OK);
    ASSERT_EQ(session.Set(kEdsPropID_Evf_OutputDevice, kEdsEvfOutputDevice_PC), EDS_ERR_OK);
    const auto started = Clock::now();
    EXPECT_EQ(session.LiveViewFrame().FResult, EDS_ERR_OK);
    EXPECT_GE(Clock::now() - started, std::chrono::milliseconds(120));
}

TEST(EdsdkFaults, FrameRateLimitsNewFrames)
{
    // A frame every 100 s: the second request falls inside the first frame's time
    // however slowly the test runs.
    EdsdkStage stage(QStringLiteral("[Camera]\nFrameRate=0.01\n"));
    ASSERT_TRUE(stage.Loaded());
    EdsdkSession session(stage.Api());
    ASSERT_EQ(session.Connect(), EDS_ERR_OK);
    ASSERT_EQ(session.Set(kEdsPropID_Evf_OutputDevice, kEdsEvfOutputDevice_PC), EDS_ERR_OK);
    EXPECT_EQ(session.LiveViewFrame().FResult, EDS_ERR_OK);
    EXPECT_EQ(session.LiveViewFrame().FResult, EDS_ERR_OBJECT_NOTREADY) << "no new frame yet";
}

TEST(EdsdkFaults, DownloadSpeedPacesTheTransfer)
{
    EdsdkStage stage(QStringLiteral("[Camera]\nDownloadSpeed=2000000\n"));
    ASSERT_TRUE(stage.Loaded());
    EdsdkSession session(stage.Api());
    ASSERT_EQ(session.Connect(), EDS_ERR_OK);
    ASSERT_EQ(session.Set(kEdsPropID_ImageQuality, 0x1013FF0F), EDS_ERR_OK);
    // Press and release are sent separately instead of through Shoot, so that the clock can start
    // after the exposure and right before Poll, which fetches the file.
    ASSERT_EQ(session.Press(kEdsCameraCommand_ShutterButton_Completely_NonAF), EDS_ERR_OK);
    session.Press(kEdsCameraCommand_ShutterButton_OFF);
    const auto started = Clock::now();
    session.Poll();
    ASSERT_EQ(session.FFiles.size(), 1u);
    // The least time the size allows: 200,000 bytes at 2,000,000 a second would need 100,000
    // microseconds. Multiplying by 1e6 first makes this floating point, so a large size cannot
    // overflow.
    const auto expected = std::chrono::microseconds(std::int64_t(session.FFiles[0].FSize * 1e6 / 2000000));
    EXPECT_GE(Clock::now() - started, expected);
}

TEST(EdsdkFaults, ContinuousDriveShootsWhileTheButtonIsHeld)
{
    EdsdkStage stage(QStringLiteral("[Camera]\nDriveMode=Continuous\n"));
    ASSERT_TRUE(stage.Loaded());
    EdsdkSession session(stage.Api());
    ASSERT_EQ(session.Connect(), EDS_ERR_OK);
    ASSERT_EQ(session.Set(kEdsPropID_ImageQuality, 0x1013FF0F), EDS_ERR_OK);
    // Pressed and released at once: one shot, as in single drive.
    ASSERT_EQ(session.Shoot(), EDS_ERR_OK);
    EXPECT_EQ(session.FFiles.size(), 1u);

    // Held for at least 0.3 s at 7 shots a second: the first shot and two more at least.
    // The camera holds the button from within the press to within the release, never
    // longer than the test saw from before the one to after the other.
    const auto pressed = Clock::now();
    ASSERT_EQ(session.Press(kEdsCameraCommand_ShutterButton_Completely_NonAF), EDS_ERR_OK);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_EQ(session.Press(kEdsCameraCommand_ShutterButton_OFF), EDS_ERR_OK);
    const double held = std::chrono::duration<double>(Clock::now() - pressed).count();
    session.Poll();
    // One file from the shot before, one at the press and two from 0.3 * 7 = 2.1 intervals make at
    // least 4. The upper bound uses the time really held: 0.45 s would allow 3 more after the
    // first, 5 in all.
    EXPECT_GE(session.FFiles.size(), 1u + 1u + 2u);
    EXPECT_LE(session.FFiles.size(), 1u + 1u + std::size_t(held * 7));
}

TEST(EdsdkFaults, AnotherBodyFromSimIni)
{
    EdsdkStage stage(QStringLiteral("[Camera]\nBody=6D\n"));
    ASSERT_TRUE(stage.Loaded());
    EdsdkSession session(stage.Api());
    ASSERT_EQ(session.Connect(), EDS_ERR_OK);
    char name[64] = {};
    ASSERT_EQ(stage.Api().EdsGetPropertyData(session.Camera(), kEdsPropID_ProductName, 0, sizeof name, name),
              EDS_ERR_OK);
    EXPECT_STREQ(name, "Canon EOS 6D");
}

// Bulb as the body offers it: a position of its mode dial, or, on a body whose dial has
// none, the slowest shutter speed of the manual mode.
TEST(EdsdkFaults, TheModeDialFromSimIniAndBulbWhereTheBodyListsIt)
{
    // Each row gives an ini text and the mode and speed expected right after connecting. An
    // unknown dial position falls back to manual, and "av" shows that case does not matter. The
    // 600D rows cover a body without a bulb position: asked for one, it stays in manual and has
    // bulb as its speed instead.
    const struct
    {
        const char *FIni;
        EdsUInt32 FMode;
        EdsUInt32 FTv;
        bool FBulbListed; // "Bulb" among the shutter speeds of the mode
    } cases[] = {
        {"[Camera]\n", kEdsAEMode_Manual, 0x70, false},
        {"[Camera]\nModeDial=Bulb\n", kEdsAEMode_Bulb, kEdsTv_Bulb, true},
        {"[Camera]\nModeDial=av\n", kEdsAEMode_Av, 0x70, false},
        {"[Camera]\nModeDial=Sideways\n", kEdsAEMode_Manual, 0x70, false},
        {"[Camera]\nBody=600D/Rebel T3i\n", kEdsAEMode_Manual, 0x70, true},
        {"[Camera]\nBody=600D/Rebel T3i\nModeDial=Bulb\n", kEdsAEMode_Manual, kEdsTv_Bulb, true},
    };
    EdsdkStage stage;
    ASSERT_TRUE(stage.Loaded());
    EdsdkSession session(stage.Api());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.FIni);
        // The camera reads its sim.ini when the library starts up again.
        session.Disconnect();
        // The session object outlives the cases, so files of an earlier case would spoil the count
        // at the end of this one.
        session.FFiles.clear();
        QFile ini(stage.Folder() + QStringLiteral("/Modules/sim.ini"));
        // Opening for writing alone empties the file, so no line of the previous case is left
        // over.
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(c.FIni);
        // Closing writes out what is buffered; the camera reads the file during the Connect below.
        ini.close();
        ASSERT_EQ(session.Connect(), EDS_ERR_OK);
        EXPECT_EQ(session.Get(kEdsPropID_AEMode), c.FMode);
        EXPECT_EQ(session.Get(kEdsPropID_Tv), c.FTv);
        const std::vector<EdsInt32> speeds = session.Desc(kEdsPropID_Tv);
        // Counting rather than searching also catches a bulb entry that is listed twice.
        EXPECT_EQ(std::count(speeds.begin(), speeds.end(), kEdsTv_Bulb), c.FBulbListed ? 1 : 0);
        if (!c.FBulbListed)
            continue;
        // Chosen, it opens the shutter for as long as the bulb commands say.
        ASSERT_EQ(session.Set(kEdsPropID_Tv, kEdsTv_Bulb), EDS_ERR_OK);
        ASSERT_EQ(stage.Api().EdsSendCommand(session.Camera(), kEdsCameraCommand_BulbStart, 0), EDS_ERR_OK);
        ASSERT_EQ(stage.Api().EdsSendCommand(session.Camera(), kEdsCameraCommand_BulbEnd, 0), EDS_ERR_OK);
        session.Poll();
        EXPECT_EQ(session.FFiles.size(), 1u);
    }
}

TEST(EdsdkFaults, SettingsSurviveAReconnectUntilSimIniNamesAnotherBody)
{
    EdsdkStage stage;
    ASSERT_TRUE(stage.Loaded());
    EdsdkSession session(stage.Api());
    ASSERT_EQ(session.Connect(), EDS_ERR_OK);
    // Any value other than the starting 0x48 would do; it lets the reads below tell a kept setting
    // from a fresh one.
    ASSERT_EQ(session.Set(kEdsPropID_ISOSpeed, 0x60), EDS_ERR_OK);
    session.Disconnect();
    ASSERT_EQ(session.Connect(), EDS_ERR_OK);
    EXPECT_EQ(session.Get(kEdsPropID_ISOSpeed), 0x60u);
    session.Disconnect();

    QFile ini(stage.Folder() + QStringLiteral("/Modules/sim.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // Only the body changes. This ends the kept settings, while the reconnect above with the same
    // body did not.
    ini.write("[Camera]\nBody=5D Mark III\n");
    ini.close();
    ASSERT_EQ(session.Connect(), EDS_ERR_OK);
    EXPECT_EQ(session.Get(kEdsPropID_ISOSpeed), 0x48u) << "another camera, fresh settings";
    char name[64] = {};
    ASSERT_EQ(stage.Api().EdsGetPropertyData(session.Camera(), kEdsPropID_ProductName, 0, sizeof name, name),
              EDS_ERR_OK);
    EXPECT_STREQ(name, "Canon EOS 5D Mark III");
}

} // namespace
