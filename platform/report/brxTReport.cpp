/*
 * Takes a report from template to paper. Loading fills FTemplate, PrepareReport binds the
 * template's fields to a row source and splits the rows into FPages, and PaintPage draws one of
 * these pages. FBound marks the report as prepared: printing and rendering refuse without it, and
 * loading or a new preparation clears it together with FPages. Both Print methods end in Render,
 * which opens the device and paints the chosen pages in turn.
 */
#include "platform/report/brxTReport.h"

#include "platform/report/brxTReportPagePainter.h"
#include "platform/report/brxTReportPageRange.h"
#include "platform/report/brxTReportRowSource.h"
#include "platform/report/brxTReportTemplateReader.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>

namespace {

// Applies only the printer's name; page numbers and copies are dealt with in Print. An empty name
// leaves QPrinter on the system's default.
std::unique_ptr<QPrinter> OpenNamedPrinter(const brxTReportPrintOptions &AOptions)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!AOptions.FPrinter.isEmpty())
        printer->setPrinterName(AOptions.FPrinter);
    return printer;
}

} // namespace

brxTReport::brxTReport(QObject *AParent) : QObject(AParent), FPrinterFactory(&OpenNamedPrinter) {}

brxTReport::~brxTReport() = default;

// Returns false so that callers can store the message and leave in one statement. Success does not
// clear the text, so it has meaning only right after a failure.
bool brxTReport::Fail(const QString &AMessage)
{
    FErrorText = AMessage;
    return false;
}

bool brxTReport::LoadFromFile(const QString &AFileName)
{
    // The bound rows and pages were made for the old template, so they go before it is replaced,
    // whether or not the new one can be read.
    FBound.reset();
    FPages.clear();
    FFileName = AFileName;
    QString error;
    FTemplate = brxTReportTemplateReader::ReadFile(AFileName, &error);
    return FTemplate ? true : Fail(error);
}

bool brxTReport::LoadFromData(const QByteArray &AData, const QString &AName)
{
    FBound.reset();
    FPages.clear();
    FFileName.clear();
    QString error;
    FTemplate = brxTReportTemplateReader::Read(AData, AName, &error);
    return FTemplate ? true : Fail(error);
}

QString brxTReport::Title() const
{
    return FTemplate ? FTemplate->FTitle : QString();
}

void brxTReport::SetRowSource(const QString &AName, const brxTReportRowSource *ASource)
{
    // Lower case here and in PrepareReport makes the names match in any case. FSources is read
    // only there, so a change takes effect at the next preparation.
    if (ASource)
        FSources.insert(AName.toLower(), ASource);
    else
        FSources.remove(AName.toLower());
}

QPageLayout brxTReport::PageLayout() const
{
    return FTemplate ? FTemplate->PageLayout() : brxTReportTemplate().PageLayout();
}

bool brxTReport::PrepareReport()
{
    FBound.reset();
    FPages.clear();
    if (!FTemplate)
        return Fail(QStringLiteral("No report template is loaded."));
    const QString sourceName = FTemplate->FData.FSource;
    const brxTReportRowSource *source = FSources.value(sourceName.toLower());
    if (!source)
        return Fail(QStringLiteral("The report's data set \"%1\" has no rows bound to it.").arg(sourceName));
    QString unknown;
    // A failed Bind leaves FBound empty, so the report then counts as not prepared.
    FBound = brxTReportBoundSource::Bind(*source, FTemplate->FieldNames(), &unknown);
    if (!FBound) {
        return Fail(QStringLiteral("The report reads the field \"%1\", which the data set \"%2\" does not have.")
                        .arg(unknown, sourceName));
    }
    FPages = brxTReportPaginator::Paginate(*FTemplate, FBound->RowCount());
    // Set after pagination, as the total is known only then. The time is fixed here too, so that
    // all pages show the same one, however long painting takes.
    FPrintInfo.FPages = PreparedPages();
    FPrintInfo.FPrinted = FPrintTime.isValid() ? FPrintTime : QDateTime::currentDateTime();
    FPrintInfo.FTitle = FTemplate->FTitle;
    return true;
}

void brxTReport::PaintPage(QPainter &APainter, int APageIndex) const
{
    // An index out of range paints nothing. The painter class gets the page number counted from 1,
    // so index 0 is page 1.
    if (!FBound || APageIndex < 0 || APageIndex >= PreparedPages())
        return;
    brxTReportPagePainter(*FTemplate, *FBound, FPrintInfo).Paint(APainter, FPages[APageIndex], APageIndex + 1);
}

bool brxTReport::Render(QPagedPaintDevice &ADevice, const std::vector<int> &APages, int ACopies,
                        const QString &AOpenError)
{
    if (!FBound)
        return Fail(QStringLiteral("The report is not prepared."));
    // Full page puts the origin at the paper's corner, not at that of the printable area, as
    // PaintPage expects.
    if (auto *printer = dynamic_cast<QPrinter *>(&ADevice))
        printer->setFullPage(true);
    // Must come before begin(), which opens the first page with the layout set by then.
    ADevice.setPageLayout(PageLayout());
    QPainter painter;
    if (!painter.begin(&ADevice))
        return Fail(AOpenError);
    bool first = true;
    for (int copy = 0; copy < std::max(1, ACopies); ++copy) {
        for (int page : APages) {
            // begin() has already opened the first page, so a new one is asked for only between
            // pages. Pages 1 and 2 in two copies come out as 1, 2, 1, 2 with three calls of
            // newPage.
            if (!first && !ADevice.newPage()) {
                painter.end();
                return Fail(QStringLiteral("The output took no further page after %1 pages.").arg(page - 1));
            }
            first = false;
            PaintPage(painter, page - 1);
        }
    }
    if (!painter.end())
        return Fail(AOpenError);
    return true;
}

bool brxTReport::Print()
{
    if (!FBound)
        return Fail(QStringLiteral("The report is not prepared."));
    std::unique_ptr<QPrinter> printer = FPrinterFactory(FPrintOptions);
    if (!printer)
        return Fail(QStringLiteral("The printer \"%1\" cannot be opened.").arg(FPrintOptions.FPrinter));
    return Print(*printer);
}

bool brxTReport::Print(QPrinter &APrinter)
{
    if (!FBound)
        return Fail(QStringLiteral("The report is not prepared."));
    QString error;
    // The prepared page count is the limit for the user's page numbers; text that cannot be used
    // ends the job before the printer is touched.
    const std::optional<std::vector<int>> pages =
        brxTReportPageRange::Parse(FPrintOptions.FPageNumbers, PreparedPages(), &error);
    if (!pages)
        return Fail(error);
    const int copies = std::max(1, FPrintOptions.FCopies);
    APrinter.setCopyCount(copies);
    // Either the printer multiplies or Render does, not both: for 3 copies, a printer that can
    // repeat gets the pages once, another gets them painted 3 times.
    const int painted = APrinter.supportsMultipleCopies() ? 1 : copies;
    QString openError;
    // The message is made up front because Render knows only a paint device, not whether a file or
    // a printer is behind it.
    if (APrinter.outputFormat() == QPrinter::PdfFormat && !APrinter.outputFileName().isEmpty()) {
        openError = QStringLiteral("The file \"%1\" cannot be written.").arg(APrinter.outputFileName());
    } else {
        const QString name = APrinter.printerName().isEmpty() ? FPrintOptions.FPrinter : APrinter.printerName();
        openError = name.isEmpty() ? QStringLiteral("No printer can be opened.")
                                   : QStringLiteral("The printer \"%1\" cannot be opened.").arg(name);
    }
    return Render(APrinter, *pages, painted, openError);
}

void brxTReport::SetPrinterFactory(TPrinterFactory AFactory)
{
    // An empty function brings back the default, so FPrinterFactory can be called without a check.
    FPrinterFactory = AFactory ? std::move(AFactory) : TPrinterFactory(&OpenNamedPrinter);
}
