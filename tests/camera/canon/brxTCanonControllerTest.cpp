// The Canon driver behind the camera controller, as the program wires it, against the
// simulated camera library staged into a modules folder of the test's own.

#include "camera/canon/brxTCanon.h"
#include "camera/controller/brxTCamController.h"
#include "camera/core/brxTCamEventData.h"
#include "camera/core/brxTCommand.h"
#include "camera/core/brxTSystemCamClock.h"
#include "tests/camera/canon/brxTStagedEdsdk.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

inline void PrintTo(const QString &AText, std::ostream *AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace {

struct Connected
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
    QString bodyName;
};

class CanonControllerTest : public ::testing::Test
{
protected:
    void Start(const char *AIni, bool AWithLibrary = true)
    {
        FStage = std::make_unique<brxTStagedEdsdk>(QByteArray(AIni), AWithLibrary);
        ASSERT_TRUE(FStage->Staged());
        const brxTCanonSetup setup = FStage->Setup();
        FController.SetDriverFactory(
            [setup](brxTManufacturer AMaker) { return brxTCanon::Create(AMaker, setup); });
        QObject::connect(&FController, &brxTCamController::OnConnected,
                         [this](brxTCamController *, brxTCommand *ACmd) {
                             if (ACmd->FCommandStatus == brxComplete)
                                 FConnected.push_back({ACmd->FSuccess, ACmd->FErrorCode, ACmd->FErrorDesc,
                                                       FController.SuccessfullyConnected()});
                         });
        QObject::connect(&FController, &brxTCamController::OnImageTransferComplete,
                         [this](brxTCamController *, const QString &, brxTCamEventData *AData) {
                             FImages.push_back({AData->FEventValStream, AData->FEventValStr,
                                                AData->FEventValBodyFileNameStr});
                         });
        QObject::connect(&FController, &brxTCamController::OnConnectionChange,
                         [this](brxTCamController *) { ++FConnectionChanges; });
        ASSERT_TRUE(FController.Init(QStringLiteral("5D Mark IV")));
        ASSERT_TRUE(vtest::WaitFor([this] { return !FConnected.empty(); }));
    }

    void TearDown() override
    {
        FController.UnInit();
        EXPECT_TRUE(vtest::WaitFor([this] { return !FController.Active(); }));
    }

    std::unique_ptr<brxTStagedEdsdk> FStage;
    brxTCamController FController;
    std::vector<Connected> FConnected;
    std::vector<Image> FImages;
    int FConnectionChanges = 0;
};

TEST_F(CanonControllerTest, InitConnectsAndCapturesReachTheController)
{
    Start("[Camera]\nBody=5D Mark IV\n");
    ASSERT_EQ(FConnected.size(), 1u);
    EXPECT_TRUE(FConnected[0].success);
    EXPECT_EQ(FConnected[0].code, 0);
    EXPECT_TRUE(FConnected[0].sessionOpen);

    ASSERT_TRUE(brxTStagedEdsdk::Shoot());
    ASSERT_TRUE(vtest::WaitFor([this] { return !FImages.empty(); }));
    EXPECT_TRUE(FImages[0].bytes.startsWith("\xFF\xD8"));
    EXPECT_TRUE(FImages[0].bytes.endsWith("\xFF\xD9"));
    EXPECT_EQ(FImages[0].extension, QStringLiteral("jpg"));
    EXPECT_TRUE(FImages[0].bodyName.startsWith(QStringLiteral("IMG_")));
}

TEST_F(CanonControllerTest, ACameraPulledOffTheCableIsReported)
{
    // The second file loses the cable at its third block; the first one stays delivered.
    Start("[Faults]\nDisconnectAtBlock=3\n");
    ASSERT_TRUE(FStage->SetOnCamera(kEdsPropID_ImageQuality, 0x1013FF0F)); // small JPEG
    ASSERT_TRUE(brxTStagedEdsdk::Shoot());
    ASSERT_TRUE(vtest::WaitFor([this] { return FImages.size() == 1; }));
    ASSERT_TRUE(FStage->SetOnCamera(kEdsPropID_ImageQuality, 0x0064FF0F)); // full-size raw
    ASSERT_TRUE(brxTStagedEdsdk::Shoot());
    ASSERT_TRUE(vtest::WaitFor([this] { return FConnectionChanges > 0; }));
    EXPECT_EQ(FImages.size(), 1u);
    EXPECT_TRUE(FImages[0].bytes.endsWith("\xFF\xD9"));
}

TEST_F(CanonControllerTest, NoCameraOnTheCableFailsTheConnect)
{
    Start("[Faults]\nNoCamera=true\n");
    ASSERT_EQ(FConnected.size(), 1u);
    EXPECT_FALSE(FConnected[0].success);
    EXPECT_EQ(FConnected[0].code, 106);
    EXPECT_EQ(FConnected[0].text, QStringLiteral("UNKNOWN ERROR: 106"));
    EXPECT_FALSE(FConnected[0].sessionOpen);
}

// The frame loop keeps one live-view request outstanding. A cancelled queue that held one,
// then a disconnect and a reconnect, must not leave behind an entry that swallows the
// loop's next request: frames arrive.
TEST_F(CanonControllerTest, StaleEntryOfACancelledQueueDoesNotStopLiveViewAfterAReconnect)
{
    Start("[Camera]\nBody=5D Mark IV\n");
    ASSERT_TRUE(FConnected[0].success);
    bool disconnected = false;
    QObject::connect(&FController, &brxTCamController::OnDisconnected,
                     [&](brxTCamController *, brxTCommand *ACmd) {
                         disconnected = disconnected || ACmd->FCommandStatus == brxComplete;
                     });
    bool liveView = false;
    QObject::connect(&FController, &brxTCamController::OnLiveViewEnable,
                     [&](brxTCamController *, brxTCommand *ACmd) { liveView = ACmd->FSuccess; });
    int frames = 0;
    QObject::connect(&FController, &brxTCamController::OnLiveViewImageGet,
                     [&](brxTCamController *ASender, brxTCommand *ACmd) {
                         if (ACmd->FSuccess && ACmd->FLiveViewImage.FImageJpegStream.startsWith("\xFF\xD8"))
                             ++frames;
                         if (liveView && frames < 3)
                             ASender->LiveViewImageGet(0, -1);
                     });

    // Posted in one go, so the thread takes all four in one pass; the cancel skips the
    // shot and the request, which stay in the list until the disconnect has run.
    FController.ShootNoAF(brxTSystemCamClock().Now() + 1.0 / 24, 0, -1); // due in an hour
    FController.LiveViewImageGet(0, -1);
    FController.Cancel(-1);
    FController.Disconnect(0, -1);
    ASSERT_TRUE(vtest::WaitFor([&] { return disconnected; }));
    EXPECT_EQ(frames, 0);

    FController.Connect(0, brxCanon5DMark4, QString(), -1);
    ASSERT_TRUE(vtest::WaitFor([this] { return FConnected.size() == 2; }));
    ASSERT_TRUE(FConnected[1].success);
    FController.LiveViewEnable(0, -1);
    ASSERT_TRUE(vtest::WaitFor([&] { return liveView; }));
    FController.LiveViewImageGet(0, -1);
    EXPECT_TRUE(vtest::WaitFor([&] { return frames == 3; }));
}

} // namespace
