// Live view in the main window as the program starts it, on the staged Canon simulator:
// the Live View button brings the camera's frames onto the live-view frame's viewer, the
// frame's Close button ends live view, the monitor window mirrors the frames and keeps the
// user's wish across live-view sessions and restarts.

#include "camera/controller/brxTCamController.h"
#include "camera/core/brxTCommand.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/settings/TSettings.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/TsEdit.h"
#include "foundation/widgets/TsPanel.h"
#include "foundation/widgets/TsSpeedButton.h"
#include "foundation/widgets/brxTTrackBar.h"
#include "liveview/frame/TframeLiveView.h"
#include "liveview/gl/brxTGLLVDisplay.h"
#include "liveview/monitor/TfrmLiveViewMonitor.h"
#include "liveview/monitor/brxTBitmapView.h"
#include "liveview/overlays/BRXGR32OverlaySession.h"
#include "liveview/viewer/BRXGR32BitmapLayer.h"
#include "liveview/viewer/brxTImageViewer.h"
#include "platform/gfx32/TImgView32.h"
#include "tests/mainwindow/LiveViewMainWindowFixture.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaitFor.h"

#include <QAction>
#include <QDir>
#include <QListWidget>
#include <QTest>

#include <cmath>

namespace {

using vtest::LiveViewMainWindow;

TEST_F(LiveViewMainWindow, TheLiveViewButtonBringsTheCamerasFramesOntoTheViewerAndCloseEndsIt)
{
    TfrmMain &main = Main();
    TframeLiveView *frame = main.LiveViewFrame();
    ASSERT_NE(frame, nullptr) << "created with the window";
    EXPECT_EQ(frame->parentWidget(), main.pnlHOSTLiveView);
    EXPECT_EQ(TframeLiveView::Global(), frame);
    Connect();
    EXPECT_FALSE(frame->ZoomList().isEmpty()) << "the connect batch's zoom list reached the frame";
    EXPECT_TRUE(frame->Button(QStringLiteral("btnZoom0"))->isChecked());

    main.btnLiveView->click();
    ASSERT_TRUE(WaitFrames(3));
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(main.HostInFront(main.pnlHOSTLiveView)) << "the first frame brings live view to the front";
    EXPECT_EQ(frame->ZoomIndex(), 0);
    EXPECT_GE(AddedAt("LIVEVIEWZOOM_SET"), AddedAt("LIVEVIEW_ENABLE")) << "the zoom step follows live view on";
    // The GUI state rules reach the frame's header wherever it sits.
    EXPECT_TRUE(frame->Button(QStringLiteral("btnCloseLV"))->isEnabled());

    // What the viewer paints is the camera's picture, as decoded.
    brxTImageViewer *viewer = frame->ImageViewer();
    const QImage shot = vtest::GrabWidget(viewer->Image());
    const QImage picture = viewer->ImageLayer()->ImageBitmapOrig().Image();
    ASSERT_EQ(picture.size(), QSize(960, 640));
    const float scale = viewer->ImageLayer()->Scale();
    ASSERT_GT(scale, 0.0f);
    const int reach = int(std::ceil(1 / scale)) + 1;
    int checked = 0, matching = 0;
    for (int y = shot.height() / 8; y < shot.height(); y += shot.height() / 4)
        for (int x = shot.width() / 8; x < shot.width(); x += shot.width() / 4) {
            const QPoint at = viewer->ImageLayer()->GetScaledPoint(x, y);
            if (!QRect(QPoint(), picture.size()).contains(at))
                continue;
            ++checked;
            matching += vtest::PictureNear(shot, {x, y}, picture, at, reach) ? 1 : 0;
        }
    EXPECT_GE(checked, 8);
    // The frame counter may have moved between the paint and the look at the picture.
    EXPECT_GE(matching, checked - 2);

    // The frame's Close button ends live view: the camera leaves it, no request follows.
    QTest::mouseClick(frame->Button(QStringLiteral("btnCloseLV")), Qt::LeftButton);
    ASSERT_TRUE(vtest::WaitFor([this] { return Completed("LIVEVIEW_DISABLE") == 1; }));
    EXPECT_FALSE(main.CamController->LiveViewEnabled());
    EXPECT_FALSE(frame->isVisible());
    // The last picture stays, greyed.
    const QImage greyed = viewer->ImageLayer()->ImageBitmapOrig().Image();
    for (const QPoint p : {QPoint(100, 100), QPoint(480, 320), QPoint(800, 500)}) {
        const QColor c = greyed.pixelColor(p);
        EXPECT_TRUE(c.red() == c.green() && c.green() == c.blue()) << c.name().toStdString();
    }
    const int requests = Added("LIVEVIEWIMAGE_GET");
    main.CamController->NOP(0);
    ASSERT_TRUE(vtest::WaitFor([this] { return Completed("NOP") == 1; }));
    EXPECT_EQ(Added("LIVEVIEWIMAGE_GET"), requests);

    // On again: the frame comes back with the first frame.
    // The button is enabled again once the GUI state rules took the camera's end of live view.
    ASSERT_TRUE(vtest::WaitFor([&main] { return main.btnLiveView->isEnabled(); }));
    main.btnLiveView->click();
    ASSERT_TRUE(WaitFrames(2));
    EXPECT_TRUE(frame->isVisible());
}

TEST_F(LiveViewMainWindow, TheFocusButtonsTakeTheLayersTabsStepsOrTheirDefaults)
{
    Connect();
    Main().btnLiveView->click();
    ASSERT_TRUE(WaitFrames(1));
    TframeLiveView *frame = Main().LiveViewFrame();
    auto *coarse = new brxTTrackBar(&Main());
    coarse->setObjectName(QStringLiteral("tbLVFocusStepCoarse"));
    coarse->SetMinVal(2);
    coarse->SetMaxVal(999);
    coarse->SetVal(250);
    frame->btnLVFocusFarCoarseClick();
    EXPECT_TRUE(QueuedAs("LIVEVIEWFOCUSSTEP_SET", QStringLiteral("250")));
    // Without its bar, the fine step is the bar's default.
    frame->btnLVFocusNearFineClick();
    EXPECT_TRUE(QueuedAs("LIVEVIEWFOCUSSTEP_SET", QStringLiteral("-50")));
    EXPECT_TRUE(QueuedAs("LIVEVIEWFOCUSDRIVE_SET", QStringLiteral("Near -50")));
    delete coarse;
}

TEST_F(LiveViewMainWindow, SessionMessagesShowOnTheViewer)
{
    Connect();
    Main().btnLiveView->click();
    ASSERT_TRUE(WaitFrames(1));
    BRXGR32OverlaySession *messages = Main().LiveViewFrame()->ImageViewer()->SessionLayer();
    Main().CamController->SessionMsg(0, QStringLiteral("Capturing..."), -1);
    ASSERT_TRUE(vtest::WaitFor([messages] { return messages->Msg() == QStringLiteral("Capturing..."); }));
    Main().CamController->SessionMsg(0, QString(), -1);
    EXPECT_TRUE(vtest::WaitFor([messages] { return messages->Msg().isEmpty(); }));
}

TEST_F(LiveViewMainWindow, TheMonitorMirrorsFramesAndKeepsTheUsersWish)
{
    TfrmMain &main = Main();
    TfrmLiveViewMonitor *monitor = main.LiveViewMonitor();
    ASSERT_NE(monitor, nullptr) << "created hidden by the start-up timer";
    EXPECT_FALSE(monitor->isVisible());
    Connect();

    // Without the wish, frames do not bring it.
    main.btnLiveView->click();
    ASSERT_TRUE(WaitFrames(2));
    EXPECT_FALSE(monitor->isVisible());

    // The menu item: the next frame shows it, with the viewer's picture.
    main.MenuItem(QStringLiteral("mnuLiveViewMonitor"))->trigger();
    ASSERT_TRUE(WaitFrames(2));
    ASSERT_TRUE(monitor->isVisible());
    EXPECT_EQ(monitor->geometry().size(), QSize(400, 400)) << "first placement";
    brxTBitmapView *view = monitor->ivMonitor();
    const QImage shot = vtest::GrabWidget(view);
    const QImage mirrored = view->Bitmap().Image();
    ASSERT_FALSE(mirrored.isNull());
    int checked = 0, matching = 0;
    for (int y = shot.height() / 8; y < shot.height(); y += shot.height() / 4)
        for (int x = shot.width() / 8; x < shot.width(); x += shot.width() / 4) {
            const QPoint at(x * mirrored.width() / shot.width(), y * mirrored.height() / shot.height());
            ++checked;
            matching += vtest::PictureNear(shot, {x, y}, mirrored, at, 2) ? 1 : 0;
        }
    EXPECT_GE(matching, checked - 2);

    // Closed by the user, it stays away from the following frames.
    monitor->close();
    EXPECT_FALSE(main.Settings()->FfrmMonitorVisible);
    ASSERT_TRUE(WaitFrames(2));
    EXPECT_FALSE(monitor->isVisible());

    // Live view off hides it, the wish stays; on again brings it back with the first frame.
    main.MenuItem(QStringLiteral("mnuLiveViewMonitor"))->trigger();
    ASSERT_TRUE(WaitFrames(1));
    ASSERT_TRUE(monitor->isVisible());
    main.LiveViewFrame()->btnCloseLVClick();
    ASSERT_TRUE(vtest::WaitFor([this] { return Completed("LIVEVIEW_DISABLE") == 1; }));
    EXPECT_FALSE(monitor->isVisible());
    EXPECT_TRUE(main.Settings()->FfrmMonitorVisible);
    main.btnLiveView->click();
    ASSERT_TRUE(WaitFrames(1));
    EXPECT_TRUE(monitor->isVisible());

    // The wish is kept across a restart.
    ASSERT_TRUE(CloseTwoPass());
    RestartProgram();
    EXPECT_TRUE(Main().Settings()->FfrmMonitorVisible);
}

TEST_F(LiveViewMainWindow, ASavedLiveViewPictureIsFiledAsAJpegCaptureOnlyWhenAFrameWasKept)
{
    vtest::TempFolder captures;
    TfrmMain &main = Main();
    Connect();
    main.edtFolder->setText(captures.Path());
    const auto files = [&captures] { return QDir(captures.Path()).entryList(QDir::Files); };

    // Nothing kept yet: nothing filed (an empty file would pass for a capture).
    main.CamController->LiveViewImageSave(0, -1);
    ASSERT_TRUE(vtest::WaitFor([this] { return Completed("LIVEVIEWIMAGESAVE") == 1; }));
    EXPECT_TRUE(files().isEmpty()) << files().join(QLatin1Char(',')).toStdString();

    main.WorkflowTabs().FLVImageSave = true;
    main.btnLiveView->click();
    ASSERT_TRUE(WaitFrames(2));
    ASSERT_EQ(main.FLVImage.size(), QSize(960, 640)) << "each frame is kept";
    main.CamController->LiveViewImageSave(0, -1);
    // The capture, and beside it the frame as any capture in live view gets it.
    const QStringList expected{QStringLiteral("000000.jpg"), QStringLiteral("000000.lvbmp")};
    ASSERT_TRUE(vtest::WaitFor([&] { return files() == expected; })) << files().join(u',').toStdString();
    const QImage picture(QDir(captures.Path()).filePath(expected[0]));
    EXPECT_EQ(picture.size(), QSize(960, 640));
}

TEST_F(LiveViewMainWindow, WorkflowsThatBeganInLiveViewTurnItBackOnWithOneFrameLoop)
{
    TfrmMain &main = Main();
    Connect();
    main.Settings()->FFocusStackLVTogglePadding = 100;
    int worst = 0;
    QObject::connect(main.CamController, &brxTCamController::OnCommandUpdate, [this, &worst](auto, brxTCommand *) {
        worst = std::max(worst, Added("LIVEVIEWIMAGE_GET") - Completed("LIVEVIEWIMAGE_GET"));
    });
    const struct
    {
        int FBatch;
        bool TfrmMain::*FFlag;
        bool FStartedInLiveView;
    } cases[] = {
        {17, &TfrmMain::FTLStartedInLiveView, false},
        {41, &TfrmMain::FHDRStartedInLiveView, false},
        {17, &TfrmMain::FTLStartedInLiveView, true},
        {41, &TfrmMain::FHDRStartedInLiveView, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "batch " << c.FBatch << (c.FStartedInLiveView ? " from live view" : ""));
        FAdded.clear();
        FCompleted.clear();
        main.*c.FFlag = c.FStartedInLiveView;
        main.CamController->BatchBegin(c.FBatch);
        main.CamController->BatchEnd(c.FBatch);
        main.CamController->NOP(0);
        ASSERT_TRUE(vtest::WaitFor([this] { return Completed("NOP") == 1; }));
        if (!c.FStartedInLiveView) {
            EXPECT_EQ(Added("LIVEVIEW_ENABLE"), 0);
            continue;
        }
        ASSERT_TRUE(WaitFrames(3));
        EXPECT_GT(AddedAt("LIVEVIEW_ENABLE"), AddedAt("BATCH_END"));
        EXPECT_GT(AddedAt("PAUSE"), AddedAt("LIVEVIEW_ENABLE"));
        EXPECT_GT(AddedAt("LIVEVIEWIMAGE_GET"), AddedAt("PAUSE")) << "frames after the pause";
        EXPECT_EQ(worst, 1);
        main.*c.FFlag = false;
        main.LiveViewClose();
        ASSERT_TRUE(vtest::WaitFor([this] { return Completed("LIVEVIEW_DISABLE") == 1; }));
    }
}

TEST_F(LiveViewMainWindow, ACancelledHDRSeriesThatBeganInLiveViewEndsThroughLiveViewOn)
{
    TfrmMain &main = Main();
    Connect();
    main.Settings()->FFocusStackLVTogglePadding = 100;
    States().AddState(gsCamBusy);
    States().AddState(gsInProcessBracketingCapture);
    main.FHDRStartedInLiveView = true;
    main.CamController->Cancel(-1);
    ASSERT_TRUE(WaitFrames(1));
    EXPECT_FALSE(States().InState(gsInProcessBracketingCapture)) << "ended by the LIVEVIEW_ENABLE answer";
    EXPECT_FALSE(States().InState(gsCamBusy));
}

TEST_F(LiveViewMainWindow, TheStackCounterCountsOnlyWhileAStackRunsAndTheHDRListTakesEverySpeed)
{
    TfrmMain &main = Main();
    auto *available = new QListWidget(&main);
    available->setObjectName(QStringLiteral("lbHDRAvailable"));
    Connect();
    // Filled by the shutter-speed list of the connect batch: every speed, then bulb.
    ASSERT_GT(main.cbShutterSpeed->count(), 1);
    ASSERT_EQ(available->count(), main.cbShutterSpeed->count() + 1);
    EXPECT_EQ(available->item(0)->text(), main.cbShutterSpeed->itemText(0));
    EXPECT_EQ(available->item(available->count() - 1)->text(), QStringLiteral("Bulb"));

    const auto count = [this, &main](int AValue) {
        const int from = Completed("COUNTERINCBY");
        main.CamController->CounterIncBy(0, AValue, -1);
        return vtest::WaitFor([this, from] { return Completed("COUNTERINCBY") > from; });
    };
    ASSERT_TRUE(count(3));
    EXPECT_EQ(main.StackNum(), 0) << "no stack runs";
    States().AddState(gsInProcessStackingCapture);
    ASSERT_TRUE(count(3));
    EXPECT_EQ(main.StackNum(), 6) << "the camera's count";
    main.CamController->CounterClear(0, -1);
    ASSERT_TRUE(vtest::WaitFor([this] { return Completed("COUNTERCLEAR") == 1; }));
    EXPECT_EQ(main.StackNum(), 0);
    States().RemoveState(gsInProcessStackingCapture);
}

} // namespace
