// White-balance calibration from the main window: on recording drivers (every failure a
// camera can give, live view on or off, the window closed in the middle of a run) and on
// the simulated Nikon D850, whose module carries the preset words.

#include "camera/controller/brxTCamController.h"
#include "camera/core/brxTBody.h"
#include "camera/core/brxTCommand.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsComboBox.h"
#include "mainwindow/calibratewb/TfrmCalibrateWB.h"
#include "tests/camera/controller/brxTRecordingCamDriver.h"
#include "tests/camera/fakes/brxTFakeCamScript.h"
#include "tests/mainwindow/MainWindowFixture.h"
#include "tests/support/WaitFor.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

// Drives the white-balance calibration window through the real main window and checks what it
// shows against the commands its controller queues and completes. A base fixture starts the Nikon
// edition, connects a body and logs command updates in two lists; one derived fixture swaps in
// scripted drivers, the other keeps the simulated camera. A test picks a preset, clicks Start,
// waits for calibration mode to end and then queues a marker, so that late commands are in the
// lists before they are counted. Presets are sent by their zero-based index: "Preset 2" goes out
// as WBPRESET_SET 1.
const QStringList Presets = {QStringLiteral("Preset 1"), QStringLiteral("Preset 2"), QStringLiteral("Preset 3")};

class CalibrateWB : public MainWindowFixture
{
protected:
    // Starts the Nikon edition, remembers what the controller queues and completes, and
    // connects ABody.
    void Connect(const QString &ABody)
    {
        // The helpers return void because ASSERT macros need it; a failed one leaves just the
        // helper. Called from SetUp, it still keeps the test body from running.
        StartProgram({.FEdition = vtest::StagedProgram::Nikon});
        RunStartupTimer();
        // Connected before the Connect click, so the commands of the connection itself are logged
        // too. Tests that count words must allow for them or clear FAdded first.
        QObject::connect(Main().CamController, &brxTCamController::OnCommandUpdate,
                         [this](brxTCamController *, brxTCommand *ACmd) {
                             if (ACmd->FCommandStatus == brxAdded)
                                 FAdded << ACmd->FCommand;
                             else if (ACmd->FCommandStatus == brxComplete)
                                 FCompleted << QStringLiteral("%1 %2 %3")
                                                   .arg(ACmd->FCommand)
                                                   .arg(ACmd->FParamValInt)
                                                   .arg(ACmd->FSuccess ? "ok" : "failed");
                         });
        TfrmMain &main = Main();
        main.cbCamera->setCurrentIndex(main.cbCamera->findText(ABody));
        ASSERT_GE(main.cbCamera->currentIndex(), 0);
        // setCurrentIndex does not emit activated, which Qt keeps for a user's pick, so the signal
        // is sent by hand for the main window to react to the chosen body.
        Q_EMIT main.cbCamera->activated(main.cbCamera->currentIndex());
        ASSERT_TRUE(vtest::WaitFor([&main] { return main.btnConnect->isEnabled(); }));
        main.btnConnect->click();
        ASSERT_TRUE(vtest::WaitFor([] { return States().InState(gsConnected); }));
        // Being connected is not enough: the camera may still be busy with the connection's own
        // commands, and these would mix with those of the test.
        ASSERT_TRUE(vtest::WaitFor([] { return !States().InState(gsCamBusy); }));
    }

    TfrmCalibrateWB &Window() const { return *Main().CalibrateWB(); }

    // Opens the window from the Tools menu.
    void Open()
    {
        ASSERT_TRUE(vtest::WaitFor([this] { return Main().MenuItem(QStringLiteral("mnuToolsCalibrateWB"))->isEnabled(); }));
        Main().MenuItem(QStringLiteral("mnuToolsCalibrateWB"))->trigger();
        ASSERT_TRUE(Window().isVisible());
        // The count runs over the whole test, so this helper suits one opening per test. Waiting
        // for the list request to complete lets a test fill the presets itself afterwards.
        ASSERT_TRUE(vtest::WaitFor([this] { return FCompleted.filter(QStringLiteral("WBMODEPRESETSLIST_GET")).size() == 1; }));
    }

    // Starts a run and waits until calibration mode has ended and the camera has taken
    // every command queued meanwhile.
    void RunCalibration()
    {
        // Calibration mode must be on by the time click returns, otherwise the wait below would
        // succeed before the run had begun. A start that is expected to do nothing therefore
        // clicks the button directly.
        Window().btnStart->click();
        ASSERT_TRUE(vtest::WaitFor([] { return !States().InState(gsInCalibratingWBMode); }));
        Settle();
    }

    // Commands run in queue order: once a marker completes, all before it have.
    void Settle()
    {
        // Taken before the marker is queued, so repeated calls work: with two markers completed,
        // the wait is for exactly three.
        const qsizetype marks = FCompleted.filter(QStringLiteral("NOP")).size();
        Main().CamController->NOP(0);
        ASSERT_TRUE(vtest::WaitFor([this, marks] { return FCompleted.filter(QStringLiteral("NOP")).size() == marks + 1; }));
    }

    // Matches the whole word, which suits FAdded. Entries of FCompleted also carry the integer and
    // the outcome, so they are searched by substring or by full text.
    int AddedCount(const char *AWord) const { return int(FAdded.count(QLatin1String(AWord))); }

    // Bare command words in the order they were queued, so index comparisons prove order.
    QStringList FAdded;
    // One entry per completed command, as in "WBPRESET_SET 1 ok" or "WBPRESET_SET 6 failed".
    QStringList FCompleted;
};

// ---- on recording drivers ------------------------------------------------------------------

class CalibrateWBRecorded : public CalibrateWB
{
protected:
    void SetUp() override
    {
        // Must be set before Connect, which starts the program with these options.
        FAdjustOptions = [this](brxTProgramOptions &AOptions) {
            AOptions.FDriverFactory = brxTRecordingCamDriver::Factory(FScript, FProbe);
        };
        Connect(ConvertBodyToString(brxNikonD850));
        // The recording driver has no lists: the test plays the camera's answers.
        Main().cbWBMode->clear();
        // "Preset 3" is left out on purpose: it is the preset that the calibration window offers
        // and this list lacks. "Auto" is the starting value that shows whether a run changed the
        // selection.
        Main().cbWBMode->addItems({QStringLiteral("Auto"), QStringLiteral("Preset 2")});
        Main().cbWBMode->setCurrentIndex(0);
        Open();
        Window().FillPresets(Presets, 0, Main().cbWBMode->currentText());
    }

    std::shared_ptr<brxTFakeCamScript> FScript = std::make_shared<brxTFakeCamScript>();
    std::shared_ptr<brxTDriverProbe> FProbe = std::make_shared<brxTDriverProbe>();
};

TEST_F(CalibrateWBRecorded, ASuccessfulRunSelectsAndSendsThePresetAndEndsCalibrationMode)
{
    Window().cbPresets->setCurrentIndex(1);
    QList<int> states;
    QObject::connect(Main().CamController, &brxTCamController::OnStateChangeEvent,
                     [&states](brxTCamController *, qint32, qint32 AAdd) { states << AAdd; });
    Window().btnStart->click();
    // Checked straight after the click, without waiting, so both states must be set inside the
    // click handler.
    EXPECT_TRUE(states.contains(gsInCalibratingWBMode));
    EXPECT_TRUE(states.contains(gsCamBusy));
    ASSERT_TRUE(vtest::WaitFor([] { return !States().InState(gsInCalibratingWBMode); }));
    Settle();

    EXPECT_EQ(Window().lblStatus->text(), QStringLiteral("Success"));
    EXPECT_TRUE(FCompleted.contains(QStringLiteral("WBPRESET_SET 1 ok")));
    EXPECT_TRUE(FCompleted.contains(QStringLiteral("WBPRECAPTURE 0 ok")));
    // indexOf gives -1 for a missing word, which would satisfy this comparison; the completed
    // entry checked above rules that out.
    EXPECT_LT(FAdded.indexOf(QStringLiteral("WBPRESET_SET")), FAdded.indexOf(QStringLiteral("WBPRECAPTURE")));
    EXPECT_EQ(Main().cbWBMode->currentText(), QStringLiteral("Preset 2"));
    // Here a missing WBMODE_SET gives -1 and fails, so the line proves both that it was sent and
    // that it came after the capture.
    EXPECT_GT(FAdded.indexOf(QStringLiteral("WBMODE_SET")), FAdded.indexOf(QStringLiteral("WBPRECAPTURE")));
    EXPECT_EQ(AddedCount("LIVEVIEW_DISABLE"), 0);
    EXPECT_EQ(AddedCount("LIVEVIEW_ENABLE"), 0);
    EXPECT_FALSE(States().InState(gsCamBusy));
    EXPECT_TRUE(Window().isVisible());
}

TEST_F(CalibrateWBRecorded, EveryEndOfARunRestoresLiveViewOnlyWhenItWasOn)
{
    const struct
    {
        const char *failing; // the word the camera refuses, or none
        bool liveView;
        const char *status;
        bool wbSent;
    } cases[] = {
        {nullptr, false, "Success", true},        {nullptr, true, "Success", true},
        {"WBPRESET_SET", false, "Error", false},  {"WBPRESET_SET", true, "Error", false},
        {"WBPRECAPTURE", false, "Failed", false}, {"WBPRECAPTURE", true, "Failed", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.failing ? c.failing : "none") + (c.liveView ? " in live view" : ""));
        // Script results outlast a run, so both are reset before each case sets its own refusal.
        FScript->SetResult(QStringLiteral("WBPRESET_SET"), 0);
        FScript->SetResult(QStringLiteral("WBPRECAPTURE"), 0);
        if (c.failing)
            FScript->SetResult(QLatin1String(c.failing), 0x2002);
        Main().CamController->SetLiveViewEnabled(c.liveView);
        // Back to "Auto", or a success in an earlier case would leave "Preset 2" selected and hide
        // a missing or wrong change.
        Main().cbWBMode->setCurrentIndex(0);
        Window().cbPresets->setCurrentIndex(1);
        Settle();
        // Cleared after settling, so the counts cover this run alone. For WBPRECAPTURE refused in
        // live view they are one disable, one capture, one enable and no WBMODE_SET.
        FAdded.clear();
        RunCalibration();
        EXPECT_EQ(Window().lblStatus->text(), QLatin1String(c.status));
        EXPECT_EQ(AddedCount("LIVEVIEW_DISABLE"), c.liveView ? 1 : 0);
        EXPECT_EQ(AddedCount("LIVEVIEW_ENABLE"), c.liveView ? 1 : 0);
        // A null word becomes an empty string, so the cases without a failure expect one capture.
        // A refused preset ends the run before the capture is queued.
        EXPECT_EQ(AddedCount("WBPRECAPTURE"), QLatin1String(c.failing) == QLatin1String("WBPRESET_SET") ? 0 : 1);
        EXPECT_EQ(AddedCount("WBMODE_SET"), c.wbSent ? 1 : 0);
        EXPECT_EQ(Main().cbWBMode->currentText(), c.wbSent ? QStringLiteral("Preset 2") : QStringLiteral("Auto"));
        EXPECT_FALSE(Window().Running());
        Main().CamController->SetLiveViewEnabled(false);
    }
}

TEST_F(CalibrateWBRecorded, StartWithoutAPresetDoesNothing)
{
    Window().cbPresets->setCurrentIndex(-1);
    FAdded.clear();
    Window().btnStart->click();
    EXPECT_FALSE(States().InState(gsInCalibratingWBMode));
    EXPECT_FALSE(Window().Running());
    // Gives a wrongly queued command time to show up before the zero counts are checked.
    Settle();
    EXPECT_EQ(AddedCount("WBPRESET_SET"), 0);
    EXPECT_EQ(AddedCount("SESSIONMSG"), 0);
}

TEST_F(CalibrateWBRecorded, APresetTheWhiteBalanceListLacksLeavesItUnchanged)
{
    Window().cbPresets->setCurrentIndex(2);
    RunCalibration();
    EXPECT_EQ(Window().lblStatus->text(), QStringLiteral("Success"));
    EXPECT_EQ(Main().cbWBMode->currentText(), QStringLiteral("Auto"));
    EXPECT_EQ(AddedCount("WBMODE_SET"), 0);
}

TEST_F(CalibrateWBRecorded, ClosingTheWindowMidRunStillEndsCalibrationMode)
{
    // Holds the driver inside the capture, so the window is closed at a known point of the run and
    // not by luck of timing.
    FProbe->HoldOn(QStringLiteral("WBPRECAPTURE"));
    Window().cbPresets->setCurrentIndex(1);
    Window().btnStart->click();
    ASSERT_TRUE(vtest::WaitFor([this] { return FProbe->Held(); }));
    Window().btnClose->click();
    EXPECT_FALSE(Window().isVisible());
    // Closing hides the window but does not end the run; the mode stays on until the capture is
    // released and completes. The status label can still be read afterwards.
    EXPECT_TRUE(States().InState(gsInCalibratingWBMode));
    FProbe->Release();
    ASSERT_TRUE(vtest::WaitFor([] { return !States().InState(gsInCalibratingWBMode); }));
    EXPECT_FALSE(States().InState(gsCamBusy));
    EXPECT_EQ(Window().lblStatus->text(), QStringLiteral("Success"));
    EXPECT_EQ(Main().cbWBMode->currentText(), QStringLiteral("Preset 2"));
    // The camera controls come back with the state rules.
    EXPECT_TRUE(vtest::WaitFor([this] { return Main().cbWBMode->isEnabled(); }));
}

TEST_F(CalibrateWBRecorded, DisconnectingClosesTheWindow)
{
    ASSERT_TRUE(Window().isVisible());
    ASSERT_TRUE(vtest::ClickWhenEnabled(Main().btnDisconnect));
    ASSERT_TRUE(vtest::WaitFor([] { return States().InState(gsDisconnected); }));
    EXPECT_FALSE(Window().isVisible());
}

// The camera thread ends in the middle of a run (here its driver fails hard): no completion
// will come, and the run ends with the session instead of refusing every later start.
TEST_F(CalibrateWBRecorded, ASessionThatEndsMidRunEndsTheRun)
{
    FScript->ThrowOn(QStringLiteral("WBPRECAPTURE"));
    Window().cbPresets->setCurrentIndex(1);
    Window().btnStart->click();
    // Proves that a run was under way, so the later check that it ended means something.
    ASSERT_TRUE(Window().Running());
    ASSERT_TRUE(vtest::WaitFor([] { return States().InState(gsDisconnected); }));
    EXPECT_FALSE(Window().Running());
    EXPECT_FALSE(States().InState(gsInCalibratingWBMode));
    EXPECT_FALSE(States().InState(gsCamBusy));
    EXPECT_EQ(Window().lblStatus->text(), QStringLiteral("Failed"));
}

// ---- on the simulated Nikon D850 -----------------------------------------------------------

class CalibrateWBNikon : public CalibrateWB
{
protected:
    void SetUp() override
    {
        // No driver factory is set here, so the commands go to the staged Nikon simulator.
        Connect(ConvertBodyToString(brxNikonD850));
        Open();
    }
};

TEST_F(CalibrateWBNikon, TheCameraCalibratesTheChosenPresetAndRefusesOneItLacks)
{
    // The camera's six presets, the first selected unless the white-balance list shows one.
    ASSERT_EQ(Window().cbPresets->count(), 6);
    EXPECT_EQ(Window().cbPresets->itemText(5), QStringLiteral("Preset 6"));
    EXPECT_GE(Window().cbPresets->currentIndex(), 0);

    Window().cbPresets->setCurrentIndex(2);
    const QString before = Main().cbWBMode->currentText();
    // Gives -1 when the white-balance list lacks the preset. Both outcomes are accepted below: the
    // list follows the preset if it can, else it keeps its former text.
    const int inList = Main().cbWBMode->findText(QStringLiteral("Preset 3"));
    RunCalibration();
    EXPECT_EQ(Window().lblStatus->text(), QStringLiteral("Success"));
    EXPECT_TRUE(FCompleted.contains(QStringLiteral("WBPRESET_SET 2 ok"))) << FCompleted.join('/').toStdString();
    EXPECT_TRUE(FCompleted.contains(QStringLiteral("WBPRECAPTURE 0 ok")));
    if (inList >= 0) {
        EXPECT_EQ(Main().cbWBMode->currentText(), QStringLiteral("Preset 3"));
        EXPECT_TRUE(vtest::WaitFor([this] { return !FCompleted.filter(QStringLiteral("WBMODE_SET")).isEmpty(); }));
    } else {
        EXPECT_EQ(Main().cbWBMode->currentText(), before);
    }

    // A preset number the body does not have: the camera refuses it.
    Window().FillPresets(Presets + QStringList{"Preset 4", "Preset 5", "Preset 6", "Preset 9"}, 6, QString());
    ASSERT_EQ(Window().cbPresets->currentIndex(), 6);
    RunCalibration();
    EXPECT_EQ(Window().lblStatus->text(), QStringLiteral("Error"));
    EXPECT_TRUE(FCompleted.contains(QStringLiteral("WBPRESET_SET 6 failed"))) << FCompleted.join('/').toStdString();
    // FCompleted is not cleared between the runs: the one capture belongs to the first, and the
    // refused preset added none.
    EXPECT_EQ(FCompleted.filter(QStringLiteral("WBPRECAPTURE")).size(), 1);
}

} // namespace
