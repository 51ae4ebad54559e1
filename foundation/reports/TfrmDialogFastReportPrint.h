#pragma once

#include "foundation/forms/brxTForm.h"

#include <QPointer>

#include <functional>

class QSpinBox;
class TSettings;
class TsButton;
class TsComboBox;
class TsEdit;
class TsLabel;
class TsRadioButton;
class brxTMainForm;
class brxTReport;
class brxTReportPdfExport;
class brxTReportPreview;
struct brxTFileRequest;

// The print dialog of the report preview: prints all pages or a range on a chosen printer
// with 1 to 9 copies, or saves the report as a PDF file. Printer and copies are kept in the
// settings the moment they change (PrintDefaultPrinter, PrintCopies), the last PDF file too
// (BatchEditorSaveToPDFRecentPath); the range is not. "Print" closes the dialog once the
// pages are printed, "Save as PDF" keeps it open. Printing and saving lock the preview and
// paint it anew; a failure is shown through the dialog service and the lock is released
// whatever happens.
class TfrmDialogFastReportPrint : public brxTForm
{
    Q_OBJECT

public:
    static constexpr int CopiesMin = 1;
    static constexpr int CopiesMax = 9;

    explicit TfrmDialogFastReportPrint(TSettings &ASettings, QWidget *AOwner = nullptr);

    // The report to print (not owned) and the preview showing it, locked while printing.
    void SetReport(brxTReport *AReport, brxTReportPreview *APreview);

    // The page numbers "Print" hands to the report: "1-" and the page count for all pages,
    // else the two edits joined by "-".
    QString PageNumbers() const;
    // The save dialog's request: PDF files, in the folder of the last PDF file.
    brxTFileRequest SaveDialogRequest() const;

    TsLabel *lblPrinter;
    TsComboBox *cbPrinters;
    TsLabel *lblCopies;
    QSpinBox *seCopies;
    TsRadioButton *rbAll;
    TsRadioButton *rbPages;
    TsEdit *edtFrom;
    TsLabel *lblTo;
    TsEdit *edtTo;
    TsButton *btnSaveAsPDF;
    TsButton *btnPrint;
    TsButton *btnClose;
    brxTReportPdfExport *frxPDFExport1;

    QPointer<brxTReport> FReport;

protected:
    void showEvent(QShowEvent *AEvent) override;
    void closeEvent(QCloseEvent *AEvent) override;

private:
    void FillPrinters();
    void UpdatePageEdits();
    // Runs AAction with the preview locked and paints the preview again afterwards; the
    // lock is released on every path.
    bool WithPreviewLocked(const std::function<bool()> &AAction);
    void PrintClick();
    void SaveAsPdfClick();

    TSettings *FSettings;
    QPointer<brxTReportPreview> FPreview;
};

// Creates the print dialog hidden when it does not exist (placement key and magnetic
// docking from AHost); shows it when it does.
TfrmDialogFastReportPrint *PrepareReportPrintDialog(brxTMainForm *AHost, TSettings &ASettings);
// The print dialog; null while it does not exist.
TfrmDialogFastReportPrint *frmDialogFastReportPrint();
