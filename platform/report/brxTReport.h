#pragma once

#include "platform/report/brxTReportBoundSource.h"
#include "platform/report/brxTReportPaginator.h"
#include "platform/report/brxTReportTemplate.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPageLayout>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class QPrinter;
class brxTReportRowSource;

// How a report goes to a printer.
struct brxTReportPrintOptions
{
    QString FPrinter; // the printer's name, passed on as it is; empty: the system's default
    int FCopies = 1;
    QString FPageNumbers; // "1-12", "3-5", "1,3"; empty: every page
};

// A report: a template loaded from a file, row sources bound by the names the template
// uses, and the two passes that turn them into pages. The first pass (PrepareReport)
// lays out every page, so the page count is known before anything is painted; the second
// (PaintPage) paints one page on any device. Preview, print and PDF export all paint
// through Render, so the three show the same pages.
//
// Failures return false and leave a message for the user in ErrorText.
class brxTReport : public QObject
{
    Q_OBJECT

public:
    using TPrinterFactory = std::function<std::unique_ptr<QPrinter>(const brxTReportPrintOptions &)>;

    explicit brxTReport(QObject *AParent = nullptr);
    ~brxTReport() override;

    // Replaces the template; on failure the report holds none.
    bool LoadFromFile(const QString &AFileName);
    bool LoadFromData(const QByteArray &AData, const QString &AName);
    bool IsLoaded() const { return FTemplate.has_value(); }
    QString FileName() const { return FFileName; }
    QString Title() const;

    // Binds the rows a template's data band names ("frxDBDataset1"); none unbinds. The
    // report does not own the source, which must outlive its use (see brxTReportRowSource).
    void SetRowSource(const QString &AName, const brxTReportRowSource *ASource);

    // The time "[#date]" and "[#time]" print; when not set, the time of PrepareReport.
    void SetPrintTime(const QDateTime &ATime) { FPrintTime = ATime; }

    // The first pass. Fails without a template, when the data band's source is not bound
    // or lacks a field the template reads. An empty source prepares no pages.
    bool PrepareReport();
    bool IsPrepared() const { return FBound.has_value(); }
    int PreparedPages() const { return static_cast<int>(FPages.size()); }
    // The paper of the loaded template (A4 portrait without one).
    QPageLayout PageLayout() const;

    // The second pass for page APageIndex (0-based) on a painter whose origin is the
    // paper's top left corner.
    void PaintPage(QPainter &APainter, int APageIndex) const;

    // Sets the device to the report's paper and paints APages (1-based) ACopies times,
    // collated, one page after the other. AOpenError is the message when the device cannot
    // be opened (Qt says nothing of its own then).
    bool Render(QPagedPaintDevice &ADevice, const std::vector<int> &APages, int ACopies, const QString &AOpenError);

    brxTReportPrintOptions &PrintOptions() { return FPrintOptions; }
    const brxTReportPrintOptions &PrintOptions() const { return FPrintOptions; }
    // Prints the pages of PrintOptions on the printer it names, made by the printer factory.
    bool Print();
    // Prints the pages of PrintOptions on APrinter; copies the printer cannot make itself
    // are painted again.
    bool Print(QPrinter &APrinter);
    // How Print makes its printer; the default opens the named printer at high resolution.
    void SetPrinterFactory(TPrinterFactory AFactory);

    QString ErrorText() const { return FErrorText; }

private:
    bool Fail(const QString &AMessage);

    std::optional<brxTReportTemplate> FTemplate;
    QString FFileName;
    QHash<QString, const brxTReportRowSource *> FSources; // by lower-case name
    QDateTime FPrintTime;
    std::optional<brxTReportBoundSource> FBound;
    std::vector<brxTReportPage> FPages;
    brxTReportPrintInfo FPrintInfo;
    brxTReportPrintOptions FPrintOptions;
    TPrinterFactory FPrinterFactory;
    QString FErrorText;
};
