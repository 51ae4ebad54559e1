#include "camera/canon/brxTCanon.h"
#include "camera/canon/brxTCanonLiveView.h"
#include "camera/core/brxTCamEventData.h"
#include "camera/core/brxTCommand.h"
#include "camera/dsusb/brxTDSUSB.h"
#include "camera/stackshot/brxTRailClock.h"
#include "camera/stackshot/brxTStackShot.h"
#include "tests/camera/canon/brxTFakeEdsdk.h"
#include "tests/camera/fakes/brxTRaisedEvent.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

// googletest finds this printer by argument-dependent lookup, so it has to stand in the global
// namespace, where QString lives, and not in the unnamed one below. With it a failed comparison
// shows readable quoted text.
inline void PrintTo(const QString &AText, std::ostream *AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace {

// Lets the tests set what the shooting commands set.
class TestCanon : public brxTCanon
{
public:
    using brxTCanon::brxTCanon;
    void Suppress(bool AValue) { FSuppressEvents = AValue; }
    bool Suppressed() const { return FSuppressEvents; }
    bool FocusDriving() const { return LiveView().FocusDriving(); }
};

// The bytes repeat every 256 positions, and the i / 4096 term shifts each further 4096-byte
// stretch by one: byte 0 is 0 but byte 4096 is 1. A transfer that drops or repeats a single such
// stretch therefore no longer matches.
QByteArray Pattern(qint64 ASize)
{
    QByteArray bytes(ASize, '\0');
    for (qint64 i = 0; i < ASize; ++i)
        bytes[i] = char((i * 7 + i / 4096) & 0xFF);
    return bytes;
}

// A Canon driver on the fake camera library, with every event it raises kept.
class CanonDriverTest : public ::testing::Test
{
protected:
    void SetUp() override { MakeDriver(); }

    void MakeDriver()
    {
        // The old driver goes first, because its destructor still closes an open session in the
        // shared fake. Its closing calls are then over before the new driver is built.
        FDriver.reset();
        brxTCanon::TSetup setup;
        setup.FPathModules = FFolder.Path() + QStringLiteral("/Modules/");
        setup.FOpenModule = FSdk.Opener();
        FDriver = std::make_unique<TestCanon>(setup);
        // Events are turned into plain records while the callback runs, so a test can look at them
        // after Poll has returned. FRaised is not emptied here; tests that poll several times
        // clear it themselves.
        FDriver->SetOnEvent([this](const QString &AWord, brxTCamEventData *AData) {
            FRaised.push_back(brxTRaisedEvent::Of(AWord, AData));
        });
    }

    static brxTCommand Command(const QString &AWord, const QString &AStr = QString())
    {
        brxTCommand cmd;
        cmd.FManufacturer = brxCanon;
        cmd.FCommand = AWord;
        cmd.FParamValStr = AStr;
        return cmd;
    }

    // Brings the driver to the connected state and throws away the journal of doing so, so that a
    // later TakeJournal shows only the calls of the step under test. The result is not checked
    // here, since the connect tests do that.
    brxTCommand Connect()
    {
        brxTCommand cmd = Command(QStringLiteral("CONNECT"), QStringLiteral("5D Mark IV"));
        FDriver->Connect(cmd);
        FSdk.TakeJournal();
        return cmd;
    }

    QStringList Words() const { return WordsOf(FRaised); }
    std::vector<qint32> Percents(const QString &AWord) const { return PercentsOf(FRaised, AWord); }

    vtest::TempFolder FFolder;
    // Declared before FDriver on purpose: members are destroyed in reverse order, and the driver's
    // destructor still calls into the fake to close the session and unload the library.
    brxTFakeEdsdk FSdk;
    std::unique_ptr<TestCanon> FDriver;
    std::vector<brxTRaisedEvent> FRaised;
};

// The order is the point of this test, so the whole journal is compared and not just the presence
// of calls. Two status commands bracket EdsSetCapacity, the three event handlers come after the
// preparation, and the camera list is released last, once the camera has been taken from it.
TEST_F(CanonDriverTest, ConnectOpensTheSessionInTheDocumentedOrder)
{
    brxTCommand cmd = Command(QStringLiteral("CONNECT"), QStringLiteral("5D Mark IV"));
    EXPECT_TRUE(FDriver->Connect(cmd));
    EXPECT_TRUE(FDriver->Connected());
    EXPECT_TRUE(cmd.FSuccess);
    EXPECT_TRUE(cmd.FResValBool);
    EXPECT_EQ(cmd.FErrorCode, 0);
    EXPECT_EQ(cmd.FErrorDesc, QStringLiteral("EDS_ERR_OK"));
    EXPECT_EQ(FDriver->Body(), brxCanon5DMark4);
    const QStringList expected = {
        "Load",
        "EdsInitializeSDK",
        "EdsGetCameraList",
        "EdsGetChildCount",
        "EdsGetChildAtIndex(0)",
        "EdsOpenSession",
        "EdsSetPropertyData(0xb,0,4,2)",
        "EdsSendStatusCommand(0,0)",
        "EdsSetCapacity(368603136,10384,1)",
        "EdsSendStatusCommand(1,0)",
        "EdsSetCameraStateEventHandler(0x300)",
        "EdsSetPropertyEventHandler(0x100)",
        "EdsSetObjectEventHandler(0x200)",
        "EdsRelease(1)", // the camera list
    };
    EXPECT_EQ(FSdk.TakeJournal(), expected);
}

// A repeated connect is turned down without an error: the return value and FSuccess are false, yet
// the code stays 0 and the text empty. The library is not called, and the body stays the one of
// the first connect although this command names another.
TEST_F(CanonDriverTest, ASecondConnectChangesNothing)
{
    Connect();
    brxTCommand again = Command(QStringLiteral("CONNECT"), QStringLiteral("R5"));
    EXPECT_FALSE(FDriver->Connect(again));
    EXPECT_TRUE(FSdk.TakeJournal().isEmpty());
    EXPECT_FALSE(again.FSuccess);
    EXPECT_EQ(again.FErrorCode, 0);
    EXPECT_TRUE(again.FErrorDesc.isEmpty());
    EXPECT_EQ(FDriver->Body(), brxCanon5DMark4);
}

// One way for Connect to fail. The arrange function puts the fault into the fake, and
// modulesLeftOpen is the number of loaded libraries expected right after the failure, while the
// driver still exists.
struct ConnectFailure
{
    const char *name;
    std::function<void(brxTFakeEdsdk &)> arrange;
    qint32 code;
    const char *text;
    int modulesLeftOpen;
};

// The codes name the step that failed, not the library's own error: no camera and a failing count
// both give 106, a missing function and a failing initialise both give 104. Up to the count the
// library is unloaded again on failure; from fetching the first camera on it stays loaded until a
// retry or the driver's end.
TEST_F(CanonDriverTest, ConnectFailuresReportTheirCodes)
{
    const ConnectFailure cases[] = {
        {"library missing", [](brxTFakeEdsdk &F) { F.FLoadFails = true; }, 103, "UNKNOWN ERROR: 103", 0},
        {"function missing", [](brxTFakeEdsdk &F) { F.FMissing.insert("EdsGetPointer"); }, 104,
         "UNKNOWN ERROR: 104", 0},
        {"initialise fails",
         [](brxTFakeEdsdk &F) { F.FResults["EdsInitializeSDK"] = EDS_ERR_INTERNAL_ERROR; }, 104,
         "UNKNOWN ERROR: 104", 0},
        {"camera list fails",
         [](brxTFakeEdsdk &F) { F.FResults["EdsGetCameraList"] = EDS_ERR_DEVICE_NOT_FOUND; }, 109,
         "UNKNOWN ERROR: 109", 0},
        {"no camera", [](brxTFakeEdsdk &F) { F.FCameraCount = 0; }, 106, "UNKNOWN ERROR: 106", 0},
        {"count fails", [](brxTFakeEdsdk &F) { F.FResults["EdsGetChildCount"] = EDS_ERR_INVALID_HANDLE; },
         106, "UNKNOWN ERROR: 106", 0},
        {"first camera fails",
         [](brxTFakeEdsdk &F) { F.FResults["EdsGetChildAtIndex"] = EDS_ERR_INVALID_INDEX; }, 107,
         "UNKNOWN ERROR: 107", 1},
        {"session fails", [](brxTFakeEdsdk &F) { F.FResults["EdsOpenSession"] = EDS_ERR_DEVICE_BUSY; }, 108,
         "UNKNOWN ERROR: 108", 1},
    };
    for (const ConnectFailure &c : cases) {
        SCOPED_TRACE(c.name);
        // The fake is shared by all cases, so the faults of the previous case are taken back
        // before the next one is arranged.
        FSdk.FResults.clear();
        FSdk.FMissing.clear();
        FSdk.FLoadFails = false;
        FSdk.FCameraCount = 1;
        MakeDriver();
        // Also proves the cleanup of the case before: a driver that failed with 107 leaves one
        // library open, and its destruction in MakeDriver has to bring the count back to 0.
        ASSERT_EQ(FSdk.FOpenModules, 0);
        c.arrange(FSdk);
        brxTCommand cmd = Command(QStringLiteral("CONNECT"), QStringLiteral("5D Mark IV"));
        EXPECT_FALSE(FDriver->Connect(cmd));
        EXPECT_FALSE(FDriver->Connected());
        EXPECT_FALSE(cmd.FSuccess);
        EXPECT_FALSE(cmd.FResValBool);
        EXPECT_EQ(cmd.FErrorCode, c.code);
        EXPECT_EQ(cmd.FErrorDesc, QString::fromLatin1(c.text));
        EXPECT_EQ(FSdk.FOpenModules, c.modulesLeftOpen);
        // Only the last case gets as far as opening a session, so one call is the most there can
        // be, even when counted over all cases.
        EXPECT_TRUE(FSdk.Calls("EdsOpenSession").size() <= 1);
    }
}

// The failed attempt leaves the library loaded, as the 108 case above shows. A count of 1 after
// the second attempt means that the old load was given up before or while the new one was made;
// otherwise it would be 2.
TEST_F(CanonDriverTest, AFailedSessionIsRetriedWithAFreshLoad)
{
    FSdk.FResults["EdsOpenSession"] = EDS_ERR_DEVICE_BUSY;
    brxTCommand first = Command(QStringLiteral("CONNECT"), QStringLiteral("5D Mark IV"));
    FDriver->Connect(first);
    EXPECT_EQ(first.FErrorCode, 108);
    FSdk.FResults.clear();
    brxTCommand second = Command(QStringLiteral("CONNECT"), QStringLiteral("5D Mark IV"));
    EXPECT_TRUE(FDriver->Connect(second));
    EXPECT_EQ(second.FErrorCode, 0);
    EXPECT_EQ(FSdk.FOpenModules, 1);
}

// Busy during the preparation is not a failed connect: the session stays open and Connected is
// true, but the command carries 129 (0x81, EDS_ERR_DEVICE_BUSY) and FDeviceBusy, and the later
// steps, such as the object event handler, are not reached.
TEST_F(CanonDriverTest, ABusyCameraStopsThePreparationUntilTheRetry)
{
    FSdk.FResults["EdsSendStatusCommand"] = EDS_ERR_DEVICE_BUSY;
    brxTCommand cmd = Command(QStringLiteral("CONNECT"), QStringLiteral("5D Mark IV"));
    FDriver->Connect(cmd);
    EXPECT_TRUE(FDriver->Connected());
    EXPECT_EQ(cmd.FErrorCode, 129);
    EXPECT_TRUE(cmd.FDeviceBusy);
    EXPECT_FALSE(cmd.FSuccess);
    EXPECT_TRUE(FSdk.Calls("EdsSetObjectEventHandler").isEmpty());
    FSdk.TakeJournal();

    // The thread runs the same command again.
    FSdk.FResults.clear();
    // With the session already open, the retry repeats the preparation from its first step and
    // does not load, initialise or open again. FDeviceBusy has to be cleared on success, because
    // the same command object is used twice.
    FDriver->Connect(cmd);
    EXPECT_EQ(cmd.FErrorCode, 0);
    EXPECT_TRUE(cmd.FSuccess);
    EXPECT_FALSE(cmd.FDeviceBusy);
    const QStringList expected = {
        "EdsSetPropertyData(0xb,0,4,2)",        "EdsSendStatusCommand(0,0)",
        "EdsSetCapacity(368603136,10384,1)",    "EdsSendStatusCommand(1,0)",
        "EdsSetCameraStateEventHandler(0x300)", "EdsSetPropertyEventHandler(0x100)",
        "EdsSetObjectEventHandler(0x200)",
    };
    EXPECT_EQ(FSdk.TakeJournal(), expected);
}

// The object event handler is registered last, and its result is what the command reports. Connect
// still returns true and the session stays open, so a caller that looks only at the return value
// does not see the 0x60.
TEST_F(CanonDriverTest, TheLastHandlerRegistrationDecidesTheConnectResult)
{
    FSdk.FResults["EdsSetObjectEventHandler"] = EDS_ERR_INVALID_PARAMETER;
    brxTCommand cmd = Command(QStringLiteral("CONNECT"), QStringLiteral("5D Mark IV"));
    EXPECT_TRUE(FDriver->Connect(cmd));
    EXPECT_TRUE(FDriver->Connected());
    EXPECT_EQ(cmd.FErrorCode, 0x60);
    EXPECT_EQ(cmd.FErrorDesc, QStringLiteral("EDS_ERR_INVALID_PARAMETER"));
}

// One outcome of Disconnect. The fault is arranged after connecting, so that it meets only the
// closing steps, and stillConnected is what Connected has to say afterwards.
struct DisconnectCase
{
    const char *name;
    std::function<void(brxTFakeEdsdk &)> arrange;
    qint32 code;
    const char *text;
    bool stillConnected;
};

// The steps run as close, release, terminate, unload, and a failure in one of them leaves the
// driver connected. The driver's step codes go through the same text lookup as library errors,
// which explains the names: 102 is 0x66, EDS_ERR_INVALID_SORT_FN, and 100 is 0x64,
// EDS_ERR_INVALID_LENGTH.
TEST_F(CanonDriverTest, DisconnectStepsReportTheFirstFailure)
{
    const DisconnectCase cases[] = {
        {"all succeed", [](brxTFakeEdsdk &) {}, 0, "EDS_ERR_OK", false},
        {"close fails", [](brxTFakeEdsdk &F) { F.FResults["EdsCloseSession"] = EDS_ERR_DEVICE_BUSY; }, 102,
         "EDS_ERR_INVALID_SORT_FN", true},
        {"release fails", [](brxTFakeEdsdk &F) { F.FResults["EdsRelease"] = EDS_ERR_INVALID_HANDLE; }, 101,
         "EDS_ERR_INVALID_FN_POINTER", true},
        {"terminate fails", [](brxTFakeEdsdk &F) { F.FResults["EdsTerminateSDK"] = EDS_ERR_INTERNAL_ERROR; },
         100, "EDS_ERR_INVALID_LENGTH", true},
        {"unload fails", [](brxTFakeEdsdk &F) { F.FUnloadFails = true; }, 12, "UNKNOWN ERROR: 12", true},
    };
    for (const DisconnectCase &c : cases) {
        SCOPED_TRACE(c.name);
        FSdk.FResults.clear();
        FSdk.FUnloadFails = false;
        MakeDriver();
        Connect();
        c.arrange(FSdk);
        brxTCommand cmd = Command(QStringLiteral("DISCONNECT"));
        FDriver->Disconnect(cmd);
        EXPECT_EQ(cmd.FErrorCode, c.code);
        EXPECT_EQ(cmd.FErrorDesc, QString::fromLatin1(c.text));
        EXPECT_EQ(FDriver->Connected(), c.stillConnected);
        // The fault is lifted before the driver goes, since MakeDriver destroys it and a driver
        // that is still connected has to get through its closing calls. After the last case this
        // is the only place that does so.
        FSdk.FResults.clear();
        FSdk.FUnloadFails = false;
    }
    MakeDriver();
    // Disconnecting a driver that never connected gives a code of its own, 20, instead of success.
    brxTCommand notOpen = Command(QStringLiteral("DISCONNECT"));
    FDriver->Disconnect(notOpen);
    EXPECT_EQ(notOpen.FErrorCode, 20);
    EXPECT_EQ(notOpen.FErrorDesc, QStringLiteral("UNKNOWN ERROR: 20"));
}

// The destructor takes the same steps as Disconnect, in the same order. The released reference 2
// is the camera; reference 1 was the camera list, already given back at the end of Connect.
TEST_F(CanonDriverTest, DestroyingTheDriverClosesAnOpenSession)
{
    Connect();
    FDriver.reset();
    const QStringList expected = {"EdsCloseSession", "EdsRelease(2)", "EdsTerminateSDK", "Unload"};
    EXPECT_EQ(FSdk.TakeJournal(), expected);
    EXPECT_EQ(FSdk.FOpenModules, 0);
}

// A file size with the block sizes the driver should ask the library for and the percentages it
// should raise on the way.
struct BlockCase
{
    qint64 size;
    std::vector<EdsUInt64> blocks;
    std::vector<qint32> progress;
};

// The expected rows follow one pattern: blocks of at most 4 MiB in multiples of 512 bytes while
// more than 512 bytes remain, then one last request for the rest, which raises no progress. For
// 1000 bytes that is 512, giving 51 (512 * 100 / 1000, cut down), then 488. For 10 MiB the rest is
// 0 and is still requested.
TEST_F(CanonDriverTest, ImagesArriveInBlocksWithProgress)
{
    constexpr qint64 MiB = 1024 * 1024;
    const BlockCase cases[] = {
        {10 * MiB, {4 * MiB, 4 * MiB, 2 * MiB, 0}, {40, 80, 100}},
        {1000, {512, 488}, {51}},
        {300, {300}, {}},
        {4 * MiB + 512, {4 * MiB, 512}, {99}},
        {512, {512}, {}},
        {0, {0}, {}},
    };
    Connect();
    for (const BlockCase &c : cases) {
        SCOPED_TRACE(c.size);
        FRaised.clear();
        FSdk.FDownloadSizes.clear();
        const QByteArray bytes = Pattern(c.size);
        FSdk.PushObject(kEdsObjectEvent_DirItemRequestTransfer, FSdk.AddItem("IMG_0001.JPG", bytes));
        FDriver->Poll();
        EXPECT_EQ(FSdk.FDownloadSizes, c.blocks);
        EXPECT_EQ(Percents(QStringLiteral("IMAGETRANSFER_PROGRESS")), c.progress);
        // An assertion that stops the test, because back() on an empty vector is undefined.
        ASSERT_FALSE(FRaised.empty());
        const brxTRaisedEvent &last = FRaised.back();
        EXPECT_EQ(last.word, QStringLiteral("IMAGETRANSFER_COMPLETE"));
        EXPECT_TRUE(last.bytes == bytes);
        EXPECT_EQ(last.text, QStringLiteral("jpg"));
        EXPECT_EQ(last.bodyName, QStringLiteral("IMG_0001.JPG"));
        // The camera is still held at this point, so the count covers only what a transfer takes.
        EXPECT_EQ(FSdk.FLiveRefs, 0) << "item and stream go back to the library";
    }
}

// Each requested size is recorded, the failing one included, so two blocks appear but only the
// first raised progress. The third is not asked for, and no completion word follows.
TEST_F(CanonDriverTest, AFailingBlockEndsTheTransferWithoutCompletion)
{
    constexpr qint64 MiB = 1024 * 1024;
    Connect();
    FSdk.FFailDownloadCall = 2;
    FSdk.PushObject(kEdsObjectEvent_DirItemRequestTransfer,
                    FSdk.AddItem("IMG_0002.CR2", Pattern(10 * MiB), 4));
    FDriver->Poll();
    EXPECT_EQ(FSdk.FDownloadSizes, (std::vector<EdsUInt64>{4 * MiB, 4 * MiB}));
    EXPECT_EQ(Words(),
              (QStringList{"IMAGETRANSFER_PROGRESS", "CUSTOM_GETIMAGE_FAIL:EDS_ERR_COMM_USB_BUS_ERR"}));
    // The failure names the file and says why.
    EXPECT_EQ(FRaised.back().bodyName, QStringLiteral("IMG_0002.CR2"));
    EXPECT_EQ(FRaised.back().text, QStringLiteral("a download block failed (EDS_ERR_COMM_USB_BUS_ERR)"));
    EXPECT_EQ(FRaised.back().text2, QStringLiteral("cr2"));
    // In a failure event the percent field carries the error code, not a percentage; 0xC4 is the
    // code of EDS_ERR_COMM_USB_BUS_ERR.
    EXPECT_EQ(FRaised.back().percent, 0xC4);
    ASSERT_TRUE(FDriver->LastTransferFailure().has_value());
    EXPECT_EQ(FDriver->LastTransferFailure()->FFileName, QStringLiteral("IMG_0002.CR2"));
    EXPECT_EQ(FDriver->LastTransferFailure()->FErrorCode, 0xC4);
    EXPECT_EQ(FDriver->LastTransferFailure()->FErrorDesc, QStringLiteral("EDS_ERR_COMM_USB_BUS_ERR"));
    EXPECT_EQ(FSdk.FLiveRefs, 0);

    // The next file is not held back by the broken one.
    FSdk.FFailDownloadCall = 0;
    FRaised.clear();
    FSdk.PushObject(kEdsObjectEvent_DirItemRequestTransfer, FSdk.AddItem("IMG_0003.JPG", Pattern(2000)));
    FDriver->Poll();
    ASSERT_FALSE(FRaised.empty());
    EXPECT_EQ(FRaised.back().word, QStringLiteral("IMAGETRANSFER_COMPLETE"));
    // LastTransferFailure speaks of the latest transfer only: a file that arrives whole clears the
    // failure of the one before.
    EXPECT_FALSE(FDriver->LastTransferFailure().has_value());
}

// All 1000 bytes arrive here, and the progress word is raised after the first block. The image is
// still withheld, because it counts as delivered only once EdsDownloadComplete has succeeded; the
// failure then takes the place of the completion word.
TEST_F(CanonDriverTest, ACompletionTheCameraRefusesDeliversNothing)
{
    Connect();
    FSdk.FResults["EdsDownloadComplete"] = EDS_ERR_COMM_DISCONNECTED;
    FSdk.PushObject(kEdsObjectEvent_DirItemRequestTransfer, FSdk.AddItem("IMG_0004.JPG", Pattern(1000)));
    FDriver->Poll();
    EXPECT_EQ(Words(),
              (QStringList{"IMAGETRANSFER_PROGRESS", "CUSTOM_GETIMAGE_FAIL:EDS_ERR_COMM_DISCONNECTED"}));
    EXPECT_EQ(FRaised.back().bodyName, QStringLiteral("IMG_0004.JPG"));
    ASSERT_TRUE(FDriver->LastTransferFailure().has_value());
    EXPECT_EQ(FDriver->LastTransferFailure()->FErrorCode, 0xC1);
    EXPECT_EQ(FSdk.FLiveRefs, 0);
}

// A file with the group number the camera gives it, and what its completion event should say.
// Files of one shot share the number.
struct GroupCase
{
    const char *name;
    EdsUInt32 group;
    const char *text;
    bool groupStart;
};

// A file starts a group when its number differs from that of the file before: 5, 5, 6, 6, 7 gives
// starts at the first 6 and at the 7. The very first file has nothing to differ from and is not
// marked. All files are pushed before one Poll, so the order of completion is checked too.
TEST_F(CanonDriverTest, RawAndJpegCarryTheGroupFlagsAndExtensionText)
{
    const GroupCase cases[] = {
        {"IMG_0005.CR2", 5, "cr2", false}, // first file of the driver's life
        {"IMG_0005.JPG", 5, "jpg", false}, // its twin
        {"IMG_0006.CR2", 6, "cr2", true},  // the next shot
        {"IMG_0006.JPG", 6, "jpg", false},
        {"IMG_0007.CR3", 7, "", true}, // other raw types carry no extension text
    };
    Connect();
    for (const GroupCase &c : cases)
        FSdk.PushObject(kEdsObjectEvent_DirItemRequestTransfer, FSdk.AddItem(c.name, Pattern(700), c.group));
    FDriver->Poll();
    std::vector<brxTRaisedEvent> completes;
    for (const brxTRaisedEvent &r : FRaised)
        if (r.word == QStringLiteral("IMAGETRANSFER_COMPLETE"))
            completes.push_back(r);
    // Stops the test on a wrong count, since the loop below uses one index for both lists.
    ASSERT_EQ(completes.size(), std::size(cases));
    for (std::size_t i = 0; i < completes.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(completes[i].bodyName, QString::fromLatin1(cases[i].name));
        EXPECT_EQ(completes[i].text, QString::fromLatin1(cases[i].text));
        EXPECT_TRUE(completes[i].group);
        EXPECT_EQ(completes[i].groupStart, cases[i].groupStart);
    }
}

// Movies are delivered as a path in the text field instead of bytes. The size is 5,242,980 bytes:
// 4 MiB of it is 79.99 percent and 5 MiB is 99.99, both cut down, and the last 100 bytes bring
// 100. Unlike an image, a movie reports its last block as well.
TEST_F(CanonDriverTest, MoviesGoToATemporaryFileThatTheReceiverOwns)
{
    constexpr qint64 MiB = 1024 * 1024;
    Connect();
    const QByteArray movie = Pattern(5 * MiB + 100);
    FSdk.PushObject(kEdsObjectEvent_DirItemCreated, FSdk.AddItem("MVI_0001.MOV", movie));
    FDriver->Poll();
    EXPECT_EQ(Percents(QStringLiteral("MOVIETRANSFER_PROGRESS")), (std::vector<qint32>{79, 99, 100}));
    ASSERT_FALSE(FRaised.empty());
    const brxTRaisedEvent &done = FRaised.back();
    EXPECT_EQ(done.word, QStringLiteral("MOVIETRANSFER_COMPLETE"));
    EXPECT_EQ(done.text2, QStringLiteral("mov"));
    QFile file(done.text);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << done.text.toStdString();
    EXPECT_TRUE(file.readAll() == movie);
    EXPECT_TRUE(QFileInfo(done.text).fileName().startsWith(QStringLiteral("tmp")));
    // The driver leaves the file in place after the event, so the test, as its receiver, has to
    // delete it.
    file.remove();
    EXPECT_EQ(FSdk.FLiveRefs, 0);
}

// The very first block fails, so there is no progress word, and the temporary file already begun
// has to be gone by the time Poll returns.
TEST_F(CanonDriverTest, ABrokenMovieLeavesNoFileBehind)
{
    // A temporary folder of the test's own, so that no other test's files come and go.
    const vtest::ScopedTempDir temp;
    Connect();
    FSdk.FFailDownloadCall = 1;
    FSdk.PushObject(kEdsObjectEvent_DirItemCreated, FSdk.AddItem("MVI_0002.MOV", Pattern(5000)));
    FDriver->Poll();
    // Only the failure, naming the movie.
    ASSERT_EQ(Words().size(), 1) << Words().join(u',').toStdString();
    EXPECT_TRUE(Words().first().startsWith(QStringLiteral("CUSTOM_GETMOVIE_FAIL:")))
        << Words().first().toStdString();
    EXPECT_EQ(FRaised.back().bodyName, QStringLiteral("MVI_0002.MOV"));
    EXPECT_EQ(FRaised.back().text2, QStringLiteral("mov"));
    EXPECT_TRUE(temp.TemporaryFiles().isEmpty());
    ASSERT_TRUE(FDriver->LastTransferFailure().has_value());
    EXPECT_EQ(FSdk.FLiveRefs, 0);
}

// The same event that starts a movie transfer is ignored for a still image. The item handed over
// with the event must be released all the same, or the count of live references would stay above
// 0.
TEST_F(CanonDriverTest, AnImageAnnouncedAsANewCardItemStaysOnTheCard)
{
    Connect();
    FSdk.PushObject(kEdsObjectEvent_DirItemCreated, FSdk.AddItem("IMG_0009.JPG", Pattern(4000)));
    FDriver->Poll();
    EXPECT_TRUE(FRaised.empty());
    EXPECT_TRUE(FSdk.FDownloadSizes.empty());
    EXPECT_EQ(FSdk.FLiveRefs, 0);
}

// A property event as the camera sends it, and the words it should raise, in order. An empty list
// means that the event is passed over in silence.
struct PropertyCase
{
    EdsPropertyEvent event;
    EdsPropertyID id;
    EdsUInt32 param;
    QStringList words;
};

// A changed value raises the word of the value, and a changed description raises the word of the
// list of choices. A custom function is told apart by its parameter: 0x101 touches the shutter and
// aperture lists, 0x102 the ISO list. A new exposure mode raises three list words besides its own.
// The last row has an event number that is neither of the two kinds.
TEST_F(CanonDriverTest, PropertyEventsRaiseTheirWords)
{
    const PropertyCase cases[] = {
        {kEdsPropertyEvent_PropertyChanged,
         kEdsPropID_CFn,
         0x101,
         {"SHUTTERSPEEDLIST_CHANGE", "APERTURELIST_CHANGE"}},
        {kEdsPropertyEvent_PropertyChanged, kEdsPropID_CFn, 0x102, {"ISOLIST_CHANGE"}},
        {kEdsPropertyEvent_PropertyChanged, kEdsPropID_CFn, 0x60F, {"EXPOSUREDELAY_CHANGE"}},
        {kEdsPropertyEvent_PropertyChanged, kEdsPropID_CFn, 0x103, {}},
        {kEdsPropertyEvent_PropertyChanged, kEdsPropID_SaveTo, 0, {"SAVEMEDIA_CHANGE"}},
        {kEdsPropertyEvent_PropertyChanged, kEdsPropID_ImageQuality, 0, {"IMAGEQUALITYFORMAT_CHANGE"}},
        {kEdsPropertyEvent_PropertyChanged, kEdsPropID_WhiteBalance, 0, {"WBMODE_CHANGE"}},
        {kEdsPropertyEvent_PropertyChanged,
         kEdsPropID_AEMode,
         0,
         {"SHUTTERSPEEDLIST_CHANGE", "APERTURELIST_CHANGE", "COMPENSATIONLIST_CHANGE",
          "EXPOSUREMODE_CHANGE"}},
        {kEdsPropertyEvent_PropertyChanged, kEdsPropID_ISOSpeed, 0, {"ISO_CHANGE"}},
        {kEdsPropertyEvent_PropertyChanged, kEdsPropID_Av, 0, {"APERTURE_CHANGE"}},
        {kEdsPropertyEvent_PropertyChanged, kEdsPropID_Tv, 0, {"SHUTTERSPEED_CHANGE"}},
        {kEdsPropertyEvent_PropertyChanged, kEdsPropID_ExposureCompensation, 0, {"COMPENSATION_CHANGE"}},
        {kEdsPropertyEvent_PropertyChanged, kEdsPropID_BatteryLevel, 0, {}},
        {kEdsPropertyEvent_PropertyDescChanged, kEdsPropID_ISOSpeed, 0, {"ISOLIST_CHANGE"}},
        {kEdsPropertyEvent_PropertyDescChanged, kEdsPropID_Av, 0, {"APERTURELIST_CHANGE"}},
        {kEdsPropertyEvent_PropertyDescChanged, kEdsPropID_Tv, 0, {"SHUTTERSPEEDLIST_CHANGE"}},
        {kEdsPropertyEvent_PropertyDescChanged,
         kEdsPropID_ExposureCompensation,
         0,
         {"COMPENSATIONLIST_CHANGE"}},
        {kEdsPropertyEvent_PropertyDescChanged, kEdsPropID_AEMode, 0, {}},
        {0x103, kEdsPropID_Tv, 0, {}},
    };
    Connect();
    for (const PropertyCase &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2/%3")
                         .arg(c.event, 0, 16)
                         .arg(c.id, 0, 16)
                         .arg(c.param, 0, 16)
                         .toStdString());
        FRaised.clear();
        FSdk.PushProperty(c.event, c.id, c.param);
        FDriver->Poll();
        EXPECT_EQ(Words(), c.words);
    }
}

// While events are suppressed a property event is dropped, not stored: two are pushed in all, but
// only one word comes out. An object event lifts the suppression even when it brings no item, and
// it does so before the property event queued behind it in the same Poll.
TEST_F(CanonDriverTest, SuppressedPropertyEventsWaitForTheNextObjectEvent)
{
    Connect();
    FDriver->Suppress(true);
    FSdk.PushProperty(kEdsPropertyEvent_PropertyChanged, kEdsPropID_Tv);
    FDriver->Poll();
    EXPECT_TRUE(FRaised.empty());
    FSdk.PushObject(0x201, nullptr);
    FSdk.PushProperty(kEdsPropertyEvent_PropertyChanged, kEdsPropID_Tv);
    FDriver->Poll();
    EXPECT_FALSE(FDriver->Suppressed());
    EXPECT_EQ(Words(), QStringList{"SHUTTERSPEED_CHANGE"});
}

// The focus event is used inside the driver and raises no word. It makes the driver send one
// command that ends the autofocus, and FocusDriving turns false with it.
TEST_F(CanonDriverTest, FocusInformationEndsTheLiveViewAutofocus)
{
    Connect();
    brxTCommand start = Command(QStringLiteral("LIVEVIEWCONTRASTAF_START"));
    ASSERT_TRUE(FDriver->Execute(start));
    // Stops here if the autofocus never started, because the checks below would then say nothing
    // about ending it.
    ASSERT_TRUE(FDriver->FocusDriving());
    FSdk.TakeJournal();
    FSdk.PushProperty(kEdsPropertyEvent_PropertyChanged, kEdsPropID_FocusInfo);
    FDriver->Poll();
    EXPECT_TRUE(FRaised.empty());
    EXPECT_FALSE(FDriver->FocusDriving());
    EXPECT_EQ(FSdk.TakeJournal(), QStringList{"EdsSendCommand(0x102,0)"});
}

// Two state events are pushed and one word is expected, so 0x302 has to pass unnoticed and only
// the shutdown counts.
TEST_F(CanonDriverTest, TheCameraShuttingDownRaisesConnectionChange)
{
    Connect();
    FSdk.PushState(0x302);
    FSdk.PushState(kEdsStateEvent_Shutdown);
    FDriver->Poll();
    EXPECT_EQ(Words(), QStringList{"CONNECTION_CHANGE"});
}

// A property as raw bytes with its type, and the field of the result that should hold it. The
// flags block and focus tell whether that field should equal the raw bytes.
struct ReadCase
{
    const char *name;
    EdsPropertyID id;
    EdsDataType type;
    QByteArray data;
    qint32 int32;
    QString text;
    bool block;
    bool focus;
};

// The three number types share dsInt32, and the other types leave it 0. Text ends at its first
// zero byte, so 16 bytes give the 14 characters of the name. Byte arrays with zeros inside are
// built with an explicit length, as they would otherwise stop at the first zero.
TEST_F(CanonDriverTest, ReadPropertyFillsTheSlotOfTheDataType)
{
    const qint32 minusOne = -1;
    const QByteArray minusOneBytes(reinterpret_cast<const char *>(&minusOne), 4);
    const QByteArray focus(64, '\x11');
    const ReadCase cases[] = {
        {"uint32", kEdsPropID_Tv, kEdsDataType_UInt32, QByteArray("\x48\0\0\0", 4), 0x48, {}, false, false},
        {"int32", kEdsPropID_ExposureCompensation, kEdsDataType_Int32, minusOneBytes, -1, {}, false, false},
        {"bool", kEdsPropID_CFn, kEdsDataType_Bool, QByteArray("\1\0\0\0", 4), 1, {}, false, false},
        {"text", kEdsPropID_ProductName, kEdsDataType_String, QByteArray("EOS 5D Mark IV\0\0", 16), 0,
         QStringLiteral("EOS 5D Mark IV"), false, false},
        {"byte block", 0x10A, kEdsDataType_ByteBlock, QByteArray("\1\2\3", 3), 0, {}, true, false},
        {"focus", kEdsPropID_FocusInfo, kEdsDataType_FocusInfo, focus, 0, {}, false, true},
    };
    Connect();
    for (const ReadCase &c : cases) {
        SCOPED_TRACE(c.name);
        FSdk.SetProperty(c.id, c.type, c.data);
        TEDSPropData data;
        EXPECT_TRUE(FDriver->ReadProperty(nullptr, c.id, data, 0));
        EXPECT_EQ(data.PropID, qint32(c.id));
        EXPECT_EQ(data.ErrorCode, 0);
        EXPECT_EQ(data.dsInt32, c.int32);
        EXPECT_EQ(data.dsString, c.text);
        // Compared as a yes or no, so that a case also fails when its data lands in a field of
        // another type. The test data is never empty, which keeps an unfilled field from matching.
        EXPECT_EQ(data.dsByteBlock == c.data, c.block);
        EXPECT_EQ(data.dsFocusInfo == c.data, c.focus);
    }
    // A property the fake was not given: the read fails, but the result still carries the
    // property's name and the library's error.
    TEDSPropData missing;
    EXPECT_FALSE(FDriver->ReadProperty(nullptr, kEdsPropID_Av, missing, 0));
    EXPECT_EQ(missing.PropDesc, QStringLiteral("kEdsPropID_Av"));
    EXPECT_EQ(missing.ErrorCode, 0x50);
    EXPECT_EQ(missing.ErrorDesc, QStringLiteral("EDS_ERR_PROPERTIES_UNAVAILABLE"));
}

// Execute returns whether the word is one of the driver's own, not whether it worked. With no rail
// opened the rail words are accepted but end with FSuccess false and code 0, while an unknown word
// returns false. STACKSHOTOPEN is left out because it is the word that creates the rail.
TEST_F(CanonDriverTest, RailWordsNeedARailAndOtherWordsAreNotTheDriversOwn)
{
    Connect();
    for (const char *word : {"STACKSHOTCLOSE", "STACKSHOTRAILMOVE", "STACKSHOTRAILRETURNTOZERO",
                             "STACKSHOTRAILSETZERO", "STACKSHOTRAILSTOP", "STACKSHOTGETINFO"}) {
        SCOPED_TRACE(word);
        brxTCommand cmd = Command(QString::fromLatin1(word));
        EXPECT_TRUE(FDriver->Execute(cmd));
        EXPECT_FALSE(cmd.FSuccess);
        EXPECT_EQ(cmd.FErrorCode, 0);
    }
    brxTCommand other = Command(QStringLiteral("SHOOTNOAF_UNKNOWN"));
    EXPECT_FALSE(FDriver->Execute(other));
}

// The command's success means that the cable object exists, not that the cable answers: with no
// library to load it reports code 0 while its own Connected stays false. Disconnecting removes the
// object, and Cable() is null again.
TEST_F(CanonDriverTest, TheReleaseCableComesAndGoesWithItsCommands)
{
    brxTCommand connect = Command(QStringLiteral("DSUSBCONNECT"));
    connect.FParamValInt = 2;
    FDriver->DSUSBConnect(connect);
    EXPECT_EQ(connect.FErrorCode, 0);
    EXPECT_TRUE(connect.FSuccess);
    ASSERT_NE(FDriver->Cable(), nullptr);
    EXPECT_EQ(FDriver->Cable()->Model(), 2);
    EXPECT_FALSE(FDriver->Cable()->Connected()) << "no cable library in this modules folder";
    brxTCommand disconnect = Command(QStringLiteral("DSUSBDISCONNECT"));
    FDriver->DSUSBDisconnect(disconnect);
    EXPECT_EQ(disconnect.FErrorCode, 0);
    EXPECT_EQ(FDriver->Cable(), nullptr);
}

} // namespace

namespace {

// Time for the simulated rail that passes only when someone waits.
class ManualRailClock final : public brxTRailClock
{
public:
    std::int64_t NowMs() const override { return FNow; }
    void SleepMs(int AMs) override { FNow += AMs; }

private:
    std::int64_t FNow = 0;
};

// A rail command with its distance argument; words that take no distance have 0 there.
struct RailStep
{
    const char *word;
    double distance;
    float position; // where the rail stands afterwards
};

// No CONNECT is sent, as the rail works without a camera session. The steps build on one another:
// 1.5 up and 0.5 down leave 1.0, SETZERO makes that place the new 0, a move of 2.0 stands at 2.0,
// and the return goes back to 0.
TEST(CanonRail, RailWordsDriveTheFocusRail)
{
    brxTFakeEdsdk sdk;
    // Shared with the driver, so that the time can still be read after the driver is gone.
    auto clock = std::make_shared<ManualRailClock>();
    brxTCanonSetup setup;
    setup.FOpenModule = sdk.Opener();
    setup.FRailBackend = QStringLiteral("simulator");
    setup.FClock = clock;
    auto driver = std::make_unique<brxTCanon>(setup);

    const RailStep steps[] = {
        {"STACKSHOTOPEN", 0, 0.0f},
        {"STACKSHOTRAILMOVE", 1.5, 1.5f},  // positive: up
        {"STACKSHOTRAILMOVE", -0.5, 1.0f}, // negative: down by its size
        {"STACKSHOTRAILSETZERO", 0, 0.0f},
        {"STACKSHOTRAILMOVE", 2.0, 2.0f},
        {"STACKSHOTRAILRETURNTOZERO", 0, 0.0f},
        {"STACKSHOTRAILSTOP", 0, 0.0f},
    };
    for (const RailStep &step : steps) {
        SCOPED_TRACE(step.word);
        brxTCommand cmd;
        cmd.FManufacturer = brxCanon;
        cmd.FCommand = QString::fromLatin1(step.word);
        cmd.FParamValDouble = step.distance;
        ASSERT_TRUE(driver->Execute(cmd));
        EXPECT_TRUE(cmd.FSuccess);
        EXPECT_EQ(cmd.FErrorCode, 0);
        ASSERT_NE(driver->StackShot(), nullptr);
        // A rail that gives no position turns into -99, far from any expected place, so the check
        // fails instead of reading an empty optional.
        EXPECT_NEAR(driver->StackShot()->ReadRailPosition().value_or(-99.0f), step.position, 1e-4);
    }

    // Destroying the driver gives the rail a second before its port closes.
    const std::int64_t before = clock->NowMs();
    driver.reset();
    EXPECT_GE(clock->NowMs() - before, 1000);

    auto second = std::make_unique<brxTCanon>(setup);
    brxTCommand open;
    open.FCommand = QStringLiteral("STACKSHOTOPEN");
    // Not checked on its own, but the close below depends on it: without a rail STACKSHOTCLOSE
    // would leave FSuccess false.
    second->Execute(open);
    brxTCommand close;
    close.FCommand = QStringLiteral("STACKSHOTCLOSE");
    ASSERT_TRUE(second->Execute(close));
    EXPECT_TRUE(close.FSuccess);
    // Closing removes the rail object while the driver itself lives on.
    EXPECT_EQ(second->StackShot(), nullptr);
}

} // namespace
