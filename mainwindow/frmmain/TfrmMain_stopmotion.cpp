// Stop motion: frames shot one at a time, played back in the tab's strip at a chosen frame
// rate between two marks, and the strip's current frame laid over live view while the next
// frame is composed. Wheeling the strip past its last frame takes the overlay away.

#include "mainwindow/frmmain/TfrmMain.h"

#include "catalogue/views/brxTDBThumbStrip.h"
#include "catalogue/views/brxTThumbnailController.h"
#include "foundation/delphi/DelphiMath.h"
#include "foundation/dialogs/brxDialogs.h"
#include "foundation/dialogs/brxTranslateText.h"
#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/settings/TSettings.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsCheckBox.h"
#include "foundation/widgets/TsTabSheet.h"
#include "foundation/widgets/brxTTrackBar.h"
#include "liveview/frame/TframeLiveView.h"
#include "liveview/gl/BRXGLDBImage.h"
#include "liveview/gl/brxTGLLVDisplay.h"
#include "liveview/overlays/BRXGR32OverlayDBImage.h"
#include "liveview/overlays/BRXGR32OverlaySession.h"
#include "liveview/viewer/brxTImageViewer.h"
#include "workflows/tabs/brxTWorkflowStrip.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QMenu>
#include <QVBoxLayout>

#include <algorithm>

namespace {

BRXTGuiStateManager &States()
{
    return *BRXGuiStateManager();
}

// The opacity ranges of the two live-view displays.
constexpr float GLOpacityMin = 0.1f;
constexpr float GLOpacityMax = 1.0f;
constexpr float SoftwareOpacityMin = 25.0f;
constexpr float SoftwareOpacityMax = 255.0f;
constexpr int FramerateMin = 1;
constexpr int FramerateMax = 30;

// Null when the window has no strip named StopMotion, so a caller that may run without one has to
// test the result.
brxTDBThumbStrip *StopMotionThumbs(const TfrmMain &AMain)
{
    brxTWorkflowStrip *strip = AMain.WorkflowStrip(QStringLiteral("StopMotion"));
    return strip ? strip->Strip() : nullptr;
}

// The strip's mouse enter: a filter, as the strip has no signal for it.
class TStripEnterFilter : public QObject
{
public:
    // AParent is the strip itself, so the filter is destroyed together with the widget it watches.
    // FMain is a plain reference, so the main window has to outlive the filter.
    TStripEnterFilter(TfrmMain &AMain, QObject *AParent) : QObject(AParent), FMain(AMain) {}

protected:
    // Returning false lets the event travel on to the strip, which still does its own enter
    // handling.
    bool eventFilter(QObject *, QEvent *AEvent) override
    {
        if (AEvent->type() == QEvent::Enter)
            FMain.brxTDBThumbStripStopMotionMouseEnter();
        return false;
    }

private:
    TfrmMain &FMain;
};

} // namespace

// Runs before InitWorkflowStopMotion, which fills the widgets created here. The StopMotion strip
// has to exist already, since its popup menu and thumbnails are used without a test.
void TfrmMain::BuildStopMotionControls(QWidget *APage)
{
    auto *panel = new QWidget(APage);
    panel->setObjectName(QStringLiteral("pnlSMControls"));
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    const auto button = [panel](const char *AName, const char *ACaption) {
        auto *result = new TsButton(QString::fromLatin1(ACaption), panel);
        result->setObjectName(QLatin1String(AName));
        return result;
    };
    const auto box = [panel](const char *AName, const char *ACaption) {
        auto *result = new TsCheckBox(QString::fromLatin1(ACaption), panel);
        result->setObjectName(QLatin1String(AName));
        return result;
    };
    cbSMEnabled = box("cbSMEnabled", "Enabled");
    btnSMShoot = button("btnSMShoot", " ");
    btnSMShoot->setToolTip(QStringLiteral("Click to capture an image."));
    btnSMPlay = button("btnSMPlay", "Play");
    btnSMReplay = button("btnSMReplay", "Replay");
    btnSMStop = button("btnSMStop", "Stop");
    // Play and Replay stay down while the frames play.
    btnSMPlay->setCheckable(true);
    btnSMReplay->setCheckable(true);
    cbSMSyncLV = box("cbSMSyncLV", "Enable Live View Scrubbing");
    cbSMSyncLVGrayScale = box("cbSMSyncLVGrayScale", "Scrub as Grayscale");
    tbSMSyncLVOpacity = new brxTTrackBar(panel);
    tbSMSyncLVOpacity->setObjectName(QStringLiteral("tbSMSyncLVOpacity"));
    tbSMSyncLVOpacity->SetTitleText(QStringLiteral("Scrubbing Opacity"));
    tbSMSyncLVOpacity->SetFloodInterval(33);
    tbSMSyncLVOpacity->SetFloodProtection(true);
    grid->addWidget(cbSMEnabled, 0, 0, 1, 3);
    grid->addWidget(btnSMShoot, 1, 0, 1, 3);
    grid->addWidget(btnSMPlay, 2, 0);
    grid->addWidget(btnSMReplay, 2, 1);
    grid->addWidget(btnSMStop, 2, 2);
    grid->addWidget(cbSMSyncLV, 3, 0, 1, 3);
    grid->addWidget(cbSMSyncLVGrayScale, 4, 0, 1, 3);
    grid->addWidget(tbSMSyncLVOpacity, 5, 0, 1, 3);
    // The cast is unchecked: APage must already carry a QVBoxLayout. Index 0 puts the controls
    // above whatever the page holds.
    static_cast<QVBoxLayout *>(APage->layout())->insertWidget(0, panel);

    // The boxes are wired by toggled, not clicked, so a change made with setChecked runs the
    // handler as well. InitWorkflowStopMotion relies on this, and also has to allow for toggled
    // staying silent when the value does not change.
    connect(cbSMEnabled, &QCheckBox::toggled, this, &TfrmMain::sCheckBox1Click);
    connect(btnSMShoot, &QPushButton::clicked, this, &TfrmMain::btnSMShootClick);
    connect(btnSMPlay, &QPushButton::clicked, this, &TfrmMain::btnSMPlayClick);
    connect(btnSMReplay, &QPushButton::clicked, this, &TfrmMain::btnSMReplayClick);
    connect(btnSMStop, &QPushButton::clicked, this, &TfrmMain::btnSMStopClick);
    connect(cbSMSyncLV, &QCheckBox::toggled, this, &TfrmMain::cbSMSyncLVClick);
    connect(cbSMSyncLVGrayScale, &QCheckBox::toggled, this, &TfrmMain::cbSMSyncLVGrayScaleClick);
    // The values passed by the bar are ignored; the handler reads the current one back from Val().
    tbSMSyncLVOpacity->SetOnSelected([this](QObject *, float, float) { tbSMSyncLVOpacitySelected(); });

    brxTWorkflowStrip *strip = WorkflowStrip(QStringLiteral("StopMotion"));
    QMenu *popup = strip->Popup();
    popup->addSeparator();
    // Makes the plain command entries. Loop is built separately because it is checkable and
    // reports through toggled instead of triggered.
    const auto item = [this, popup](const char *AName, const char *ACaption, void (TfrmMain::*AHandler)()) {
        QAction *result = popup->addAction(TranslateText(QLatin1String(ACaption)));
        result->setObjectName(QLatin1String(AName));
        connect(result, &QAction::triggered, this, AHandler);
        return result;
    };
    mnuSMLoop = popup->addAction(TranslateText(QStringLiteral("Loop")));
    mnuSMLoop->setObjectName(QStringLiteral("mnuSMLoop"));
    mnuSMLoop->setCheckable(true);
    // The tick is the loop flag: also a tick the dispatcher sets reaches the strip and the setting.
    connect(mnuSMLoop, &QAction::toggled, this, [this](bool AOn) {
        FSettings->FSMPlaybackLoop = AOn;
        if (brxTDBThumbStrip *thumbs = StopMotionThumbs(*this))
            thumbs->SetNavCycleLoop(AOn);
    });
    mnuSMFramerate = item("mnuSMFramerate", "Framerate", &TfrmMain::mnuSMFramerateClick);
    mnuSMMarkBegin = item("mnuSMMarkBegin", "Mark Begin", &TfrmMain::mnuSMMarkBeginClick);
    mnuSMMarkEnd = item("mnuSMMarkEnd", "Mark End", &TfrmMain::mnuSMMarkEndClick);
    mnuSMMarkClear = item("mnuSMMarkClear", "Clear Marks", &TfrmMain::mnuSMMarkClearClick);

    brxTDBThumbStrip *thumbs = strip->Strip();
    connect(thumbs, &brxTDBThumbStrip::OnNavCycleComplete, this,
            &TfrmMain::brxTDBThumbStripStopMotionNavCycleComplete);
    connect(thumbs, &brxTDBThumbStrip::OnWheelPastEOF, this, &TfrmMain::brxTDBThumbStripStopMotionWheelPastEOF);
    connect(thumbs, &brxTDBThumbStrip::OnWheelNormal, this, &TfrmMain::brxTDBThumbStripStopMotionWheelNormal);
    thumbs->installEventFilter(new TStripEnterFilter(*this, thumbs));
}

// Restores the stored settings into the controls, the strip and the GUI states on the first call.
// Later calls just put the workflow back to inactive and leave the controls and settings as the
// user last had them.
void TfrmMain::InitWorkflowStopMotion(bool AFirstTime)
{
    if (!AFirstTime) {
        States().RemoveAddState(gsWorkflowStopMotionActive, gsWorkflowStopMotionInActive);
        return;
    }
    brxTDBThumbStrip *thumbs = StopMotionThumbs(*this);
    WorkflowStrip(QStringLiteral("StopMotion"))->Controller()->SetAutoSync(true);
    // Both playing states go first, so neither holds while the controls are being filled; the
    // not-playing one is added once the boxes are set.
    States().RemoveState(gsWorkflowStopMotionPlaying);
    States().RemoveState(gsWorkflowStopMotionNotPlaying);
    thumbs->SetNavCycleFPS(FSettings->FSMFramerate);
    mnuSMLoop->setChecked(FSettings->FSMPlaybackLoop);
    // Repeated by hand because setChecked emits nothing when the tick already matches. With a
    // stored false on a fresh, unticked entry the toggled lambda does not run, and this call is
    // what reaches the strip.
    thumbs->SetNavCycleLoop(mnuSMLoop->isChecked());
    // Ticking a box runs its handler: with scrubbing stored on, the overlay comes on too.
    cbSMSyncLV->setChecked(FSettings->FSMLVSync);
    // Needed for the same reason: a stored false leaves the unticked box unchanged, and
    // cbSMSyncLVClick does not run.
    thumbs->SetEOFSnappable(FSettings->FSMLVSync);
    cbSMSyncLVGrayScale->setChecked(FSettings->FSMLVSyncGrayscale);
    // A stored true runs sCheckBox1Click, a stored false on an unticked box runs nothing. The
    // states are therefore set explicitly below for both cases.
    cbSMEnabled->setChecked(FSettings->FSMEnabled);
    if (FSettings->FSMEnabled)
        States().RemoveAddState(gsWorkflowStopMotionInActive, gsWorkflowStopMotionActive);
    else
        States().RemoveAddState(gsWorkflowStopMotionActive, gsWorkflowStopMotionInActive);
    States().RemoveAddRefreshState(gsWorkflowStopMotionPlaying, gsWorkflowStopMotionNotPlaying);

    // The stored opacity is taken into the range of the display in use, so that a value
    // stored for the other display still gives a visible overlay.
    const bool gl = FSettings->FUseLiveViewGL;
    const float minimum = gl ? GLOpacityMin : SoftwareOpacityMin;
    const float maximum = gl ? GLOpacityMax : SoftwareOpacityMax;
    // The bar keeps its minimum below its maximum at every step.
    if (minimum < tbSMSyncLVOpacity->MaxVal()) {
        // Going from software to GL, the bar may hold 25 to 255: 0.1 is below 255, so the minimum
        // drops to 0.1 first and the maximum can then fall to 1.0.
        tbSMSyncLVOpacity->SetMinVal(minimum);
        tbSMSyncLVOpacity->SetMaxVal(maximum);
    } else {
        // Going from GL to software, the bar may hold 0.1 to 1.0: 25 is not below 1.0, so the
        // maximum rises to 255 before the minimum rises to 25.
        tbSMSyncLVOpacity->SetMaxVal(maximum);
        tbSMSyncLVOpacity->SetMinVal(minimum);
    }
    // A stored 0.5 becomes 25 on the software display, and a stored 128 becomes 1.0 on the GL
    // display. The range must be set before this, as the clamp reads it back from the bar.
    tbSMSyncLVOpacity->SetVal(std::clamp(FSettings->FSMLVSyncOpacity, tbSMSyncLVOpacity->MinVal(),
                                         tbSMSyncLVOpacity->MaxVal()));
    // Ticking the scrubbing box above may already have applied the overlay, but with the bar's
    // earlier opacity. This call applies it again with the restored range and value.
    ApplyStopMotionOverlay();
}

// Pushes the whole overlay setup to the display in use. Opacity comes from the bar and the on/off
// flag from the box, but grayscale comes from the settings, so a handler must store that setting
// before calling. Without a live-view frame nothing happens; the values are kept in the controls
// and settings.
void TfrmMain::ApplyStopMotionOverlay()
{
    TframeLiveView *frame = TframeLiveView::Global();
    if (!frame)
        return;
    // The value is passed on in the bar's own scale with no conversion, so the bar's range has to
    // suit the display that receives it.
    const float opacity = tbSMSyncLVOpacity->Val();
    brxTWorkflowStrip *strip = WorkflowStrip(QStringLiteral("StopMotion"));
    if (frame->UseGL()) {
        if (BRXGLDBImage *image = frame->GLDBImage()) {
            image->SetOpacity(opacity);
            image->SetGrayscale(FSettings->FSMLVSyncGrayscale);
            image->SetDataSource(strip->DataSource());
            image->SetEnabled(cbSMSyncLV->isChecked());
        }
    } else if (brxTImageViewer *viewer = frame->ImageViewer()) {
        BRXGR32OverlayDBImage *layer = viewer->DBImageLayer();
        // The software layer takes whole steps and the fraction is cut off, not rounded: 127.9
        // gives 127.
        layer->SetOpacity(int(delphi::Trunc(opacity)));
        layer->SetGrayscale(FSettings->FSMLVSyncGrayscale);
        layer->SetDataSource(strip->DataSource());
        layer->SetEnabled(cbSMSyncLV->isChecked());
    }
}

// Switches the overlay and sets a message without touching opacity, grayscale or data source,
// which stay as ApplyStopMotionOverlay left them. Neither the scrubbing box nor its setting
// changes, so the overlay can be hidden for a while with scrubbing still on.
void TfrmMain::SetStopMotionOverlayEnabled(bool AEnabled, const QString &AMessage)
{
    TframeLiveView *frame = TframeLiveView::Global();
    if (!frame)
        return;
    if (frame->UseGL()) {
        // Image and display are tested separately, so the message is still set when there is no
        // image.
        if (BRXGLDBImage *image = frame->GLDBImage())
            image->SetEnabled(AEnabled);
        if (brxTGLLVDisplay *display = frame->ViewerGL())
            display->SetMsgUL(AMessage);
    } else if (brxTImageViewer *viewer = frame->ImageViewer()) {
        viewer->DBImageLayer()->SetEnabled(AEnabled);
        viewer->SessionLayer()->SetMsg(AMessage);
    }
}

void TfrmMain::sCheckBox1Click()
{
    FSettings->FSMEnabled = cbSMEnabled->isChecked();
    if (FSettings->FSMEnabled)
        States().RemoveAddRefreshState(gsWorkflowStopMotionInActive, gsWorkflowStopMotionActive);
    else
        States().RemoveAddRefreshState(gsWorkflowStopMotionActive, gsWorkflowStopMotionInActive);
}

// Takes the picture through the handler of btnShootNoAF, and does nothing while that button is
// disabled. Whatever blocks that button blocks this one too.
void TfrmMain::btnSMShootClick()
{
    if (btnShootNoAF->isEnabled())
        btnShootNoAFClick();
}

void TfrmMain::btnSMPlayClick()
{
    // The state changes before the cycle starts. If the cycle completed during NavCycleStart, its
    // handler would put NotPlaying back last; in the other order the window would be left in
    // Playing.
    States().RemoveAddRefreshState(gsWorkflowStopMotionNotPlaying, gsWorkflowStopMotionPlaying);
    StopMotionThumbs(*this)->NavCycleStart();
}

void TfrmMain::btnSMReplayClick()
{
    States().RemoveAddRefreshState(gsWorkflowStopMotionNotPlaying, gsWorkflowStopMotionPlaying);
    brxTDBThumbStrip *thumbs = StopMotionThumbs(*this);
    // The one difference from Play: NavMarkVeryEnd has to run before the cycle starts.
    thumbs->NavMarkVeryEnd();
    thumbs->NavCycleStart();
}

void TfrmMain::btnSMStopClick()
{
    // The state is switched here directly and does not wait for the strip to report the end of the
    // cycle.
    States().RemoveAddRefreshState(gsWorkflowStopMotionPlaying, gsWorkflowStopMotionNotPlaying);
    StopMotionThumbs(*this)->NavCycleStop();
}

void TfrmMain::brxTDBThumbStripStopMotionNavCycleComplete()
{
    States().RemoveAddRefreshState(gsWorkflowStopMotionPlaying, gsWorkflowStopMotionNotPlaying);
    // Releasing the buttons from code does not emit clicked, so the Play and Replay handlers are
    // not run again.
    btnSMPlay->setChecked(false);
    btnSMReplay->setChecked(false);
}

void TfrmMain::mnuSMLoopClick()
{
    // Toggling is enough: the toggled lambda from BuildStopMotionControls stores the flag and
    // hands it to the strip.
    mnuSMLoop->toggle();
}

void TfrmMain::mnuSMFramerateClick()
{
    // The dialog starts from the stored rate and writes its answer into this copy, so a cancel
    // leaves both the setting and the strip untouched. FramerateMin and FramerateMax go along as
    // its limits, 1 to 30.
    int fps = FSettings->FSMFramerate;
    if (!DlgInputInteger({TranslateText(QStringLiteral("Set Framerate")),
                          TranslateText(QStringLiteral("Enter framerate as frames per second"))},
                         CallerRect(), FramerateMin, FramerateMax, fps))
        return;
    FSettings->FSMFramerate = fps;
    StopMotionThumbs(*this)->SetNavCycleFPS(fps);
}

void TfrmMain::mnuSMMarkBeginClick()
{
    StopMotionThumbs(*this)->NavMarkBegin();
}

void TfrmMain::mnuSMMarkEndClick()
{
    StopMotionThumbs(*this)->NavMarkEnd();
}

void TfrmMain::mnuSMMarkClearClick()
{
    StopMotionThumbs(*this)->NavMarkClear();
}

void TfrmMain::cbSMSyncLVClick()
{
    // The two wheel handlers look at this setting, not at the box, so it has to follow each
    // toggle.
    FSettings->FSMLVSync = cbSMSyncLV->isChecked();
    StopMotionThumbs(*this)->SetEOFSnappable(FSettings->FSMLVSync);
    ApplyStopMotionOverlay();
}

void TfrmMain::cbSMSyncLVGrayScaleClick()
{
    // Stored first, because ApplyStopMotionOverlay reads grayscale from the settings and would
    // otherwise apply the previous choice.
    FSettings->FSMLVSyncGrayscale = cbSMSyncLVGrayScale->isChecked();
    ApplyStopMotionOverlay();
}

void TfrmMain::tbSMSyncLVOpacitySelected()
{
    // Stored in the scale of the bar's current range, 0.1 to 1.0 or 25 to 255, with no note of
    // which. InitWorkflowStopMotion clamps it for that reason.
    FSettings->FSMLVSyncOpacity = tbSMSyncLVOpacity->Val();
    ApplyStopMotionOverlay();
}

void TfrmMain::brxTDBThumbStripStopMotionWheelPastEOF()
{
    // FSMLVSync stays true while the overlay is hidden, which is what lets a wheel back into the
    // frames show it again.
    if (FSettings->FSMLVSync)
        SetStopMotionOverlayEnabled(false, QString());
}

void TfrmMain::brxTDBThumbStripStopMotionWheelNormal()
{
    // Without this test, wheeling through the frames would turn on an overlay the user has
    // switched off.
    if (FSettings->FSMLVSync)
        SetStopMotionOverlayEnabled(true, TranslateText(QStringLiteral("History")));
}

void TfrmMain::brxTDBThumbStripStopMotionMouseEnter()
{
    if (brxTDBThumbStrip *thumbs = StopMotionThumbs(*this))
        thumbs->setFocus(Qt::MouseFocusReason);
}
