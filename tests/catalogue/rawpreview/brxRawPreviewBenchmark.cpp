// Preview extraction from a 25 MB raw file: a TIFF with one big raw strip and an embedded
// full-size JPEG, laid out like a NEF (preview in the first sub-directory) and like a CR2
// (preview as the strip of directory 0).
//
// Beside them the bare read of the same bytes: the file opened, the preview's bytes read from
// where they lie, nothing parsed; each extraction is printed as a ratio to it.
//
// Set VANTORIX_RAWBENCH_DIR to keep the built files there ("bench.nef", "bench.cr2"), for
// comparison with other tools on the same bytes.

#include "catalogue/rawpreview/brxRawPreview.h"
#include "tests/catalogue/rawpreview/TiffBuilder.h"
#include "tests/support/BenchRatios.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int RawFileSize = 25 * 1024 * 1024;

QByteArray EncodedPreview()
{
    QImage image(3000, 2000, QImage::Format_RGB32);
    QRandomGenerator random(42);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb((x / 8) & 0xFF, (y / 8) & 0xFF, int(random.bounded(64)) + 96);
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 92);
    return jpeg;
}

QByteArray RawStrip(qsizetype ASize)
{
    QByteArray raw(ASize, '\0');
    QRandomGenerator random(7);
    random.fillRange(reinterpret_cast<quint32 *>(raw.data()), ASize / 4);
    return raw;
}

QByteArray BuildFile(bool ANef, const QByteArray &APreview)
{
    // A CR2 carries "CR" after the TIFF header; the reader takes no other file for one.
    vtest::TiffBuilder tiff = ANef ? vtest::TiffBuilder(false) : vtest::TiffBuilder::Cr2(false);
    const QByteArray make = ANef ? QByteArray("NIKON CORPORATION", 18) : QByteArray("Canon", 6);
    const quint32 makeOffset = tiff.Append(make);
    const quint32 previewOffset = tiff.Append(APreview);
    const qsizetype rawSize = RawFileSize - tiff.Bytes().size() - 1024;
    const quint32 rawOffset = tiff.Append(RawStrip(rawSize));
    const auto length = quint32(APreview.size());
    if (ANef) {
        const quint32 previewIfd = tiff.AppendDirectory(
            {tiff.Long(254, 1), tiff.Short(259, 6), tiff.Long(513, previewOffset), tiff.Long(514, length)});
        const quint32 rawIfd =
            tiff.AppendDirectory({tiff.Long(254, 0), tiff.Long(256, 6000), tiff.Long(257, 4000),
                                  tiff.Long(273, rawOffset), tiff.Long(279, quint32(rawSize))});
        const quint32 subIfds = tiff.AppendLongs({previewIfd, rawIfd});
        tiff.SetFirstDirectory(tiff.AppendDirectory(
            {tiff.Long(254, 1), tiff.Long(256, 160), tiff.Long(257, 120),
             tiff.Pointer(271, 2, quint32(make.size()), makeOffset), tiff.Pointer(330, 4, 2, subIfds)}));
    } else {
        tiff.SetFirstDirectory(
            tiff.AppendDirectory({tiff.Long(256, 3000), tiff.Long(257, 2000), tiff.Short(259, 6),
                                  tiff.Pointer(271, 2, quint32(make.size()), makeOffset),
                                  tiff.Long(273, previewOffset), tiff.Long(279, length)}));
    }
    return tiff.Bytes();
}

class TBenchFiles
{
public:
    TBenchFiles()
    {
        const QByteArray dir = qgetenv("VANTORIX_RAWBENCH_DIR");
        FFolder = dir.isEmpty() ? FTemp.path() : QString::fromLocal8Bit(dir);
        QDir().mkpath(FFolder);
        const QByteArray preview = EncodedPreview();
        Write(NefPath(), BuildFile(true, preview));
        Write(Cr2Path(), BuildFile(false, preview));
    }
    QString NefPath() const { return FFolder + "/bench.nef"; }
    QString Cr2Path() const { return FFolder + "/bench.cr2"; }

private:
    static void Write(const QString &APath, const QByteArray &ABytes)
    {
        QFile file(APath);
        if (!file.open(QIODevice::WriteOnly) || file.write(ABytes) != ABytes.size())
            qFatal("cannot write %s", qPrintable(APath));
    }

    QTemporaryDir FTemp;
    QString FFolder;
};

const TBenchFiles &Files()
{
    static const TBenchFiles files;
    return files;
}

template <bool (*Extract)(const QString &, QByteArray &)>
void ExtractFromFile(benchmark::State &AState, const QString &APath)
{
    QByteArray output;
    for (auto _ : AState) {
        if (!Extract(APath, output))
            AState.SkipWithError("no preview found");
        benchmark::DoNotOptimize(output.constData());
    }
    AState.SetBytesProcessed(qint64(AState.iterations()) * output.size());
    AState.counters["preview_bytes"] = double(output.size());
}

void BM_ExtractNEFPreview(benchmark::State &AState)
{
    ExtractFromFile<ExtractNEFJPEGPreview>(AState, Files().NefPath());
}
BENCHMARK(BM_ExtractNEFPreview)->Unit(benchmark::kMicrosecond);

void BM_ExtractCR2Preview(benchmark::State &AState)
{
    ExtractFromFile<ExtractCR2JPEGPreview>(AState, Files().Cr2Path());
}
BENCHMARK(BM_ExtractCR2Preview)->Unit(benchmark::kMicrosecond);

// The baseline: the preview's bytes read as they lie in the file, found once beforehand.
template <bool (*Extract)(const QString &, QByteArray &)>
void BareRead(benchmark::State &AState, const QString &APath)
{
    QByteArray preview;
    QFile whole(APath);
    if (!Extract(APath, preview) || !whole.open(QIODevice::ReadOnly)) {
        AState.SkipWithError("no preview found");
        return;
    }
    const qint64 at = whole.readAll().indexOf(preview);
    whole.close();
    if (at < 0) {
        AState.SkipWithError("the preview is not stored as it is");
        return;
    }
    QByteArray output;
    for (auto _ : AState) {
        QFile file(APath);
        if (file.open(QIODevice::ReadOnly) && file.seek(at))
            output = file.read(preview.size());
        benchmark::DoNotOptimize(output.constData());
    }
    AState.SetBytesProcessed(qint64(AState.iterations()) * output.size());
}

void BM_BareReadNEFPreviewBytes(benchmark::State &AState)
{
    BareRead<ExtractNEFJPEGPreview>(AState, Files().NefPath());
}
BENCHMARK(BM_BareReadNEFPreviewBytes)->Unit(benchmark::kMicrosecond);

void BM_BareReadCR2PreviewBytes(benchmark::State &AState)
{
    BareRead<ExtractCR2JPEGPreview>(AState, Files().Cr2Path());
}
BENCHMARK(BM_BareReadCR2PreviewBytes)->Unit(benchmark::kMicrosecond);

const vbench::TRatioRegistration Ratios({
    {"NEF preview extraction against the bare read of its bytes", {"BM_ExtractNEFPreview"},
     {"BM_BareReadNEFPreviewBytes"}},
    {"CR2 preview extraction against the bare read of its bytes", {"BM_ExtractCR2Preview"},
     {"BM_BareReadCR2PreviewBytes"}},
});

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // the JPEG writer plugin needs an application object
    Files();
    return vbench::RunBenchmarks(argc, argv);
}
