// The onion skin's loader: every file kind it reads, the turns, and every kind of file it
// must refuse without a crash or half a picture.
#include "camera/core/TThreadJpeg.h"
#include "liveview/loader/brxTImageLoaderThread.h"
#include "liveview/overlays/BRXGR32OverlayOnionSkin.h"
#include "liveview/viewer/brxTImageViewer.h"
#include "platform/qt/brxThreadHandOff.h"
#include "simulators/rig/SimRigCapture.h"
#include "tests/liveview/overlays/OverlaySamples.h"
#include "tests/liveview/viewer/ViewerSamples.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <functional>

using namespace vtest;

namespace {

// The buffer writes straight into the byte array through its pointer, so the array is declared
// first and outlives it. The format name, not a file name, picks Qt's writer.
QByteArray Encoded(const QImage &AImage, const char *AFormat)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    AImage.save(&buffer, AFormat);
    return bytes;
}

QByteArray Jpeg(const QImage &AImage)
{
    TThreadJpeg jpeg;
    jpeg.SetBitmap(AImage);
    return jpeg.SaveToData(90);
}

// The maker text follows the raw kind: NEF gets the Nikon name and every other kind gets Canon.
// The returned array holds its own copy of the bytes, since the vector is gone once the function
// returns.
QByteArray RawFile(SimRigCapture::RawKind AKind, int AWidth, int AHeight)
{
    SimRigShotInfo shot;
    shot.FMake = AKind == SimRigCapture::RawKind::NEF ? "NIKON CORPORATION" : "Canon";
    shot.FModel = "Simulated";
    shot.FDateTime = "2024:05:17 14:30:12";
    const std::vector<std::uint8_t> raw = SimRigCapture::Raw(AKind, SimRigView(), shot, AWidth, AHeight);
    return QByteArray(reinterpret_cast<const char *>(raw.data()), qsizetype(raw.size()));
}

// Red top-left, green top-right, blue bottom-left, yellow bottom-right.
const QImage Quadrants = QuadrantFrame(64, 48);

// Which quadrant colour a pixel is closest to (JPEG colours are only near).
char Quadrant(TColor32 APixel)
{
    // The four tests exclude one another, so their order does not matter: yellow needs green above
    // 200 where red needs it below 60. A pixel of (250, 8, 4) gives R. One of (150, 150, 0) gives
    // '?', which matches no expected letter, so a blurred or wrong colour fails the comparison.
    // Alpha is not looked at.
    const int r = RedComponent(APixel), g = GreenComponent(APixel), b = BlueComponent(APixel);
    if (r > 200 && g > 200 && b < 60)
        return 'Y';
    if (r > 200 && g < 60 && b < 60)
        return 'R';
    if (g > 200 && r < 60 && b < 60)
        return 'G';
    if (b > 200 && r < 60 && g < 60)
        return 'B';
    return '?';
}

// The quadrant colours at the four corners (top-left, top-right, bottom-left, bottom-right).
std::string Corners(const TBitmap32 &ABitmap)
{
    // Samples lie two pixels in from each edge: for 64 x 48 they are columns 2 and 61 and rows 2
    // and 45. This keeps clear of pixel (0, 0), which the transparent PNG case changes.
    const int w = ABitmap.Width() - 3, h = ABitmap.Height() - 3;
    return {Quadrant(ABitmap.Pixel(2, 2)), Quadrant(ABitmap.Pixel(w, 2)), Quadrant(ABitmap.Pixel(2, h)),
            Quadrant(ABitmap.Pixel(w, h))};
}

// Runs one load from start to end and hands back the finished thread object, so callers read its
// results without waiting. The values checked before the start are the "not run yet" state: -1 ms
// and no bitmap. EXPECT is used because gtest's ASSERT macros cannot stand in a function that
// returns a value.
std::unique_ptr<brxTImageLoaderThread> RunLoader(const QString &APath, const QString &ARotation)
{
    auto loader = std::make_unique<brxTImageLoaderThread>(APath, ARotation, true);
    EXPECT_EQ(loader->ElapsedMS(), -1);
    EXPECT_EQ(loader->Bmp(), nullptr);
    loader->start();
    // The join must come before the return, as the callers read the bitmap and the elapsed time at
    // once from their own thread.
    brx::JoinThread(*loader);
    return loader;
}

} // namespace

TEST(brxTImageLoaderThreadTest, DecodesEachKindAndTurnsIt)
{
    struct TCase
    {
        const char *Name;
        const char *File;
        // A function rather than bytes, so a case's picture is encoded when its turn comes and not
        // while the table is built.
        std::function<QByteArray()> Bytes;
        QString Rotation;
        QSize Size;
        // Expected letters in the order of the Corners function; an empty string skips the check.
        std::string Corners;
        TDrawMode DrawMode;
    };
    // The letters follow from turning RGBY. Clockwise, the bottom-left blue moves to the top left,
    // red to the top right, yellow to the bottom left and green to the bottom right, which reads
    // BRYG. Counter-clockwise gives GYRB and a half turn reverses the string to YBGR. The raw
    // cases have no letters because their picture is the simulator's view, not the quadrants.
    const TCase cases[] = {
        {"JPEG, level", "a.jpg", [] { return Jpeg(Quadrants); }, brxTImageLoaderThread::RotationNormal, {64, 48},
         "RGBY", TDrawMode::dmOpaque},
        {"JPEG, clockwise", "a.jpg", [] { return Jpeg(Quadrants); }, brxTImageLoaderThread::RotateMinus90, {48, 64},
         "BRYG", TDrawMode::dmOpaque},
        {"JPEG, counter-clockwise", "a.jpg", [] { return Jpeg(Quadrants); }, brxTImageLoaderThread::RotatePlus90,
         {48, 64}, "GYRB", TDrawMode::dmOpaque},
        {"JPEG, half turn", "a.jpg", [] { return Jpeg(Quadrants); }, brxTImageLoaderThread::Rotate180, {64, 48},
         "YBGR", TDrawMode::dmOpaque},
        {"an unknown turn text is no turn", "a.jpg", [] { return Jpeg(Quadrants); }, QStringLiteral("Rotate -90"),
         {64, 48}, "RGBY", TDrawMode::dmOpaque},
        {"BMP", "a.bmp", [] { return Encoded(Quadrants.convertToFormat(QImage::Format_RGB32), "BMP"); },
         brxTImageLoaderThread::RotationNormal, {64, 48}, "RGBY", TDrawMode::dmOpaque},
        {"upper-case extension", "A.JPG", [] { return Jpeg(Quadrants); }, brxTImageLoaderThread::RotationNormal,
         {64, 48}, "RGBY", TDrawMode::dmOpaque},
        {"PNG with transparency is drawn blended", "a.PNG",
         [] {
             QImage image = Quadrants.copy();
             // One pixel with alpha 128 of 255 is enough for the case to expect dmBlend; the
             // sampled corners keep their colours.
             image.setPixel(0, 0, 0x80FF0000);
             return Encoded(image, "PNG");
         },
         brxTImageLoaderThread::RotationNormal, {64, 48}, "RGBY", TDrawMode::dmBlend},
        {"opaque PNG", "a.png", [] { return Encoded(Quadrants.convertToFormat(QImage::Format_RGB32), "PNG"); },
         brxTImageLoaderThread::Rotate180, {64, 48}, "YBGR", TDrawMode::dmOpaque},
        {"NEF preview", "a.nef", [] { return RawFile(SimRigCapture::RawKind::NEF, 320, 212); },
         brxTImageLoaderThread::RotatePlus90, {212, 320}, "", TDrawMode::dmOpaque},
        {"CR2 preview", "a.CR2", [] { return RawFile(SimRigCapture::RawKind::CR2, 320, 212); },
         brxTImageLoaderThread::RotationNormal, {320, 212}, "", TDrawMode::dmOpaque},
    };
    const TempFolder folder;
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // Several cases share the name a.jpg, so each file is written just before its own load.
        const QString path = folder.Write(QString::fromLatin1(c.File), c.Bytes());
        const std::unique_ptr<brxTImageLoaderThread> loader = RunLoader(path, c.Rotation);
        EXPECT_EQ(loader->Path(), path);
        // The text is kept as given, even the unknown one that turns nothing.
        EXPECT_EQ(loader->Rotation(), c.Rotation);
        EXPECT_GE(loader->ElapsedMS(), 0);
        // Fatal, because the lines below dereference the bitmap.
        ASSERT_NE(loader->Bmp(), nullptr);
        EXPECT_EQ(QSize(loader->Bmp()->Width(), loader->Bmp()->Height()), c.Size);
        if (!c.Corners.empty()) {
            EXPECT_EQ(Corners(*loader->Bmp()), c.Corners);
        }
        EXPECT_EQ(loader->Bmp()->DrawMode(), c.DrawMode);
    }
}

// Guards the overlay files in the source tree: each must load, be at least 800 pixels wide, and
// the set must hold both draw modes.
TEST(brxTImageLoaderThreadTest, TheShippedOverlaysLoadAsReferences)
{
    const QDir folder(QStringLiteral(VANTORIX_SOURCE_DIR "/data/overlays"));
    const QStringList files = folder.entryList(QDir::Files);
    // Two is the least that can satisfy both checks at the end, since one bitmap has one draw
    // mode.
    ASSERT_GE(files.size(), 2);
    bool transparent = false;
    bool opaque = false;
    for (const QString &file : files) {
        SCOPED_TRACE(file.toStdString());
        // Load is called directly here, so decoding runs on the test's own thread with no start or
        // join.
        const std::unique_ptr<TBitmap32> bmp =
            brxTImageLoaderThread::Load(folder.filePath(file), brxTImageLoaderThread::RotationNormal);
        ASSERT_NE(bmp, nullptr);
        EXPECT_GE(bmp->Width(), 800);
        // The flags gather over the whole folder, so the order of the files does not matter.
        transparent = transparent || bmp->DrawMode() == TDrawMode::dmBlend;
        opaque = opaque || bmp->DrawMode() == TDrawMode::dmOpaque;
    }
    EXPECT_TRUE(transparent) << "a PNG with transparency";
    EXPECT_TRUE(opaque) << "an opaque JPEG";
}

TEST(brxTImageLoaderThreadTest, RefusesWhatItCannotReadWhole)
{
    const QByteArray jpeg = Jpeg(QuadrantFrame(400, 300));
    const QByteArray png = Encoded(QuadrantFrame(400, 300), "PNG");
    QByteArray withoutPreview = RawFile(SimRigCapture::RawKind::NEF, 64, 48);
    withoutPreview.truncate(16); // the header and no directory
    struct TCase
    {
        const char *Name;
        const char *File;
        QByteArray Bytes;
    };
    // The small cuts aim at the end of the format: a JPEG closes with a 2-byte end marker, and a
    // PNG with a 12-byte chunk of length, type and checksum without data. Nearly all picture data
    // is still there in both, so a decoder that tolerates a missing end would fail these cases.
    const TCase cases[] = {
        {"a format the onion skin does not read", "a.tif", Encoded(Quadrants, "TIFF")},
        {"no extension", "picture", jpeg},
        {"a JPEG cut short", "a.jpg", jpeg.left(jpeg.size() * 2 / 3)},
        {"a JPEG without its last bytes", "b.jpg", jpeg.left(jpeg.size() - 2)},
        {"a PNG cut short", "a.png", png.left(png.size() * 2 / 3)},
        {"a PNG without its end chunk", "b.png", png.left(png.size() - 12)},
        {"zero bytes", "c.jpg", QByteArray()},
        {"zero-byte PNG", "c.png", QByteArray()},
        {"no picture at all", "d.jpg", QByteArray("not a picture, just text")},
        {"a bitmap header alone", "e.bmp", QByteArray("BM")},
        {"a raw file without a preview", "a.nef", withoutPreview},
        {"a CR2 that is no TIFF", "a.cr2", QByteArray(100, 'x')},
    };
    const TempFolder folder;
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = folder.Write(QString::fromLatin1(c.File), c.Bytes);
        // A quarter turn is asked for as well, so a refused file must also pass through that
        // request without yielding a bitmap.
        const std::unique_ptr<brxTImageLoaderThread> loader = RunLoader(path, brxTImageLoaderThread::RotateMinus90);
        EXPECT_EQ(loader->Bmp(), nullptr);
        // A failed run still records its time, which tells it apart from a loader that never ran
        // (-1).
        EXPECT_GE(loader->ElapsedMS(), 0);
    }
    // The path is only named and never written, so this covers a file that does not exist.
    EXPECT_EQ(RunLoader(folder.File(QStringLiteral("missing.jpg")), brxTImageLoaderThread::RotationNormal)->Bmp(),
              nullptr);
}

TEST(brxTImageLoaderThreadTest, TheOnionSkinEmptiesItsReferenceOnAFailedLoad)
{
    const TempFolder folder;
    const QString good = folder.Write(QStringLiteral("good.png"), Encoded(Quadrants, "PNG"));
    const QByteArray jpeg = Jpeg(QuadrantFrame(400, 300));
    const QString bad[] = {
        folder.Write(QStringLiteral("cut.jpg"), jpeg.left(jpeg.size() / 2)),
        folder.Write(QStringLiteral("empty.png"), QByteArray()),
        folder.Write(QStringLiteral("picture.tif"), Encoded(Quadrants, "TIFF")),
    };
    brxTImageViewer viewer;
    BRXGR32OverlayOnionSkin *onion = viewer.OnionSkinLayer();
    // Each round loads the good picture first. Without that, an empty reference after the bad file
    // would prove nothing, as it could have been empty all along.
    for (const QString &path : bad) {
        SCOPED_TRACE(path.toStdString());
        ASSERT_TRUE(onion->LoadImage(good));
        ASSERT_TRUE(WaitFor([onion] { return !onion->ImageLoaderActive(); }));
        ASSERT_FALSE(onion->Reference().Empty());
        // True is expected for a bad file too: the result does not report whether decoding worked.
        // That shows later, in the empty reference.
        ASSERT_TRUE(onion->LoadImage(path));
        EXPECT_TRUE(onion->ImageLoaderActive());
        ASSERT_TRUE(WaitFor([onion] { return !onion->ImageLoaderActive(); }));
        EXPECT_TRUE(onion->Reference().Empty());
        // The finished thread must be let go after a failure as well, not just marked inactive.
        EXPECT_EQ(onion->LoaderThread(), nullptr);
    }
}

// Takes a 24-megapixel picture through the layer, from rotation number to turned reference.
TEST(brxTImageLoaderThreadTest, ALargeJpegTurnedClockwise)
{
    const TempFolder folder;
    const QString path = folder.Write(QStringLiteral("large.jpg"), Jpeg(QuadrantFrame(6000, 4000)));
    brxTImageViewer viewer;
    BRXGR32OverlayOnionSkin *onion = viewer.OnionSkinLayer();
    // The turn is set before the file is named, so the load that follows must pick it up; number 2
    // stands for the clockwise text.
    onion->SetRotation(2);
    EXPECT_EQ(onion->RotationText(), brxTImageLoaderThread::RotateMinus90);
    EXPECT_FALSE(onion->ImageLoaderActive()) << "no file yet: nothing to load";
    ASSERT_TRUE(onion->LoadImage(path));
    ASSERT_TRUE(WaitFor([onion] { return !onion->ImageLoaderActive(); }));
    // A quarter turn swaps the sides, 6000 x 4000 to 4000 x 6000. These checks are fatal so that
    // the corners are not sampled from a bitmap of the wrong size.
    ASSERT_EQ(onion->Reference().Width(), 4000);
    ASSERT_EQ(onion->Reference().Height(), 6000);
    EXPECT_EQ(Corners(onion->Reference()), "BRYG") << "the top row became the right column";
}
