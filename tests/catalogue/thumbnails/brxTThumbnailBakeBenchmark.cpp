// The whole bake of a 24-megapixel JPEG at normal quality (decode, preview, thumbnail,
// histogram, metadata, database write) beside the bare one-eighth TurboJPEG decode of the
// same files, on one thread. Both report process CPU time per file: the embedded database
// engine works on threads of its own.
//
// Then the import as the program runs it: a folder of ImportFiles such files queued on the
// bake pipeline with 1, 2, 4 and 8 workers, timed from the pipeline's start (its workers
// attach to the repository) to the last file written, beside the ideal: the same files
// decoded bare on as many threads. The goal: 8 workers at least 6 times as fast as one.
#include "camera/core/TThreadJpeg.h"
#include "catalogue/metadata/brxTExiv2.h"
#include "catalogue/thumbnails/brxTThumbnailBaker.h"
#include "simulators/rig/SimRigScene.h"
#include "catalogue/thumbnails/brxTThumbnailProcessor.h"
#include "tests/catalogue/thumbnails/ThumbnailSamples.h"
#include "tests/support/BenchRatios.h"
#include "tests/support/WaitFor.h"
#include "tests/support/TempFolder.h"
#include "tests/support/db/TestDatabase.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <atomic>
#include <map>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr int FileCount = 4;
// A folder of a camera's day: the distinct samples written again under other names.
constexpr int ImportFiles = 128;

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

// The folder the imports read, written once.
const QStringList &ImportFolder()
{
    static const vtest::TempFolder folder;
    static const QStringList paths = [] {
        QStringList list;
        const TSamples &samples = Samples();
        for (int i = 0; i < ImportFiles; ++i)
            list << folder.Write(QStringLiteral("import/IMG_%1.jpg").arg(i, 4, 10, QLatin1Char('0')),
                                 samples.Bytes[std::size_t(i) % samples.Bytes.size()]);
        return list;
    }();
    return paths;
}

// The ideal: every file of the folder read and decoded as the bake decodes it, on AThreads
// threads taking the next file as they go, with nothing else.
void BM_ImportIdealBareDecode(benchmark::State &AState)
{
    const QStringList &paths = ImportFolder();
    const int threads = int(AState.range(0));
    for (auto _ : AState) {
        std::atomic<int> next{0};
        std::vector<std::thread> pool;
        for (int t = 0; t < threads; ++t)
            pool.emplace_back([&] {
                TThreadJpeg jpeg;
                for (int i = next++; i < paths.size(); i = next++) {
                    QFile file(paths[i]);
                    if (file.open(QIODevice::ReadOnly))
                        jpeg.LoadFromData(file.readAll(), 8);
                    benchmark::DoNotOptimize(jpeg.Bitmap().constBits());
                }
            });
        for (std::thread &thread : pool)
            thread.join();
    }
    AState.counters["files"] = double(paths.size());
}

// The import: a pipeline of AWorkers bake workers started on the repository, the folder
// queued, and the wait for the last answer; the pipeline shut down after each round.
void BM_ImportPipeline(benchmark::State &AState)
{
    const QStringList &paths = ImportFolder();
    vtest::TestDatabase db(QStringLiteral("brxRepository"));
    const vtest::TempFolder maps;
    int failures = 0;
    double firstMs = 0;
    for (auto _ : AState) {
        QElapsedTimer started;
        started.start();
        brxTThumbnailProcessor processor;
        processor.Settings().FMaxThreads = int(AState.range(0));
        processor.Settings().FDatabase = db.Factory().Info();
        processor.Settings().FMapFile = maps.File("no-map.ini");
        int answers = 0;
        QObject::connect(&processor, &brxTThumbnailProcessor::OnEvent, [&](const brxTThumbnailProcessItem &AItem) {
            if (answers++ == 0)
                firstMs += double(started.elapsed());
            failures += AItem.FBakeSuccess && AItem.FDBResultType >= 0 ? 0 : 1;
        });
        processor.Startup();
        for (const QString &path : paths)
            processor.Add(path, true, 0, 0);
        if (!vtest::WaitFor([&] { return answers == paths.size(); }, 600000))
            ++failures;
        AState.PauseTiming();
        processor.ShutDown();
        vtest::WaitFor([&] { return !processor.HasDispatcher(); });
        AState.ResumeTiming();
    }
    AState.counters["files"] = double(paths.size());
    // From the start to the first file written: the workers' attach and the first bake.
    AState.counters["first_file_ms"] = firstMs / double(AState.iterations());
    if (failures > 0)
        AState.SkipWithError("a bake failed");
}

BENCHMARK(BM_ImportIdealBareDecode)
    ->Arg(1)->Arg(2)->Arg(4)->Arg(8)
    ->Iterations(1)->Repetitions(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportPipeline)
    ->Arg(1)->Arg(2)->Arg(4)->Arg(8)
    ->Iterations(1)->Repetitions(3)->UseRealTime()->Unit(benchmark::kMillisecond);

const vbench::TRatioRegistration Ratios({
    {"Whole bake against the bare decode, process CPU per file",
     {"BM_WholeBakeQuality0", vbench::TFigure::TKind::Cpu},
     {"BM_BareDecodeEighth", vbench::TFigure::TKind::Cpu}},
    {"Import, 1 worker against the ideal on 1 thread", {"BM_ImportPipeline/1"}, {"BM_ImportIdealBareDecode/1"}},
    {"Import, 2 workers against the ideal on 2 threads", {"BM_ImportPipeline/2"}, {"BM_ImportIdealBareDecode/2"}},
    {"Import, 4 workers against the ideal on 4 threads", {"BM_ImportPipeline/4"}, {"BM_ImportIdealBareDecode/4"}},
    {"Import, 8 workers against the ideal on 8 threads", {"BM_ImportPipeline/8"}, {"BM_ImportIdealBareDecode/8"}},
    {"Import speed-up, 8 workers over 1", {"BM_ImportPipeline/1"}, {"BM_ImportPipeline/8"}, 6.0, true},
    {"Import speed-up, 4 workers over 1", {"BM_ImportPipeline/1"}, {"BM_ImportPipeline/4"}},
});

BENCHMARK(BM_BareDecodeEighth)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_WholeBakeQuality0)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
