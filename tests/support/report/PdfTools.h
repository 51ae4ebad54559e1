#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

namespace vtest {

// Read back a PDF with poppler-utils and zbar-tools, as a user's viewer or scanner would.
// Each fails the running test when the tool cannot run or reports an error.

// Standard output of a tool run with an argument list (no shell).
QString RunTool(const QString &AProgram, const QStringList &AArguments);

// A field of pdfinfo ("Pages", "Page size", "Title"); pdfinfo -meta for "XMP".
QString PdfInfo(const QString &APdf, const QString &AField);
int PdfPageCount(const QString &APdf);
// The text of all pages in reading order, pages separated by form feeds.
QString PdfText(const QString &APdf);
// One page (1-based) rendered at ADpi.
QImage PdfPageImage(const QString &APdf, int APage, int ADpi);
// The data of every barcode zbarimg finds in the image, sorted.
QStringList DecodeBarcodes(const QImage &AImage);

} // namespace vtest
