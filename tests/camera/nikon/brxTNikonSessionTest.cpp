// The Nikon driver on the real camera thread against the simulated camera module, staged
// into a modules folder of the test's own (Modules/<body>/<file>) with its own sim.ini.

#include "camera/core/brxTCamEventData.h"
#include "camera/core/brxTCommand.h"
#include "camera/nikon/brxTNikon.h"
#include "simulators/rig/SimRigTrigger.h"
#include "tests/camera/fakes/brxTThreadHarness.h"
#include "tests/camera/nikon/brxTStagedMaid.h"
#include "tests/simulators/support/ExifTool.h"
#include "tests/simulators/support/RawPreview.h"
#include "tests/support/TempFolder.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <vector>

// Sends command words to the driver on its camera thread and compares the reports, the raised
// events and the journal of module calls. A test normally goes through Stage, Start and Connect in
// that order, then turns dials, fires a shot and waits for its files. Events pile up in the
// harness until ForgetEvents, so a test that counts files afresh has to clear them first. Where a
// test must show that nothing happens, it lets some polls pass and then looks. The closing test
// leaves the thread out and calls the driver directly for all Nikon bodies.
inline void PrintTo(const QString &AText, std::ostream *AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace {

using Report = brxTThreadHarness::Report;

// The body most shots are taken with: it saves TIFF, and its 12 megapixels keep the
// simulated captures quick.
const QString Body = QStringLiteral("Nikon D3");
// The full picture in pixels. With SmallSize both sides are halved, giving 2128 x 1416.
constexpr int SensorWidth = 4256;
constexpr int SensorHeight = 2832;

// Its image quality choices.
constexpr quint32 JpegNormal = 1;
constexpr quint32 Tiff = 3;
constexpr quint32 Raw = 4;
constexpr quint32 RawAndJpegNormal = 6;
// A value for the image size dial, not another quality choice.
constexpr quint32 SmallSize = 2;

// The factory carries a copy of the setup and does not refer back to the stage object. The stage
// itself must still outlive the thread, since its folder holds the module.
brxTCamThread::DriverFactory NikonOn(const brxTStagedMaid &AStage)
{
    return [setup = AStage.Setup()](brxTManufacturer AMaker) { return brxTNikon::Create(AMaker, setup); };
}

class NikonSessionTest : public ::testing::Test
{
protected:
    void Stage(const char *AIni, const QStringList &ABodies = {Body}, bool ACable = false)
    {
        FStage = std::make_unique<brxTStagedMaid>(QByteArray(AIni), ABodies, ACable);
        ASSERT_TRUE(FStage->Staged()) << FStage->Error().toStdString();
    }

    // Needs Stage first, because FStage is null until then.
    void Start() { FThread = std::make_unique<brxTThreadHarness>(brxNikon, NikonOn(*FStage)); }

    Report Run(const QString &AWord, qint32 AInt = 0, const QString &AStr = QString())
    {
        return FThread->Run(AWord, AInt, AStr);
    }
    Report Connect(const QString &ABody = Body) { return Run(QStringLiteral("CONNECT"), 0, ABody); }
    std::vector<brxTRaisedEvent> Raised(const QString &AWord) const { return FThread->Raised(AWord); }
    // Callers assert the size of the result before they index into it.
    std::vector<brxTRaisedEvent> WaitForFiles(std::size_t ACount)
    {
        return FThread->WaitForRaised(QStringLiteral("IMAGETRANSFER_COMPLETE"), ACount);
    }
    // Used to show that something does not happen: an absent event cannot be waited for, so the
    // test gives it a few polls to turn up.
    void LetPoll(int APolls = 10) { FThread->LetPoll(APolls); }
    void ForgetEvents() { FThread->ForgetEvents(); }
    // Turns the dial of Body, so it suits tests that staged that body. A failed assertion ends
    // Dial, not the test.
    void Dial(quint32 ACap, quint32 AValue) { ASSERT_EQ(FStage->TurnDial(ACap, AValue, Body), 0); }

    // Declared ahead of the thread so that it is destroyed after it; the module's folder outlives
    // the driver using it.
    std::unique_ptr<brxTStagedMaid> FStage;
    std::unique_ptr<brxTThreadHarness> FThread;
};

// Checks the start marker FF D8 and the end marker FF D9, so a file that lost its tail does not
// pass.
bool IsJpeg(const QByteArray &ABytes)
{
    return ABytes.startsWith("\xFF\xD8") && ABytes.endsWith("\xFF\xD9");
}

std::vector<std::uint8_t> Bytes(const QByteArray &AData)
{
    return std::vector<std::uint8_t>(AData.begin(), AData.end());
}

TEST_F(NikonSessionTest, ShotsFromTheProgramTheBodyAndTheCableArriveWhole)
{
    Stage("", {Body}, true);
    Start();
    ASSERT_TRUE(Connect().success);
    Dial(brxMaidCap_ImageQuality, JpegNormal);
    Dial(brxMaidCap_ImageSize, SmallSize);

    // Each way of firing brings one JPEG at the next poll, progress rising to 100 first.
    const struct
    {
        const char *how;
        std::function<void()> fire;
        const char *start; // the capability the module was asked to start; null: none
    } shots[] = {
        {"SHOOTNOAF", [&] { EXPECT_EQ(Run(QStringLiteral("SHOOTNOAF")).code, 0); }, "CapStart(0x1,0x11)"},
        {"SHOOTAF", [&] { EXPECT_EQ(Run(QStringLiteral("SHOOTAF")).code, 0); }, "CapStart(0x1,0x8225)"},
        {"the body", [&] { EXPECT_TRUE(FStage->PressShutter(Body)); }, nullptr},
        {"the cable",
         [&] {
             // From here on the same SHOOTNOAF word fires through the cable, and the module sees
             // no start. The rows that expect a CapStart therefore have to come before this one.
             ASSERT_TRUE(Run(QStringLiteral("DSUSBCONNECT"), 0).success);
             EXPECT_EQ(Run(QStringLiteral("SHOOTNOAF")).code, 0);
         },
         nullptr},
        {"the rig's line", [&] { EXPECT_TRUE(brxTStagedMaid::Shoot()); }, nullptr},
    };
    for (const auto &shot : shots) {
        SCOPED_TRACE(shot.how);
        ForgetEvents();
        // Leaves just this shot's calls for the comparison of starts below.
        ASSERT_TRUE(FStage->ClearJournal(Body));
        shot.fire();
        const std::vector<brxTRaisedEvent> files = WaitForFiles(1);
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(files[0].text, QStringLiteral("jpg"));
        const QImage picture = QImage::fromData(files[0].bytes, "JPEG");
        EXPECT_EQ(picture.width(), SensorWidth / 2);
        EXPECT_EQ(picture.height(), SensorHeight / 2);
        std::vector<qint32> progress;
        for (const brxTRaisedEvent &e : Raised(QStringLiteral("IMAGETRANSFER_PROGRESS")))
            progress.push_back(e.percent);
        ASSERT_FALSE(progress.empty());
        // Equal neighbours are allowed, a step back is not.
        EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
        EXPECT_EQ(progress.back(), 100);
        // The source's starts; the data object, id 1 as well, starts its acquisition.
        QStringList starts = FStage->Journal(Body).filter(QStringLiteral("CapStart(0x1,"));
        starts.removeAll(QStringLiteral("CapStart(0x1,0x14)"));
        // One start exactly, or none when the shutter was released outside the module. A second
        // start would fail the comparison as well.
        EXPECT_EQ(starts, shot.start ? QStringList{QLatin1String(shot.start)} : QStringList());
    }

    // Every file was taken whole: nothing is left for the next announcement.
    ForgetEvents();
    // Gives a leftover file five polls in which to show itself as a failed transfer.
    LetPoll(5);
    EXPECT_TRUE(Raised(QStringLiteral("CUSTOM_GETIMAGE_FAIL:-1a")).empty());
}

TEST_F(NikonSessionTest, RawTiffAndRawPlusJpegArriveAsTheirOwnFiles)
{
    // Chunks of 4 MiB cut a raw file into several. The number of progress events is checked as the
    // size divided by the chunk, rounded up: 10,000,000 bytes would give (10,000,000 + 4,194,303)
    // / 4,194,304 = 3.
    Stage("[Camera]\nChunkSize=4194304\n");
    Start();
    ASSERT_TRUE(Connect().success);
    Dial(brxMaidCap_ImageSize, SmallSize);

    Dial(brxMaidCap_ImageQuality, Raw);
    ASSERT_EQ(Run(QStringLiteral("SHOOTNOAF")).code, 0);
    std::vector<brxTRaisedEvent> files = WaitForFiles(1);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].text, QStringLiteral("nef"));
    // A big-endian TIFF header. The length 4 is needed because the text holds a zero byte, at
    // which a plain C string would end after "MM".
    EXPECT_TRUE(files[0].bytes.startsWith(QByteArray("MM\0*", 4)));
    const std::vector<std::uint8_t> preview = simtest::NEFPreview(Bytes(files[0].bytes));
    ASSERT_FALSE(preview.empty()) << "the raw-preview reader finds the embedded JPEG";
    // The header tells the size.
    QByteArray jpeg(reinterpret_cast<const char *>(preview.data()), qsizetype(preview.size()));
    QBuffer buffer(&jpeg);
    QImageReader reader(&buffer, "JPEG");
    // The size dial still stands at SmallSize, yet the preview measures 4256 x 2832: the dial has
    // no effect on raw files.
    EXPECT_EQ(reader.size(), QSize(SensorWidth, SensorHeight)) << "raw files hold the whole sensor";
    EXPECT_TRUE(IsJpeg(jpeg));
    // A file of several chunks raises a progress for each.
    EXPECT_EQ(Raised(QStringLiteral("IMAGETRANSFER_PROGRESS")).size(),
              std::size_t((files[0].bytes.size() + 4194303) / 4194304));

    // Without this the raw file would satisfy the next wait for one file.
    ForgetEvents();
    Dial(brxMaidCap_ImageQuality, Tiff);
    ASSERT_EQ(Run(QStringLiteral("SHOOTNOAF")).code, 0);
    files = WaitForFiles(1);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].text, QStringLiteral("tiff"));
    vtest::TempFolder folder;
    // The tag reader works on a file path, so the delivered bytes go to a temporary folder first.
    const QString tiff = folder.Write(QStringLiteral("shot.tif"), files[0].bytes);
    const QMap<QString, QString> tags =
        simtest::ExifToolTags(tiff, {QStringLiteral("ImageWidth"), QStringLiteral("ImageHeight"),
                                     QStringLiteral("Model"), QStringLiteral("StripByteCounts")});
    EXPECT_EQ(tags.value(QStringLiteral("ImageWidth")), QString::number(SensorWidth / 2));
    EXPECT_EQ(tags.value(QStringLiteral("ImageHeight")), QString::number(SensorHeight / 2));
    EXPECT_EQ(tags.value(QStringLiteral("Model")), QStringLiteral("NIKON D3"));
    // One strip holds the whole picture at three bytes per pixel: 2128 * 1416 * 3 = 9,039,744. The
    // expression runs from left to right, so its divisions leave no remainder.
    EXPECT_EQ(tags.value(QStringLiteral("StripByteCounts")),
              QString::number(SensorWidth / 2 * SensorHeight / 2 * 3));

    // RAW+JPEG: two completions, the JPEG first as the bodies hand a pair over, neither grouped.
    ForgetEvents();
    Dial(brxMaidCap_ImageQuality, RawAndJpegNormal);
    ASSERT_EQ(Run(QStringLiteral("SHOOTNOAF")).code, 0);
    // Waits for both files, since the order between them is part of the check.
    files = WaitForFiles(2);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].text, QStringLiteral("jpg"));
    EXPECT_TRUE(IsJpeg(files[0].bytes));
    EXPECT_EQ(files[1].text, QStringLiteral("nef"));
    for (const brxTRaisedEvent &f : files)
        EXPECT_FALSE(f.group || f.groupStart);
}

TEST_F(NikonSessionTest, ABulbShotLastsUntilTheCaptureEnds)
{
    // The cable is staged from the start but stays unused until DSUSBCONNECT, so the first half of
    // the test fires through the module.
    Stage("", {Body}, true);
    Start();
    ASSERT_TRUE(Connect().success);
    Dial(brxMaidCap_ImageSize, SmallSize);
    Dial(brxMaidCap_ShutterSpeed, 55); // "Bulb", after the 55 speeds from 1/8000 to 30"

    // Without the cable the module holds the shutter open until the capture ends.
    ASSERT_EQ(Run(QStringLiteral("SHOOTNOAF"), 1).code, 0);
    LetPoll(3);
    EXPECT_TRUE(Raised(QStringLiteral("IMAGETRANSFER_COMPLETE")).empty()) << "still exposing";
    ASSERT_EQ(Run(QStringLiteral("TERMINATECAPTURE")).code, 0);
    EXPECT_EQ(WaitForFiles(1).size(), 1u);

    // With the cable, the bulb flag keeps its line pressed until TERMINATECAPTURE.
    ForgetEvents();
    // Switches the coming SHOOTNOAF from the module to the cable's line.
    ASSERT_TRUE(Run(QStringLiteral("DSUSBCONNECT"), 0).success);
    ASSERT_EQ(Run(QStringLiteral("SHOOTNOAF"), 1).code, 0);
    LetPoll(3);
    EXPECT_TRUE(Raised(QStringLiteral("IMAGETRANSFER_COMPLETE")).empty()) << "the line is still pressed";
    ASSERT_EQ(Run(QStringLiteral("TERMINATECAPTURE")).code, 0);
    EXPECT_EQ(WaitForFiles(1).size(), 1u);
}

TEST_F(NikonSessionTest, ADialTurnedOnTheCameraIsReportedWhileConnected)
{
    Stage("");
    Start();
    ASSERT_TRUE(Connect().success);
    Dial(brxMaidCap_ShutterSpeed, 20);
    Dial(brxMaidCap_Sensitivity, 5);
    // The ISO dial was turned last, so its event is the one to wait for; the shutter speed's is
    // then looked up without a wait of its own.
    ASSERT_EQ(FThread->WaitForRaised(QStringLiteral("ISO_CHANGE"), 1).size(), 1u);
    EXPECT_EQ(Raised(QStringLiteral("SHUTTERSPEED_CHANGE")).size(), 1u);
    // A dial left where it was is no change.
    ForgetEvents();
    // Same value as before, so a report here would mean that the driver reacts to the turn and not
    // to a changed value.
    Dial(brxMaidCap_Sensitivity, 5);
    LetPoll(3);
    EXPECT_TRUE(Raised(QStringLiteral("ISO_CHANGE")).empty());
}

TEST_F(NikonSessionTest, DisconnectClosesTheSourceTheModuleAndTheLibrary)
{
    Stage("");
    Start();
    // Sent before CONNECT to see that it is answered with an error and reaches no module.
    const Report early = Run(QStringLiteral("DISCONNECT"));
    EXPECT_EQ(early.code, 20);
    EXPECT_EQ(early.text, QStringLiteral("Not connected"));
    EXPECT_TRUE(FStage->Journal(Body).isEmpty()) << "no module call without a session";

    ASSERT_TRUE(Connect().resValBool);
    // A CONNECT during an open session is refused, and the journal, not cleared since the first,
    // still counts a single opening.
    const Report again = Connect();
    EXPECT_FALSE(again.success);
    EXPECT_FALSE(again.resValBool);
    EXPECT_EQ(FStage->Journal(Body).count(QStringLiteral("Open(0x8000)")), 1)
        << "a second CONNECT opens nothing";

    ASSERT_TRUE(FStage->ClearJournal(Body));
    const Report disconnect = Run(QStringLiteral("DISCONNECT"));
    EXPECT_TRUE(disconnect.success);
    EXPECT_EQ(disconnect.code, 0);
    QStringList calls = FStage->Journal(Body);
    calls.removeAll(QStringLiteral("Async(0x1)"));
    // The source goes before the module that owns it. The capability set ahead of both closes is
    // part of the expected order.
    EXPECT_EQ(calls, (QStringList{"CapSet(0x1,0x823e)", "Close(0x1)", "Close(0x8000)"}));
    EXPECT_EQ(FStage->Unloads(), 1);
    EXPECT_EQ(SimRig_ShutterLine(1), 0) << "the camera left the shutter line with its session";
}

// One way for CONNECT to fail, with the code and text its report must carry.
struct ConnectFault
{
    const char *name;
    const char *ini;
    // Three meanings: null stages the body as usual, an empty text leaves its module file missing,
    // and a name puts that library in its place.
    const char *module; // what sits at the D850's module file; null: the stand-in
    qint32 code;
    const char *text;
};

TEST_F(NikonSessionTest, ConnectFaultsReportTheirCodes)
{
    const ConnectFault cases[] = {
        {"no camera", "[Faults]\nNoCamera=true\n", nullptr, -116, "Hardware error"},
        {"missing module", "", "", 163, "DLL load failed"},
        {"no entry point", "", vtest::StagedModules::RigLibrary, 164, "Unable to get MAID entrypoint"},
    };
    for (const ConnectFault &c : cases) {
        SCOPED_TRACE(c.name);
        // A row with a module text stages no body, so the D850's file does not exist unless it is
        // put there below.
        brxTStagedMaid stage(QByteArray(c.ini), c.module ? QStringList() : QStringList{"Nikon D850"});
        ASSERT_TRUE(stage.Staged());
        // The null test comes first, as a null pointer must not be read. An empty text skips the
        // staging and keeps the file missing.
        if (c.module && *c.module) {
            // This library can be loaded but offers no module entry point, so the connect gets one
            // step further than with a missing file: code 164, not 163.
            ASSERT_TRUE(
                stage.Stage().Stage(QLatin1String(c.module), brxTStagedMaid::ModulePath("Nikon D850")));
        }
        // Built anew for each row and destroyed before the stage, so one fault leaves no session
        // for the next.
        brxTThreadHarness thread(brxNikon, NikonOn(stage));
        const Report connect = thread.Run(QStringLiteral("CONNECT"), 0, QStringLiteral("Nikon D850"));
        EXPECT_FALSE(connect.success);
        EXPECT_FALSE(connect.resValBool);
        EXPECT_EQ(connect.code, c.code);
        EXPECT_EQ(connect.text, QString::fromLatin1(c.text));
    }
}

TEST_F(NikonSessionTest, AFailingChunkDeliversNoFile)
{
    // Chunks of 64 KiB make even a small JPEG need a second one, and that is the one that fails.
    Stage("[Camera]\nChunkSize=65536\n[Faults]\nFailChunk=2\n");
    Start();
    ASSERT_TRUE(Connect().success);
    Dial(brxMaidCap_ImageSize, SmallSize);
    ASSERT_EQ(Run(QStringLiteral("SHOOTNOAF")).code, 0);
    ASSERT_EQ(FThread->WaitForRaised(QStringLiteral("CUSTOM_GETIMAGE_FAIL:-116-4"), 1).size(), 1u);
    EXPECT_TRUE(Raised(QStringLiteral("IMAGETRANSFER_COMPLETE")).empty());
    // The first chunk had arrived; the second never did.
    const std::vector<brxTRaisedEvent> progress = Raised(QStringLiteral("IMAGETRANSFER_PROGRESS"));
    // One progress below 100 shows that the failure came in mid-file and not before the transfer
    // began.
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_LT(progress[0].percent, 100);
}

TEST_F(NikonSessionTest, ADisconnectDuringATransferKeepsTheEarlierFile)
{
    // Files of more than two chunks lose the cable at their third.
    Stage("[Camera]\nChunkSize=2097152\n[Faults]\nDisconnectAtChunk=3\n");
    Start();
    ASSERT_TRUE(Connect().success);
    Dial(brxMaidCap_ImageSize, SmallSize);
    Dial(brxMaidCap_ImageQuality, 0); // a small basic JPEG fits in two chunks
    ASSERT_EQ(Run(QStringLiteral("SHOOTNOAF")).code, 0);
    const std::vector<brxTRaisedEvent> first = WaitForFiles(1);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_TRUE(IsJpeg(first[0].bytes));

    Dial(brxMaidCap_ImageQuality, Raw);
    ASSERT_EQ(Run(QStringLiteral("SHOOTNOAF")).code, 0);
    ASSERT_EQ(FThread->WaitForRaised(QStringLiteral("CONNECTION_CHANGE"), 1).size(), 1u);
    // Leaves time for a broken file to be delivered after all before the counts are read.
    LetPoll(5);
    // The events were not cleared after the JPEG, so the 1 is that earlier file and the raw shot
    // added none.
    EXPECT_EQ(Raised(QStringLiteral("IMAGETRANSFER_COMPLETE")).size(), 1u);
    EXPECT_EQ(Raised(QStringLiteral("CUSTOM_GETIMAGE_FAIL:-116-4")).size(), 1u);
}

// ---------------------------------------------------------------------------------------
// Every body's module, straight through the driver

QStringList NikonBodies()
{
    QStringList bodies;
    // Relies on the body enumeration starting at 0 with the Nikon bodies and running without a gap
    // up to the first Canon one.
    for (int b = 0; b < brxFirstCanonBody; ++b)
        bodies.append(ConvertBodyToString(static_cast<brxTBody>(b)));
    return bodies;
}

TEST(NikonModules, EveryBodyLoadsTheModuleOfItsFamilyFromItsFolder)
{
    const QStringList bodies = NikonBodies();
    // Adding a Nikon body makes this fail first; the total of unloads at the end has to be raised
    // with it.
    ASSERT_EQ(bodies.size(), 44);
    brxTStagedMaid stage(QByteArray(), bodies);
    ASSERT_TRUE(stage.Staged()) << stage.Error().toStdString();
    const brxTNikonSetup setup = stage.Setup();

    // One connect and disconnect with a driver of its own. A fatal assertion leaves this lambda,
    // and the loop goes on with the next body.
    const auto session = [&](const QString &ABody, bool AOld) {
        SCOPED_TRACE(ABody.toStdString() + (AOld ? " (older module)" : ""));
        brxTNikon driver(setup);
        brxTCommand connect;
        connect.FCommand = QStringLiteral("CONNECT");
        connect.FParamValStr = ABody;
        // Chooses the older module, as the controller's setting does in the full program path.
        connect.FParamValBool = AOld;
        ASSERT_TRUE(driver.Connect(connect)) << connect.FErrorCode;
        // Drops the body folder up to the first slash and keeps the rest, including a subfolder:
        // "Nikon D60/Old/D40_Mod.md3" becomes "Old/D40_Mod.md3".
        const QString file = brxTStagedMaid::ModulePath(ABody, AOld).section(u'/', 1);
        EXPECT_EQ(stage.Identity(ABody, AOld), ABody + u'|' + file);
        brxTCommand disconnect;
        disconnect.FCommand = QStringLiteral("DISCONNECT");
        driver.Disconnect(disconnect);
        EXPECT_EQ(disconnect.FErrorCode, 0);
    };
    for (const QString &body : bodies)
        session(body, false);
    // The bodies tried a second time, now with the older module.
    for (const char *body : {"Nikon D40", "Nikon D40X", "Nikon D60", "Nikon D80", "Nikon D200"})
        session(QLatin1String(body), true);
    // 44 sessions with the usual module and 5 with the older one make 49 unloads. A session that
    // kept its library loaded would leave the total short.
    EXPECT_EQ(stage.Unloads(), 44 + 5);
}

} // namespace
