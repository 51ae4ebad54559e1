// One live-view frame through the software viewer: the 960 x 640 frame handed to the
// picture layer and the view's paint in mode 0 (fit into a 1000 x 500 view, draft
// resampling, the background and the picture into the back buffer, the buffer onto the
// screen), beside Qt's own smooth drawImage of the same frame into the same rectangle of
// a view-sized image. The goal is at most twice Qt's time. Qt spreads its smooth scaling
// over the global thread pool; the last case holds that pool to one thread, for a
// comparison of the work itself.
#include "catalogue/metadata/brxTGenericMetaData.h"
#include "liveview/viewer/BRXGR32BitmapLayer.h"
#include "liveview/viewer/brxTImageViewer.h"
#include "platform/gfx32/TImgView32.h"
#include "tests/liveview/viewer/ViewerSamples.h"

#include <QApplication>
#include <QPainter>
#include <QRandomGenerator>
#include <QThreadPool>

#include <benchmark/benchmark.h>

namespace {

constexpr int FrameWidth = 960;
constexpr int FrameHeight = 640;
constexpr int FrameCount = 4;

// Frames with some texture, so neither side profits from flat colour.
std::vector<QImage> Frames()
{
    std::vector<QImage> frames;
    QRandomGenerator noise(11);
    for (int i = 0; i < FrameCount; ++i) {
        QImage frame = vtest::CoordinateFrame(FrameWidth, FrameHeight);
        for (int y = 0; y < frame.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(frame.scanLine(y));
            for (int x = 0; x < frame.width(); ++x)
                line[x] = (line[x] ^ (noise.generate() & 0x000F0F0F)) | 0xFF000000;
        }
        frames.push_back(frame);
    }
    return frames;
}

void BM_ViewerAssignAndPaintMode0(benchmark::State &AState)
{
    const std::vector<QImage> frames = Frames();
    vtest::TViewerRig rig;
    rig.Show(frames.front());
    TImgView32 *view = rig.Viewer->Image();
    const brxTGenericMetaData meta;
    std::size_t i = 0;
    for (auto _ : AState) {
        rig.Layer->AssignBitmap(frames[i++ % frames.size()], meta);
        view->repaint();
    }
    QApplication::processEvents();
    AState.SetItemsProcessed(AState.iterations());
}
BENCHMARK(BM_ViewerAssignAndPaintMode0)->Unit(benchmark::kMillisecond);

void DrawImageSmooth(benchmark::State &AState)
{
    const std::vector<QImage> frames = Frames();
    QImage target(1000, 500, QImage::Format_ARGB32);
    target.fill(Qt::black);
    std::size_t i = 0;
    for (auto _ : AState) {
        QPainter painter(&target);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(125, 0, 750, 500), frames[i++ % frames.size()]);
    }
    AState.SetItemsProcessed(AState.iterations());
}

void BM_QPainterDrawImageSmooth(benchmark::State &AState)
{
    DrawImageSmooth(AState);
}
BENCHMARK(BM_QPainterDrawImageSmooth)->Unit(benchmark::kMillisecond);

void BM_QPainterDrawImageSmoothOneThread(benchmark::State &AState)
{
    QThreadPool *pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    DrawImageSmooth(AState);
    pool->setMaxThreadCount(threads);
}
BENCHMARK(BM_QPainterDrawImageSmoothOneThread)->Unit(benchmark::kMillisecond);

} // namespace
