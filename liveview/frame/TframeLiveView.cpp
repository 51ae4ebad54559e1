/*
 * Runs the live-view frame: it decodes each camera picture once, shows it in the software viewer
 * or the OpenGL display, and turns buttons and picture clicks into camera commands. Init picks the
 * viewer and resets the session before frames arrive; Load then follows focus changes, draws, and
 * closes live view when the countdown runs low. Clicks and panning share the last focus-box
 * position, which they move and send to the camera. FHost supplies settings and keeps pictures,
 * while program modes go through the GUI state manager, which may be absent.
 */
#include "liveview/frame/TframeLiveView.h"

#include "camera/core/TThreadJpeg.h"
#include "camera/core/brxTCommand.h"
#include "camera/core/brxTSystemCamClock.h"
#include "catalogue/metadata/brxTGenericMetaData.h"
#include "foundation/delphi/DelphiMath.h"
#include "foundation/dialogs/brxTranslateText.h"
#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/settings/TSettings.h"
#include "foundation/skin/BRXTsSkinManager.h"
#include "foundation/widgets/TsPanel.h"
#include "foundation/widgets/TsSpeedButton.h"
#include "liveview/frame/brxTLiveViewCamera.h"
#include "liveview/frame/brxTLiveViewGlyphs.h"
#include "liveview/frame/brxTLiveViewHost.h"
#include "liveview/frame/brxTLiveViewMath.h"
#include "liveview/gl/BRXGLDBImage.h"
#include "liveview/gl/brxTGLLVDisplay.h"
#include "liveview/monitor/TfrmLiveViewMonitor.h"
#include "liveview/monitor/brxTBitmapView.h"
#include "liveview/motion/BRXGR32OverlayMotionDetect.h"
#include "liveview/overlays/BRXGR32OverlayFocus.h"
#include "liveview/overlays/BRXGR32OverlayFocusPad.h"
#include "liveview/overlays/BRXGR32OverlayHistogram.h"
#include "liveview/overlays/BRXGR32OverlaySession.h"
#include "liveview/viewer/BRXGR32BitmapLayer.h"
#include "liveview/viewer/brxTImageViewer.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QTransform>
#include <QVBoxLayout>

#include <cmath>
#include <cstdlib>

using delphi::Round;
using delphi::Trunc;

namespace {

// Holds the first frame built and becomes null when that frame is destroyed. A second frame built
// meanwhile does not replace it.
QPointer<TframeLiveView> GFrame;

constexpr double SecondsPerDay = 86400;
constexpr double DaysPerYear = 365;
constexpr int HeaderFontSize = 8;

// The header's buttons, left to right after the countdown gauge.
enum class TWidthRule
{
    Close,   // its own design width
    Shared,  // the focus buttons' width
    Capture, // its own design width
};

// One header button. The order of the rows is the order on screen, and ScaleToMonitor pairs row i
// with FButtons[i], so the two lists must keep the same length and order. An empty Caption makes
// the button show a glyph, and an empty Hint leaves it without a tool tip.
struct TButtonSpec
{
    const char *Name;
    const char *Caption;
    const char *Hint;
    bool Toggles;
    bool SmallFont;
    int DesignWidth;
    TWidthRule Width;
};

constexpr int SharedDesignWidth = 32;

// clang-format off
constexpr TButtonSpec Buttons[] = {
    {"btnCloseLV", "Close", "Close Live View Session", false, false, 48, TWidthRule::Close},
    {"btnHideAll", "", "Hide Overlays", true, false, SharedDesignWidth, TWidthRule::Shared},
    {"btnContrastAF", "AF", "Attempt Contrast Focus", false, false, SharedDesignWidth, TWidthRule::Shared},
    {"btnLVFocusNearCoarse", "<<", "Focus Nearer - Coarse", false, true, SharedDesignWidth, TWidthRule::Shared},
    {"btnLVFocusNearFine", "<", "Focus Nearer - Fine", false, true, SharedDesignWidth, TWidthRule::Shared},
    {"btnLVFocusFarFine", ">", "Focus Farther - Fine", false, true, SharedDesignWidth, TWidthRule::Shared},
    {"btnLVFocusFarCoarse", ">>", "Focus Farther - Coarse", false, true, SharedDesignWidth, TWidthRule::Shared},
    {"btnZoom0", "1", "", true, true, SharedDesignWidth, TWidthRule::Shared},
    {"btnZoom1", "2", "", true, true, SharedDesignWidth, TWidthRule::Shared},
    {"btnZoom2", "3", "", true, true, SharedDesignWidth, TWidthRule::Shared},
    {"btnZoom3", "4", "", true, true, SharedDesignWidth, TWidthRule::Shared},
    {"btnRecord", "", "Record Video", true, false, SharedDesignWidth, TWidthRule::Shared},
    {"btnDOFPreview", "DOF", "Depth of Field Preview", true, false, SharedDesignWidth, TWidthRule::Shared},
    {"btnLVHistogram", "", "Histogram", true, true, SharedDesignWidth, TWidthRule::Shared},
    {"btnShoot", "", "Capture Image", false, false, 40, TWidthRule::Capture},
};
// clang-format on

constexpr int HeaderDesignHeight = 32;

} // namespace

// The software viewer is built here but stays hidden until Init chooses a viewer; the OpenGL
// display is built only by the first Init that wants it. The header's buttons must exist before
// the frame is registered, because the state rules look them up through it.
TframeLiveView::TframeLiveView(brxTLiveViewHost &AHost, std::unique_ptr<brxTLiveViewCamera> ACamera, QWidget *AParent)
    : QFrame(AParent), FHost(AHost), FCamera(std::move(ACamera)), FClock(std::make_shared<brxTSystemCamClock>())
{
    setObjectName(QStringLiteral("frameLiveView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    BuildHeader();
    layout->addWidget(FHeader);

    FImageViewer = new brxTImageViewer(this);
    FImageViewer->setObjectName(QStringLiteral("ImageViewer"));
    FImageViewer->SetMode(0);
    // The picture as the camera sends it (a layer never fitted starts fitted), until the
    // layers tab or a profile says otherwise.
    BRXGR32BitmapLayer *picture = FImageViewer->ImageLayer();
    picture->SetEnabled(true);
    picture->SetOpacity(255);
    FImageViewer->setVisible(false);
    layout->addWidget(FImageViewer, 1);
    connect(FImageViewer, &brxTImageViewer::OnImageLayerSingleClick, this,
            &TframeLiveView::ImageViewerImageLayerSingleClick);
    connect(FImageViewer, &brxTImageViewer::OnImageLayerDblClick, this, &TframeLiveView::ImageViewerImageLayerDblClick);

    FThermalTimer = new QTimer(this);
    FThermalTimer->setObjectName(QStringLiteral("tmrThermalCountdownRestart"));
    connect(FThermalTimer, &QTimer::timeout, this, &TframeLiveView::tmrThermalCountdownRestartTimer);

    if (!GFrame)
        GFrame = this;
    // The GUI state rules find the header's buttons as "frameLiveView.<button>".
    if (BRXTGuiStateManager *states = BRXGuiStateManager())
        states->Registry().RegisterWindow(objectName(), this);
}

// Unregisters only while the name still leads to this frame, so another frame registered under the
// same name keeps its entry.
TframeLiveView::~TframeLiveView()
{
    if (BRXTGuiStateManager *states = BRXGuiStateManager(); states && states->Registry().Window(objectName()) == this)
        states->Registry().UnregisterWindow(objectName());
}

TframeLiveView *TframeLiveView::Global()
{
    return GFrame;
}

// Null brings back the system clock, so FClock->Now() can be called without a test.
void TframeLiveView::SetClock(std::shared_ptr<const brxTCamClock> AClock)
{
    FClock = AClock ? std::move(AClock) : std::make_shared<brxTSystemCamClock>();
}

// Creates all buttons from the table first and connects them by name afterwards. A name used below
// must therefore match a row of the table: Button gives null for an unknown one, and the
// connection would fail. The buttons start disabled.
void TframeLiveView::BuildHeader()
{
    FHeader = new TsPanel(this);
    FHeader->setObjectName(QStringLiteral("pnlHeader"));
    auto *row = new QHBoxLayout(FHeader);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    FCountDown = new QProgressBar(FHeader);
    FCountDown->setObjectName(QStringLiteral("gaCountDown"));
    FCountDown->setOrientation(Qt::Vertical);
    FCountDown->setTextVisible(false);
    FCountDown->setToolTip(TranslateText(QStringLiteral("Live View Shutdown Timer")));
    FCountDown->setFixedWidth(8);
    row->addWidget(FCountDown);
    for (const TButtonSpec &spec : Buttons) {
        auto *button = new TsSpeedButton(FHeader);
        button->setObjectName(QString::fromLatin1(spec.Name));
        button->setText(QString::fromLatin1(spec.Caption));
        if (*spec.Hint)
            button->setToolTip(TranslateText(QString::fromLatin1(spec.Hint)));
        button->setCheckable(spec.Toggles);
        button->setEnabled(false);
        button->setMinimumWidth(spec.DesignWidth);
        row->addWidget(button);
        FButtons << button;
    }
    row->addStretch(1);
    FHeader->setMinimumHeight(HeaderDesignHeight);
    // A glyph is painted in a fixed colour, so these buttons are also watched for palette changes
    // that call for a new one.
    for (TsSpeedButton *button : std::as_const(FButtons)) {
        if (!button->text().isEmpty())
            continue;
        PaintGlyph(*button);
        button->installEventFilter(this);
    }

    const auto on = [this](const char *AName, void (TframeLiveView::*AHandler)()) {
        connect(Button(QString::fromLatin1(AName)), &QAbstractButton::clicked, this, AHandler);
    };
    on("btnCloseLV", &TframeLiveView::btnCloseLVClick);
    on("btnContrastAF", &TframeLiveView::btnContrastAFClick);
    on("btnLVFocusNearCoarse", &TframeLiveView::btnLVFocusNearCoarseClick);
    on("btnLVFocusNearFine", &TframeLiveView::btnLVFocusNearFineClick);
    on("btnLVFocusFarCoarse", &TframeLiveView::btnLVFocusFarCoarseClick);
    on("btnLVFocusFarFine", &TframeLiveView::btnLVFocusFarFineClick);
    on("btnShoot", &TframeLiveView::btnShootClick);
    // The toggles' handlers toggle the button themselves (the dispatcher calls them too),
    // so a real click, which has toggled it already, toggles it back first.
    const auto toggle = [this](const char *AName, void (TframeLiveView::*AHandler)()) {
        TsSpeedButton *button = Button(QString::fromLatin1(AName));
        // A click on a raised button has already lowered it; toggle raises it again and the
        // handler lowers it, one change in all. toggle does not emit clicked, so this cannot call
        // itself.
        connect(button, &QAbstractButton::clicked, this, [this, button, AHandler] {
            button->toggle();
            (this->*AHandler)();
        });
    };
    toggle("btnHideAll", &TframeLiveView::btnHideAllClick);
    toggle("btnRecord", &TframeLiveView::btnRecordClick);
    toggle("btnDOFPreview", &TframeLiveView::btnDOFPreviewClick);
    toggle("btnLVHistogram", &TframeLiveView::btnLVHistogramClick);
    for (int i = 0; i < 4; ++i) {
        TsSpeedButton *button = Button(QStringLiteral("btnZoom%1").arg(i));
        FZoomButtons << button;
        // With the click's own toggle undone, btnZoom0Click sees the state from before the click.
        // A button that was down thus stays down and sends nothing.
        connect(button, &QAbstractButton::clicked, this, [this, button] {
            // The handler decides which zoom button is down.
            button->toggle();
            btnZoom0Click(button);
        });
    }
}

void TframeLiveView::PaintGlyph(TsSpeedButton &AButton)
{
    // The enabled ink: a disabled button greys its icon itself.
    AButton.setIcon(brxTLiveViewGlyphs::Icon(AButton.objectName(),
                                             AButton.palette().color(QPalette::Active, QPalette::ButtonText)));
}

bool TframeLiveView::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // The theme reaches a button after the frame was built: its glyph takes the new ink.
    if (AEvent->type() == QEvent::PaletteChange)
        if (auto *button = qobject_cast<TsSpeedButton *>(AWatched))
            PaintGlyph(*button);
    // The palette change is only watched here; the button still gets it.
    return QFrame::eventFilter(AWatched, AEvent);
}

// Searches by object name and gives null when no header button has it.
TsSpeedButton *TframeLiveView::Button(const QString &AName) const
{
    for (TsSpeedButton *button : FButtons)
        if (button->objectName() == AName)
            return button;
    return nullptr;
}

brxTGLLVDisplay *TframeLiveView::ViewerGL() const
{
    return FViewerGL.data();
}

// The setting alone is not enough, since the display does not exist until Init has built it. Where
// this is true, FViewerGL can be used without a further test.
bool TframeLiveView::UseGL() const
{
    return FHost.Settings().FUseLiveViewGL && FViewerGL;
}

// ---- Init ----

void TframeLiveView::Init()
{
    // Init can run again for a later session, so what the last one left behind is reset here,
    // while widgets already built are used again.
    FIsFirstFrame = true;
    FClosing = false;
    FOverlayImageUseCurrent = false;
    FTestCounter = 0;
    FLastMotion = 0;
    FRz = 0;
    FLastClickX = FLastClickY = -1;
    // -1 marks the box as not yet placed; Load replaces it with the AF centre of the first frame
    // that has a picture width.
    FFocusBoxLastX = FFocusBoxLastY = -1;
    FFocusInvalid = true;

    const BRXTsSkinManager *skin = FHost.SkinManager();
    FImageViewer->UpdateColors(skin && skin->IsSkinned(), skin);

    // UniqueConnection keeps a repeated Init from connecting twice, which would report each motion
    // to the host twice.
    connect(FImageViewer->MotionDetectLayer(), &BRXGR32OverlayMotionDetect::OnTriggered, this,
            &TframeLiveView::MotionDetectTriggered, Qt::UniqueConnection);

    // A first frame with any drive state other than 255 counts as a change, so its focus states
    // are applied at once.
    FLastFocusDriveState = 255;
    FZoomList.clear();
    FZoomIndex = -1;
    FMonitorInTransition = false;
    FMonitorIsNew = true;
    FFullImageWidth = FFullImageHeight = 1;

    ScaleToMonitor();

    // The cast relies on the QVBoxLayout that the constructor gave the frame. Both viewers share
    // it, and the branches below leave just one of them visible.
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    if (FHost.Settings().FUseLiveViewGL) {
        FImageViewer->setVisible(false);
        // LoadGL turns this off again when the first frame arrives.
        FHost.SetGLMsgSkip(true);
        if (!FViewerGL) {
            FViewerGL = new brxTGLLVDisplay(this);
            FViewerGL->setObjectName(QStringLiteral("ViewerGL"));
            layout->addWidget(FViewerGL, 1);
            HookViewerGL();
        }
        FViewerGL->SetMsgUL(QStringLiteral(" "));
        FViewerGL->setVisible(true);
        // UnInit deletes this object but leaves the display, so a later session makes a new one
        // and ties it to the same display.
        if (!FGLDBImage) {
            FGLDBImage = new BRXGLDBImage(this);
            FGLDBImage->setObjectName(QStringLiteral("GLDBImage"));
        }
        FGLDBImage->SetDisplay(FViewerGL);
        FViewerGL->SetMsgUL(QString());
    } else {
        if (FViewerGL)
            FViewerGL->setVisible(false);
        FImageViewer->setVisible(true);
    }
}

void TframeLiveView::HookViewerGL()
{
    connect(FViewerGL, &brxTGLLVDisplay::OnSingleClick, this, &TframeLiveView::ViewerGLSingleClick);
    connect(FViewerGL, &brxTGLLVDisplay::OnDoubleClick, this, &TframeLiveView::ViewerGLDoubleClick);
    // The extended mouse move and the log are heard and need nothing here.
}

// Sizes grow with the screen but never fall below the design size. At 192 ppi the header is 32 * 2
// * 0.65 = 41.6, cut to 41, and a shared button 32 * 2 * 0.85 = 54.4, cut to 54. At 96 ppi both
// products are below 32, so 32 stands.
void TframeLiveView::ScaleToMonitor()
{
    const QScreen *monitor = screen();
    const double ppi = monitor ? monitor->logicalDotsPerInch() : 96.0;
    const auto scaled = [ppi](int ADesign, double AFactor) {
        return std::max(ADesign, int(Trunc(ADesign * ppi / 96.0 * AFactor)));
    };
    FHeader->setFixedHeight(scaled(HeaderDesignHeight, 0.65));
    QFont small = FHeader->font();
    small.setPointSize(HeaderFontSize);
    FHeader->setFont(small);
    for (std::size_t i = 0; i < std::size(Buttons); ++i) {
        const TButtonSpec &spec = Buttons[i];
        const int design = spec.Width == TWidthRule::Shared ? SharedDesignWidth : spec.DesignWidth;
        FButtons[int(i)]->setFixedWidth(scaled(design, 0.85));
        if (spec.SmallFont)
            FButtons[int(i)]->setFont(small);
    }
}

// Ends what belongs to one session. The pointer is cleared after the delete because Init tests it
// to decide whether to build a new object.
void TframeLiveView::UnInit()
{
    FZoomList.clear();
    if (FGLDBImage) {
        delete FGLDBImage;
        FGLDBImage = nullptr;
    }
}

// ---- Load ----

bool TframeLiveView::Load(const brxTCommand &ACmd)
{
    return Load(ACmd.FLiveViewImage);
}

// Handles one frame in a fixed order. Focus states come before the picture, since a change can
// clear FFocusInvalid, on which the box colour in LoadGL depends. The result is that of CountDown:
// false means that this frame made live view close.
bool TframeLiveView::Load(const brxTCamLiveViewImage &AFrame)
{
    // A frame without a picture width is passed over whole, so neither the gauge nor the closing
    // check sees it.
    if (AFrame.FJPEGSizeX == 0)
        return true;
    brxTGenericMetaData meta;
    brxTLiveViewMath::FillMetaData(meta, AFrame);

    // Testing one coordinate is enough because both are set together. Without this start, the
    // first pan would count from -1.
    if (FFocusBoxLastX == -1) {
        const QPoint centre = brxTLiveViewMath::SensorAFCentre(AFrame);
        FFocusBoxLastX = FLastClickX = centre.x();
        FFocusBoxLastY = FLastClickY = centre.y();
    }
    FollowFocusStates(AFrame);
    ShowRecordingTime(AFrame);
    ShowMonitor();

    // One decode per frame; bytes that are no JPEG skip the picture, not live view.
    if (FFrameJpeg.LoadFromData(AFrame.FImageJpegStream)) {
        if (UseGL())
            LoadGL(AFrame, FFrameJpeg.Bitmap());
        else
            LoadSoftware(AFrame, meta, FFrameJpeg.Bitmap());
    } else {
        // CountDown still runs after this, so unreadable pictures do not hold off the closing of
        // live view.
        qWarning("Live-view frame skipped: its picture is no readable JPEG (%lld bytes)",
                 static_cast<long long>(AFrame.FImageJpegStream.size()));
    }
    return CountDown(AFrame);
}

// Acts only when the drive state differs from the last one recorded. During the two stacking
// states it returns before recording anything, so the first frame afterwards is compared with the
// state from before stacking.
void TframeLiveView::FollowFocusStates(const brxTCamLiveViewImage &AFrame)
{
    BRXTGuiStateManager *states = BRXGuiStateManager();
    if (states && (states->InState(gsInProcessStackingPreview) || states->InState(gsInProcessStackingCapture)))
        return;
    const int drive = AFrame.FFocusDriveState;
    if (drive == FLastFocusDriveState)
        return;
    const brxTLiveViewMath::TFocusStates change =
        brxTLiveViewMath::FocusStatesFor(FLastFocusDriveState, drive, AFrame.FFocusResult);
    // The box is only ever made valid here; a new click on the picture makes it invalid again.
    if (change.FocusValid)
        FFocusInvalid = false;
    // Recorded before the test for a manager, so the change counts as seen even when no states can
    // be set.
    FLastFocusDriveState = drive;
    if (!states)
        return;
    // Remove and Add are read as pairs, so Add must be at least as long as Remove.
    for (qsizetype i = 0; i < change.Remove.size(); ++i) {
        states->RemoveState(change.Remove[i]);
        states->AddState(change.Add[i]);
    }
}

void TframeLiveView::ShowRecordingTime(const brxTCamLiveViewImage &AFrame)
{
    BRXTGuiStateManager *states = BRXGuiStateManager();
    if (!states || !states->InState(gsRecordingMovie))
        return;
    const double now = FClock->Now();
    // Clock values count days, so a difference of 0.001 gives 86.4 seconds, cut to 86.
    const qint64 elapsed = qint64(Trunc((now - FStartedRecording) * SecondsPerDay));
    // Only a recording this program started (its start lies less than a year back).
    if (now - FStartedRecording < DaysPerYear)
        ShowMessage(brxTLiveViewMath::RecordingText(elapsed, AFrame.FMovieRecordingTimeRemaining));
}

void TframeLiveView::ShowMessage(const QString &AMsg)
{
    if (UseGL())
        FViewerGL->SetMsgUL(AMsg);
    else
        FImageViewer->SessionLayer()->SetMsg(AMsg);
}

// Load calls this for each frame with a picture, so a monitor window hidden while its setting
// stays on comes back with the next one.
void TframeLiveView::ShowMonitor()
{
    TfrmLiveViewMonitor *monitor = TfrmLiveViewMonitor::Global();
    if (monitor && FHost.Settings().FfrmMonitorVisible && !monitor->isVisible())
        monitor->show();
}

// One of the three requests is enough. btnRecordClick raises the movie request when a recording
// starts.
bool TframeLiveView::MustKeepFrame() const
{
    return FHost.MustSaveLVImage() || FHost.LVMovieFirstFrame() || FHost.MustSaveLVImageAsJPG();
}

void TframeLiveView::LoadGL(const brxTCamLiveViewImage &AFrame, const QImage &ABitmap)
{
    // Ends the message skip that Init began; later frames leave it alone.
    if (FIsFirstFrame) {
        FHost.SetGLMsgSkip(false);
        FIsFirstFrame = false;
    }
    const TImageInfo info = brxTLiveViewMath::ImageInfoFor(
        AFrame, Zoomed(), FocusBoxColor(AFrame.FFocusDriveState, AFrame.FFocusResult));
    FViewerGL->AssignImage(ABitmap, info);
    if (MustKeepFrame())
        SaveLvImage(ABitmap);
    // A request that holds for one frame: this picture becomes the overlay and the flag is
    // cleared, so the next frames do not replace it.
    if (FOverlayImageUseCurrent) {
        FViewerGL->AssignOverlayImage(ABitmap);
        FOverlayImageUseCurrent = false;
    }
    // The monitor shows the same decoded picture; a hidden monitor's display gets nothing.
    TfrmLiveViewMonitor *monitor = TfrmLiveViewMonitor::Global();
    if (monitor && monitor->isVisible()) {
        brxTGLLVDisplay *mirror = monitor->ivGLMonitor();
        mirror->AssignImage(ABitmap, info);
        // The monitor's display copies the main display's jitter setting, and is set only when the
        // two differ.
        if (mirror->ImageReduceJitter() != FViewerGL->ImageReduceJitter())
            mirror->SetImageReduceJitter(FViewerGL->ImageReduceJitter());
    }
}

void TframeLiveView::LoadSoftware(const brxTCamLiveViewImage &AFrame, const brxTGenericMetaData &AMeta,
                                  const QImage &ABitmap)
{
    if (FIsFirstFrame) {
        FImageViewer->SessionLayer()->SetSkip(false);
        FIsFirstFrame = false;
    }
    // The full picture size comes from the camera's data, not from the decoded bitmap, which can
    // be smaller.
    FFullImageWidth = AFrame.FTotalSizeX;
    FFullImageHeight = AFrame.FTotalSizeY;
    BRXGR32BitmapLayer *layer = FImageViewer->ImageLayer();
    layer->AssignBitmap(ABitmap, AMeta);
    // Kept before the monitor is dealt with, because the return below would otherwise skip the
    // saving whenever no monitor is in use.
    if (MustKeepFrame()) {
        TBitmap32 kept;
        kept.Assign(ABitmap);
        SaveLvImage32(kept);
    }
    TfrmLiveViewMonitor *monitor = TfrmLiveViewMonitor::Global();
    if (!monitor || !FHost.Settings().FfrmMonitorVisible || layer->BMOrig().Empty())
        return;
    brxTBitmapView *view = monitor->ivMonitor();
    view->SetColor(FImageViewer->BackgroundColor());
    // The first picture of a session, or one for an empty view, is assigned whole; later ones are
    // copied into the bitmap that is already there.
    if (FMonitorIsNew || view->Bitmap().Empty()) {
        view->Bitmap().Assign(layer->BMOrig());
        FMonitorIsNew = false;
    } else {
        FImageViewer->CopyBMOrigTo(view->Bitmap());
    }
    // The bitmap was changed through a reference, so the view has to be told.
    view->BitmapChanged();
}

// Shows the minutes left and closes live view once they fall below the limit. White-balance
// calibration holds the closing off, so live view is not cut short under it.
bool TframeLiveView::CountDown(const brxTCamLiveViewImage &AFrame)
{
    const int minutes = brxTLiveViewMath::CountdownMinutes(AFrame.FCountDownTime);
    // The first frame's minutes become the full gauge, against which later values are shown.
    if (FHost.LVFirstFrame())
        FCountDown->setMaximum(minutes);
    if (FCountDown->value() != minutes)
        FCountDown->setValue(minutes);
    if (minutes >= brxTLiveViewMath::CountdownCloseMinutes || FCamera->InCalibratingWBMode())
        return true;
    btnCloseLVClick();
    const TSettings &settings = FHost.Settings();
    // The restart is timed only after a close made here, not after the user's own. The delay is in
    // seconds and the timer wants milliseconds: 5 gives 5000.
    if (settings.FLVThermalCountdownRestart)
        FThermalTimer->start(settings.FLVThermalCountdownRestartDelay * 1000);
    return false;
}

delphi::TColor TframeLiveView::FocusBoxColor(int AFocusDriveState, int AFocusResult) const
{
    return brxTLiveViewMath::FocusBoxColor(FFocusInvalid, AFocusDriveState, AFocusResult);
}

void TframeLiveView::tmrThermalCountdownRestartTimer()
{
    // A QTimer repeats by default, so it is stopped to give one restart only. If calibration is
    // running at this moment, the restart is dropped, not put off.
    FThermalTimer->stop();
    if (!FCamera->InCalibratingWBMode())
        FHost.LiveViewOpen();
}

// ---- zoom ----

void TframeLiveView::btnZoom0Click(QObject *ASender)
{
    auto *pressed = qobject_cast<TsSpeedButton *>(ASender);
    // A sender that is no zoom button, or null, gives -1 and is ignored. A button already down is
    // ignored too, so the same step is not sent again.
    const int index = int(FZoomButtons.indexOf(pressed));
    if (index < 0 || pressed->isChecked())
        return;
    // All four are raised before the pressed one goes down, which leaves exactly one down.
    for (TsSpeedButton *button : FZoomButtons)
        button->setChecked(false);
    pressed->setChecked(true);
    FZoomIndex = index;
    SendZoom();
}

void TframeLiveView::Zoom()
{
    SendZoom();
}

// Sends the chosen step, or nothing when ZoomIndexFor finds no matching entry in the camera's
// list. Zoom calls it to send the current choice again without a button press.
void TframeLiveView::SendZoom()
{
    const brxTManufacturer maker = FCamera->Manufacturer();
    const std::optional<int> index = brxTLiveViewMath::ZoomIndexFor(maker, FZoomIndex, int(FZoomList.size()));
    if (!index) {
        // No choice yet (-1) is normal and passes silently; only a chosen step that cannot be sent
        // is logged.
        if (FZoomIndex >= 0)
            qWarning("Live-view zoom step %d not sent: the camera lists %lld steps", FZoomIndex,
                     static_cast<long long>(FZoomList.size()));
        return;
    }
    if (maker == brxNikon) {
        FCamera->LiveViewZoomSet(*index, FZoomList[*index]);
        return;
    }
    // For makers other than brxNikon the zoom and a pause after it go out as one batch.
    FCamera->BatchBegin(ZoomBatch);
    FCamera->LiveViewZoomSet(*index, FZoomList[*index]);
    FCamera->Pause(ZoomPauseMs);
    FCamera->BatchEnd(ZoomBatch);
}

// ---- AF area ----

void TframeLiveView::ImageViewerImageLayerSingleClick(QObject *, int AX, int AY)
{
    const brxTGenericMetaData &meta = FImageViewer->ImageLayer()->GenericMetaData();
    // No picture has arrived yet, and the sizes are divisors below.
    if (meta.FJPEGSizeX == 0 || meta.FJPEGSizeY == 0)
        return;
    // From JPEG to full-picture pixels: x = 250 in a JPEG 1000 wide, with a full width of 6000,
    // gives 1500.
    FLastClickX = int(Round(double(AX) * meta.FTotalSizeX / meta.FJPEGSizeX));
    FLastClickY = int(Round(double(AY) * meta.FTotalSizeY / meta.FJPEGSizeY));
    FFocusInvalid = true;
    if (Zoomed()) {
        // Zoomed in, the click counts as an offset from the middle of the picture. With a JPEG 640
        // wide showing an area 1280 wide, x = 400 is 80 right of the middle and moves the box by
        // 160.
        const double dx = double(Round((AX - int(Trunc(meta.FJPEGSizeX / 2.0))) * double(meta.FDisplayAreaSizeX)
                                       / meta.FJPEGSizeX));
        const double dy = double(Round((AY - int(Trunc(meta.FJPEGSizeY / 2.0))) * double(meta.FDisplayAreaSizeY)
                                       / meta.FJPEGSizeY));
        MoveFocusBox(dx, -dy);
    } else {
        // Not zoomed, the distance from the last box is passed, so the box lands on the click
        // itself. The vertical one is turned round because MoveFocusBox counts upwards as
        // positive.
        MoveFocusBox(FLastClickX - FFocusBoxLastX, FFocusBoxLastY - FLastClickY);
    }
}

// Moves the box from its last position and sends the result. ADX is positive to the right and ADY
// upwards, while picture rows count downwards, hence the minus for y. While the camera is panning,
// the move is dropped and the stored position stays.
void TframeLiveView::MoveFocusBox(double ADX, double ADY)
{
    if (FCamera->InLiveViewPanning())
        return;
    const brxTGenericMetaData &meta = FImageViewer->ImageLayer()->GenericMetaData();
    // The box is held within the picture: from 5900 of 6000, a move of 200 stops at 6000.
    FFocusBoxLastX = std::clamp(FFocusBoxLastX + int(Trunc(ADX)), 0, int(meta.FTotalSizeX));
    FFocusBoxLastY = std::clamp(FFocusBoxLastY - int(Trunc(ADY)), 0, int(meta.FTotalSizeY));
    FCamera->LiveViewSetContrastAFArea(FFocusBoxLastX, FFocusBoxLastY);
}

void TframeLiveView::ImageViewerImageLayerDblClick(QObject *, int, int)
{
    btnContrastAFClick();
}

void TframeLiveView::ViewerGLSingleClick(QObject *, int, int, int, int, int AULX, int AULY, bool AOverImage)
{
    // Clicks beside the picture, and clicks while zoomed in, move nothing on this display; the
    // software viewer does take zoomed clicks.
    if (!AOverImage || Zoomed() || !FViewerGL)
        return;
    const TImageInfo &info = FViewerGL->ImageInfo();
    if (info.FWidth == 0 || info.FHeight == 0)
        return;
    // Same scaling as in the software viewer, but cut instead of rounded: 333 of 1000 on a full
    // width of 5000 gives 1665.
    const int x = int(Trunc(double(info.FFullSizeWidth) * AULX / info.FWidth));
    const int y = int(Trunc(double(info.FFullSizeHeight) * AULY / info.FHeight));
    FFocusInvalid = true;
    SendAFArea(x, y);
    // Stored as well as sent, because Pan counts its next step from here.
    FFocusBoxLastX = x;
    FFocusBoxLastY = y;
}

// brxNikon gets the position directly; for other makers it goes out in a batch with a pause on
// either side.
void TframeLiveView::SendAFArea(int AX, int AY)
{
    if (FCamera->Manufacturer() == brxNikon) {
        FCamera->LiveViewSetContrastAFArea(AX, AY);
        return;
    }
    FCamera->BatchBegin(AFMoveBatch);
    FCamera->Pause(AFMovePauseMs);
    FCamera->LiveViewSetContrastAFArea(AX, AY);
    FCamera->Pause(AFMovePauseMs);
    FCamera->BatchEnd(AFMoveBatch);
}

void TframeLiveView::ViewerGLDoubleClick(QObject *, int, int, int, int, int, int, bool)
{
    btnContrastAFClick();
}

// Moves the focus box by a step from its last position, then stores and sends it. The sizes come
// from the viewer in use and feed the same limits, so both viewers share the code after the
// branches. Nothing happens while an earlier pan is running.
void TframeLiveView::Pan(int AAx, int AAy)
{
    if (FCamera->InLiveViewPanning())
        return;
    const bool gpu = UseGL();
    QSize total, area, full, af;
    int orientation = 0;
    // Only the software layer has a copy-stand mode, so it stays false for the OpenGL display.
    bool copyStand = false;
    if (gpu) {
        const TImageInfo &info = FViewerGL->ImageInfo();
        orientation = FViewerGL->EffectiveOrientation();
        total = {info.FTotalSizeX, info.FTotalSizeY};
        area = {info.FDisplayAreaSizeX, info.FDisplayAreaSizeY};
        full = {info.FFullSizeWidth, info.FFullSizeHeight};
        // Brings the AF frame to full-picture pixels: 50 in a JPEG 1000 wide, with a full width of
        // 6000, is 300. A JPEG size of 0 gives 0 and avoids the division.
        const auto afSize = [](int AAF, int AFull, int AJpeg) {
            return AJpeg == 0 ? 0 : int(Trunc(double(AAF) * AFull / AJpeg));
        };
        af = {afSize(info.FAFFrameSizeX, info.FFullSizeWidth, info.FWidth),
              afSize(info.FAFFrameSizeY, info.FFullSizeHeight, info.FHeight)};
    } else {
        const BRXGR32BitmapLayer *layer = FImageViewer->ImageLayer();
        const brxTGenericMetaData &meta = layer->GenericMetaData();
        orientation = layer->EffectiveOrientation();
        copyStand = layer->CopyStandMode();
        total = full = {meta.FTotalSizeX, meta.FTotalSizeY};
        area = {meta.FDisplayAreaSizeX, meta.FDisplayAreaSizeY};
        const auto afSize = [](int AAF, int ATotal, int AJpeg) {
            return AJpeg == 0 ? 0 : int(Round(double(AAF) * ATotal / AJpeg));
        };
        af = {afSize(meta.FAFFrameSizeX, meta.FTotalSizeX, meta.FJPEGSizeX),
              afSize(meta.FAFFrameSizeY, meta.FTotalSizeY, meta.FJPEGSizeY)};
    }
    const QPoint delta = brxTLiveViewMath::PanDelta(gpu, copyStand, orientation, AAx, AAy);
    // The limits are applied to the new position, not to the step, so a step past the edge still
    // takes the box up to it.
    const QPoint moved = brxTLiveViewMath::Clamp(QPoint(FFocusBoxLastX, FFocusBoxLastY) + delta,
                                                 brxTLiveViewMath::PanBounds(Zoomed(), total, area, full, af));
    FFocusBoxLastX = moved.x();
    FFocusBoxLastY = moved.y();
    FCamera->LiveViewSetContrastAFArea(FFocusBoxLastX, FFocusBoxLastY);
}

// ---- focus ----

void TframeLiveView::AdjustFocus(int AStep)
{
    // Zero has no direction, so neither the pad's timer nor the camera is touched.
    if (AStep == 0)
        return;
    BRXGR32OverlayFocusPad *pad = FImageViewer->FocusPadLayer();
    pad->HideFocusBoxTimer().Start(BRXGR32OverlayFocusPad::HideFocusBoxMs);
    FImageViewer->FocusLayer()->SetHideBox(true);
    // The sign of AStep is the direction, 0 for nearer and 1 for farther, and its amount is the
    // step size: -5 drives nearer by 5.
    const int drive = AStep < 0 ? 0 : 1;
    const int size = std::abs(AStep);
    // The size is sent only when it differs from the last one, and before the drive command.
    // Repeated presses of one button thus send just the drive.
    if (size != FFocusStepSizePrevious) {
        FCamera->LiveViewFocusStepSet(size, QString::number(AStep));
        FFocusStepSizePrevious = size;
    }
    FCamera->LiveViewFocusDriveSet(drive, (drive == 0 ? QStringLiteral("Near ") : QStringLiteral("Far "))
                                              + QString::number(AStep));
}

void TframeLiveView::FocusButton(bool ACoarse, bool AFar)
{
    const bool gpu = UseGL();
    const double step = ACoarse ? FHost.FocusStepCoarse(gpu) : FHost.FocusStepFine(gpu);
    // The fraction is cut off before the sign is applied, so near and far steps are equally long:
    // 2.7 gives -2 or 2. Below 1 the result is 0, and AdjustFocus does nothing.
    const int steps = int(Trunc(step));
    AdjustFocus(AFar ? steps : -steps);
}

void TframeLiveView::btnLVFocusNearCoarseClick()
{
    FocusButton(true, false);
}

void TframeLiveView::btnLVFocusNearFineClick()
{
    FocusButton(false, false);
}

void TframeLiveView::btnLVFocusFarCoarseClick()
{
    FocusButton(true, true);
}

void TframeLiveView::btnLVFocusFarFineClick()
{
    FocusButton(false, true);
}

void TframeLiveView::btnContrastAFClick()
{
    // The state is set before the command, so it already holds when autofocus starts.
    if (FCamera->Manufacturer() == brxNikon)
        AddState(gsContrastFocusInTransit);
    FCamera->LiveViewContrastAutoFocusStart();
}

// Toggles the button itself, so a caller must not have toggled it already; the new position
// decides between on and off. The command goes out in a batch between two pauses.
void TframeLiveView::btnDOFPreviewClick()
{
    TsSpeedButton *button = Button(QStringLiteral("btnDOFPreview"));
    button->toggle();
    const bool down = button->isChecked();
    FCamera->BatchBegin(AFMoveBatch);
    FCamera->Pause(DOFPauseMs);
    if (down)
        FCamera->LiveViewDOFPreviewSet(1, QStringLiteral("Enable"));
    else
        FCamera->LiveViewDOFPreviewSet(0, QStringLiteral("Disable"));
    FCamera->Pause(DOFPauseMs);
    FCamera->BatchEnd(AFMoveBatch);
}

// ---- movie, overlays, shooting, closing ----

void TframeLiveView::btnRecordClick()
{
    // The button's new position decides: down starts a recording, up ends it. As with the other
    // toggles, the handler moves the button itself.
    TsSpeedButton *button = Button(QStringLiteral("btnRecord"));
    button->toggle();
    if (button->isChecked()) {
        AddState(gsCamBusy);
        FHost.SetLVMovieFirstFrame(true);
        RemoveAddRefresh(gsRecordingMovieNot, gsRecordingMovie);
        FCamera->RecordMovieBegin();
        // ShowRecordingTime counts the elapsed time from this moment.
        FStartedRecording = FClock->Now();
        return;
    }
    // The recording state ends before the camera is told to stop, so ShowRecordingTime writes no
    // more times over the message set below.
    RemoveAddRefresh(gsRecordingMovie, gsRecordingMovieNot);
    if (FCamera->Manufacturer() == brxNikon) {
        // The busy state ends once the movie has been transferred.
        AddState(gsMovieTransferring);
        FCamera->RecordMovieEnd();
        FCamera->SessionMsg(TranslateText(QStringLiteral("Saving")) + QStringLiteral("..."));
    } else {
        FCamera->RecordMovieEnd();
        // Without a transfer to wait for, the busy state set at the start ends at once.
        RemoveAddRefresh(gsCamBusy, -1);
        FCamera->SessionMsg(QString());
    }
}

void TframeLiveView::btnHideAllClick()
{
    TsSpeedButton *button = Button(QStringLiteral("btnHideAll"));
    button->toggle();
    const bool down = button->isChecked();
    if (UseGL()) {
        // The display hides its layers itself, so the software viewer's lock is not needed on this
        // path.
        FViewerGL->SetHideLayers(down);
        return;
    }
    FImageViewer->Lock();
    FImageViewer->SetHideLayers(down);
    FImageViewer->Unlock();
}

// Switches the software viewer's histogram layer only; the OpenGL display is not touched here.
void TframeLiveView::btnLVHistogramClick()
{
    TsSpeedButton *button = Button(QStringLiteral("btnLVHistogram"));
    button->toggle();
    FImageViewer->HistLayer()->SetEnabled(button->isChecked());
}

void TframeLiveView::btnShootClick()
{
    FHost.ShootNoAF();
}

// Serves both the button and CountDown, so a close at the end of the countdown takes the same path
// as the user's.
void TframeLiveView::btnCloseLVClick()
{
    FHost.LiveViewClose();
    FClosing = false;
}

void TframeLiveView::MotionDetectTriggered(QObject *)
{
    FHost.DoTriggerMotion();
}

// ---- keeping frames and messages ----

void TframeLiveView::SaveLvImage(const QImage &ABitmap)
{
    // The picture is turned to match the display before it is kept. Orientation 3 turns it by 90
    // degrees, so 6000 x 4000 becomes 4000 x 6000; values other than 2, 3 and 4 leave it as it is.
    const int orientation = FViewerGL ? FViewerGL->EffectiveOrientation() : 0;
    const int degrees = orientation == 2 ? 270 : orientation == 3 ? 90 : orientation == 4 ? 180 : 0;
    const QImage kept = degrees == 0 ? ABitmap : ABitmap.transformed(QTransform().rotate(degrees));
    FHost.KeepLVImage(kept, FHost.MustSaveLVImageAsJPG());
}

// No turning here: the bitmap is handed on just as LoadSoftware assigned it.
void TframeLiveView::SaveLvImage32(const TBitmap32 &ABitmap)
{
    FHost.KeepLVImage(ABitmap.Image(), FHost.MustSaveLVImageAsJPG());
}

void TframeLiveView::ClearMovieMsg()
{
    ShowMessage(QString());
}

void TframeLiveView::AddState(int AState)
{
    if (BRXTGuiStateManager *states = BRXGuiStateManager())
        states->AddState(AState);
}

// Swaps two states in one call to the manager; without a manager it does nothing.
void TframeLiveView::RemoveAddRefresh(int ARemove, int AAdd)
{
    if (BRXTGuiStateManager *states = BRXGuiStateManager())
        states->RemoveAddRefreshState(ARemove, AAdd);
}
