/*
 * Tests a track bar that picks a colour from a gradient: a band of hues followed by a ramp of
 * greys. Setting a colour looks up the nearest column and moves the bar, and the selected colour
 * is then read back from the gradient at the new position. The fixture records each reported
 * selection, which lets the tests tell apart a report at once, a delayed one and none at all.
 * LayOut gives the gradient an exact width, because columns and positions both depend on it.
 */
#include "foundation/widgets/TsSpeedButton.h"
#include "foundation/widgets/TsTrackBar.h"
#include "foundation/widgets/brxTColorTrackBar.h"

#include "tests/support/WaitFor.h"

#include <QLayout>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

using delphi::RGB;
using delphi::TColor;

// One report from the bar: where it stood and the colour it gave.
struct Selection
{
    int Position;
    TColor Color;
};

class brxTColorTrackBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Bar.SetOnSelected([this](QObject *, int APosition, TColor AColor) { Selections.push_back({APosition, AColor}); });
    }

    // Lays the bar out so its gradient is AWidth wide (the track bar's channel and the
    // thumb take 20 pixels).
    void LayOut(int AGradientWidth)
    {
        // A gradient 100 wide needs a bar of 120, since the thumb takes 10 pixels and is counted
        // twice.
        Bar.resize(AGradientWidth + 2 * TsTrackBar::ThumbWidth, Bar.height());
        Bar.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Bar));
        // Runs the layout now instead of at a later event, so the gradient already has its final
        // width when it is checked.
        Bar.layout()->activate();
        ASSERT_EQ(Bar.GradientRect().width(), AGradientWidth);
    }

    brxTColorTrackBar Bar;
    std::vector<Selection> Selections;
};

TEST_F(brxTColorTrackBarTest, GradientIsAHueBandThenAGreyRamp)
{
    LayOut(100);
    Bar.SetSelectedColor(RGB(255, 0, 0));
    const QImage &gradient = Bar.Gradient();
    ASSERT_EQ(gradient.width(), 100);
    EXPECT_EQ(gradient.height(), Bar.GradientRect().height());
    // 70 hue columns turning $5353FF by Round(i x 360 / 70), then 30 grey ones.
    const struct
    {
        // The hue columns turn by 360 / 70 degrees each: column 35 is at 180, which is cyan, and
        // column 69 at 354.9, rounded to 355.
        int column;
        QRgb color;
    } cases[] = {
        {0, qRgb(255, 83, 83)},   // the light red it starts from
        {35, qRgb(83, 255, 255)}, // half way: cyan
        {69, qRgb(255, 83, 97)},  // hue 355
        {70, qRgb(0, 0, 0)},      // the ramp starts black (column 70 is drawn twice)
        {85, qRgb(123, 123, 123)},
        {99, qRgb(238, 238, 238)}, // towards white, never reaching it
    };
    for (const auto &c : cases)
        EXPECT_EQ(gradient.pixel(c.column, 0), c.color) << "column " << c.column;
}

TEST_F(brxTColorTrackBarTest, ColourFindsTheNearestColumnOfItsKind)
{
    LayOut(100);
    const struct
    {
        // Coloured values are matched against the hue band and greys against the ramp. Pure red
        // goes to hue 5, which is column 1, and its position is 3; pure green goes to hue 118,
        // column 23, at position 25.
        const char *what;
        TColor color;
        int position;
    } cases[] = {
        {"pure red: hue 5 ties with 355, the first wins; hue 0 has green = blue", RGB(255, 0, 0), 3},
        {"pure green: hue 118 beats 123", RGB(0, 255, 0), 25},
        {"pure blue: hue 242 beats 237", RGB(0, 0, 255), 49},
        {"orange: hue 15", RGB(255, 128, 0), 5},
        {"mid grey: only the ramp", RGB(128, 128, 128), 88},
        {"black: the ramp's start", RGB(0, 0, 0), 72},
        {"white: past the ramp's end, so the bar's end", RGB(255, 255, 255), 100},
    };
    for (const auto &c : cases) {
        // Somewhere else first, so the bar moves.
        Bar.SetSelectedColor(c.position == 100 ? RGB(0, 0, 0) : RGB(255, 255, 255));
        Selections.clear();
        Bar.SetSelectedColor(c.color);
        EXPECT_EQ(Bar.TrackBar()->value(), c.position) << c.what;
        EXPECT_EQ(Bar.TrackBar()->maximum(), 100) << c.what;
        EXPECT_EQ(Bar.TrackBar()->pageStep(), 10) << c.what;
        ASSERT_EQ(Selections.size(), 1u) << c.what << ": a colour set by the program is reported at once";
        // The selected colour is then the gradient's under the position.
        const int column = static_cast<int>(99 * (static_cast<float>(c.position) / 101));
        EXPECT_EQ(Bar.SelectedColor(), delphi::ArgbToColor(Bar.Gradient().pixel(column, 0))) << c.what;
        EXPECT_EQ(Selections.back().Color, Bar.SelectedColor()) << c.what;
        EXPECT_EQ(Bar.IndicatorGlyph().toImage().pixel(0, 0), delphi::ColorToArgb(Bar.SelectedColor())) << c.what;
    }
}

TEST_F(brxTColorTrackBarTest, SettingTheColourOfTheCurrentPositionKeepsItExactly)
{
    LayOut(100);
    Bar.SetSelectedColor(RGB(255, 0, 0));
    ASSERT_EQ(Bar.TrackBar()->value(), 3);
    Selections.clear();
    Bar.SetSelectedColor(RGB(250, 0, 0)); // the same position
    // The bar does not move, so nothing is read back from the gradient and the colour stays as
    // given. No report is raised either.
    EXPECT_EQ(Bar.SelectedColor(), RGB(250, 0, 0));
    EXPECT_TRUE(Selections.empty());
}

TEST_F(brxTColorTrackBarTest, ABarWithoutGradientKeepsTheColourAndRaisesNothing)
{
    // The panel is never narrower than 70 pixels; its track bar can be, before the panel
    // lays it out.
    Bar.TrackBar()->setFixedWidth(2 * TsTrackBar::ThumbWidth - 1);
    Bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Bar));
    ASSERT_LE(Bar.GradientRect().width(), 0);
    Bar.SetSelectedColor(RGB(10, 200, 30));
    EXPECT_TRUE(Bar.Gradient().isNull());
    EXPECT_EQ(Bar.SelectedColor(), RGB(10, 200, 30));
    // Moves the bar away and back again. With no gradient to read from, neither step may change
    // the colour or report it.
    Bar.TrackBar()->setValue(Bar.TrackBar()->value() + 1);
    Bar.TrackBar()->setValue(Bar.TrackBar()->value() - 1);
    EXPECT_EQ(Bar.SelectedColor(), RGB(10, 200, 30));
    EXPECT_TRUE(Selections.empty());

    // Once laid out the bar shows where the colour lies, and the colour stays as set.
    Bar.TrackBar()->setMinimumWidth(0);
    Bar.TrackBar()->setMaximumWidth(QWIDGETSIZE_MAX);
    LayOut(100);
    // Showing the colour moves the bar, but this move must not count as a choice: the colour is
    // not replaced by the gradient's, and nothing is reported.
    EXPECT_EQ(Bar.TrackBar()->value(), 25);
    EXPECT_EQ(Bar.SelectedColor(), RGB(10, 200, 30));
    EXPECT_TRUE(Selections.empty());
}

TEST_F(brxTColorTrackBarTest, DraggingReportsTheFirstAtOnceAndTheLatestAtTheTick)
{
    LayOut(100);
    // Short, so the wait for the tick does not slow the test down.
    Bar.SetFloodInterval(5);
    for (int position : {10, 20, 30})
        Bar.TrackBar()->setValue(position);
    // No events have run since the loop, so the tick cannot have come yet and only the first
    // position is out.
    ASSERT_EQ(Selections.size(), 1u);
    EXPECT_EQ(Selections[0].Position, 10);
    ASSERT_TRUE(vtest::WaitFor([this] { return !Bar.FloodPending(); }));
    ASSERT_EQ(Selections.size(), 2u);
    // Position 20 is never reported, because 30 replaced it while the tick was pending.
    EXPECT_EQ(Selections[1].Position, 30);
    EXPECT_EQ(Bar.SelectedColor(), delphi::ArgbToColor(Bar.Gradient().pixel(static_cast<int>(99 * (30.0f / 101)), 0)));
}

TEST_F(brxTColorTrackBarTest, IndicatorResetsToTheDefaultAndRightClickStoresIt)
{
    LayOut(100);
    Bar.show();
    EXPECT_EQ(Bar.DefaultColor(), RGB(255, 0, 0));
    Bar.SetSelectedColor(RGB(0, 0, 255));
    // Taken from the bar and not written as RGB(0, 0, 255), because the selected colour is the
    // gradient's own blue at that position.
    const TColor blue = Bar.SelectedColor();
    Bar.SetSelectedColor(RGB(0, 255, 0));
    // A left click on the indicator selects the default colour, which moves the bar back to red's
    // position.
    QTest::mouseClick(Bar.HeaderButton(), Qt::LeftButton);
    EXPECT_EQ(Bar.TrackBar()->value(), 3) << "back at red";
    Bar.SetSelectedColor(RGB(0, 0, 255));
    QTest::mouseClick(Bar.HeaderButton(), Qt::RightButton);
    EXPECT_EQ(Bar.DefaultColor(), blue);

    int clicks = 0;
    // With this off, a left click only calls the handler, and the selected colour stays where it
    // was.
    Bar.SetButtonAsDefault(false);
    Bar.SetOnIndicatorClick([&clicks](QObject *) { ++clicks; });
    QTest::mouseClick(Bar.HeaderButton(), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Bar.SelectedColor(), blue);
}

TEST_F(brxTColorTrackBarTest, StartsRedWithItsTitleCentredAndTheIndicatorRight)
{
    EXPECT_EQ(Bar.SelectedColor(), RGB(255, 0, 0));
    EXPECT_EQ(Bar.TitleText(), QStringLiteral("ColorTrackbar"));
    EXPECT_EQ(Bar.TitleTextAlignment(), Qt::AlignHCenter);
    EXPECT_EQ(Bar.ColorIndicatorAlignment(), Qt::AlignRight);
    EXPECT_EQ(Bar.GradientBaseHeight(), 3);
    // Set before the layout, and checked as a lower bound, since the gradient may be given more
    // height than its base.
    Bar.SetGradientBaseHeight(5);
    LayOut(100);
    EXPECT_GE(Bar.GradientRect().height(), 5);
}

} // namespace
