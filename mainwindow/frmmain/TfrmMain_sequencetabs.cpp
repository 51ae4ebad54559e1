// The control panels of the timed-shooting tabs (focus stacking, HDR, time-lapse, bulb,
// long exposure, burst, pulse), declared as tables of named controls, and the wiring of
// their controls to the handlers in TfrmMain_focusstack.cpp, TfrmMain_hdr.cpp,
// TfrmMain_timelapse.cpp and TfrmMain_bulb.cpp. The boxes and counts that the filing
// reads are kept in step with brxTWorkflowTabValues here.

#include "mainwindow/frmmain/TfrmMain.h"

#include "foundation/dialogs/brxTranslateText.h"
#include "foundation/settings/TSettings.h"
#include "foundation/widgets/TsCheckBox.h"
#include "foundation/widgets/TsEdit.h"
#include "foundation/widgets/TsTabSheet.h"
#include "foundation/widgets/TsTrackBar.h"
#include "workflows/sequences/brxTHDRSet.h"
#include "workflows/sequences/brxTTimedSequences.h"
#include "workflows/tabs/brxTWorkflowControlTable.h"
#include "workflows/tabs/brxTWorkflowStrip.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QSpinBox>
#include <QTimer>

namespace {

using Row = brxTWorkflowControlRow;
using K = Row::Kind;

// After kind, name and caption, the numbers of a row read as grid row, column and columns spanned.
// A spin box, track bar or progress bar adds its lowest, highest and starting value: seFSStep sits
// at row 0, column 1, spans one column, runs from 1 to 10000 and starts at 10000. The names are
// keys. BuildSequenceControls and WireSequenceControls find the controls by these strings, so a
// renamed row must be renamed there too.
constexpr Row FocusStackingRows[] = {
    {K::Label, "", "Step", 0, 0},
    {K::Spin, "seFSStep", nullptr, 0, 1, 1, 1, 10000, 10000},
    {K::Label, "", "Slices", 0, 2},
    {K::Spin, "seFSSlices", nullptr, 0, 3, 1, 1, 1000, 1000},
    {K::Label, "", "Delay(ms)", 0, 4},
    {K::Spin, "sefSDelay", nullptr, 0, 5, 1, 50, 10000, 10000},
    {K::Button, "btnFSPreview", "Preview", 1, 0, 2},
    {K::Button, "btnFSCapture", "Capture", 1, 2, 2},
    {K::Button, "btnFSCancel", "Cancel", 1, 4, 2},
    {K::Button, "btnFSFocusNearX10", "<<<", 2, 0},
    {K::Button, "btnFSFocusNearX1", "<<", 2, 1},
    {K::Button, "btnFSFocusNeard10", "<", 2, 2},
    {K::Button, "btnFSFocusFard10", ">", 2, 3},
    {K::Button, "btnFSFocusFarX1", ">>", 2, 4},
    {K::Button, "btnFSFocusFarX10", ">>>", 2, 5},
    {K::TrackBar, "tbAdjust", nullptr, 3, 0, 6, -10000, 10000, 0},
    {K::Button, "btnFSStackShotZero", "Zero", 4, 0, 2},
    {K::Button, "btnFSStackShotReturn", "Return", 4, 2, 2},
    {K::Button, "btnFSStackShoStop", "Stop", 4, 4, 2},
    {K::Box, "cbFSSubfolders", "Subfolders", 5, 0, 2},
    {K::Box, "cbFSExportZerene", "Auto-export to Zerene Stacker", 5, 2, 4},
    {K::Box, "cbStackingPreviewImage", "Preview with Images", 6, 0, 6},
};

// For a list, the number after the column counts rows, not columns: both lists stretch over rows 1
// to 4, which leaves column 1 free for the four buttons between them. Read as columns, the 4 would
// lay lbHDRShoot over the buttons and over lbHDRAvailable.
constexpr Row HDRRows[] = {
    {K::Label, "", "Image Set", 0, 0},
    {K::Label, "", "Available Shutter Speeds", 0, 2},
    {K::List, "lbHDRShoot", nullptr, 1, 0, 4},
    {K::Button, "btnHDRAdd", "<", 1, 1},
    {K::Button, "btnHDRRemove", ">", 2, 1},
    {K::Button, "btnHDRUp", "Up", 3, 1},
    {K::Button, "btnHDRDown", "Down", 4, 1},
    {K::List, "lbHDRAvailable", nullptr, 1, 2, 4},
    {K::Button, "btnHDRCapture", "Capture", 5, 0},
    {K::Button, "btnHDRCancel", "Cancel", 5, 2},
    {K::Box, "cbHDREnabled", "Enabled", 6, 0},
    {K::Box, "cbHDRSubfolders", "Subfolders", 6, 2},
};

// spTLOnceEveryImage takes 2 to 86400 seconds, and 86400 is 24 * 3600, one day. pbTL starts with a
// range of only 0 to 1. A QProgressBar ignores values outside its range, so the range has to be
// widened before ShowWorkflowProgress can show a position above 1.
constexpr Row TimelapseRows[] = {
    {K::Box, "cbTLEnabled", "Enabled", 0, 0, 2},
    {K::Box, "cbTLSubfolders", "Subfolders", 0, 2, 2},
    {K::Box, "cbTLHDR", "Chain HDR", 0, 4, 2},
    {K::Radio, "rbTLStart", "Start when the Capture button is pressed", 1, 0, 6},
    {K::Radio, "rbTLStartAtThisDateTime", "Start at", 2, 0},
    {K::Date, "deTLStart", nullptr, 2, 1, 2},
    {K::Time, "teTLStart", nullptr, 2, 3, 2},
    {K::Button, "btnTLStartNow", "Now", 2, 5},
    {K::Radio, "rbTLAfter", "Stop after (shots)", 3, 0, 2},
    {K::Spin, "spnTLNumImages", nullptr, 3, 2, 2, 1, 100000, 1},
    {K::Radio, "rbTLStopAtThisDateTime", "Stop at", 4, 0},
    {K::Date, "deTLStop", nullptr, 4, 1, 2},
    {K::Time, "teTLStop", nullptr, 4, 3, 2},
    {K::Button, "btnTLStopNow", "Now", 4, 5},
    {K::Label, "lblTLOnceEveryImage", "Shot Interval(secs)", 5, 0, 2},
    {K::Spin, "spTLOnceEveryImage", nullptr, 5, 2, 2, 2, 86400, 5},
    {K::Button, "btnTLCapture", "Capture", 6, 0, 2},
    {K::Button, "btnTLCancel", "Cancel", 6, 2, 2},
    {K::Progress, "pbTL", nullptr, 7, 0, 6, 0, 1, 0},
};

// The duration ends at 3600 seconds, one hour, and starts at 1000, which is 16 minutes 40 seconds.
// pbBulb has a fixed range of 0 to 100, whatever duration is chosen.
constexpr Row BulbRows[] = {
    {K::Label, "", "Duration (secs)", 0, 0},
    {K::Spin, "spnBulbDuration", nullptr, 0, 1, 1, 1, 3600, 1000},
    {K::Button, "btnBulbCapture", "Capture", 1, 0},
    {K::Button, "btnBulbCancel", "Cancel", 1, 1},
    {K::Progress, "pbBulb", nullptr, 2, 0, 2, 0, 100, 0},
};

// The long exposure's numbered steps stand between its controls, in the order of the steps.
constexpr Row LongExposureRows[] = {
    {K::Label, "", "1.  Already know the exposure time? Go to step 12.", 0, 0, 3},
    {K::Label, "", "2.  Disable Noise Reduction on the body lcd menu.", 1, 0, 3},
    {K::Label, "", "3.  Remove filter from lens and compose the scene.", 2, 0, 3},
    {K::Label, "", "4.  Cover the viewfinder so no light can get in.", 3, 0, 3},
    {K::Label, "", "5.  Set body to Aperture mode.", 4, 0, 3},
    {K::Label, "", "6.  Press the 'Capture' button below.", 5, 0, 3},
    {K::Button, "btnLECapture", "Capture", 6, 0},
    {K::Label, "", "7.  Enter the shutter speed used below.", 7, 0, 3},
    {K::Edit, "edtLEShutterSpeed", "1/200", 8, 0},
    {K::Label, "", "8.  Set body to Manual mode.", 9, 0, 3},
    {K::Label, "", "9.  Switch to Bulb mode", 10, 0, 3},
    {K::Label, "", "10.  Add filter to lens.  Enter the filter f-stop below.", 11, 0, 3},
    {K::Edit, "edtLESFstop", "12", 12, 0},
    {K::Label, "", "11.  Press the 'Calculate' button below. ", 13, 0, 3},
    {K::Button, "btnLECalculate", "Calculate", 14, 0},
    {K::Label, "", "12.  Change the calculated exposure time if desired (secs).", 15, 0, 3},
    {K::Edit, "edtLESExposureTime", "34.2", 16, 0},
    {K::Label, "", "seconds", 16, 1},
    {K::Label, "", "13.  Press 'Capture' button below to capture a Light Frame.", 17, 0, 3},
    {K::Button, "btnLECaptureLight", "Capture", 18, 0},
    {K::Button, "btnLECancelLight", "Cancel", 18, 1},
    {K::Progress, "pbLEProgressLight", nullptr, 18, 2, 1, 0, 100, 0},
    {K::Label, "", "14.  Completely block light from entering the lens.", 19, 0, 3},
    {K::Label, "", "15.  Press Capture button below to capture Dark a Frame.", 20, 0, 3},
    {K::Button, "btnLECaptureDark", "Capture", 21, 0},
    {K::Button, "btnLECancelDark", "Cancel", 21, 1},
    {K::Progress, "pbLEProgressDark", nullptr, 21, 2, 1, 0, 100, 0},
};

// The bar keeps the burst count between 1 and 99. Its value goes two ways: into
// brxTWorkflowTabValues through CountValues, and to tbBurstShootingNumChange.
constexpr Row BurstRows[] = {
    {K::Box, "cbBurstEnabled", "Enabled", 0, 0},
    {K::Box, "cbBurstSubfolders", "Subfolders", 0, 1},
    {K::TrackBar, "tbBurstShootingNum", nullptr, 1, 0, 1, 1, 99, 2},
    {K::Label, "lblBurstShootingNum", "6", 1, 1},
    {K::Button, "btnBurstCapture", "Capture", 2, 0},
};

// This panel has no Enabled box, unlike those for HDR, time-lapse and burst. Its Subfolders box
// has no click handler and matters only through BoxValues.
constexpr Row PulseRows[] = {
    {K::Label, "lblPulseInterval", "Interval (secs)", 0, 0},
    {K::Spin, "spnPulseInterval", nullptr, 0, 1, 1, 1, 1440, 1000},
    {K::Button, "btnPulseCapture", "Capture", 1, 0},
    {K::Button, "btnPulseCancel", "Cancel", 1, 1},
    {K::Box, "cbPulseSubfolders", "Subfolders", 2, 0},
};

// Pointers to members let the table stand outside the window: the page is taken from this when
// BuildSequenceControls runs. The spans only refer to the row arrays above, which live as long as
// the program. A new panel needs an entry here besides its own rows, or its controls are not made
// and later lookups by name have nothing to find.
const struct
{
    // The page must exist before the table is walked, as its pointer is read then and handed to
    // Build without a check.
    TsTabSheet *TfrmMain::*FPage;
    const char *FPanel;
    std::span<const Row> FRows;
} SequencePanels[] = {
    {&TfrmMain::tsFocusStacking, "pnlFSControls", FocusStackingRows},
    {&TfrmMain::tsHDR, "pnlHDRControls", HDRRows},
    {&TfrmMain::tsTimelapse, "pnlTLControls", TimelapseRows},
    {&TfrmMain::tsBulb, "pnlBulbControls", BulbRows},
    {&TfrmMain::tsLongExposure, "pnlLEControls", LongExposureRows},
    {&TfrmMain::tsBurst, "pnlBurstControls", BurstRows},
    {&TfrmMain::tsPulse, "pnlPulseControls", PulseRows},
};

// The buttons and radio buttons and their click handlers.
const struct
{
    // The name must match a row whose control derives from QAbstractButton. The compiler cannot
    // check the string, so a misspelt one shows up only at run time.
    const char *FName;
    void (TfrmMain::*FHandler)();
} Clicks[] = {
    {"btnFSPreview", &TfrmMain::btnFSPreviewClick},
    {"btnFSCapture", &TfrmMain::btnFSCaptureClick},
    {"btnFSCancel", &TfrmMain::btnFSCancelClick},
    {"btnFSFocusNearX10", &TfrmMain::btnFSFocusNearX10Click},
    {"btnFSFocusNearX1", &TfrmMain::btnFSFocusNearX1Click},
    {"btnFSFocusNeard10", &TfrmMain::btnFSFocusNeard10Click},
    {"btnFSFocusFard10", &TfrmMain::btnFSFocusFard10Click},
    {"btnFSFocusFarX1", &TfrmMain::btnFSFocusFarX1Click},
    {"btnFSFocusFarX10", &TfrmMain::btnFSFocusFarX10Click},
    {"btnFSStackShotZero", &TfrmMain::btnFSStackShotZeroClick},
    {"btnFSStackShotReturn", &TfrmMain::btnFSStackShotReturnClick},
    {"btnFSStackShoStop", &TfrmMain::btnFSStackShoStopClick},
    {"cbStackingPreviewImage", &TfrmMain::cbStackingPreviewImageClick},
    {"btnHDRAdd", &TfrmMain::btnHDRAddClick},
    {"btnHDRRemove", &TfrmMain::btnHDRRemoveClick},
    {"btnHDRUp", &TfrmMain::btnHDRUpClick},
    {"btnHDRDown", &TfrmMain::btnHDRDownClick},
    {"btnHDRCapture", &TfrmMain::btnHDRCaptureClick},
    {"btnHDRCancel", &TfrmMain::btnHDRCancelClick},
    {"btnTLCapture", &TfrmMain::btnTLCaptureClick},
    {"btnTLCancel", &TfrmMain::btnTLCancelClick},
    {"btnTLStartNow", &TfrmMain::btnTLStartNowClick},
    {"btnTLStopNow", &TfrmMain::btnTLStopNowClick},
    {"rbTLStart", &TfrmMain::rbTLStartClick},
    {"rbTLStartAtThisDateTime", &TfrmMain::rbTLStartAtThisDateTimeClick},
    {"rbTLAfter", &TfrmMain::rbTLAfterClick},
    {"rbTLStopAtThisDateTime", &TfrmMain::rbTLStopAtThisDateTimeClick},
    {"btnBulbCapture", &TfrmMain::btnBulbCaptureClick},
    {"btnBulbCancel", &TfrmMain::btnBulbCancelClick},
    {"btnLECalculate", &TfrmMain::btnLECalculateClick},
    {"btnLECapture", &TfrmMain::btnLECaptureClick},
    {"btnLECaptureLight", &TfrmMain::btnLECaptureLightClick},
    {"btnLECancelLight", &TfrmMain::btnLECancelLightClick},
    {"btnLECaptureDark", &TfrmMain::btnLECaptureDarkClick},
    {"btnLECancelDark", &TfrmMain::btnLECancelDarkClick},
    {"btnBurstCapture", &TfrmMain::btnBurstCaptureClick},
    {"btnPulseCapture", &TfrmMain::btnPulseCaptureClick},
    {"btnPulseCancel", &TfrmMain::btnPulseCancelClick},
};

// The boxes and counts the filing reads, by control.
const struct
{
    // The copy runs one way, from the box to the value. Code that changes the value directly
    // leaves the box showing the old state, so a change should go through the box.
    const char *FName;
    bool brxTWorkflowTabValues::*FValue;
} BoxValues[] = {
    {"cbFSSubfolders", &brxTWorkflowTabValues::FFSSubfolders},
    {"cbFSExportZerene", &brxTWorkflowTabValues::FFSExportZerene},
    {"cbBurstSubfolders", &brxTWorkflowTabValues::FBurstSubfolders},
    {"cbPulseSubfolders", &brxTWorkflowTabValues::FPulseSubfolders},
    {"cbTLSubfolders", &brxTWorkflowTabValues::FTLSubfolders},
    {"cbTLHDR", &brxTWorkflowTabValues::FTLHDR},
    {"cbHDRSubfolders", &brxTWorkflowTabValues::FHDRSubfolders},
};

// A pointer to an int member has another type than one to a bool member, hence a table apart from
// BoxValues. The controls differ as well, a spin box and a track bar, and WireSequenceControls has
// to test which one it holds.
const struct
{
    const char *FName;
    int brxTWorkflowTabValues::*FValue;
} CountValues[] = {
    {"seFSSlices", &brxTWorkflowTabValues::FFSSlices},
    {"tbBurstShootingNum", &brxTWorkflowTabValues::FBurstShootingNum},
};

// The drag bar's enter and release: a filter, as the slider has no signals for them.
class TAdjustBarFilter : public QObject
{
public:
    // AParent owns the filter and deletes it with itself. AMain is only referred to and has to
    // outlive it.
    TAdjustBarFilter(TfrmMain &AMain, QObject *AParent) : QObject(AParent), FMain(AMain) {}

protected:
    bool eventFilter(QObject *, QEvent *AEvent) override
    {
        // The pointer moving over the bar and the focus arriving both count as entering. One visit
        // can bring both, so tbAdjustEnter has to bear being called twice before a drag.
        if (AEvent->type() == QEvent::Enter || AEvent->type() == QEvent::FocusIn)
            FMain.tbAdjustEnter();
        // False lets the event go on to the slider, which needs it for its own hover and focus
        // drawing; true would swallow it.
        return false;
    }

private:
    TfrmMain &FMain;
};

} // namespace

// Has to run before WireSequenceControls, which looks up the controls made here. The order inside
// matters too: the members are filled by the same lookup by name, so the panels must be built
// first.
void TfrmMain::BuildSequenceControls()
{
    // The window owns the set. Calling this method again would replace it and lose what it held.
    FHDRSet = std::make_unique<brxTHDRSet>();
    for (const auto &panel : SequencePanels)
        brxTWorkflowControlTable::Build(this->*panel.FPage, panel.FPanel, panel.FRows);
    // These members keep typed pointers to controls that belong to their panels, so they must not
    // be deleted through them.
    cbStackingPreviewImage = WorkflowControl<QCheckBox>("cbStackingPreviewImage");
    cbHDREnabled = WorkflowControl<QCheckBox>("cbHDREnabled");
    cbTLEnabled = WorkflowControl<QCheckBox>("cbTLEnabled");
    cbBurstEnabled = WorkflowControl<QCheckBox>("cbBurstEnabled");
    edtLEShutterSpeed = WorkflowControl<TsEdit>("edtLEShutterSpeed");
    edtLESFstop = WorkflowControl<TsEdit>("edtLESFstop");
    // The interval is 100 milliseconds, so the handler runs about ten times a second while the
    // timer is active.
    tmrStackShotAdjust = NewTimer("tmrStackShotAdjust", 100, &TfrmMain::tmrStackShotAdjustTimer);
}

// A clicked signal comes from the user or from click(), not from setChecked(). So
// cbStackingPreviewImage, a check box among the buttons, does not run its handler when code merely
// sets its tick.
void TfrmMain::ConnectClick(const char *AName, void (TfrmMain::*AHandler)())
{
    connect(WorkflowControl<QAbstractButton>(AName), &QAbstractButton::clicked, this, AHandler);
}

// Each mirrored control is connected first and then copied once by hand, so brxTWorkflowTabValues
// agrees with the panels from the start and after each later change.
void TfrmMain::WireSequenceControls()
{
    for (const auto &click : Clicks)
        ConnectClick(click.FName, click.FHandler);
    for (const auto &box : BoxValues) {
        auto *control = WorkflowControl<QAbstractButton>(box.FName);
        // toggled is used rather than clicked because it also fires when code sets the box, so the
        // value follows then too. The lambda copies box, just a name and a member pointer, and so
        // does not depend on the loop variable.
        connect(control, &QAbstractButton::toggled, this, [this, box](bool AOn) { FWorkflowTabs.*box.FValue = AOn; });
        // A signal comes only with a change. Without this line, a box already ticked at this point
        // would be filed with the value's own default until somebody toggled it.
        FWorkflowTabs.*box.FValue = control->isChecked();
    }
    for (const auto &count : CountValues) {
        QWidget *control = WorkflowControl<QWidget>(count.FName);
        // One lambda serves the spin box, the track bar and the first copy, so the three cannot
        // drift apart.
        const auto store = [this, count](int AValue) { FWorkflowTabs.*count.FValue = AValue; };
        // QSpinBox and QSlider each declare their own valueChanged, so the signal cannot be
        // connected through QWidget. A control of another kind passes both casts by and stays
        // unconnected without any message.
        if (auto *spin = qobject_cast<QSpinBox *>(control)) {
            connect(spin, &QSpinBox::valueChanged, this, store);
            // With the table's starting value untouched, this stores 1000 for seFSSlices at once.
            store(spin->value());
        } else if (auto *bar = qobject_cast<QSlider *>(control)) {
            connect(bar, &QSlider::valueChanged, this, store);
            store(bar->value());
        }
    }

    auto *adjust = WorkflowControl<TsTrackBar>("tbAdjust");
    // The bar is the filter's parent as well as the widget it watches, so both go together.
    adjust->installEventFilter(new TAdjustBarFilter(*this, adjust));
    // valueChanged also fires when code moves the bar, for example back to 0, so tbAdjustChange
    // cannot take each call for a drag. sliderReleased comes only when the handle is let go.
    connect(adjust, &QSlider::valueChanged, this, &TfrmMain::tbAdjustChange);
    connect(adjust, &QSlider::sliderReleased, this, &TfrmMain::tbAdjustMouseUp);
    // This is the second connection to the bar's valueChanged. Qt calls slots in the order they
    // were connected, so FBurstShootingNum already holds the new count when
    // tbBurstShootingNumChange runs.
    connect(WorkflowControl<QSlider>("tbBurstShootingNum"), &QSlider::valueChanged, this,
            &TfrmMain::tbBurstShootingNumChange);
    auto *available = WorkflowControl<QListWidget>("lbHDRAvailable");
    // A double click does the same as the button between the lists. The slot takes no argument, so
    // the clicked item is dropped and the handler has to find the entry as it does for a button
    // press.
    connect(available, &QListWidget::itemDoubleClicked, this, &TfrmMain::btnHDRAddClick);
    connect(WorkflowControl<QListWidget>("lbHDRShoot"), &QListWidget::itemDoubleClicked, this,
            &TfrmMain::btnHDRRemoveClick);

    // The stacking strip's popup exports the stack folder.
    if (brxTWorkflowStrip *strip = WorkflowStrip(QStringLiteral("FocusStacking"))) {
        // The popup owns the action. It is added once here, so wiring twice would show the item
        // twice.
        QAction *exportZS = strip->Popup()->addAction(TranslateText(QStringLiteral("Export to Zerene Stacker")));
        exportZS->setObjectName(QStringLiteral("mnuFSExportZS"));
        connect(exportZS, &QAction::triggered, this, &TfrmMain::mnuFSExportZSClick);
    }
}

void TfrmMain::ShowWorkflowProgress()
{
    auto *shoot = WorkflowControl<QListWidget>("lbHDRShoot");
    // An index outside the list, such as -1, or 3 in a list of three, leaves the current row as it
    // is. Passed on to setCurrentRow, it would clear the selection.
    if (FWorkflowTabs.FHDRItemIndex >= 0 && FWorkflowTabs.FHDRItemIndex < shoot->count())
        shoot->setCurrentRow(FWorkflowTabs.FHDRItemIndex);
    WorkflowControl<QProgressBar>("pbTL")->setValue(FWorkflowTabs.FTLPosition);
}
