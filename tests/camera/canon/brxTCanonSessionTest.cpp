// The Canon driver on the real camera thread against the simulated camera library, staged
// into a modules folder of the test's own with its own sim.ini.

#include "camera/canon/brxTCanon.h"
#include "camera/canon/brxTEdsdkFunctions.h"
#include "camera/canon/brxTEdsdkModule.h"
#include "camera/core/brxTCamEventData.h"
#include "camera/core/brxTCamThread.h"
#include "camera/core/brxTCommand.h"
#include "simulators/rig/SimRigTrigger.h"
#include "tests/camera/canon/brxTStagedEdsdk.h"
#include "tests/camera/fakes/brxTThreadHarness.h"
#include "tests/support/WaitFor.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

// Runs connect, capture, movie and fault scenarios by posting command words to a camera thread and
// checking the completion reports and events that come back. The fixture joins a staged simulator,
// which a test steers directly through settings and the shutter, to a thread harness, which posts
// commands and collects what the driver raises. A fixture test calls Stage, Start and Connect in
// that order, then acts on the camera side and waits for events. The table of connect faults
// builds a stage and a harness of its own for each case.
inline void PrintTo(const QString &AText, std::ostream *AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace {

using Report = brxTThreadHarness::Report;

// Image quality codes of the simulated body: first image in the upper half, second in the
// lower half (0xFF0F = none).
constexpr EdsUInt32 JpegSmall = 0x1013FF0F;
constexpr EdsUInt32 JpegLarge = 0x0013FF0F;
// The upper half 0x0264 is the one in RawSmall and the lower half 0x1013 is JpegSmall's image, so
// one shot gives a raw file first and then a JPEG.
constexpr EdsUInt32 RawAndJpegSmall = 0x02641013;
constexpr EdsUInt32 RawSmall = 0x0264FF0F;
constexpr EdsUInt32 RawLarge = 0x0064FF0F;

// The setup is copied into the closure, so the returned factory keeps no reference to AStage.
brxTCamThread::DriverFactory CanonOn(const brxTStagedEdsdk &AStage)
{
    return [setup = AStage.Setup()](brxTManufacturer AMaker) { return brxTCanon::Create(AMaker, setup); };
}

class CanonSessionTest : public ::testing::Test
{
protected:
    // Returns void because the ASSERT macros need it. It must run before Start, which dereferences
    // FStage.
    void Stage(const char *AIni, bool AWithLibrary = true)
    {
        FStage = std::make_unique<brxTStagedEdsdk>(QByteArray(AIni), AWithLibrary);
        ASSERT_TRUE(FStage->Staged());
    }

    void Start() { FThread = std::make_unique<brxTThreadHarness>(brxCanon, CanonOn(*FStage)); }

    void Post(const QString &AWord, qint32 AInt = 0, const QString &AStr = QString())
    {
        FThread->Post(AWord, AInt, AStr);
    }
    // Null until the word has completed, which is the condition Connect waits on.
    const Report *Completed(const QString &AWord) const { return FThread->Completed(AWord); }
    int Count(const QString &AWord, brxTCommandStatus AStatus) const
    {
        return FThread->Count(AWord, AStatus);
    }
    std::vector<brxTRaisedEvent> Raised(const QString &AWord) const { return FThread->Raised(AWord); }
    void LetPoll(int APolls = 10) { FThread->LetPoll(APolls); }

    // Waits for completion only, not for success; a test that depends on the outcome reads the
    // report itself.
    void Connect()
    {
        Post(QStringLiteral("CONNECT"), 0, QStringLiteral("5D Mark IV"));
        ASSERT_TRUE(vtest::WaitFor([&] { return Completed(QStringLiteral("CONNECT")) != nullptr; }));
    }

    static void Shoot()
    {
        ASSERT_TRUE(brxTStagedEdsdk::Shoot()) << "no simulated camera on the shutter line";
    }

    // Changes the value on the camera's side, without a command through the thread, so the driver
    // learns of it from the camera.
    void SetOnCamera(EdsPropertyID AId, EdsUInt32 AValue) { ASSERT_TRUE(FStage->SetOnCamera(AId, AValue)); }

    // Callers compare the size before they index, because the result can hold fewer than ACount
    // images when the wait ends.
    std::vector<brxTRaisedEvent> WaitForImages(std::size_t ACount)
    {
        return FThread->WaitForRaised(QStringLiteral("IMAGETRANSFER_COMPLETE"), ACount);
    }

    // Members are destroyed in reverse order, so the harness goes before the stage its driver was
    // set up from. Keep FStage declared first.
    std::unique_ptr<brxTStagedEdsdk> FStage;
    std::unique_ptr<brxTThreadHarness> FThread;
};

// Checks the start and end markers, so a file cut off in transfer fails even though its beginning
// is right.
bool IsJpeg(const QByteArray &ABytes)
{
    return ABytes.startsWith("\xFF\xD8") && ABytes.endsWith("\xFF\xD9");
}

bool IsTiffRaw(const QByteArray &ABytes)
{
    // The length is given because the signature ends in a zero byte; without it the string would
    // stop at three characters.
    return ABytes.startsWith(QByteArray("II*\0", 4));
}

TEST_F(CanonSessionTest, ConnectOpensTheSessionAndCapturesArriveWhole)
{
    Stage("[Camera]\nBody=5D Mark IV\n");
    Start();
    Connect();
    const Report *connect = Completed(QStringLiteral("CONNECT"));
    EXPECT_TRUE(connect->success);
    EXPECT_EQ(connect->code, 0);
    EXPECT_EQ(connect->text, QStringLiteral("EDS_ERR_OK"));

    SetOnCamera(kEdsPropID_ImageQuality, JpegSmall);
    SetOnCamera(kEdsPropID_ImageQuality, JpegLarge);
    Shoot();
    const std::vector<brxTRaisedEvent> images = WaitForImages(1);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_TRUE(IsJpeg(images[0].bytes)) << images[0].bytes.size();
    EXPECT_EQ(images[0].text, QStringLiteral("jpg"));
    EXPECT_TRUE(images[0].bodyName.endsWith(QStringLiteral(".JPG")));

    // Progress rises block by block to 100 before the completion.
    std::vector<qint32> progress;
    for (const brxTRaisedEvent &e : Raised(QStringLiteral("IMAGETRANSFER_PROGRESS")))
        progress.push_back(e.percent);
    // Guards the back() call below. The order check accepts equal neighbours, so a repeated
    // percentage passes.
    ASSERT_FALSE(progress.empty());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_LE(progress.back(), 100);

    // The camera's own change reached the session as an event too.
    EXPECT_FALSE(Raised(QStringLiteral("IMAGEQUALITYFORMAT_CHANGE")).empty());

    // A full-size raw file takes several blocks, each with its progress.
    FThread->ForgetEvents();
    SetOnCamera(kEdsPropID_ImageQuality, RawLarge);
    Shoot();
    // With the earlier events forgotten, a count of 1 means the raw file and not the JPEG before
    // it, and the progress list below covers this transfer alone.
    const std::vector<brxTRaisedEvent> raws = WaitForImages(1);
    ASSERT_EQ(raws.size(), 1u);
    EXPECT_TRUE(IsTiffRaw(raws[0].bytes));
    EXPECT_EQ(raws[0].text, QStringLiteral("cr2"));
    EXPECT_GT(raws[0].bytes.size(), 4 * 1024 * 1024);
    std::vector<qint32> rawProgress;
    for (const brxTRaisedEvent &e : Raised(QStringLiteral("IMAGETRANSFER_PROGRESS")))
        rawProgress.push_back(e.percent);
    // Integer form of rounding (size - 512) / 4 MiB up. A file of 10 MiB gives (10485760 - 513) /
    // 4194304 = 2, plus 1, so three progress events; exactly 4 MiB + 512 bytes would give one.
    EXPECT_EQ(rawProgress.size(), std::size_t((raws[0].bytes.size() - 513) / (4 * 1024 * 1024) + 1));

    Post(QStringLiteral("DISCONNECT"));
    ASSERT_TRUE(vtest::WaitFor([&] { return Completed(QStringLiteral("DISCONNECT")) != nullptr; }));
    EXPECT_EQ(Completed(QStringLiteral("DISCONNECT"))->code, 0);
    EXPECT_EQ(SimRig_ShutterLine(1), 0) << "the camera left the shutter line with its session";
}

TEST_F(CanonSessionTest, ConnectPreparesTheCameraInTheDocumentedOrder)
{
    Stage("");
    // Cleared before the thread starts, so the journal searched below holds no calls from before
    // this connect.
    ASSERT_TRUE(FStage->ClearJournal()) << "the staged library keeps no journal";
    Start();
    Connect();
    ASSERT_TRUE(Completed(QStringLiteral("CONNECT"))->success);
    const QStringList journal = FStage->Journal();

    // Captures go to the computer before anything else, the capacity is announced with
    // the controls locked, and the handlers come last. Other calls may fall in between;
    // each step's first call must come after the one before it.
    const QStringList steps = {
        "EdsSetPropertyData(0xb)",   // save to the host
        "EdsSendStatusCommand(0x0)", // lock the camera's controls
        "EdsSetCapacity",
        "EdsSendStatusCommand(0x1)", // unlock them
        "EdsSetCameraStateEventHandler",
        "EdsSetPropertyEventHandler",
        "EdsSetObjectEventHandler",
    };
    // Starts below the first index, so a first step found at position 0 still counts as in order.
    qsizetype previous = -1;
    for (const QString &step : steps) {
        // Matches a whole entry, argument included, and returns its first occurrence; that keeps
        // the lock (0x0) and unlock (0x1) calls apart.
        const qsizetype at = journal.indexOf(step);
        ASSERT_NE(at, -1) << step.toStdString() << " never called: " << journal.join(u' ').toStdString();
        EXPECT_GT(at, previous) << step.toStdString()
                                << " out of order: " << journal.join(u' ').toStdString();
        previous = at;
    }
}

TEST_F(CanonSessionTest, RawAndJpegArriveAsAGroup)
{
    Stage("");
    Start();
    Connect();
    SetOnCamera(kEdsPropID_ImageQuality, RawAndJpegSmall);
    Shoot();
    Shoot();
    const std::vector<brxTRaisedEvent> images = WaitForImages(4);
    ASSERT_EQ(images.size(), 4u);
    // The start flag marks the change from one pair to the next: the session's first pair carries
    // none, and only the third image, the raw file of the second shot, has it set.
    const struct
    {
        const char *text;
        bool groupStart;
    } expected[] = {{"cr2", false}, {"jpg", false}, {"cr2", true}, {"jpg", false}};
    for (std::size_t i = 0; i < images.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(images[i].text, QString::fromLatin1(expected[i].text));
        EXPECT_TRUE(images[i].group);
        EXPECT_EQ(images[i].groupStart, expected[i].groupStart);
        EXPECT_TRUE(images[i].text == QLatin1String("cr2") ? IsTiffRaw(images[i].bytes)
                                                           : IsJpeg(images[i].bytes));
    }
    // The pair shares the file number.
    EXPECT_EQ(images[0].bodyName.left(8), images[1].bodyName.left(8));
}

TEST_F(CanonSessionTest, AMovieArrivesAsATemporaryFile)
{
    Stage("");
    Start();
    Connect();
    SetOnCamera(kEdsPropID_Record, kEdsRecord_Begin);
    SetOnCamera(kEdsPropID_Record, kEdsRecord_Stop);
    ASSERT_TRUE(vtest::WaitFor([&] { return !Raised(QStringLiteral("MOVIETRANSFER_COMPLETE")).empty(); }));
    // Taken by value, since Raised returns a temporary vector and a reference into it would dangle
    // after this statement.
    const brxTRaisedEvent done = Raised(QStringLiteral("MOVIETRANSFER_COMPLETE")).front();
    EXPECT_EQ(done.text2, QStringLiteral("mov"));
    QFile movie(done.text);
    ASSERT_TRUE(movie.open(QIODevice::ReadOnly)) << done.text.toStdString();
    const QByteArray bytes = movie.readAll();
    EXPECT_GT(bytes.size(), 1000);
    // The first four bytes hold the size of the leading atom and the next four its type, hence the
    // offset of 4.
    EXPECT_EQ(bytes.mid(4, 4), QByteArray("ftyp")) << "a QuickTime file";
    EXPECT_EQ(Raised(QStringLiteral("MOVIETRANSFER_PROGRESS")).back().percent, 100);
    // The event carries a path and not the bytes, so the file is still on disk and the test
    // deletes it; remove closes it first.
    movie.remove();
}

struct ConnectFault
{
    const char *name;
    const char *ini;
    bool withLibrary;
    qint32 code;
    const char *text;
};

TEST_F(CanonSessionTest, ConnectFaultsReportTheirCodes)
{
    const ConnectFault cases[] = {
        {"no camera", "[Faults]\nNoCamera=true\n", true, 106, "UNKNOWN ERROR: 106"},
        {"no library", "", false, 103, "UNKNOWN ERROR: 103"},
    };
    for (const ConnectFault &c : cases) {
        SCOPED_TRACE(c.name);
        const brxTStagedEdsdk stage(QByteArray(c.ini), c.withLibrary);
        ASSERT_TRUE(stage.Staged());
        // Declared after the stage, so each case ends its harness before its stage goes away.
        brxTThreadHarness thread(brxCanon, CanonOn(stage));
        const Report connect = thread.Run(QStringLiteral("CONNECT"), 0, QStringLiteral("5D Mark IV"));
        EXPECT_FALSE(connect.success);
        EXPECT_EQ(connect.code, c.code);
        EXPECT_EQ(connect.text, QString::fromLatin1(c.text));
    }
}

TEST_F(CanonSessionTest, ABusyCameraIsRetriedUntilTheSessionIsReady)
{
    Stage("[Faults]\nBusyCalls=2\n");
    Start();
    Connect();
    const Report *connect = Completed(QStringLiteral("CONNECT"));
    EXPECT_TRUE(connect->success);
    EXPECT_EQ(connect->code, 0);
    EXPECT_EQ(connect->retries, 2);
    // Both retries belong to the one posted command: it counts two retries but reports started
    // once.
    EXPECT_EQ(Count(QStringLiteral("CONNECT"), brxStarted), 1);
    // The save target reached the camera on the retry: captures come to the computer.
    Shoot();
    EXPECT_EQ(WaitForImages(1).size(), 1u);
}

TEST_F(CanonSessionTest, AFailingBlockDeliversNoFile)
{
    Stage("[Faults]\nFailBlock=1\n");
    Start();
    Connect();
    SetOnCamera(kEdsPropID_ImageQuality, JpegSmall);
    Shoot();
    // An absence cannot be waited for, so the thread gets 15 polls in which a file could have
    // turned up.
    LetPoll(15);
    EXPECT_TRUE(Raised(QStringLiteral("IMAGETRANSFER_COMPLETE")).empty());
    EXPECT_TRUE(Raised(QStringLiteral("IMAGETRANSFER_PROGRESS")).empty());
}

TEST_F(CanonSessionTest, ADisconnectDuringATransferKeepsTheEarlierFile)
{
    // Files of more than two blocks lose the cable at their third.
    Stage("[Faults]\nDisconnectAtBlock=3\n");
    Start();
    Connect();
    SetOnCamera(kEdsPropID_ImageQuality, JpegSmall);
    Shoot();
    const std::vector<brxTRaisedEvent> first = WaitForImages(1);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_TRUE(IsJpeg(first[0].bytes));

    // This file must need at least three blocks to reach the fault, while the small JPEG above
    // must stay below that to arrive whole.
    SetOnCamera(kEdsPropID_ImageQuality, RawSmall);
    Shoot();
    ASSERT_TRUE(vtest::WaitFor([&] { return !Raised(QStringLiteral("CONNECTION_CHANGE")).empty(); }));
    // Further polls after the loss give a late completion the chance to show; the count must still
    // be the one JPEG.
    LetPoll(5);
    EXPECT_EQ(Raised(QStringLiteral("IMAGETRANSFER_COMPLETE")).size(), 1u);
}

} // namespace
