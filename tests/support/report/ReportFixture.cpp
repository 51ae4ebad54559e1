/*
 * Produces predictable report rows, colours and sizes: the text of a row follows from its 1-based
 * number alone, so a test can work out what a report should show without reading the rows back.
 */
#include "tests/support/report/ReportFixture.h"

#include "tests/support/TempFolder.h"

#include <QBuffer>
#include <QImage>

#include <cmath>

namespace vtest {

QByteArray SolidJpeg(const QColor &AColour, const QSize &ASize)
{
    QImage image(ASize, QImage::Format_RGB32);
    image.fill(AColour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 95);
    return bytes;
}

QString FixtureName(int ARow)
{
    // Padding is a minimum width: row 7 ends in "07", row 100 in "100".
    return QStringLiteral("Zürich Ελλάδα Москва № %1").arg(ARow, 2, 10, QLatin1Char('0'));
}

QString FixtureCode(int ARow)
{
    return QStringLiteral("VX-%1").arg(ARow, 4, 10, QLatin1Char('0'));
}

brxTReportTableSource FixtureRows(int ACount)
{
    brxTReportTableSource rows({QStringLiteral("NO"), QStringLiteral("NAME"), QStringLiteral("CODE"),
                                QStringLiteral("PHOTO")});
    // Encoded once, as the rows all carry the same picture.
    const QByteArray photo = SolidJpeg(FixturePhotoColour, QSize(60, 44));
    for (int row = 1; row <= ACount; ++row)
        rows.AddRow({QStringLiteral("%1").arg(row, 2, 10, QLatin1Char('0')), FixtureName(row), FixtureCode(row), photo});
    return rows;
}

QString FixtureTemplate(const QString &AName)
{
    return FixturePath(QStringLiteral("reports/") + AName);
}

int MmToPixels(double AMillimetres, int ADpi)
{
    // Rounds to the nearest pixel: 10 mm at 96 dpi is 37.8, giving 38 where a plain cast would
    // give 37.
    return static_cast<int>(std::lround(AMillimetres * ADpi / 25.4));
}

} // namespace vtest
