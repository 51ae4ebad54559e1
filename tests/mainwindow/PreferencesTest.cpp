// The preferences window on the running program: every control stores its setting at
// once and clamped, the mirror check keeps the window open, closing hands the timing to
// the camera controller and a changed GPU switch ends the program.

#include "camera/controller/brxTCamController.h"
#include "camera/core/brxTCommand.h"
#include "catalogue/browser/TfrmImageFullScreen.h"
#include "catalogue/browser/TframeImageBrowser.h"
#include "catalogue/views/brxTDBImage.h"
#include "catalogue/storage/brxTImageStorage.h"
#include "catalogue/thumbnails/brxTThumbRepository.h"
#include "catalogue/thumbnails/brxTThumbnailProcessor.h"
#include "foundation/settings/TSettings.h"
#include "platform/db/brxTDBConnectionFactory.h"
#include "foundation/widgets/BRXTsExposureMeter.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsCheckBox.h"
#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/TsEdit.h"
#include "foundation/widgets/TsLabel.h"
#include "foundation/widgets/TsRadioButton.h"
#include "mainwindow/camerapanel/brxTBodySettingsPanel.h"
#include "foundation/widgets/TsTabSheet.h"
#include "mainwindow/preferences/TfrmPreferences.h"
#include "tests/mainwindow/MainWindowFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaitFor.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QTabWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSpinBox>
#include <QTimer>

namespace {

// Starts the program anew for each test, as GoogleTest builds a fresh fixture every time, so a
// setting changed in one test is not carried over by the fixture object. Tests reach the window
// and the settings through the accessors, change a control as a user would and read the setting or
// the object that depends on it.
class PreferencesTest : public MainWindowFixture
{
protected:
    void SetUp() override { StartProgram(); }

    TfrmPreferences &Prefs() const { return *FProgram->Preferences(); }
    TSettings &Settings() const { return *Main().Settings(); }
    // Not called by SetUp(), so that a test can first prepare settings or open other windows. A
    // failed ASSERT returns from this method only; the calling test goes on and is reported as
    // failed.
    void Show() const
    {
        Main().ShowPreferences();
        ASSERT_TRUE(Prefs().isVisible());
    }
};

// The values are put straight into the settings, past the controls, so showing the window is the
// step that has to bring them into range.
TEST_F(PreferencesTest, StoredValuesOutsideTheirRangeAreWrittenBackClamped)
{
    // The registry default of the main counter length, 6, is the field's largest value;
    // more is written back as 6.
    ASSERT_EQ(Settings().FMCTCounterLeadingZeroes, 6);
    Settings().FMCTCounterLeadingZeroes = 9;
    Settings().FConnectionWait = 500;
    Settings().FImageBrowserThreads = 0;
    Settings().FLVKeyPanSpeed = 3;
    Show();
    EXPECT_EQ(Prefs().spnMCTCounterLeadingZeros->value(), 6);
    EXPECT_EQ(Settings().FMCTCounterLeadingZeroes, 6);
    // The image storage keeps a number of its own, which must be the clamped 6 and not the 9 that
    // was stored.
    EXPECT_EQ(Main().ImageStorage()->FMCTCounterLeadingZeroes, 6);
    // Both ends are covered: 500 is cut down to 120, while 0 is raised to 1 and 3 is raised to 10.
    EXPECT_EQ(Settings().FConnectionWait, 120);
    EXPECT_EQ(Settings().FImageBrowserThreads, 1);
    EXPECT_EQ(Settings().FLVKeyPanSpeed, 10);
    EXPECT_EQ(Prefs().lblBrowserCacheLocation->text(), FStage->DataFolder() + QStringLiteral("brxRepository.fdb"));
    // Only a Nikon camera offers the old library.
    EXPECT_FALSE(Prefs().cbOldNikonSDK->isVisible());
}

// The window stays open throughout, so nothing checked here can depend on closing it.
TEST_F(PreferencesTest, EachControlStoresItsSettingTheMomentItChanges)
{
    Show();
    // Each row pairs a check box with its setting through pointers to members, which the loop
    // applies to the one window and the one settings object. A further box of this kind needs only
    // a further row.
    const struct
    {
        TsCheckBox *TfrmPreferences::*FBox;
        bool TSettings::*FSetting;
    } boxes[] = {
        {&TfrmPreferences::cbAutoConnect, &TSettings::FAutoConnect},
        {&TfrmPreferences::cbInternalBrowserForceHiqhQual, &TSettings::FImageBrowserForceCapturedImageHighQuality},
        {&TfrmPreferences::cbLVThermalCountdownRestart, &TSettings::FLVThermalCountdownRestart},
        {&TfrmPreferences::cbBatchDisableQuery, &TSettings::FBatchDisableQuery},
        {&TfrmPreferences::cbExport, &TSettings::FExportEnabled},
    };
    for (const auto &b : boxes) {
        // Read just before the click, so the check holds whether the setting starts on or off.
        // click() is used because it emits clicked() as a user's press does, which setChecked()
        // would not.
        const bool before = Settings().*b.FSetting;
        (Prefs().*b.FBox)->click();
        EXPECT_EQ(Settings().*b.FSetting, !before) << (Prefs().*b.FBox)->objectName().toStdString();
    }

    Prefs().spnBrowserThreads->setValue(4);
    EXPECT_EQ(Settings().FImageBrowserThreads, 4);
    EXPECT_EQ(Main().brxThumbRepository->Settings().FMaxThreads, 4);
    Prefs().seBrowserAutoToggleReturnSecs->setValue(7);
    // The control counts seconds and the timer milliseconds, so 7 becomes 7000.
    EXPECT_EQ(Main().tmrLVIBToggle->interval(), 7000);
    Prefs().spnBatchCounterLeadingZeros->setValue(4);
    EXPECT_EQ(Main().ImageStorage()->FBatchIDCounterLeadingZeroes, 4);
    Prefs().cbImageBrowserHiQuality->click();
    // The setting is read after the click, so the expected quality follows its new value: 1 when
    // on, 0 when off, whatever it was before.
    EXPECT_EQ(Main().brxThumbRepository->Quality(), Settings().FImageBrowserHiQuality ? 1 : 0);

    Prefs().cbMiscThreadDelay->setCurrentIndex(Prefs().cbMiscThreadDelay->findText(QStringLiteral("50")));
    // Qt emits activated() only when a user picks an entry, not for setCurrentIndex(), so the test
    // emits it to stand for the user's choice.
    Q_EMIT Prefs().cbMiscThreadDelay->activated(Prefs().cbMiscThreadDelay->currentIndex());
    EXPECT_EQ(Settings().FThreadDelayMs, 50);

    // Command lines are kept trimmed; the export script on every change.
    Prefs().edtImageEditorJPGCommandLine->setText(QStringLiteral("   gimp \"%fullimagepath\"  "));
    // setText() does not emit editingFinished(), so leaving the field is imitated here. Only the
    // outer blanks are cut; the one between the program and its argument stays.
    Q_EMIT Prefs().edtImageEditorJPGCommandLine->editingFinished();
    EXPECT_EQ(Settings().FImageEditorJPGAppCommandLine, QStringLiteral("gimp \"%fullimagepath\""));
    // No signal is emitted by hand for this field: setText() itself emits textChanged(), and the
    // setting must follow from that.
    Prefs().edtExport->setText(QStringLiteral("  /opt/export.sh "));
    EXPECT_EQ(Settings().FExportPath, QStringLiteral("/opt/export.sh"));

    Prefs().rbDSUSBIR1->click();
    EXPECT_EQ(Settings().FTriggerDSUSBModel, 1);
    Prefs().rbDSUSB2->click();
    EXPECT_EQ(Settings().FTriggerDSUSBModel, 2);
}

TEST_F(PreferencesTest, TheBrowsersImageViewsAndTheExposureMeterFollowAChangeAtOnce)
{
    TfrmMain &main = Main();
    TframeImageBrowser *browser = main.ImageBrowser();
    ASSERT_NE(browser, nullptr) << "the first start places the browser in the window";
    // The full screen viewer has to exist before the settings change, since the test is about
    // views that are already open and not about what a new one reads at its start.
    browser->mnuImageFullscreenClick();
    TfrmImageFullScreen *viewer = frmImageFullScreen();
    ASSERT_NE(viewer, nullptr);
    Show();

    Prefs().spnBrowserHighQualityDelay->setValue(750);
    EXPECT_EQ(browser->brxDBImage->Delay(), 750);
    EXPECT_EQ(viewer->brxDBImage->Delay(), 750);
    Prefs().edtImageEditorCR2CommandLine->setText(QStringLiteral("darktable \"%fullimagepath\""));
    Q_EMIT Prefs().edtImageEditorCR2CommandLine->editingFinished();
    // The starting value is kept so that the loop can expect its opposite in both views, whichever
    // it was.
    const bool associated = Settings().FImageEditorUseAssociated;
    Prefs().cbImageEditorAssociated->click();
    for (const brxTDBImage *view : {browser->brxDBImage, viewer->brxDBImage}) {
        EXPECT_EQ(view->FEditorCR2AppCommandLine, QStringLiteral("darktable \"%fullimagepath\""));
        EXPECT_EQ(view->FEditorUseAssociated, !associated);
    }

    // The meter turns at once, and back to the camera's own direction.
    BRXTsExposureMeter *meter = main.BodySettings()->ExposureMeter();
    brxTCommand reading;
    reading.FResValInt = 1;
    reading.FResValDouble = 1.5;
    // Emitting the controller's signal stands for a reading from the camera; the integer 1 becomes
    // the meter's direction. The meter is read on the next line, so the receiver has to run within
    // the emit.
    Q_EMIT main.CamController->OnExposureIndicatorDisplayGet(main.CamController, &reading);
    ASSERT_EQ(meter->ExposureMeterDirection(), 1);
    // The first click below must switch the reversal on, which holds only if it is off now.
    ASSERT_FALSE(Settings().FExposureMeterIndicatorReverse);
    Prefs().cbExposureMeterIndicatorReverse->click();
    // No new reading has arrived, so the meter must turn the one it already shows: 1 becomes 0,
    // and the second click brings it back to 1.
    EXPECT_EQ(meter->ExposureMeterDirection(), 0);
    Prefs().cbExposureMeterIndicatorReverse->click();
    EXPECT_EQ(meter->ExposureMeterDirection(), 1);
}

// "Return to live view after [n] seconds." stands on one line in reading order, below the
// box that enables the toggle; the examples name paths as they are on Linux.
TEST_F(PreferencesTest, TheBrowserSentenceReadsInOrderAndExamplesAreLinuxPaths)
{
    Show();
    // Positions mean something only once the page is the current one and its layout has run, so
    // the tab is chosen and the pending events are processed before anything is measured.
    Prefs().pcPreferences->setCurrentWidget(Prefs().tsBrowser);
    QCoreApplication::processEvents();
    // Converts to the coordinates of the page, since widgets inside different parents could not be
    // compared by their own positions.
    const auto placed = [this](const QWidget *AWidget) {
        return QRect(AWidget->mapTo(Prefs().tsBrowser, QPoint(0, 0)), AWidget->size());
    };
    const QRect box = placed(Prefs().cbBrowserAutoToggleReturn);
    const QRect spin = placed(Prefs().seBrowserAutoToggleReturnSecs);
    QLabel *seconds = nullptr;
    // The label is recognised by its buddy, the spin box it belongs to, so its text can be checked
    // afterwards and is not needed to find it.
    for (QLabel *label : Prefs().tsBrowser->findChildren<QLabel *>())
        if (label->buddy() == Prefs().seBrowserAutoToggleReturnSecs)
            seconds = label;
    ASSERT_NE(seconds, nullptr);
    EXPECT_EQ(seconds->text(), QStringLiteral("seconds."));
    const QRect ending = placed(seconds);
    EXPECT_LT(box.right(), spin.left()) << "the box's words come first";
    EXPECT_LT(spin.right(), ending.left()) << "\"seconds.\" follows the number";
    // Two ranges overlap when each begins before the other ends. A box from 100 to 119 and a spin
    // box from 97 to 121 pass, as 97 < 119 and 100 < 121, so parts of different height still count
    // as one line.
    for (const QRect &part : {spin, ending})
        EXPECT_TRUE(part.top() < box.bottom() && box.top() < part.bottom()) << "one line";
    EXPECT_LT(placed(Prefs().cbBrowserAutoToggle).bottom(), box.top()) << "below the box that enables the toggle";

    // findChildren() searches all levels, so the texts of every tab are gathered and not just
    // those of the page in front.
    QStringList texts;
    for (const QLabel *label : Prefs().findChildren<QLabel *>())
        texts << label->text();
    for (const QCheckBox *check : Prefs().findChildren<QCheckBox *>())
        texts << check->text();
    // The search is for parts of a text and minds upper and lower case, which is why the drive C
    // appears in both forms.
    for (const char *windowsOnly : {"C:\\", "c:\\", "d:\\", ".bat", ".exe", "Program Files"})
        EXPECT_TRUE(texts.filter(QLatin1String(windowsOnly)).isEmpty()) << windowsOnly;
    EXPECT_TRUE(texts.contains(QStringLiteral("Path (ex. /media/backup/images)")));
}

TEST_F(PreferencesTest, AMissingMirrorFolderKeepsTheWindowOpen)
{
    Show();
    // The mirror is switched on first, as this enables the path field and makes the missing folder
    // matter when the window closes.
    Prefs().cbMirror->click();
    ASSERT_TRUE(Settings().FMirrorEnabled);
    EXPECT_TRUE(Prefs().edtMirrorPath->isEnabled());
    const QString missing = FStage->Folder() + QStringLiteral("no-such-folder");
    Prefs().edtMirrorPath->setText(missing);
    Prefs().btnClose->click();
    EXPECT_TRUE(Prefs().isVisible());
    // The whole list is compared, so the warning must come exactly once and nothing else may be
    // reported.
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Warning|Unable to find mirror path|") + missing});

    const vtest::TempFolder mirror;
    // The leading blank must be cut before the folder is looked for and before it is stored, or
    // the window would stay open again.
    Prefs().edtMirrorPath->setText(QStringLiteral(" ") + mirror.Path());
    Prefs().btnClose->click();
    EXPECT_FALSE(Prefs().isVisible());
    EXPECT_EQ(Settings().FPathMirrorFolder, mirror.Path());
}

// Closes the window twice, because the restart depends on the difference between the switch and
// the stored setting at the moment of closing, not on how often the box was clicked.
TEST_F(PreferencesTest, ClosingHandsTheTimingToTheControllerAndRestartsOnlyForAChangedGPUSwitch)
{
    Show();
    Prefs().cbMiscBodyPollingHz->setCurrentIndex(Prefs().cbMiscBodyPollingHz->findText(QStringLiteral("10")));
    Q_EMIT Prefs().cbMiscBodyPollingHz->activated(Prefs().cbMiscBodyPollingHz->currentIndex());
    Prefs().cbMiscThreadDelay->setCurrentIndex(Prefs().cbMiscThreadDelay->findText(QStringLiteral("5")));
    Q_EMIT Prefs().cbMiscThreadDelay->activated(Prefs().cbMiscThreadDelay->currentIndex());

    // Switched on and off again: no change, no restart.
    Prefs().cbLiveViewUseGL->click();
    Prefs().cbLiveViewUseGL->click();
    Prefs().btnClose->click();
    EXPECT_FALSE(Prefs().isVisible());
    // Both values are read from the controller and not from the settings, which shows that closing
    // passed them on.
    EXPECT_EQ(Main().CamController->PollFreqHZ(), 10);
    EXPECT_EQ(Main().CamController->ThreadWaitMS(), 5);
    EXPECT_FALSE(Prefs().RestartRequested());
    EXPECT_FALSE(Main().tmrRestart->isActive());
    EXPECT_FALSE(Settings().FUseLiveViewGL);

    // Switched once: stored at close, and the program ends 300 ms later.
    Show();
    Prefs().cbLiveViewUseGL->click();
    EXPECT_FALSE(Settings().FUseLiveViewGL) << "stored only when the window closes";
    Prefs().btnClose->click();
    EXPECT_TRUE(Settings().FUseLiveViewGL);
    EXPECT_TRUE(Prefs().RestartRequested());
    // The timer is checked as running with its interval and is not waited for, since its end would
    // close the program under test.
    EXPECT_TRUE(Main().tmrRestart->isActive());
    EXPECT_EQ(Main().tmrRestart->interval(), 300);
}

TEST_F(PreferencesTest, TheScannerStaysOffUntilItsSettingsAreComplete)
{
    Show();
    // An index of -1 leaves the box without a choice, so the communication settings are incomplete
    // whatever was stored before.
    Prefs().cbScannerBaud->setCurrentIndex(-1);
    Prefs().cbScannerEnabled->click();
    // The click is taken back: the box is unchecked again, the setting stays off, and the reason
    // goes to the scanner log of the window.
    EXPECT_FALSE(Prefs().cbScannerEnabled->isChecked());
    EXPECT_FALSE(Settings().FBarcodeScannerEnabled);
    EXPECT_TRUE(Prefs().memScannerLog->toPlainText().contains(QStringLiteral("Fill in the communication settings.")));
}

TEST_F(PreferencesTest, TheSameCacheFolderChangesNothingAndValidationReportsItsEnd)
{
    Show();
    // The answer has to be prepared before the click, because the click itself opens the dialog
    // and needs the answer there.
    FDialogs->AnswerFile(FStage->DataFolder());
    Prefs().btnBrowserLocation->click();
    EXPECT_TRUE(Main().isVisible());
    // State 11 is the one the test for another folder expects while the main window closes, so
    // here it shows that no restart was begun.
    EXPECT_FALSE(States().InState(11));
    EXPECT_TRUE(Messages().isEmpty());

    // One catalogue row whose file has gone: the walk removes it and reports its end.
    ASSERT_TRUE(Main().RepositoryConnection()->Connection().Execute(
        QStringLiteral("INSERT INTO IMAGE (ID, SRC_PATH, SRC_FILE_NAME) VALUES (1, ?, ?)"),
        {FStage->Folder(), QStringLiteral("gone.jpg")}));
    FDialogs->AnswerConfirm(true);
    Prefs().btnBrowserValidateCache->click();
    // The validation can outlast the click, so its message is waited for. The list was empty
    // before, so the first entry belongs to this run, and the progress bar and the cancel button
    // must be hidden again by then.
    ASSERT_TRUE(vtest::WaitFor([this] { return !Messages().isEmpty(); }));
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Thumbnail Cache|Validation complete.")});
    EXPECT_FALSE(Prefs().gaBrowserValidate->isVisible());
    EXPECT_FALSE(Prefs().btnBrowserValidateCancel->isVisible());
}

TEST_F(PreferencesTest, AnotherCacheFolderIsStoredAndEndsTheProgram)
{
    Show();
    const vtest::TempFolder elsewhere;
    FDialogs->AnswerFile(elsewhere.Path());
    Prefs().btnBrowserLocation->click();
    // The dialog's path has no slash at its end and the stored one must have it, since file names
    // are appended directly to the data folder.
    EXPECT_EQ(Settings().FPathData, elsewhere.Path() + QStringLiteral("/"));
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Thumbnail Cache|Restarting app...")});
    EXPECT_TRUE(States().InState(11)) << "the main window is closing";
}

TEST_F(PreferencesTest, AResetCacheIsReplacedByTheEmptyOneAtExit)
{
    const QString catalogue = FStage->DataFolder() + QStringLiteral("brxRepository.fdb");
    const QString empty = FStage->DataFolder() + QStringLiteral("Empties/brxRepository.fdb");
    // A file that cannot be opened reads as an empty array, so the comparison needs no separate
    // error path.
    const auto bytes = [](const QString &APath) {
        QFile file(APath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // The catalogue in use differs from the empty copy (its header moves with every use).
    ASSERT_NE(bytes(catalogue), bytes(empty));
    Show();
    FDialogs->AnswerConfirm(true);
    Prefs().btnBrowserReset->click();
    // Confirming the reset only sets a mark. The catalogue is still in use by the running program,
    // so the exchange waits for the exit and the files are compared only after the program has
    // closed.
    EXPECT_TRUE(Main().ResetThumbnailCacheOnExit());
    ASSERT_TRUE(CloseTwoPass());

    EXPECT_EQ(bytes(catalogue), bytes(empty));
    // No side file with the added ending may be left next to the catalogue once the exchange is
    // done.
    EXPECT_FALSE(QFile::exists(catalogue + QStringLiteral(".empty")));
}

} // namespace
