/*
 * These tests drive brxTThumbnailProcessor from start to end on sample files, then compare its
 * answers and the stored rows with values worked out separately. A test gets a wired processor
 * from Make, may still change its settings, calls Startup, adds paths and waits. The signals fill
 * the fixture's FAnswers, FDebug and two counters, and the checks read those records. Tests that
 * end the run themselves call ShutDown and then WaitForEnd before their last checks.
 */
#include "camera/core/TThreadJpeg.h"
#include "catalogue/histogram/brxTHistogram.h"
#include "catalogue/rawpreview/brxRawPreview.h"
#include "catalogue/thumbnails/brxTThumbnailProcessor.h"
#include "tests/catalogue/thumbnails/ThumbnailDbFixture.h"
#include "tests/catalogue/thumbnails/ThumbnailSamples.h"

#include <QFile>

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <map>
#include <memory>
#include <set>

namespace {

using vtest::TSampleShot;
using vtest::WaitFor;

// A processor on the fixture's repository that records everything it says.
class ThumbnailPipeline : public vtest::ThumbnailDbFixture
{
protected:
    // Returns a processor that is connected but not started, so a test can still change Settings()
    // before Startup. The lambdas write into the fixture through this, so the processor must not
    // outlive it; tests keep it in a local pointer.
    std::unique_ptr<brxTThumbnailProcessor> Make(int AMaxThreads, const QString &ADatabase = QString())
    {
        auto processor = std::make_unique<brxTThumbnailProcessor>();
        processor->Settings().FMaxThreads = AMaxThreads;
        processor->Settings().FDatabase = FDb.Factory().Info();
        processor->Settings().FMapFile = FFiles.File("no-map.ini");
        // The fixture's whole connection info is copied first, then only the database name is
        // replaced. The test is for null, not empty, so an empty but non-null string would also
        // replace the name.
        if (!ADatabase.isNull())
            processor->Settings().FDatabase.FDatabase = ADatabase;
        // No context object is given to these connects, so Qt runs each lambda directly in the
        // thread that emits the signal.
        QObject::connect(processor.get(), &brxTThumbnailProcessor::OnEvent,
                         [this](const brxTThumbnailProcessItem &AItem) { FAnswers.push_back(AItem); });
        QObject::connect(processor.get(), &brxTThumbnailProcessor::OnDebug,
                         [this](const QString &AText) { FDebug << AText; });
        QObject::connect(processor.get(), &brxTThumbnailProcessor::OnQueueEmpty, [this] { ++FQueueEmpty; });
        QObject::connect(processor.get(), &brxTThumbnailProcessor::DispatcherEnded, [this] { ++FEnded; });
        return processor;
    }

    // Asks the processor itself rather than FEnded, which leaves tests free to check separately
    // that DispatcherEnded came exactly once.
    bool WaitForEnd(brxTThumbnailProcessor &AProcessor)
    {
        return WaitFor([&] { return !AProcessor.HasDispatcher(); });
    }

    // Kept in order of arrival; the overtaking test relies on this.
    std::vector<brxTThumbnailProcessItem> FAnswers;
    QStringList FDebug;
    int FQueueEmpty = 0;
    int FEnded = 0;
};

TEST_F(ThumbnailPipeline, AFolderOfJpegsAndRawsIsBakedByThreeWorkers)
{
    struct TFile
    {
        QString Path;
        // For a plain JPEG this is the file itself, for a raw file the JPEG embedded in it.
        // Expected size and histogram both come from these bytes.
        QByteArray Preview; // the JPEG the bake decodes
        QString Model;
    };
    std::vector<TFile> files;
    // Big enough that one worker cannot finish the folder before the others are ready.
    for (int i = 0; i < 12; ++i) {
        // Width and model change with each file, from 2400 and D800 up to 2840 and D811, so a row
        // stored under the wrong path shows up.
        TSampleShot shot;
        shot.FModel = QStringLiteral("NIKON D%1").arg(800 + i);
        const QByteArray jpeg = vtest::SampleJpeg(vtest::SamplePicture(QSize(2400 + 40 * i, 1600)), shot);
        files.push_back({FFiles.Write(QStringLiteral("folder/DSC_%1.jpg").arg(i), jpeg), jpeg, shot.FModel});
    }
    for (int i = 0; i < 3; ++i) {
        for (const bool nef : {true, false}) {
            TSampleShot shot;
            shot.FMake = nef ? "NIKON CORPORATION" : "Canon";
            shot.FModel = nef ? "NIKON Z 7" : "Canon EOS R5";
            const QByteArray raw = vtest::SampleRaw(nef, QSize(1800, 1200), shot);
            const QString path =
                FFiles.Write(QStringLiteral("folder/RAW_%1.%2").arg(i).arg(nef ? "nef" : "cr2"), raw);
            QByteArray embedded;
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            nef ? ExtractNEFJPEGPreview(file, embedded) : ExtractCR2JPEGPreview(file, embedded);
            files.push_back({path, embedded, shot.FModel});
        }
    }

    auto processor = Make(3);
    ASSERT_TRUE(processor->Startup());
    for (const TFile &file : files)
        ASSERT_TRUE(processor->Add(file.Path, false, 0, 0));
    ASSERT_TRUE(WaitFor([&] { return FAnswers.size() == files.size(); }));
    // Waited for separately, because having all 18 answers does not prove that the signal has
    // arrived too.
    EXPECT_TRUE(WaitFor([&] { return FQueueEmpty == 1; }));

    std::set<qint64> workers;
    for (const brxTThumbnailProcessItem &answer : FAnswers) {
        EXPECT_TRUE(answer.FBakeSuccess) << answer.FLastDebugMsg.toStdString();
        EXPECT_EQ(answer.FDBResultType, 1);
        workers.insert(answer.FOTLRegisteredTask);
    }
    // Two is enough: scheduling may leave one of the three workers without a file.
    EXPECT_GE(workers.size(), 2u) << "three workers share the folder";
    for (const TFile &file : files) {
        SCOPED_TRACE(file.Path.toStdString());
        const auto row = Row(file.Path);
        ASSERT_TRUE(row);
        const QSize size = [&] {
            TThreadJpeg jpeg;
            jpeg.LoadFromData(file.Preview, 1);
            return jpeg.Bitmap().size();
        }();
        EXPECT_EQ((*row)["EXIF_WIDTH"].toInt(), size.width());
        EXPECT_EQ((*row)["EXIF_HEIGHT"].toInt(), size.height());
        EXPECT_EQ((*row)["EXIF_CAMERA_MODEL"].toString(), file.Model);
        const QImage preview = DecodeBlob((*row)["PREVIEW"]);
        const QImage thumb = DecodeBlob((*row)["THUMB"]);
        EXPECT_EQ(preview.width(), 512);
        // Integer division drops the fraction: a 2400 by 1600 picture gives 512 * 1600 / 2400 =
        // 341.
        EXPECT_EQ(preview.height(), 512 * size.height() / size.width());
        EXPECT_EQ(thumb.width(), 100);
        TThreadJpeg decoded;
        // A histogram depends on the decoded pixels, so the second argument must follow the same
        // 80000 byte limit as the bake. The size above is read with 1 whatever the length.
        ASSERT_TRUE(decoded.LoadFromData(file.Preview, file.Preview.size() < 80000 ? 1 : 8));
        brxTHistogram histogram;
        histogram.Calc(decoded.Bitmap());
        EXPECT_EQ((*row)["HISTOGRAM"].toByteArray(), histogram.RawText());
    }

    processor->ShutDown();
    ASSERT_TRUE(WaitForEnd(*processor));
    EXPECT_EQ(FEnded, 1);
    // Checked again after the end, since shutting down must not report a second empty queue.
    EXPECT_EQ(FQueueEmpty, 1);
    EXPECT_FALSE(processor->Add(files.front().Path, true, 0, 1)) << "nothing is queued after the end";
}

TEST_F(ThumbnailPipeline, ACaptureOvertakesFiveHundredQueuedFilesAndShutDownFreesTheRest)
{
    const QByteArray jpeg = vtest::SampleJpeg(vtest::SamplePicture(QSize(120, 80)), TSampleShot());
    QStringList folder;
    // Zero padding makes names such as 007.jpg, and the list index equals the order of adding.
    for (int i = 0; i < 500; ++i)
        folder << FFiles.Write(QStringLiteral("f/%1.jpg").arg(i, 3, 10, QLatin1Char('0')), jpeg);
    const QString capture = FFiles.Write("f/capture.jpg", jpeg);

    // Taken before any item exists; the inner scope then destroys the processor before the count
    // is compared.
    const int liveBefore = brxTThumbnailProcessItem::LiveCount();
    {
        auto processor = Make(1);
        ASSERT_TRUE(processor->Startup());
        for (const QString &path : folder)
            processor->Add(path, false, 0, 0);
        processor->Add(capture, true, 0, 1);
        ASSERT_TRUE(WaitFor([&] {
            return std::any_of(FAnswers.begin(), FAnswers.end(),
                               [&](const auto &A) { return A.FFullPath == capture; });
        }));
        // Whatever was handed out before the capture arrived came first, in folder order;
        // the capture then overtook every file still waiting.
        std::size_t k = 0;
        // The wait above guarantees that the capture is in the list, which is what stops this
        // loop.
        while (FAnswers[k].FFullPath != capture) {
            EXPECT_EQ(FAnswers[k].FFullPath, folder[qsizetype(k)]);
            ++k;
        }
        EXPECT_LT(k, 500u) << "the capture must have been queued behind waiting files";
        // The capture does not count itself. With three folder files answered before it, k is 3
        // and 497 remain.
        EXPECT_EQ(FAnswers[k].FRemaining, 500 - int(k));
        EXPECT_TRUE(FAnswers[k].FBakeSuccess);

        processor->ShutDown();
        ASSERT_TRUE(WaitForEnd(*processor));
        EXPECT_LT(FAnswers.size(), 501u) << "queued files are dropped, not baked";
        const std::size_t answered = FAnswers.size();
        // The capture takes one slot, so later answers sit one place behind the folder: with k at
        // 3, answer 4 is folder[3].
        for (std::size_t i = k + 1; i < answered; ++i)
            EXPECT_EQ(FAnswers[i].FFullPath, folder[qsizetype(i - 1)]);
        EXPECT_EQ(RowCount(), int(answered));
    }
    // Recorded answers are items held by value, so they must go before the live count can return
    // to its start.
    FAnswers.clear();
    EXPECT_EQ(brxTThumbnailProcessItem::LiveCount(), liveBefore);
}

TEST_F(ThumbnailPipeline, AWorkerWithoutItsDatabaseSaysWhyAndThePipelineStillEnds)
{
    const QString jpegPath =
        FFiles.Write("x.jpg", vtest::SampleJpeg(vtest::SamplePicture(QSize(100, 80)), TSampleShot()));
    auto processor = Make(2, FFiles.File("missing.fdb"));
    processor->Settings().FDebug = false; // the reason is told even without debug lines
    ASSERT_TRUE(processor->Startup());
    ASSERT_TRUE(processor->Add(jpegPath, true, 0, 1));
    // Two workers are asked for, so at least two lines are awaited. The queued file never gets an
    // answer.
    ASSERT_TRUE(WaitFor([&] { return FDebug.size() >= 2; }));
    for (const QString &line : FDebug)
        EXPECT_TRUE(line.contains("missing.fdb")) << line.toStdString();
    processor->ShutDown();
    ASSERT_TRUE(WaitForEnd(*processor));
    EXPECT_TRUE(FAnswers.empty());
    EXPECT_EQ(FEnded, 1);
}

TEST_F(ThumbnailPipeline, NoWorkersAskedStillBakesWithOneAndTheQueueEmptiesOnce)
{
    const QByteArray jpeg = vtest::SampleJpeg(vtest::SamplePicture(QSize(100, 80)), TSampleShot());
    auto processor = Make(0);
    processor->Settings().FDebug = true;
    ASSERT_TRUE(processor->Startup());
    // Startup raises the zero to one and writes it back into the settings.
    EXPECT_EQ(processor->Settings().FMaxThreads, 1);
    for (int i = 0; i < 8; ++i)
        processor->Add(FFiles.Write(QStringLiteral("y%1.jpg").arg(i), jpeg), true, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return FAnswers.size() == 8; }));
    EXPECT_TRUE(FAnswers.front().FBakeSuccess);
    // Debug lines name the worker thread and the step.
    EXPECT_TRUE(
        FDebug.contains(QRegularExpression(R"(^ThumbnailProcessItemWorker \[\d+\]\. Bake\..*y0\.jpg$)")));
    processor->ShutDown();
    ASSERT_TRUE(WaitForEnd(*processor));
    // One worker is idle between every two items; only the end of the work is an empty queue.
    EXPECT_EQ(FQueueEmpty, 1);
}

TEST_F(ThumbnailPipeline, FailedAndSkippedItemsComeBackWithoutQueueEmpty)
{
    // Only the path is made and nothing is written there, so the bake stops at its file attribute
    // check.
    const QString missing = FFiles.File("nothing.jpg");
    auto processor = Make(1);
    ASSERT_TRUE(processor->Startup());
    processor->Add(missing, true, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return FAnswers.size() == 1; }));
    EXPECT_FALSE(FAnswers.front().FBakeSuccess);
    EXPECT_EQ(FAnswers.front().FLastDebugMsg, "Bake.FileSizeAndModifiedCheck.GetFileAttributesEx.Fail");
    processor->ShutDown();
    ASSERT_TRUE(WaitForEnd(*processor));
    // Read after the dispatcher has ended, so a late signal would have been counted.
    EXPECT_EQ(FQueueEmpty, 0);
}

// Leaves out ShutDown on purpose: the destructor alone has to stop the workers and free the items
// still queued.
TEST_F(ThumbnailPipeline, DestroyingARunningProcessorEndsItsThreads)
{
    const QByteArray jpeg = vtest::SampleJpeg(vtest::SamplePicture(QSize(120, 80)), TSampleShot());
    const int liveBefore = brxTThumbnailProcessItem::LiveCount();
    {
        auto processor = Make(2);
        ASSERT_TRUE(processor->Startup());
        for (int i = 0; i < 50; ++i)
            processor->Add(FFiles.Write(QStringLiteral("d/%1.jpg").arg(i), jpeg), false, 0, 0);
    }
    // FAnswers is not cleared here, so a recorded answer would also keep the count above its
    // start.
    EXPECT_EQ(brxTThumbnailProcessItem::LiveCount(), liveBefore);
}

} // namespace
