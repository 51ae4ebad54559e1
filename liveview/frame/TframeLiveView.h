#pragma once

#include "camera/core/TThreadJpeg.h"
#include "camera/core/brxTCamClock.h"
#include "foundation/delphi/DelphiColor.h"

#include <QFrame>
#include <QImage>
#include <QPointer>
#include <QStringList>

#include <memory>

class BRXGLDBImage;
class QProgressBar;
class QTimer;
class TBitmap32;
class TImageInfo;
class TsPanel;
class TsSpeedButton;
class brxTCamLiveViewImage;
class brxTCommand;
class brxTGLLVDisplay;
class brxTGenericMetaData;
class brxTImageViewer;
class brxTLiveViewCamera;
class brxTLiveViewHost;

// The camera's live view: a header bar of buttons (close, shutdown countdown, hide
// overlays, contrast AF, four focus steps, four zoom steps, movie, depth-of-field preview,
// histogram, capture) over one of two displays, the GPU display (setting UseLiveViewGL)
// or the software viewer with its overlays. Every frame the camera sends is handed to
// Load, which keeps the focus GUI states, shows the recording time and the shutdown
// countdown, decodes the JPEG once, shows it, mirrors it to the live-view monitor and
// keeps it for saving beside the next capture. Clicks and buttons become camera commands:
// AF-area moves, focus steps, zoom, contrast AF, depth-of-field preview and movies.
//
// There is one frame in the program, reached through Global() while it exists. It knows
// the main window only through brxTLiveViewHost and the camera through brxTLiveViewCamera.
// All buttons start disabled: the GUI state rules ("frameLiveView.<button>") enable them.
class TframeLiveView : public QFrame
{
    Q_OBJECT

public:
    static constexpr int ZoomBatch = 7;
    static constexpr int AFMoveBatch = 20;
    static constexpr int ZoomPauseMs = 1000;
    static constexpr int AFMovePauseMs = 250;
    static constexpr int DOFPauseMs = 500;

    TframeLiveView(brxTLiveViewHost &AHost, std::unique_ptr<brxTLiveViewCamera> ACamera, QWidget *AParent = nullptr);
    ~TframeLiveView() override;

    static TframeLiveView *Global();

    // ---- operations the main window and the dispatcher call ----
    void Init();
    void UnInit();
    // Shows one frame (ACmd.FLiveViewImage); false when the shutdown countdown closed
    // live view. A frame without a picture, or whose bytes are no JPEG, is skipped.
    bool Load(const brxTCommand &ACmd);
    bool Load(const brxTCamLiveViewImage &AFrame);
    // Sends the current zoom step again.
    void Zoom();
    // Moves the AF area by a view offset (the action dispatcher's pan actions).
    Q_INVOKABLE void Pan(int AAx, int AAy);
    void AdjustFocus(int AStep);
    void SaveLvImage(const QImage &ABitmap);
    void SaveLvImage32(const TBitmap32 &ABitmap);
    void ClearMovieMsg();
    void SetFocusStepSize(int AValue) { FFocusStepSize = AValue; }
    // The camera's zoom steps (the zoom-list answer).
    void SetZoomList(const QStringList &AList) { FZoomList = AList; }
    const QStringList &ZoomList() const { return FZoomList; }
    // The zoom step shown (the zoom-list answer's current step; 0 once live view starts).
    void SetZoomIndex(int AIndex) { FZoomIndex = AIndex; }
    void SetMonitorIsNew(bool AValue) { FMonitorIsNew = AValue; }
    // Asks the next GPU frame to become the display's overlay image too.
    void SetOverlayImageUseCurrent(bool AValue) { FOverlayImageUseCurrent = AValue; }
    // Time of the recording read-out (the system clocks when null).
    void SetClock(std::shared_ptr<const brxTCamClock> AClock);

    // ---- event handlers ----
    // The button handlers are invokable: the action dispatcher finds them by name, with no
    // sender ("btnCloseLVClick()"), and the zoom handler with the pressed zoom button as
    // sender ("btnZoom0Click(QObject*)").
    Q_INVOKABLE void btnCloseLVClick();
    Q_INVOKABLE void btnHideAllClick();
    Q_INVOKABLE void btnContrastAFClick();
    Q_INVOKABLE void btnLVFocusNearCoarseClick();
    Q_INVOKABLE void btnLVFocusNearFineClick();
    Q_INVOKABLE void btnLVFocusFarCoarseClick();
    Q_INVOKABLE void btnLVFocusFarFineClick();
    Q_INVOKABLE void btnZoom0Click(QObject *ASender);
    Q_INVOKABLE void btnRecordClick();
    Q_INVOKABLE void btnDOFPreviewClick();
    Q_INVOKABLE void btnLVHistogramClick();
    Q_INVOKABLE void btnShootClick();
    void ImageViewerImageLayerSingleClick(QObject *ASender, int AX, int AY);
    void ImageViewerImageLayerDblClick(QObject *ASender, int AX, int AY);
    void ViewerGLSingleClick(QObject *ASender, int AX, int AY, int AImageX, int AImageY, int AULX, int AULY,
                             bool AOverImage);
    void ViewerGLDoubleClick(QObject *ASender, int AX, int AY, int AImageX, int AImageY, int AULX, int AULY,
                             bool AOverImage);
    void tmrThermalCountdownRestartTimer();
    void MotionDetectTriggered(QObject *ASender);

    // ---- state ----
    bool UseGL() const;
    brxTImageViewer *ImageViewer() const { return FImageViewer; }
    brxTGLLVDisplay *ViewerGL() const;
    BRXGLDBImage *GLDBImage() const { return FGLDBImage; }
    QTimer *ThermalCountdownRestartTimer() const { return FThermalTimer; }
    QProgressBar *CountDownGauge() const { return FCountDown; }
    TsSpeedButton *Button(const QString &AName) const;
    delphi::TColor FocusBoxColor(int AFocusDriveState, int AFocusResult) const;
    bool IsFirstFrame() const { return FIsFirstFrame; }
    bool Closing() const { return FClosing; }
    bool FocusInvalid() const { return FFocusInvalid; }
    int ZoomIndex() const { return FZoomIndex; }
    QPoint FocusBoxLast() const { return {FFocusBoxLastX, FFocusBoxLastY}; }
    QPoint LastClick() const { return {FLastClickX, FLastClickY}; }
    int LastFocusDriveState() const { return FLastFocusDriveState; }
    bool MonitorIsNew() const { return FMonitorIsNew; }
    QSize FullImageSize() const { return {FFullImageWidth, FFullImageHeight}; }
    double StartedRecording() const { return FStartedRecording; }

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void BuildHeader();
    // The glyph of a button without a caption, in the ink its captions would have.
    static void PaintGlyph(TsSpeedButton &AButton);
    void ScaleToMonitor();
    void HookViewerGL();
    // The AF area follows the camera's focus drive (unless a focus stack runs).
    void FollowFocusStates(const brxTCamLiveViewImage &AFrame);
    void ShowRecordingTime(const brxTCamLiveViewImage &AFrame);
    void ShowMessage(const QString &AMsg);
    void ShowMonitor();
    void LoadGL(const brxTCamLiveViewImage &AFrame, const QImage &ABitmap);
    void LoadSoftware(const brxTCamLiveViewImage &AFrame, const brxTGenericMetaData &AMeta, const QImage &ABitmap);
    bool MustKeepFrame() const;
    bool CountDown(const brxTCamLiveViewImage &AFrame);
    bool Zoomed() const { return FZoomIndex > 0; }
    void SendZoom();
    void MoveFocusBox(double ADX, double ADY);
    void SendAFArea(int AX, int AY);
    void FocusButton(bool ACoarse, bool AFar);
    // GUI state changes; nothing without a state manager.
    static void AddState(int AState);
    static void RemoveAddRefresh(int ARemove, int AAdd);

    brxTLiveViewHost &FHost;
    std::unique_ptr<brxTLiveViewCamera> FCamera;
    std::shared_ptr<const brxTCamClock> FClock;

    TsPanel *FHeader = nullptr;
    QProgressBar *FCountDown = nullptr;
    QList<TsSpeedButton *> FButtons;
    QList<TsSpeedButton *> FZoomButtons;
    brxTImageViewer *FImageViewer = nullptr;
    QPointer<brxTGLLVDisplay> FViewerGL;
    BRXGLDBImage *FGLDBImage = nullptr;
    QTimer *FThermalTimer = nullptr;
    // Kept from frame to frame, so that each frame decodes into the memory of one before.
    TThreadJpeg FFrameJpeg;

    bool FIsFirstFrame = true;
    bool FClosing = false;
    int FLastFocusDriveState = 255;
    bool FFocusInvalid = true;
    QStringList FZoomList;
    int FZoomIndex = -1;
    int FFocusBoxLastX = -1;
    int FFocusBoxLastY = -1;
    int FLastClickX = -1;
    int FLastClickY = -1;
    int FFocusStepSize = 0;
    int FFocusStepSizePrevious = 0;
    double FStartedRecording = 0;
    bool FMonitorIsNew = true;
    bool FMonitorInTransition = false;
    int FFullImageWidth = 1;
    int FFullImageHeight = 1;
    bool FOverlayImageUseCurrent = false;
    int FLastMotion = 0;
    int FRz = 0;
    int FTestCounter = 0;
};
