// The Nikon driver behind the camera controller, as the program wires it, against the
// simulated camera module staged into body folders of a modules folder of the test's own.

#include "camera/controller/brxTCamController.h"
#include "camera/core/brxTCamEventData.h"
#include "camera/core/brxTCommand.h"
#include "camera/nikon/brxTNikon.h"
#include "tests/camera/nikon/brxTStagedMaid.h"
#include "tests/support/WaitFor.h"

#include <QImage>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// Runs the camera controller from driver factory to signals and checks both what it reports and
// what the staged module was asked to do. Start stages one body, wires the factory and the signal
// slots, then calls Init and waits for the first connect report, good or bad. The slots append to
// vectors in the fixture, and the tests wait on those vectors because results come later than the
// call that causes them. The module's journal is the second witness: it is cleared before a step
// so that the calls read afterwards belong to that step.
inline void PrintTo(const QString &AText, std::ostream *AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace {

// A finished connect or disconnect as the slot saw it. sessionOpen is read inside the slot, so it
// shows the state at the moment of the report, not when the test looks.
struct Outcome
{
    bool success;
    qint32 code;
    QString text;
    bool sessionOpen; // the controller's SuccessfullyConnected
};

struct Image
{
    QByteArray bytes;
    QString extension;
};

class NikonControllerTest : public ::testing::Test
{
protected:
    // A fatal assertion in here leaves Start alone, not the calling test, which is why tests check
    // FConnected straight afterwards.
    void Start(const char *AIni, const QString &ABody, bool AOldModule = false)
    {
        FStage = std::make_unique<brxTStagedMaid>(QByteArray(AIni), QStringList{ABody});
        ASSERT_TRUE(FStage->Staged()) << FStage->Error().toStdString();
        const brxTNikonSetup setup = FStage->Setup();
        // The lambda holds its own copy of the setup, so it stays valid after this local is gone.
        FController.SetDriverFactory(
            [setup](brxTManufacturer AMaker) { return brxTNikon::Create(AMaker, setup); });
        FController.SetUseOldNikonLib(AOldModule);
        QObject::connect(&FController, &brxTCamController::OnConnected,
                         [this](brxTCamController *, brxTCommand *ACmd) {
                             // Reports with another status are passed over, so one command leaves
                             // one entry.
                             if (ACmd->FCommandStatus == brxComplete)
                                 FConnected.push_back({ACmd->FSuccess, ACmd->FErrorCode, ACmd->FErrorDesc,
                                                       FController.SuccessfullyConnected()});
                         });
        QObject::connect(&FController, &brxTCamController::OnDisconnected,
                         [this](brxTCamController *, brxTCommand *ACmd) {
                             if (ACmd->FCommandStatus == brxComplete)
                                 FDisconnected.push_back({ACmd->FSuccess, ACmd->FErrorCode, ACmd->FErrorDesc,
                                                          FController.SuccessfullyConnected()});
                         });
        QObject::connect(&FController, &brxTCamController::OnImageTransferComplete,
                         [this](brxTCamController *, const QString &, brxTCamEventData *AData) {
                             FImages.push_back({AData->FEventValStream, AData->FEventValStr});
                         });
        QObject::connect(&FController, &brxTCamController::OnConnectionChange,
                         [this](brxTCamController *) { ++FConnectionChanges; });
        // The journal now begins with the connect, which lets a test compare the session's calls
        // from position 0.
        ASSERT_EQ(FStage->ClearJournal(ABody), true);
        ASSERT_TRUE(FController.Init(ABody));
        // Init returning true does not mean connected. A refused connect also ends this wait, so
        // the fault tests get past Start.
        ASSERT_TRUE(vtest::WaitFor([this] { return !FConnected.empty(); }));
    }

    void TearDown() override
    {
        // The slots write to vectors that are destroyed before the controller, so it has to be
        // inactive before the fixture goes.
        FController.UnInit();
        EXPECT_TRUE(vtest::WaitFor([this] { return !FController.Active(); }));
    }

    std::unique_ptr<brxTStagedMaid> FStage;
    brxTCamController FController;
    std::vector<Outcome> FConnected;
    std::vector<Outcome> FDisconnected;
    std::vector<Image> FImages;
    int FConnectionChanges = 0;
};

TEST_F(NikonControllerTest, InitConnectsShotsArriveAndDisconnectClosesEverything)
{
    const QString d850 = QStringLiteral("Nikon D850");
    Start("", d850);
    ASSERT_EQ(FConnected.size(), 1u);
    EXPECT_TRUE(FConnected[0].success);
    EXPECT_EQ(FConnected[0].code, 0);
    EXPECT_TRUE(FConnected[0].sessionOpen);
    EXPECT_EQ(FStage->Identity(d850), QStringLiteral("Nikon D850|Type0022.md3"));

    // The module, then the source, each: opened, its capabilities read, its children
    // read, its event procedure installed.
    const QStringList session = {
        "Open(0x8000)",       "GetCapCount(0x8000)",     "GetCapInfo(0x8000)",
        "CapGet(0x8000,0x7)", "CapGetArray(0x8000,0x7)", "CapSet(0x8000,0x3)",
        "Open(0x1)",          "GetCapCount(0x1)",        "GetCapInfo(0x1)",
        "CapGet(0x1,0x7)",    "CapGetArray(0x1,0x7)",    "CapSet(0x1,0x3)",
    };
    // The first 12 entries must match in order; later calls are left open.
    EXPECT_EQ(FStage->Journal(d850).mid(0, session.size()), session);

    // Size choice 2 halves both sides: 8256 x 5504 becomes 4128 x 2752, the size expected below.
    ASSERT_EQ(FStage->TurnDial(brxMaidCap_ImageSize, 2, d850), 0);
    ASSERT_EQ(FStage->TurnDial(brxMaidCap_ImageQuality, 0, d850), 0);
    FController.ShootNoAF(0, 0, -1);
    ASSERT_TRUE(vtest::WaitFor([this] { return !FImages.empty(); }));
    EXPECT_EQ(FImages[0].extension, QStringLiteral("jpg"));
    EXPECT_EQ(QImage::fromData(FImages[0].bytes, "JPEG").size(), QSize(8256 / 2, 5504 / 2));

    ASSERT_TRUE(FStage->ClearJournal(d850));
    FController.Disconnect(0, -1);
    ASSERT_TRUE(vtest::WaitFor([this] { return !FDisconnected.empty(); }));
    EXPECT_TRUE(FDisconnected[0].success);
    EXPECT_EQ(FDisconnected[0].code, 0);
    QStringList calls = FStage->Journal(d850);
    // Async calls can fall between the others in varying number, so they go before the exact
    // comparison.
    calls.removeAll(QStringLiteral("Async(0x1)"));
    EXPECT_EQ(calls, (QStringList{"CapSet(0x1,0x823e)", "Close(0x1)", "Close(0x8000)"}));
    EXPECT_EQ(FStage->Unloads(), 1) << "the module library is released";
}

TEST_F(NikonControllerTest, TheOlderModuleIsLoadedWhenTheSettingAsksForIt)
{
    Start("", QStringLiteral("Nikon D60"), true);
    ASSERT_EQ(FConnected.size(), 1u);
    EXPECT_TRUE(FConnected[0].success);
    EXPECT_EQ(FStage->Identity(QStringLiteral("Nikon D60"), true),
              QStringLiteral("Nikon D60|Old/D40_Mod.md3"));
}

TEST_F(NikonControllerTest, NoCameraOnTheCableFailsTheConnect)
{
    // The staged ini makes the module find no camera; the failure still arrives as an ordinary
    // connect report.
    Start("[Faults]\nNoCamera=true\n", QStringLiteral("Nikon D850"));
    ASSERT_EQ(FConnected.size(), 1u);
    EXPECT_FALSE(FConnected[0].success);
    EXPECT_EQ(FConnected[0].code, -116);
    EXPECT_EQ(FConnected[0].text, QStringLiteral("Hardware error"));
    EXPECT_FALSE(FConnected[0].sessionOpen);
}

TEST_F(NikonControllerTest, ACameraPulledOffTheCableIsReportedAndTheEarlierFileKept)
{
    // The raw file loses the cable at its third chunk; the JPEG before it stays delivered.
    const QString d3 = QStringLiteral("Nikon D3");
    // Chunks are 2 MiB, so a file has to exceed 4 MiB to reach the third one. The small JPEG stays
    // below that and the raw file does not.
    Start("[Camera]\nChunkSize=2097152\n[Faults]\nDisconnectAtChunk=3\n", d3);
    ASSERT_EQ(FStage->TurnDial(brxMaidCap_ImageSize, 2, d3), 0);
    ASSERT_EQ(FStage->TurnDial(brxMaidCap_ImageQuality, 0, d3), 0);
    FController.ShootNoAF(0, 0, -1);
    ASSERT_TRUE(vtest::WaitFor([this] { return FImages.size() == 1; }));
    ASSERT_EQ(FStage->TurnDial(brxMaidCap_ImageQuality, 4, d3), 0); // RAW
    FController.ShootNoAF(0, 0, -1);
    ASSERT_TRUE(vtest::WaitFor([this] { return FConnectionChanges > 0; }));
    EXPECT_EQ(FImages.size(), 1u);
    // FF D9 is the JPEG end marker, so the kept file is not cut short.
    EXPECT_TRUE(FImages[0].bytes.endsWith("\xFF\xD9"));
}

} // namespace
