#pragma once

#include "foundation/forms/brxTMainForm.h"
#include "foundation/settings/TSettings.h"
#include "platform/report/brxTReport.h"
#include "platform/report/brxTReportTableSource.h"
#include "tests/support/TempFolder.h"
#include "tests/support/dialogs/AnsweringDialogService.h"
#include "tests/support/dialogs/DialogServiceScope.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class brxTReportPreview;
class brxTRegistry;

namespace vtest {

// The report windows' surroundings: a main window keeping placements in a private file,
// the settings, a dialog service that answers, and a fixture report whose printer is a
// PDF file, so every print can be read back.
class ReportWindowsFixture : public ::testing::Test
{
protected:
    static const QString Key;

    void SetUp() override;
    void TearDown() override;

    // Loads the fixture template over ARows rows (9 a page).
    void LoadReport(int ARows);
    QString TemplateFile() const;
    // What each print received, the PDF it wrote and whether the preview was locked then.
    struct TPrint
    {
        brxTReportPrintOptions FOptions;
        QString FPdf;
        bool FPreviewLocked = false;
    };
    // Prints go to ATarget (default: a fresh file in the temporary folder).
    void PrintTo(const QString &ATarget) { FPrintTarget = ATarget; }
    // The preview whose lock the prints record.
    void WatchLock(brxTReportPreview *APreview) { FWatched = APreview; }

    std::unique_ptr<brxTRegistry> Registry() const;
    // Messages shown through the dialog service, each as its lines joined by "|".
    QStringList Messages() const;

    DialogServiceScope<AnsweringDialogService> FDialogs;
    TempFolder FFolder;
    TSettings FSettings{FFolder.Path()};
    brxTReportTableSource FRows;
    brxTReport FReport;
    std::vector<TPrint> FPrints;
    std::unique_ptr<brxTMainForm> FHost;

private:
    QString FPrintTarget;
    brxTReportPreview *FWatched = nullptr;
};

// Runs the deletions that windows freeing themselves on closing asked for; tests run
// outside any event loop, where they would otherwise wait.
void FreeClosedWindows();

} // namespace vtest
