#pragma once

#include "camera/core/brxTCamThread.h"
#include "foundation/forms/brxTMainForm.h"
#include "foundation/guistate/brxTGuiStateEnvironment.h"
#include "mainwindow/camerapanel/brxTShotSequencer.h"
#include "mainwindow/capture/brxTWorkflowTabValues.h"
#include "mainwindow/preferences/brxTPreferencesHost.h"
#include "platform/files/brxTDiskIO.h"
#include "workflows/tabs/brxTWorkflowStripHost.h"

#include <QByteArray>
#include <QImage>

#include <QHash>
#include <QPointer>
#include <QTcpSocket>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <memory>

class QAction;
class brxTTriggerLog;
class TsCheckBox;
struct brxTHttpRequest;
struct brxTHttpResponse;
class brxTHttpServer;
class brxTLineServer;
class brxTWebTriggerPageCache;
class QComboBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QProgressBar;
class QScrollArea;
class QSplitter;
class QTabWidget;
class QTimer;
class QVariantAnimation;
class TSettings;
class TfrmCalibrateWB;
class TfrmPreferences;
class TframeLiveView;
class TfrmLiveViewMonitor;
class brxTMainLiveViewHost;
class brxTMainImageBrowserHost;
class TframeImageBrowser;
class TsButton;
class TsComboBox;
class TsEdit;
class TsLabel;
class TsPanel;
class TsTabSheet;
class TAskList;
class TProfileAskList;
class brxTCaptureStorage;
class brxTThumbnailController;
class QLabel;
class QToolButton;
class brxTDivider;
class brxTBodySettingsPanel;
class brxTsWebLabel;
class brxTAppContext;
class brxTGLLVDisplayProperties;
class brxTLayersTab;
class TframeLiveView;
class brxTCamClock;
class brxTRailClock;
class brxTCamController;
class brxTCamEventData;
class brxTCommand;
class brxTDBConnectionFactory;
class brxTGuiRefreshClock;
class brxTImageStorage;
class brxTScreenMagnifier;
class brxTMainActions;
class brxTMainBatch;
class brxTMainTriggerHost;
class brxTMotionTrigger;
class brxTSoundTrigger;
class brxTSpeechTrigger;
class brxTMovieStorage;
class brxTProfileEngine;
class brxTThumbRepository;
class QCheckBox;
class brxTBurstPulse;
class brxTHDRSet;
struct brxTTimedSequences;
struct brxTBulbInputs;
struct brxTFocusStackInputs;
struct brxTHDRInputs;
struct brxTISOPinInputs;
struct brxTTimeLapseInputs;
class brxTTrackBar;
class brxTWorkflowStrip;

// What a main window is built with. The program passes only its folder and the Shift key;
// tests also replace the clocks and the camera driver.
struct brxTMainSetup
{
    QString FProgramFolder; // the executable's folder, with a trailing "/"; empty: the running one's
    bool FShiftHeldAtStart = false;
    std::unique_ptr<brxTGuiRefreshClock> FRefreshClock;  // the GUI states' refresh timer; empty: Qt's
    std::shared_ptr<const brxTCamClock> FClock;           // "now" of the camera panel; empty: the system's
    brxTCamThread::DriverFactory FDriverFactory;          // empty: the edition's own driver
};

// The main window. Its handlers are split by area over the TfrmMain_<area>.cpp files:
// layout (controls and menus), startup, shutdown, shell (title bar, menus, help), browser
// (the image browser's placement), profiles, camera (connection and shooting) and capture
// (filing).
//
// The panels of the later areas (live view, image browser, workflow and trigger tabs) are
// created into the hosts pnlHOSTLiveView, pnlHOSTImageBrowser and pcTabs (or the detached
// windows of live view and the browser).
//
// The handlers marked Q_INVOKABLE are the ones the action dispatcher runs by name for the
// remote triggers and the keyboard shortcuts (brxTMainActions).
class TfrmMain : public brxTMainForm,
                 public brxTGuiStateEnvironment,
                 public brxTPreferencesHost,
                 public brxTWorkflowStripHost
{
    Q_OBJECT
    // The HDR set as the profile stores it.
    Q_PROPERTY(QString FHDRCompiledTextStr MEMBER FHDRCompiledTextStr)

public:
    // Image browser placements (setting FfrmImageBrowserMode) and live-view placements
    // (FfrmLiveViewMode).
    static constexpr int BrowserAttached = 0;
    static constexpr int BrowserDetached = 1;
    static constexpr int BrowserHidden = 2;
    static constexpr int LiveViewAttached = 0;
    static constexpr int LiveViewDetached = 1;
    // UI scales (FUIScale), the Tags of their menu items.
    static constexpr int UIScaleAuto = 4;
    static constexpr int UIScale100 = 0;
    static constexpr int UIScale125 = 1;
    // Glyphs of the title-bar buttons.
    static constexpr int GlyphClose = 8;
    static constexpr int GlyphRestore = 9;
    static constexpr int GlyphMinimize = 10;
    static constexpr int GlyphMaximize = 11;
    static constexpr int ProfileNameMaxLength = 64;
    static constexpr const char *SettingsFileName = "brxSettings.fdb";
    static constexpr const char *RepositoryFileName = "brxRepository.fdb";

    explicit TfrmMain(brxTMainSetup ASetup = {});
    ~TfrmMain() override;

    // ---- objects of the window's life (created in FormCreate, freed at shut-down) ----
    TSettings *Settings() const { return FSettings.get(); }
    const brxTAppContext *AppContext() const { return FAppContext.get(); }
    brxTImageStorage *ImageStorage() const { return FImageStorage.get(); }
    brxTMovieStorage *MovieStorage() const { return FMovieStorage.get(); }
    TfrmPreferences *Preferences() const;
    void SetPreferences(TfrmPreferences *APreferences);
    bool ShiftHeldAtStart() const { return FShiftHeldAtStart; }
    bool CacheLoadFailed() const { return FCacheLoadFailed; }
    bool AppShutdownFlag() const { return FAppShutdownFlag; }
    bool ResetThumbnailCacheOnExit() const { return FResetThumbnailCacheOnExit; }
    int IB_LV_ONTOP() const { return FIB_LV_ONTOP; }
    void SetIB_LV_ONTOP(int AValue) { FIB_LV_ONTOP = AValue; }
    // The action dispatcher and the keyboard shortcuts; null before FormCreate and after
    // the shut-down released them.
    brxTMainActions *Actions() const { return FActions.get(); }
    // Connection name of the settings database; empty while it is not open.
    QString SettingsConnectionName() const;
    brxTDBConnectionFactory *RepositoryConnection() const { return FBConnRepository.get(); }

    // The menu item of that name, or null.
    QAction *MenuItem(const QString &AName) const;

    // ---- start-up and shut-down (TfrmMain_startup.cpp, TfrmMain_shutdown.cpp) ----
    void FormShow();
    void tmrStartupTimer();
    void tmrFadeInTimer();
    void tmrMaximizeDetectTimer();
    void tmrRestartTimer();
    void tmrShutDownTimer();
    void SaveAndReleaseOnShutdown();
    void ResetThumbnailCache();
    bool OpenSettingsDatabase();
    bool OpenRepositoryDatabase();
    void CamControllerStateChangeEvent(brxTCamController *ASender, qint32 AStateRemove, qint32 AStateAdd);
    void brxThumbRepositoryValidateAllProgress(int AIndex, int AMax);
    void brxThumbRepositoryProcessorDebug(const QString &AMsg);

    // ---- shell (TfrmMain_shell.cpp) ----
    void MainMenuClick(TsButton *AButton);
    void pnlTitleBarMouseDown();
    void pnlTitleBarDblClick();
    void btnTitleCloseClick();
    void btnTitleCycleClick();
    void btnTitleMinimizeClick();
    void ApplyUIScale(int AValue);
    void SetWindowSize(int AWidth, int AHeight);
    void ShowPreferences();
    void mnuViewLiveViewAttachedClick();
    void mnuAskShowTabClick();
    // Shows the UI magnifier at its place, or hides it when it is shown.
    Q_INVOKABLE void mnuToolsMagnifierClick();
    // Null until the magnifier was first shown.
    brxTScreenMagnifier *Magnifier() const { return FMagnifier; }
    bool AskAgain(const QString &ANoticeName) const;
    // ---- tool windows (TfrmMain_toolwindows.cpp) ----
    // Opens the tool window of that menu item; a name without one does nothing.
    void ShowToolWindow(const QString &AItem);
    // The tool window of that menu item while it is open (shown, for those created with
    // the program), else null.
    QWidget *ToolWindow(const QString &AItem) const;

    // Whether the host is in front of the other one in the main area.
    bool HostInFront(const QWidget *AHost) const;

    // ---- image browser (TfrmMain_browser.cpp) ----
    // The browser frame, in pnlHOSTImageBrowser or the detached browser window, by the
    // setting FfrmImageBrowserMode (hidden: none); made anew on every placement.
    void PlaceImageBrowser();
    // The browser frame while one exists (attached or detached); null otherwise.
    TframeImageBrowser *ImageBrowser() const;
    // Brings the browser in front: its host in the main area, or its detached window.
    Q_INVOKABLE void btnBrowserClick();
    // The wheel over the tabs column: it zooms the browser's magnifier while the browser's
    // image view has the focus and shows the magnifier. True when it did.
    bool sScrollBox1MouseWheel(int AWheelDelta);

    // ---- white-balance calibration (TfrmMain_calibratewb.cpp) ----
    Q_INVOKABLE void mnuToolsCalibrateWBClick();
    void ShowCalibrateWB();
    TfrmCalibrateWB *CalibrateWB() const;
    // Selects the entry of that text in cbWBMode and sends it, as a user's pick; false
    // when the list has no such entry.
    bool SelectWBMode(const QString &AText);

    // ---- profiles (TfrmMain_profiles.cpp) ----
    void LoadProfileList();
    void UpdateProfileCaption();
    void ProfileOpen(const QString &AName);
    void ProfileSaveWithNotice();
    void ProfileNew();
    void ProfileCopy();
    void ProfileDelete();
    void ProfilePrint();
    void ProfileApply();
    void ProfileSave();
    // What moves the keys; made on first use.
    brxTProfileEngine &ProfileEngine();
    // The step after the body list took the profile's body: live view laid out for it and
    // the states of its built-in flash and movies.
    void ApplySelectedBody();
    Q_INVOKABLE void actProfilesSaveExecute() { ProfileSaveWithNotice(); }

    // ---- camera (TfrmMain_camera.cpp) ----
    // The edition's own camera drivers: they find their libraries and the focus rail's
    // configuration in the modules folder AModules (with a trailing "/"); their waits run
    // on ARailClock, the system's when null.
    static brxTCamThread::DriverFactory EditionDriverFactory(const QString &AModules,
                                                             std::shared_ptr<brxTRailClock> ARailClock = nullptr);
    Q_INVOKABLE void btnConnectClick();
    Q_INVOKABLE void btnDisconnectClick();
    void tmrConnectTimer();
    void tmrAutoConnectTimer();
    void CloseCameraSession();
    void cbCameraClick();
    Q_INVOKABLE void btnShootNoAFClick();
    Q_INVOKABLE void btnShootAFClick();
    Q_INVOKABLE void btnAFOnlyClick();
    Q_INVOKABLE void btnLiveViewClick();
    // The seconds to wait after firing for a shutter-speed text.
    int ShutterWaitSeconds(const QString &ASpeed) const;
    static bool TryParseSeconds(const QString &AText, float &AValue);
    bool ExposureDelayIsOff() const;
    bool IsISOPinningActive() const;
    // The GPU panel's brightness slider set to the ISO list's range, value and default, as
    // a setting up and never as a user's move: no ISO goes to the camera.
    void SetGLBrightnessFromISO(int AMax, int AValue, int ADefault);
    void AdjustLiveView();
    void AdjustBulbMode();
    // The HDR tab's list of speeds from the camera's full shutter-speed list.
    void FillHDRAvailableSpeeds();
    // The focus stack's slice counter, as the camera counts it while a stack runs.
    int StackNum() const { return FStackNum; }
    void CamControllerCounterClear(brxTCamController *ASender, brxTCommand *ACmd);
    void CamControllerCounterIncBy(brxTCamController *ASender, brxTCommand *ACmd);
    void AdjustStackShot() override;

    // ---- shooting, live view and the camera tools (TfrmMain_shooting.cpp) ----
    // Moving onto a shoot button wakes a Canon body by a half press 100 ms later.
    void btnShootMouseEnter();
    void tmrEDSShootHalfwayTimer();
    void LiveViewOpen();
    void LiveViewClose();
    void AdjustExposurePreview();
    void mnuToolsDSUSBClick();
    void mnuToolsExposurePreviewClick();
    void mnuToolsSetClockClick();
    void actFileRestartWiaExecute();
    void mnuLiveViewMonitorClick();
    void mnuViewLVImageSizeClick(int ASize);
    // The Body and Flash lists with their readings; the shot sequences.
    brxTBodySettingsPanel *BodySettings() const { return FBodySettings; }
    brxTShotSequencer &ShotSequencer() const { return *FShotSequencer; }
    // The script of "Restart WIA...", beside the executable.
    static constexpr const char *RestartCameraScript = "RestartWIA.sh";

    // ---- capture (TfrmMain_capture.cpp) ----
    void CamcontrollerOnImageTransferComplete(brxTCamController *ASender, const QString &AEvent,
                                              brxTCamEventData *AData);
    void SetTransferProgress(int APosition, bool AVisible);
    // A download that ended without its file: the gauge goes, the user is told which file
    // and why; a movie's busy and transferring states end as with a filed movie.
    void CamcontrollerOnImageTransferFailed(brxTCamController *ASender, const QString &AEvent,
                                            brxTCamEventData *AData);
    void CamControllerMovieTransferFailed(brxTCamController *ASender, const QString &AEvent,
                                          brxTCamEventData *AData);

    // ---- filing images and movies (TfrmMain_filing.cpp, TfrmMain_movies.cpp) ----
    // Whether the live-view handlers keep each frame for saving beside a capture, and as JPEG.
    bool MustSaveLVImage() const;
    bool MustSaveLVImageAsJPG() const;
    bool UsingLVViewerGL() const;
    void CamcontrollerOnRecordMovieBegin(brxTCamController *ASender, brxTCommand *ACmd);
    void CamControllerMovieAddedToCard(brxTCamController *ASender, const QString &AEvent, brxTCamEventData *AData);
    void CamControllerMovieTransferProgress(brxTCamController *ASender, const QString &AEvent,
                                            brxTCamEventData *AData);
    void CamControllerMovieTransferComplete(brxTCamController *ASender, const QString &AEvent,
                                            brxTCamEventData *AData);
    // Runs the user's export script for one file.
    void FileExport(const QString &AFullPath);
    // What the workflow tabs show; the filing reads and advances it.
    brxTWorkflowTabValues &WorkflowTabs() { return FWorkflowTabs; }
    // The thumbnail controllers the filing announces captures to: the workflow strips'
    // (by name, brxThumbnailControllerFocusStacking ...); the image browser's is its frame's.
    // Not owned.
    void SetStripController(const QString &AName, brxTThumbnailController *AController);
    // Where a capture goes that cannot be filed by the templates; empty: the default folders.
    void SetFallbackFolders(const QStringList &AFolders) { FFallbackFolders = AFolders; }
    // The disk that captures, side pictures, movies and mirror copies are written to; the
    // system's unless a test stands in for a failing one. Not owned.
    void SetCaptureDisk(brxTDiskIO &ADisk) { FCaptureDisk = &ADisk; }

    // ---- live view on screen (TfrmMain_liveview.cpp) ----
    // The live-view frame: created once by AdjustLiveView into pnlHOSTLiveView or the
    // detached live-view window; null before that.
    TframeLiveView *LiveViewFrame() const;
    // The live-view monitor window: created hidden by the start-up timer; null before.
    TfrmLiveViewMonitor *LiveViewMonitor() const;
    // True from a Live View click until its first frame was shown.
    bool LVFirstFrame() const { return FLVFirstFrame; }
    // Keeps a live-view frame for saving beside the next capture (and as the movie's first
    // picture while a recording starts); AAsJPG: also as JPEG bytes.
    void KeepLVImage(const QImage &AImage, bool AAsJPG);
    // The focus buttons' step: the GPU display panel's (AGPU) or the layers tab's bar.
    double LVFocusStep(bool ACoarse, bool AGPU) const;
    // While set, the GPU display panel shows no sample message.
    void SetGLMsgSkip(bool ASkip);
    // The GPU display's settings panel ("GLLVViewerProperties"); null while it does not exist.
    QObject *GLDisplayPanel() const;
    // A live-view picture the camera thread saved is filed as a JPEG capture.
    void CamControllerLiveViewImageSave(brxTCamController *ASender, const QString &AEvent, brxTCamEventData *AData);
    QImage FLVMovieImage; // the first live-view picture of a movie
    // ---- workflow tabs (TfrmMain_workflows.cpp, TfrmMain_workflowtabs.cpp) ----
    // A workflow menu item's choice: the states reset, the workflow's state, the setting
    // and the tab's set-up with its page in front.
    void SelectWorkflow(int AState);
    void ResetWorkflowStates();
    // The tab's set-up (once per run for the thumbnail tabs) and, with ASwitchPage, its page
    // in front. A state that names no workflow does nothing.
    void InitWorkflow(int AState, bool ASwitchPage);
    // The strip of a workflow tab by its component name (FocusStacking, HDR, TL, Bulb,
    // Burst, Pulse, StopMotion, Batch); null for none or before it is built.
    brxTWorkflowStrip *WorkflowStrip(const QString &AComponent) const;
    // The batch tab's strip, built into AHost (the batch tab's Images panel) the first time.
    brxTWorkflowStrip *BuildBatchStrip(QWidget *AHost);
    Q_INVOKABLE void cbHDREnabledClick();
    Q_INVOKABLE void cbTLEnabledClick();
    Q_INVOKABLE void cbBurstEnabledClick();
    // The workflows' viewers on their datasets, as the dispatcher runs them.
    Q_INVOKABLE void mnuFSShowViewerClick();
    Q_INVOKABLE void mnuHDRPreviewViewerClick();
    Q_INVOKABLE void mnuBurstPreviewViewerClick();
    Q_INVOKABLE void mnuBatchPreviewViewerClick();
    Q_INVOKABLE void mnuTLPreviewViewerClick();
    Q_INVOKABLE void mnuSMShowViewerClick();
    brxTBurstPulse &BurstPulse() const { return *FBurstPulse; }
    // A control of the workflow tabs by its name; null when there is none.
    template <class T>
    T *WorkflowControl(const char *AName) const
    {
        return pcTabs->findChild<T *>(QLatin1String(AName));
    }

    // ---- timed shooting: the tabs' handlers queue their sequences through the builders
    //      (TfrmMain_focusstack.cpp, TfrmMain_hdr.cpp, TfrmMain_timelapse.cpp, TfrmMain_bulb.cpp) ----
    // Null before FormCreate made the storages and after the shut-down.
    brxTTimedSequences *Sequences() const { return FSequences.get(); }
    // The ISO box's pinning as the sequences read it.
    brxTISOPinInputs ISOPinInputs() const;
    // Focus stacking.
    Q_INVOKABLE void btnFSPreviewClick();
    Q_INVOKABLE void btnFSCaptureClick();
    Q_INVOKABLE void btnFSCancelClick();
    Q_INVOKABLE void btnFSFocusNearX10Click();
    Q_INVOKABLE void btnFSFocusNearX1Click();
    Q_INVOKABLE void btnFSFocusNeard10Click();
    Q_INVOKABLE void btnFSFocusFard10Click();
    Q_INVOKABLE void btnFSFocusFarX1Click();
    Q_INVOKABLE void btnFSFocusFarX10Click();
    Q_INVOKABLE void btnFSStackShotZeroClick();
    Q_INVOKABLE void btnFSStackShotReturnClick();
    Q_INVOKABLE void btnFSStackShoStopClick();
    void tbAdjustEnter();
    void tbAdjustChange();
    void tbAdjustMouseUp();
    void tmrStackShotAdjustTimer();
    void cbStackingPreviewImageClick();
    Q_INVOKABLE void mnuFSExportZSClick();
    brxTFocusStackInputs FocusStackInputs() const;
    // HDR bracketing.
    void FillHDRShootList();
    void StoreHDRShootList();
    Q_INVOKABLE void LoadHDRShootList(const QString &AList);
    void btnHDRAddClick();
    void btnHDRRemoveClick();
    void btnHDRUpClick();
    void btnHDRDownClick();
    Q_INVOKABLE void btnHDRCaptureClick();
    Q_INVOKABLE void btnHDRCancelClick();
    brxTHDRInputs HDRInputs() const;
    const brxTHDRSet &HDRSet() const { return *FHDRSet; }
    QString FHDRCompiledTextStr;
    // Time-lapse.
    Q_INVOKABLE void btnTLCaptureClick();
    Q_INVOKABLE void btnTLCancelClick();
    void btnTLStartNowClick();
    void btnTLStopNowClick();
    void rbTLStartClick();
    void rbTLStartAtThisDateTimeClick();
    void rbTLAfterClick();
    void rbTLStopAtThisDateTimeClick();
    brxTTimeLapseInputs TimeLapseInputs() const;
    // Bulb, long exposure, burst and pulse.
    Q_INVOKABLE void btnBulbCaptureClick();
    Q_INVOKABLE void btnBulbCancelClick();
    void tmrBulbTimer();
    Q_INVOKABLE void btnLECalculateClick();
    Q_INVOKABLE void btnLECaptureClick();
    Q_INVOKABLE void btnLECaptureLightClick();
    Q_INVOKABLE void btnLECancelLightClick();
    Q_INVOKABLE void btnLECaptureDarkClick();
    Q_INVOKABLE void btnLECancelDarkClick();
    void CaptureLongExposure();
    void CancelBulbExposure();
    // The shutter-speed text of the newest catalogued image; empty on an error.
    QString ReadLastShutterSpeed();
    void tbBurstShootingNumChange();
    Q_INVOKABLE void btnBurstCaptureClick();
    // The frames the camera can shoot in one burst, as it answered after connecting (0 while
    // unknown): the burst bar's maximum, with the bar's position kept within it.
    void SetBurstCapacity(int ACapacity);
    int BurstCapacity() const { return FBurstCapacity; }
    // The bar's maximum: the camera's capacity once known, else the stored position.
    void ApplyBurstMaximum();
    Q_INVOKABLE void btnPulseCaptureClick();
    Q_INVOKABLE void btnPulseCancelClick();
    brxTBulbInputs BulbInputs(double ASeconds) const;
    // The date-times of the running bulb or long exposure's planned opening and closing.
    double FBulbStart = 0;
    double FBulbEnd = 0;

    // ---- stop motion (TfrmMain_stopmotion.cpp) ----
    void InitWorkflowStopMotion(bool AFirstTime);
    void sCheckBox1Click();
    Q_INVOKABLE void btnSMShootClick();
    Q_INVOKABLE void btnSMPlayClick();
    Q_INVOKABLE void btnSMReplayClick();
    Q_INVOKABLE void btnSMStopClick();
    Q_INVOKABLE void cbSMSyncLVClick();
    void cbSMSyncLVGrayScaleClick();
    void tbSMSyncLVOpacitySelected();
    Q_INVOKABLE void mnuSMLoopClick();
    Q_INVOKABLE void mnuSMFramerateClick();
    Q_INVOKABLE void mnuSMMarkBeginClick();
    Q_INVOKABLE void mnuSMMarkEndClick();
    Q_INVOKABLE void mnuSMMarkClearClick();
    void brxTDBThumbStripStopMotionNavCycleComplete();
    void brxTDBThumbStripStopMotionWheelPastEOF();
    void brxTDBThumbStripStopMotionWheelNormal();
    // The mouse came over the strip: it takes the keyboard focus, so its keys step the frames.
    void brxTDBThumbStripStopMotionMouseEnter();

    // ---- brxTWorkflowStripHost ----
    TSettings &StripSettings() override { return *FSettings; }
    brxTMainForm *StripMainForm() override { return this; }
    brxTDBConnectionFactory *StripConnection() override { return FBConnRepository.get(); }
    brxTThumbRepository *StripRepository() override { return brxThumbRepository; }
    std::optional<QString> SelectStripFolder(const QString &APath) override;
    void ShowInImageBrowser(const QString &APath, const QString &AFileName, bool ABringForward) override;
    // Where the strips' browser follow and "Show in Browser" go (the image browser frame's
    // SetPathWithTarget); empty: nowhere.
    void SetImageBrowserTarget(std::function<void(const QString &, const QString &)> ATarget)
    {
        FImageBrowserTarget = std::move(ATarget);
    }

    // ---- template editors (TfrmMain_templates.cpp) ----
    void edtFolderExit();
    void edtFileNameExit();
    void edtFolderAfterDialog(bool AConfirmed, const QString &AFolder);
    void edtIPTCExit(int ASource);
    void memInsertTokensPopup();
    void actTokensFolderD1Execute(QAction *AAction);
    // The path a capture would get now, "Invalid Path" for a network folder, or "Invalid
    // path characters" for a name that would leave its folder; changes nothing in the storage.
    QString CalcPreviewPath();
    void btnResetClick();
    void btnClearClick();
    int RecentInsertTokenSource() const { return FRecentInsertTokenSource; }
    QAction *TokenAction(const QString &AName) const;

    // ---- batch shooting (TfrmMain_batch.cpp) ----
    // Batch shooting with its tab; null before FormCreate and after the shut-down freed it.
    brxTMainBatch *Batch() const { return FBatch.get(); }
    Q_INVOKABLE void btnBatchActivateClick();
    Q_INVOKABLE void btnBatchClearClick();
    Q_INVOKABLE void btnBatchSourceClick();
    void InitBatchResults();
    void StartScanner();
    void StopScanner();

    // ---- Ask tab (TfrmMain_ask.cpp) ----
    void BuildAskList();
    Q_INVOKABLE void btnBuildAskListClick();
    void btnClearDataAskListClick();
    void mnuAskEditRenameClick(QWidget *ABox);
    void mnuAskEditClearClick(QWidget *ABox);
    TAskList &AskList() const { return *FAskList; }
    // The label above an Ask box.
    static QLabel *AskLabel(QWidget *ABox);
    // The Ask fields' captions and typed values into the current profile.
    void SaveAskList();

    // ---- remote triggers (TfrmMain_triggers.cpp; each kind in TfrmMain_<kind>.cpp) ----
    // One trigger kind is chosen from the Triggers menu; a choice stops every running
    // trigger, sets up the chosen kind's tab on first use and shows it.
    void ResetTriggers();
    // Chooses the kind of that choice state (90 none, 91 web, 102 TCP/IP, 105 speech,
    // 108 motion, 111 sound), as its menu item does.
    void SelectTrigger(int AState);
    void SelectTriggerFromSettings(bool AShow = false);
    void mnuTriggersNoneClick();
    void mnuTriggersWebClick();
    void mnuTriggersTCPIPClick();
    void mnuTriggersSoundClick();
    void mnuTriggersSpeechClick();
    void mnuTriggersMotionClick();
    // The set-up routines: the first call sets the kind's tab up, every call sets its
    // stopped state and, with AShow, brings its tab to the front. False when it failed.
    bool InitNoTrigger(bool AShow);
    bool InitWebTriggerTab(bool AShow);
    bool InitTCPIPTriggerTab(bool AShow);
    bool InitSoundTriggerTab(bool AShow);
    bool InitSpeechTriggerTab(bool AShow);
    bool InitMotionTriggerTab(bool AShow);
    // The hands-free triggers: a loud sound, motion in live view (TfrmMain_sound.cpp,
    // TfrmMain_motion.cpp); the tabs' objects for tests and profiles.
    void DoTriggerSound();
    void DoTriggerMotion();
    // The handlers a profile runs after setting the sound and motion tabs' controls.
    Q_INVOKABLE void cbTriggerSoundEnableClick();
    Q_INVOKABLE void tbTriggerMotionDotsChange();
    Q_INVOKABLE void cbTriggerMotionEnableClick();
    brxTSoundTrigger *SoundTrigger() const { return FSoundTrigger; }
    brxTSpeechTrigger *SpeechTrigger() const { return FSpeechTrigger; }
    brxTMotionTrigger *MotionTrigger() const { return FMotionTrigger; }
    // Brings the page of that name to the front of pcTabs; nothing when it does not exist.
    void ShowTriggerTab(const QString &ATabName);
    // The caption of a trigger kind's menu item and tab, by its choice state.
    static QString TriggerCaption(int AChoice);

    // ---- web trigger (TfrmMain_web.cpp) ----
    void cbTriggerWebEnableClick();
    void HttpServerTriggerWebGetDocument(const brxTHttpRequest &ARequest, brxTHttpResponse &AResponse);
    void BuildWebTriggerPage(QStringList &ALines) const;
    void FillWebAvailableList();
    void btnTriggerWebAddClick();
    void btnTriggerWebRemoveClick();
    void btnTriggerWebUpClick();
    void btnTriggerWebDownClick();
    void btnTriggerWebClearClick();
    void btnTriggerWebTestClick();
    void edtTriggerWebIPExit();
    void edtTriggerWebPortExit();
    void mnuTriggerWebClearClick();
    // The address the Test button opens.
    QString WebTriggerTestAddress() const;
    // Stops a running server at shut-down.
    void StopWebTrigger();
    brxTHttpServer *HttpServerTriggerWeb() const { return FHttpServerTriggerWeb.get(); }
    // The page served for "/", kept until what it shows changes.
    const brxTWebTriggerPageCache &WebTriggerPage() const { return *FWebTriggerPage; }

    // ---- TCP/IP trigger (TfrmMain_tcpip.cpp) ----
    void cbTriggerTCPIPEnableClick();
    void TcpClientLine(QTcpSocket *AClient, const QByteArray &ALine);
    void edtTriggerTCPIPIPExit();
    void edtTriggerTCPIPPortExit();
    void mnuTriggerTCPIPClearClick();
    // Sends a protocol line (CR LF added) while the trigger is enabled; nothing without a client.
    void SendTCPIPStatus(QTcpSocket *AClient, const char *AText);
    brxTLineServer *WSocketThrdServerTriggerTCPIP() const { return FWSocketThrdServerTriggerTCPIP.get(); }
    QTcpSocket *TCPIPClient() const { return FTCPIPClient.data(); }

    // ---- trigger tabs ----
    TsTabSheet *tsWeb = nullptr, *tsTCPIP = nullptr;
    TsTabSheet *tsSound = nullptr, *tsSpeech = nullptr, *tsMotion = nullptr;
    TsCheckBox *cbTriggerWebEnable = nullptr, *cbTriggerTCPIPEnable = nullptr;
    TsEdit *edtTriggerWebIP = nullptr, *edtTriggerWebPort = nullptr, *edtTriggerTCPIPIP = nullptr,
           *edtTriggerTCPIPPort = nullptr;
    TsButton *btnTriggerWebTest = nullptr, *btnTriggerWebAdd = nullptr, *btnTriggerWebRemove = nullptr,
             *btnTriggerWebUp = nullptr, *btnTriggerWebDown = nullptr, *btnTriggerWebClear = nullptr;
    QListWidget *lbTriggerWebAvailable = nullptr, *lbTriggerWebDisplay = nullptr;
    brxTTriggerLog *memTriggerWebLog = nullptr, *memTriggerTCPIPLog = nullptr;
    // ---- live-view layers tab and the GPU display's settings (TfrmMain_layers.cpp) ----
    brxTLayersTab &LayersTab() const { return *FLayersTab; }
    // Hands the live-view frame's GPU display to the settings panel (once the frame exists).
    void AttachLiveViewDisplays();
    // Runs a handler of the layers tab by its name ("tbLVGridOpacitySelected",
    // "cbLVGridVisibleClick", ...), as a change of its control does; false for a name that
    // is no handler of the tab.
    bool RunLayersHandler(const QString &AHandler);
    QStringList LayersHandlerNames() const;
    void cbISOPinClick();
    void tbISOPinSelected(float AValue);
    QString tbISOPinGetTitleText(float AValue) const;
    void GLLVViewerPropertiesImageBrightnessChange(float AValue);
    void GLLVViewerPropertiesResizeEx(int ATotalHeight);
    void GLLVViewerPropertiesOverLayImageUseCurrentClick();
    void UsingGPUModeLiveView1Click();
    void tmrLVIBToggleTimer();
    // Runs an action of the catalogue as every trigger does; false when it was refused.
    bool ExecuteActionId(int AId);

    // ---- brxTGuiStateEnvironment ----
    bool HasSettings() const override;
    QString ProgramFolder() const override;
    bool FSUseStackshot() const override;
    bool UseLiveViewGL() const override;
    bool LiveViewEnabled() const override;
    int Manufacturer() const override;
    void gbLVImageRotationOverrideSelect() override;

    // ---- brxTPreferencesHost ----
    TSettings &HostSettings() override;
    QWidget *HostWindow() override { return this; }
    void ApplyCameraTiming() override;
    int CameraManufacturer() const override;
    void SetCounterLeadingZeroes(int AMCT, int ABatchID) override;
    void CalcTestPath() override;
    void SetThumbnailThreads(int AThreads) override;
    void SetThumbnailQuality(int AQuality) override;
    void ValidateThumbnailCache() override;
    void CancelThumbnailCacheValidation() override;
    void SetBrowserHighQualityDelay(int AMs) override;
    void PushImageEditorSettings() override;
    void SetLVIBToggleSeconds(int ASeconds) override;
    void SetExposureMeterReverse(bool AReverse) override;
    void SetBarcodeScanner(bool AOn) override;
    void RequestRestart() override;
    void CloseMainWindow() override;
    void SetResetThumbnailCacheOnExit(bool AReset) override { FResetThumbnailCacheOnExit = AReset; }

    // ---- components ----
    brxTCamController *CamController;
    brxTThumbRepository *brxThumbRepository;

    // ---- title bar ----
    TsPanel *pnlTitleBar;
    TsButton *mnuFile, *btnTools, *btnTriggers, *btnWorkflows, *btnProfiles, *btnView, *btnHelp;
    TsLabel *lblBatteryPerc;
    TsButton *btnTitleMinimize, *btnTitleCycle, *btnTitleClose;
    QMenu *pumMainFile, *pumMainTools, *pumMainTriggers, *pumMainWorkflows, *pumMainProfiles, *pumMainView,
        *pumMainHelp;

    // ---- main area ----
    QSplitter *splMain;
    TsPanel *pnlTabs;
    QScrollArea *sScrollBox1;
    QTabWidget *pcTabs;
    TsPanel *pnlMain;
    TsPanel *pnlHOSTLiveView;
    TsPanel *pnlHOSTImageBrowser;
    QProgressBar *gaFileTransfer;

    // ---- Body tab ----
    TsTabSheet *tsBody;
    brxTDivider *ccBodyConnection;
    TsComboBox *cbCamera;
    TsButton *btnConnect, *btnDisconnect;
    brxTDivider *ccBodyExposure;
    TsPanel *pnlBodyExposure;
    TsComboBox *cbExposureMode, *cbShutterSpeed, *cbAperture, *cbExpComp, *cbISO, *cbWBMode, *cbExposureDelay;
    TsPanel *pnlBodyShoot;
    TsButton *btnShootNoAF, *btnShootAF, *btnAFOnly, *btnLiveView, *btnBrowser;
    brxTDivider *ccBodyStorage;
    TsPanel *pnlBodyStorage;
    TsComboBox *cbImageType, *cbImageSize, *cbSaveMedia;
    TsEdit *edtFolder, *edtFileName;
    brxTDivider *ccBodyProfile;
    QListWidget *lbProfiles;
    brxTsWebLabel *wlLiveView, *wlSupport, *wlWhatsNew, *wlProfiles, *wlImageBrowser, *wlCantConnect,
        *wlFilesFolders, *wlPreparing;

    // ---- Metadata tab ----
    TsTabSheet *tsMetadata;
    TsEdit *edtIPTCCity, *edtIPTCcopyright, *edtIPTCCountry, *edtIPTCCredit, *edtIPTCDescription,
        *edtIPTCDocumentTitle, *edtIPTCHeadline, *edtIPTCISOCountryCode, *edtIPTCKeywords, *edtIPTCSource,
        *edtIPTCStateProvince, *edtIPTCSublocation, *edtIPTCTransmissionReference;

    // ---- storage templates and preview (Body tab), token menu ----
    QLabel *lblStorageExData;
    QToolButton *btnInsertToken, *sButton1;
    TsButton *btnReset, *btnClear;
    QMenu *memInsertTokens, *mnuTokensFolder, *mnuTokensFilename, *mnuTokensAsk, *mnuTokensBatch;

    // ---- Ask tab ----
    TsTabSheet *tsAsk;
    TsPanel *pnlAskCtrls;
    TsButton *btnBuildAskList, *btnClearDataAskList;
    QMenu *pumAskEdit;
    QAction *mnuAskEditRename, *mnuAskEditClear;

    // ---- workflow tabs ----
    TsTabSheet *tsFocusStacking, *tsHDR, *tsTimelapse, *tsBulb, *tsBurst, *tsPulse, *tsStopMotion,
        *tsLongExposure, *tsBatch = nullptr; // tsBatch: the batch tab, once it is built
    QCheckBox *cbHDREnabled, *cbTLEnabled, *cbBurstEnabled, *cbSMEnabled, *cbStackingPreviewImage;
    TsEdit *edtLEShutterSpeed, *edtLESFstop;
    TsButton *btnSMShoot, *btnSMPlay, *btnSMReplay, *btnSMStop;
    QCheckBox *cbSMSyncLV, *cbSMSyncLVGrayScale;
    brxTTrackBar *tbSMSyncLVOpacity;
    QAction *mnuSMLoop = nullptr, *mnuSMFramerate = nullptr, *mnuSMMarkBegin = nullptr, *mnuSMMarkEnd = nullptr,
            *mnuSMMarkClear = nullptr;

    // ---- frames kept for saving beside a capture (filled by the live-view handlers) ----
    QImage FLVImage;
    QByteArray FLVImageJPG; // the same frame as JPEG bytes
    bool FLVMovieFirstFrame = false;
    int FTLTotalToShoot = 0;
    // Set by the HDR and time-lapse workflows when they began in live view: their end (or
    // a cancel) turns live view back on.
    bool FHDRStartedInLiveView = false;
    bool FTLStartedInLiveView = false;

    // ---- live-view layers tab and GPU settings tab ----
    TsTabSheet *tsLV = nullptr, *tsLVGL = nullptr;
    QScrollArea *scbxLiveView = nullptr, *sbLayersGL = nullptr;
    brxTGLLVDisplayProperties *GLLVViewerProperties = nullptr;

    // ---- timers ----
    QTimer *tmrStartup, *tmrShutDown, *tmrRestart, *tmrFadeIn, *tmrMaximizeDetect, *tmrAutoConnect, *tmrConnect,
        *tmrLVIBToggle;
    QTimer *tmrEDSShootHalfway = nullptr;
    QTimer *tmrStackShotAdjust = nullptr;

Q_SIGNALS:
    // The live-view frame's motion layer fired; the motion trigger reacts.
    void OnLiveViewMotion();

protected:
    void closeEvent(QCloseEvent *AEvent) override;
    void showEvent(QShowEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    // TfrmMain_layout.cpp
    void BuildControls();
    void BuildTitleBar();
    void BuildMenus();
    void BuildMainArea();
    void BuildBodyTab();
    void BuildMetadataTab();
    void BuildTimers();
    void WireMenuHandlers();
    void WireCameraController();
    QTimer *NewTimer(const char *AName, int AInterval, void (TfrmMain::*AHandler)());
    void SetGlyph(TsButton *AButton, int AGlyph);

    // TfrmMain_startup.cpp
    void FormCreate();
    void RecordThemeColours();
    void MainSkinChanging(const QString &AThemeName);
    void MainSkinChanged(const QString &AThemeName);
    void HandSkinManagerToWidgets();
    void FillCameraList();
    void CreateStorages();
    void SizeProfileItems();
    void TranslateMainMenus();
    void StartFadeIn();
    // Writes the texts and profile defaults that the start kept back.
    void StoreStartupRows();
    void SelectWorkflowFromSettings();

    // Opens one of the local databases in the data folder; FDatabaseError says why not.
    bool OpenLocalDatabase(const char *AFileName, std::unique_ptr<brxTDBConnectionFactory> &AFactory);
    // The lines that say why the local database file could not be opened (the reason the
    // last open gave).
    QStringList DatabaseFaultLines(const QString &APath) const;

    // TfrmMain_recovery.cpp
    // The settings database could not be opened. The user is told which file and why; a
    // missing or damaged file is replaced by the empty copy of Data/Empties/ (a damaged
    // one kept aside under a dated name first), so that what is set from now on is kept.
    void RecoverSettingsDatabase();
    // Captures that a run left under their temporary names in the capture folders are
    // moved to free names there (or kept in the fallback folder); one message names them.
    void RecoverUnfinishedCaptures();

    // TfrmMain_shutdown.cpp
    bool FormCloseQuery();
    void StopSourcesForShutdown();
    void SaveWindowToSettings();
    void FreeGlobals();

    // TfrmMain_shell.cpp
    void SetBrowserMode(int AMode);
    // The handler of the View menu's tab items: the tab's shown or hidden state follows the tick.
    void ViewTabChanged(QAction *AItem);
    void ConfirmUIScale(int AScale);
    void mnuViewResetUIClick();
    void mnuToolsThemesClick();
    void mnuToolsToolTipsClick();
    void ShowHelpItem(int ATopic);
    void ShrinkWindow();
    void BringToFront(QWidget *AHost);
    void SendToBack(QWidget *AHost);
    QRect CallerRect() const;
    // A click on one of the Body tab's help links; true when it was one.
    bool WebLabelClicked(QObject *AWatched, QEvent *AEvent);

    // TfrmMain_toolwindows.cpp
    void WireToolWindowMenus();
    void ReopenToolWindows();
    void SaveToolWindows();
    void CloseToolWindowsOnShutdown();

    // TfrmMain_workflows.cpp
    void WireWorkflowMenus();
    // TfrmMain_workflowtabs.cpp
    void BuildWorkflowTabs();
    brxTWorkflowStrip *AddWorkflowStrip(const QString &AComponent, QWidget *AStripParent, QWidget *AImageParent);
    void ShowWorkflowViewer(const char *AComponent);
    // The tabs' control panels from their tables, and the handlers their controls run.
    void BuildSequenceControls();
    void WireSequenceControls();
    // Each click of the named button runs the handler.
    void ConnectClick(const char *AName, void (TfrmMain::*AHandler)());
    // The filing's count of a running sequence onto the tabs' controls.
    void ShowWorkflowProgress();
    // The AF box of the live-view frame's software viewer, off during a focus stack.
    void SaveFocusBox();
    void RestoreFocusBox();
    void FocusManual(double AFactor);
    // Up (-1) or down (1) in the HDR set.
    void MoveHDREntry(int ADirection);
    // Ticks AOn and unticks AOff, its partner.
    void TickOneOfPair(const char *AOn, const char *AOff);
    // Shows the four-line refusal of a Nikon body without tethered bulb.
    void ShowBulbRefusal(const QString &ATitle);
    void SetBulbProgress(int APosition);
    // TfrmMain_stopmotion.cpp
    void BuildStopMotionControls(QWidget *APage);
    // The stop-motion overlay over live view (the GPU display's extra image or the software
    // viewer's data-aware layer), when the live-view frame exists.
    void ApplyStopMotionOverlay();
    void SetStopMotionOverlayEnabled(bool AEnabled, const QString &AMessage);

    // TfrmMain_profiles.cpp
    // Create and Copy: asks for the name and switches to a new profile built from the controls.
    void ProfileCreateFrom(const QString &ACaption);

    // TfrmMain_calibratewb.cpp
    void WireCalibrateWB();
    bool CalibrationListening() const;
    void CamcontrollerOnWBModePresetsListGet(const brxTCommand &ACmd);

    // TfrmMain_camera.cpp
    void CamcontrollerOnConnected(brxTCamController *ASender, brxTCommand *ACmd);
    void CamcontrollerOnDisconnected(brxTCamController *ASender, brxTCommand *ACmd);
    void CamcontrollerOnThreadTerminated(brxTCamController *ASender);
    void CamcontrollerOnConnectionChange(brxTCamController *ASender);
    void CamcontrollerOnBatchBegin(brxTCamController *ASender, brxTCommand *ACmd);
    void CamcontrollerOnBatchEnd(brxTCamController *ASender, brxTCommand *ACmd);
    void CamcontrollerOnCancel(brxTCamController *ASender);
    void CamcontrollerOnShootNoAF(brxTCamController *ASender, brxTCommand *ACmd);
    void CamcontrollerOnImageTransferProgress(brxTCamController *ASender, const QString &AEvent,
                                              brxTCamEventData *AData);
    void QueueConnectBatch();
    // Leaves at rest what the ended session ran: busy, transfer, recording and the
    // workflows' running states.
    void EndSessionRuns();
    // Live view back on after a workflow that left it.
    void RestartLiveView();
    // What the begins of the batches a cancel cut short set, ended as their ends would.
    void EndCancelledBatches();
    void SetConnectionProgress(int APosition);
    int SelectedBodyState() const;
    bool BodyHasFeature(int AFeature) const;
    double Now() const;
    // The camera driver of a connection: the setup's, else the edition's own.
    brxTCamThread::DriverFactory DriverFactory() const;

    // TfrmMain_shooting.cpp
    void BuildCameraPanel();
    void WireShooting();
    brxTShotChoices ShotChoices() const;
    void CamcontrollerOnShootAF(brxTCamController *ASender, brxTCommand *ACmd);
    void CamcontrollerOnTerminateCapture(brxTCamController *ASender, brxTCommand *ACmd);
    void CamcontrollerOnLiveViewEnable(brxTCamController *ASender, brxTCommand *ACmd);
    void CamcontrollerOnLiveViewDisable(brxTCamController *ASender, brxTCommand *ACmd);
    void CamcontrollerOnLiveViewImageGet(brxTCamController *ASender, brxTCommand *ACmd);
    void CamcontrollerOnDSUSBConnected(brxTCamController *ASender, brxTCommand *ACmd);
    void CamControllerClockSet(brxTCamController *ASender, brxTCommand *ACmd);
    void ToggleDSUSB();

    // TfrmMain_capture.cpp
    void ShowCaptureMessage(const QStringList &ALines);
    void ReportFailedDownload(const QString &AEvent, const brxTCamEventData *AData, bool AMovie);

    // TfrmMain_filing.cpp
    void WireFiling();
    // Ask values, workflow switches, templates, prefixes and the RAW+JPEG flags, as a
    // capture with the extension sets them.
    void PrepareImageStorage(brxTImageStorage &AStorage, const QString &AExtension);
    // Which file of a RAW+JPEG pair a downloaded capture is, by the order it arrives in.
    void FollowRawJpegPair(brxTImageStorage &AStorage, const QString &AExtension);
    // The trimmed folder template; an empty one becomes the documents folder first.
    QString FolderTemplate();
    // Refuses a network folder (message, profile folder back); true when refused.
    bool RefuseNetworkFolder(const QString &AFolderTemplate, QStringList &AMessage);
    // Makes the capture folder and, with the mirror on, its mirror folder. False with the
    // message lines set when filing must stop.
    bool MakeCaptureFolders(const QString &AFolder, QString &AMirrorFolder, QStringList &AMessage);
    // Lends the main counter to a storage for one name and takes it back.
    QString NameWithMainCounter(brxTCaptureStorage &AStorage);
    // Where a capture goes: its folder (made, with its mirror folder), a name that replaces
    // no file, and the temporary name it is written under first.
    struct TCaptureTarget
    {
        QString Folder;
        QString MirrorFolder;
        QString Name;
        QString FinalPath;
        QString Temporary;
    };
    // False with the message lines set when filing must stop.
    bool PrepareCaptureTarget(brxTCaptureStorage &AStorage, const QString &AExtension, TCaptureTarget &ATarget,
                              QStringList &AMessage);
    // A capture that cannot be filed by the templates is kept in the fallback folder; the
    // message names it. Returns the message with that line added.
    QStringList KeepUnfiled(QStringList AMessage, const QByteArray &ABytes, const QString &AExtension);
    QString SaveSideImage(const QString &AFolder, const QString &AName, bool AAsJpeg);
    void MirrorCopies(const QString &AFiled, const QString &AMirrorFolder);
    void AnnounceCapture(const QString &AFiled, bool AToStrips);
    // Ends or moves on the workflows that count captures; ACameIn: a file came that the
    // browser can show.
    void AdvanceWorkflows(bool ACameIn = true);
    // A shot whose file the camera could not deliver still counts: its name is used up and
    // the workflows move on as for a filed one.
    void CountLostCapture(const QString &AExtension);
    void StartFocusStacker();

    // TfrmMain_liveview.cpp
    void WireLiveView();
    // The frame into the host of the live-view placement (FfrmLiveViewMode).
    void PlaceLiveView();
    // Creates the frame once into AHost (and Inits it), else moves it there; true when
    // it was created or moved.
    bool PlaceLiveViewFrame(QWidget *AHost);
    void CreateLiveViewMonitor();
    void HideLiveViewMonitor();
    void ReleaseLiveViewOnShutdown();
    void FreeLiveView();
    // One frame from the camera onto the live-view frame.
    void ShowLiveViewImage(brxTCommand *ACmd);
    // The first frame brings live view in front of the image browser.
    void BringLiveViewForward();
    // The image browser back in front of the attached live view, as live view ends.
    void SendLiveViewBack();
    // Live view ends on screen with the camera session, however the session ended.
    void EndLiveViewWithSession();
    // The camera confirmed live view on / off.
    void LiveViewStarted();
    void LiveViewStopped();
    // The GPU display's steps of switching live view on.
    void AdjustGLDisplayForLiveView();
    void CamcontrollerOnLiveViewZoomListGet(brxTCamController *ASender, brxTCommand *ACmd);
    void CamcontrollerOnSessionMsg(brxTCamController *ASender, brxTCommand *ACmd);

    // TfrmMain_templates.cpp
    void BuildTemplateEditors();
    TsEdit *TokenTarget() const;
    // The exit handler of a template or IPTC edit that lost the focus; false for other objects.
    bool TemplateEditLeft(QObject *AWatched);

    // TfrmMain_web.cpp, TfrmMain_tcpip.cpp
    void BuildWebTriggerTab();
    void BuildTCPIPTriggerTab();
    void LogWeb(const QString &AText);
    // The page as served: kept, and built again when the shown list, the skin's colours or
    // the translations changed.
    const QByteArray &WebTriggerPageBytes();
    // The TCP/IP log shows the newest line at the top, except the appended ones.
    void LogTCPIP(const QString &AText, bool AAppend = false);
    void TCPIPBatchBegin();
    void TCPIPBatchEnd();
    void TCPIPCancelled();
    void TCPIPConnectStarted();
    // TfrmMain_layers.cpp
    void BuildLayersTabs();
    void WireLayersTab();
    void ExposureBandMoved(bool AInner, bool AMinMoved);
    void FocusStepMoved(bool AFineMoved);
    void cbLVIimageAngleClick();
    void imLVLabelColorSelected();
    void tbLVLabelOpacitySelected();
    void cbLVOVerlayVisibleClick();
    void edtLVFileChange();
    // TfrmMain_batch.cpp
    void CreateBatch();
    // Stores whether the batch editor is open and closes it.
    void CloseBatchEditorOnShutdown();

    // TfrmMain_ask.cpp
    void BuildAskTab();

    // TfrmMain_browser.cpp
    // Builds the frame into AParent, wired to this window; ADocked: in the main window.
    TframeImageBrowser *CreateImageBrowser(QWidget *AParent, bool ADocked);
    // Keeps the frame's settings and its Sync check, then frees it.
    void ReleaseImageBrowser();
    // The frame's own settings (panel sizes, image view) into the settings.
    void SaveImageBrowserSettings();
    void CloseFullScreenViewer();
    // At the second pass of the close: the viewer closed (if its close still waits) and freed.
    void FreeFullScreenViewer();
    void CloseDetachedImageBrowser();
    // TfrmMain_sound.cpp, TfrmMain_speech.cpp, TfrmMain_motion.cpp
    TsTabSheet *AddTriggerTab(const char *AName, const char *ACaption);
    void BuildSoundTriggerTab();
    void BuildSpeechTriggerTab();
    void BuildMotionTriggerTab();
    void StopSpeech();
    void StopSoundTrigger();
    // The live-view frame's close button (live view ends); LiveViewClose without a frame.
    void CloseLiveViewFrame();

    // ---- fields ----
    brxTMainSetup FSetup;
    bool FShiftHeldAtStart = false;
    std::unique_ptr<brxTAppContext> FAppContext;
    std::unique_ptr<TSettings> FSettings;
    std::unique_ptr<brxTDBConnectionFactory> FBConnSettings;
    std::unique_ptr<brxTDBConnectionFactory> FBConnRepository;
    std::unique_ptr<brxTImageStorage> FImageStorage;
    std::unique_ptr<brxTMovieStorage> FMovieStorage;
    std::shared_ptr<const brxTCamClock> FClock;
    QPointer<TfrmPreferences> frmPreferences;
    QPointer<TfrmCalibrateWB> frmCalibrateWB; // owned by the window
    QHash<QString, QAction *> FMenuItems;
    std::unique_ptr<brxTMainActions> FActions;
    std::unique_ptr<brxTMainBatch> FBatch;
    QVariantAnimation *FFadeIn = nullptr;
    brxTScreenMagnifier *FMagnifier = nullptr; // owned as a child window

    bool FAppShutdownFlag = false;
    bool FCacheLoadFailed = false;
    QString FDatabaseError; // why the last local database did not open
    bool FResetThumbnailCacheOnExit = false;
    bool FLVFirstFrame = true;
    bool FUpdatingGLImageBrightnessProps = false;
    int FIB_LV_ONTOP = 0;
    double FConnectionStarted = 0;
    // The extension of the first file of a RAW+JPEG pair whose twin has not come yet.
    QString FPairFirstExtension;
    bool FFormShown = false;
    brxTBodySettingsPanel *FBodySettings = nullptr; // owned by the window
    std::unique_ptr<brxTShotSequencer> FShotSequencer;

    int FStackNum = 0;
    int FBurstCapacity = 0;
    std::unique_ptr<brxTMainLiveViewHost> FLiveViewHost;
    QPointer<TframeLiveView> FLiveViewFrame;
    QPointer<TfrmLiveViewMonitor> FLiveViewMonitor;
    brxTWorkflowTabValues FWorkflowTabs;
    QHash<QString, QPointer<brxTThumbnailController>> FStripControllers;
    std::unique_ptr<brxTMainImageBrowserHost> FImageBrowserHost;
    QStringList FFallbackFolders;
    brxTDiskIO *FCaptureDisk = &brxTDiskIO::System();
    int FRecentInsertTokenSource = 0;
    std::unique_ptr<TAskList> FAskList;
    std::unique_ptr<TProfileAskList> FProfileAskList;
    std::unique_ptr<brxTProfileEngine> FProfileEngine;
    std::unique_ptr<brxTLayersTab> FLayersTab;
    QHash<QString, QAction *> FTokenActions;
    std::unique_ptr<brxTHttpServer> FHttpServerTriggerWeb;
    brxTWebTriggerPageCache *FWebTriggerPage = nullptr; // a child of the window
    std::unique_ptr<brxTLineServer> FWSocketThrdServerTriggerTCPIP;
    QPointer<QTcpSocket> FTCPIPClient; // the client that connected last
    // The senders of the lines whose batches are queued, oldest first: a batch's START and
    // STATUS_COMPLETE go back to the client whose line opened it.
    QList<QPointer<QTcpSocket>> FTCPIPBatchClients;
    // One-time set-up of each trigger tab.
    bool FTriggerWebInitialized = false;
    bool FTriggerTCPIPInitialized = false;
    bool FTriggerSoundInitialized = false;
    bool FTriggerSpeechInitialized = false;
    bool FTriggerMotionInitialized = false;
    QHash<QString, QPointer<brxTWorkflowStrip>> FWorkflowStrips; // owned by their tabs
    std::unique_ptr<brxTBurstPulse> FBurstPulse;
    std::unique_ptr<brxTTimedSequences> FSequences;
    std::unique_ptr<brxTHDRSet> FHDRSet;
    bool FFocusBoxEnabled = false;
    int FStackShotLastAdjust = 0;
    bool FStackShotAdjustLock = false;
    std::function<void(const QString &, const QString &)> FImageBrowserTarget;
    std::unique_ptr<brxTMainTriggerHost> FTriggerHost;
    brxTSoundTrigger *FSoundTrigger = nullptr;   // children of their tabs
    brxTSpeechTrigger *FSpeechTrigger = nullptr;
    brxTMotionTrigger *FMotionTrigger = nullptr;
};
