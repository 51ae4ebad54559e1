/*
 * Shows a report's pages in a window with navigation and zoom, and opens the print dialog for
 * them. ShowReportPreview is the whole path: it loads the template, gets the single window, lets
 * it prepare the report and runs it modally. ShowReport keeps the report in FReport, from where
 * PrintClick passes it on with the preview control, so the print dialog works on the same pages.
 */
#include "foundation/reports/TfrmReportPreview.h"

#include "foundation/reports/TfrmDialogFastReportPrint.h"
#include "foundation/reports/brxReportWindows.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsEdit.h"
#include "foundation/widgets/TsPanel.h"
#include "platform/report/brxTReport.h"
#include "platform/report/brxTReportPreview.h"

#include <QHBoxLayout>
#include <QSlider>
#include <QVBoxLayout>

namespace {

// Turns null when the window is destroyed, so the next PrepareReportPreview finds no window and
// creates one.
QPointer<TfrmReportPreview> GReportPreview;

// Buttons appear in the header in the order of the calls, since each is appended to ALayout;
// AParent owns them.
TsButton *AddButton(QWidget *AParent, QHBoxLayout *ALayout, const char *AName, const char *ACaption)
{
    auto *button = new TsButton(QLatin1String(ACaption), AParent);
    button->setObjectName(QLatin1String(AName));
    ALayout->addWidget(button);
    return button;
}

} // namespace

TfrmReportPreview::TfrmReportPreview(TSettings &ASettings, brxTMainForm *AHost, QWidget *AOwner)
    : brxTForm(AOwner), FSettings(&ASettings), FHost(AHost)
{
    setObjectName(QStringLiteral("frmReportPreview"));
    setWindowTitle(QStringLiteral("Preview"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(800, 600);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    pnlHeader = new TsPanel(this);
    pnlHeader->setObjectName(QStringLiteral("pnlHeader"));
    auto *header = new QHBoxLayout(pnlHeader);
    header->setContentsMargins(4, 4, 4, 4);
    btnFirst = AddButton(pnlHeader, header, "btnFirst", "|<");
    btnPrior = AddButton(pnlHeader, header, "btnPrior", "<");
    btnNext = AddButton(pnlHeader, header, "btnNext", ">");
    btnLast = AddButton(pnlHeader, header, "btnLast", ">|");
    btnFit = AddButton(pnlHeader, header, "btnFit", "Fit");
    for (TsButton *button : {btnFirst, btnPrior, btnNext, btnLast})
        button->setFixedWidth(40);
    tbZoom = new QSlider(Qt::Horizontal, pnlHeader);
    tbZoom->setObjectName(QStringLiteral("tbZoom"));
    tbZoom->setRange(ZoomMin, ZoomMax);
    // Set before valueChanged is connected, so the starting position does not reach the preview as
    // a zoom.
    tbZoom->setValue(ZoomStart);
    tbZoom->setFixedWidth(160);
    header->addWidget(tbZoom);
    header->addStretch(1);
    btnPrint = AddButton(pnlHeader, header, "btnPrint", "Print");
    btnClose = AddButton(pnlHeader, header, "btnClose", "Close");
    layout->addWidget(pnlHeader);

    frxPreview = new brxTReportPreview(this);
    frxPreview->setObjectName(QStringLiteral("frxPreview"));
    layout->addWidget(frxPreview, 1);

    connect(btnFirst, &QPushButton::clicked, frxPreview, &brxTReportPreview::First);
    connect(btnPrior, &QPushButton::clicked, frxPreview, &brxTReportPreview::Prior);
    connect(btnNext, &QPushButton::clicked, frxPreview, &brxTReportPreview::Next);
    connect(btnLast, &QPushButton::clicked, frxPreview, &brxTReportPreview::Last);
    connect(btnFit, &QPushButton::clicked, frxPreview, &brxTReportPreview::ZoomWholePage);
    // The slider works in tenths: position 1 is a factor of 0.1, 10 is 1.0 and 30 is 3.0. Dividing
    // by 10.0 rather than 10 keeps the fraction, so 15 gives 1.5.
    connect(tbZoom, &QSlider::valueChanged, this, [this](int APosition) { frxPreview->SetZoom(APosition / 10.0); });
    connect(btnPrint, &QPushButton::clicked, this, &TfrmReportPreview::PrintClick);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
}

TfrmReportPreview::~TfrmReportPreview()
{
    // The placement is saved in the destructor, while the base class and the window are still
    // intact; the print dialog does this in its closeEvent instead.
    SavePlacement();
}

void TfrmReportPreview::showEvent(QShowEvent *AEvent)
{
    brxTForm::showEvent(AEvent);
    LoadPlacement();
    // Each showing starts with the whole page fitted, whatever the slider's position.
    frxPreview->ZoomWholePage();
}

bool TfrmReportPreview::ShowReport(brxTReport &AReport)
{
    // The preview control must know the report before its own ShowReport prepares the pages. The
    // report is not owned; the guarded pointer becomes null if the caller destroys it, and "Print"
    // then does nothing.
    FReport = &AReport;
    frxPreview->SetReport(&AReport);
    return frxPreview->ShowReport();
}

void TfrmReportPreview::PrintClick()
{
    if (!FReport)
        return;
    TfrmDialogFastReportPrint *dialog = PrepareReportPrintDialog(FHost, *FSettings);
    // Everything is handed over before ShowModal. The edits get the full range, for instance 1 and
    // 12 for twelve pages, and keep it when the dialog appears, because its showEvent resets only
    // the choice between all pages and a range.
    dialog->SetReport(FReport, frxPreview);
    dialog->edtFrom->setText(QStringLiteral("1"));
    dialog->edtTo->setText(QString::number(frxPreview->PageCount()));
    dialog->ShowModal();
}

TfrmReportPreview *PrepareReportPreview(brxTMainForm *AHost, TSettings &ASettings)
{
    return PrepareReportWindow(GReportPreview, AHost, ASettings, AHost);
}

TfrmReportPreview *frmReportPreview()
{
    return GReportPreview;
}

bool ShowReportPreview(brxTMainForm *AHost, TSettings &ASettings, brxTReport &AReport, const QString &ATemplateFile)
{
    // Loading comes first, so a bad template is reported without a window being created.
    if (!AReport.LoadFromFile(ATemplateFile)) {
        ShowReportError(AReport.ErrorText());
        return false;
    }
    TfrmReportPreview *preview = PrepareReportPreview(AHost, ASettings);
    // By now the window exists, so a failed preparation has to close it again; otherwise it would
    // remain behind without a usable report.
    if (!preview->ShowReport(AReport)) {
        ShowReportError(AReport.ErrorText());
        preview->close();
        return false;
    }
    preview->ShowModal();
    // True means the report was shown; it says nothing about whether it was printed.
    return true;
}
