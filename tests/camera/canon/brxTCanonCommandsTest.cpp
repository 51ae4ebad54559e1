// The Canon driver's setting, shooting and live-view commands on the fake camera library:
// the exact calls, the results of every failing step, the pick lists by body.

#include "camera/canon/brxCanonPickLists.h"
#include "camera/canon/brxCanonTypes.h"
#include "camera/canon/brxTCanon.h"
#include "camera/canon/brxTCanonLiveView.h"
#include "camera/canon/brxTCanonShooting.h"
#include "camera/core/brxTCommand.h"
#include "camera/stackshot/brxTRailClock.h"
#include "tests/camera/canon/brxTFakeEdsdk.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>

// Drives a connected driver with command words and compares what comes back, and what reached the
// library, with expected values. A test queues error codes for a named library function or sets
// camera properties on the fake, passes a command through Run, then reads the result fields and
// the journal of recorded calls. Taking the journal empties it, so each check covers the calls
// made since the previous one, and a forgotten take shifts calls into the next check. Time comes
// from a hand-moved clock, which makes waits exact numbers. The pick-list test at the end needs no
// driver and calls the list functions directly. The function here lets the test library print
// QString values as text when a comparison fails.
inline void PrintTo(const QString &AText, std::ostream *AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace {

// Sleeping moves the time forward instead of blocking, so a wait costs no real time and its length
// is the difference between two readings of FNow. Tests also add to FNow themselves to let time
// pass between commands.
class WaitingClock final : public brxTRailClock
{
public:
    std::int64_t NowMs() const override { return FNow; }
    void SleepMs(int AMs) override { FNow += AMs; }
    std::int64_t FNow = 1000;
};

// In the Canon library this is 0x81, decimal 129, the number the tables below expect where a
// failure is reported as busy.
constexpr EdsError Busy = EDS_ERR_DEVICE_BUSY;

// A connected driver on the fake library; the journal starts empty.
class CanonCommandsUnitTest : public ::testing::Test
{
protected:
    // The fake module and the clock must be in the setup before the driver is built from it. A
    // failed connect is fatal to the test, so no body runs on an unconnected driver. Taking the
    // journal last drops the calls made by connecting, which would otherwise appear in the first
    // comparison of every test.
    void SetUp() override
    {
        brxTCanonSetup setup;
        setup.FOpenModule = FSdk.Opener();
        setup.FClock = FClock;
        FDriver = std::make_unique<brxTCanon>(setup);
        brxTCommand connect = Command("CONNECT");
        connect.FParamValStr = QStringLiteral("5D Mark IV");
        ASSERT_TRUE(FDriver->Connect(connect));
        FSdk.TakeJournal();
    }

    // The body travels with each command, so a test can ask for another body's lists without
    // reconnecting the driver, which was connected once as a 5D Mark IV.
    static brxTCommand Command(const char *AWord, brxTBody ABody = brxCanon5DMark4)
    {
        brxTCommand cmd;
        cmd.FManufacturer = brxCanon;
        cmd.FBody = ABody;
        cmd.FCommand = QString::fromLatin1(AWord);
        return cmd;
    }

    // The calls since the last look, without the references given back.
    QStringList Calls()
    {
        QStringList calls = FSdk.TakeJournal();
        // Releases are tested by counting live references instead, so a change in when a reference
        // is given back does not disturb the comparisons of settings and commands.
        calls.removeIf([](const QString &ACall) { return ACall.startsWith(QStringLiteral("EdsRelease(")); });
        return calls;
    }

    // Takes the command by value and returns the executed copy, so the caller's command stays as
    // it was and can be run again. Execute must return true even when the camera refuses: the
    // failure is expected in the result's FErrorCode, FSuccess and FDeviceBusy, not in the return
    // value.
    brxTCommand Run(brxTCommand ACmd)
    {
        EXPECT_TRUE(FDriver->Execute(ACmd)) << ACmd.FCommand.toStdString();
        return ACmd;
    }

    // Members are destroyed in reverse order, so the driver goes first while the fake library and
    // the clock still exist. Moving FSdk below FDriver would make the driver's destruction run
    // against a dead fake.
    brxTFakeEdsdk FSdk;
    std::shared_ptr<WaitingClock> FClock = std::make_shared<WaitingClock>();
    std::unique_ptr<brxTCanon> FDriver;
};

struct ShotCase
{
    const char *name;
    const char *word;
    // Answers are used up in order, one for each call; once the queue is empty the call succeeds.
    // An empty list therefore means that both press and release work.
    std::deque<EdsError> results; // press, release
    qint32 code;
    bool busy;
    QStringList calls;
};

// A press that fails for whatever reason in the table gives 129 with the busy flag, since no
// picture was taken and the shot may be repeated. A failure of the release never sets the flag,
// and a busy release is renamed to EDS_ERR_DEVICE_NOT_RELEASED so that it cannot be taken for a
// busy shot. After a failed press the autofocus word still sends the release, while the word
// without autofocus does not.
TEST_F(CanonCommandsUnitTest, OnlyARefusedPressMakesAShotBusy)
{
    // 65539 is 0x10003, the full press value 3 with 0x10000 added to leave out autofocus.
    const QString pressNoAF = QStringLiteral("EdsSendCommand(0x4,65539)");
    const QString pressAF = QStringLiteral("EdsSendCommand(0x4,3)");
    const QString release = QStringLiteral("EdsSendCommand(0x4,0)");
    const ShotCase cases[] = {
        {"shot", "SHOOTNOAF", {}, 0, false, {pressNoAF, release}},
        {"refused press", "SHOOTNOAF", {Busy}, 129, true, {pressNoAF}},
        {"press fails otherwise", "SHOOTNOAF", {EDS_ERR_DEVICE_MEMORY_FULL}, 129, true, {pressNoAF}},
        // The exposure was made: a retry would fire another one.
        {"busy release",
         "SHOOTNOAF",
         {EDS_ERR_OK, Busy},
         EDS_ERR_DEVICE_NOT_RELEASED,
         false,
         {pressNoAF, release}},
        {"failed release",
         "SHOOTNOAF",
         {EDS_ERR_OK, EDS_ERR_OPERATION_REFUSED},
         EDS_ERR_OPERATION_REFUSED,
         false,
         {pressNoAF, release}},
        {"repeat, busy release",
         "SHOOTNOAFREPEAT",
         {EDS_ERR_OK, Busy},
         EDS_ERR_DEVICE_NOT_RELEASED,
         false,
         {pressNoAF, release}},
        {"autofocus shot", "SHOOTAF", {}, 0, false, {pressAF, release}},
        {"autofocus, refused press", "SHOOTAF", {Busy, EDS_ERR_OK}, 129, true, {pressAF, release}},
        {"autofocus, busy release",
         "SHOOTAF",
         {EDS_ERR_OK, Busy},
         EDS_ERR_DEVICE_NOT_RELEASED,
         false,
         {pressAF, release}},
    };
    for (const ShotCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Assigning replaces the whole queue, so an answer left over from one case cannot reach
        // the next.
        FSdk.FQueued[QStringLiteral("EdsSendCommand")] = c.results;
        // Cleared before each shot because the check at the end of the loop must show that this
        // shot switched suppression on, not an earlier one. It is expected on after failed shots
        // too.
        FDriver->SetSuppressEvents(false);
        const brxTCommand shot = Run(Command(c.word));
        EXPECT_EQ(shot.FErrorCode, c.code);
        EXPECT_EQ(shot.FDeviceBusy, c.busy);
        EXPECT_EQ(shot.FSuccess, c.code == 0);
        EXPECT_EQ(FSdk.TakeJournal(), c.calls);
        EXPECT_TRUE(FDriver->EventsSuppressed()) << "property events wait for the file";
    }
}

// The time is set by one command and kept by the driver for the following shot. Zero and negative
// values give no hold at all, and 2 gives 2 * 1000 = 2000 ms on the clock.
TEST_F(CanonCommandsUnitTest, TheShutterStaysDownForTheContinuousShootingTime)
{
    const struct
    {
        qint32 seconds;
        std::int64_t held;
    } cases[] = {{-1, 0}, {0, 0}, {2, 2000}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.seconds);
        brxTCommand duration = Command("CONTINUOUSSHOOTINGNUM_SET");
        duration.FParamValInt = c.seconds;
        EXPECT_TRUE(Run(duration).FSuccess);
        const std::int64_t before = FClock->FNow;
        EXPECT_TRUE(Run(Command("SHOOTNOAF")).FSuccess);
        EXPECT_EQ(FClock->FNow - before, c.held);
    }
}

// Starting locks the camera's controls before the first attempt, and ending unlocks them after the
// last. Both first try the bulb command (0x2 or 0x3) and turn to the shutter button (0x4) when
// that fails. If both ways fail, the button's error is the one reported, not the bulb command's.
TEST_F(CanonCommandsUnitTest, BulbFallsBackToTheButtonAndUnlocksOnlyWhenItCan)
{
    const QString lock = QStringLiteral("EdsSendStatusCommand(0,0)");
    const QString unlock = QStringLiteral("EdsSendStatusCommand(1,0)");
    // A body without bulb commands: the button held completely, without autofocus.
    FSdk.FQueued[QStringLiteral("EdsSendCommand")] = {EDS_ERR_NOT_SUPPORTED};
    EXPECT_EQ(Run(Command("BULBSTART")).FErrorCode, 0);
    EXPECT_EQ(FSdk.TakeJournal(), QStringList({lock, QStringLiteral("EdsSendCommand(0x2,0)"),
                                               QStringLiteral("EdsSendCommand(0x4,65539)")}));
    FSdk.FQueued[QStringLiteral("EdsSendCommand")] = {EDS_ERR_NOT_SUPPORTED};
    EXPECT_EQ(Run(Command("BULBEND")).FErrorCode, 0);
    EXPECT_EQ(FSdk.TakeJournal(), QStringList({QStringLiteral("EdsSendCommand(0x3,0)"),
                                               QStringLiteral("EdsSendCommand(0x4,0)"), unlock}));

    // Neither way opens the shutter: the controls are unlocked again, the press's error stands.
    FSdk.FQueued[QStringLiteral("EdsSendCommand")] = {EDS_ERR_NOT_SUPPORTED, EDS_ERR_TAKE_PICTURE_CARD_NG};
    EXPECT_EQ(Run(Command("BULBSTART")).FErrorCode, qint32(EDS_ERR_TAKE_PICTURE_CARD_NG));
    EXPECT_EQ(FSdk.TakeJournal().last(), unlock);
    // An end neither way can make keeps the controls locked.
    FSdk.FQueued[QStringLiteral("EdsSendCommand")] = {EDS_ERR_INVALID_PARAMETER, EDS_ERR_INTERNAL_ERROR};
    EXPECT_EQ(Run(Command("BULBEND")).FErrorCode, qint32(EDS_ERR_INTERNAL_ERROR));
    EXPECT_FALSE(FSdk.TakeJournal().contains(unlock));
}

// Beginning reads the current save target (3, both), remembers it, writes 1, and only then starts
// the recording with property 0x510 set to 4. Ending goes the other way: the recording is stopped
// before the remembered 3 is written back. In both directions the change of target is followed by
// the capacity announcement, itself enclosed in a lock and an unlock.
TEST_F(CanonCommandsUnitTest, MovieRecordingSwitchesTheSaveTargetAndBack)
{
    FSdk.SetValue(kEdsPropID_SaveTo, kEdsSaveTo_Both);
    EXPECT_TRUE(Run(Command("RECORDMOVIE_BEGIN")).FSuccess);
    const QStringList capacity = {QStringLiteral("EdsSendStatusCommand(0,0)"),
                                  QStringLiteral("EdsSetCapacity(368603136,10384,1)"),
                                  QStringLiteral("EdsSendStatusCommand(1,0)")};
    EXPECT_EQ(FSdk.TakeJournal(), QStringList{QStringLiteral("EdsSetPropertyData(0xb,0,4,1)")} + capacity +
                                      QStringList{QStringLiteral("EdsSetPropertyData(0x510,0,4,4)")});
    EXPECT_EQ(FDriver->Shooting().LastSaveMedia(), EdsUInt32(kEdsSaveTo_Both));
    EXPECT_TRUE(Run(Command("RECORDMOVIE_END")).FSuccess);
    const QStringList restore = QStringList{QStringLiteral("EdsSetPropertyData(0x510,0,4,0)"),
                                            QStringLiteral("EdsSetPropertyData(0xb,0,4,3)")} +
                                capacity;
    EXPECT_EQ(FSdk.TakeJournal(), restore);

    // A recording the camera does not start is stopped again and reported unsupported.
    FSdk.FQueued[QStringLiteral("EdsSetPropertyData")] = {EDS_ERR_OK, EDS_ERR_DEVICE_BUSY};
    EXPECT_EQ(Run(Command("RECORDMOVIE_BEGIN")).FErrorCode, qint32(EDS_ERR_NOT_SUPPORTED));
    EXPECT_EQ(FSdk.TakeJournal().last(), QStringLiteral("EdsSetPropertyData(0x510,0,4,0)"));
    // A recording that does not stop is the news, not the unlock after it.
    FSdk.FQueued[QStringLiteral("EdsSetPropertyData")] = {EDS_ERR_INTERNAL_ERROR};
    EXPECT_EQ(Run(Command("RECORDMOVIE_END")).FErrorCode, qint32(EDS_ERR_INTERNAL_ERROR));
}

struct DriveCase
{
    const char *name;
    double step; // LIVEVIEWFOCUSSTEP_SET's value
    qint32 direction;
    std::deque<EdsError> results;
    qint32 code;
    QStringList calls;
    std::int64_t waited;
};

// A step value is broken into large, middle and small moves, sent in that order: 345 gives two,
// one and one. A small move takes 150 ms for each send, refused or not, so three sends take 450
// ms; of the 850 ms for 345, the other three moves take 700. A value of 10 is too little for even
// one small move and succeeds without a call.
TEST_F(CanonCommandsUnitTest, TheFocusDrivesInStepsAndGivesUpOnARefusingCamera)
{
    // Builds the expected journal of one move size repeated ACount times. The far codes are the
    // near codes plus 32768, for example 3 and 32771.
    const auto drive = [](const char *AParam, int ACount) {
        return QStringList(ACount, QStringLiteral("EdsSendCommand(0x103,%1)").arg(QLatin1String(AParam)));
    };
    const DriveCase cases[] = {
        {"far", 345, 1, {}, 0, drive("32771", 2) + drive("32770", 1) + drive("32769", 1), 850},
        {"near", 345, 0, {}, 0, drive("3", 2) + drive("2", 1) + drive("1", 1), 850},
        {"nothing to drive", 10, 1, {}, 0, {}, 0},
        {"unknown direction", 345, 2, {}, EDS_ERR_INVALID_PARAMETER, {}, 0},
        {"a refused step is sent again", 15, 1, {Busy, Busy}, 0, drive("32769", 3), 450},
        {"a step refused every time",
         15,
         1,
         {Busy, Busy, Busy, Busy, Busy, Busy},
         EDS_ERR_OPERATION_REFUSED,
         drive("32769", brxTCanonLiveView::FocusStepAttempts),
         150 * brxTCanonLiveView::FocusStepAttempts},
        {"a step failing otherwise",
         15,
         0,
         {Busy, EDS_ERR_INVALID_PARAMETER, Busy, Busy, EDS_ERR_LENS_COVER_CLOSE},
         EDS_ERR_LENS_COVER_CLOSE,
         drive("1", 5),
         750},
    };
    for (const DriveCase &c : cases) {
        SCOPED_TRACE(c.name);
        brxTCommand step = Command("LIVEVIEWFOCUSSTEP_SET");
        step.FParamValDouble = c.step;
        Run(step);
        FSdk.FQueued[QStringLiteral("EdsSendCommand")] = c.results;
        const std::int64_t before = FClock->FNow;
        brxTCommand move = Command("LIVEVIEWFOCUSDRIVE_SET");
        move.FParamValInt = c.direction;
        move = Run(move);
        EXPECT_EQ(move.FErrorCode, c.code);
        EXPECT_FALSE(move.FDeviceBusy) << "a rerun would repeat the steps already made";
        // The journal has not been taken since the step value was stored, so this also shows that
        // storing it makes no recorded call: the value waits in the driver until the drive
        // command.
        EXPECT_EQ(FSdk.TakeJournal(), c.calls);
        EXPECT_EQ(FClock->FNow - before, c.waited);
    }
}

// The camera's focus information: the image rectangle and one focus point.
QByteArray FocusInfo(EdsUInt32 AWidth, EdsUInt32 AHeight, EdsRect APoint, EdsUInt32 AJustFocus = 0)
{
    EdsFocusInfo info{};
    info.imageRect = {{0, 0}, {EdsInt32(AWidth), EdsInt32(AHeight)}};
    info.pointNumber = 1;
    info.focusPoint[0].justFocus = AJustFocus;
    info.focusPoint[0].rect = APoint;
    return QByteArray(reinterpret_cast<const char *>(&info), sizeof info);
}

class CanonLiveViewUnitTest : public CanonCommandsUnitTest
{
protected:
    void SetUp() override
    {
        // The base must run first: it connects the driver and empties the journal, and the frame
        // data below is then set on a camera that is already connected.
        CanonCommandsUnitTest::SetUp();
        // The space after \xD8 ends the hex escape; without it the f of "frame" would be read as
        // one more hex digit.
        FSdk.FEvfFrame = QByteArray("\xFF\xD8 frame \xFF\xD9");
        FSdk.FEvfWidth = 960;
        FSdk.FEvfHeight = 640;
        FSdk.SetValue(kEdsPropID_Evf_Zoom, kEdsEvfZoom_Fit);
        FSdk.SetProperty(kEdsPropID_FocusInfo, kEdsDataType_FocusInfo,
                         FocusInfo(6000, 4000, {{1000, 800}, {400, 300}}));
    }
};

TEST_F(CanonLiveViewUnitTest, AFrameCarriesTheFocusFrameAtAFifthOfTheSensorScale)
{
    // Taken before the frame because connecting may already hold references; only the difference
    // tells whether the frame leaked one.
    const int refsBefore = FSdk.FLiveRefs;
    const brxTCommand got = Run(Command("LIVEVIEWIMAGE_GET"));
    EXPECT_EQ(got.FErrorCode, 0);
    const brxTCamLiveViewImage &f = got.FLiveViewImage;
    EXPECT_EQ(f.FImageJpegStream, FSdk.FEvfFrame);
    EXPECT_EQ(f.FJPEGSizeX, 960);
    EXPECT_EQ(f.FDisplayAreaSizeY, 640);
    EXPECT_EQ(f.FCountDownTime, 30000);
    EXPECT_EQ(f.FTotalSizeX, 6000);
    EXPECT_EQ(f.FTotalSizeY, 4000);
    EXPECT_EQ(f.FZoomY, 5.0f);
    // The focus point is 400 by 300 with its corner at 1000, 800. Divided by 5 the size is 80 by
    // 60, and the centre is (1000 + 200) / 5 = 240 and (800 + 150) / 5 = 190.
    EXPECT_EQ(f.FAFFrameSizeX, 80);
    EXPECT_EQ(f.FAFFrameSizeY, 60);
    EXPECT_EQ(f.FAFFrameCenterCoordsX, 240);
    EXPECT_EQ(f.FAFFrameCenterCoordsY, 190);
    EXPECT_EQ(f.FFocusDriveState, 0);
    EXPECT_EQ(f.FFocusResult, 1);
    EXPECT_EQ(FSdk.FLiveRefs, refsBefore) << "every reference of the frame is given back";

    // The area is placed by its centre; the camera takes the top-left corner.
    brxTCommand area = Command("LIVEVIEWCONTRASTAFAREA_SET");
    area.FParamValPoint = QPoint(3000, 2000);
    EXPECT_TRUE(Run(area).FSuccess);
    // The corner lies 600 left of and 400 above the requested centre, a tenth of the 6000 by 4000
    // image: 3000 - 600 = 2400 and 2000 - 400 = 1600. Since the journal was not taken after the
    // frame, this also shows that fetching a frame writes no setting.
    EXPECT_EQ(Calls(), QStringList{QStringLiteral("EdsSetPropertyData(0x508,0,8,2400:1600)")});

    // Zoomed in, there is no frame to draw.
    FSdk.SetValue(kEdsPropID_Evf_Zoom, kEdsEvfZoom_x5);
    const brxTCommand zoomed = Run(Command("LIVEVIEWIMAGE_GET"));
    EXPECT_EQ(zoomed.FLiveViewImage.FAFFrameSizeX, 0);
    EXPECT_EQ(zoomed.FLiveViewImage.FAFFrameSizeY, 0);

    // The parameter is a position in the zoom list, not a magnification: position 7 writes 10 and
    // position 1 writes 5.
    const struct
    {
        qint32 position;
        const char *call;
    } zooms[] = {{7, "EdsSetPropertyData(0x507,0,4,10)"}, {1, "EdsSetPropertyData(0x507,0,4,5)"}};
    for (const auto &z : zooms) {
        brxTCommand set = Command("LIVEVIEWZOOM_SET");
        set.FParamValInt = z.position;
        EXPECT_TRUE(Run(set).FSuccess);
        EXPECT_EQ(Calls(), QStringList{QString::fromLatin1(z.call)});
    }
    // A negative position must be dropped before it is used as an index; no call reaches the
    // camera.
    brxTCommand negative = Command("LIVEVIEWZOOM_SET");
    negative.FParamValInt = -1;
    Run(negative);
    EXPECT_TRUE(Calls().isEmpty());
}

struct FrameFailure
{
    const char *function;
    EdsError result;
    qint32 code;
};

// Each row fails one library call used for a frame, so references taken before that call must be
// released on the way out. The code depends on the step: a busy download becomes "not ready",
// whereas "not ready" from the image information becomes 129.
TEST_F(CanonLiveViewUnitTest, FrameFailuresReportTheirCodesAndLeaveNoReference)
{
    const FrameFailure cases[] = {
        {"EdsCreateMemoryStream", EDS_ERR_MEM_ALLOC_FAILED, 129},
        {"EdsCreateEvfImageRef", EDS_ERR_INVALID_HANDLE, 129},
        {"EdsDownloadEvfImage", Busy, EDS_ERR_OBJECT_NOTREADY},
        {"EdsCreateImageRef", EDS_ERR_FILE_FORMAT_UNRECOGNIZED, 129},
        {"EdsGetImageInfo", EDS_ERR_OBJECT_NOTREADY, 129},
        {"EdsGetImageInfo", EDS_ERR_INVALID_PARAMETER, EDS_ERR_INVALID_PARAMETER},
    };
    for (const FrameFailure &c : cases) {
        SCOPED_TRACE(c.function);
        const int refsBefore = FSdk.FLiveRefs;
        // A single error is queued, so asking the same function again would succeed. The expected
        // failures thus show that these steps are not retried here.
        FSdk.FQueued[QString::fromLatin1(c.function)] = {c.result};
        const brxTCommand got = Run(Command("LIVEVIEWIMAGE_GET"));
        EXPECT_EQ(got.FErrorCode, c.code);
        EXPECT_EQ(FSdk.FLiveRefs, refsBefore);
    }
}

// A request between two frames waits on the camera thread for the next one instead of
// answering "not ready" and being sent round both threads again; a camera that makes no
// frame still gets "not ready" once the wait is over.
TEST_F(CanonLiveViewUnitTest, ARequestBetweenTwoFramesWaitsForTheNextFrame)
{
    const QString download = QStringLiteral("EdsDownloadEvfImage");
    // Two frames a camera interval apart teach the driver the camera's pace.
    ASSERT_EQ(Run(Command("LIVEVIEWIMAGE_GET")).FErrorCode, 0);
    FClock->FNow += 33;
    ASSERT_EQ(Run(Command("LIVEVIEWIMAGE_GET")).FErrorCode, 0);

    // Asked at once after a frame: the camera says "not ready" three times.
    const std::int64_t asked = FClock->FNow;
    FSdk.FQueued[download] = {EDS_ERR_OBJECT_NOTREADY, EDS_ERR_OBJECT_NOTREADY, EDS_ERR_OBJECT_NOTREADY};
    const brxTCommand next = Run(Command("LIVEVIEWIMAGE_GET"));
    EXPECT_EQ(next.FErrorCode, 0);
    EXPECT_EQ(next.FLiveViewImage.FImageJpegStream, FSdk.FEvfFrame);
    EXPECT_TRUE(FSdk.FQueued[download].empty()); // asked again after each "not ready"
    // One sleep to three quarters of the interval (24 ms), then two short polls.
    EXPECT_EQ(FClock->FNow - asked, 24 + 2 + 2);

    // A camera that sends nothing more: "not ready" after two of the shortest interval seen
    // (28 ms, the last frame's).
    FSdk.FQueued[download] = std::deque<EdsError>(1000, EDS_ERR_OBJECT_NOTREADY);
    const std::int64_t stalled = FClock->FNow;
    EXPECT_EQ(Run(Command("LIVEVIEWIMAGE_GET")).FErrorCode, qint32(EDS_ERR_OBJECT_NOTREADY));
    EXPECT_EQ(FClock->FNow - stalled, 2 * 28);
}

// Frames drive the search: each frame request looks at the focus information and the time, and
// sends the stop when focus is found or the time is over. Without frame requests nothing here
// would end a search.
TEST_F(CanonLiveViewUnitTest, FocusIsReportedOnceAndTheSearchEndsAfterFiveSeconds)
{
    const QString stop = QStringLiteral("EdsSendCommand(0x102,0)");
    EXPECT_TRUE(Run(Command("LIVEVIEWCONTRASTAF_START")).FSuccess);
    EXPECT_EQ(Run(Command("LIVEVIEWIMAGE_GET")).FLiveViewImage.FFocusDriveState, 1);
    FSdk.SetProperty(kEdsPropID_FocusInfo, kEdsDataType_FocusInfo,
                     FocusInfo(6000, 4000, {{1000, 800}, {400, 300}}, kEdsJustFocus_Focused));
    Calls();
    // The first frame sees the focus and stops the search. The second still reports result 2 from
    // the camera's information, but finds no search running and so sends no further stop.
    for (int i = 0; i < 2; ++i) {
        const brxTCamLiveViewImage f = Run(Command("LIVEVIEWIMAGE_GET")).FLiveViewImage;
        EXPECT_EQ(f.FFocusResult, 2);
        EXPECT_EQ(f.FFocusDriveState, 0);
    }
    EXPECT_EQ(FSdk.Calls(QStringLiteral("EdsSendCommand")).count(stop), 1) << "the search is stopped once";

    FSdk.SetProperty(kEdsPropID_FocusInfo, kEdsDataType_FocusInfo, FocusInfo(6000, 4000, {{0, 0}, {5, 5}}));
    EXPECT_TRUE(Run(Command("LIVEVIEWCONTRASTAF_START")).FSuccess);
    Calls();
    // The limit itself still belongs to the search: at exactly AutofocusTimeOutMs the state is 1
    // and nothing is sent, and one millisecond later the stop goes out.
    FClock->FNow += brxTCanonLiveView::AutofocusTimeOutMs;
    EXPECT_EQ(Run(Command("LIVEVIEWIMAGE_GET")).FLiveViewImage.FFocusDriveState, 1);
    EXPECT_TRUE(Calls().isEmpty());
    FClock->FNow += 1;
    // A camera that refuses the stop makes the frame busy; the search counts as over all the same.
    FSdk.FQueued[QStringLiteral("EdsSendCommand")] = {Busy};
    const brxTCommand late = Run(Command("LIVEVIEWIMAGE_GET"));
    EXPECT_EQ(late.FErrorCode, 129);
    EXPECT_EQ(late.FLiveViewImage.FFocusDriveState, 0);
    EXPECT_EQ(late.FLiveViewImage.FFocusResult, 1);
    EXPECT_EQ(Calls(), QStringList{stop});
}

// The list command adds "N/A" to the offered speeds, while the plain read returns the offered
// speeds alone. With a single offered speed the list points at "N/A" (index 1), although the
// camera's value is the entry before it.
TEST_F(CanonCommandsUnitTest, ShutterSpeedListsFollowWhatTheCameraOffers)
{
    FSdk.SetValue(kEdsPropID_Tv, 0x70);
    FSdk.SetValue(kEdsPropID_CFn, 0, kEdsCFn_ExposureLevelIncrements);
    FSdk.FDescs[kEdsPropID_Tv] = {0x70};
    brxTCommand list = Run(Command("SHUTTERSPEEDLIST_GET"));
    EXPECT_EQ(list.FResValList, QStringList({QStringLiteral("1/125"), QStringLiteral("N/A")}));
    EXPECT_EQ(list.FResValInt, 1);
    brxTCommand get = Run(Command("SHUTTERSPEED_GET"));
    EXPECT_EQ(get.FResValList, QStringList{QStringLiteral("1/125")});
    EXPECT_EQ(get.FResValInt, 0);
    brxTCommand lone = Command("SHUTTERSPEED_SET");
    lone.FParamValStr = QStringLiteral("0");
    FSdk.TakeJournal();
    Run(lone);
    EXPECT_TRUE(FSdk.TakeJournal().isEmpty()) << "one value is no choice";

    // Nothing offered (aperture priority): the fixed speeds, then "N/A".
    FSdk.FDescs[kEdsPropID_Tv] = {};
    list = Run(Command("SHUTTERSPEEDLIST_GET"));
    EXPECT_EQ(list.FResValList, FallbackTvList() + QStringList{QStringLiteral("N/A")});
    EXPECT_EQ(list.FResValInt, FallbackTvList().indexOf(QStringLiteral("1/125")));

    // The twin text "1/10" is sent by the step setting.
    const struct
    {
        EdsUInt32 increments;
        std::vector<EdsInt32> offered;
        const char *sent;
    } twins[] = {{0, {0x50, 0x53, 0x55}, "EdsSetPropertyData(0x406,0,4,83)"},
                 {1, {0x50, 0x54, 0x58}, "EdsSetPropertyData(0x406,0,4,84)"}};
    for (const auto &t : twins) {
        FSdk.SetValue(kEdsPropID_CFn, t.increments, kEdsCFn_ExposureLevelIncrements);
        FSdk.FDescs[kEdsPropID_Tv] = t.offered;
        brxTCommand set = Command("SHUTTERSPEED_SET");
        set.FParamValStr = QStringLiteral("1");
        EXPECT_TRUE(Run(set).FSuccess);
        EXPECT_EQ(FSdk.Calls(QStringLiteral("EdsSetPropertyData")).last(), QString::fromLatin1(t.sent));
    }
}

struct SetFailure
{
    const char *name;
    const char *word;
    std::function<void(brxTFakeEdsdk &)> camera;
    qint32 position;
    bool success;
    qint32 code;
    bool written;
};

// Success and code are checked apart because neither follows from the other: a shutter speed
// without the step setting fails with code 0, and a position past the end of a list counts as
// success although nothing is written. A single offered aperture is written, unlike a single
// shutter speed.
TEST_F(CanonCommandsUnitTest, SettingWordsReportWhatTheCameraRefused)
{
    // Supplies the step setting together with the offered codes, so that a row using it can fail
    // only for its position. The inner function copies both arguments because it runs after this
    // one has returned.
    const auto offers = [](EdsPropertyID AId, std::vector<EdsInt32> ACodes) {
        return [AId, ACodes](brxTFakeEdsdk &ASdk) {
            ASdk.SetValue(kEdsPropID_CFn, 0, kEdsCFn_ExposureLevelIncrements);
            ASdk.FDescs[AId] = ACodes;
        };
    };
    const SetFailure cases[] = {
        {"shutter speed without the step setting", "SHUTTERSPEED_SET",
         [](brxTFakeEdsdk &ASdk) {
             ASdk.FDescs[kEdsPropID_Tv] = {0x70, 0x78};
         },
         0, false, 0, false},
        {"aperture without the step setting", "APERTURE_SET",
         [](brxTFakeEdsdk &ASdk) { ASdk.FDescs[kEdsPropID_Av] = {0x30}; }, 0, false,
         EDS_ERR_PROPERTIES_UNAVAILABLE, false},
        {"aperture of one value", "APERTURE_SET", offers(kEdsPropID_Av, {0x30}), 0, true, 0, true},
        {"ISO without the camera's list", "ISO_SET", [](brxTFakeEdsdk &) {}, 0, false, EDS_ERR_NOT_SUPPORTED,
         false},
        {"ISO past the list", "ISO_SET", offers(kEdsPropID_ISOSpeed, {0x48, 0x50}), 2, true, 0, false},
        {"compensation past the list", "COMPENSATION_SET", offers(kEdsPropID_ExposureCompensation, {0x0}), 5,
         true, 0, false},
        {"compensation", "COMPENSATION_SET", offers(kEdsPropID_ExposureCompensation, {0xF8, 0x0, 0x8}), 0,
         true, 0, true},
    };
    for (const SetFailure &c : cases) {
        SCOPED_TRACE(c.name);
        // Properties and offered lists from the previous row must go, or a step setting left
        // behind would let the rows that test its absence succeed.
        FSdk.FProperties.clear();
        FSdk.FDescs.clear();
        c.camera(FSdk);
        FSdk.TakeJournal();
        brxTCommand set = Command(c.word);
        // The setting words differ in where they read the position, some from the integer and some
        // from the text, so both are filled.
        set.FParamValInt = c.position;
        set.FParamValStr = QString::number(c.position);
        set = Run(set);
        EXPECT_EQ(set.FSuccess, c.success);
        EXPECT_EQ(set.FErrorCode, c.code);
        EXPECT_EQ(!FSdk.TakeJournal().isEmpty(), c.written);
    }
}

TEST_F(CanonCommandsUnitTest, FixedListSettingsWriteTheirCodes)
{
    brxTCommand mode = Command("EXPOSUREMODE_SET", brxCanon5DMark3);
    mode.FParamValInt = 1;
    EXPECT_TRUE(Run(mode).FSuccess);
    EXPECT_EQ(FSdk.TakeJournal(), QStringList{QStringLiteral("EdsSetPropertyData(0x436,0,4,1)")});

    // Position 1 is written as value 2, so the list position is not the camera's code. The
    // capacity announcement follows only a write the camera accepted.
    brxTCommand save = Command("SAVEMEDIA_SET");
    save.FParamValInt = 1;
    EXPECT_TRUE(Run(save).FSuccess);
    EXPECT_EQ(FSdk.TakeJournal(), QStringList({QStringLiteral("EdsSetPropertyData(0xb,0,4,2)"),
                                               QStringLiteral("EdsSendStatusCommand(0,0)"),
                                               QStringLiteral("EdsSetCapacity(368603136,10384,1)"),
                                               QStringLiteral("EdsSendStatusCommand(1,0)")}));
    // A save target the camera refuses is not announced, and not reported as set.
    FSdk.FQueued[QStringLiteral("EdsSetPropertyData")] = {Busy};
    const brxTCommand refused = Run(save);
    EXPECT_TRUE(refused.FDeviceBusy);
    EXPECT_EQ(FSdk.TakeJournal(), QStringList{QStringLiteral("EdsSetPropertyData(0xb,0,4,2)")});

    // A refused image quality is reported as refused.
    brxTCommand quality = Command("IMAGEQUALITYFORMAT_SET");
    quality.FParamValStr = QStringLiteral("7");
    FSdk.FQueued[QStringLiteral("EdsSetPropertyData")] = {EDS_ERR_INVALID_PARAMETER};
    EXPECT_EQ(Run(quality).FErrorCode, qint32(EDS_ERR_INVALID_PARAMETER));
    // 269745935 is 0x1013FF0F, the code of position 7 in this body's quality list. Position 99
    // lies past its 35 entries and gives -1 without any call.
    EXPECT_EQ(FSdk.TakeJournal(), QStringList{QStringLiteral("EdsSetPropertyData(0x100,0,4,269745935)")});
    quality.FParamValStr = QStringLiteral("99");
    EXPECT_EQ(Run(quality).FErrorCode, -1);
    EXPECT_TRUE(FSdk.TakeJournal().isEmpty());
}

struct QualityRead
{
    brxTBody body;
    EdsUInt32 code;
    qint32 position;
};

// A quality is looked up by its text in the list of the command's body, so one camera code can
// have different texts on two bodies. A value missing from the list is still a successful read:
// the code is 0 and the position -1.
TEST_F(CanonCommandsUnitTest, ReadsPlaceTheCamerasValueInTheList)
{
    const QualityRead qualities[] = {
        {brxCanon1DXMark2, 0x0013FF0F, 0}, // "Large"
        {brxCanon5DMark4, 0x0013FF0F, 0},  // "JPG [Large][Fine]"
        {brxCanon5DMark4, 0x02641013, 34}, // "RAW [Small] + JPG[Small 3]"
        {brxCanon450D, 0x0264FF0F, -1},    // "RAW [Small]" is not in that body's list
        {brxCanon5DMark4, 0x12345678, -1}, // no text at all
    };
    for (const QualityRead &q : qualities) {
        SCOPED_TRACE(ConvertBodyToString(q.body).toStdString());
        FSdk.SetValue(kEdsPropID_ImageQuality, q.code);
        const brxTCommand got = Run(Command("IMAGEQUALITYFORMAT_GET", q.body));
        EXPECT_EQ(got.FErrorCode, 0);
        EXPECT_EQ(got.FResValInt, q.position);
    }

    const struct
    {
        const char *word;
        std::optional<EdsUInt32> lockup;
        qint32 code;
        qint32 index;
        bool flag;
    } delays[] = {{"EXPOSUREDELAY_GET", 1, 0, -1, false},
                  {"EXPOSUREDELAY_GET", 0, 0, 0, false},
                  {"EXPOSUREDELAY_GET", std::nullopt, 2, 9, false},
                  {"MIRROR_GET", 1, 0, 9, true},
                  {"MIRROR_GET", std::nullopt, 2, 9, false}};
    for (const auto &d : delays) {
        SCOPED_TRACE(d.word);
        // Values are kept by property and parameter together, so this removes the mirror setting
        // alone and leaves other custom functions in place.
        FSdk.FProperties.erase({kEdsPropID_CFn, kEdsCFn_MirrorLockup});
        if (d.lockup)
            FSdk.SetValue(kEdsPropID_CFn, *d.lockup, kEdsCFn_MirrorLockup);
        brxTCommand cmd = Command(d.word);
        // A starting value no row computes: a 9 afterwards means that the command left the field
        // alone. That is expected when the setting cannot be read, and for the mirror word, which
        // answers in FResValBool.
        cmd.FResValInt = 9;
        cmd = Run(cmd);
        EXPECT_EQ(cmd.FErrorCode, d.code);
        EXPECT_EQ(cmd.FResValInt, d.index);
        EXPECT_EQ(cmd.FResValBool, d.flag);
    }

    // A battery level the camera does not give is no reading.
    brxTCommand battery = Command("BATTERYLEVEL_GET");
    // The old 55 must survive a failed read, so a caller has to look at FSuccess before using the
    // number.
    battery.FResValInt = 55;
    battery = Run(battery);
    EXPECT_FALSE(battery.FSuccess);
    EXPECT_EQ(battery.FResValInt, 55);
    FSdk.SetValue(kEdsPropID_BatteryLevel, 80);
    EXPECT_EQ(Run(Command("BATTERYLEVEL_GET")).FResValInt, 80);
}

struct BodyLists
{
    brxTBody body;
    qsizetype qualities;
    qsizetype modes;
};

// Sizes are fixed for each body, and a body of another make gets empty lists rather than another
// body's.
TEST(CanonPickLists, ListsFollowTheBody)
{
    const BodyLists cases[] = {
        {brxCanon1DXMark2, 19, 4}, {brxCanon40D, 20, 4},  {brxCanon5DMark3, 27, 4}, {brxCanon5DMark4, 35, 4},
        {brxCanon60D, 35, 6},      {brxCanon600D, 10, 5}, {brxCanon450D, 8, 4},     {brxCanon500D, 8, 5},
        {brxCanonR3, 35, 4},       {brxNikonD850, 0, 0},
    };
    for (const BodyLists &c : cases) {
        SCOPED_TRACE(int(c.body));
        const QStringList qualities = GetPickList_ImageQualityFormat(c.body);
        EXPECT_EQ(qualities.size(), c.qualities);
        EXPECT_EQ(GetPickList_ExposureMode(c.body).size(), c.modes);
        // Every entry has its code, and the code reads back as the entry on that body.
        for (const QString &entry : qualities) {
            // Zero is the answer for a text without a code, as the lower-case text further down
            // shows, so a list entry missing from the code table is caught here. Reading the code
            // back needs the body, because the same code is worded differently on different
            // bodies.
            const quint32 code = ImageQualityFromText(entry);
            EXPECT_NE(code, 0u) << entry.toStdString();
            EXPECT_EQ(ImageQualityToText(code, c.body), entry);
        }
    }
    EXPECT_EQ(GetPickList_ImageQualityFormat(brxCanon5DMark4)[8], QStringLiteral("RAW [Large]"));
    EXPECT_EQ(GetPickList_ImageQualityFormat(brxCanon5DMark4)[18],
              QStringLiteral("RAW [Large] + JPG[Small 3]"));
    EXPECT_EQ(ImageQualityFromText(QStringLiteral("RAW [Medium] + JPG[Small 1][Normal]")), 0x01640E12u);
    EXPECT_EQ(ImageQualityFromText(QStringLiteral("mRAW + Medium 2")), 0x0164F613u);
    EXPECT_EQ(ImageQualityFromText(QStringLiteral("jpg [large][fine]")), 0u) << "texts compare exactly";
    EXPECT_EQ(ExposureModeFromPickList(QStringLiteral("SHUTTER PRIORITY")), 1u);
    EXPECT_EQ(ExposureModeFromPickList(QStringLiteral("Movie")), 20u);
    EXPECT_EQ(ZoomValueFromList(QStringLiteral("10: x10")), 10u);
}

} // namespace
