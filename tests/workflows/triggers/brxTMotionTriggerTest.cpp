// The motion trigger on a live-view frame (software viewer) fed synthetic camera frames:
// a grey scene with a dark block that moves inside the drawn target. The detector runs on
// a fake clock; the trigger's timers' ends are run by hand.
#include "camera/core/brxTCommand.h"
#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/widgets/TsCheckBox.h"
#include "foundation/widgets/brxTColorTrackBar.h"
#include "foundation/widgets/brxTTrackBar.h"
#include "liveview/frame/TframeLiveView.h"
#include "liveview/motion/BRXGR32OverlayMotionDetect.h"
#include "liveview/viewer/brxTImageViewer.h"
#include "tests/liveview/frame/LiveViewFrameRig.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/WaitFor.h"
#include "tests/workflows/triggers/TriggerRig.h"
#include "workflows/triggers/brxTMotionTrigger.h"
#include "workflows/triggers/brxTTriggerLog.h"
#include "workflows/triggers/brxTTriggerReaction.h"

#include <QComboBox>
#include <QSpinBox>
#include <QPainter>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The frame's host hands the motion trigger on, as the main window does.
class TMotionFrameHost : public vtest::TLiveViewHostDouble
{
public:
    void DoTriggerMotion() override
    {
        ++MotionTriggers;
        if (Motion)
            Motion->DoTriggerMotion();
    }
    brxTMotionTrigger *Motion = nullptr;
};

const QRect Target(600, 300, 240, 200); // frame pixels

class MotionTrigger : public ::testing::Test
{
protected:
    MotionTrigger()
    {
        BRXTGuiStateManager::CreateGlobal();
        auto camera = std::make_unique<vtest::TRecordingLiveViewCamera>();
        FFrame = std::make_unique<TframeLiveView>(FFrameHost, std::move(camera));
        FFrame->resize(1000, 720);
        FFrame->Init();
        // Laid out and shown, so the viewer paints its layers.
        FFrame->show();
        FHost.Frame = FFrame.get();
        FMotion = new brxTMotionTrigger(FHost, &FTab);
        FFrameHost.Motion = FMotion;
        Layer()->MotionDetectHistory().SetClock([this] { return FNow; });
        FMotion->InitMotionTriggerTab();
    }
    ~MotionTrigger() override
    {
        FFrameHost.Motion = nullptr;
        delete FMotion;
        FFrame.reset();
        BRXTGuiStateManager::DestroyGlobal();
    }

    BRXGR32OverlayMotionDetect *Layer() const { return FFrame->ImageViewer()->MotionDetectLayer(); }

    // A grey scene with a dark block at AX inside the target's band.
    void ShowFrame(int AX)
    {
        QImage image(960, 640, QImage::Format_RGB32);
        image.fill(QColor(150, 150, 150));
        QPainter painter(&image);
        painter.fillRect(QRect(AX, Target.top() + 60, 60, 60), QColor(20, 20, 20));
        painter.end();
        FNow += 100;
        brxTCommand cmd;
        cmd.FCommand = QStringLiteral("LIVEVIEWIMAGE_GET");
        cmd.FCommandStatus = brxComplete;
        cmd.FLiveViewImage = vtest::HandMadeFrame(image);
        FFrame->Load(cmd);
        vtest::GrabWidget(FFrame->ImageViewer());
    }

    // Detection on with settings that see one moved tile, the target drawn, the hold-off
    // after the switch passed.
    void Detect()
    {
        FMotion->Bar("tbTriggerMotionDots")->SetVal(1);
        FMotion->Bar("tbTriggerMotionSensitivity")->SetVal(1);
        FMotion->Bar("tbTriggerMotionSize")->SetVal(20);
        FMotion->Bar("tbMotionBufferAge")->SetVal(3000);
        ShowFrame(Target.left() + 10);
        FMotion->cbTriggerMotionEnable->setChecked(true);
        ASSERT_TRUE(Layer()->Enabled());
        for (const QPoint corner : {Target.topLeft(), Target.topRight(), Target.bottomRight(), Target.bottomLeft()})
            Layer()->AddTargetPoint(corner);
        ShowFrame(Target.left() + 10);
        FNow += BRXGR32OverlayMotionDetect::ClearingDelayMs + 1;
        ShowFrame(Target.left() + 10);
    }
    // Moves the block until the trigger's log gets a line; false after 20 frames.
    bool MoveUntilLogged()
    {
        const qsizetype lines = Log().size();
        for (int step = 0; step < 20; ++step) {
            FX = FX == Target.left() + 10 ? Target.left() + 120 : Target.left() + 10;
            ShowFrame(FX);
            if (Log().size() > lines)
                return true;
        }
        return false;
    }
    QStringList Log() const { return FMotion->Reaction().memLog->Lines(); }

    qint64 FNow = 500000;
    int FX = Target.left() + 10;
    QWidget FTab;
    vtest::TTriggerHostDouble FHost;
    TMotionFrameHost FFrameHost;
    std::unique_ptr<TframeLiveView> FFrame;
    brxTMotionTrigger *FMotion = nullptr;
};

TEST_F(MotionTrigger, ABlockMovingInTheTargetRunsTheActionAndTheResetClearsTheHistory)
{
    ASSERT_TRUE(vtest::SelectAction(FMotion->Reaction().cbAction, QStringLiteral("Shoot")));
    // The longest reset, so the real timer never ends while frames are painted; its end
    // is run by hand below.
    FMotion->Reaction().spnActionReset->setValue(65);
    ASSERT_NO_FATAL_FAILURE(Detect());
    FMotion->Reaction().cbActionEnable->setChecked(true);
    ASSERT_TRUE(MoveUntilLogged());
    EXPECT_EQ(FHost.Executed, QList<int>{3});
    EXPECT_EQ(Log(), (QStringList{"Action: Resetting...", "Action: Shoot", "Trigger"}));

    // Held off: further motion runs nothing and logs nothing.
    EXPECT_FALSE(MoveUntilLogged());
    EXPECT_GT(FFrameHost.MotionTriggers, 1) << "the detector kept firing meanwhile";
    EXPECT_EQ(FHost.Executed.size(), 1);

    // The reset clears the detector's history, which silences it for its clearing delay.
    FMotion->Reaction().tmrResetTimer();
    EXPECT_EQ(Log().first(), QStringLiteral("Action: Ready"));
    EXPECT_TRUE(Layer()->InHoldOff());
    EXPECT_EQ(Layer()->Hits(), 0);
    const int fired = FFrameHost.MotionTriggers;
    FX = Target.left() + 120;
    ShowFrame(Target.left() + 10);
    EXPECT_EQ(FFrameHost.MotionTriggers, fired);
    FNow += BRXGR32OverlayMotionDetect::ClearingDelayMs + 1;
    ASSERT_TRUE(MoveUntilLogged());
    EXPECT_EQ(FHost.Executed, (QList<int>{3, 3}));
}

TEST_F(MotionTrigger, MotionOutsideTheTargetDoesNothing)
{
    ASSERT_NO_FATAL_FAILURE(Detect());
    Layer()->Clear();
    for (const QPoint corner : {QPoint(50, 50), QPoint(250, 50), QPoint(250, 200), QPoint(50, 200)})
        Layer()->AddTargetPoint(corner);
    EXPECT_FALSE(MoveUntilLogged());
    EXPECT_EQ(FFrameHost.MotionTriggers, 0);
}

TEST_F(MotionTrigger, SwitchingDetectionUnchecksTheActionAndSwapsTheStates)
{
    BRXGuiStateManager()->AddState(gsTriggerMotionInActive);
    for (const bool on : {true, false}) {
        FMotion->Reaction().cbActionEnable->setChecked(true);
        FMotion->cbTriggerMotionEnable->setChecked(on);
        EXPECT_FALSE(FMotion->Reaction().cbActionEnable->isChecked());
        EXPECT_EQ(Layer()->Enabled(), on);
        EXPECT_EQ(BRXGuiStateManager()->InState(gsTriggerMotionActive), on);
        EXPECT_EQ(BRXGuiStateManager()->InState(gsTriggerMotionInActive), !on);
    }
}

TEST_F(MotionTrigger, DetectorSettingsReachTheLayerPerTheTable)
{
    const struct
    {
        const char *FBar;
        float FValue;
        std::function<int(const BRXGR32OverlayMotionDetect &)> FRead;
    } cases[] = {
        {"tbTriggerMotionDots", 42.0f, [](const auto &L) { return L.TriggerDots(); }},
        {"tbTriggerMotionLightingAdjustment", 77.0f, [](const auto &L) { return L.FilterTweak(); }},
        {"tbTriggerMotionSensitivity", 123.0f, [](const auto &L) { return int(L.Sensitivity()); }},
        {"tbTriggerMotionSize", 33.0f, [](const auto &L) { return L.DotSize(); }},
        {"tbTriggerMotionOpacity", 99.0f, [](const auto &L) { return L.Opacity(); }},
        {"tbMotionBufferAge", 2500.0f, [](const auto &L) { return L.MaxBufferAgeMS(); }},
    };
    for (const auto &c : cases) {
        FMotion->Bar(c.FBar)->SetVal(c.FValue);
        EXPECT_EQ(c.FRead(*Layer()), int(c.FValue)) << c.FBar;
    }
    // Red as a TColor (blue in the high byte) becomes the bar's nearest red, red in ARGB.
    FMotion->colTriggerMotionColor->SetSelectedColor(0x000000FF);
    FMotion->colTriggerMotionColorSelected();
    const delphi::TColor picked = FMotion->colTriggerMotionColor->SelectedColor();
    EXPECT_EQ(RedComponent(Layer()->Color()), int(picked & 0xFF));
    EXPECT_EQ(BlueComponent(Layer()->Color()), int((picked >> 16) & 0xFF));
    EXPECT_GT(RedComponent(Layer()->Color()), BlueComponent(Layer()->Color()) + 100);
    FMotion->cbTriggerMotionEdit->setChecked(true);
    FMotion->cbTriggerMotionEditClick();
    EXPECT_TRUE(Layer()->EditingTarget());
    FMotion->cbTriggerMotionShowFilter->setChecked(true);
    FMotion->cbTriggerMotionShowFilterClick();
    EXPECT_TRUE(Layer()->ShowFilter());
    Layer()->AddTargetPoint({1, 1});
    FMotion->btnTriggerMotionClearClick();
    EXPECT_TRUE(Layer()->TargetPoints().isEmpty());

    // While the program starts up only the dots and the filter switch get through.
    BRXGuiStateManager()->AddState(gsStartingUp);
    // The bars hold back a second report while one was sent within their flood interval.
    ASSERT_TRUE(vtest::WaitFor([&] { return !FMotion->Bar("tbTriggerMotionDots")->FloodPending(); }));
    ASSERT_TRUE(vtest::WaitFor([&] { return !FMotion->Bar("tbTriggerMotionSize")->FloodPending(); }));
    FMotion->Bar("tbTriggerMotionDots")->SetVal(7);
    FMotion->Bar("tbTriggerMotionSize")->SetVal(50);
    EXPECT_EQ(Layer()->TriggerDots(), 7);
    EXPECT_EQ(Layer()->DotSize(), 33);
}

TEST_F(MotionTrigger, WithoutALiveViewFrameSettingsChangeNothing)
{
    FHost.Frame = nullptr;
    FMotion->Bar("tbTriggerMotionDots")->SetVal(9);
    FMotion->btnTriggerMotionClearClick();
    FMotion->cbTriggerMotionEnable->setChecked(true);
    EXPECT_NE(Layer()->TriggerDots(), 9);
    EXPECT_FALSE(Layer()->Enabled());
}

} // namespace
