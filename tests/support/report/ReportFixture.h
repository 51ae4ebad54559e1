#pragma once

#include "platform/report/brxTReportTableSource.h"

#include <QColor>
#include <QSize>
#include <QString>

namespace vtest {

// The colours the fixture templates and rows paint, for pixel checks.
inline const QColor FixturePhotoColour(200, 30, 30); // every row's JPEG
inline const QColor FixtureRectColour(0x20, 0x50, 0xC0); // the filled rectangle of the page header

// A JPEG of one colour.
QByteArray SolidJpeg(const QColor &AColour, const QSize &ASize);

// Rows for the fixture templates: NO ("01", ...), NAME (Unicode text, numbered),
// CODE (barcode data "VX-0001", ...) and PHOTO (a JPEG blob).
brxTReportTableSource FixtureRows(int ACount);
QString FixtureName(int ARow); // NAME of the 1-based row
QString FixtureCode(int ARow); // CODE of the 1-based row

// A template below tests/fixtures/reports.
QString FixtureTemplate(const QString &AName);

// Millimetres to pixels at ADpi.
int MmToPixels(double AMillimetres, int ADpi);

} // namespace vtest
