// Every action of the table on the program's own windows: the controls and handlers each
// row names exist on the real main window and live-view frame, and with live view on the
// simulated 5D Mark IV every live-view action, run through the dispatcher as a trigger
// runs it, queues its camera command or changes its state.

#include "camera/controller/brxTCamController.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/settings/TSettings.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsEdit.h"
#include "foundation/widgets/TsSpeedButton.h"
#include "liveview/frame/TframeLiveView.h"
#include "liveview/overlays/BRXGR32OverlayHistogram.h"
#include "liveview/viewer/brxTImageViewer.h"
#include "mainwindow/frmmain/brxTMainActions.h"
#include "tests/mainwindow/LiveViewMainWindowFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaitFor.h"
#include "workflows/actions/brxActionCatalogue.h"
#include "workflows/actions/brxTActionTargets.h"
#include "workflows/actions/brxTNamedTargets.h"

#include <functional>

namespace {

class EveryActionOnTheRealWindow : public vtest::LiveViewMainWindow
{
protected:
    brxTMainActions &Actions() const { return *Main().Actions(); }

    // Live view on, its first frames shown, the header's buttons enabled.
    void StartLiveView()
    {
        Main().edtFolder->setText(FCaptures.Path());
        ASSERT_NO_FATAL_FAILURE(Connect());
        ASSERT_TRUE(vtest::ClickWhenEnabled(Main().btnLiveView));
        ASSERT_TRUE(WaitFrames(2));
    }

    // Whether a command AWord was queued since the first AFrom commands, its readable
    // text beginning with AReadable (any text when null).
    ::testing::AssertionResult QueuedSince(qsizetype AFrom, const char *AWord, const char *AReadable)
    {
        const auto found = [&] {
            for (qsizetype i = AFrom; i < FAdded.size(); ++i)
                if (FAdded[i] == QLatin1String(AWord) &&
                    (!AReadable || FAddedReadable[i].startsWith(QLatin1String(AReadable))))
                    return true;
            return false;
        };
        if (vtest::WaitFor(found))
            return ::testing::AssertionSuccess();
        QStringList queued = FAdded.mid(AFrom);
        queued.removeAll(QStringLiteral("LIVEVIEWIMAGE_GET"));
        return ::testing::AssertionFailure() << AWord << " \"" << (AReadable ? AReadable : "") << "...\" not queued; queued besides frames: "
                                             << queued.join(u',').toStdString();
    }

    // As a user would act: once the action's controls are enabled and the camera has
    // taken the last AF-area move.
    void WaitReady(int AId)
    {
        TfrmMain &main = Main();
        const brxTActionRow *row = brxActionRow(AId);
        ASSERT_NE(row, nullptr);
        for (const brxTActionRequirement &requirement : row->FRequires) {
            if (requirement.FKind != brxTActionRequirement::Enabled)
                continue;
            QObject *control = brxTNamedTargets::Control(Actions().Window(requirement.FWindow), requirement.FControl);
            ASSERT_TRUE(vtest::WaitFor([control] { return brxTNamedTargets::IsEnabled(control); }))
                << requirement.FControl;
        }
        // "LV - Toggle" needs the button of the way it goes.
        if (row->FSteps[0].FKind == brxTActionStep::ToggleLiveView) {
            ASSERT_TRUE(vtest::WaitFor([&main] {
                return main.CamController->LiveViewEnabled()
                           ? main.LiveViewFrame()->Button(QStringLiteral("btnCloseLV"))->isEnabled()
                           : main.btnLiveView->isEnabled();
            }));
        }
        ASSERT_TRUE(vtest::WaitFor([&main] { return !main.CamController->InLiveViewPanning(); }));
    }

    vtest::TempFolder FCaptures;
};

TEST_F(EveryActionOnTheRealWindow, RowsNameOnlyControlsAndHandlersTheWindowsHave)
{
    const brxTMainActions &host = Actions();
    ASSERT_NE(host.MainForm(), nullptr);
    ASSERT_NE(host.LiveViewFrame(), nullptr) << "the frame is created with the window";
    // Every window the rows name exists on the real main window, the image browser's frame
    // included, and each is checked against every row by the same code.
    const struct
    {
        brxTActionWindow FWindow;
        const char *FWhat;
    } windows[] = {
        {brxTActionWindow::Main, "the main window"},
        {brxTActionWindow::LiveView, "the live-view frame"},
        {brxTActionWindow::Browser, "the image browser"},
    };
    for (const auto &window : windows) {
        SCOPED_TRACE(window.FWhat);
        ASSERT_NE(host.Window(window.FWindow), nullptr);
        EXPECT_EQ(brxTActionTargets::Missing(host, window.FWindow), QStringList());
    }
}

TEST_F(EveryActionOnTheRealWindow, LiveViewActionsRunOnTheFrameWithLiveViewOn)
{
    ASSERT_NO_FATAL_FAILURE(StartLiveView());
    TfrmMain &main = Main();
    TframeLiveView *frame = main.LiveViewFrame();
    ASSERT_NE(frame, nullptr);
    const auto down = [frame](const char *AButton) { return frame->Button(QLatin1String(AButton))->isChecked(); };

    using TEffect = std::function<bool()>;
    const struct
    {
        int FId;
        const char *FCommand;  // the camera command it queues; null: none
        const char *FReadable; // the beginning of that command's readable text; null: any
        TEffect FState;        // the state it leaves; null: none to look at
    } cases[] = {
        {44, "LIVEVIEWCONTRASTAF_START", nullptr, nullptr},
        {45, "LIVEVIEWFOCUSDRIVE_SET", "Near -", nullptr},
        {46, "LIVEVIEWFOCUSDRIVE_SET", "Near -", nullptr},
        {47, "LIVEVIEWFOCUSDRIVE_SET", "Far ", nullptr},
        {48, "LIVEVIEWFOCUSDRIVE_SET", "Far ", nullptr},
        {49, "SHOOTNOAF", nullptr, nullptr},
        // Zoom 1 is down since live view started: the others first, then back to it.
        {51, "LIVEVIEWZOOM_SET", nullptr, [frame] { return frame->ZoomIndex() == 1; }},
        {52, "LIVEVIEWZOOM_SET", nullptr, [frame] { return frame->ZoomIndex() == 2; }},
        {53, "LIVEVIEWZOOM_SET", nullptr, [frame] { return frame->ZoomIndex() == 3; }},
        {50, "LIVEVIEWZOOM_SET", nullptr, [frame] { return frame->ZoomIndex() == 0; }},
        {54, "LIVEVIEWCONTRASTAFAREA_SET", nullptr, nullptr},
        {55, "LIVEVIEWCONTRASTAFAREA_SET", nullptr, nullptr},
        {56, "LIVEVIEWCONTRASTAFAREA_SET", nullptr, nullptr},
        {57, "LIVEVIEWCONTRASTAFAREA_SET", nullptr, nullptr},
        {58, nullptr, nullptr, [frame, down] { return down("btnHideAll") && frame->ImageViewer()->HideLayers(); }},
        {80, nullptr, nullptr,
         [frame, down] { return down("btnLVHistogram") && frame->ImageViewer()->HistLayer()->Enabled(); }},
        {59, "LIVEVIEWDOFPREVIEW_SET", "Enable", [down] { return down("btnDOFPreview"); }},
        {60, nullptr, nullptr, [&main] { return main.Settings()->FfrmMonitorVisible; }},
        {61, "RECORDMOVIE_BEGIN", nullptr, [] { return States().InState(gsRecordingMovie); }},
        {62, "RECORDMOVIE_END", nullptr, [] { return States().InState(gsRecordingMovieNot); }},
        {63, "RECORDMOVIE_BEGIN", nullptr, [] { return States().InState(gsRecordingMovie); }},
        {63, "RECORDMOVIE_END", nullptr, [] { return States().InState(gsRecordingMovieNot); }},
        {42, "LIVEVIEW_DISABLE", nullptr, [&main] { return !main.CamController->LiveViewEnabled(); }},
        // "LV - Toggle" opens live view when it is off and closes it when it is on.
        {43, "LIVEVIEW_ENABLE", nullptr, [&main] { return main.CamController->LiveViewEnabled(); }},
        {43, "LIVEVIEW_DISABLE", nullptr, [&main] { return !main.CamController->LiveViewEnabled(); }},
    };
    ASSERT_FALSE(main.Settings()->FfrmMonitorVisible);
    for (const auto &c : cases) {
        SCOPED_TRACE(ActionIdToCaption(c.FId).toStdString());
        ASSERT_NO_FATAL_FAILURE(WaitReady(c.FId));
        const qsizetype from = FAdded.size();
        EXPECT_TRUE(Actions().ExecuteActionId(c.FId)) << "refused: a handler or control was not found";
        if (c.FCommand) {
            EXPECT_TRUE(QueuedSince(from, c.FCommand, c.FReadable));
        }
        if (c.FState) {
            EXPECT_TRUE(vtest::WaitFor(c.FState));
        }
    }
}

} // namespace
