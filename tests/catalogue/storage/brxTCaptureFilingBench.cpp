// Filing one 30 MB JPEG as a capture is filed (the bytes to a temporary name, the IPTC
// texts written into it, the move to the final name, the mirror copy through its own
// temporary name) beside the bare file work on the same bytes (write, rename, copy). The
// goal is at most twice the bare time.
#include "catalogue/storage/brxTCaptureWriter.h"
#include "catalogue/storage/brxTImageStorage.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A noisy picture at the highest quality: about 30 MB, as a full-size camera JPEG.
const QByteArray &LargeJpeg()
{
    static const QByteArray bytes = [] {
        QImage picture(4800, 3200, QImage::Format_RGB32);
        QRandomGenerator noise(7);
        for (int y = 0; y < picture.height(); ++y) {
            auto *line = reinterpret_cast<quint32 *>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x)
                line[x] = noise.generate() | 0xFF000000;
        }
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "JPG", 100);
        return jpeg;
    }();
    return bytes;
}

struct TFolders
{
    QTemporaryDir FRoot;
    QString FCaptures = FRoot.filePath(QStringLiteral("captures/"));
    QString FMirror = FRoot.filePath(QStringLiteral("mirror/"));
    TFolders()
    {
        QDir().mkpath(FCaptures);
        QDir().mkpath(FMirror);
    }
    void Empty()
    {
        for (const QString &folder : {FCaptures, FMirror})
            for (const QString &file : QDir(folder).entryList(QDir::Files))
                QFile::remove(folder + file);
    }
};

void BM_FileCapture(benchmark::State &AState)
{
    const QByteArray &jpeg = LargeJpeg();
    TFolders folders;
    brxTImageStorage storage;
    storage.FMetaIPTCCity = QStringLiteral("Lyon");
    storage.FMetaIPTCHeadline = QStringLiteral("Der Fuchs über der Brücke");
    storage.FMetaIPTCKeywords = QStringLiteral("tethered,studio");
    storage.FMetaIPTCCopyright = QStringLiteral("© Studio");
    for (auto _ : AState) {
        const brxTCaptureWriter::TResult result =
            brxTCaptureWriter::Save(storage, folders.FCaptures, QStringLiteral("IMG_0001"), QStringLiteral("jpg"), jpeg);
        const QStringList mirrorErrors = brxTCaptureWriter::Mirror(result.FPath, folders.FMirror);
        if (!result.Saved() || !mirrorErrors.isEmpty())
            AState.SkipWithError("filing failed");
        AState.PauseTiming();
        folders.Empty();
        AState.ResumeTiming();
    }
    AState.counters["MB"] = double(jpeg.size()) / 1e6;
}

void BM_BareWriteRenameCopy(benchmark::State &AState)
{
    const QByteArray &jpeg = LargeJpeg();
    TFolders folders;
    for (auto _ : AState) {
        const QString temporary = folders.FCaptures + QStringLiteral("IMG_0001.jpgvzntmp");
        const QString final = folders.FCaptures + QStringLiteral("IMG_0001.jpg");
        QFile file(temporary);
        bool ok = file.open(QIODevice::WriteOnly) && file.write(jpeg) == jpeg.size() && file.flush();
        file.close();
        ok = ok && QFile::rename(temporary, final) &&
             QFile::copy(final, folders.FMirror + QStringLiteral("IMG_0001.jpgvzntmp")) &&
             QFile::rename(folders.FMirror + QStringLiteral("IMG_0001.jpgvzntmp"),
                           folders.FMirror + QStringLiteral("IMG_0001.jpg"));
        if (!ok)
            AState.SkipWithError("bare file work failed");
        AState.PauseTiming();
        folders.Empty();
        AState.ResumeTiming();
    }
    AState.counters["MB"] = double(jpeg.size()) / 1e6;
}

BENCHMARK(BM_FileCapture)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BareWriteRenameCopy)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
