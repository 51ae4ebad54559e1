#pragma once

#include "foundation/forms/brxTForm.h"

#include <QPointer>

class QSlider;
class TSettings;
class TsButton;
class TsPanel;
class brxTMainForm;
class brxTReport;
class brxTReportPreview;

// The preview window every report goes through: the report's pages with page navigation,
// whole-page zoom and a zoom track bar (1 to 30 for 10 % to 300 %), and "Print", which
// opens the print dialog on the pages shown. Shown modally, freed when closed; its
// placement is kept ("frmReportPreview") and it docks to the main window.
class TfrmReportPreview : public brxTForm
{
    Q_OBJECT

public:
    static constexpr int ZoomMin = 1;
    static constexpr int ZoomMax = 30;
    static constexpr int ZoomStart = 10;

    // ASettings and AHost (the print dialog's host) outlive the window.
    TfrmReportPreview(TSettings &ASettings, brxTMainForm *AHost, QWidget *AOwner = nullptr);
    ~TfrmReportPreview() override;

    // Makes frxPreview the report's preview, keeps the report in FReport (not owned) and
    // lets it prepare and show its pages. False, with the report's ErrorText, when it
    // cannot be prepared.
    bool ShowReport(brxTReport &AReport);

    TsPanel *pnlHeader;
    TsButton *btnFirst;
    TsButton *btnPrior;
    TsButton *btnNext;
    TsButton *btnLast;
    TsButton *btnFit;
    QSlider *tbZoom;
    TsButton *btnPrint;
    TsButton *btnClose;
    brxTReportPreview *frxPreview;

    QPointer<brxTReport> FReport;

protected:
    void showEvent(QShowEvent *AEvent) override;

private:
    void PrintClick();

    TSettings *FSettings;
    QPointer<brxTMainForm> FHost;
};

// Creates the preview window hidden when it does not exist (placement key and magnetic
// docking from AHost); shows it when it does.
TfrmReportPreview *PrepareReportPreview(brxTMainForm *AHost, TSettings &ASettings);
// The preview window; null while it does not exist.
TfrmReportPreview *frmReportPreview();

// What every caller does to show a report: loads the template ATemplateFile into AReport
// (its row sources bound by the caller), prepares the preview window, shows the report in
// it and runs the window modally. A template that cannot be loaded or a report that
// cannot be prepared is reported through the dialog service; false then.
bool ShowReportPreview(brxTMainForm *AHost, TSettings &ASettings, brxTReport &AReport, const QString &ATemplateFile);
