/*
 * Checks a loader that decodes full pictures in tasks of its own and answers with signals on the
 * main thread. Decode is tried directly first, for turned pictures, failures and file types it
 * leaves alone. The task tests then replace the loader's wait with a gate that holds every task
 * until its number is released, so the test decides in which order they finish. A finished task
 * raises Loaded or Failed and then Ended; one that is stopped raises no Ended.
 */
#include "catalogue/views/brxTFullImageLoader.h"

#include "tests/catalogue/thumbnails/ThumbnailSamples.h"
#include "tests/catalogue/views/LoaderGate.h"
#include "tests/catalogue/views/SamplePictureSides.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaitFor.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

TEST(brxTFullImageLoader, DecodesJpegsAndTheJpegsInsideRawFilesTurnedByTheRotationText)
{
    const vtest::TempFolder files;
    const QByteArray jpeg = vtest::SampleJpeg(vtest::SamplePicture(QSize(120, 80)), vtest::TSampleShot(), 95);
    const QString jpg = files.Write("a.jpg", jpeg);
    // The capital extensions check that the file type is recognised whatever the case.
    const QString upper = files.Write("b.JPG", jpeg);
    const QString nef = files.Write("c.nef", vtest::SampleRaw(true, QSize(96, 64), vtest::TSampleShot()));
    const QString cr2 = files.Write("d.CR2", vtest::SampleRaw(false, QSize(96, 64), vtest::TSampleShot()));
    // The sample picture has its dark band at the top, so the side where the band ends up shows
    // the direction of the turn, which the size cannot. "rotate -90" makes 120 x 80 into 80 x 120
    // with the band at the right, a clockwise turn; "rotate +90" brings it to the left.
    const struct
    {
        QString FPath;
        const char *FRotation;
        QSize FSize;
        vtest::TBandSide FBand; // only checked for the sample picture
    } cases[] = {
        {jpg, "none", {120, 80}, vtest::TBandSide::Top},
        {jpg, "", {120, 80}, vtest::TBandSide::Top},
        {jpg, "rotate -90", {80, 120}, vtest::TBandSide::Right},
        {jpg, "rotate 180", {120, 80}, vtest::TBandSide::Bottom},
        {jpg, "rotate +90", {80, 120}, vtest::TBandSide::Left},
        {jpg, "Rotate 180", {120, 80}, vtest::TBandSide::Top}, // exact lower-case texts only
        {upper, "rotate 180", {120, 80}, vtest::TBandSide::Bottom},
        {nef, "none", {96, 64}, vtest::TBandSide::None},
        {nef, "rotate -90", {64, 96}, vtest::TBandSide::None},
        {cr2, "rotate +90", {64, 96}, vtest::TBandSide::None},
    };
    for (const auto &c : cases) {
        const std::optional<QImage> image = brxTFullImageLoader::Decode(c.FPath, QString::fromLatin1(c.FRotation));
        ASSERT_TRUE(image.has_value()) << c.FPath.toStdString() << " " << c.FRotation;
        EXPECT_EQ(image->size(), c.FSize) << c.FPath.toStdString() << " " << c.FRotation;
        if (c.FPath == jpg || c.FPath == upper) {
            EXPECT_EQ(vtest::DarkBandSide(*image), c.FBand) << c.FRotation;
        }
    }
}

TEST(brxTFullImageLoader, UnreadableFilesFailAndOtherTypesGiveNoPicture)
{
    const vtest::TempFolder files;
    // Two outcomes are kept apart: a file that cannot be read or decoded gives no value, while a
    // type the loader does not handle gives a value holding a null image.
    const struct
    {
        const char *FWhat;
        QString FPath;
        bool FFails;
    } cases[] = {
        {"missing", files.File("gone.jpg"), true},
        {"not a JPEG", files.Write("x.jpg", "x"), true},
        {"a raw file without preview", files.Write("x.nef", QByteArray(200, 'x')), true},
        {"cut short", files.Write("short.jpg", vtest::SampleJpeg(vtest::SamplePicture(QSize(40, 30)), {}).left(20)), true},
        {"a type it does not decode", files.Write("x.tif", "II*"), false},
        {"a movie", files.Write("x.mov", "moov"), false},
    };
    for (const auto &c : cases) {
        const std::optional<QImage> image = brxTFullImageLoader::Decode(c.FPath, "none");
        EXPECT_EQ(!image.has_value(), c.FFails) << c.FWhat;
        if (image) {
            EXPECT_TRUE(image->isNull()) << c.FWhat;
        }
    }
}

TEST(brxTFullImageLoader, TasksAnswerOnTheMainThreadInTheOrderTheyFinish)
{
    const vtest::TempFolder files;
    const QString good = files.Write("good.jpg", vtest::SampleJpeg(vtest::SamplePicture(QSize(40, 30)), {}));
    const QString bad = files.File("bad.jpg");
    // Declared before the loader and so destroyed after it, as the loader's tasks wait through
    // this gate.
    vtest::LoaderGate gate;
    brxTFullImageLoader loader;
    loader.SetWait(gate.Wait());
    std::vector<std::string> log;
    QObject::connect(&loader, &brxTFullImageLoader::Loaded, [&](quint64 ATask, const QString &APath, const QImage &AImage) {
        // The connection names no receiver object, so the lambda runs in the thread that emits.
        // The check therefore proves that the loader itself has moved to the main thread, and the
        // log needs no lock.
        EXPECT_EQ(QThread::currentThread(), qApp->thread());
        log.push_back("loaded " + std::to_string(ATask) + " " + QFileInfo(APath).fileName().toStdString() + " "
                      + std::to_string(AImage.width()));
    });
    QObject::connect(&loader, &brxTFullImageLoader::Failed, [&](quint64 ATask, const QString &APath) {
        log.push_back("failed " + std::to_string(ATask) + " " + QFileInfo(APath).fileName().toStdString());
    });
    QObject::connect(&loader, &brxTFullImageLoader::Ended, [&](quint64 ATask) { log.push_back("ended " + std::to_string(ATask)); });

    EXPECT_EQ(loader.Load(good, "none"), 1u);
    // The next task is started only after this one has reached the gate, so arrival order and task
    // numbers agree.
    ASSERT_TRUE(vtest::WaitFor([&] { return gate.Arrived() == 1; }));
    EXPECT_EQ(loader.Load(bad, "none"), 2u);
    ASSERT_TRUE(vtest::WaitFor([&] { return gate.Arrived() == 2; }));
    EXPECT_EQ(loader.Load(good, "rotate -90"), 3u);
    ASSERT_TRUE(vtest::WaitFor([&] { return gate.Arrived() == 3; }));
    EXPECT_EQ(loader.Running(), 3);

    gate.Release(3);
    // Waiting for the count to fall before the next release keeps the answers from overtaking each
    // other.
    ASSERT_TRUE(vtest::WaitFor([&] { return loader.Running() == 2; }));
    gate.Release(2);
    ASSERT_TRUE(vtest::WaitFor([&] { return loader.Running() == 1; }));
    gate.Release(1);
    ASSERT_TRUE(vtest::WaitFor([&] { return loader.Running() == 0; }));
    // Task 3 reports a width of 30 because its 40 x 30 picture was turned by a quarter; task 1
    // keeps 40.
    EXPECT_EQ(log, (std::vector<std::string>{"loaded 3 good.jpg 30", "ended 3", "failed 2 bad.jpg", "ended 2",
                                             "loaded 1 good.jpg 40", "ended 1"}));
}

TEST(brxTFullImageLoader, GoingAwayStopsTheWaitsAndLeavesNoThreadBehind)
{
    const vtest::TempFolder files;
    const QString good = files.Write("good.jpg", vtest::SampleJpeg(vtest::SamplePicture(QSize(40, 30)), {}));
    vtest::LoaderGate gate; // never released: only the stop lets the tasks go
    int answers = 0;
    {
        // Destroyed at the end of this block while both tasks still wait, so its destructor has to
        // end the waits.
        brxTFullImageLoader loader;
        loader.SetWait(gate.Wait());
        QObject::connect(&loader, &brxTFullImageLoader::Ended, [&] { ++answers; });
        loader.Load(good, "none");
        loader.Load(good, "none");
        // Both tasks have to be inside the wait, or the stop would not be put to the test.
        ASSERT_TRUE(vtest::WaitFor([&] { return gate.Arrived() == 2; }));
    }
    // Runs what is still queued for this thread, so that a late answer would be counted before the
    // check.
    QCoreApplication::processEvents();
    EXPECT_EQ(answers, 0) << "a stopped task answers nothing";
}

} // namespace
