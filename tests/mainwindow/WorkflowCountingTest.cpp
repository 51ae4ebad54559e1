// The counting workflows, with their GUI states set as the workflow tabs set them: each
// ends on the file that completes it, counting a RAW+JPEG pair as one shot.

#include "camera/controller/brxTCamController.h"
#include "catalogue/storage/brxTImageStorage.h"
#include "catalogue/thumbnails/brxTThumbRepository.h"
#include "catalogue/thumbnails/brxTThumbnailProcessor.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/settings/TSettings.h"
#include "tests/mainwindow/CaptureFilingFixture.h"

namespace {

class WorkflowCounting : public CaptureFilingFixture
{
protected:
    // Delivers the files of ACount shots; AOngoing is asked after every file and must hold
    // until the last file, and not after it.
    void Shoot(int AShots, bool ARawAndJpeg, const std::function<bool()> &AOngoing)
    {
        const int files = AShots * (ARawAndJpeg ? 2 : 1);
        for (int file = 1; file <= files; ++file) {
            const bool jpeg = !ARawAndJpeg || file % 2 == 1;
            Deliver(jpeg ? QStringLiteral("jpg") : QStringLiteral("cr2"), jpeg ? Jpeg() : Cr2());
            ASSERT_EQ(AOngoing(), file < files) << "after file " << file << " of " << files;
        }
    }
};

TEST_F(WorkflowCounting, ATenSliceRawPlusJpegStackEndsAfterTwentyFiles)
{
    SetImageType(QStringLiteral("RAW + JPEG"));
    Main().WorkflowTabs().FFSSlices = 10;
    States().AddState(gsInProcessStackingCapture);
    Shoot(10, true, [] { return States().InState(gsInProcessStackingCapture); });
    EXPECT_EQ(Main().ImageStorage()->FCounterStack, 10);
    EXPECT_EQ(Filed().filter(QStringLiteral(".jpg")).size(), 10);
    EXPECT_EQ(Filed().filter(QStringLiteral(".cr2")).size(), 10);
}

TEST_F(WorkflowCounting, ABurstSwitchesItsCountingOffAtItsShotCount)
{
    // A Nikon body shoots the burst's count of frames.
    Main().CamController->SetManufacturer(brxNikon);
    Main().WorkflowTabs().FBurstShootingNum = 3;
    States().AddState(gsWorkflowBurstActive);
    brxTImageStorage &storage = *Main().ImageStorage();
    Shoot(3, false, [&storage] { return storage.FIsBurst; });
    EXPECT_EQ(storage.FCounterBurst, 3);
}

TEST_F(WorkflowCounting, ACanonBurstCountsEveryFrameUntilTheNextBurst)
{
    // A Canon body holds the shutter for the count in seconds and shoots at its own rate:
    // every frame of the burst keeps counting, and the next burst starts from the first.
    Main().CamController->SetManufacturer(brxCanon);
    Main().WorkflowTabs().FBurstShootingNum = 2;
    States().AddState(gsWorkflowBurstActive);
    brxTImageStorage &storage = *Main().ImageStorage();
    for (int frame = 1; frame <= 5; ++frame) {
        Deliver(QStringLiteral("jpg"), Jpeg());
        ASSERT_TRUE(storage.FIsBurst) << "after frame " << frame;
        ASSERT_EQ(storage.FCounterBurst, frame);
    }
    const QStringList filed = Filed();
    EXPECT_EQ(filed.size(), 5);
    EXPECT_TRUE(filed.filter(QStringLiteral("--(")).isEmpty()) << filed.join(QLatin1Char(' ')).toStdString();
    Main().btnBurstCaptureClick();
    EXPECT_FALSE(storage.FIsBurst) << "the next burst starts a folder and numbering of its own";
}

TEST_F(WorkflowCounting, AnHdrSeriesSelectsEachNextExposureAndEndsWithTheLast)
{
    TfrmMain &main = Main();
    main.WorkflowTabs().FHDRCount = 3;
    main.WorkflowTabs().FHDRSubfolders = true;
    States().AddState(gsInProcessBracketingCapture);
    States().AddState(gsCamBusy);
    std::vector<int> selected;
    Shoot(3, false, [&main, &selected] {
        selected.push_back(main.WorkflowTabs().FHDRItemIndex);
        return States().InState(gsInProcessBracketingCapture);
    });
    EXPECT_EQ(selected, (std::vector<int>{1, 2, 2}));
    EXPECT_FALSE(States().InState(gsCamBusy));
    EXPECT_FALSE(main.ImageStorage()->FIsBracketing);
    const QStringList filed = Filed();
    ASSERT_EQ(filed.size(), 3);
    EXPECT_TRUE(filed.first().startsWith(QStringLiteral("Bracket_"))) << filed.first().toStdString();
}

TEST_F(WorkflowCounting, ATimeLapseWithChainedHdrEndsAfterEveryIntervalsSeries)
{
    TfrmMain &main = Main();
    main.WorkflowTabs().FTLHDR = true;
    main.WorkflowTabs().FTLSubfolders = false; // the first start's profile ticks it
    main.WorkflowTabs().FHDRCount = 2;
    main.WorkflowTabs().FHDRSubfolders = true; // chained, the series keep the time-lapse's folder
    main.FTLTotalToShoot = 2;
    States().RemoveAddState(gsWorkflowTLCaptureInActive, gsWorkflowTLCaptureActive);
    States().AddState(gsCamBusy);
    Shoot(4, false, [] { return States().InState(gsWorkflowTLCaptureActive); });
    EXPECT_TRUE(States().InState(gsWorkflowTLCaptureInActive));
    EXPECT_FALSE(States().InState(gsCamBusy));
    EXPECT_FALSE(main.ImageStorage()->FIsTLing);
    for (const QString &file : Filed())
        EXPECT_TRUE(file.startsWith(QStringLiteral("TimelapseHDR/"))) << file.toStdString();
}

} // namespace
