// Batch shooting in the real main window, started from the staged Canon edition: its tab on
// the page control, the batch actions through the action dispatcher, the batch editor's
// record at shut-down, and the barcode scanner switched at start, by the preferences'
// scanner box, and at shut-down, with its log in the preferences window.

#include "catalogue/storage/brxTImageStorage.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/settings/TSettings.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsCheckBox.h"
#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/TsEdit.h"
#include "foundation/widgets/brxTPropertyValues.h"
#include "mainwindow/frmmain/brxTMainActions.h"
#include "mainwindow/frmmain/brxTMainBatch.h"
#include "mainwindow/preferences/TfrmPreferences.h"
#include "platform/dataset/brxTDBGrid.h"
#include "platform/db/brxTDBConnectionFactory.h"
#include "tests/mainwindow/MainWindowFixture.h"
#include "tests/support/PtyPair.h"
#include "tests/support/WaitFor.h"
#include "workflows/batch/TfrmBatchEditor.h"
#include "workflows/batch/brxTBatchScanner.h"
#include "workflows/batch/brxTBatchShooting.h"
#include "workflows/batch/brxTBatchTab.h"
#include "workflows/tabs/brxTWorkflowStrip.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace {

class MainWindowBatch : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        StartProgram();
        RunStartupTimer();
        ASSERT_NE(Main().Batch(), nullptr);
        ASSERT_NE(Main().Batch()->Tab(), nullptr);
    }

    brxTBatchTab &Tab() const { return *Main().Batch()->Tab(); }
    brxTBatchShooting &Shooting() const { return Main().Batch()->Shooting(); }
    bool Execute(int AId) { return Main().Actions()->ExecuteActionId(AId); }
    bool TabShown() const { return Main().pcTabs->isTabVisible(Main().pcTabs->indexOf(&Tab())); }
    // The menu item is enabled once the start-up states are refreshed away.
    void SelectBatchWorkflow()
    {
        QAction *item = Main().MenuItem(QStringLiteral("mnuWorkflowBatch"));
        ASSERT_TRUE(vtest::WaitFor([item] { return item->isEnabled(); }));
        item->trigger();
        ASSERT_TRUE(States().InState(gsWorkflowBatch));
    }

    // A row of the staged batch database, in the job the settings choose.
    void AddRow(const QString &ABID, const QString &ABD1)
    {
        brxTDBConnectionInfo info;
        info.FDatabase = FStage->DataFolder() + QStringLiteral("brxBatch.fdb");
        brxTDBConnectionFactory factory(info);
        brxTDBConnection connection = factory.Connection();
        ASSERT_EQ(connection.ExecuteRows(QStringLiteral("INSERT INTO DATA (ID, JOB, BID, BD1) VALUES (0, ?, ?, ?)"),
                                         {Main().Settings()->FBatchDataSourceJob, ABID, ABD1}),
                  1)
            << connection.LastError().toStdString();
    }

    // The line settings a user picks in the scanner box, and the port.
    void ChooseScannerSettings(const QString &APort) const
    {
        TSettings &settings = *Main().Settings();
        settings.FBarcodeScannerPort = APort;
        settings.FBarcodeScannerBaud = QStringLiteral("9600");
        settings.FBarcodeScannerDataBits = QStringLiteral("8");
        settings.FBarcodeScannerParity = QStringLiteral("None");
        settings.FBarcodeScannerStopBits = QStringLiteral("1");
        settings.FBarcodeScannerFlow = QStringLiteral("Custom");
    }

    // The preferences window opened on those settings, with the port (a pseudo-terminal,
    // which the system's port list leaves out) offered and selected.
    TfrmPreferences &PreferencesWithPort(const QString &APort)
    {
        ChooseScannerSettings(APort);
        Main().ShowPreferences();
        TfrmPreferences &preferences = *Main().Preferences();
        // Opening noted that the port was not among those offered.
        preferences.btnScannerLogClear->click();
        preferences.cbScannerPort->addItem(APort);
        preferences.cbScannerPort->setCurrentIndex(preferences.cbScannerPort->count() - 1);
        return preferences;
    }

    QStringList ScannerLog() const
    {
        return Main().Preferences()->memScannerLog->toPlainText().split(QLatin1Char('\n'));
    }
};

// A scanner on a pseudo-terminal pair. socat starts before the program, so that it holds
// none of the program's open database files.
class MainWindowScanner : public MainWindowBatch
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FPair.Ready()) << FPair.Error().toStdString();
        MainWindowBatch::SetUp();
    }

    vtest::PtyPair FPair;
};

TEST_F(MainWindowBatch, TabStandsOnThePageControlWithItsResultsAndShowsInTheBatchWorkflow)
{
    EXPECT_EQ(Tab().objectName(), QStringLiteral("tsBatch"));
    ASSERT_GE(Main().pcTabs->indexOf(&Tab()), 0);
    EXPECT_FALSE(TabShown()) << "hidden outside the batch workflow";

    // The results list was filled at start: eleven rows, every value empty.
    const brxTPropertyValues &results = *Tab().pvBatchResults;
    ASSERT_EQ(results.ItemCount(), brxTBatchResults::Names().size());
    for (int row = 0; row < results.ItemCount(); ++row) {
        EXPECT_EQ(results.Item(row)->Prop().Text, brxTBatchResults::Names().at(row));
        EXPECT_TRUE(results.Item(row)->Val().Text.isEmpty());
    }

    SelectBatchWorkflow();
    EXPECT_TRUE(vtest::WaitFor([this] { return TabShown(); }));
    // The thumbnail strip of the batch's folder stands in the tab's Images panel and is set
    // up by the workflow's choice.
    brxTWorkflowStrip *strip = Main().WorkflowStrip(QStringLiteral("Batch"));
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(Tab().ImagesHost()->isAncestorOf(strip->StripPanel()));
    EXPECT_TRUE(strip->IsSetUp());
}

// The Data grid holds the job's rows as soon as the batch workflow is chosen, from the menu
// or at start: search and double click act on them without the editor opened first.
TEST_F(MainWindowBatch, BatchGridOnSelectHoldsTheJobsRowsFromTheMenuAndAfterARestart)
{
    AddRow(QStringLiteral("ABC"), QStringLiteral("Red"));
    AddRow(QStringLiteral("XYZ"), QStringLiteral("Blue"));
    const auto gridRows = [this] { return Tab().grdSetup->model()->rowCount(); };
    EXPECT_EQ(gridRows(), 0) << "not loaded before the workflow is chosen";

    SelectBatchWorkflow();
    EXPECT_EQ(gridRows(), 2);
    Tab().edtBatchSearch->setText(QStringLiteral("blue"));
    ASSERT_EQ(gridRows(), 1);
    ASSERT_TRUE(Shooting().ActivateCurrentRow());
    EXPECT_EQ(Main().ImageStorage()->FBatchID, QStringLiteral("XYZ"));
    Tab().btnClearFilter->click();

    ASSERT_TRUE(CloseTwoPass());
    RestartProgram();
    RunStartupTimer();
    ASSERT_TRUE(States().InState(gsWorkflowBatch)) << "the stored workflow is chosen again";
    EXPECT_EQ(gridRows(), 2) << "loaded by the choice at start";
}

TEST_F(MainWindowBatch, ActionsActivateClearAndOpenTheSourceAndTheEditorIsRecordedAtShutDown)
{
    AddRow(QStringLiteral("ABC"), QStringLiteral("Red"));
    SelectBatchWorkflow();
    Tab().edtEnterBatchID->setText(QStringLiteral(" abc "));

    // Activate: found without regard to case, its values active for the next captures.
    ASSERT_TRUE(Execute(23));
    const brxTImageStorage &storage = *Main().ImageStorage();
    EXPECT_EQ(storage.FBatchID, QStringLiteral("ABC"));
    EXPECT_EQ(storage.FBatchDesc[0], QStringLiteral("Red"));
    EXPECT_EQ(Shooting().Results().Value(QStringLiteral("BID:")), QStringLiteral("ABC"));

    // Clear: no batch, no entered id, empty results.
    ASSERT_TRUE(Execute(24));
    EXPECT_TRUE(storage.FBatchID.isEmpty());
    EXPECT_TRUE(Tab().edtEnterBatchID->text().isEmpty());
    EXPECT_TRUE(Shooting().Results().Value(QStringLiteral("BID:")).isEmpty());

    // Source: the batch editor opens.
    ASSERT_EQ(frmBatchEditor(), nullptr);
    ASSERT_TRUE(Execute(25));
    ASSERT_NE(frmBatchEditor(), nullptr);
    EXPECT_TRUE(frmBatchEditor()->isVisible());

    ASSERT_TRUE(CloseTwoPass());
    EXPECT_TRUE(Main().Settings()->FfrmBatchEditorVisible);
    EXPECT_EQ(frmBatchEditor(), nullptr) << "closed at shut-down";
}

TEST_F(MainWindowBatch, BatchActionsAreRefusedWhileTheirButtonIsDisabled)
{
    SelectBatchWorkflow();
    Tab().edtEnterBatchID->setText(QStringLiteral("XYZ"));
    const struct
    {
        int FId;
        QWidget *FButton;
    } cases[] = {{23, Tab().btnBatchActivate}, {24, Tab().btnBatchClear}, {25, Tab().btnBatchSource}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.FId);
        c.FButton->setEnabled(false);
        EXPECT_FALSE(Execute(c.FId));
        c.FButton->setEnabled(true);
    }
    EXPECT_EQ(Tab().edtEnterBatchID->text(), QStringLiteral("XYZ"));
    EXPECT_EQ(frmBatchEditor(), nullptr);
    EXPECT_TRUE(Main().ImageStorage()->FBatchID.isEmpty());
}

TEST_F(MainWindowScanner, ScannerBoxStartsTheScannerWhoseScansActivateAndAreLoggedNewestFirst)
{    // Lookups off: each scan becomes the batch id at once.
    Main().Settings()->FBatchDisableQuery = true;
    TfrmPreferences &preferences = PreferencesWithPort(FPair.ProgramEnd());

    preferences.cbScannerEnabled->click();
    ASSERT_TRUE(Shooting().Scanner().Running());
    EXPECT_TRUE(Main().Settings()->FBarcodeScannerEnabled);
    EXPECT_EQ(ScannerLog(), QStringList({"Scan a barcode...", "Connected"}));

    ASSERT_TRUE(FPair.Send("junk!SCN-7@"));
    ASSERT_TRUE(vtest::WaitFor([this] { return Main().ImageStorage()->FBatchID == QLatin1String("SCN-7"); }));
    EXPECT_EQ(Tab().edtEnterBatchID->text(), QStringLiteral("SCN-7"));
    EXPECT_EQ(ScannerLog().mid(0, 2), QStringList({"ACCEPTED:SCN-7", "REJECTED:junk"}));

    preferences.cbScannerEnabled->click();
    EXPECT_FALSE(Shooting().Scanner().Running());
    EXPECT_FALSE(Main().Settings()->FBarcodeScannerEnabled);
    EXPECT_EQ(ScannerLog().first(), QStringLiteral("Disconnected"));
}

TEST_F(MainWindowScanner, PortThatDoesNotOpenIsReportedAndUnchecksTheBox)
{
    TfrmPreferences &preferences = PreferencesWithPort(FStage->Folder() + QStringLiteral("no-such-tty"));
    preferences.cbScannerEnabled->click();
    EXPECT_FALSE(Shooting().Scanner().Running());
    EXPECT_TRUE(Messages().contains(QStringLiteral("Scanner|Unable to open com port.")));
    EXPECT_FALSE(preferences.cbScannerEnabled->isChecked());
    EXPECT_FALSE(Main().Settings()->FBarcodeScannerEnabled);
}

TEST_F(MainWindowScanner, ScannerEnabledInTheSettingsRunsFromStartToShutDown)
{    ChooseScannerSettings(FPair.ProgramEnd());
    Main().Settings()->FBarcodeScannerEnabled = true;
    ASSERT_TRUE(CloseTwoPass());

    RestartProgram();
    RunStartupTimer();
    EXPECT_TRUE(Shooting().Scanner().Running());
    ASSERT_TRUE(CloseTwoPass());
    EXPECT_FALSE(Shooting().Scanner().Running()) << "the port closes with the first pass";
}

} // namespace
