/*
 * Lets the user choose printer, copies and pages for a prepared report, then prints it or exports
 * it as PDF. A caller gets the dialog from PrepareReportPrintDialog and hands it the report with
 * SetReport; until then both output buttons do nothing. Showing the dialog loads the controls from
 * the settings, and changes of printer and copies go straight back there. Printing therefore takes
 * these two from the settings and only the page range from the controls. Both outputs run through
 * WithPreviewLocked.
 */
#include "foundation/reports/TfrmDialogFastReportPrint.h"

#include "foundation/dialogs/brxTDialogService.h"
#include "foundation/dialogs/brxTranslateText.h"
#include "foundation/reports/brxReportWindows.h"
#include "foundation/settings/TSettings.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/TsEdit.h"
#include "foundation/widgets/TsLabel.h"
#include "foundation/widgets/TsRadioButton.h"
#include "platform/report/brxTReport.h"
#include "platform/report/brxTReportPdfExport.h"
#include "platform/report/brxTReportPreview.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPrinterInfo>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace {

// Becomes null by itself when the dialog is destroyed, so the functions at the end of the file
// cannot return a dangling pointer.
QPointer<TfrmDialogFastReportPrint> GPrintDialog;

// The arguments go to the constructor unchanged. The calls here pass the dialog as parent, which
// makes it the owner of the control.
template <class TControl, class... TArgs> TControl *Named(const char *AName, TArgs &&...AArgs)
{
    auto *control = new TControl(std::forward<TArgs>(AArgs)...);
    control->setObjectName(QLatin1String(AName));
    return control;
}

} // namespace

TfrmDialogFastReportPrint::TfrmDialogFastReportPrint(TSettings &ASettings, QWidget *AOwner)
    : brxTForm(AOwner), FSettings(&ASettings)
{
    setObjectName(QStringLiteral("frmDialogFastReportPrint"));
    setWindowTitle(QStringLiteral("Print"));
    // CustomizeWindowHint drops the default title bar buttons and only the title is asked for
    // again, so btnClose is the visible way out.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setMinimumSize(493, 220);

    cbPrinters = Named<TsComboBox>("cbPrinters", this);
    lblPrinter = Named<TsLabel>("lblPrinter", QStringLiteral("Printer"), this);
    lblPrinter->setBuddy(cbPrinters);
    seCopies = Named<QSpinBox>("seCopies", this);
    // Done before valueChanged is connected below: the range lifts the box from its initial 0 to
    // 1, and with the connection in place that 1 would overwrite the stored copies.
    seCopies->setRange(CopiesMin, CopiesMax);
    lblCopies = Named<TsLabel>("lblCopies", QStringLiteral("Copies"), this);
    lblCopies->setBuddy(seCopies);
    rbAll = Named<TsRadioButton>("rbAll", QStringLiteral("All Pages"), this);
    rbPages = Named<TsRadioButton>("rbPages", QStringLiteral("Pages"), this);
    // Allows up to six digits and also an empty edit: "12" is accepted, a seventh digit is
    // refused. It does not compare the two edits. The dialog owns it and both edits share it.
    auto *digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), this);
    edtFrom = Named<TsEdit>("edtFrom", this);
    edtFrom->setValidator(digits);
    lblTo = Named<TsLabel>("lblTo", QStringLiteral("to"), this);
    edtTo = Named<TsEdit>("edtTo", this);
    edtTo->setValidator(digits);
    btnSaveAsPDF = Named<TsButton>("btnSaveAsPDF", QStringLiteral("Save as PDF"), this);
    btnPrint = Named<TsButton>("btnPrint", QStringLiteral("Print"), this);
    btnClose = Named<TsButton>("btnClose", QStringLiteral("Close"), this);
    frxPDFExport1 = Named<brxTReportPdfExport>("frxPDFExport1", this);
    frxPDFExport1->FAuthor = QStringLiteral("Morvane");
    frxPDFExport1->FSubject = QStringLiteral("Morvne Report");

    auto *grid = new QGridLayout;
    grid->addWidget(lblPrinter, 0, 0);
    grid->addWidget(cbPrinters, 0, 1, 1, 4);
    grid->addWidget(lblCopies, 1, 0);
    grid->addWidget(seCopies, 1, 1);
    grid->addWidget(rbAll, 2, 0, 1, 2);
    grid->addWidget(rbPages, 3, 0);
    grid->addWidget(edtFrom, 3, 1);
    grid->addWidget(lblTo, 3, 2);
    grid->addWidget(edtTo, 3, 3);
    grid->setColumnStretch(4, 1);
    auto *footer = new QHBoxLayout;
    footer->addWidget(btnSaveAsPDF);
    footer->addStretch(1);
    footer->addWidget(btnPrint);
    footer->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(footer);

    // activated comes only from a choice by the user, so clearing and refilling the list in
    // FillPrinters leaves the stored printer alone.
    connect(cbPrinters, &QComboBox::activated, this,
            [this](int AIndex) { FSettings->FPrintDefaultPrinter = cbPrinters->itemText(AIndex); });
    // valueChanged, unlike activated, also reports changes made by code, which is why showEvent
    // blocks the signals while it sets the box.
    connect(seCopies, &QSpinBox::valueChanged, this, [this](int AValue) { FSettings->FPrintCopies = AValue; });
    // One button is enough: the two radio buttons share a parent and exclude each other, so
    // choosing rbPages unchecks rbAll and sends this signal as well.
    connect(rbAll, &QAbstractButton::toggled, this, &TfrmDialogFastReportPrint::UpdatePageEdits);
    connect(btnSaveAsPDF, &QPushButton::clicked, this, &TfrmDialogFastReportPrint::SaveAsPdfClick);
    connect(btnPrint, &QPushButton::clicked, this, &TfrmDialogFastReportPrint::PrintClick);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    rbAll->setChecked(true);
    UpdatePageEdits();
}

// Both are held in guarded pointers. If the report is destroyed, the buttons do nothing; if the
// preview is, output simply runs without a lock and repaint.
void TfrmDialogFastReportPrint::SetReport(brxTReport *AReport, brxTReportPreview *APreview)
{
    FReport = AReport;
    FPreview = APreview;
}

void TfrmDialogFastReportPrint::showEvent(QShowEvent *AEvent)
{
    brxTForm::showEvent(AEvent);
    LoadPlacement();
    FillPrinters();
    {
        // Showing is no change of the copies: only what the user picks is stored.
        const QSignalBlocker blocker(seCopies);
        // A stored 12 shows as 9 and a stored 0 as 1; the setting itself keeps its number until
        // the user changes the box.
        seCopies->setValue(std::clamp(FSettings->FPrintCopies, CopiesMin, CopiesMax));
    }
    // Each showing starts with all pages. The two edits keep their text, so a range filled in by
    // the caller beforehand is there when the user switches to "Pages".
    rbAll->setChecked(true);
}

void TfrmDialogFastReportPrint::closeEvent(QCloseEvent *AEvent)
{
    SavePlacement();
    brxTForm::closeEvent(AEvent);
}

// A stored printer the system no longer lists selects nothing; the setting keeps its name,
// so printing hands it on unchanged.
void TfrmDialogFastReportPrint::FillPrinters()
{
    cbPrinters->clear();
    cbPrinters->addItems(QPrinterInfo::availablePrinterNames());
    cbPrinters->setCurrentIndex(cbPrinters->findText(FSettings->FPrintDefaultPrinter, Qt::MatchExactly));
}

void TfrmDialogFastReportPrint::UpdatePageEdits()
{
    const bool range = !rbAll->isChecked();
    edtFrom->setEnabled(range);
    lblTo->setEnabled(range);
    edtTo->setEnabled(range);
}

QString TfrmDialogFastReportPrint::PageNumbers() const
{
    // The count is that of the prepared pages: 12 pages give "1-12". For a range, the edits are
    // joined as typed, so 3 and 7 give "3-7" and an empty second edit gives "3-".
    if (rbAll->isChecked())
        return QStringLiteral("1-%1").arg(FReport ? FReport->PreparedPages() : 0);
    return edtFrom->text() + QLatin1Char('-') + edtTo->text();
}

brxTFileRequest TfrmDialogFastReportPrint::SaveDialogRequest() const
{
    brxTFileRequest request;
    request.FCaption = TranslateText(QStringLiteral("Save as PDF"));
    request.FPath = QFileInfo(FSettings->FBatchEditorSaveToPDFRecentPath).path();
    request.FFilter = TranslateText(QStringLiteral("Adobe PDF files  (*.pdf)")) + QStringLiteral(";;") +
                      TranslateText(QStringLiteral("All Files (*)"));
    request.FDefaultExt = QStringLiteral("pdf");
    return request;
}

bool TfrmDialogFastReportPrint::WithPreviewLocked(const std::function<bool()> &AAction)
{
    // The lock lives in the optional until the function returns, so it is released after the
    // repaint and also if AAction throws.
    std::optional<brxTReportPreview::TLock> lock;
    if (FPreview)
        lock.emplace(*FPreview);
    const bool done = AAction();
    // Tested again because the guarded pointer may have become null while the action ran.
    if (FPreview)
        FPreview->Refresh();
    return done;
}

void TfrmDialogFastReportPrint::PrintClick()
{
    if (!FReport)
        return;
    // A stored count outside 1 to 9 (from an older or edited store) prints what the dialog shows.
    FReport->PrintOptions() = {FSettings->FPrintDefaultPrinter,
                               std::clamp(FSettings->FPrintCopies, CopiesMin, CopiesMax), PageNumbers()};
    // On failure the dialog stays open with its choices, so the user can pick another printer and
    // try again.
    if (!WithPreviewLocked([this] { return FReport->Print(); })) {
        ShowReportError(FReport->ErrorText());
        return;
    }
    close();
}

void TfrmDialogFastReportPrint::SaveAsPdfClick()
{
    if (!FReport)
        return;
    // Cancelling returns no name; the remembered path then stays as it was.
    const std::optional<QString> file = brxDialogService().SaveFileName(SaveDialogRequest());
    if (!file)
        return;
    // Stored before the export, so the next save dialog opens in this folder even if the export
    // fails. The exporter gets the same absolute path.
    FSettings->FBatchEditorSaveToPDFRecentPath = QFileInfo(*file).absoluteFilePath();
    frxPDFExport1->FFileName = FSettings->FBatchEditorSaveToPDFRecentPath;
    if (!WithPreviewLocked([this] { return frxPDFExport1->Export(*FReport); }))
        ShowReportError(frxPDFExport1->ErrorText());
}

TfrmDialogFastReportPrint *PrepareReportPrintDialog(brxTMainForm *AHost, TSettings &ASettings)
{
    return PrepareReportWindow(GPrintDialog, AHost, ASettings);
}

TfrmDialogFastReportPrint *frmDialogFastReportPrint()
{
    return GPrintDialog;
}
