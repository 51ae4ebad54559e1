/*
 * Builds the surroundings of the report window tests and records what they do. SetUp creates the
 * main window and gives the report a printer factory that notes the options, the target file and
 * the lock of the preview in FPrints before it returns a PDF printer. LoadReport has to run before
 * a test shows or prints the report.
 */
#include "tests/foundation/reports/ReportWindowsFixture.h"

#include "foundation/forms/brxCreateForm.h"
#include "platform/registry/brxTRegistry.h"
#include "platform/report/brxTReportPreview.h"
#include "tests/support/report/ReportFixture.h"

#include <QCoreApplication>
#include <QPrinter>
#include <QWidget>

namespace vtest {

const QString ReportWindowsFixture::Key = QStringLiteral("\\Software\\VantorixCanon 1.0.0.1");

void FreeClosedWindows()
{
    // A null receiver means every object, and the event type limits this to pending deletions.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ReportWindowsFixture::SetUp()
{
    FHost = brxCreateForm<brxTMainForm>();
    FHost->setObjectName(QStringLiteral("frmMain"));
    FHost->FAppRootKey = FFolder.File(QStringLiteral("registry.ini"));
    FHost->FAppKey = Key;
    // Tests of window placement count from this position.
    FHost->setGeometry(100, 100, 600, 400);
    FReport.SetPrinterFactory([this](const brxTReportPrintOptions &AOptions) {
        const QString pdf = FPrintTarget.isEmpty()
                                ? FFolder.File(QStringLiteral("printed-%1.pdf").arg(FPrints.size() + 1))
                                : FPrintTarget;
        // Recorded before the printer is opened, so a print that fails is listed too.
        FPrints.push_back({AOptions, pdf, FWatched && FWatched->IsLocked()});
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return printer;
    });
}

void ReportWindowsFixture::TearDown()
{
    // The main window goes first, then the deletions still pending run.
    FHost.reset();
    FreeClosedWindows();
}

QString ReportWindowsFixture::TemplateFile() const
{
    return FixtureTemplate(QStringLiteral("Rows - Detail.fr3"));
}

void ReportWindowsFixture::LoadReport(int ARows)
{
    FRows = FixtureRows(ARows);
    ASSERT_TRUE(FReport.LoadFromFile(TemplateFile())) << FReport.ErrorText().toStdString();
    FReport.SetRowSource(QStringLiteral("frxDBDataset1"), &FRows);
}

std::unique_ptr<brxTRegistry> ReportWindowsFixture::Registry() const
{
    auto registry = std::make_unique<brxTRegistry>(FHost->FAppRootKey);
    // Not an ASSERT, which needs a function returning void.
    EXPECT_TRUE(registry->OpenKey(Key, true));
    return registry;
}

QStringList ReportWindowsFixture::Messages() const
{
    QStringList messages;
    for (const AnsweringDialogService::TAsked &asked : FDialogs->Asked()) {
        if (asked.FKind == AnsweringDialogService::TKind::Message)
            messages << std::get<brxTMessageRequest>(asked.FRequest).FLines.join(QLatin1Char('|'));
    }
    return messages;
}

} // namespace vtest
