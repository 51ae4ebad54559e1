/*
 * Sends mouse events to an image view and checks which layer takes them, and how a selection band
 * and its selected layer stay in step. The fixture shows a 100 x 100 bitmap at twice its size, so
 * band positions are in view pixels and layer positions in bitmap pixels, half as large. A drag on
 * the band passes through the owner's resizing callback, where one is set, and ends up in the
 * layer's location. Each selection is a local of its test and so is destroyed before the fixture's
 * view, whose layers it works on.
 */
#include "platform/gfx32/TImgView32.h"
#include "platform/gfx32/TLayerSelection.h"
#include "platform/gfx32/TRubberbandLayer.h"
#include "tests/support/PixelProbe.h"

#include <gtest/gtest.h>

#include <QTest>

#include <string>
#include <vector>

namespace {

// A scaled layer that records the mouse it is handed.
class TTarget : public TPositionedLayer
{
public:
    explicit TTarget(TLayerCollection *ALayers) : TPositionedLayer(ALayers)
    {
        SetMouseEvents(true);
        SetScaled(true);
    }

    // The handlers write down the coordinates as they arrive, so the log shows both the order of
    // events and which coordinate system the layer is given.
    void MouseDown(Qt::MouseButton, TShiftState, int AX, int AY) override { Log.push_back("down " + Point(AX, AY)); }
    void MouseMove(TShiftState, int AX, int AY) override { Log.push_back("move " + Point(AX, AY)); }
    void MouseUp(Qt::MouseButton, TShiftState, int AX, int AY) override { Log.push_back("up " + Point(AX, AY)); }

    static std::string Point(int AX, int AY) { return std::to_string(AX) + "," + std::to_string(AY); }

    std::vector<std::string> Log;
};

struct TSelectionTest : ::testing::Test
{
    void SetUp() override
    {
        FView.resize(200, 200);
        FView.SetColor(0xFF808080);
        FView.SetScaleMode(TScaleMode::smResize);
        FView.Bitmap().SetSize(100, 100); // shown twice as large
        // The same grey as QColor(128, 128, 128), which the pixel check inside the band looks for.
        FView.Bitmap().Clear(0xFF808080);
        FView.BitmapChanged();
        FTarget = new TTarget(&FView.Layers());
        FTarget->SetLocation({20, 20, 60, 60}); // (40, 40) - (120, 120) on the view
        FView.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&FView));
    }

    // Sends one move between press and release, so a drag makes a single resizing step; the list
    // of steps in the minimum size test counts on that.
    void Drag(QPoint AFrom, QPoint ATo, Qt::KeyboardModifiers AKeys = {})
    {
        QTest::mousePress(&FView, Qt::LeftButton, AKeys, AFrom);
        // QTest's move carries no buttons; a real drag does.
        QMouseEvent move(QEvent::MouseMove, ATo, FView.mapToGlobal(ATo), Qt::NoButton, Qt::LeftButton, AKeys);
        QApplication::sendEvent(&FView, &move);
        QTest::mouseRelease(&FView, Qt::LeftButton, AKeys, ATo);
    }

    TImgView32 FView;
    // Set in SetUp. One test deletes the layer itself, so a teardown must not use this pointer.
    TTarget *FTarget = nullptr;
};

TEST_F(TSelectionTest, TheLayerUnderTheMouseGetsItBeforeTheView)
{
    std::vector<std::string> order;
    QObject::connect(&FView, &TImgView32::OnMouseDown, [&](Qt::MouseButton, TShiftState, int, int, TCustomLayer *ALayer) {
        order.push_back(ALayer == FTarget ? "view with target" : "view");
        order.push_back("target had " + std::to_string(FTarget->Log.size()));
    });
    // The first click is inside (40, 40) - (120, 120), the second outside. The layer logs 50,60
    // and not the bitmap position 25,30: mouse positions stay in view pixels even for a scaled
    // layer.
    QTest::mouseClick(&FView, Qt::LeftButton, {}, QPoint(50, 60));
    QTest::mouseClick(&FView, Qt::LeftButton, {}, QPoint(150, 150));
    EXPECT_EQ(FTarget->Log, (std::vector<std::string>{"down 50,60", "up 50,60"}));
    // One entry in the log when the view's signal comes means the layer had the press first. At
    // the second click the log still holds the two entries of the first.
    EXPECT_EQ(order, (std::vector<std::string>{"view with target", "target had 1", "view", "target had 2"}));
}

TEST_F(TSelectionTest, SelectingPutsAMoveOnlyBandOverTheLayer)
{
    TLayerSelection selection(FView.Layers(), QSizeF(128, 128));
    EXPECT_EQ(selection.Selected(), nullptr);
    selection.Select(FTarget);
    ASSERT_NE(selection.RubberBand(), nullptr);
    EXPECT_EQ(selection.Selected(), FTarget);
    EXPECT_EQ(selection.RubberBand()->Index(), FView.Layers().Count() - 1) << "on top, so it gets the mouse";
    EXPECT_EQ(selection.RubberBand()->Location(), FloatRect(40, 40, 120, 120)) << "in view coordinates";

    QImage shot = vtest::GrabWidget(&FView);
    EXPECT_TRUE(vtest::PixelIs(shot, {40, 40}, Qt::black)) << "the outline starts with a dash";
    EXPECT_TRUE(vtest::PixelIs(shot, {80, 80}, Qt::white)) << "the centre handle";
    // HandleSize is counted from the centre of the handle: that far up the pixel is black, while
    // the centre is white.
    EXPECT_TRUE(vtest::PixelIs(shot, {80, 80 - TRubberbandLayer::HandleSize}, Qt::black));
    EXPECT_TRUE(vtest::PixelIs(shot, {60, 60}, QColor(128, 128, 128))) << "inside, the picture shows";

    // A drag anywhere inside moves the layer in its own (bitmap) coordinates; the 80 x 80
    // frame grows about its centre to the minimum size as it goes.
    Drag({60, 100}, {90, 80});
    // Moved by (30, -20) the frame is (70, 20) - (150, 100) with centre (110, 60); 64 to each side
    // of that gives 46, -4, 174, 124. The layer gets half of these values.
    EXPECT_EQ(selection.RubberBand()->Location(), FloatRect(46, -4, 174, 124));
    EXPECT_EQ(FTarget->Location(), FloatRect(23, -2, 87, 62));
    EXPECT_EQ(selection.RubberBand()->DragState(), TRubberbandLayer::TDragState::dsNone);
    EXPECT_TRUE(FTarget->Log.empty()) << "the band holds the mouse, not the layer under it";
    shot = vtest::GrabWidget(&FView);
    EXPECT_TRUE(vtest::PixelIs(shot, {110, 60}, Qt::white)) << "the handle went along";

    // The band follows the picture when the view refits it.
    FView.resize(100, 100);
    // At 100 x 100 the picture is shown at its own size, so band and layer have equal numbers. The
    // band is now 64 x 66 at most and below the minimum of 128: following the view does not apply
    // the minimum, a drag does.
    EXPECT_EQ(selection.RubberBand()->Location(), FloatRect(23, -2, 87, 62));

    selection.Select(nullptr);
    EXPECT_EQ(selection.RubberBand(), nullptr);
    EXPECT_EQ(FView.Layers().Count(), 1) << "the band is freed";
}

TEST_F(TSelectionTest, EachDragStepKeepsTheMinimumSizeAndTheOwnerMayReshapeIt)
{
    TLayerSelection selection(FView.Layers(), QSizeF(100, 90));
    std::vector<std::string> steps;
    selection.SetOnResizing([&](const TFloatRect &AOld, TFloatRect &ANew, TRubberbandLayer::TDragState AState,
                                TShiftState AShift) {
        steps.push_back(std::to_string(int(AOld.Left)) + (AState == TRubberbandLayer::TDragState::dsMove ? " move" : "")
                        + (AShift.Has(Qt::ControlModifier) ? " ctrl" : ""));
        if (AShift.Has(Qt::ControlModifier))
            ANew = {AOld.Left - 4, AOld.Top - 4, AOld.Right + 4, AOld.Bottom + 4};
    });
    selection.Select(FTarget);

    // The 80 x 80 frame is moved by 10 and grown about its centre to 100 x 90.
    Drag({80, 80}, {90, 80});
    // The move gives (50, 40) - (130, 120) with centre (90, 80); 50 and 45 to each side make 40,
    // 35, 140, 125. Halving leaves 17.5 and 62.5 in the layer, so its location must keep
    // fractions.
    EXPECT_EQ(selection.RubberBand()->Location(), FloatRect(40, 35, 140, 125));
    EXPECT_EQ(FTarget->Location(), FloatRect(20, 17.5, 70, 62.5));
    // With Ctrl the owner grows it by 4 on each side instead of moving it.
    Drag({80, 80}, {120, 120}, Qt::ControlModifier);
    EXPECT_EQ(selection.RubberBand()->Location(), FloatRect(36, 31, 144, 129));
    // The second step also starts at 40, because growing to 100 wide took back the 10 pixels that
    // the first drag moved the left edge.
    EXPECT_EQ(steps, (std::vector<std::string>{"40 move", "40 move ctrl"}));

    // Without the left button, moves change nothing.
    QTest::mouseMove(&FView, QPoint(10, 10));
    EXPECT_EQ(selection.RubberBand()->Location(), FloatRect(36, 31, 144, 129));
}

TEST_F(TSelectionTest, AFreedLayerLeavesAnEmptyBandThatTakesNoMouse)
{
    TLayerSelection selection(FView.Layers());
    selection.Select(FTarget);
    delete FTarget;
    EXPECT_EQ(selection.Selected(), nullptr);
    ASSERT_NE(selection.RubberBand(), nullptr);
    // The minimum size must not be applied here: a band grown from nothing would cover the view
    // and catch the mouse.
    EXPECT_TRUE(selection.RubberBand()->Location().IsEmpty());
    EXPECT_EQ(FView.Layers().FindLayerAtPos(80, 80), nullptr);
}

} // namespace
