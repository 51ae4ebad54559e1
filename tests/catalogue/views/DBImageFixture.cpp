/*
 * Builds a shown image view on a private catalogue and lets tests fill it, move the mouse over it
 * and take pictures of it. Bake sends real files through the controller and then connects the
 * view, while AddRow inserts a row directly and leaves connecting the view to the test.
 * MeanDifference compares two pictures with a single number.
 */
#include "tests/catalogue/views/DBImageFixture.h"

#include "platform/dataset/brxTDataSet.h"
#include "platform/gfx32/TImgView32.h"
#include "tests/catalogue/thumbnails/ThumbnailSamples.h"
#include "tests/support/PixelProbe.h"

#include "catalogue/views/BRXGR32ImageViewSession.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTest>

#include <cstdlib>

namespace vtest {

DBImageFixture::DBImageFixture()
{
    FRepository.SetActive(true);
    FController.SetRepository(&FRepository);
    // The gate is set before the view has any data, so no load can slip past it. FGate is declared
    // before FView and is therefore destroyed after the loader that waits on it.
    FView.Loader().SetWait(FGate.Wait());
    FView.resize(600, 400);
    FView.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&FView));
    QDir().mkpath(RowsFolder());
    Show(QStringLiteral("rows"));
}

void DBImageFixture::Bake(const QList<QPair<QString, QByteArray>> &AFiles)
{
    for (const auto &[name, bytes] : AFiles)
        FFiles.Write(QStringLiteral("rows/") + name, bytes);
    FController.SetPath(RowsFolder());
    // Baking runs in the background, so the rows are awaited in the table before the query is
    // refreshed to list them.
    ASSERT_TRUE(WaitFor([&] { return RowCount() == AFiles.size(); })) << RowCount();
    FController.RefreshQueryImmediate();
    ASSERT_EQ(Names().size(), AFiles.size());
    // The rows are baked in any order and a refresh keeps the row that was current.
    Query().First();
    // Connected last, so the view starts on the first row instead of following the query while it
    // fills.
    FView.SetDataSource(&FSource);
}

void DBImageFixture::AddRow(const QString &AName, const QImage &APicture, const QVariantMap &AColumns, bool ACreateFile)
{
    QVariantMap columns{{QStringLiteral("PREVIEW"), SampleJpeg(APicture, TSampleShot())},
                        {QStringLiteral("EXIF_WIDTH"), APicture.width()},
                        {QStringLiteral("EXIF_HEIGHT"), APicture.height()}};
    // The caller's columns replace the defaults, so a test can store an EXIF_WIDTH that differs
    // from the preview's.
    for (auto it = AColumns.cbegin(); it != AColumns.cend(); ++it)
        columns[it.key()] = it.value();
    InsertRow(RowsFolder(), AName, columns, ACreateFile);
    FController.RefreshQueryImmediate();
}

QByteArray DBImageFixture::Jpeg(QSize ASize, int AOrientation, int AMinute, int AQuality)
{
    TSampleShot shot;
    shot.FOrientation = AOrientation;
    // The minute is padded to two digits: 5 gives 14:05:00.
    shot.FDateTime = QStringLiteral("2024:05:17 14:%1:00").arg(AMinute, 2, 10, QLatin1Char('0'));
    return SampleJpeg(SamplePicture(ASize), shot, AQuality);
}

QImage DBImageFixture::Shot()
{
    return GrabWidget(FView.Image());
}

QImage DBImageFixture::Picture()
{
    return Shot().copy(FView.Image()->GetBitmapRect().ToQRect());
}

bool DBImageFixture::WaitFullImage()
{
    return WaitFor([&] { return !FView.PathLayer()->HideLayers(); });
}

void DBImageFixture::MoveMouse(QPoint APosition, Qt::MouseButtons AButtons, Qt::KeyboardModifiers AKeys)
{
    // A move has no button of its own, so the button argument is NoButton and held buttons go in
    // AButtons.
    QMouseEvent move(QEvent::MouseMove, APosition, FView.Image()->mapToGlobal(APosition), Qt::NoButton, AButtons, AKeys);
    QApplication::sendEvent(FView.Image(), &move);
}

double MeanDifference(const QImage &A, const QImage &B)
{
    // Compared at a size where the fine detail that scaling treats differently (a
    // checkerboard a few pixels wide) has averaged out.
    const QSize size = A.size().scaled(QSize(100, 100), Qt::KeepAspectRatio);
    const QImage a = A.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
    // B is forced to the size computed from A, whatever its own proportions, so the loops can read
    // both at the same coordinates.
    const QImage b = B.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
    // 255 is the largest possible difference, so a missing picture fails a check for likeness but
    // passes one for difference.
    if (a.isNull() || b.isNull())
        return 255;
    qint64 sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    // Averaged over three channels: pictures that differ by 30 in red alone give 10.
    return double(sum) / (3.0 * a.width() * a.height());
}

} // namespace vtest
