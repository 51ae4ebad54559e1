// Shoot after activation, end to end: the activation asks the host to shoot, the host
// shoots the simulated Canon camera through the camera controller, and the downloaded
// image is filed by the image storage and the capture writer as the main window files it.
// Its folder, name and IPTC carry the batch's @BID, @JOB and @BD1.

#include "camera/canon/brxTCanon.h"
#include "camera/canon/brxTEdsdkModule.h"
#include "camera/controller/brxTCamController.h"
#include "camera/core/brxTCamEventData.h"
#include "camera/core/brxTCommand.h"
#include "catalogue/storage/brxTCaptureWriter.h"
#include "tests/simulators/support/ExifTool.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/StagedModules.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaitFor.h"
#include "tests/workflows/batch/BatchFixture.h"
#include "workflows/batch/brxTBatchShooting.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// The main window's part: its shoot button queues a shot without autofocus, and its
// transfer-complete handler files what the camera delivers.
class CapturingHost : public vtest::FakeBatchHost
{
public:
    explicit CapturingHost(brxTCamController &AController) : FController(AController) {}
    void ShootNoAF() override
    {
        FakeBatchHost::ShootNoAF();
        FController.ShootNoAF(0, 0, 0);
    }

private:
    brxTCamController &FController;
};

class BatchCapture : public vtest::BatchFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FModules.Staged()) << FModules.Error().toStdString();
        AddRow(QStringLiteral("SCH078"), QStringLiteral("FOX-12"), {QStringLiteral("Red Fox"), QStringLiteral("Adult")});

        brxTCanonSetup setup;
        setup.FPathModules = FModules.Modules();
        FController.SetDriverFactory([setup](brxTManufacturer AMaker) { return brxTCanon::Create(AMaker, setup); });
        QObject::connect(&FController, &brxTCamController::OnConnected,
                         [this](brxTCamController *, brxTCommand *ACmd) {
                             if (ACmd->FCommandStatus == brxComplete)
                                 FConnected = ACmd->FSuccess ? 1 : -1;
                         });
        QObject::connect(&FController, &brxTCamController::OnImageTransferComplete,
                         [this](brxTCamController *, const QString &, brxTCamEventData *AData) {
                             File(AData->FEventValStream, AData->FEventValStr);
                         });
        ASSERT_TRUE(FController.Init(QStringLiteral("5D Mark IV")));
        ASSERT_TRUE(vtest::WaitFor([this] { return FConnected != 0; }));
        ASSERT_EQ(FConnected, 1);

        // The batch part of the main window, on this test's host.
        FShooting = std::make_unique<brxTBatchShooting>(FSettings, FStorage, FCapturingHost, brxTDBConnectionInfo(),
                                                         FMonitor);
    }

    void TearDown() override
    {
        FController.UnInit();
        EXPECT_TRUE(vtest::WaitFor([this] { return !FController.Active(); }));
    }

    // What the transfer-complete handler does with an image: the IPTC templates of the
    // window go to the storage, which names folder and file; the folder is made and the
    // writer puts the image there.
    void File(const QByteArray &ABytes, const QString &AExtension)
    {
        FStorage.FMetaIPTCHeadline = QStringLiteral("@BID");
        FStorage.FMetaIPTCSource = QStringLiteral("@JOB");
        FStorage.FMetaIPTCDescription = QStringLiteral("@BD1 (@BD2)");
        const QString folder = FStorage.CalcPath(FFolderTemplate, AExtension);
        const QString name = FStorage.CalcFileName(QStringLiteral("@BID_@BD1_@MCT"));
        ASSERT_TRUE(QDir().mkpath(folder));
        const brxTCaptureWriter::TResult result = brxTCaptureWriter::Save(FStorage, folder, name, AExtension, ABytes);
        EXPECT_TRUE(result.Saved()) << result.FErrors.join(QLatin1Char('\n')).toStdString();
        FFiles << result.FPath;
    }

    vtest::StagedModules FModules{{QLatin1String(vtest::StagedModules::RigLibrary),
                                   QLatin1String(brxTEdsdkModule::LibraryFileName)}};
    brxTCamController FController;
    CapturingHost FCapturingHost{FController};
    vtest::TempFolder FCaptures;
    QString FFolderTemplate = FCaptures.Path() + QStringLiteral("/@JOB/@BID");
    int FConnected = 0;
    QStringList FFiles;
};

TEST_F(BatchCapture, ShootAfterActivationFilesTheImageUnderTheBatch)
{
    FSettings.FBatchShootAfterActivation = true;
    FCapturingHost.FFolder = FFolderTemplate;
    FCapturingHost.FEntered = QStringLiteral(" fox-12 ");
    const auto activation = FShooting->btnBatchActivateClick(true);
    ASSERT_EQ(activation.FOutcome, brxTBatchShooting::TOutcome::Activated);
    ASSERT_TRUE(activation.FShot);
    ASSERT_TRUE(vtest::WaitFor([this] { return !FFiles.isEmpty(); }));

    const QFileInfo file(FFiles.first());
    EXPECT_EQ(file.absolutePath(), FCaptures.Path() + QStringLiteral("/SCH078/FOX-12"));
    EXPECT_EQ(file.fileName(), QStringLiteral("FOX-12_Red Fox_0.jpg"));
    const auto tags = simtest::ExifToolTags(file.filePath(), {QStringLiteral("Headline"), QStringLiteral("Source"),
                                                              QStringLiteral("Caption-Abstract")});
    EXPECT_EQ(tags.value(QStringLiteral("Headline")), QStringLiteral("FOX-12"));
    EXPECT_EQ(tags.value(QStringLiteral("Source")), QStringLiteral("SCH078"));
    EXPECT_EQ(tags.value(QStringLiteral("Caption-Abstract")), QStringLiteral("Red Fox (Adult)"));
}

} // namespace
