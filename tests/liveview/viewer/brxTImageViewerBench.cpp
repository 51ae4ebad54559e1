// One live-view frame through the software viewer: the 960 x 640 frame handed to the
// picture layer and the view's paint in mode 0 (fit into a 1000 x 500 view, draft
// resampling, the background and the picture into the back buffer, the buffer onto the
// screen), beside Qt's own smooth drawImage of the same frame into the same rectangle of
// a view-sized image. The goal is at most twice Qt's time. Qt spreads its smooth scaling
// over the global thread pool; the last case holds that pool to one thread, for a
// comparison of the work itself. All are timed by the wall clock, as Qt's pool works off the
// main thread.
//
// The same frame with the live-view aids on: every overlay at once (goal: at most six
// times the bare frame), and each overlay alone over the bare frame, whose extra time is
// that overlay's share.
#include "catalogue/metadata/brxTGenericMetaData.h"
#include "camera/core/TThreadJpeg.h"
#include "liveview/overlays/BRXGR32OverlayDBImage.h"
#include "liveview/overlays/BRXGR32OverlayEdges.h"
#include "liveview/overlays/BRXGR32OverlayFocus.h"
#include "liveview/overlays/BRXGR32OverlayFocusPad.h"
#include "liveview/overlays/BRXGR32OverlayGrid.h"
#include "liveview/overlays/BRXGR32OverlayHistogram.h"
#include "liveview/overlays/BRXGR32OverlayHistogramInner.h"
#include "liveview/overlays/BRXGR32OverlayHistogramOuter.h"
#include "liveview/overlays/BRXGR32OverlayOnionSkin.h"
#include "liveview/overlays/BRXGR32OverlaySession.h"
#include "liveview/overlays/BRXGR32OverlayVirtHorizon.h"
#include "liveview/viewer/BRXGR32BitmapLayer.h"
#include "liveview/viewer/brxTImageViewer.h"
#include "platform/dataset/brxTDataSet.h"
#include "platform/dataset/brxTDataSource.h"
#include "platform/gfx32/TImgView32.h"
#include "tests/liveview/viewer/ViewerSamples.h"
#include "tests/support/BenchRatios.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaitFor.h"
#include "tests/support/db/TestDatabase.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QRandomGenerator>
#include <QThreadPool>

#include <benchmark/benchmark.h>

#include <functional>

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

// A live-view frame's metadata: the AF frame in the middle, focused, at zoom 1.
brxTGenericMetaData LiveMeta()
{
    brxTGenericMetaData meta;
    meta.FAFFrameCenterCoordsX = FrameWidth / 2;
    meta.FAFFrameCenterCoordsY = FrameHeight / 2;
    meta.FAFFrameSizeX = 100;
    meta.FAFFrameSizeY = 60;
    meta.FFocusResult = 2;
    meta.FZoomX = 1;
    return meta;
}

// Frames handed over and painted as live view does, with the overlays AOverlays on.
void PaintFrames(benchmark::State &AState, const std::function<void(brxTImageViewer &)> &AOverlays)
{
    const std::vector<QImage> frames = Frames();
    vtest::TViewerRig rig;
    rig.Show(frames.front());
    AOverlays(*rig.Viewer);
    TImgView32 *view = rig.Viewer->Image();
    const brxTGenericMetaData meta = LiveMeta();
    rig.Layer->AssignBitmap(frames.front(), meta);
    rig.Shot();
    std::size_t i = 0;
    for (auto _ : AState) {
        rig.Layer->AssignBitmap(frames[i++ % frames.size()], meta);
        view->repaint();
    }
    QApplication::processEvents();
    AState.SetItemsProcessed(AState.iterations());
}

void BM_ViewerAssignAndPaintMode0(benchmark::State &AState)
{
    PaintFrames(AState, [](brxTImageViewer &) {});
}
BENCHMARK(BM_ViewerAssignAndPaintMode0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The stored picture of a catalogue row (a captured frame's LIVEVIEW blob) taken into the
// stored-image layer. The row's picture stays with the layer once read, so the database
// goes away again before the frames are painted.
void ShowStoredPicture(brxTImageViewer &AViewer)
{
    vtest::TestDatabase database(QStringLiteral("brxRepository"));
    TThreadJpeg jpeg;
    jpeg.SetBitmap(vtest::CoordinateFrame(FrameWidth, FrameHeight));
    database.Connection().ExecuteRows(
        QStringLiteral("INSERT INTO IMAGE (ID, SRC_PATH, SRC_FILE_NAME, LIVEVIEW) VALUES (1, '/', 'A.JPG', ?)"),
        {jpeg.SaveToData(90)});
    brxTDataSet dataSet;
    dataSet.SetConnection(&database.Factory());
    dataSet.SetSQL(QStringLiteral("SELECT ID, LIVEVIEW FROM IMAGE"));
    dataSet.Open();
    brxTDataSource source;
    source.SetDataSet(&dataSet);
    BRXGR32OverlayDBImage *stored = AViewer.DBImageLayer();
    stored->SetDataSource(&source);
    stored->SetDataSource(nullptr);
    if (stored->Picture().Width() != FrameWidth)
        qFatal("the stored picture was not read: %s", qPrintable(dataSet.LastError()));
    stored->SetOpacity(100);
    stored->SetEnabled(true);
}

// Each live-view aid as a user would set it.
struct TOverlaySetup
{
    const char *Name;
    std::function<void(brxTImageViewer &)> SwitchOn;
};

const std::vector<TOverlaySetup> &Overlays()
{
    static const vtest::TempFolder folder;
    static const std::vector<TOverlaySetup> overlays{
        {"grid",
         [](brxTImageViewer &V) {
             V.GridLayer()->SetColor(0xFFFFFFFF);
             V.GridLayer()->SetOpacity(128);
             V.GridLayer()->SetHorizLines(2);
             V.GridLayer()->SetVertLines(2);
             V.GridLayer()->SetEnabled(true);
         }},
        {"edges",
         [](brxTImageViewer &V) {
             V.EdgesLayer()->SetColor(0xFFFF0000);
             V.EdgesLayer()->SetOpacity(255);
             V.EdgesLayer()->SetThreshold(40);
             V.EdgesLayer()->SetBias(15);
             V.EdgesLayer()->SetEnabled(true);
         }},
        {"inner highlight",
         [](brxTImageViewer &V) {
             V.HistInnerLayer()->SetColor(0xFF0000FF);
             V.HistInnerLayer()->SetOpacity(128);
             V.HistInnerLayer()->SetMin(100);
             V.HistInnerLayer()->SetMax(120);
             V.HistInnerLayer()->SetEnabled(true);
         }},
        {"outer highlight",
         [](brxTImageViewer &V) {
             V.HistOuterLayer()->SetColor(0xFFFF0000);
             V.HistOuterLayer()->SetOpacity(200);
             V.HistOuterLayer()->SetMin(10);
             V.HistOuterLayer()->SetMax(245);
             V.HistOuterLayer()->SetEnabled(true);
         }},
        {"histogram inset", [](brxTImageViewer &V) { V.HistLayer()->SetEnabled(true); }},
        {"AF box",
         [](brxTImageViewer &V) {
             V.FocusLayer()->SetOpacity(255);
             V.FocusLayer()->SetBorderSize(2);
             V.FocusLayer()->SetEnabled(true);
         }},
        {"focus pad",
         [](brxTImageViewer &V) {
             V.FocusPadLayer()->SetOpacity(128);
             V.FocusPadLayer()->SetColor(0xFFFFFFFF);
             V.FocusPadLayer()->SetEnabled(true);
         }},
        {"message box",
         [](brxTImageViewer &V) {
             V.SessionLayer()->SetOpacity(128);
             V.SessionLayer()->SetColor(0xFFFFFFFF);
             V.SessionLayer()->SetMsg(QStringLiteral("Live view"));
         }},
        {"virtual horizon",
         [](brxTImageViewer &V) {
             V.VirtHorizonLayer()->SetOpacity(128);
             V.VirtHorizonLayer()->SetColor(0xFFFFFFFF);
             V.VirtHorizonLayer()->SetAngles(1.5f, -0.25f, 0);
             V.VirtHorizonLayer()->SetEnabled(true);
         }},
        {"onion skin",
         [](brxTImageViewer &V) {
             // A reference larger than the view, as a camera's picture is.
             const QString path = folder.File(QStringLiteral("reference.jpg"));
             if (!QFile::exists(path))
                 vtest::CoordinateFrame(3000, 2000).save(path, "JPEG", 90);
             BRXGR32OverlayOnionSkin *onion = V.OnionSkinLayer();
             onion->SetOpacity(100);
             onion->SetEnabled(true);
             onion->LoadImage(path);
             vtest::WaitFor([onion] { return !onion->ImageLoaderActive(); });
         }},
        {"stored image", &ShowStoredPicture},
    };
    return overlays;
}

void BM_ViewerWithOverlay(benchmark::State &AState)
{
    const TOverlaySetup &overlay = Overlays().at(std::size_t(AState.range(0)));
    AState.SetLabel(overlay.Name);
    PaintFrames(AState, overlay.SwitchOn);
}
BENCHMARK(BM_ViewerWithOverlay)->DenseRange(0, 10)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ViewerWithEveryOverlay(benchmark::State &AState)
{
    PaintFrames(AState, [](brxTImageViewer &V) {
        for (const TOverlaySetup &overlay : Overlays())
            overlay.SwitchOn(V);
    });
}
BENCHMARK(BM_ViewerWithEveryOverlay)->Unit(benchmark::kMillisecond)->UseRealTime();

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
BENCHMARK(BM_QPainterDrawImageSmooth)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_QPainterDrawImageSmoothOneThread(benchmark::State &AState)
{
    QThreadPool *pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    DrawImageSmooth(AState);
    pool->setMaxThreadCount(threads);
}
BENCHMARK(BM_QPainterDrawImageSmoothOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();

// Wall times throughout: Qt's smooth draw runs on its pool, so the main thread's CPU time
// would leave most of its work out.
const vbench::TRatioRegistration Ratios({
    {"Viewer frame against Qt's pooled smooth draw", {"BM_ViewerAssignAndPaintMode0"},
     {"BM_QPainterDrawImageSmooth"}, 2.0},
    {"Viewer frame against Qt's smooth draw on one thread", {"BM_ViewerAssignAndPaintMode0"},
     {"BM_QPainterDrawImageSmoothOneThread"}},
    {"Every overlay against the bare frame", {"BM_ViewerWithEveryOverlay"}, {"BM_ViewerAssignAndPaintMode0"}, 6.0},
});

} // namespace
