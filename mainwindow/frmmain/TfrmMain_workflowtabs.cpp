// The workflow tabs on pcTabs: one page per workflow (the batch tab is built by the batch
// area and gets its strip from BuildBatchStrip), each thumbnail tab with the strip of its
// row of the tab table, and the few controls that the workflow choice reads and resets.

#include "mainwindow/frmmain/TfrmMain.h"

#include "catalogue/browser/TfrmImageFullScreen.h"
#include "catalogue/browser/TframeImageBrowser.h"
#include "catalogue/views/brxTThumbnailController.h"
#include "foundation/dialogs/brxDialogs.h"
#include "foundation/dialogs/brxTranslateText.h"
#include "foundation/skin/BRXTsSkinManager.h"
#include "foundation/widgets/TsTabSheet.h"
#include "workflows/sequences/brxTBurstPulse.h"
#include "workflows/tabs/brxTWorkflowStrip.h"
#include "workflows/tabs/brxTWorkflowStripKind.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// A page of pcTabs with a vertical layout: its controls on top, the image view, the strip.
TsTabSheet *AddWorkflowPage(QTabWidget *ATabs, const char *AName, const char *ACaption)
{
    // The sheet gets its object name, tab and layout here, so the callers in BuildWorkflowTabs can
    // cast its layout to QVBoxLayout without a check.
    auto *sheet = new TsTabSheet(ATabs);
    // InitWorkflow finds the page by this name through findChild, so it must match the tab name in
    // the workflow table. With a different name, choosing the workflow from the menu would no
    // longer bring the page forward.
    sheet->setObjectName(QLatin1String(AName));
    ATabs->addTab(sheet, QString::fromLatin1(ACaption));
    BRXTsSkinManager::SetSkinSection(sheet, QStringLiteral("FORM"));
    auto *layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(6, 6, 6, 6);
    return sheet;
}

// The thumbnail tabs: page, caption and the strip's component name.
const struct
{
    // A pointer to member lets a constant table say which field of the form receives the new page;
    // the loop applies it to this.
    TsTabSheet *TfrmMain::*FPage;
    const char *FName;
    const char *FCaption;
    const char *FStrip;
} ThumbnailPages[] = {
    {&TfrmMain::tsFocusStacking, "tsFocusStacking", "Stacking", "FocusStacking"},
    {&TfrmMain::tsHDR, "tsHDR", "HDR", "HDR"},
    {&TfrmMain::tsTimelapse, "tsTimelapse", "Time-lapse", "TL"},
    {&TfrmMain::tsBulb, "tsBulb", "Bulb", "Bulb"},
    {&TfrmMain::tsBurst, "tsBurst", "Burst", "Burst"},
    {&TfrmMain::tsPulse, "tsPulse", "Pulse", "Pulse"},
    {&TfrmMain::tsStopMotion, "tsStopMotion", "Stop Motion", "StopMotion"},
};

} // namespace

// The order matters: the pages come first, then the strips and controls that live on them, and
// last the connections to the boxes.
void TfrmMain::BuildWorkflowTabs()
{
    // cbBurstEnabledClick uses FBurstPulse without a test, so it is created before that handler is
    // connected. The camera controller and the clock must already exist, as both are dereferenced
    // here.
    FBurstPulse = std::make_unique<brxTBurstPulse>(*CamController, *FClock);
    for (const auto &page : ThumbnailPages)
        this->*page.FPage = AddWorkflowPage(pcTabs, page.FName, page.FCaption);

    for (const auto &page : ThumbnailPages) {
        QWidget *sheet = this->*page.FPage;
        auto *images = new QWidget(sheet);
        // The panel is named after the strip, not the page: the Time-lapse page gets pnlImagesTL.
        images->setObjectName(QStringLiteral("pnlImages") + QLatin1String(page.FStrip));
        (new QVBoxLayout(images))->setContentsMargins(0, 0, 0, 0);
        brxTWorkflowStrip *strip = AddWorkflowStrip(QLatin1String(page.FStrip), sheet, images);
        auto *layout = static_cast<QVBoxLayout *>(sheet->layout());
        // Stretch 1 gives the image panel the spare height, while the strip below has no stretch
        // of its own.
        layout->addWidget(images, 1);
        layout->addWidget(strip->StripPanel());
    }
    BuildStopMotionControls(tsStopMotion);

    tsLongExposure = AddWorkflowPage(pcTabs, "tsLongExposure", "Long Exposure");
    BuildSequenceControls();
    static_cast<QVBoxLayout *>(tsLongExposure->layout())->addStretch(1);
    // Every change of a tick runs the box's handler, also one the program makes.
    connect(cbHDREnabled, &QCheckBox::toggled, this, &TfrmMain::cbHDREnabledClick);
    connect(cbTLEnabled, &QCheckBox::toggled, this, &TfrmMain::cbTLEnabledClick);
    // The signal comes only when the tick really changes. Unticking a box that is already clear
    // runs no handler, which is why ResetWorkflowStates also sets the burst states itself.
    connect(cbBurstEnabled, &QCheckBox::toggled, this, &TfrmMain::cbBurstEnabledClick);
    WireSequenceControls();
}

brxTWorkflowStrip *TfrmMain::AddWorkflowStrip(const QString &AComponent, QWidget *AStripParent,
                                              QWidget *AImageParent)
{
    // The name must be one that FindWorkflowStripKind knows, because the result is dereferenced
    // without a test.
    const brxTWorkflowStripKind *kind = FindWorkflowStripKind(AComponent);
    auto *strip = new brxTWorkflowStrip(*kind, *this, AStripParent, AImageParent);
    FWorkflowStrips.insert(AComponent, strip);
    // The filing points the controller at the folder of each capture.
    SetStripController(strip->Controller()->objectName(), strip->Controller());
    return strip;
}

brxTWorkflowStrip *TfrmMain::WorkflowStrip(const QString &AComponent) const
{
    // An unknown name, or a strip not yet built, gives a null pointer, and callers test for it.
    return FWorkflowStrips.value(AComponent);
}

brxTWorkflowStrip *TfrmMain::BuildBatchStrip(QWidget *AHost)
{
    // A second call returns the strip already registered and leaves the host's layout as it is.
    if (brxTWorkflowStrip *strip = WorkflowStrip(QStringLiteral("Batch")))
        return strip;
    // A widget holds one layout at a time, so a host that brings its own keeps it and the strip is
    // appended there.
    if (!AHost->layout())
        (new QVBoxLayout(AHost))->setContentsMargins(0, 0, 0, 0);
    brxTWorkflowStrip *strip = AddWorkflowStrip(QStringLiteral("Batch"), AHost, nullptr);
    AHost->layout()->addWidget(strip->StripPanel());
    // The batch page is not made by AddWorkflowPage, so its field is filled by looking the page up
    // by name. It stays null when pcTabs has no such page at this moment.
    tsBatch = pcTabs->findChild<TsTabSheet *>(QStringLiteral("tsBatch"));
    return strip;
}

std::optional<QString> TfrmMain::SelectStripFolder(const QString &APath)
{
    // The dialog's optional is passed on unchanged, so the caller must check that it holds a path.
    return DlgSelectFolder(TranslateText(QStringLiteral("Select Folder")), APath);
}

void TfrmMain::ShowInImageBrowser(const QString &APath, const QString &AFileName, bool ABringForward)
{
    if (ABringForward)
        btnBrowserClick();
    // A target that has been set takes the place of the built-in browser. With neither of them,
    // the call shows no file.
    if (FImageBrowserTarget)
        FImageBrowserTarget(APath, AFileName);
    else if (TframeImageBrowser *frame = ImageBrowser())
        frame->SetPathWithTarget(APath, AFileName);
}

void TfrmMain::ShowWorkflowViewer(const char *AComponent)
{
    // Without a strip under this name the click does nothing, as with Batch before BuildBatchStrip
    // has run.
    if (brxTWorkflowStrip *strip = WorkflowStrip(QLatin1String(AComponent)))
        strip->ShowViewerClick();
}

void TfrmMain::mnuFSShowViewerClick()
{
    ShowWorkflowViewer("FocusStacking");
}

void TfrmMain::mnuHDRPreviewViewerClick()
{
    ShowWorkflowViewer("HDR");
}

void TfrmMain::mnuBurstPreviewViewerClick()
{
    ShowWorkflowViewer("Burst");
}

void TfrmMain::mnuBatchPreviewViewerClick()
{
    ShowWorkflowViewer("Batch");
}

void TfrmMain::mnuTLPreviewViewerClick()
{
    // The key is the strip's component name TL, not the page name tsTimelapse.
    ShowWorkflowViewer("TL");
}

void TfrmMain::mnuSMShowViewerClick()
{
    ShowWorkflowViewer("StopMotion");
}
