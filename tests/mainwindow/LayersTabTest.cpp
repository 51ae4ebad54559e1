// The main window's live-view "Layers" tab on a real live-view frame: each handler and the
// layer it sets, the partner bars, the copy-stand rule, a grid in the viewer's pixels, and
// ISO pinning on the staged simulated camera (the software viewer's bar and the GPU
// panel's brightness slider).

#include "camera/controller/brxTCamController.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/settings/TSettings.h"
#include "foundation/widgets/TsButton.h"
#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/TsEdit.h"
#include "foundation/widgets/TsLabel.h"
#include "foundation/widgets/TsSpeedButton.h"
#include "foundation/widgets/TsTabSheet.h"
#include "foundation/widgets/brxTCollapsibleColumn.h"
#include "foundation/widgets/brxTCollapsibleContainer.h"
#include "foundation/widgets/brxTColorTrackBar.h"
#include "foundation/widgets/brxTTrackBar.h"
#include "liveview/frame/TframeLiveView.h"
#include "liveview/glpanel/brxTGLLVDisplayProperties.h"
#include "liveview/overlays/BRXGR32OverlayEdges.h"
#include "liveview/overlays/BRXGR32OverlayFocus.h"
#include "liveview/overlays/BRXGR32OverlayFocusPad.h"
#include "liveview/overlays/BRXGR32OverlayGrid.h"
#include "liveview/overlays/BRXGR32OverlayHistogramInner.h"
#include "liveview/overlays/BRXGR32OverlayHistogramOuter.h"
#include "liveview/overlays/BRXGR32OverlayOnionSkin.h"
#include "liveview/overlays/BRXGR32OverlaySession.h"
#include "liveview/overlays/BRXGR32OverlayVirtHorizon.h"
#include "liveview/viewer/BRXGR32BitmapLayer.h"
#include "liveview/viewer/brxTImageViewer.h"
#include "mainwindow/frmmain/brxTLayersTab.h"
#include "platform/gfx32/TImgView32.h"
#include "tests/camera/canon/brxTEdsdkDial.h"
#include "tests/liveview/frame/LiveViewFrameRig.h"
#include "tests/mainwindow/MainWindowFixture.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaitFor.h"

#include <QApplication>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Drives the tab's named controls inside the running main window and reads the outcome from the
// viewer's layers, from grabbed pixels or from the simulated camera. LayersTab starts the program;
// a test then calls OpenFrame before it uses Viewer(), which dereferences FFrame. Tick, Slide,
// Pick and Colour act on the widgets, and ShowFrame supplies the picture the layers are drawn
// over. ConnectedLayersTab replaces the start with one that connects a camera, and ISOPinning
// builds on it with a dial that reads the ISO back from that camera.
constexpr delphi::TColor Orange = delphi::RGB(255, 128, 0);
// The expected value of a case that sets a colour: the colour the bar holds.
constexpr qint64 HeldColour = -1;

// The helpers from Tick on are public because the handler cases are free lambdas that receive a
// LayersTab reference. Held passes a colour from such a lambda back to the comparison.
class LayersTab : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        StartProgram();
        RunStartupTimer();
    }

    brxTLayersTab &Tab() const { return Main().LayersTab(); }
    // The main window's live-view frame, on the software viewer, showing AImage.
    void OpenFrame(const QImage &AImage = QImage())
    {
        // Has the window make the frame and put it in place. It also brings a new one after a test
        // has deleted the first.
        Main().AdjustLiveView();
        FFrame = Main().LiveViewFrame();
        ASSERT_NE(FFrame, nullptr);
        if (!AImage.isNull())
            ShowFrame(AImage);
    }
    void ShowFrame(const QImage &AImage) { ShowFrame(vtest::HandMadeFrame(AImage)); }
    void ShowFrame(const brxTCamLiveViewImage &AFrame)
    {
        // Hands the frame a command already marked complete, so a picture arrives without a
        // connected camera. Load has to accept it, or the tests would look at an older picture.
        brxTCommand cmd;
        cmd.FCommand = QStringLiteral("LIVEVIEWIMAGE_GET");
        cmd.FCommandStatus = brxComplete;
        cmd.FLiveViewImage = AFrame;
        ASSERT_TRUE(FFrame->Load(cmd));
    }
    brxTImageViewer &Viewer() const { return *FFrame->ImageViewer(); }

public:
    // What a user does to a control: the change reaches its handler as it does on screen.
    void Tick(const char *AName, bool AChecked) const { Tab().CheckBox(QLatin1String(AName))->setChecked(AChecked); }
    void Slide(const char *AName, float AValue) const { Tab().TrackBar(QLatin1String(AName))->SetVal(AValue); }
    void Pick(const char *AName, int AIndex) const
    {
        // Qt emits activated only for a user's choice, not for setCurrentIndex, so the signal is
        // sent by hand after the index has changed.
        QComboBox *combo = Tab().Combo(QLatin1String(AName));
        combo->setCurrentIndex(AIndex);
        Q_EMIT combo->activated(AIndex);
    }
    // A colour bar takes its gradient's colour nearest AColor: Held is what the layers get.
    void Colour(const char *AName, delphi::TColor AColor)
    {
        brxTColorTrackBar *bar = Tab().ColorBar(QLatin1String(AName));
        bar->SetSelectedColor(AColor);
        // Read back from the bar, not taken from AColor, since the gradient may hold only a near
        // colour. Alpha 255 makes it the opaque value the layers are compared with.
        Held = delphi::ColorToArgb(bar->SelectedColor(), 255);
        // A colour the bar shows already brings no report: the handler runs as profile apply runs it.
        Main().RunLayersHandler(QLatin1String(AName) + QStringLiteral("Selected"));
    }
    // Holds the colour of the latest Colour call, so it must be compared before another colour
    // case runs.
    TColor32 Held = 0;

protected:
    // The window owns the frame; the guarded pointer turns null if the frame is destroyed.
    QPointer<TframeLiveView> FFrame;
};

QImage Uniform(int AWidth, int AHeight, QRgb AColor)
{
    QImage image(AWidth, AHeight, QImage::Format_RGB32);
    image.fill(AColor);
    return image;
}

// One handler: what the user does and the layer property that must follow.
struct THandlerCase
{
    // Name only labels a failure, so that a broken row of the table can be told from the others.
    const char *Name;
    std::function<void(LayersTab &)> Act;
    // Returns qint64 so that switches, numbers, list indexes and colours all fit one table; a bool
    // arrives as 0 or 1.
    std::function<qint64(const brxTImageViewer &)> Read;
    // HeldColour is a marker and is never compared itself: the test puts Held in its place.
    qint64 Expected;
};

TEST_F(LayersTab, BuildsItsSectionsAndControlsWithTheirNamesRangesAndCaptions)
{
    EXPECT_EQ(Main().tsLV->objectName(), QStringLiteral("tsLV"));
    EXPECT_EQ(Main().scbxLiveView->objectName(), QStringLiteral("scbxLiveView"));
    // The list is compared as a whole, so the order of the sections counts as much as their names.
    EXPECT_EQ(Tab().SectionNames(),
              QStringList({"ccLVImage", "gbLVFocusBox", "ccLVFocusStep", "ccLVFocusPeaking", "ccLVGrid", "gbLVExpInner",
                           "gbLVExpOuter", "gbLVLabels", "gbLVISOPinning", "gbLVOverlay"}));
    EXPECT_EQ(Tab().Section(QStringLiteral("gbLVFocusBox"))->TitleText(), QStringLiteral("Focus - Box"));
    // The titles carry the starting values as well as the wording. The ranges of partner bars are
    // shifted by one, so that one can stand just above the other at either end: Fine stops at 998
    // and Coarse at 999, Coarse starts at 2 and Fine at 1.
    const struct
    {
        const char *Name;
        float Min, Max;
        const char *Title;
    } bars[] = {{"tbLVImageOpacity", 0, 255, "Opacity = 255"},
                {"tbLVBoxBorderSize", 1, 8, "Thickness = 2"},
                {"tbLVFocusStepFine", 1, 998, "Fine = 50"},
                {"tbLVFocusStepCoarse", 2, 999, "Coarse = 300"},
                {"tbLVFocusPeakingThreshold", 0, 100, "Threshold = 100"},
                {"tbLVGridVert", 1, 9, "Vertical Lines = 2"},
                {"tbLVExpInnerMin", 0, 254, "Show between 75"},
                {"tbLVExpOuterMax", 1, 255, "and greater than 250"},
                {"tbLVLabelOpacity", 0, 255, "Background Opacity = 125"},
                {"tbLVOverlayOpacity", 0, 255, "Opacity = 127"}};
    for (const auto &bar : bars) {
        brxTTrackBar *track = Tab().TrackBar(QLatin1String(bar.Name));
        // Stops at a name the tab does not know, before the pointer is used below.
        ASSERT_NE(track, nullptr) << bar.Name;
        EXPECT_FLOAT_EQ(track->MinVal(), bar.Min) << bar.Name;
        EXPECT_FLOAT_EQ(track->MaxVal(), bar.Max) << bar.Name;
        EXPECT_EQ(track->Title()->text(), QLatin1String(bar.Title)) << bar.Name;
    }
    EXPECT_EQ(Tab().Combo(QStringLiteral("gbLVImageRotationOverride"))->itemText(4), QStringLiteral("Rotation - Invert"));
    EXPECT_EQ(Tab().Combo(QStringLiteral("cbLVOverlayRotation"))->itemText(3), QStringLiteral("Rotation - Inverted"));
    EXPECT_EQ(Tab().Combo(QStringLiteral("gbLVExpOuterChannel"))->itemText(2), QStringLiteral("Channel - Green"));
    EXPECT_EQ(Tab().CheckBox(QStringLiteral("cbLVOVerlayVisible"))->text(), QStringLiteral("Visible"));
    EXPECT_EQ(Tab().FileEdit()->maxLength(), 255);
    EXPECT_EQ(Tab().FileEdit()->placeholderText(), QStringLiteral("Select a file...")) << "one blank";
    // isHidden reads the label's own flag. isVisible would also be false for a shown label on a
    // page that is not in front.
    EXPECT_TRUE(Tab().ISOPinLabel()->isHidden());
    EXPECT_EQ(Tab().CheckBox(QStringLiteral("cbISOPin"))->toolTip(),
              QStringLiteral("Enable ISO pinning to brighten live view when in manual mode."));
    // The GPU tab holds the settings panel in its scroll box.
    EXPECT_EQ(Main().sbLayersGL->widget(), Main().GLLVViewerProperties);
    EXPECT_EQ(Main().tsLVGL->objectName(), QStringLiteral("tsLVGL"));
}

// The rows run in this order on one window and their changes pile up, so a new row must not
// disturb a later one. Inner min goes to 20 before inner max goes to 230, and outer min goes to 9
// while outer max still starts at 250, so neither pair crosses and no partner bar is pushed.
// Choose values that differ from the starting ones: a thickness of 6 proves something because the
// bar starts at 2.
std::vector<THandlerCase> HandlerCases()
{
    using V = brxTImageViewer;
    // The lambdas capture nothing and get the fixture or the viewer when called, so the table can
    // be built before a frame exists and can also serve the test that has none.
    return {
        {"image visible", [](LayersTab &t) { t.Tick("cbLVIimageEnabled", false); },
         [](const V &v) { return v.ImageLayer()->Enabled(); }, 0},
        {"image grayscale", [](LayersTab &t) { t.Tick("cbLVIimageGrayscale", true); },
         [](const V &v) { return v.ImageLayer()->GrayScale(); }, 1},
        {"image positive", [](LayersTab &t) { t.Tick("cbLVIimageInvert", true); },
         [](const V &v) { return v.ImageLayer()->Inverted(); }, 1},
        {"background", [](LayersTab &t) { t.Tick("cbLVIimageBackground", false); },
         [](const V &v) { return v.Background(); }, 0},
        {"background colour", [](LayersTab &t) { t.Colour("tbLVImageBackgroundColor", Orange); },
         [](const V &v) { return v.BackgroundColor(); }, HeldColour},
        {"image opacity", [](LayersTab &t) { t.Slide("tbLVImageOpacity", 99.0f); },
         [](const V &v) { return v.ImageLayer()->Opacity(); }, 99},
        {"crop", [](LayersTab &t) { t.Pick("gbLVImageCrop", 3); }, [](const V &v) { return v.ImageLayer()->Crop(); }, 3},
        {"rotation", [](LayersTab &t) { t.Pick("gbLVImageRotationOverride", 2); },
         [](const V &v) { return v.ImageLayer()->RotationOverride(); }, 2},
        {"box border", [](LayersTab &t) { t.Slide("tbLVBoxBorderSize", 6); },
         [](const V &v) { return v.FocusLayer()->BorderSize(); }, 6},
        {"box opacity", [](LayersTab &t) { t.Slide("tbLVBoxOpacity", 40); },
         [](const V &v) { return v.FocusLayer()->Opacity(); }, 40},
        {"box visible", [](LayersTab &t) { t.Tick("cbLVBoxVisible", false); },
         [](const V &v) { return v.FocusLayer()->Enabled(); }, 0},
        {"peaking visible", [](LayersTab &t) { t.Tick("cbLVFocusPeakingVisible", true); },
         [](const V &v) { return v.EdgesLayer()->Enabled(); }, 1},
        {"peaking colour", [](LayersTab &t) { t.Colour("imLVFocusPeakingColor", Orange); },
         [](const V &v) { return v.EdgesLayer()->Color(); }, HeldColour},
        {"peaking opacity", [](LayersTab &t) { t.Slide("tbLVFocusPeakingOpacity", 77); },
         [](const V &v) { return v.EdgesLayer()->Opacity(); }, 77},
        {"peaking threshold", [](LayersTab &t) { t.Slide("tbLVFocusPeakingThreshold", 33); },
         [](const V &v) { return v.EdgesLayer()->Threshold(); }, 33},
        {"grid visible", [](LayersTab &t) { t.Tick("cbLVGridVisible", true); },
         [](const V &v) { return v.GridLayer()->Enabled(); }, 1},
        {"grid colour", [](LayersTab &t) { t.Colour("imLVGridColor", Orange); },
         [](const V &v) { return v.GridLayer()->Color(); }, HeldColour},
        {"grid opacity", [](LayersTab &t) { t.Slide("tbLVGridOpacity", 12); },
         [](const V &v) { return v.GridLayer()->Opacity(); }, 12},
        {"grid vertical", [](LayersTab &t) { t.Slide("tbLVGridVert", 5); },
         [](const V &v) { return v.GridLayer()->VertLines(); }, 5},
        {"grid horizontal", [](LayersTab &t) { t.Slide("tbLVGridHoriz", 7); },
         [](const V &v) { return v.GridLayer()->HorizLines(); }, 7},
        {"inner visible", [](LayersTab &t) { t.Tick("cbLVExpInnerVisible", true); },
         [](const V &v) { return v.HistInnerLayer()->Enabled(); }, 1},
        {"inner colour", [](LayersTab &t) { t.Colour("imLVExpInnerColor", Orange); },
         [](const V &v) { return v.HistInnerLayer()->Color(); }, HeldColour},
        {"inner opacity", [](LayersTab &t) { t.Slide("tbLVExpInnerOpacity", 150); },
         [](const V &v) { return v.HistInnerLayer()->Opacity(); }, 150},
        {"inner channel", [](LayersTab &t) { t.Pick("gbLVExpInnerChannel", 2); },
         [](const V &v) { return v.HistInnerLayer()->Channel(); }, 2},
        {"inner min", [](LayersTab &t) { t.Slide("tbLVExpInnerMin", 20); },
         [](const V &v) { return v.HistInnerLayer()->Min(); }, 20},
        {"inner max", [](LayersTab &t) { t.Slide("tbLVExpInnerMax", 230); },
         [](const V &v) { return v.HistInnerLayer()->Max(); }, 230},
        {"outer visible", [](LayersTab &t) { t.Tick("cbLVExpOuterVisible", true); },
         [](const V &v) { return v.HistOuterLayer()->Enabled(); }, 1},
        {"outer colour", [](LayersTab &t) { t.Colour("imLVExpOuterColor", Orange); },
         [](const V &v) { return v.HistOuterLayer()->Color(); }, HeldColour},
        {"outer opacity", [](LayersTab &t) { t.Slide("tbLVExpOuterOpacity", 90); },
         [](const V &v) { return v.HistOuterLayer()->Opacity(); }, 90},
        {"outer channel", [](LayersTab &t) { t.Pick("gbLVExpOuterChannel", 3); },
         [](const V &v) { return v.HistOuterLayer()->Channel(); }, 3},
        {"outer min", [](LayersTab &t) { t.Slide("tbLVExpOuterMin", 9); },
         [](const V &v) { return v.HistOuterLayer()->Min(); }, 9},
        {"label colour", [](LayersTab &t) { t.Colour("imLVLabelColor", Orange); },
         [](const V &v) { return v.SessionLayer()->Color(); }, HeldColour},
        {"label opacity", [](LayersTab &t) { t.Slide("tbLVLabelOpacity", 61); },
         [](const V &v) { return v.SessionLayer()->Opacity(); }, 61},
        {"angle", [](LayersTab &t) { t.Tick("cbLVIimageAngle", true); },
         [](const V &v) { return v.VirtHorizonLayer()->Enabled(); }, 1},
        {"overlay opacity", [](LayersTab &t) { t.Slide("tbLVOverlayOpacity", 201); },
         [](const V &v) { return v.OnionSkinLayer()->Opacity(); }, 201},
        {"overlay rotation", [](LayersTab &t) { t.Pick("cbLVOverlayRotation", 3); },
         [](const V &v) { return v.OnionSkinLayer()->Rotation(); }, 3},
        {"overlay visible", [](LayersTab &t) { t.Tick("cbLVOVerlayVisible", true); },
         [](const V &v) { return v.OnionSkinLayer()->Enabled(); }, 1},
    };
}

// Runs the handlers twice over without a viewer, first by name and then through the controls, to
// show that a missing frame stops neither way.
TEST_F(LayersTab, WithoutTheFrameEveryHandlerRunsAndChangesNothing)
{
    delete Main().LiveViewFrame(); // as before the window placed it
    ASSERT_EQ(Main().LiveViewFrame(), nullptr);
    // True tells that the name is known, not that a layer was changed: there is no layer here to
    // change.
    for (const QString &name : Main().LayersHandlerNames())
        EXPECT_TRUE(Main().RunLayersHandler(name)) << name.toStdString();
    // The controls do move, so the bars now stand at 99, 150 and the other values of the table
    // with nothing behind them.
    for (const THandlerCase &c : HandlerCases())
        c.Act(*this);
    // An unknown name gives false, which is what lends the true results above their meaning.
    EXPECT_FALSE(Main().RunLayersHandler(QStringLiteral("NoSuchHandler")));
    // The frame that comes later has its layers as it made them.
    OpenFrame();
    // The values asked for are those the controls were just left at. A grid box already ticked and
    // bars at 150 and 99 do not reach a frame made afterwards; a handler has to run again for
    // that.
    EXPECT_FALSE(Viewer().GridLayer()->Enabled());
    EXPECT_NE(Viewer().HistInnerLayer()->Opacity(), 150);
    EXPECT_NE(Viewer().ImageLayer()->Opacity(), 99);
}

TEST_F(LayersTab, EachHandlerSetsItsLayerOfTheFramesViewer)
{
    const std::vector<THandlerCase> cases = HandlerCases();
    OpenFrame();
    for (const THandlerCase &c : cases) {
        c.Act(*this);
        // Read at once after its own action, while Held still belongs to this case. A colour row
        // compares with Held, widened to qint64 like the value read; the other rows compare with
        // their own number.
        EXPECT_EQ(c.Read(Viewer()), c.Expected == HeldColour ? qint64(Held) : c.Expected) << c.Name;
    }
}

TEST_F(LayersTab, LabelsRecolourTheHorizonAndTheFocusPad)
{
    OpenFrame();
    // On from the start, so that the colour and opacity set next have to reach a horizon that is
    // already showing.
    Tick("cbLVIimageAngle", true);
    Colour("imLVLabelColor", Orange);
    Slide("tbLVLabelOpacity", 61);
    // The two layers have different types, so both are cast to their common base to stand in one
    // list.
    for (const BRXGR32ViewerOverlay *layer :
         {static_cast<BRXGR32ViewerOverlay *>(Viewer().FocusPadLayer()),
          static_cast<BRXGR32ViewerOverlay *>(Viewer().VirtHorizonLayer())}) {
        EXPECT_EQ(layer->Color(), Held);
        EXPECT_EQ(layer->Opacity(), 61);
    }
    // Switching the angle on takes the message box's look.
    Tick("cbLVIimageAngle", false);
    // Set on the layer directly, past the tab, to make it differ from the labels: 3 here against
    // the 61 of the message box. Ticking the angle must copy the 61 over.
    Viewer().VirtHorizonLayer()->SetOpacity(3);
    Tick("cbLVIimageAngle", true);
    EXPECT_EQ(Viewer().VirtHorizonLayer()->Opacity(), Viewer().SessionLayer()->Opacity());
}

// A bar that would cross its partner pushes the partner one step beyond itself. The pushed bar
// does not report, so its layer keeps the old limit.
TEST_F(LayersTab, PartnerBarsMoveOnlyTheBar)
{
    OpenFrame();
    // Max reports 150 to the layer itself. Min then goes to 200, above it, and the Max bar is
    // pushed to 200 + 1 = 201 while the layer stays at 150.
    Slide("tbLVExpInnerMax", 150);
    ASSERT_EQ(Viewer().HistInnerLayer()->Max(), 150);
    Slide("tbLVExpInnerMin", 200);
    EXPECT_FLOAT_EQ(Tab().TrackBar(QStringLiteral("tbLVExpInnerMax"))->Val(), 201);
    EXPECT_EQ(Viewer().HistInnerLayer()->Min(), 200);
    EXPECT_EQ(Viewer().HistInnerLayer()->Max(), 150) << "until the Max bar itself reports";

    // The same in the other direction: Max at 20 falls below Min at 40, so the Min bar drops to 20
    // - 1 = 19 and the layer keeps 40.
    Slide("tbLVExpOuterMin", 40);
    Slide("tbLVExpOuterMax", 20);
    EXPECT_FLOAT_EQ(Tab().TrackBar(QStringLiteral("tbLVExpOuterMin"))->Val(), 19);
    EXPECT_EQ(Viewer().HistOuterLayer()->Min(), 40);
    EXPECT_EQ(Viewer().HistOuterLayer()->Max(), 20);

    // Coarse starts at 300, so Fine at 400 lifts it to 401. Coarse at 100 then pulls Fine down to
    // 99.
    Slide("tbLVFocusStepFine", 400);
    EXPECT_FLOAT_EQ(Tab().TrackBar(QStringLiteral("tbLVFocusStepCoarse"))->Val(), 401);
    Slide("tbLVFocusStepCoarse", 100);
    EXPECT_FLOAT_EQ(Tab().TrackBar(QStringLiteral("tbLVFocusStepFine"))->Val(), 99);
}

TEST_F(LayersTab, CopystandModeLevelsAndLocksTheRotation)
{
    OpenFrame();
    QComboBox *rotation = Tab().Combo(QStringLiteral("gbLVImageRotationOverride"));
    // Starts away from Level, so that the change to index 1 must come from the copy-stand box.
    Pick("gbLVImageRotationOverride", 3);
    Tick("cbLVImageCopystandMode", true);
    EXPECT_TRUE(Viewer().ImageLayer()->CopyStandMode());
    // isEnabledTo looks no further up than the tab page, so a disabled window above it cannot pass
    // for the lock.
    EXPECT_FALSE(rotation->isEnabledTo(Main().tsLV));
    EXPECT_EQ(rotation->currentText(), QStringLiteral("Rotation - Level"));
    // The layer follows too, not just the text of the list: choosing Level in code has to reach
    // the handler.
    EXPECT_EQ(Viewer().ImageLayer()->RotationOverride(), 1);
    Tick("cbLVImageCopystandMode", false);
    // Only the lock and the mode are checked after release; nothing here asks for the rotation
    // chosen before.
    EXPECT_TRUE(rotation->isEnabledTo(Main().tsLV));
    EXPECT_FALSE(Viewer().ImageLayer()->CopyStandMode());
}

TEST_F(LayersTab, AGridTurnedOnShowsInTheViewersPixels)
{
    OpenFrame(Uniform(640, 480, 0xFFFFFFFFu));
    const QImage before = vtest::GrabWidget(&Viewer());
    // Leaves a margin of 10 pixels out, so that the viewer's edge does not count.
    const QRect inner = before.rect().adjusted(10, 10, -10, -10);
    // Dark pixels the empty picture already has. Both later counts are measured against this
    // number and not against zero.
    const int darkBefore = vtest::CountPixels(before, inner, QColor(0, 0, 0), 40);
    // Black, opaque lines on a white picture give the strongest contrast, so the tolerance of 40
    // can stay narrow.
    Colour("imLVGridColor", delphi::RGB(0, 0, 0));
    Slide("tbLVGridOpacity", 255);
    Slide("tbLVGridVert", 3);
    Slide("tbLVGridHoriz", 3);
    Tick("cbLVGridVisible", true);
    // A picture is loaded again after the settings, so that the grab shows one drawn with the
    // grid.
    ShowFrame(Uniform(640, 480, 0xFFFFFFFFu));
    const QImage after = vtest::GrabWidget(&Viewer());
    // Asks for more new dark pixels than a single line one pixel wide would give over the full
    // height. In a grab 500 pixels high that is more than 480, which three lines each way pass
    // easily.
    EXPECT_GT(vtest::CountPixels(after, inner, QColor(0, 0, 0), 40), darkBefore + inner.height())
        << "no grid line in the picture";
    Tick("cbLVGridVisible", false);
    ShowFrame(Uniform(640, 480, 0xFFFFFFFFu));
    const QImage off = vtest::GrabWidget(&Viewer());
    // Exactly the first count again: switching off must leave no trace of a line.
    EXPECT_EQ(vtest::CountPixels(off, inner, QColor(0, 0, 0), 40), darkBefore);
}

TEST_F(LayersTab, TheOverlayFileMustExistAndVisibleWorksWithoutOne)
{
    vtest::TempFolder folder;
    OpenFrame();
    TsEdit *edit = Tab().FileEdit();
    // The handler checks the file as the text changes and empties the edit, so no name of a
    // missing file stays behind.
    edit->setText(folder.File(QStringLiteral("missing.png")));
    EXPECT_TRUE(edit->text().isEmpty()) << "a name of no file is cleared";
    // Visible is a switch of its own: the layer goes on with an empty reference and waits for a
    // picture.
    Tick("cbLVOVerlayVisible", true);
    EXPECT_TRUE(Viewer().OnionSkinLayer()->Enabled());
    EXPECT_TRUE(Viewer().OnionSkinLayer()->Reference().Empty());

    // Write creates an empty file to obtain its path; the save below fills it with a real picture
    // before the edit gets the name.
    const QString picture = folder.Write(QStringLiteral("ref.png"), QByteArray());
    Uniform(32, 24, 0xFF00FF00u).save(picture);
    edit->setText(picture);
    EXPECT_EQ(edit->text(), picture);
    // The picture may reach the layer later than the name reaches the edit, so the reference is
    // awaited before its width is read.
    ASSERT_TRUE(vtest::WaitFor([this] { return !Viewer().OnionSkinLayer()->Reference().Empty(); }));
    EXPECT_EQ(Viewer().OnionSkinLayer()->Reference().Width(), 32);

    // The edit's browse button asks for the file under a caption of its own.
    const QString other = folder.Write(QStringLiteral("other.png"), QByteArray());
    Uniform(16, 12, 0xFF0000FFu).save(other);
    // The answer is laid ready first, because the dialog is asked for while the action runs.
    FDialogs->AnswerFile(other);
    QAction *browse = edit->findChild<QAction *>(QStringLiteral("actLVFileBrowse"));
    ASSERT_NE(browse, nullptr);
    browse->trigger();
    // back() must not be called on an empty list.
    ASSERT_FALSE(FDialogs->Asked().empty());
    const auto &request = std::get<brxTFileRequest>(FDialogs->Asked().back().FRequest);
    EXPECT_EQ(request.FCaption, QStringLiteral("Select Overlay Image"));
    EXPECT_EQ(request.FPath, picture) << "starts at the file chosen before";
    EXPECT_EQ(edit->text(), other);
}

TEST_F(LayersTab, TheGpuPanelsEventsReachTheWindow)
{
    TfrmMain &main = Main();
    // Set before the frame is opened, so that the frame comes up with the GPU view already chosen.
    main.Settings()->FUseLiveViewGL = true;
    OpenFrame();
    main.GLLVViewerPropertiesOverLayImageUseCurrentClick(); // the frame takes its next picture
    // Unfolding changes the panel's height, so the height is taken afterwards and the scroll range
    // must have followed it. A panel of 900 over a viewport of 600 scrolls by 300; one that fits
    // gives 0, not a negative number.
    main.GLLVViewerProperties->SetValue(QStringLiteral("ImageCollapsed"), false);
    const int total = main.GLLVViewerProperties->height();
    EXPECT_EQ(main.sbLayersGL->verticalScrollBar()->maximum(),
              std::max(0, total - main.sbLayersGL->viewport()->height()));

    // "Save On Capture" and "Save on capture" are what the filing reads.
    main.GLLVViewerProperties->SetValue(QStringLiteral("ImageSaveOnCapture"), true);
    EXPECT_TRUE(main.WorkflowTabs().FGLImageSaveOnCapture);
    Tick("cbLVIimageSave", true);
    EXPECT_TRUE(main.WorkflowTabs().FLVImageSave);
}

TEST_F(LayersTab, TheReturnTimerStopsItselfAndRunsTheToggleOnlyWhenAsked)
{
    TfrmMain &main = Main();
    // Starts the timer and calls its handler directly, without waiting for the interval. The start
    // matters: on an idle timer, isActive would be false whether or not the handler stopped it.
    const auto timerFires = [&main] {
        main.tmrLVIBToggle->start();
        main.tmrLVIBToggleTimer();
    };
    main.Settings()->FLVIBAutoToggleReturn = false;
    // The stacking and the stored number are set together so that they agree: 1 goes with the live
    // view in front, and 2 is expected below with the image browser in front.
    main.pnlHOSTLiveView->raise();
    main.SetIB_LV_ONTOP(1);
    timerFires();
    EXPECT_FALSE(main.tmrLVIBToggle->isActive());
    EXPECT_EQ(main.IB_LV_ONTOP(), 1);
    EXPECT_TRUE(main.HostInFront(main.pnlHOSTLiveView));
    // Asked for, the toggle goes through the dispatcher: the other view comes in front.
    main.Settings()->FLVIBAutoToggleReturn = true;
    timerFires();
    EXPECT_FALSE(main.tmrLVIBToggle->isActive());
    EXPECT_EQ(main.IB_LV_ONTOP(), 2);
    EXPECT_TRUE(main.HostInFront(main.pnlHOSTImageBrowser));
    // Without an image browser the dispatcher refuses it.
    main.MenuItem(QStringLiteral("mnuBrowserHidden"))->trigger();
    // Set back to 1, since the toggle above left 2. The return setting is still on, so a 1 that
    // stays comes from the refusal and not from the setting.
    main.SetIB_LV_ONTOP(1);
    timerFires();
    EXPECT_FALSE(main.ExecuteActionId(64));
    EXPECT_EQ(main.IB_LV_ONTOP(), 1);
}

TEST_F(LayersTab, TickingISOPinningWithoutACameraSendsNothing)
{
    TfrmMain &main = Main();
    ASSERT_FALSE(main.CamController->SuccessfullyConnected());
    // Collects the word of each reported command, whatever its status, so an ISO_SET that was only
    // queued would be found as well.
    std::vector<QString> queued;
    QObject::connect(main.CamController, &brxTCamController::OnCommandUpdate,
                     [&](brxTCamController *, brxTCommand *ACmd) { queued.push_back(ACmd->FCommand); });
    Tick("cbISOPin", true);
    // The label depends on the tick alone and shows even without a camera.
    EXPECT_FALSE(Tab().ISOPinLabel()->isHidden());
    EXPECT_EQ(Tab().ISOPinLabel()->text(), QStringLiteral("Images will be captured at ISO ") + main.cbISO->currentText());
    // Ticked but not connected, the bar has no title. With a camera the same bar names the ISO of
    // the live view.
    EXPECT_EQ(main.tbISOPinGetTitleText(3), QString());
    // Ticking, sliding and unticking are three separate chances to send an ISO, and the check at
    // the end covers them together.
    Slide("tbISOPin", 7);
    Tick("cbISOPin", false);
    EXPECT_TRUE(Tab().ISOPinLabel()->isHidden());
    EXPECT_TRUE(std::none_of(queued.begin(), queued.end(), [](const QString &AWord) { return AWord == "ISO_SET"; }));
}

// ---- what the layers show over the picture ------------------------------------------------------

// Where in AShot the pixels near AColour lie (their bounding rectangle); empty when none.
QRect Where(const QImage &AShot, const QColor &AColour, int ATolerance)
{
    // Starts as a null rectangle, which a union ignores, so the first match sets it. Matches at
    // (10,5) and (14,9) give (10,5 5x5). A single stray pixel of the colour widens the result, so
    // the colours looked for must not occur elsewhere in the picture.
    QRect found;
    for (int y = 0; y < AShot.height(); ++y)
        for (int x = 0; x < AShot.width(); ++x)
            if (vtest::ColorNear(AShot.pixelColor(x, y), AColour, ATolerance))
                found |= QRect(x, y, 1, 1);
    return found;
}

// Gives failure messages a readable rectangle: x, y, then width by height, as in (10,5 5x5).
std::string Text(const QRect &ARect)
{
    return QStringLiteral("(%1,%2 %3x%4)")
        .arg(ARect.x())
        .arg(ARect.y())
        .arg(ARect.width())
        .arg(ARect.height())
        .toStdString();
}

// A grey 960 x 640 frame whose AF frame (96 x 64 JPEG pixels round AAFCentre) is painted
// blue, with a green mark of 30 x 30 round AMark: where the box lies and what a click aims
// at can be read from the pixels.
brxTCamLiveViewImage MarkedFrame(QPoint AAFCentre, QPoint AMark)
{
    QImage image(960, 640, QImage::Format_RGB32);
    image.fill(QColor(128, 128, 128));
    {
        // The painter lives in a scope of its own so that it has finished with the image before
        // the image is handed on.
        QPainter painter(&image);
        // Half of 96 x 64 to each side: a centre of (480,320) fills x 432 to 527 and y 288 to 351.
        painter.fillRect(QRect(AAFCentre.x() - 48, AAFCentre.y() - 32, 96, 64), QColor(0, 0, 255));
        painter.fillRect(QRect(AMark.x() - 15, AMark.y() - 15, 30, 30), QColor(0, 255, 0));
    }
    brxTCamLiveViewImage frame = vtest::HandMadeFrame(image, AAFCentre);
    // Zoom 1 is the full view, in which frame pixels and the painted picture share one scale.
    frame.FZoomX = frame.FZoomY = 1;
    return frame;
}

// The colours of the AF box (opaque, as the tab's opacity 255 draws it).
const QColor BoxRed(255, 0, 0), BoxGreen(0, 255, 0), BoxOrange(255, 165, 0);

TEST_F(LayersTab, TheAFBoxFollowsFocusWhileTheOverlaysAreHidden)
{
    const QPoint centre(480, 320);
    brxTCamLiveViewImage frame = MarkedFrame(centre, {100, 100});
    // Result 1 draws the box red and result 2, set further down, draws it green.
    frame.FFocusResult = 1;
    OpenFrame();
    ShowFrame(frame);
    EXPECT_FALSE(Where(vtest::GrabWidget(&Viewer()), BoxRed, 10).isEmpty()) << "not focused: red";

    // Hidden, the camera drives the lens and reports focus.
    FFrame->btnHideAllClick();
    ASSERT_TRUE(Viewer().HideLayers());
    frame.FFocusDriveState = 1;
    ShowFrame(frame);
    const QImage driving = vtest::GrabWidget(&Viewer());
    // Both colours are looked for, so a box drawn in the driving or in the unfocused colour would
    // be noticed.
    EXPECT_TRUE(Where(driving, BoxOrange, 10).isEmpty()) << "hidden, no box is drawn";
    EXPECT_TRUE(Where(driving, BoxRed, 10).isEmpty());
    // The drive ends and focus is reported in the same frame, still with the layers hidden: this
    // change is what the layer has to notice without drawing.
    frame.FFocusDriveState = 0;
    frame.FFocusResult = 2;
    ShowFrame(frame);
    // Done for the painting it causes; the image itself is not needed.
    vtest::GrabWidget(&Viewer());
    // The point is kept in the frame's own pixels, so it equals the AF centre (480,320) at
    // whatever size the viewer shows the picture.
    EXPECT_EQ(Viewer().FocusLayer()->FocusedCoords(), centre) << "the end of the drive is recorded";

    // Shown again, the box tells that the frame stays where focus was found.
    FFrame->btnHideAllClick();
    // Same centre as the recorded point. The green box therefore rests on what was noted while
    // nothing was drawn.
    ShowFrame(frame);
    const QImage shown = vtest::GrabWidget(&Viewer());
    EXPECT_FALSE(Where(shown, BoxGreen, 10).isEmpty()) << "focused: green";
    EXPECT_TRUE(Where(shown, BoxRed, 10).isEmpty());
}

// Whether the read-out of the angles can be read where it should be: at the picture's
// top-left corner, light text (the labels' white) on a box darker than the grey picture.
::testing::AssertionResult AngleReadableIn(const QImage &AShot, const QRect &APicture)
{
    // At most 160 x 24 pixels, less if the picture is smaller, so that light pixels elsewhere
    // cannot pass for the read-out.
    const QRect corner(APicture.topLeft(), QSize(std::min(APicture.width(), 160), std::min(APicture.height(), 24)));
    const int text = vtest::CountPixels(AShot, corner, QColor(255, 255, 255), 60);
    // Three pixels in from the corner lies on the box behind the text. The bare picture has a
    // lightness of 128 there, so the limit of 100 fails when no box is drawn.
    const QColor box = AShot.pixelColor(APicture.topLeft() + QPoint(3, 3));
    if (text >= 20 && box.lightness() < 100)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << text << " light pixels of text in " << Text(corner) << " over a box of "
                                         << box.name().toStdString() << " at the picture's corner";
}

TEST_F(LayersTab, AngleReadableInsideThePictureAttachedAndDetached)
{
    const QImage grey = Uniform(960, 640, 0xFF808080u);
    OpenFrame(grey);
    Tick("cbLVIimageAngle", true);
    for (const char *placement : {"mnuViewLiveViewAttached", "mnuViewLiveViewDetached"}) {
        SCOPED_TRACE(placement);
        Main().MenuItem(QLatin1String(placement))->trigger();
        // Loaded again after the move, because the viewer may have another size in its new place.
        ShowFrame(grey);
        const QImage shot = vtest::GrabWidget(&Viewer());
        // The picture seldom fills the viewer exactly, so its own rectangle is used and not the
        // viewer's corner. It is read after the grab, to belong to the drawing just taken.
        const QRect picture = Viewer().ImageLayer()->BMBufferClipRect().ToQRect();
        ASSERT_FALSE(picture.isEmpty());
        EXPECT_TRUE(AngleReadableIn(shot, picture));
    }
}

TEST_F(LayersTab, FoldedSectionShowsTitleOnlyOnTheLayersTabAndTheGpuPanel)
{
    OpenFrame();
    // Holds the sections of both pages; the loop below picks out those of the page in front.
    std::vector<brxTCollapsibleContainer *> sections;
    for (const QString &name : Tab().SectionNames())
        sections.push_back(Tab().Section(name));
    for (int i = 0; i < brxTGLLVDisplayProperties::SectionCount; ++i)
        sections.push_back(Main().GLLVViewerProperties->Section(brxTGLLVDisplayProperties::TSection(i)));
    for (QWidget *page : {static_cast<QWidget *>(Main().tsLV), static_cast<QWidget *>(Main().tsLVGL)}) {
        // Brings the page forward before its sections are grabbed, so that they are laid out as a
        // user sees them.
        Main().pcTabs->setCurrentWidget(page);
        for (brxTCollapsibleContainer *section : sections) {
            if (!page->isAncestorOf(section))
                continue;
            SCOPED_TRACE(section->TitleText().toStdString());
            // Opened first so that folding is a real change, even for a section that starts
            // folded.
            section->SetCollapsed(false);
            section->SetCollapsed(true);
            const QImage shot = vtest::GrabWidget(section);
            // Below the title bar the section is empty: the colour of its background, as
            // beside the title.
            const QColor background = shot.pixelColor(1, 1);
            // Covers what the folded section still has under its title bar. If nothing is left
            // there, the expected count is 0.
            const QRect below(0, section->HeaderHeight(), shot.width(), shot.height() - section->HeaderHeight());
            // Every pixel has to match: a strip of 300 x 10 needs all 3000, so even a sliver of a
            // control fails.
            EXPECT_EQ(vtest::CountPixels(shot, below, background, 6), below.width() * below.height())
                << "a control shows through below the title bar";
            // And it opens again with what it held.
            section->SetCollapsed(false);
            const QImage open = vtest::GrabWidget(section);
            // Looks only at the first 40 rows under the title bar. In a section 300 wide, fewer
            // than 12000 background pixels mean that something is drawn there.
            EXPECT_LT(vtest::CountPixels(open, QRect(0, section->HeaderHeight(), open.width(), 40), background, 6),
                      open.width() * 40)
                << "the content did not come back";
            // Folded again, so that the sections already checked take little room on the page.
            section->SetCollapsed(true);
        }
    }
}

// ---- the simulated 5D Mark IV connected ------------------------------------------------------

class ConnectedLayersTab : public LayersTab
{
protected:
    void SetUp() override
    {
        // Does not call LayersTab's SetUp, because the simulated camera has to be named when the
        // program starts and that one starts it without options.
        StartProgram({.FSimIni = "[Camera]\nBody=5D Mark IV\nFrameRate=0\n"});
        RunStartupTimer();
        TfrmMain &main = Main();
        main.cbCamera->setCurrentIndex(main.cbCamera->findText(QStringLiteral("5D Mark IV")));
        Q_EMIT main.cbCamera->activated(main.cbCamera->currentIndex());
        // The button becomes usable some time after the choice, and click() does nothing on a
        // disabled button.
        ASSERT_TRUE(vtest::WaitFor([&main] { return main.btnConnect->isEnabled(); }));
        main.btnConnect->click();
        // Connecting goes on in the event loop, so the tests begin only once the program reports
        // the state.
        ASSERT_TRUE(vtest::WaitFor([] { return States().InState(gsConnected); }));
    }
};

TEST_F(ConnectedLayersTab, AFBoxWithCropBandCoversTheAFFrameAndAClickAimsAtThePointUnderTheMouse)
{
    TfrmMain &main = Main();
    // One command is reported once per status. The target is noted when the command is queued and
    // the completion is counted apart, so the two can be waited for separately.
    QList<QPoint> aimed;
    int done = 0;
    QObject::connect(main.CamController, &brxTCamController::OnCommandUpdate,
                     [&](brxTCamController *, brxTCommand *ACmd) {
                         if (ACmd->FCommand != QLatin1String("LIVEVIEWCONTRASTAFAREA_SET"))
                             return;
                         if (ACmd->FCommandStatus == brxAdded)
                             aimed << ACmd->FParamValPoint;
                         else if (ACmd->FCommandStatus == brxComplete)
                             ++done;
                     });
    // A fixed, roomy window keeps the box and the mark large enough to be found in the pixels.
    main.resize(1280, 860);
    OpenFrame();
    ASSERT_EQ(FFrame->ZoomIndex(), 0) << "a click moves the AF frame only at the full view";
    // Both lie off the centre, so a mistake in the crop offset shows, yet inside the tightest
    // band. A centred 2.39:1 band of this picture is about 402 rows high, from 119 to 521; the AF
    // frame takes 348 to 411 and the mark 255 to 284.
    const QPoint centre(600, 380), mark(320, 270);
    const brxTCamLiveViewImage frame = MarkedFrame(centre, mark);
    // In the order of the list, since the position is what gets picked and the text only names the
    // case.
    const char *const crops[] = {"Crop - Auto", "Crop - 4:3", "Crop - 16:9", "Crop - 1.85:1", "Crop - 2.39:1"};
    for (int crop = 0; crop < int(std::size(crops)); ++crop) {
        SCOPED_TRACE(crops[crop]);
        Pick("gbLVImageCrop", crop);
        ShowFrame(frame);
        const QImage shot = vtest::GrabWidget(&Viewer());

        // The box: its rings lie round the blue AF frame, two pixels each side.
        const QRect blue = Where(shot, QColor(0, 0, 255), 60);
        const QRect box = Where(shot, BoxRed, 10);
        ASSERT_FALSE(blue.isEmpty()) << "the AF frame is in the band";
        ASSERT_FALSE(box.isEmpty()) << "no AF box drawn";
        // The border lies outside the AF frame, so the box is wider by this much on each side.
        // With a border of 2 and blue starting at x 300, the left edge is expected at 298, give or
        // take 2.
        const int rings = Viewer().FocusLayer()->BorderSize();
        EXPECT_NEAR(box.left(), blue.left() - rings, 2) << Text(box) << " round " << Text(blue);
        EXPECT_NEAR(box.top(), blue.top() - rings, 2) << Text(box) << " round " << Text(blue);
        EXPECT_NEAR(box.right(), blue.right() + rings, 2) << Text(box) << " round " << Text(blue);
        EXPECT_NEAR(box.bottom(), blue.bottom() + rings, 2) << Text(box) << " round " << Text(blue);

        // A click on the green mark aims the camera's AF frame at the mark's centre.
        const QPoint at = Where(shot, QColor(0, 255, 0), 60).center();
        TImgView32 *view = Viewer().Image();
        // Sent ahead of the click, as a real mouse arrives before it presses, so that the viewer
        // has met the pointer at this place.
        QMouseEvent move(QEvent::MouseMove, QPointF(at), view->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view, &move);
        // The list grows over all crops, so this case waits for one entry more than it found.
        const qsizetype before = aimed.size();
        QTest::mouseClick(view, Qt::LeftButton, {}, at);
        ASSERT_TRUE(vtest::WaitFor([&] { return aimed.size() == before + 1; })) << "the click queued no AF-area move";
        // In sensor pixels (6000 x 4000 behind 960 x 640), within the frame pixels that one
        // and a half view pixels cover.
        const double perX = 6000.0 / 960, perY = 4000.0 / 640;
        // Scale is a percentage. At 75 percent, one and a half view pixels cover 2 frame pixels,
        // which is 12.5 sensor pixels of allowed error.
        const double reach = 1.5 * 100 / Viewer().ImageLayer()->Scale();
        EXPECT_NEAR(aimed.last().x(), mark.x() * perX, reach * perX);
        EXPECT_NEAR(aimed.last().y(), mark.y() * perY, reach * perY);
        // Lets this move finish before the next crop begins, so no earlier command is still under
        // way when the next click is made.
        ASSERT_TRUE(vtest::WaitFor([&] { return done == aimed.size(); })) << "the camera took the move";
    }
}

// ---- ISO pinning on the simulated 5D Mark IV ------------------------------------------------------

class ISOPinning : public ConnectedLayersTab
{
protected:
    void SetUp() override
    {
        ConnectedLayersTab::SetUp();
        // A failed ASSERT leaves only the function it stands in, so the base set-up returns here
        // even when the camera did not connect.
        if (HasFatalFailure())
            return;
        TfrmMain &main = Main();
        // The tests step two entries on from the current one and also use entries 1 and 3, so at
        // least four are needed.
        ASSERT_GT(main.cbISO->count(), 3);
        // Asks the camera itself, so the tests do not rely on what the program believes it has
        // set.
        FDial = std::make_unique<brxTEdsdkDial>(FStage->Folder() + QStringLiteral("Modules/"));
        FOffered = FDial->OfferedOnCamera(kEdsPropID_ISOSpeed);
        // Equal lengths let one index stand for the same ISO in the program's list and in
        // FOffered; CameraAt depends on that.
        ASSERT_EQ(int(FOffered.size()), main.cbISO->count());
    }
    // Whether the camera holds the ISO of list entry AIndex.
    bool CameraAt(int AIndex) const
    {
        // Waits, because the setting travels to the camera after the control has moved; false
        // means it did not arrive in time. The offered values are signed and the property is read
        // unsigned, hence the cast.
        return vtest::WaitFor([&] { return FDial->ReadOnCamera(kEdsPropID_ISOSpeed) == EdsUInt32(FOffered[size_t(AIndex)]); });
    }

    std::unique_ptr<brxTEdsdkDial> FDial;
    std::vector<EdsInt32> FOffered;
};

TEST_F(ISOPinning, TheBarAndTheEnableBoxSetTheCamerasISO)
{
    TfrmMain &main = Main();
    brxTTrackBar *bar = Tab().TrackBar(QStringLiteral("tbISOPin"));
    // The bar's value is an index into the list, counted from 0: ten entries give a maximum of 9.
    EXPECT_FLOAT_EQ(bar->MaxVal(), float(main.cbISO->count() - 1)) << "the bar spans the camera's list";
    const int capture = main.cbISO->currentIndex();
    // An index that surely differs from the capture ISO. Of ten entries, 3 gives 5, while 8 would
    // give 10, past the end, and so falls back to 0.
    const int pinned = capture + 2 < main.cbISO->count() ? capture + 2 : 0;

    // Moved before pinning is on, so the tick below must send the position the bar already has.
    Slide("tbISOPin", float(pinned));
    Tick("cbISOPin", true);
    EXPECT_TRUE(CameraAt(pinned));
    // The two texts name different ISOs: the label the one for captures, which the Body list still
    // shows, and the title the one pinned for live view.
    EXPECT_EQ(Tab().ISOPinLabel()->text(), QStringLiteral("Images will be captured at ISO ") + main.cbISO->currentText());
    EXPECT_EQ(bar->Title()->text(), QStringLiteral("Live view is now showing at ISO ") + main.cbISO->itemText(pinned));

    // Again an entry other than the one the camera now holds, or the check would pass without a
    // new command.
    const int moved = pinned == 1 ? 3 : 1;
    // While the box is ticked, sliding alone is enough to send the ISO.
    Slide("tbISOPin", float(moved));
    EXPECT_TRUE(CameraAt(moved));
    EXPECT_EQ(main.Settings()->FISOPinFakeIndex, moved);

    // Unticked, the camera goes to the ISO chosen in the Body list.
    main.cbISO->setCurrentIndex(capture);
    Tick("cbISOPin", false);
    EXPECT_TRUE(CameraAt(capture)) << "back at the capture ISO";
    // The title belongs to pinning and goes with it.
    EXPECT_EQ(bar->Title()->text(), QString());
}

TEST_F(ISOPinning, TheGpuBrightnessSliderPinsTheISO)
{
    TfrmMain &main = Main();
    main.Settings()->FUseLiveViewGL = true;
    brxTGLLVDisplayProperties &panel = *main.GLLVViewerProperties;
    const int capture = main.cbISO->currentIndex();
    main.Settings()->FISOPinIndex = capture; // as choosing it in the Body list does
    // Held back while the slider is prepared, so that these steps do not count as a user's move
    // and start pinning. The maximum goes in first, so the position set next lies within the
    // range.
    panel.SetSuppressEvents(true);
    panel.SetImageBrightnessMax(float(main.cbISO->count() - 1));
    panel.SetImageBrightness(float(capture));
    // The default is the mark that decides: away from it the slider pins, at it pinning ends.
    panel.SetImageBrightnessDefault(float(capture));
    panel.SetSuppressEvents(false);
    ASSERT_FALSE(main.IsISOPinningActive());

    const int brighter = capture + 2 < main.cbISO->count() ? capture + 2 : 0;
    // There is no enable box here; leaving the default switches pinning on and sends the ISO in
    // one step.
    panel.SetImageBrightness(float(brighter));
    EXPECT_TRUE(main.IsISOPinningActive());
    EXPECT_TRUE(CameraAt(brighter));
    EXPECT_EQ(main.Settings()->FISOPinFakeIndex, brighter);

    // Back at its default the capture ISO returns.
    panel.SetImageBrightness(float(capture));
    EXPECT_TRUE(CameraAt(capture));
    // Checked after the camera is back, so pinning ends with the capture ISO restored.
    EXPECT_FALSE(main.IsISOPinningActive());
}

} // namespace
