/*
 * Files captures into temporary folders with brxTCaptureWriter and checks what is on disk
 * afterwards. Save puts the bytes under a temporary name, adds the metadata and then moves the
 * file to its final name; its result says where the bytes ended up and which steps failed. Mirror
 * takes that path and copies the capture, with its sidecar where it has one, to a second folder.
 * The tests stop these steps at different points and check that no existing file is overwritten.
 */
#include "catalogue/storage/brxTCaptureWriter.h"
#include "catalogue/storage/brxTImageStorage.h"

#include "tests/catalogue/metadata/CaptureSamples.h"
#include "tests/support/TempFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened reads as empty, so a comparison of two files proves something only
// if one of them is known to exist.
QByteArray ReadFile(const QString &APath)
{
    QFile f(APath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The first pattern has no dot because that ending is put straight after the full name, as in
// "IMG_0003.jpgvzntmp".
QStringList Leftovers(const QString &AFolder)
{
    return QDir(AFolder).entryList({QStringLiteral("*vzntmp"), QStringLiteral("*.brxtmp")}, QDir::Files);
}

class CaptureWriter : public ::testing::Test
{
protected:
    // The city gives Save a text to write into each capture, and the first test looks for it in
    // the finished file.
    CaptureWriter()
    {
        FStorage.FAppTitle = QStringLiteral("VantorixCanon");
        FStorage.FMetaIPTCCity = QStringLiteral("Berlin");
    }

    QString Folder() const { return FFolder.Path() + QLatin1Char('/'); }

    vtest::TempFolder FFolder;
    brxTImageStorage FStorage;
};

TEST_F(CaptureWriter, CaptureGetsItsMetadataAndItsFinalName)
{
    const auto result = brxTCaptureWriter::Save(FStorage, Folder(), QStringLiteral("IMG_0001"),
                                                QStringLiteral("jpg"), vtest::CameraJpeg());
    EXPECT_TRUE(result.Saved()) << result.FErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(result.FPath, Folder() + QStringLiteral("IMG_0001.jpg"));
    // Read from the file under its final name, so the text must have been written into the same
    // bytes that were moved.
    EXPECT_TRUE(vtest::Exiftool({QStringLiteral("-IPTC:City"), result.FPath}).contains("Berlin"));
    EXPECT_TRUE(Leftovers(FFolder.Path()).isEmpty());
}

TEST_F(CaptureWriter, MetadataFailureIsReportedAndTheCaptureStillGetsItsName)
{
    // Begins like a JPEG but holds no picture, so storing the bytes works and writing metadata
    // into them does not.
    const QByteArray notJpeg("\xFF\xD8 truncated", 12);
    const auto result = brxTCaptureWriter::Save(FStorage, Folder(), QStringLiteral("IMG_0002"),
                                                QStringLiteral("jpg"), notJpeg);
    // An error in the list does not mean that the capture is lost: the metadata step failed, yet
    // the move after it still took place.
    ASSERT_EQ(result.FErrors.size(), 1);
    EXPECT_TRUE(result.FErrors.first().startsWith(QStringLiteral("Unable to save metadata.")));
    EXPECT_EQ(result.FPath, Folder() + QStringLiteral("IMG_0002.jpg"));
    EXPECT_EQ(ReadFile(result.FPath), notJpeg);
    EXPECT_TRUE(Leftovers(FFolder.Path()).isEmpty());
}

TEST_F(CaptureWriter, AnExistingFileIsNeverReplaced)
{
    const QString existing = FFolder.Write(QStringLiteral("IMG_0003.jpg"), "earlier capture");
    const QByteArray bytes = vtest::CameraJpeg();
    const auto result =
        brxTCaptureWriter::Save(FStorage, Folder(), QStringLiteral("IMG_0003"), QStringLiteral("jpg"), bytes);
    EXPECT_FALSE(result.Saved());
    // Looks at the last error because the move is the final step, and an earlier step may add an
    // entry of its own.
    EXPECT_TRUE(result.FErrors.last().startsWith(QStringLiteral("Unable to save rename file.")));
    EXPECT_EQ(ReadFile(existing), QByteArray("earlier capture"));
    // The new capture is kept under its temporary name.
    EXPECT_EQ(result.FPath, existing + QStringLiteral("vzntmp"));
    // Only asks for some content: the metadata goes in before the move, so the bytes need not
    // equal the input any more.
    EXPECT_FALSE(ReadFile(result.FPath).isEmpty());
}

TEST_F(CaptureWriter, MissingFolderIsReported)
{
    const auto result = brxTCaptureWriter::Save(FStorage, Folder() + QStringLiteral("missing/"),
                                                QStringLiteral("IMG_0004"), QStringLiteral("jpg"), "x");
    // An empty path says that nothing was stored, unlike a failed move, where the path names the
    // temporary file.
    EXPECT_TRUE(result.FPath.isEmpty());
    ASSERT_EQ(result.FErrors.size(), 1);
    EXPECT_TRUE(result.FErrors.first().startsWith(QStringLiteral("Unable to save image.")));
}

TEST_F(CaptureWriter, MirrorCopiesCaptureAndSidecarWithoutReplacingEither)
{
    const auto result = brxTCaptureWriter::Save(FStorage, Folder(), QStringLiteral("IMG_0005"),
                                                QStringLiteral("cr2"), vtest::CanonRaw());
    ASSERT_TRUE(result.Saved()) << result.FErrors.join(QLatin1Char('\n')).toStdString();
    // Needed for the comparison further down: if neither sidecar existed, both would read as empty
    // and match.
    ASSERT_TRUE(QFile::exists(Folder() + QStringLiteral("IMG_0005.xmp")));

    vtest::TempFolder mirror;
    EXPECT_TRUE(brxTCaptureWriter::Mirror(result.FPath, mirror.Path()).isEmpty());
    // The raw file is byte for byte the input, since its metadata went into the .xmp beside it.
    EXPECT_EQ(ReadFile(mirror.File(QStringLiteral("IMG_0005.cr2"))), vtest::CanonRaw());
    EXPECT_EQ(ReadFile(mirror.File(QStringLiteral("IMG_0005.xmp"))),
              ReadFile(Folder() + QStringLiteral("IMG_0005.xmp")));

    // A sidecar of another file in the mirror is left whole.
    vtest::TempFolder other;
    const QString foreign = other.Write(QStringLiteral("IMG_0005.xmp"), "<old/>");
    const QStringList sidecarErrors = brxTCaptureWriter::Mirror(result.FPath, other.Path());
    // One error, for the sidecar alone: the capture is copied all the same, as the check of the
    // .cr2 below shows.
    ASSERT_EQ(sidecarErrors.size(), 1);
    EXPECT_TRUE(
        sidecarErrors.first().startsWith(QStringLiteral("Unable to save rename mirror sidecar file.")));
    EXPECT_EQ(ReadFile(foreign), QByteArray("<old/>"));
    EXPECT_EQ(ReadFile(other.File(QStringLiteral("IMG_0005.cr2"))), vtest::CanonRaw());

    // A second mirror run finds the capture there and leaves it alone.
    mirror.Write(QStringLiteral("IMG_0005.cr2"), "other");
    // The capture in the mirror now has other content, so an overwrite would be noticed. The
    // sidecar of the first run is still there too, yet the one error returned is about the
    // capture.
    const QStringList errors = brxTCaptureWriter::Mirror(result.FPath, mirror.Path());
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().startsWith(QStringLiteral("Unable to save rename mirror file.")));
    EXPECT_EQ(ReadFile(mirror.File(QStringLiteral("IMG_0005.cr2"))), QByteArray("other"));
    // After a refused move Mirror removes its temporary copy, whereas Save keeps its own: here the
    // original still lies in the capture folder.
    EXPECT_TRUE(Leftovers(mirror.Path()).isEmpty());
    EXPECT_TRUE(Leftovers(other.Path()).isEmpty());
}

// A JPEG carries its metadata inside: an ".xmp" of its name belongs to another file and is
// not taken along.
TEST_F(CaptureWriter, AJpegsMirrorCopyTakesNoSidecarAlong)
{
    FFolder.Write(QStringLiteral("IMG_0006.xmp"), "<of IMG_0006.nef/>");
    const auto result = brxTCaptureWriter::Save(FStorage, Folder(), QStringLiteral("IMG_0006"),
                                                QStringLiteral("jpg"), vtest::CameraJpeg());
    ASSERT_TRUE(result.Saved());
    vtest::TempFolder mirror;
    EXPECT_TRUE(brxTCaptureWriter::Mirror(result.FPath, mirror.Path()).isEmpty());
    // Compares the complete listing, so a sidecar or a temporary file left behind would both fail.
    EXPECT_EQ(QDir(mirror.Path()).entryList(QDir::Files), QStringList{QStringLiteral("IMG_0006.jpg")});
}

// A leftover temporary file of the capture's name is never opened, let alone emptied.
TEST_F(CaptureWriter, AnExistingTemporaryFileIsNeverTruncated)
{
    const QString leftover = FFolder.Write(QStringLiteral("IMG_0007.jpgvzntmp"), "left by a killed run");
    const auto result = brxTCaptureWriter::Save(FStorage, Folder(), QStringLiteral("IMG_0007"),
                                                QStringLiteral("jpg"), vtest::CameraJpeg());
    EXPECT_TRUE(result.FPath.isEmpty());
    ASSERT_EQ(result.FErrors.size(), 1);
    // The temporary file has to be newly created, so a name already taken makes the opening fail
    // with the system's own message. The empty path above shows that Save stops there and picks no
    // other name.
    EXPECT_EQ(result.FErrors.first(), QStringLiteral("Unable to save image. (File exists)"));
    EXPECT_EQ(ReadFile(leftover), QByteArray("left by a killed run"));
}

} // namespace
