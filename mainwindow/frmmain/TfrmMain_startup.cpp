// Start-up: the objects of the window's life in their order behind the splash screen,
// the first showing, the start-up timer and the fade-in.

#include "mainwindow/frmmain/TfrmMain.h"

#include "camera/controller/brxTCamController.h"
#include "camera/core/brxBodyLists.h"
#include "catalogue/browser/TframeImageBrowser.h"
#include "catalogue/storage/brxTImageStorage.h"
#include "catalogue/storage/brxTMovieStorage.h"
#include "catalogue/thumbnails/brxTThumbRepository.h"
#include "catalogue/thumbnails/brxTThumbnailProcessor.h"
#include "catalogue/views/brxTShellFolderTree.h"
#include "foundation/app/brxTAppContext.h"
#include "foundation/diagnostics/brxTPerformance.h"
#include "foundation/diagnostics/brxTStartupTrace.h"
#include "foundation/dialogs/brxDialogs.h"
#include "foundation/dialogs/brxTranslateText.h"
#include "foundation/forms/brxFormGeometry.h"
#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/help/brxTHelpLinks.h"
#include "foundation/profiles/brxTDBProfile.h"
#include "foundation/settings/TSettings.h"
#include "foundation/skin/BRXTsSkinManager.h"
#include "foundation/skin/TfrmSkinBrowser.h"
#include "foundation/skin/brxTColorProfile.h"
#include "foundation/translation/brxTDBTranslation.h"
#include "foundation/utils/brxUtils.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/TsPanel.h"
#include "foundation/widgets/brxTCollapsibleColumn.h"
#include "foundation/widgets/brxTDivider.h"
#include "foundation/widgets/brxTsWebLabel.h"
#include "foundation/windows/TfrmSplashScreen.h"
#include "liveview/glpanel/brxTGLLVDisplayProperties.h"
#include "mainwindow/camerapanel/brxTBodySettingsPanel.h"
#include "mainwindow/frmmain/brxTLayersTab.h"
#include "mainwindow/frmmain/brxTMainActions.h"
#include "mainwindow/frmmain/brxTMainMenus.h"
#include "mainwindow/preferences/TfrmPreferences.h"
#include "platform/db/brxTDBConnectionFactory.h"
#include "platform/db/brxTDBFileFault.h"
#include "workflows/sequences/brxTTimedSequences.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QVariantAnimation>

namespace {

// For code that runs while the state manager is known to exist: the pointer is dereferenced
// unchecked. Callers that may run without a manager test BRXGuiStateManager() themselves, as
// CamControllerStateChangeEvent does.
BRXTGuiStateManager &States()
{
    return *BRXGuiStateManager();
}

// The step goes into the start-up trace even when no splash screen is up; only the display depends
// on the window.
void SplashStep(const char *AMessage, int APercent)
{
    brxTStartupTrace::Mark(AMessage);
    if (TfrmSplashScreen *splash = frmSplashScreen())
        splash->UpdateStatus(QString::fromLatin1(AMessage), APercent);
}

// The version of the running executable as major.minor; the build's own when the file
// carries none.
QString ApplicationVersion(const brxTAppContext &AContext)
{
    const QString version = GetFileVersionShort(QCoreApplication::applicationFilePath());
    if (!version.isEmpty())
        return version;
    // Takes what follows the last space of the build text and keeps its first two dotted parts: a
    // text ending in " 3.5.12" gives "3.5".
    const QStringList parts = AContext.FBuild.section(QLatin1Char(' '), -1).split(QLatin1Char('.'));
    return parts.mid(0, 2).join(QLatin1Char('.'));
}

} // namespace

// Builds the window's objects in order of dependence: the edition gives the settings their names,
// the settings give theme, language and data folder, and the settings database serves the states,
// profiles and actions. The thumbnail catalogue comes later and may fail without stopping the
// start. FormShow and tmrStartupTimer carry on from here, so a step moved between the three must
// still find what it reads.
void TfrmMain::FormCreate()
{
    SetOnSkinChangingEvent([this](const QString &AName) { MainSkinChanging(AName); });
    SetOnSkinChangedEvent([this](const QString &AName) { MainSkinChanged(AName); });
    FUpdatingGLImageBrightnessProps = false;
    FResetThumbnailCacheOnExit = false;
    // The timing counters record only when a developer switches them on.
    brxTPerformance::CreateGlobal()->SetEnabled(false);
    FLVFirstFrame = true;

    // The edition follows from the folder the program runs from, never from its name.
    const QString folder = AddTrailingBackslash(
        FSetup.FProgramFolder.isEmpty() ? QCoreApplication::applicationDirPath() : FSetup.FProgramFolder);
    FAppContext = std::make_unique<brxTAppContext>(brxTAppContext::ContextFromFolder(folder));
    FExecutableFolder = folder;
    brxTHelpLinks::CreateGlobal(FAppContext->FContext);
    // Until a camera is connected, the edition's maker is the camera's.
    CamController->SetManufacturer(FAppContext->FContext == brxTAppContext::ContextCanon ? brxCanon : brxNikon);

    // The title, key and short name are set before Load, and the two key fields of the window are
    // read back after it, so that they hold what Load leaves in the settings.
    FSettings = std::make_unique<TSettings>(folder);
    FSettings->FAppTitle = FAppContext->FFullName;
    FSettings->FAppKey = QStringLiteral("\\Software\\") + FAppContext->FShortName;
    FSettings->FAppShortName = FAppContext->FShortName;
    FSettings->Load();
    FAppRootKey = FSettings->FAppRootKey;
    FAppKey = FSettings->FAppKey;

    brxTStartupTrace::Mark("settings loaded");
    ShowSplash(*FSettings, *FAppContext);
    SplashStep("Loading Theme...", 10);
    States().AddState(FSettings->FUseLiveViewGL ? gsLVModeGL : gsLVModeGDI);
    setWindowTitle(FAppContext->FFullName);
    LoadTheme(FSettings->FTheme, QString::fromLatin1(BRXTsSkinManager::DefaultThemeName), FSettings->FThemeHue,
              FSettings->FThemeSaturation, FSettings->FThemeBrightness);
    // Called directly because MainSkinChanged records the colours only while the skin chooser is
    // open, which it need not be during this load.
    RecordThemeColours();
    brxTStartupTrace::Mark("theme loaded");

    ApplyUIScale(FSettings->FUIScale);
    const struct
    {
        const char *FItem;
        int FScale;
    } scales[] = {{"mnuViewScaleAuto", UIScaleAuto}, {"mnuViewScale100", UIScale100}, {"mnuViewScale125", UIScale125}};
    // Checks the item whose scale equals the stored one; a stored value outside the table leaves
    // these three items as they are.
    for (const auto &scale : scales)
        if (FSettings->FUIScale == scale.FScale)
            MenuItem(QLatin1String(scale.FItem))->setChecked(true);

    // Opens a collection of new texts that stays open until StoreStartupRows calls CommitCollected
    // from the start-up timer. The two calls belong together: rows collected in between are stored
    // by that commit.
    brxTDBTranslation::CreateGlobal(FSettings->FLanguage, brxTDBTranslation::DataFolderInfo(FSettings->FPathData))
        ->CollectInOneTransaction();
    brxTStartupTrace::Mark("translation database open");
    SplashStep("Initializing Settings...", 20);

    // Without the settings database the program still starts; the user is told, and a
    // missing or damaged file is started afresh so that later settings are kept.
    if (!OpenSettingsDatabase())
        RecoverSettingsDatabase();
    // Asked for only after the open and any recovery, because either can decide which connection
    // there is. LoadStorage follows, once the name is set.
    States().FDBConnection = SettingsConnectionName();
    States().LoadStorage();
    // Shift held at the start adds the debug state and shows the developer menu entries below. The
    // release state is added in both cases, so the two are not alternatives.
    if (FShiftHeldAtStart)
        States().AddState(gsIsDebug);
    States().AddState(gsIsRelease);
    for (const brxTMainMenuEntry &entry : brxTMainMenus::Entries())
        if (entry.FDeveloper)
            MenuItem(QLatin1String(entry.FName))->setVisible(FShiftHeldAtStart);

    FillCameraList();
    brxDBTranslation()->SetLanguage(FSettings->FLanguage);

    SplashStep("Loading Profiles...", 30);
    brxTDBProfile *profiles = brxTDBProfile::CreateGlobal();
    // FBConnSettings stays empty when no settings database could be opened; the profiles are then
    // left without a connection and the start goes on.
    if (FBConnSettings)
        profiles->SetConnection(FBConnSettings->Connection());
    profiles->SetName(FSettings->FProfileRecent);
    // A first start meets hundreds of new texts and profile keys: they are written together
    // once the window shows (tmrStartupTimer), not forced to disk one by one before it.
    profiles->DeferDefaults(true);
    // The actions get a plain pointer, null without a settings database, and do not own the
    // connection. FreeGlobals therefore resets FActions before FBConnSettings.
    FActions = std::make_unique<brxTMainActions>(*this, FBConnSettings.get());

    CreateStorages();
    CreateBatch();
    FBodySettings->ClearShutterSpeedListFull();
    brxThumbRepository->Settings().FMaxThreads = FSettings->FImageBrowserThreads;
    brxThumbRepository->Settings().FDebug = true;

    SplashStep("Opening Thumbnail Database...", 40);
    if (OpenRepositoryDatabase()) {
        // The repository borrows this connection while FBConnRepository owns it. Whoever resets
        // the factory must first take the pointer back with SetSQLConnection(nullptr), as
        // ResetThumbnailCache does.
        brxThumbRepository->SetSQLConnection(FBConnRepository.get());
        brxThumbRepository->SetActive(true);
        FCacheLoadFailed = false;
    } else {
        // Remembered for tmrStartupTimer, which opens the preferences at the folder choice once
        // the window is showing.
        FCacheLoadFailed = true;
        const QString path = FSettings->FPathData + QLatin1String(RepositoryFileName);
        DlgShowMessage(QStringList{TranslateText("Thumbnail Cache"),
                                   TranslateText("Unable to find thumbnail cache"), path} +
                           DatabaseFaultLines(path),
                       CallerRect());
        // FormShow checks the hidden item of the browser menu from this value, and
        // SaveWindowToSettings reads the mode back from the checked item, so hidden is also what
        // gets saved unless the user chooses otherwise.
        FSettings->FfrmImageBrowserMode = BrowserHidden;
    }
    brxThumbRepository->SetQuality(FSettings->FImageBrowserHiQuality ? 1 : 0);

    brxDBTranslation()->TranslateAll();
    TranslateMainMenus();

    // A stored width below the panel's minimum is raised in the settings themselves, so FormShow,
    // which splits the window again, uses the corrected value.
    const int minimum = pnlTabs->minimumWidth();
    if (FSettings->FfrmMainpnlTabsWidth < minimum)
        FSettings->FfrmMainpnlTabsWidth = minimum;
    // The tabs get their stored width and the other pane the rest: 300 in a window 1000 wide gives
    // 300 and 700. The lower bound of 1 matters when the stored width reaches the window's, since
    // QSplitter makes a pane of size 0 invisible.
    splMain->setSizes({FSettings->FfrmMainpnlTabsWidth, std::max(1, width() - FSettings->FfrmMainpnlTabsWidth)});

    HandSkinManagerToWidgets();
    SizeProfileItems();
    AdjustLiveView();
    PlaceImageBrowser();
    SplashStep("Loading SDK's...", 95);
    brxTStartupTrace::Mark("FormCreate done");
}

void TfrmMain::RecordThemeColours()
{
    // What the splash screen paints with at the next start, before any theme is loaded.
    const BRXTsSkinManager *skin = SkinManager();
    // Without an active skin the colours recorded earlier stay in the settings.
    if (!skin || !skin->IsSkinned())
        return;
    const brxTSkinColors &colors = skin->SkinColors();
    FSettings->FRecentThemeMainColor = colors.GlobalColor();
    FSettings->FRecentThemeTextColor = colors.GlobalFontColor();
    FSettings->FRecentThemeDisabledTextColor =
        brxTColorProfile::BlendColors(colors.GlobalColor(), colors.GlobalFontColor(), 0.4);
}

void TfrmMain::MainSkinChanging(const QString &)
{
    if (TfrmSkinBrowser *chooser = TfrmSkinBrowser::Instance())
        chooser->SkinChanging();
}

// The colours are recorded only for a change made while the chooser is open. A theme loaded in
// another way has to be followed by its own call of RecordThemeColours, as in FormCreate.
void TfrmMain::MainSkinChanged(const QString &)
{
    if (TfrmSkinBrowser *chooser = TfrmSkinBrowser::Instance()) {
        chooser->SkinChanged();
        RecordThemeColours();
    }
}

void TfrmMain::HandSkinManagerToWidgets()
{
    // The own widgets that draw themselves in the skin's colours and redraw after a change.
    for (brxTDivider *divider : {ccBodyConnection, ccBodyExposure, ccBodyStorage, ccBodyProfile})
        divider->SetSkinManager(SkinManager());
    for (brxTsWebLabel *label : {wlLiveView, wlSupport, wlWhatsNew, wlProfiles, wlImageBrowser, wlCantConnect,
                                 wlFilesFolders, wlPreparing})
        label->SetSkinManager(SkinManager());
    GLLVViewerProperties->SetSkinManager(SkinManager());
    for (const QString &section : LayersTab().SectionNames())
        LayersTab().Section(section)->SetSkinManager(SkinManager());
}

void TfrmMain::FillCameraList()
{
    cbCamera->clear();
    QAction *about = MenuItem(QStringLiteral("mnuHelpPSNikon1"));
    if (FAppContext->FContext == brxTAppContext::ContextCanon) {
        // The Canon names are gathered in a list first so that they can be sorted; the Nikon
        // branch fills the box directly and keeps the order it is given.
        QStringList bodies;
        AddCanonBodiesAll(bodies);
        bodies.sort();
        cbCamera->addItems(bodies);
        about->setText(TranslateText("About Canon..."));
    } else {
        AddNikonBodiesAll(*cbCamera);
        about->setText(TranslateText("About Nikon..."));
    }
}

// The image storage has to be made before the sequences, which receive a plain pointer to it.
// FreeGlobals takes them down the other way round, sequences first, so that the pointer never
// outlives its storage.
void TfrmMain::CreateStorages()
{
    const bool canon = FAppContext->FContext == brxTAppContext::ContextCanon;
    FImageStorage = std::make_unique<brxTImageStorage>();
    FImageStorage->FBatchIDCounterLeadingZeroes = FSettings->FBatchIDCounterLeadingZeroes;
    FImageStorage->FMCTCounterLeadingZeroes = FSettings->FMCTCounterLeadingZeroes;
    FImageStorage->FAppTitle = canon ? QStringLiteral("VantorixCanon") : QStringLiteral("VantorixNikon");
    FImageStorage->FAppVersion = ApplicationVersion(*FAppContext);
    FMovieStorage = std::make_unique<brxTMovieStorage>();
    FMovieStorage->FBatchIDCounterLeadingZeroes = FSettings->FBatchIDCounterLeadingZeroes;
    FSequences = std::make_unique<brxTTimedSequences>(*CamController, *FClock, FImageStorage.get());
    connect(&FSequences->Bulb, &brxTBulbExposure::ProgressChanged, this, &TfrmMain::SetBulbProgress);
    // The bulb exposure closes the live view through this callback, which captures the window; the
    // sequences must therefore not be used after the window is gone.
    FSequences->Bulb.SetLiveViewCloser([this] { LiveViewClose(); });
}

void TfrmMain::SizeProfileItems()
{
    // A profile row is as high as a line of its font.
    lbProfiles->setProperty("ItemHeight", lbProfiles->fontMetrics().height());
}

void TfrmMain::TranslateMainMenus()
{
    const brxTDBTranslation *translation = brxDBTranslation();
    if (!translation)
        return;
    for (QMenu *menu : {pumMainFile, pumMainTools, pumMainTriggers, pumMainWorkflows, pumMainProfiles, pumMainView,
                        pumMainHelp})
        translation->TranslatePopupMenu(menu);
}

// Opens a database file in the data folder and hands its factory over only on success. On failure
// AFactory keeps what it held and FDatabaseError holds the reason, which DatabaseFaultLines later
// turns into text for the user. The factory is built in a local pointer for that reason.
bool TfrmMain::OpenLocalDatabase(const char *AFileName, std::unique_ptr<brxTDBConnectionFactory> &AFactory)
{
    brxTDBConnectionInfo info;
    info.FDatabase = FSettings->FPathData + QLatin1String(AFileName);
    auto factory = std::make_unique<brxTDBConnectionFactory>(info);
    const brxTDBConnection connection = factory->Connection();
    if (!connection.IsOpen()) {
        FDatabaseError = connection.LastError();
        brxTDBMonitor::Global().Note(QStringLiteral("Error: ") + FDatabaseError);
        return false;
    }
    // A success clears the error, so the text belongs to the latest open only. The fault lines
    // must be asked for before another database is opened.
    FDatabaseError.clear();
    AFactory = std::move(factory);
    return true;
}

bool TfrmMain::OpenSettingsDatabase()
{
    return OpenLocalDatabase(SettingsFileName, FBConnSettings);
}

bool TfrmMain::OpenRepositoryDatabase()
{
    return OpenLocalDatabase(RepositoryFileName, FBConnRepository);
}

// Lines to append to a message about a database that would not open. It judges the file at APath
// together with FDatabaseError, so it is meant to be called straight after the failed open of that
// same file.
QStringList TfrmMain::DatabaseFaultLines(const QString &APath) const
{
    const brxTDBFileFault fault = brxTDBFileFault::Examine(APath, FDatabaseError);
    switch (fault.FKind) {
    case brxTDBFileFault::TKind::Missing:
        return {TranslateText("The file is missing.")};
    case brxTDBFileFault::TKind::Unreadable:
        return {TranslateText("The file cannot be read:"), fault.FDetail};
    case brxTDBFileFault::TKind::Damaged:
        return {TranslateText("The file is damaged:"), fault.FDetail};
    // None of the headings about the file fits here, so the detail is returned on its own.
    case brxTDBFileFault::TKind::NotTheFile:
        break;
    }
    return {fault.FDetail};
}

// Carries the loaded settings into the widgets, puts the states into their starting positions and
// ends the splash screen. It relies on FormCreate having run: the settings, the databases and the
// menus are used without a check.
void TfrmMain::FormShow()
{
    if (!FSettings->FfrmMainMaximized)
        SetGlyph(btnTitleCycle, GlyphMaximize);
    // The setting is in seconds and QTimer counts milliseconds: 5 becomes 5000.
    tmrLVIBToggle->setInterval(FSettings->FLVIBAutoToggleSecs * 1000);

    MenuItem(QStringLiteral("mnuToolsToolTips"))->setChecked(FSettings->FShowHints);
    States().AddState(FSettings->FBatchDataSource == 0 ? gsBatchInternal : gsBatchExternal);

    // The stored place is applied only to a window that is not maximised. The position is checked
    // in local variables, so the settings keep the saved one until SaveWindowToSettings writes the
    // place at exit.
    if (!FSettings->FfrmMainMaximized) {
        int left = FSettings->FfrmMainLeft;
        int top = FSettings->FfrmMainTop;
        ValidateFormPosition(left, top);
        setGeometry(left, top, FSettings->FfrmMainWidth, FSettings->FfrmMainHeight);
    }
    // Split again because the window may just have been given another width than it had in
    // FormCreate.
    splMain->setSizes({FSettings->FfrmMainpnlTabsWidth, std::max(1, width() - FSettings->FfrmMainpnlTabsWidth)});

    // A stored mode of 2 becomes attached before the two menu items are set from it. Without this
    // step the items would be compared with the 2 itself.
    if (FSettings->FfrmLiveViewMode == 2)
        FSettings->FfrmLiveViewMode = LiveViewAttached;
    MenuItem(QStringLiteral("mnuViewLiveViewAttached"))
        ->setChecked(FSettings->FfrmLiveViewMode == LiveViewAttached);
    MenuItem(QStringLiteral("mnuViewLiveViewDetached"))
        ->setChecked(FSettings->FfrmLiveViewMode == LiveViewDetached);
    // The names are indexed by the browser mode, so their order must follow the constants from
    // BrowserAttached to BrowserHidden. SaveWindowToSettings uses the same list to turn the
    // checked item back into a mode; the two lists have to change together.
    const char *browserItems[] = {"mnuBrowserAttached", "mnuBrowserDetached", "mnuBrowserHidden"};
    for (int mode = BrowserAttached; mode <= BrowserHidden; ++mode)
        if (FSettings->FfrmImageBrowserMode == mode)
            MenuItem(QLatin1String(browserItems[mode]))->setChecked(true);
    pcTabs->setCurrentIndex(0);

    MenuItem(QStringLiteral("mnuToolsDSUSB"))->setChecked(FSettings->FTriggerDSUSB);
    MenuItem(QStringLiteral("mnuToolsExposurePreview"))->setChecked(FSettings->FExposurePreview);
    InitBatchResults();
    SetBarcodeScanner(FSettings->FBarcodeScannerEnabled);

    // The controller's own flags are put to idle before the workflow and trigger are selected and
    // before the matching states are set below.
    CamController->SetLiveViewEnabled(false);
    CamController->SetInBulbMode(false);

    SelectWorkflowFromSettings();
    SelectTriggerFromSettings();

    // The first argument is removed and the second added, so each pair is left on its idle side.
    // The last call is the refreshing one, which lets the widgets follow once all the pairs are
    // set.
    States().RemoveAddState(gsBulbModeCapLightActive, gsBulbModeCapLightInActive);
    States().RemoveAddState(gsBulbModeCapDarkActive, gsBulbModeCapDarkInActive);
    States().RemoveAddState(gsRecordingMovie, gsRecordingMovieNot);
    States().RemoveAddRefreshState(gsInBulbMode, gsInBulbModeNot);

    LoadProfileList();
    // An empty folder would open the tree at the root of the disk.
    if (TframeImageBrowser *frame = ImageBrowser(); frame && !FSettings->FImageBrowserRecentPath.trimmed().isEmpty())
        frame->ShellFolderTree->SetPath(FSettings->FImageBrowserRecentPath);

    // With auto-connect the window already shows the connecting state here, although the timer
    // that makes the connection is started only at the end of tmrStartupTimer.
    States().RemoveAddRefreshState(gsStartingUp, FSettings->FAutoConnect ? gsConnecting : gsDisconnected);
    CloseSplash();
    // The remaining work waits for the timer, so that this method can return and the window can be
    // painted first.
    tmrStartup->start();
}

void TfrmMain::tmrStartupTimer()
{
    // Stopped first so that the steps below run once, even if one of them opens a dialog that lets
    // further timer events through.
    tmrStartup->stop();
    StoreStartupRows();
    RecoverUnfinishedCaptures();
    ReopenToolWindows();
    CreateLiveViewMonitor();
    // The web server starts only here (its box ignores the start-up); a running TCP/IP
    // server stays as it is.
    cbTriggerWebEnableClick();
    cbTriggerTCPIPEnableClick();
    // Start-up has ended: the full edition from here on (the TCP/IP trigger, profile print).
    States().RemoveAddState(gsStandard, gsPro);
    States().RemoveAddRefreshState(gsSaveToCardExclusive, gsSaveToCardExclusiveNot);
    if (FSettings->FfrmStateDesignerVisible)
        ShowToolWindow(QStringLiteral("mnuHelpStateDesigner1"));

    // Without a catalogue the user is taken to where its folder is chosen.
    if (FCacheLoadFailed && frmPreferences) {
        // The order counts: the preferences are shown, then their browser page, and only then is
        // the location button pressed on the user's behalf.
        ShowPreferences();
        frmPreferences->ShowBrowserTab();
        frmPreferences->btnBrowserLocationClick();
    }
    // Started after the tool windows and any preferences dialog have been dealt with, and before
    // the connection attempt.
    tmrFadeIn->start();
    if (FSettings->FAutoConnect)
        tmrAutoConnect->start();
}

// Ends both delays that FormCreate began, the collected translation texts and the deferred profile
// defaults. Either object may be absent and is then skipped. After this, new profile defaults are
// no longer held back.
void TfrmMain::StoreStartupRows()
{
    if (brxTDBTranslation *translation = brxDBTranslation())
        translation->CommitCollected();
    if (brxTDBProfile *profiles = brxDBProfile())
        profiles->DeferDefaults(false);
    brxTStartupTrace::Mark("startup rows stored");
}

// Both the end of start-up and the return from a minimised window start this timer; stopping it
// makes each start give one fade.
void TfrmMain::tmrFadeInTimer()
{
    tmrFadeIn->stop();
    StartFadeIn();
}

void TfrmMain::StartFadeIn()
{
    // 128 steps of opacity over about 128 ms, without holding the message loop.
    if (!FFadeIn) {
        // Made once and owned by the window. The connections are made inside the same block, since
        // connecting again at each fade would run the handlers several times over.
        FFadeIn = new QVariantAnimation(this);
        FFadeIn->setObjectName(QStringLiteral("FadeIn"));
        FFadeIn->setStartValue(0.0);
        // The animation stops just short of opaque and the finished handler sets exactly 1.0.
        // Halfway, after about 64 ms, the opacity is 127/255, or about 0.5.
        FFadeIn->setEndValue(254.0 / 255.0);
        FFadeIn->setDuration(128);
        connect(FFadeIn, &QVariantAnimation::valueChanged, this,
                [this](const QVariant &AValue) { setWindowOpacity(AValue.toDouble()); });
        connect(FFadeIn, &QVariantAnimation::finished, this, [this] {
            setWindowOpacity(1.0);
            // The button takes the focus only when it can be used.
            if (btnBrowser->isEnabled() && btnBrowser->isVisible())
                btnBrowser->setFocus();
        });
    }
    // A fade still running is cut off and begun again from transparent. Stopping it early does not
    // emit finished, so the window does not flash to full opacity in between.
    FFadeIn->stop();
    setWindowOpacity(0.0);
    FFadeIn->start();
}

// Keeps ticking while the window is minimised. The first tick that finds it restored stops the
// timer, clears the mark on the minimise button and starts the fade.
void TfrmMain::tmrMaximizeDetectTimer()
{
    if (windowState() & Qt::WindowMinimized)
        return;
    tmrMaximizeDetect->stop();
    btnTitleMinimize->setProperty("Tag", 0);
    update();
    tmrFadeIn->start();
}

// Passes the controller's state changes on to the state manager in the same order, remove then
// add. A change that arrives when there is no manager is dropped.
void TfrmMain::CamControllerStateChangeEvent(brxTCamController *, qint32 AStateRemove, qint32 AStateAdd)
{
    if (BRXTGuiStateManager *manager = BRXGuiStateManager())
        manager->RemoveAddRefreshState(AStateRemove, AStateAdd);
}

// Progress is shown only while the preferences window exists; the validation itself does not
// depend on it.
void TfrmMain::brxThumbRepositoryValidateAllProgress(int AIndex, int AMax)
{
    if (frmPreferences)
        frmPreferences->ValidationProgress(AIndex, AMax);
}
