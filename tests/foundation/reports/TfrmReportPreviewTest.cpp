/*
 * Drives the report preview from creation to release: prepared hidden, shown modally with a
 * report, operated through its buttons, then closed and freed. Scripts are queued with AnswerModal
 * before the call that opens the window, and they run while that call is in progress. Closing and
 * freeing are separate steps, so the tests call FreeClosedWindows before they expect
 * frmReportPreview() to be null. Failures are checked through the fixture's list of messages.
 */
#include "foundation/reports/TfrmReportPreview.h"

#include "foundation/reports/TfrmDialogFastReportPrint.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsEdit.h"
#include "foundation/widgets/TsRadioButton.h"
#include "platform/registry/brxTRegistry.h"
#include "platform/report/brxTReportPreview.h"
#include "tests/foundation/reports/ReportWindowsFixture.h"

#include <QPointer>
#include <QSlider>

namespace {

using vtest::AnsweringDialogService;
using vtest::FreeClosedWindows;

class TfrmReportPreviewTest : public vtest::ReportWindowsFixture
{
protected:
    // Shows the report through the callers' sequence; AScript acts on the modal window.
    bool ShowPreview(const std::function<void(TfrmReportPreview &)> &AScript)
    {
        // AScript is captured by reference, which is enough because the window is shown and
        // answered before this function returns. The cast is unchecked, so the next modal window
        // has to be the preview.
        FDialogs->AnswerModal([&](QWidget &AWindow) { AScript(static_cast<TfrmReportPreview &>(AWindow)); });
        return ShowReportPreview(FHost.get(), FSettings, FReport, TemplateFile());
    }
};

TEST_F(TfrmReportPreviewTest, PrepareCreatesTheWindowHiddenOnceAndShowsItWhenItExists)
{
    // QPointer turns null when its window is deleted, which lets the test observe the release
    // without touching a dead object.
    QPointer<TfrmReportPreview> preview = PrepareReportPreview(FHost.get(), FSettings);
    ASSERT_TRUE(preview);
    EXPECT_EQ(frmReportPreview(), preview);
    EXPECT_FALSE(preview->isVisible());
    EXPECT_EQ(preview->objectName(), QStringLiteral("frmReportPreview"));
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("Preview"));
    EXPECT_FALSE(preview->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(preview->windowFlags() & Qt::WindowMinMaxButtonsHint);
    EXPECT_TRUE(preview->FMagneticEnabled);
    EXPECT_EQ(preview->FMagneticMargin, 20);
    EXPECT_EQ(preview->FMagneticHostForm, FHost.get());
    EXPECT_EQ(preview->tbZoom->minimum(), 1);
    EXPECT_EQ(preview->tbZoom->maximum(), 30);
    EXPECT_EQ(preview->tbZoom->value(), 10);
    EXPECT_EQ(preview->frxPreview->objectName(), QStringLiteral("frxPreview"));

    // The second call must return the same window and make it visible; a second instance would
    // fail the comparison.
    EXPECT_EQ(PrepareReportPreview(FHost.get(), FSettings), preview);
    EXPECT_TRUE(preview->isVisible());
    preview->close();
    FreeClosedWindows();
    EXPECT_TRUE(preview.isNull());
    EXPECT_EQ(frmReportPreview(), nullptr);
}

TEST_F(TfrmReportPreviewTest, ShowsTheReportModallyAndIsFreedWithItsPlacementKeptWhenClosed)
{
    LoadReport(25);
    QPointer<TfrmReportPreview> shown;
    ASSERT_TRUE(ShowPreview([&](TfrmReportPreview &APreview) {
        shown = &APreview;
        EXPECT_EQ(APreview.FReport, &FReport);
        EXPECT_EQ(APreview.frxPreview->Report(), &FReport);
        EXPECT_EQ(APreview.frxPreview->PageCount(), 3);
        EXPECT_EQ(APreview.frxPreview->PageNo(), 1);
        EXPECT_TRUE(APreview.frxPreview->IsWholePage());
        EXPECT_EQ(APreview.geometry(), QRect(20, 20, 800, 600));
        // All four numbers differ from the starting geometry and from each other, so a mixed-up or
        // unsaved value shows in the registry checks below.
        APreview.setGeometry(60, 70, 900, 640);
        APreview.btnClose->click();
    }));
    // The size is asserted before element 0 is read, as indexing an empty list would be undefined.
    ASSERT_EQ(FDialogs->Asked().size(), 1u);
    EXPECT_EQ(std::get<QString>(FDialogs->Asked()[0].FRequest), QStringLiteral("frmReportPreview"));
    FreeClosedWindows();
    EXPECT_TRUE(shown.isNull());
    EXPECT_EQ(frmReportPreview(), nullptr);
    const auto registry = Registry();
    // The fallback 0 differs from each expected number, so a value that was never written fails
    // here too.
    EXPECT_EQ(registry->ReadInteger(QStringLiteral("frmReportPreviewLeft"), 0), 60);
    EXPECT_EQ(registry->ReadInteger(QStringLiteral("frmReportPreviewTop"), 0), 70);
    EXPECT_EQ(registry->ReadInteger(QStringLiteral("frmReportPreviewWidth"), 0), 900);
    EXPECT_EQ(registry->ReadInteger(QStringLiteral("frmReportPreviewHeight"), 0), 640);
}

TEST_F(TfrmReportPreviewTest, HeaderButtonsNavigateAndTheTrackBarZooms)
{
    LoadReport(25);
    ASSERT_TRUE(ShowPreview([](TfrmReportPreview &APreview) {
        brxTReportPreview &pages = *APreview.frxPreview;
        // The order matters, since each click starts from the page the one before it left. From
        // page 1 of 3, Next gives 2 and Last gives 3; Next then stays at 3, and Prior stays at 1
        // after First.
        const std::vector<std::pair<TsButton *, int>> steps = {
            {APreview.btnNext, 2}, {APreview.btnLast, 3},  {APreview.btnNext, 3},
            {APreview.btnPrior, 2}, {APreview.btnFirst, 1}, {APreview.btnPrior, 1},
        };
        for (const auto &[button, page] : steps) {
            button->click();
            EXPECT_EQ(pages.PageNo(), page) << button->objectName().toStdString();
        }
        // The track bar counts in tenths: position 15 gives a zoom of 1.5. Position 10 comes after
        // 30, so that its value of 1.0 has to be set anew. Choosing a zoom also ends the
        // whole-page mode, which Fit restores below.
        const std::vector<std::pair<int, double>> zooms = {{1, 0.1}, {30, 3.0}, {10, 1.0}, {15, 1.5}};
        for (const auto &[position, zoom] : zooms) {
            APreview.tbZoom->setValue(position);
            EXPECT_DOUBLE_EQ(pages.Zoom(), zoom) << position;
            EXPECT_FALSE(pages.IsWholePage());
        }
        APreview.btnFit->click();
        EXPECT_TRUE(pages.IsWholePage());
    }));
}

TEST_F(TfrmReportPreviewTest, PrintOpensThePrintDialogOnThePreviewsPages)
{
    LoadReport(25);
    // The preview runs first; its Print runs the dialog inside it.
    FDialogs->AnswerModal([](QWidget &AWindow) {
        auto &preview = static_cast<TfrmReportPreview &>(AWindow);
        // The click returns only after the print dialog has been answered by the second script, so
        // the dialog is already closed when the next line frees it.
        preview.btnPrint->click();
        FreeClosedWindows();
        EXPECT_EQ(frmDialogFastReportPrint(), nullptr) << "the print dialog is freed when closed";
        preview.btnClose->click();
    });
    // Queued second but run in the middle of the first script, which is why it must be in place
    // before ShowReportPreview starts.
    FDialogs->AnswerModal([&](QWidget &AWindow) {
        auto &dialog = static_cast<TfrmDialogFastReportPrint &>(AWindow);
        EXPECT_EQ(dialog.FReport, &FReport);
        EXPECT_EQ(dialog.edtFrom->text(), QStringLiteral("1"));
        EXPECT_EQ(dialog.edtTo->text(), QStringLiteral("3"));
        EXPECT_TRUE(dialog.rbAll->isChecked());
        EXPECT_EQ(dialog.PageNumbers(), QStringLiteral("1-3"));
        dialog.btnClose->click();
    });
    ASSERT_TRUE(ShowReportPreview(FHost.get(), FSettings, FReport, TemplateFile()));
    // Requests are listed in the order the windows opened: the preview at index 0, the print
    // dialog at index 1.
    ASSERT_EQ(FDialogs->Asked().size(), 2u);
    EXPECT_EQ(std::get<QString>(FDialogs->Asked()[1].FRequest), QStringLiteral("frmDialogFastReportPrint"));
}

TEST_F(TfrmReportPreviewTest, AReportThatCannotBeShownIsAClearErrorNotAWindow)
{
    // A template that is not there: nothing is created.
    const QString missing = FFolder.File(QStringLiteral("Images - Single.fr3"));
    // The test neither loads a report nor queues a script, so both calls have to fail before a
    // modal window needs an answer.
    EXPECT_FALSE(ShowReportPreview(FHost.get(), FSettings, FReport, missing));
    EXPECT_EQ(frmReportPreview(), nullptr);
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_EQ(Messages()[0], QStringLiteral("Error|The report template \"%1\" does not exist.").arg(missing));

    // A report whose data set is not bound: the window goes again.
    EXPECT_FALSE(ShowReportPreview(FHost.get(), FSettings, FReport, TemplateFile()));
    FreeClosedWindows();
    EXPECT_EQ(frmReportPreview(), nullptr);
    // Messages accumulate over the test, so the second failure is the entry at index 1.
    ASSERT_EQ(Messages().size(), 2);
    EXPECT_TRUE(Messages()[1].contains(QStringLiteral("has no rows bound to it"))) << Messages()[1].toStdString();
}

TEST_F(TfrmReportPreviewTest, AnEmptyDataSetShowsNoPages)
{
    // Zero rows still count as a successful show. Without pages the page number is 0, and Next
    // must leave it there instead of moving to 1.
    LoadReport(0);
    ASSERT_TRUE(ShowPreview([](TfrmReportPreview &APreview) {
        EXPECT_EQ(APreview.frxPreview->PageCount(), 0);
        APreview.btnNext->click();
        EXPECT_EQ(APreview.frxPreview->PageNo(), 0);
    }));
}

} // namespace
