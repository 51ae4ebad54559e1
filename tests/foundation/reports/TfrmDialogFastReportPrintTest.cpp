/*
 * Drives the print dialog as a user would and checks the prints, settings, messages and files that
 * result. Each test gets a 12-page report in a preview, and Open creates the dialog over both. A
 * click on Print reaches the printer factory of the base fixture, which records the options and
 * the lock of the preview, so the written PDF can be compared with the pages chosen. Closed
 * dialogs are deleted later, so tests call FreeClosedWindows before checking whether the dialog is
 * gone.
 */
#include "foundation/reports/TfrmDialogFastReportPrint.h"

#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/TsEdit.h"
#include "foundation/widgets/TsLabel.h"
#include "foundation/widgets/TsRadioButton.h"
#include "platform/registry/brxTRegistry.h"
#include "platform/report/brxTReportPdfExport.h"
#include "platform/report/brxTReportPreview.h"
#include "tests/foundation/reports/ReportWindowsFixture.h"
#include "tests/support/report/PdfTools.h"

#include <QFile>
#include <QPointer>
#include <QPrinterInfo>
#include <QSpinBox>
#include <QTest>

namespace {

using vtest::FreeClosedWindows;

// The print dialog over a prepared 12-page report shown in a preview, as the preview
// window opens it.
class TfrmDialogFastReportPrintTest : public vtest::ReportWindowsFixture
{
protected:
    void SetUp() override
    {
        ReportWindowsFixture::SetUp();
        // At 9 rows a page, 11 pages hold 99 rows and the last row needs the twelfth.
        LoadReport(100); // 12 pages
        FPreview = std::make_unique<brxTReportPreview>();
        FPreview->SetReport(&FReport);
        ASSERT_TRUE(FPreview->ShowReport());
        ASSERT_EQ(FPreview->PageCount(), 12);
        WatchLock(FPreview.get());
    }
    void TearDown() override
    {
        // The pointer is null when the test has already closed and freed the dialog. Closing has
        // to come before the base TearDown, which runs the pending deletions.
        if (FDialog)
            FDialog->close();
        ReportWindowsFixture::TearDown();
    }

    // Settings the dialog is to start from must be set before this call. The range is filled with
    // 1 to 12, so a test that just clicks Print has valid pages. The reference ends with the
    // dialog: do not use it once the dialog has closed and FreeClosedWindows has run.
    TfrmDialogFastReportPrint &Open()
    {
        FDialog = PrepareReportPrintDialog(FHost.get(), FSettings);
        FDialog->SetReport(&FReport, FPreview.get());
        FDialog->edtFrom->setText(QStringLiteral("1"));
        FDialog->edtTo->setText(QStringLiteral("12"));
        FDialog->show();
        return *FDialog;
    }

    // The last file dialog asked for.
    brxTFileRequest LastFileRequest() const
    {
        // Walks backwards, so the newest request is found first and messages shown since then are
        // skipped.
        for (auto it = FDialogs->Asked().rbegin(); it != FDialogs->Asked().rend(); ++it) {
            if (const auto *request = std::get_if<brxTFileRequest>(&it->FRequest))
                return *request;
        }
        // Marks the test as failed but lets it go on, since a fatal assertion cannot be used in a
        // function that returns a value.
        ADD_FAILURE() << "no file dialog was asked for";
        return {};
    }

    std::unique_ptr<brxTReportPreview> FPreview;
    QPointer<TfrmDialogFastReportPrint> FDialog;
};

TEST_F(TfrmDialogFastReportPrintTest, IsAToolWindowWithTheDocumentedControls)
{
    TfrmDialogFastReportPrint &dialog = Open();
    EXPECT_EQ(frmDialogFastReportPrint(), &dialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Print"));
    EXPECT_EQ(dialog.minimumSize(), QSize(493, 220));
    // The main window stands at 100, 100, so the dialog opens 40 pixels further right and down.
    EXPECT_EQ(dialog.geometry().topLeft(), QPoint(140, 140));
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(dialog.FMagneticEnabled);
    EXPECT_EQ(dialog.FMagneticHostForm, FHost.get());
    EXPECT_EQ(dialog.lblPrinter->text(), QStringLiteral("Printer"));
    EXPECT_EQ(dialog.lblCopies->text(), QStringLiteral("Copies"));
    EXPECT_EQ(dialog.rbAll->text(), QStringLiteral("All Pages"));
    EXPECT_EQ(dialog.rbPages->text(), QStringLiteral("Pages"));
    EXPECT_EQ(dialog.lblTo->text(), QStringLiteral("to"));
    EXPECT_EQ(dialog.btnSaveAsPDF->text(), QStringLiteral("Save as PDF"));
    EXPECT_EQ(dialog.frxPDFExport1->FAuthor, QStringLiteral("Morvane"));
    EXPECT_EQ(dialog.frxPDFExport1->FSubject, QStringLiteral("Morvne Report"));

    dialog.move(200, 210);
    // Read back rather than assumed, as the window system may place the window elsewhere than
    // asked.
    const QPoint moved = dialog.geometry().topLeft();
    dialog.close();
    FreeClosedWindows();
    // The accessor becomes null when the dialog is deleted, which takes the call before this line
    // and not just the close.
    EXPECT_EQ(frmDialogFastReportPrint(), nullptr);
    EXPECT_EQ(Registry()->ReadInteger(QStringLiteral("frmDialogFastReportPrintLeft"), 0), moved.x());
    EXPECT_EQ(Registry()->ReadInteger(QStringLiteral("frmDialogFastReportPrintTop"), 0), moved.y());
}

TEST_F(TfrmDialogFastReportPrintTest, AStoredPrinterTheSystemNoLongerHasIsPassedOnUnchanged)
{
    FSettings.FPrintDefaultPrinter = QStringLiteral("Office Laser (gone)");
    TfrmDialogFastReportPrint &dialog = Open();
    EXPECT_EQ(dialog.cbPrinters->count(), QPrinterInfo::availablePrinterNames().size()); // none in CI
    // The stored name is not in the list, so nothing is selected. The name must still reach the
    // printer options, and the setting must not be overwritten by the empty selection.
    EXPECT_EQ(dialog.cbPrinters->currentIndex(), -1);
    dialog.btnPrint->click();
    ASSERT_EQ(FPrints.size(), 1u);
    EXPECT_EQ(FPrints[0].FOptions.FPrinter, QStringLiteral("Office Laser (gone)"));
    EXPECT_EQ(FSettings.FPrintDefaultPrinter, QStringLiteral("Office Laser (gone)"));
}

TEST_F(TfrmDialogFastReportPrintTest, ChoosingAPrinterStoresItsName)
{
    TfrmDialogFastReportPrint &dialog = Open();
    // The system's list, as a machine with two printers shows it.
    dialog.cbPrinters->addItems({QStringLiteral("Laser"), QStringLiteral("Photo")});
    dialog.cbPrinters->setCurrentIndex(0);
    dialog.cbPrinters->setFocus();
    // A key press changes the selection as a user does. With no system printers in the list it
    // moves from Laser to Photo.
    QTest::keyClick(dialog.cbPrinters, Qt::Key_Down);
    EXPECT_EQ(dialog.cbPrinters->currentText(), QStringLiteral("Photo"));
    EXPECT_EQ(FSettings.FPrintDefaultPrinter, QStringLiteral("Photo"));
}

struct TPrintCase
{
    const char *FWhat;
    bool FAll;
    const char *FFrom;
    const char *FTo;
    // The range text expected in the print options.
    const char *FPageNumbers;
    int FPages;
    // The first page expected in the PDF, looked up by its "Page 3 of 12" line.
    int FFirstPage;
};

TEST_F(TfrmDialogFastReportPrintTest, PrintsAllPagesOrTheRangeThenCloses)
{
    // The page option is a range in each case: all pages give 1-12 and a single page gives 12-12.
    // The empty edits of the first case show that they are not read while All Pages is chosen.
    const std::vector<TPrintCase> cases = {
        {"all pages", true, "", "", "1-12", 12, 1},
        {"pages 3 to 5", false, "3", "5", "3-5", 3, 3},
        {"one page", false, "12", "12", "12-12", 1, 12},
    };
    for (const TPrintCase &c : cases) {
        SCOPED_TRACE(c.FWhat);
        // Each case expects one print, so those of the case before are dropped.
        FPrints.clear();
        TfrmDialogFastReportPrint &dialog = Open();
        (c.FAll ? dialog.rbAll : dialog.rbPages)->click();
        dialog.edtFrom->setText(QLatin1String(c.FFrom));
        dialog.edtTo->setText(QLatin1String(c.FTo));
        dialog.btnPrint->click();
        ASSERT_EQ(FPrints.size(), 1u);
        EXPECT_EQ(FPrints[0].FOptions.FPageNumbers, QLatin1String(c.FPageNumbers));
        EXPECT_TRUE(FPrints[0].FPreviewLocked) << "the preview is locked while printing";
        EXPECT_FALSE(FPreview->IsLocked());
        EXPECT_EQ(FPreview->PageCount(), 12) << "the preview is painted again";
        EXPECT_EQ(vtest::PdfPageCount(FPrints[0].FPdf), c.FPages);
        // The total stays 12 even when three pages are printed, because the pages come from the
        // prepared report and are not numbered anew.
        EXPECT_TRUE(vtest::PdfText(FPrints[0].FPdf).contains(QStringLiteral("Page %1 of 12").arg(c.FFirstPage)));
        FreeClosedWindows();
        EXPECT_TRUE(FDialog.isNull()) << "Print closes the dialog";
        EXPECT_TRUE(Messages().isEmpty());
    }
}

TEST_F(TfrmDialogFastReportPrintTest, PageEditsTakeDigitsOnlyWhilePagesIsChosen)
{
    TfrmDialogFastReportPrint &dialog = Open();
    EXPECT_TRUE(dialog.rbAll->isChecked());
    EXPECT_FALSE(dialog.edtFrom->isEnabled());
    EXPECT_FALSE(dialog.edtTo->isEnabled());
    dialog.rbPages->click();
    EXPECT_TRUE(dialog.edtFrom->isEnabled());
    EXPECT_TRUE(dialog.edtTo->isEnabled());
    dialog.edtFrom->clear();
    // The letter, the minus sign and the space are refused, so 1 and 2 are left.
    QTest::keyClicks(dialog.edtFrom, QStringLiteral("1a-2 "));
    EXPECT_EQ(dialog.edtFrom->text(), QStringLiteral("12"));
    dialog.rbAll->click();
    EXPECT_FALSE(dialog.edtFrom->isEnabled());
}

TEST_F(TfrmDialogFastReportPrintTest, ARangeThatIsNoneIsShownAndTheDialogStays)
{
    // An empty start, a start after the end, and a range beyond the 12 pages.
    const std::vector<std::pair<const char *, const char *>> ranges = {{"", "5"}, {"5", "3"}, {"13", "14"}};
    TfrmDialogFastReportPrint &dialog = Open();
    dialog.rbPages->click();
    for (const auto &[from, to] : ranges) {
        SCOPED_TRACE(from);
        dialog.edtFrom->setText(QLatin1String(from));
        dialog.edtTo->setText(QLatin1String(to));
        dialog.btnPrint->click();
        // If the dialog had closed, its deletion would run here and the pointer below would be
        // null.
        FreeClosedWindows();
        ASSERT_FALSE(FDialog.isNull());
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(FPreview->IsLocked());
    }
    // One message for each of the three ranges.
    EXPECT_EQ(Messages().size(), 3);
    for (const QString &message : Messages())
        EXPECT_TRUE(message.startsWith(QStringLiteral("Error|"))) << message.toStdString();
}

TEST_F(TfrmDialogFastReportPrintTest, CopiesStayWithinOneToNineAndAreStoredAtOnce)
{
    struct TCopies
    {
        int FStored;
        int FShown;
    };
    // Stored values outside 1 to 9 are shown at the nearest end: 50 as 9, and 0 and -3 as 1. The
    // setting keeps the 50 until the user changes the number.
    for (const TCopies &c : std::vector<TCopies>{{1, 1}, {4, 4}, {50, 9}, {0, 1}, {-3, 1}}) {
        SCOPED_TRACE(c.FStored);
        FSettings.FPrintCopies = c.FStored;
        TfrmDialogFastReportPrint &dialog = Open();
        EXPECT_EQ(dialog.seCopies->value(), c.FShown);
        EXPECT_EQ(FSettings.FPrintCopies, c.FStored) << "showing stores nothing";
        dialog.close();
        FreeClosedWindows();
    }

    TfrmDialogFastReportPrint &dialog = Open();
    // Here the limited value is what gets stored: 12 is saved as 9 and 0 as 1. The order makes the
    // number change at every step, from 3 to 9 to 1 and back to 9.
    const std::vector<std::pair<int, int>> typed = {{3, 3}, {12, 9}, {0, 1}, {9, 9}};
    for (const auto &[value, stored] : typed) {
        dialog.seCopies->setValue(value);
        EXPECT_EQ(FSettings.FPrintCopies, stored) << value;
    }
    dialog.seCopies->setValue(2);
    dialog.rbPages->click();
    dialog.edtFrom->setText(QStringLiteral("4"));
    dialog.edtTo->setText(QStringLiteral("4"));
    dialog.btnPrint->click();
    ASSERT_EQ(FPrints.size(), 1u);
    EXPECT_EQ(FPrints[0].FOptions.FCopies, 2);
    // Page 4 alone in two copies makes two pages in the file.
    EXPECT_EQ(vtest::PdfPageCount(FPrints[0].FPdf), 2) << "a PDF printer gets each copy painted";
}

TEST_F(TfrmDialogFastReportPrintTest, APrinterThatCannotBeOpenedIsShownAndTheDialogStays)
{
    // A plain file stands where the path needs a folder, so the PDF cannot be created beneath it.
    const QString notAFolder = FFolder.Write(QStringLiteral("file.txt"), "x");
    PrintTo(notAFolder + QStringLiteral("/printed.pdf"));
    TfrmDialogFastReportPrint &dialog = Open();
    dialog.btnPrint->click();
    FreeClosedWindows();
    ASSERT_FALSE(FDialog.isNull());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(FPreview->IsLocked()) << "the lock is released when printing fails";
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_EQ(Messages()[0], QStringLiteral("Error|The file \"%1/printed.pdf\" cannot be written.").arg(notAFolder));
}

TEST_F(TfrmDialogFastReportPrintTest, SaveAsPdfAsksForTheFileAndStaysOpen)
{
    // The folder "older" is not created; what counts is the path the file dialog is asked to start
    // in.
    const QString recent = FFolder.File(QStringLiteral("older/Batch.pdf"));
    FSettings.FBatchEditorSaveToPDFRecentPath = recent;
    TfrmDialogFastReportPrint &dialog = Open();

    // Cancelled: nothing written, the recent path kept.
    FDialogs->AnswerFile(std::nullopt);
    dialog.btnSaveAsPDF->click();
    EXPECT_EQ(FSettings.FBatchEditorSaveToPDFRecentPath, recent);
    EXPECT_TRUE(QDir(FFolder.Path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
    const brxTFileRequest request = LastFileRequest();
    EXPECT_EQ(request.FPath, FFolder.File(QStringLiteral("older")));
    EXPECT_TRUE(request.FFilter.startsWith(QStringLiteral("Adobe PDF files  (*.pdf);;"))) << request.FFilter.toStdString();
    EXPECT_EQ(request.FDefaultExt, QStringLiteral("pdf"));

    // Chosen: the full name is stored and the whole report written there.
    const QString chosen = FFolder.File(QStringLiteral("Report.pdf"));
    FDialogs->AnswerFile(chosen);
    dialog.btnSaveAsPDF->click();
    EXPECT_EQ(FSettings.FBatchEditorSaveToPDFRecentPath, chosen);
    // Saving writes the whole report, whatever range the edits hold.
    EXPECT_EQ(vtest::PdfPageCount(chosen), 12);
    EXPECT_TRUE(vtest::PdfInfo(chosen, QStringLiteral("XMP")).contains(QStringLiteral("Morvane")));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(FPreview->IsLocked());
    EXPECT_TRUE(FPrints.empty()) << "nothing goes to a printer";

    // The next save starts in that file's folder; a folder that cannot be written is reported.
    const QString notAFolder = FFolder.Write(QStringLiteral("file.txt"), "x");
    FDialogs->AnswerFile(notAFolder + QStringLiteral("/Report.pdf"));
    dialog.btnSaveAsPDF->click();
    // The start folder follows the name stored by the successful save, no longer the folder
    // "older".
    EXPECT_EQ(LastFileRequest().FPath, FFolder.Path());
    // The one message belongs to the failed save, so neither cancelling nor saving successfully
    // showed one.
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages()[0].startsWith(
        QStringLiteral("Error|The file \"%1/Report.pdf\" cannot be written").arg(notAFolder)))
        << Messages()[0].toStdString();
    EXPECT_FALSE(FPreview->IsLocked());
    EXPECT_TRUE(dialog.isVisible());
}

} // namespace
