#pragma once

#include "camera/core/brxTCamThread.h"
#include "foundation/forms/brxTMainForm.h"
#include "foundation/guistate/brxTGuiStateEnvironment.h"
#include "mainwindow/camerapanel/brxTShotSequencer.h"
#include "mainwindow/capture/brxTWorkflowTabValues.h"
#include "mainwindow/preferences/brxTPreferencesHost.h"

#include <QByteArray>
#include <QImage>

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QAction;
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
class brxTCamClock;
class brxTCamController;
class brxTCamEventData;
class brxTCommand;
class brxTDBConnectionFactory;
class brxTGuiRefreshClock;
class brxTImageStorage;
class brxTScreenMagnifier;
class brxTMainActions;
class brxTMovieStorage;
class brxTProfileEngine;
class brxTThumbRepository;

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
// layout (controls and menus), startup, shutdown, shell (title bar, menus, image browser
// placement, help), profiles, camera (connection and shooting) and capture (filing).
//
// The panels of the later areas (live view, image browser, workflow and trigger tabs) are
// created into the hosts pnlHOSTLiveView, pnlHOSTImageBrowser and pcTabs; until they
// exist, the steps that would reach them are methods of this window that do nothing.
//
// The handlers marked Q_INVOKABLE are the ones the action dispatcher runs by name for the
// remote triggers and the keyboard shortcuts (brxTMainActions).
class TfrmMain : public brxTMainForm, public brxTGuiStateEnvironment, public brxTPreferencesHost
{
    Q_OBJECT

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
    void PlaceImageBrowser();
    void ApplyUIScale(int AValue);
    void SetWindowSize(int AWidth, int AHeight);
    void ShowPreferences();
    Q_INVOKABLE void btnBrowserClick();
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
    void AdjustLiveView();
    void AdjustBulbMode();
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
    // (by name, brxThumbnailControllerFocusStacking ...) and the image browser's. Not owned.
    void SetStripController(const QString &AName, brxTThumbnailController *AController);
    void SetBrowserController(brxTThumbnailController *AController);
    // Where a capture goes that cannot be filed by the templates; empty: the default folders.
    void SetFallbackFolders(const QStringList &AFolders) { FFallbackFolders = AFolders; }

    // ---- template editors (TfrmMain_templates.cpp) ----
    void edtFolderExit();
    void edtFileNameExit();
    void edtFolderAfterDialog(bool AConfirmed, const QString &AFolder);
    void edtIPTCExit(int ASource);
    void memInsertTokensPopup();
    void actTokensFolderD1Execute(QAction *AAction);
    // The path a capture would get now, or "Invalid Path"; changes nothing in the storage.
    QString CalcPreviewPath();
    void btnResetClick();
    void btnClearClick();
    int RecentInsertTokenSource() const { return FRecentInsertTokenSource; }
    QAction *TokenAction(const QString &AName) const;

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

    // ---- frames kept for saving beside a capture (filled by the live-view handlers) ----
    QImage FLVImage;
    QByteArray FLVImageJPG; // the same frame as JPEG bytes
    bool FLVMovieFirstFrame = false;
    int FTLTotalToShoot = 0;

    // ---- timers ----
    QTimer *tmrStartup, *tmrShutDown, *tmrRestart, *tmrFadeIn, *tmrMaximizeDetect, *tmrAutoConnect, *tmrConnect,
        *tmrLVIBToggle;
    QTimer *tmrEDSShootHalfway = nullptr;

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
    void SelectWorkflowFromSettings();
    void SelectTriggerFromSettings();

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
    void ResetWorkflowStates();
    void SelectWorkflow(int AState);
    void ResetTriggers();
    void SelectTrigger(int AState);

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

    // TfrmMain_filing.cpp
    void WireFiling();
    // Ask values, workflow switches, templates, prefixes and the RAW+JPEG flags, as a
    // capture with the extension sets them.
    void PrepareImageStorage(brxTImageStorage &AStorage, const QString &AExtension);
    // The trimmed folder template; an empty one becomes the documents folder first.
    QString FolderTemplate();
    // Refuses a network folder (message, profile folder back); true when refused.
    bool RefuseNetworkFolder(const QString &AFolderTemplate, QStringList &AMessage);
    // Makes the capture folder and, with the mirror on, its mirror folder. False with the
    // message lines set when filing must stop.
    bool MakeCaptureFolders(const QString &AFolder, QString &AMirrorFolder, QStringList &AMessage);
    // Lends the main counter to a storage for one name and takes it back.
    QString NameWithMainCounter(brxTCaptureStorage &AStorage);
    // A capture that cannot be filed by the templates is kept in the fallback folder; the
    // message names it. Returns the message with that line added.
    QStringList KeepUnfiled(QStringList AMessage, const QByteArray &ABytes, const QString &AExtension);
    QString SaveSideImage(const QString &AFolder, const QString &AName, bool AAsJpeg);
    void MirrorCopies(const QString &AFiled, const QString &AMirrorFolder);
    void AnnounceCapture(const QString &AFiled, bool AToStrips);
    void AdvanceWorkflows();
    void StartFocusStacker();
    QString ReadLastShutterSpeed();

    // TfrmMain_templates.cpp
    void BuildTemplateEditors();
    TsEdit *TokenTarget() const;
    // The exit handler of a template or IPTC edit that lost the focus; false for other objects.
    bool TemplateEditLeft(QObject *AWatched);

    // TfrmMain_ask.cpp
    void BuildAskTab();

    // Steps of the areas still to come: they do nothing until their panels exist.
    void SaveImageBrowserSettings() {}
    void CloseFullScreenViewer() {}
    void CloseDetachedImageBrowser() {}
    void StopWebTrigger() {}
    void StopSpeech() {}
    // The live-view frame's close button: live view ends.
    void CloseLiveViewFrame() { LiveViewClose(); }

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
    QVariantAnimation *FFadeIn = nullptr;
    brxTScreenMagnifier *FMagnifier = nullptr; // owned as a child window

    bool FAppShutdownFlag = false;
    bool FCacheLoadFailed = false;
    bool FResetThumbnailCacheOnExit = false;
    bool FLVFirstFrame = true;
    bool FUpdatingGLImageBrightnessProps = false;
    int FIB_LV_ONTOP = 0;
    double FConnectionStarted = 0;
    bool FFormShown = false;
    brxTBodySettingsPanel *FBodySettings = nullptr; // owned by the window
    std::unique_ptr<brxTShotSequencer> FShotSequencer;

    brxTWorkflowTabValues FWorkflowTabs;
    QHash<QString, QPointer<brxTThumbnailController>> FStripControllers;
    QPointer<brxTThumbnailController> FBrowserController;
    QStringList FFallbackFolders;
    int FRecentInsertTokenSource = 0;
    std::unique_ptr<TAskList> FAskList;
    std::unique_ptr<TProfileAskList> FProfileAskList;
    std::unique_ptr<brxTProfileEngine> FProfileEngine;
    QHash<QString, QAction *> FTokenActions;
};
