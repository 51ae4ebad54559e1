// The thumbnail strip over a folder of 10,000 catalogued files, 1200 pixels wide (ten whole
// cells): its first paint on a fresh query and one scroll step near rows 10 and 9,990,
// beside the least any strip must do: a bare QSqlQuery reading the ordered ids and one
// window's THUMB blobs by id, decoded with TurboJPEG.
//
// Goals: the first paint within 2x the bare first window, a step within 1.5x the bare window
// fetch and decode, and the late step within 1.2x the early one.
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_catalogue_views
#include "camera/core/TThreadJpeg.h"
#include "catalogue/histogram/brxTHistogram.h"
#include "catalogue/views/brxTDBThumbStrip.h"
#include "catalogue/views/brxTThumbnailController.h"
#include "catalogue/views/brxTThumbnailQuery.h"
#include "foundation/skin/BRXTsSkinManager.h"
#include "platform/dataset/brxTDataSet.h"
#include "platform/dataset/brxTDataSource.h"
#include "platform/db/brxTDBTransaction.h"
#include "tests/catalogue/thumbnails/ThumbnailSamples.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/db/TestDatabase.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QVariant>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int RowCount = 10000;
constexpr int StripWidth = 1200;
constexpr int WindowRows = StripWidth / brxTDBThumbStrip::BaseCellWidth; // ten whole cells
const QStringList StripTemplate{QStringLiteral("Thumbnail"), QStringLiteral("Histogram"), QStringLiteral("Filename"),
                                QStringLiteral("Exposure")};

// 10,000 files on disk and their rows in an embedded repository, as the bake leaves them:
// preview, thumbnail and histogram blobs and the usual metadata.
struct TCatalogue
{
    vtest::TempFolder FFiles;
    vtest::TestDatabase FDb{QStringLiteral("brxRepository")};
    QString FFolder;
    BRXTsSkinManager FSkin;

    TCatalogue()
    {
        FFolder = FFiles.Path() + QStringLiteral("/shoot/");
        QDir().mkpath(FFolder);
        const QImage picture = vtest::SamplePicture(QSize(1536, 1024));
        const QByteArray preview = vtest::SampleJpeg(picture.scaled(512, 341), vtest::TSampleShot(), 75);
        const QByteArray thumb = vtest::SampleJpeg(picture.scaled(100, 67), vtest::TSampleShot(), 75);
        brxTHistogram histogram;
        histogram.Calc(picture);
        const QByteArray histogramText = histogram.RawText();
        const QDateTime start(QDate(2024, 5, 17), QTime(9, 0));
        brxTDBConnection connection = FDb.Connection();
        brxTDBTransaction transaction(connection);
        for (int i = 0; i < RowCount; ++i) {
            const QString name = QStringLiteral("DSC_%1.jpg").arg(i, 5, 10, QLatin1Char('0'));
            QFile file(FFolder + name);
            file.open(QIODevice::WriteOnly);
            file.write("x");
            connection.Execute(QStringLiteral(
                                   "INSERT INTO IMAGE (SRC_PATH, SRC_FILE_NAME, SRC_FILE_NAME_EXT, EXIF_CAPTURED, "
                                   "PREVIEW, THUMB, HISTOGRAM, EXIF_SHUTTER_SPEED, EXIF_APERTURE, EXIF_ISO, "
                                   "EXIF_WIDTH, EXIF_HEIGHT) VALUES (?, ?, 'jpg', ?, ?, ?, ?, '1/250', 'f/8', "
                                   "'200', 6000, 4000)"),
                               {FFolder, name, start.addSecs(i), preview, thumb, histogramText});
        }
        transaction.Commit();
        FSkin.LoadTheme(QStringLiteral(VANTORIX_THEMES_DIR), QStringLiteral("Fluent Night"),
                        QStringLiteral("Fluent Night"), 0, -100, -30);
    }

    // The statement a thumbnail controller opens on the folder.
    brxTThumbnailQuery Query() const
    {
        brxTThumbnailQuery::TFilter filter;
        filter.FPath = FFolder;
        return brxTThumbnailQuery::Build(filter);
    }
};

TCatalogue &Catalogue()
{
    static TCatalogue catalogue;
    return catalogue;
}

// --- the bare work --------------------------------------------------------------------------

std::vector<int> BareIds(QSqlDatabase ADatabase)
{
    QSqlQuery query(ADatabase);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT ID FROM IMAGE WHERE SRC_PATH = ? ORDER BY EXIF_CAPTURED"));
    query.addBindValue(Catalogue().FFolder);
    query.exec();
    std::vector<int> ids;
    ids.reserve(RowCount);
    while (query.next())
        ids.push_back(query.value(0).toInt());
    return ids;
}

void BareWindow(QSqlDatabase ADatabase, const std::vector<int> &AIds, int AFirst)
{
    QStringList marks;
    for (int i = 0; i < WindowRows; ++i)
        marks << QStringLiteral("?");
    QSqlQuery query(ADatabase);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT ID, THUMB FROM IMAGE WHERE ID IN (") + marks.join(',') + ')');
    for (int i = 0; i < WindowRows; ++i)
        query.addBindValue(AIds[std::size_t(AFirst + i)]);
    query.exec();
    while (query.next()) {
        TThreadJpeg jpeg;
        jpeg.LoadFromData(query.value(1).toByteArray());
        benchmark::DoNotOptimize(jpeg.Bitmap().constBits());
    }
}

void BM_Bare_FirstWindow(benchmark::State &AState)
{
    QSqlDatabase database = Catalogue().FDb.Connection().Database();
    for (auto _ : AState)
        BareWindow(database, BareIds(database), 0);
}
BENCHMARK(BM_Bare_FirstWindow)->Unit(benchmark::kMillisecond);

void BM_Bare_WindowFetch(benchmark::State &AState)
{
    QSqlDatabase database = Catalogue().FDb.Connection().Database();
    const std::vector<int> ids = BareIds(database);
    for (auto _ : AState)
        BareWindow(database, ids, int(AState.range(0)));
}
BENCHMARK(BM_Bare_WindowFetch)->Arg(10)->Arg(RowCount - 10 - WindowRows)->Unit(benchmark::kMillisecond);

// --- the strip ------------------------------------------------------------------------------

// A strip on its own query, shown (offscreen) at 1200 x 200 pixels.
struct TStripView
{
    brxTDataSet FQuery;
    brxTDataSource FSource;
    brxTDBThumbStrip FStrip;

    TStripView()
    {
        const brxTThumbnailQuery query = Catalogue().Query();
        FQuery.SetConnection(&Catalogue().FDb.Factory());
        FQuery.SetSQL(query.FSql);
        for (auto it = query.FParams.cbegin(); it != query.FParams.cend(); ++it)
            FQuery.SetParam(it.key(), it.value());
        FQuery.SetKeyFields(QStringLiteral("ID"));
        FQuery.Open();
        FSource.SetDataSet(&FQuery);
        FStrip.SetSkinManager(&Catalogue().FSkin);
        FStrip.SetTemplate(StripTemplate);
        FStrip.resize(StripWidth, 200);
        FStrip.SetDataSource(&FSource);
        FStrip.show();
    }

    // Renders the strip as the screen would show it, painting its buffer when invalid.
    void Paint() { benchmark::DoNotOptimize(FStrip.grab()); }
};

void BM_Strip_FirstPaint(benchmark::State &AState)
{
    Catalogue();
    for (auto _ : AState) {
        TStripView view;
        view.Paint();
        if (view.FQuery.RecordCount() != RowCount || view.FStrip.VisibleCells() != WindowRows)
            AState.SkipWithError("the strip does not show the catalogue");
    }
}
BENCHMARK(BM_Strip_FirstPaint)->Unit(benchmark::kMillisecond);

// One step to the next row past the window's edge, so the window scrolls by one row: one
// new row to read and every cell painted again.
void BM_Strip_Step(benchmark::State &AState)
{
    TStripView view;
    const int base = int(AState.range(0));
    // The row at the window's right edge, so the next step scrolls it.
    auto toBase = [&] {
        view.Paint();
        view.FQuery.SetRecNo(base - WindowRows + 1);
        view.FQuery.SetRecNo(base);
        view.Paint();
    };
    toBase();
    int steps = 0;
    for (auto _ : AState) {
        view.FQuery.Next();
        view.Paint();
        if (++steps == 40) {
            AState.PauseTiming();
            toBase();
            steps = 0;
            AState.ResumeTiming();
        }
    }
    if (view.FStrip.DataLink().ActiveRecord() != WindowRows - 1)
        AState.SkipWithError("the window did not scroll with the row");
}
BENCHMARK(BM_Strip_Step)->Arg(10)->Arg(RowCount - 10 - 40)->Unit(benchmark::kMillisecond);

// For the record: what a view's ApplyFilter costs on this folder, including its walk that
// drops rows of vanished files (10,000 rows read, 10,000 files looked at).
void BM_Controller_ApplyFilter(benchmark::State &AState)
{
    brxTThumbnailController controller;
    controller.FSQLConnection = &Catalogue().FDb.Factory();
    controller.SetPath(Catalogue().FFolder);
    for (auto _ : AState)
        controller.ApplyFilter();
}
BENCHMARK(BM_Controller_ApplyFilter)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    vtest::PrepareProcessEnvironment();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
