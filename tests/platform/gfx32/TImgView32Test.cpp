/*
 * Changes layers or sends Qt mouse and wheel events to a view, then checks the pixels and signals
 * that come out. The repaint tests share one path: alter a layer, grab the widget, and probe the
 * old place, the new place and a magenta mark that vanishes once its spot is repainted. Two small
 * layer types draw known shapes, one of them counting its measuring and painting runs. Layers made
 * with new belong to the view's collection, so a test deletes one just where removal is the
 * subject. The last test checks when a paint box reuses its buffer.
 */
#include "platform/gfx32/TImgView32.h"
#include "platform/gfx32/TPaintBox32.h"
#include "platform/gfx32/TPositionedLayer.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include <memory>
#include <vector>

namespace {

const QColor White(255, 255, 255);
const QColor Red(255, 0, 0);
const QColor Magenta(255, 0, 255);

// Fills its location; counts how often it measured and painted.
class TFillLayer : public TPositionedLayer
{
public:
    TFillLayer(TLayerCollection *ALayers, const TFloatRect &ALocation, TColor32 AColour)
        : TPositionedLayer(ALayers), FColour(AColour)
    {
        SetLocation(ALocation);
    }

    // One method serves both passes: the buffer's mode picks the counter, and the same fill then
    // either reports its area or colours pixels. Drawing must not depend on the mode, or the
    // measured area would differ from the painted one.
    void Paint(TBitmap32 &ABuffer) override
    {
        ++(ABuffer.MeasuringMode() ? FMeasured : FPainted);
        ABuffer.FillRectS(MakeRect(Location()), FColour);
    }

    TColor32 FColour;
    int FMeasured = 0;
    int FPainted = 0;
};

// Draws a cross whose arms reach beyond its location, which is empty: only what it
// draws tells the view where it is.
class TCrossLayer : public TCustomLayer
{
public:
    using TCustomLayer::TCustomLayer;

    // With the centre at (50, 50) this covers columns 45 to 55 and rows 49 to 51, so (45, 50) is
    // the outermost pixel on the left.
    void Paint(TBitmap32 &ABuffer) override { ABuffer.FillRectS(Bounds(FCentre.x() - 5, FCentre.y() - 1, 11, 3), clBlack32); }

    // A plain field: setting it tells the view nothing, so Changed() has to follow.
    QPoint FCentre{50, 50};
};

struct TViewTest : ::testing::Test
{
    void SetUp() override
    {
        FView.resize(100, 100);
        FView.SetColor(clWhite32);
        FView.SetRepaintMode(TRepaintMode::rmOptimizer);
    }

    QImage Shot() { return vtest::GrabWidget(&FView); }

    // A mark painted straight into the buffer, outside every layer: it stays until the
    // view repaints that place.
    void MarkSentinel() { FView.Buffer().FillRectS(Bounds(80, 80, 5, 5), 0xFFFF00FF); }

    TImgView32 FView;
};

} // namespace

TEST_F(TViewTest, RepaintsOnlyTheOldAndNewAreasOfAChangedLayer)
{
    auto *layer = new TFillLayer(&FView.Layers(), {10, 10, 30, 30}, 0xFFFF0000);
    // The first grab has to come before the mark, since the view's first painting fills the whole
    // buffer and would wipe it.
    QImage shot = Shot();
    EXPECT_TRUE(vtest::PixelIs(shot, {15, 15}, Red));
    EXPECT_TRUE(vtest::PixelIs(shot, {50, 50}, White));

    MarkSentinel();
    const int measuredBefore = layer->FMeasured;
    // The old and new squares neither overlap nor touch the mark, so each probe below answers for
    // one area alone.
    layer->SetLocation({50, 10, 70, 30});
    shot = Shot();
    EXPECT_GT(layer->FMeasured, measuredBefore) << "a changed layer is measured first";
    EXPECT_TRUE(vtest::PixelIs(shot, {15, 15}, White)) << "its old place is repainted";
    EXPECT_TRUE(vtest::PixelIs(shot, {55, 15}, Red)) << "its new place is painted";
    EXPECT_TRUE(vtest::PixelIs(shot, {82, 82}, Magenta)) << "nothing else is repainted";

    // A hidden layer draws nothing, so the view must still know where it last was in order to
    // clear that place.
    layer->SetVisible(false);
    shot = Shot();
    EXPECT_TRUE(vtest::PixelIs(shot, {55, 15}, White));
    EXPECT_TRUE(vtest::PixelIs(shot, {82, 82}, Magenta));

    // The area spans 78 to 87 and encloses the mark. The layer is hidden and was never there, so
    // just the requested rectangle can cause this repaint.
    layer->Changed(Bounds(78, 78, 10, 10));
    shot = Shot();
    EXPECT_TRUE(vtest::PixelIs(shot, {82, 82}, White)) << "an area asked for is repainted";
}

TEST_F(TViewTest, MeasuresWhatALayerDrawsBeyondItsLocation)
{
    auto *cross = new TCrossLayer(&FView.Layers());
    QImage shot = Shot();
    EXPECT_TRUE(vtest::PixelIs(shot, {45, 50}, Qt::black));
    MarkSentinel();
    // The bar moves to columns 15 to 25 and rows 19 to 21. Nothing but measuring can reveal the
    // new extent, because this layer type has no location.
    cross->FCentre = QPoint(20, 20);
    cross->Changed();
    shot = Shot();
    EXPECT_TRUE(vtest::PixelIs(shot, {45, 50}, White)) << "the old arm is gone";
    EXPECT_TRUE(vtest::PixelIs(shot, {15, 20}, Qt::black));
    EXPECT_TRUE(vtest::PixelIs(shot, {82, 82}, Magenta));

    // Deleting a layer directly is allowed: it leaves its collection, and the view clears the area
    // it had covered.
    delete cross;
    shot = Shot();
    EXPECT_TRUE(vtest::PixelIs(shot, {15, 20}, White)) << "a freed layer's place is repainted";
}

TEST_F(TViewTest, FullRepaintModeRepaintsEverything)
{
    // Replaces the mode chosen in SetUp before the layer exists, so its measuring count can be
    // compared with zero at the end.
    FView.SetRepaintMode(TRepaintMode::rmFull);
    auto *layer = new TFillLayer(&FView.Layers(), {10, 10, 30, 30}, 0xFFFF0000);
    Shot();
    MarkSentinel();
    layer->SetLocation({50, 10, 70, 30});
    const QImage shot = Shot();
    EXPECT_TRUE(vtest::PixelIs(shot, {55, 15}, Red));
    EXPECT_TRUE(vtest::PixelIs(shot, {82, 82}, White));
    EXPECT_EQ(layer->FMeasured, 0) << "nothing is measured";
}

TEST_F(TViewTest, CustomPaintStagesRunInOrderOverTheBackground)
{
    // The stage goes to the end of a list that already holds three, so its index is 3, the number
    // the signal reports.
    FView.PaintStages().push_back({PST_CUSTOM});
    std::vector<int> stages;
    QObject::connect(&FView, &TImgView32::OnPaintStage, [&](TBitmap32 *ABuffer, int AStage) {
        stages.push_back(AStage);
        // Blackens the top left quarter of the red 10 x 10 layer: (2, 2) shows the custom stage,
        // while (7, 7) still shows the layer beneath it.
        ABuffer->FillRectS(Bounds(0, 0, 5, 5), clBlack32);
    });
    new TFillLayer(&FView.Layers(), {0, 0, 10, 10}, 0xFFFF0000);
    FView.Changed();
    const QImage shot = Shot();
    EXPECT_EQ(stages, std::vector<int>{3}) << "after the background, the bitmap and the layers";
    EXPECT_TRUE(vtest::PixelIs(shot, {2, 2}, Qt::black)) << "the custom stage runs after the layers";
    EXPECT_TRUE(vtest::PixelIs(shot, {7, 7}, Red));
    EXPECT_TRUE(vtest::PixelIs(shot, {50, 50}, White));
}

TEST_F(TViewTest, MouseEventsNameTheLayerAndClickBeforeTheRelease)
{
    auto *layer = new TFillLayer(&FView.Layers(), {10, 10, 30, 30}, 0xFFFF0000);
    layer->SetMouseEvents(true);
    FView.show();
    std::vector<std::string> events;
    // Tells the expected layer from a wrong one and from null, so a failure shows which of the two
    // mistakes happened.
    auto name = [layer](TCustomLayer *ALayer) { return ALayer == layer ? "layer" : (ALayer ? "other" : "none"); };
    QObject::connect(&FView, &TImgView32::OnMouseDown,
                     [&](Qt::MouseButton, TShiftState AShift, int AX, int AY, TCustomLayer *ALayer) {
                         events.push_back(std::string("down ") + name(ALayer) + " " + std::to_string(AX) + ","
                                          + std::to_string(AY) + (AShift.Has(Qt::LeftButton) ? " left" : ""));
                     });
    QObject::connect(&FView, &TImgView32::OnMouseMove, [&](TShiftState, int AX, int, TCustomLayer *ALayer) {
        events.push_back(std::string("move ") + name(ALayer) + " " + std::to_string(AX));
    });
    QObject::connect(&FView, &TImgView32::OnMouseUp, [&](Qt::MouseButton, TShiftState, int, int, TCustomLayer *ALayer) {
        events.push_back(std::string("up ") + name(ALayer));
    });
    QObject::connect(&FView, &TImgView32::OnClick, [&] { events.push_back("click"); });
    QObject::connect(&FView, &TImgView32::OnDblClick, [&] { events.push_back("double"); });

    QTest::mousePress(&FView, Qt::LeftButton, {}, QPoint(15, 15));
    // (90, 90) lies outside the layer, yet the move and the release still name it, because the
    // press at (15, 15) holds the mouse. The click is reported although the pointer has left the
    // layer.
    QTest::mouseMove(&FView, QPoint(90, 90));
    QTest::mouseRelease(&FView, Qt::LeftButton, {}, QPoint(90, 90));
    EXPECT_EQ(events, (std::vector<std::string>{"down layer 15,15 left", "move layer 90", "click", "up layer"}));

    // A double click: press, release, press, double click, release; the last release
    // clicks no more.
    events.clear();
    QTest::mouseClick(&FView, Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mousePress(&FView, Qt::LeftButton, {}, QPoint(50, 50));
    // Adds just the "double" entry here. The release after it must give "up" without a second
    // "click".
    QTest::mouseDClick(&FView, Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseRelease(&FView, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(events, (std::vector<std::string>{"down none 50,50 left", "click", "up none", "down none 50,50 left",
                                                "double", "up none"}));

    // A right click is no click.
    events.clear();
    QTest::mouseClick(&FView, Qt::RightButton, {}, QPoint(15, 15));
    EXPECT_EQ(events, (std::vector<std::string>{"down layer 15,15", "up layer"}));
}

TEST_F(TViewTest, TheWheelIsKeptOnlyWhenHandled)
{
    FView.show();
    auto wheel = [this](int ADelta) {
        // The global position is mapped from the same local point, so both agree. The event lives
        // on the stack, and sendEvent returns after delivery, so its accepted flag can be read
        // straight away.
        QWheelEvent event(QPointF(20, 20), FView.mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, ADelta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&FView, &event);
        return event.isAccepted();
    };
    std::vector<int> deltas;
    QObject::connect(&FView, &TImgView32::OnMouseWheel, [&](TShiftState, int ADelta, QPoint APos, bool &AHandled) {
        deltas.push_back(ADelta);
        EXPECT_EQ(APos, QPoint(20, 20));
        // One handler covers both outcomes: 120 is handled and the event stays accepted, -120 is
        // not and the event comes back ignored.
        AHandled = ADelta > 0;
    });
    EXPECT_TRUE(wheel(120));
    EXPECT_FALSE(wheel(-120));
    EXPECT_EQ(deltas, (std::vector<int>{120, -120}));
}

TEST(TPaintBox32Test, ShowsWhatItsOwnerPaintsIntoTheBuffer)
{
    TPaintBox32 box;
    box.resize(40, 30);
    int paints = 0;
    QObject::connect(&box, &TPaintBox32::OnPaintBuffer, [&](TBitmap32 *ABuffer) {
        ++paints;
        EXPECT_EQ(ABuffer->Width(), 40);
        EXPECT_EQ(ABuffer->Height(), 30);
        ABuffer->Clear(clWhite32);
        ABuffer->FillRectS(Bounds(0, 0, 10, 10), 0xFFFF0000);
    });
    QImage shot = vtest::GrabWidget(&box);
    EXPECT_TRUE(vtest::PixelIs(shot, {5, 5}, Red));
    EXPECT_TRUE(vtest::PixelIs(shot, {30, 20}, White));
    // Later counts are compared with this one, not with a fixed number, so the test does not
    // depend on how often the first grab paints.
    const int paintsSoFar = paints;
    vtest::GrabWidget(&box);
    EXPECT_EQ(paints, paintsSoFar) << "a valid buffer is shown again without painting";
    box.Invalidate();
    vtest::GrabWidget(&box);
    EXPECT_EQ(paints, paintsSoFar + 1);
}
