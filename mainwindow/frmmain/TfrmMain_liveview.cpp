// Live view on screen: the live-view frame in its host (attached or detached), frames and
// zoom steps from the camera to the frame, the monitor window, the session messages, the
// frames kept for saving beside a capture, and the GPU display's steps when live view starts.

#include "mainwindow/frmmain/TfrmMain.h"

#include "camera/controller/brxTCamController.h"
#include "camera/core/brxTCamEventData.h"
#include "camera/core/brxTCommand.h"
#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/settings/TSettings.h"
#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/TsPanel.h"
#include "foundation/widgets/TsSpeedButton.h"
#include "foundation/widgets/brxTTrackBar.h"
#include "foundation/windows/TfrmLiveViewExt.h"
#include "liveview/frame/TframeLiveView.h"
#include "liveview/frame/brxTLiveViewCamController.h"
#include "liveview/gl/brxTGLLVDisplay.h"
#include "liveview/monitor/TfrmLiveViewMonitor.h"
#include "liveview/overlays/BRXGR32OverlaySession.h"
#include "liveview/viewer/BRXGR32BitmapLayer.h"
#include "liveview/viewer/brxTImageViewer.h"
#include "mainwindow/frmmain/brxTMainLiveViewHost.h"

#include <QAction>
#include <QBuffer>
#include <QLayout>
#include <QScreen>
#include <QSplitter>

namespace {

BRXTGuiStateManager &States()
{
    return *BRXGuiStateManager();
}

constexpr int LVImageJPGQuality = 90;

// The focus buttons' steps where neither the GPU display panel nor the layers tab's bars
// exist yet: their controls' defaults.
constexpr double GLFocusStepCoarseDefault = 300;
constexpr double GLFocusStepFineDefault = 30;
constexpr double LVFocusStepCoarseDefault = 300;
constexpr double LVFocusStepFineDefault = 50;

// A value of the GPU display panel by its published name; AFallback while the panel or
// the property is missing.
QVariant PanelValue(const QObject *APanel, const char *AName, const QVariant &AFallback)
{
    if (!APanel || APanel->metaObject()->indexOfProperty(AName) < 0)
        return AFallback;
    return APanel->property(AName);
}

void SetPanelValue(QObject *APanel, const char *AName, const QVariant &AValue)
{
    if (APanel && APanel->metaObject()->indexOfProperty(AName) >= 0)
        APanel->setProperty(AName, AValue);
}

} // namespace

void TfrmMain::WireLiveView()
{
    FLiveViewHost = std::make_unique<brxTMainLiveViewHost>(*this);
    using C = brxTCamController;
    connect(CamController, &C::OnLiveViewZoomListGet, this, &TfrmMain::CamcontrollerOnLiveViewZoomListGet);
    connect(CamController, &C::OnSessionMsg, this, &TfrmMain::CamcontrollerOnSessionMsg);
    connect(CamController, &C::OnLiveViewImageSave, this, &TfrmMain::CamControllerLiveViewImageSave);
}

TframeLiveView *TfrmMain::LiveViewFrame() const
{
    return FLiveViewFrame;
}

TfrmLiveViewMonitor *TfrmMain::LiveViewMonitor() const
{
    return FLiveViewMonitor;
}

// ---- placement --------------------------------------------------------------------------------

void TfrmMain::PlaceLiveView()
{
    switch (FSettings->FfrmLiveViewMode) {
    case LiveViewAttached: {
        CreateLiveViewExt(this);
        const bool moved = PlaceLiveViewFrame(pnlHOSTLiveView);
        if (FSettings->FfrmImageBrowserMode == BrowserDetached)
            BringToFront(pnlHOSTLiveView);
        else
            BringToFront(pnlHOSTImageBrowser);
        frmLiveViewExt()->hide();
        // Only when live view comes into the window: a connect does not undo the user's size.
        if (moved && FSettings->FfrmMainMaximized)
            brxMaximize();
        FIB_LV_ONTOP = FSettings->FfrmImageBrowserMode == BrowserAttached ? 1 : 0;
        break;
    }
    case LiveViewDetached: {
        FIB_LV_ONTOP = 0;
        TfrmLiveViewExt *detached = CreateLiveViewExt(this);
        detached->SetOnAttach([this] {
            // Closing the detached window brings live view back into the main window.
            if (States().InState(gsShuttingDown))
                return;
            MenuItem(QStringLiteral("mnuViewLiveViewAttached"))->setChecked(true);
            mnuViewLiveViewAttachedClick();
        });
        PlaceLiveViewFrame(detached);
        SendToBack(pnlHOSTLiveView);
        detached->show();
        if (FSettings->FfrmImageBrowserMode == BrowserDetached) {
            setWindowState(windowState() & ~Qt::WindowMaximized);
            const QScreen *monitor = screen();
            setGeometry(0, 0, splMain->sizes().value(0) + 12,
                        monitor ? monitor->availableGeometry().height() : height());
        }
        break;
    }
    default:
        // No live view in the window: the frame (if any) stays where it is, behind.
        FIB_LV_ONTOP = 0;
        SendToBack(pnlHOSTLiveView);
        if (FSettings->FfrmImageBrowserMode != BrowserAttached) {
            const bool maximized = isMaximized();
            setWindowState(windowState() & ~Qt::WindowMaximized);
            const QRect place = geometry();
            setGeometry(maximized ? 0 : place.x(), maximized ? 0 : place.y(), splMain->sizes().value(0) + 12,
                        place.height());
            FSettings->FfrmMainMaximized = false;
        }
        break;
    }
}

bool TfrmMain::PlaceLiveViewFrame(QWidget *AHost)
{
    const bool moved = !FLiveViewFrame || FLiveViewFrame->parentWidget() != AHost;
    if (!FLiveViewFrame) {
        FLiveViewFrame =
            new TframeLiveView(*FLiveViewHost, std::make_unique<brxTLiveViewCamController>(CamController), AHost);
        FLiveViewFrame->SetClock(FClock);
        FLiveViewFrame->Init();
        // The header's buttons clip in a narrow window rather than widen it.
        FLiveViewFrame->setMinimumSize(1, 1);
        AttachLiveViewDisplays();
    } else if (FLiveViewFrame->parentWidget() != AHost) {
        FLiveViewFrame->setParent(AHost);
    }
    AHost->layout()->addWidget(FLiveViewFrame);
    FLiveViewFrame->setVisible(true);
    // The header's buttons follow the GUI state rules wherever the frame sits.
    States().GetAllWinControls();
    States().Refresh();
    return moved;
}

void TfrmMain::CloseLiveViewFrame()
{
    if (FLiveViewFrame)
        FLiveViewFrame->btnCloseLVClick();
    else
        LiveViewClose();
}

void TfrmMain::CreateLiveViewMonitor()
{
    if (FLiveViewMonitor)
        return;
    FLiveViewMonitor = new TfrmLiveViewMonitor(*FSettings, this);
    FLiveViewMonitor->hide();
}

void TfrmMain::HideLiveViewMonitor()
{
    // A hide by the program keeps the user's wish: the window returns with the next frame.
    if (FLiveViewMonitor)
        FLiveViewMonitor->hide();
}

void TfrmMain::ReleaseLiveViewOnShutdown()
{
    // Freed, not closed: a close is the user's and would end the wish to see it next time.
    delete FLiveViewMonitor.data();
    if (FLiveViewFrame)
        FLiveViewFrame->UnInit();
}

void TfrmMain::FreeLiveView()
{
    // The frame and the monitor read the settings and this window: both go first.
    delete FLiveViewMonitor.data();
    delete FLiveViewFrame.data();
}

// ---- frames from the camera -----------------------------------------------------------------

void TfrmMain::ShowLiveViewImage(brxTCommand *ACmd)
{
    if (!FLiveViewFrame)
        return;
    FLiveViewFrame->Load(*ACmd);
    // The frame kept the picture while a movie starts: it is the movie's first picture.
    if (FLVMovieFirstFrame && !FLVImage.isNull()) {
        FLVMovieImage = FLVImage;
        FLVMovieFirstFrame = false;
    }
    if (FLiveViewFrame->isHidden())
        FLiveViewFrame->show();
}

void TfrmMain::BringLiveViewForward()
{
    if (FSettings->FfrmImageBrowserMode != BrowserAttached && FSettings->FfrmImageBrowserMode != BrowserDetached)
        return;
    if (FSettings->FfrmLiveViewMode == LiveViewDetached) {
        if (TfrmLiveViewExt *detached = frmLiveViewExt())
            detached->show();
    } else {
        BringToFront(pnlHOSTLiveView);
    }
}

void TfrmMain::SendLiveViewBack()
{
    if (FSettings->FfrmLiveViewMode != LiveViewAttached)
        return;
    if (FSettings->FfrmImageBrowserMode == BrowserAttached)
        SendToBack(pnlHOSTLiveView);
    else if (FSettings->FfrmImageBrowserMode == BrowserDetached)
        BringToFront(pnlHOSTLiveView);
}

void TfrmMain::EndLiveViewWithSession()
{
    // Disconnect closes live view through the frame, but only while the window is in live
    // view: a session that ended while the camera had left live view for an exposure (the
    // cable dropped before it came back) or ended without a Disconnect would leave the
    // last frame and a dead bar on screen, and the next session's Live View would find
    // live view still on.
    const bool shown = FLiveViewFrame && FLiveViewFrame->isVisible();
    if (!shown && !CamController->LiveViewEnabled())
        return;
    CamController->SetLiveViewEnabled(false);
    SendLiveViewBack();
    if (FLiveViewFrame)
        FLiveViewFrame->hide();
    LiveViewStopped();
    HideLiveViewMonitor();
}

void TfrmMain::LiveViewStarted()
{
    // The stop-motion onion skin follows its settings also when they were made before
    // live view was first opened.
    ApplyStopMotionOverlay();
    if (!FLiveViewFrame)
        return;
    // The camera starts at its first zoom step; the frame sends the step it shows.
    if (FLiveViewFrame->ZoomIndex() == -1)
        FLiveViewFrame->SetZoomIndex(0);
    FLiveViewFrame->Zoom();
}

void TfrmMain::LiveViewStopped()
{
    if (FLiveViewFrame)
        FLiveViewFrame->ImageViewer()->ImageLayer()->Clear();
}

void TfrmMain::CamcontrollerOnLiveViewZoomListGet(brxTCamController *, brxTCommand *ACmd)
{
    if (!FLiveViewFrame)
        return;
    FLiveViewFrame->SetZoomList(ACmd->FResValList);
    FLiveViewFrame->SetZoomIndex(ACmd->FResValInt);
    FLiveViewFrame->Button(QStringLiteral("btnZoom0"))->setChecked(true);
}

void TfrmMain::CamcontrollerOnSessionMsg(brxTCamController *, brxTCommand *ACmd)
{
    if (!FLiveViewFrame)
        return;
    if (UseLiveViewGL() && FLiveViewFrame->ViewerGL())
        FLiveViewFrame->ViewerGL()->SetMsgUL(ACmd->FParamValStr);
    else
        FLiveViewFrame->ImageViewer()->SessionLayer()->SetMsg(ACmd->FParamValStr);
}

// ---- frames kept for saving -------------------------------------------------------------------

void TfrmMain::KeepLVImage(const QImage &AImage, bool AAsJPG)
{
    FLVImage = AImage;
    if (!AAsJPG)
        return;
    QBuffer buffer(&FLVImageJPG);
    buffer.open(QIODevice::WriteOnly | QIODevice::Truncate);
    FLVImage.save(&buffer, "JPG", LVImageJPGQuality);
}

void TfrmMain::CamControllerLiveViewImageSave(brxTCamController *ASender, const QString &AEvent, brxTCamEventData *)
{
    // The camera sends no picture for this command: the frame kept last is filed as the
    // capture. Without one there is nothing to file, and an empty file would pass for one.
    if (FLVImage.isNull()) {
        qWarning("Live-view picture not saved: no live-view frame has been kept");
        return;
    }
    brxTCamEventData data;
    data.FEventValStr = QStringLiteral("jpg");
    QBuffer buffer(&data.FEventValStream);
    buffer.open(QIODevice::WriteOnly);
    FLVImage.save(&buffer, "JPG", LVImageJPGQuality);
    CamcontrollerOnImageTransferComplete(ASender, AEvent, &data);
}

// ---- the GPU display panel and the layers tab -------------------------------------------------

QObject *TfrmMain::GLDisplayPanel() const
{
    return findChild<QObject *>(QStringLiteral("GLLVViewerProperties"));
}

double TfrmMain::LVFocusStep(bool ACoarse, bool AGPU) const
{
    if (AGPU)
        return PanelValue(GLDisplayPanel(), ACoarse ? "FocusStepCoarse" : "FocusStepFine",
                          ACoarse ? GLFocusStepCoarseDefault : GLFocusStepFineDefault)
            .toDouble();
    const auto *bar =
        findChild<brxTTrackBar *>(ACoarse ? QStringLiteral("tbLVFocusStepCoarse") : QStringLiteral("tbLVFocusStepFine"));
    if (bar)
        return bar->Val();
    return ACoarse ? LVFocusStepCoarseDefault : LVFocusStepFineDefault;
}

void TfrmMain::SetGLMsgSkip(bool ASkip)
{
    SetPanelValue(GLDisplayPanel(), "MsgSkip", ASkip);
}

void TfrmMain::SetGLBrightnessFromISO(int AMax, int AValue, int ADefault)
{
    // Suppressed, the slider reports neither now nor when its flood interval ends; the
    // flag keeps out a report that was on its way.
    QObject *panel = GLDisplayPanel();
    const QVariant suppressed = PanelValue(panel, "SuppressEvents", false);
    FUpdatingGLImageBrightnessProps = true;
    SetPanelValue(panel, "SuppressEvents", true);
    SetPanelValue(panel, "ImageBrightnessMax", double(AMax));
    SetPanelValue(panel, "ImageBrightness", double(AValue));
    SetPanelValue(panel, "ImageBrightnessDefault", double(ADefault));
    SetPanelValue(panel, "SuppressEvents", suppressed);
    FUpdatingGLImageBrightnessProps = false;
}

void TfrmMain::AdjustGLDisplayForLiveView()
{
    if (!UseLiveViewGL())
        return;
    // The panel's brightness slider stands for the ISO list: it shows live view at the
    // pinned ISO and returns to the capture ISO as its default.
    SetGLBrightnessFromISO(cbISO->count() - 1, FSettings->FISOPinFakeIndex, cbISO->currentIndex());
    // Off and on again empties the jitter history of the last session.
    brxTGLLVDisplay *display = FLiveViewFrame ? FLiveViewFrame->ViewerGL() : nullptr;
    if (display && display->ImageReduceJitter()) {
        display->SetImageReduceJitter(false);
        display->SetImageReduceJitter(true);
    }
}
