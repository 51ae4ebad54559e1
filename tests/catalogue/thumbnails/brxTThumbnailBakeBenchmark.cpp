// The whole bake of a 24-megapixel JPEG at normal quality (decode, preview, thumbnail,
// histogram, metadata, database write) beside the bare one-eighth TurboJPEG decode of the
// same files, on one thread. Both report process CPU time per file: the embedded database
// engine works on threads of its own.
#include "camera/core/TThreadJpeg.h"
#include "catalogue/metadata/brxTExiv2.h"
#include "catalogue/thumbnails/brxTThumbnailBaker.h"
#include "simulators/rig/SimRigScene.h"
#include "tests/catalogue/thumbnails/ThumbnailSamples.h"
#include "tests/support/TempFolder.h"
#include "tests/support/db/TestDatabase.h"

#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int FileCount = 4;

struct TSamples
{
    vtest::TempFolder Folder;
    QStringList Paths;
    std::vector<QByteArray> Bytes;
};

// Camera-like files: the simulated scene at full size with sensor noise, so the entropy
// coder has as much to do as with a real capture (several MB each).
TSamples &Samples()
{
    static TSamples samples = [] {
        TSamples s;
        brxTExiv2::Initialize();
        for (int i = 0; i < FileCount; ++i) {
            SimRigView view;
            view.FLeft = 0.05 * i;
            view.FWidth = 0.8;
            view.FHeight = 0.8;
            const SimRigImage scene = SimRigScene::Instance().Render(view, 1920, 1280);
            QImage small(scene.FWidth, scene.FHeight, QImage::Format_RGB888);
            for (int y = 0; y < scene.FHeight; ++y)
                std::memcpy(small.scanLine(y), scene.Row(y), std::size_t(scene.FWidth) * 3);
            QImage full = small.scaled(6000, 4000, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_RGB32);
            QRandomGenerator noise(42 + i);
            for (int y = 0; y < full.height(); ++y) {
                auto *line = reinterpret_cast<QRgb *>(full.scanLine(y));
                for (int x = 0; x < full.width(); ++x) {
                    const int n = int(noise.bounded(13)) - 6;
                    const QRgb p = line[x];
                    line[x] = qRgb(qBound(0, qRed(p) + n, 255), qBound(0, qGreen(p) + n, 255),
                                   qBound(0, qBlue(p) + n, 255));
                }
            }
            const QByteArray jpeg = vtest::SampleJpeg(full, vtest::TSampleShot(), 92);
            s.Paths << s.Folder.Write(QStringLiteral("DSC_%1.jpg").arg(i), jpeg);
            s.Bytes.push_back(jpeg);
        }
        return s;
    }();
    return samples;
}

void BM_BareDecodeEighth(benchmark::State &AState)
{
    TSamples &samples = Samples();
    std::size_t i = 0;
    qint64 bytes = 0;
    for (auto _ : AState) {
        TThreadJpeg jpeg;
        jpeg.LoadFromData(samples.Bytes[i % samples.Bytes.size()], 8);
        benchmark::DoNotOptimize(jpeg.Bitmap().constBits());
        bytes += samples.Bytes[i % samples.Bytes.size()].size();
        ++i;
    }
    AState.counters["MB/file"] = double(bytes) / double(i) / 1e6;
}

void BM_WholeBakeQuality0(benchmark::State &AState)
{
    TSamples &samples = Samples();
    vtest::TestDatabase db(QStringLiteral("brxRepository"));
    int failures = 0;
    std::map<std::string, double> steps;
    {
        brxTThumbnailBaker baker(db.Connection(), {}, samples.Folder.File("no-map.ini"));
        std::size_t i = 0;
        for (auto _ : AState) {
            auto item = brxTThumbnailProcessItem::ForPath(samples.Paths[qsizetype(i % samples.Paths.size())]);
            item->FOverwrite = true;
            baker.Bake(*item);
            failures += item->FBakeSuccess && item->FDBResultType >= 0 ? 0 : 1;
            // The bake's own timing lines say where the wall time goes, step by step.
            for (const QString &line : std::as_const(item->FPerfProfiler))
                if (const qsizetype colon = line.lastIndexOf(QLatin1Char(':')); colon > 0)
                    steps[line.left(colon).toStdString()] += line.mid(colon + 1).trimmed().toDouble();
            ++i;
        }
        for (const auto &[name, total] : steps)
            AState.counters[name] = benchmark::Counter(total / double(i));
    }
    db.Factory().CloseThisThread();
    if (failures > 0)
        AState.SkipWithError("a bake failed");
}

BENCHMARK(BM_BareDecodeEighth)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_WholeBakeQuality0)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
