/*
 * Checks a track bar that maps a range of floats onto whole positions and shows the value in a
 * title above it. The fixture records each report of the bar in Reports, so tests can count
 * reports as well as read them. Values set from code are rounded to the nearest position, and the
 * value read back is that of the position. Flood protection delays reports and titles, so tests
 * needing exact counts either turn it off or wait for the tick.
 */
#include "foundation/widgets/TsLabel.h"
#include "foundation/widgets/TsSpeedButton.h"
#include "foundation/widgets/TsTrackBar.h"
#include "foundation/widgets/brxTTrackBar.h"
#include "foundation/widgets/brxTWidgetScale.h"

#include "tests/support/QtPrinters.h"
#include "tests/support/WaitFor.h"

#include <QHBoxLayout>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

struct Report
{
    float Val;
    float ValPerc;
};

class brxTTrackBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before each test body runs, so Reports also holds what the test's own preparation
        // triggers; tests that count clear it between steps.
        Bar.SetOnSelected([this](QObject *ASender, float AVal, float AValPerc) {
            EXPECT_EQ(ASender, &Bar);
            Reports.push_back({AVal, AValPerc});
        });
    }

    // Lets a due flood report arrive; the bar has none pending afterwards.
    void LetFloodTimerTick()
    {
        // Waiting on the pending flag rather than for a fixed time keeps the test independent of
        // the machine's speed.
        ASSERT_TRUE(vtest::WaitFor([this] { return !Bar.FloodPending(); }));
    }

    brxTTrackBar Bar;
    std::vector<Report> Reports;
};

TEST_F(brxTTrackBarTest, GradationsSetTheBarRange)
{
    // The rows follow k = Round(gradations / 2), with ends of Trunc(value * k) and a page of a
    // tenth of the span, at least 1. For 9.9 and 10 gradations k is 5, 9.9 * 5 = 49.5 gives 49,
    // and 4.9 gives a page of 5.
    const struct
    {
        float minVal, maxVal;
        int gradations;
        int barMin, barMax, page;
    } cases[] = {
        {0.0f, 9.9f, 10, 0, 49, 5},      // k = 5
        {0.0f, 9.9f, 1, 0, 0, 1},        // k = Round(0.5) = 0: a single position
        {0.0f, 9.9f, 0, 0, 0, 1},        // 0 is taken as 1
        {0.0f, 9.9f, 3, 0, 19, 2},       // k = Round(1.5) = 2
        {0.0f, 9.9f, 5, 0, 19, 2},       // k = Round(2.5) = 2, halves to even
        {-1.0f, 1.0f, 1000, -500, 500, 100},
        {0.0f, 100.0f, 2, 0, 100, 10},
        {-2.5f, 2.5f, 4, -5, 5, 1},      // Trunc(-5.0) and a page of Round(1.0)
    };
    for (const auto &c : cases) {
        brxTTrackBar bar;
        // A step that would leave the range empty or reversed is refused. From the initial 0 to
        // 9.9 both steps are valid for each row here, so the range asked for is really the one
        // measured.
        bar.SetMaxVal(c.maxVal);
        bar.SetMinVal(c.minVal);
        bar.SetGradations(c.gradations);
        EXPECT_EQ(bar.TrackBar()->minimum(), c.barMin) << c.minVal << ".." << c.maxVal << " / " << c.gradations;
        EXPECT_EQ(bar.TrackBar()->maximum(), c.barMax) << c.minVal << ".." << c.maxVal << " / " << c.gradations;
        EXPECT_EQ(bar.TrackBar()->pageStep(), c.page) << c.minVal << ".." << c.maxVal << " / " << c.gradations;
        EXPECT_EQ(bar.TrackBar()->singleStep(), 1);
    }
    brxTTrackBar zero;
    zero.SetGradations(0);
    EXPECT_EQ(zero.Gradations(), 1);
}

TEST_F(brxTTrackBarTest, PositionGivesValueAndPercentage)
{
    // The initial range 0 to 9.9 with 10 gradations gives 49 as the last position, on which the
    // numbers below rest.
    ASSERT_EQ(Bar.TrackBar()->maximum(), 49);
    Bar.TrackBar()->setValue(25);
    EXPECT_NEAR(Bar.Val(), 5.0510204f, 1e-5f); // 25/49 of 9.9
    EXPECT_NEAR(Bar.ValPerc(), 51.020408f, 1e-4f);
    ASSERT_FALSE(Reports.empty());
    EXPECT_NEAR(Reports.back().Val, 5.0510204f, 1e-5f);

    // One gradation leaves the bar with the range 0 to 0, where position / maximum would be 0 / 0;
    // value and percentage have to be plain zeros instead.
    Bar.SetGradations(1);
    Bar.TrackBar()->setValue(0);
    Bar.SetVal(7.0f);
    EXPECT_EQ(Bar.Val(), 0.0f) << "a single position has the value 0";
    EXPECT_EQ(Bar.ValPerc(), 0.0f);
}

TEST_F(brxTTrackBarTest, RefusesAnEmptyOrReversedRange)
{
    // The limits may not even be equal: 9.9 is refused as well as 12, and below 0 as well as -1.
    Bar.SetMinVal(9.9f);
    Bar.SetMinVal(12.0f);
    EXPECT_EQ(Bar.MinVal(), 0.0f);
    Bar.SetMaxVal(0.0f);
    Bar.SetMaxVal(-1.0f);
    EXPECT_EQ(Bar.MaxVal(), 9.9f);
    EXPECT_EQ(Bar.TrackBar()->maximum(), 49);
    // -9.9 * 5 = -49.5 is cut towards zero, so the lower end is -49 and mirrors the upper one.
    Bar.SetMinVal(-9.9f);
    EXPECT_EQ(Bar.TrackBar()->minimum(), -49);
    // In published order a stored MinVal at or above the initial MaxVal is refused.
    brxTTrackBar loaded;
    // 10 is above the initial maximum of 9.9 and is dropped; raising the maximum to 20 afterwards
    // does not bring it back.
    loaded.SetMinVal(10.0f);
    loaded.SetMaxVal(20.0f);
    EXPECT_EQ(loaded.MinVal(), 0.0f);
    EXPECT_EQ(loaded.MaxVal(), 20.0f);
}

TEST_F(brxTTrackBarTest, ValueMovesTheBarToItsNearestPosition)
{
    Bar.SetFloodProtection(false);
    Bar.SetVal(5.0f); // 49 * 5 / 9.9 = 24.7 -> 25
    EXPECT_EQ(Bar.TrackBar()->value(), 25);
    EXPECT_NEAR(Bar.Val(), 5.0510204f, 1e-5f) << "the value of the position, not the value asked for";
    ASSERT_EQ(Reports.size(), 1u);

    // 49 * 5.02 / 9.9 = 24.8 rounds to 25 again. The bar does not move, so this report cannot
    // depend on a change of position.
    Bar.SetVal(5.02f); // the same position: reported at once with the current values
    EXPECT_EQ(Bar.TrackBar()->value(), 25);
    ASSERT_EQ(Reports.size(), 2u);
    EXPECT_NEAR(Reports.back().Val, 5.0510204f, 1e-5f);

    // Covers both ways to a report: the first call leaves the bar where it is, the second moves it
    // to 5, since 49 * 1 / 9.9 = 4.95.
    Bar.SetSuppressEvents(true);
    Bar.SetVal(5.02f);
    Bar.SetVal(1.0f);
    EXPECT_EQ(Bar.TrackBar()->value(), 5);
    EXPECT_EQ(Reports.size(), 2u) << "suppressed";
}

TEST_F(brxTTrackBarTest, TitleShowsTheValueThroughItsTemplate)
{
    Bar.SetFloodProtection(false);
    Bar.TrackBar()->setValue(25);
    // Position 25 has the value 5.05 and the percentage 51.02. A "%%" in the template decides
    // which of the two replaces "%s", and the number format then rounds it.
    const struct
    {
        const char *title, *format, *shown;
    } cases[] = {
        {"Val = %s", "0.00", "Val = 5.05"},
        {"Opacity = %s", "0", "Opacity = 5"},
        {"Opacity %s%%", "0", "Opacity 51%"},     // "%%": the percentage, shown with "%"
        {"Level %s %%", "0.0", "Level 51.0 %"},
        {"No value", "0", "No value"},
        {"Broken %d", "0", "Broken %d"},           // a template the text does not fit shows as it is
    };
    for (const auto &c : cases) {
        Bar.SetNumberFormat(QString::fromLatin1(c.format));
        Bar.SetTitleText(QString::fromLatin1(c.title));
        EXPECT_EQ(Bar.Title()->text(), QLatin1String(c.shown)) << c.title;
    }
    // The handler's text replaces the template's. UpdateUI is called to rebuild the title, as
    // neither value nor template changes here.
    Bar.SetOnGetTitleText([](QObject *, float AVal, float, QString &AText) { AText = QStringLiteral("Custom %1").arg(AVal, 0, 'f', 1); });
    Bar.UpdateUI();
    EXPECT_EQ(Bar.Title()->text(), QStringLiteral("Custom 5.1"));
}

TEST_F(brxTTrackBarTest, FloodProtectionReportsTheFirstAndTheLastOfABurst)
{
    // Position 3 is reported at once and starts the wait; 7, 12 and 18 are overtaken and never
    // reported; 30 comes with the tick.
    Bar.SetFloodInterval(5);
    for (int position : {3, 7, 12, 18, 30})
        Bar.TrackBar()->setValue(position); // all within one interval: no tick can run meanwhile
    ASSERT_EQ(Reports.size(), 1u) << "the first at once";
    EXPECT_NEAR(Reports[0].Val, 3 * 9.9f / 49, 1e-5f);
    EXPECT_EQ(Bar.Title()->text(), QStringLiteral("Val = 0.61")) << "the title waits for the tick too";
    LetFloodTimerTick();
    ASSERT_EQ(Reports.size(), 2u) << "the latest at the tick, and nothing after";
    EXPECT_NEAR(Reports[1].Val, 30 * 9.9f / 49, 1e-5f);
    EXPECT_EQ(Bar.Title()->text(), QStringLiteral("Val = 6.06"));

    Reports.clear();
    // The tick reports even when nothing newer has come, so a handler has to cope with getting the
    // same value twice.
    Bar.TrackBar()->setValue(31);
    LetFloodTimerTick();
    ASSERT_EQ(Reports.size(), 2u) << "a single change is reported at once and at the tick";
    EXPECT_EQ(Reports[0].Val, Reports[1].Val);

    Reports.clear();
    Bar.SetFloodProtection(false);
    Bar.TrackBar()->setValue(32);
    Bar.TrackBar()->setValue(33);
    EXPECT_EQ(Reports.size(), 2u) << "without flood protection every change at once";
    EXPECT_FALSE(Bar.FloodPending());
}

TEST_F(brxTTrackBarTest, ResetButtonSetsTheDefaultAndRightClickStoresIt)
{
    Bar.SetFloodProtection(false);
    Bar.show();
    // 49 * 7 / 9.9 = 34.6 goes to position 35, so the default stored by the right click is about
    // 7.07, not 7.
    Bar.SetVal(7.0f);
    QTest::mouseClick(Bar.HeaderButton(), Qt::RightButton);
    EXPECT_NEAR(Bar.DefaultVal(), Bar.Val(), 1e-6f);
    const float stored = Bar.DefaultVal();
    Bar.SetVal(1.0f);
    QTest::mouseClick(Bar.HeaderButton(), Qt::LeftButton);
    EXPECT_NEAR(Bar.Val(), stored, 1e-6f);

    Bar.SetAllowDefaultRightClick(false);
    Bar.SetVal(2.0f);
    QTest::mouseClick(Bar.HeaderButton(), Qt::RightButton);
    EXPECT_NEAR(Bar.DefaultVal(), stored, 1e-6f);

    int clicks = 0;
    Bar.SetOnButtonClick([&clicks](QObject *) { ++clicks; });
    Bar.SetButtonAsDefault(false);
    QTest::mouseClick(Bar.HeaderButton(), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    // 2 lands on position 10, whose value is 2.02, hence the wide tolerance; a reset would have
    // given about 7.07.
    EXPECT_NEAR(Bar.Val(), 2.0f, 0.1f) << "not reset";
}

TEST_F(brxTTrackBarTest, HeaderLayoutFollowsTheButtonSideAndTheScreen)
{
    Bar.resize(300, 40);
    Bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Bar));
    // The header is 18 pixels high before scaling, so the expected height is computed for the
    // screen the test runs on.
    const int header = brxTWidgetScale::ScaleToMonitor(&Bar, 18);
    EXPECT_GE(header, 18);
    EXPECT_EQ(Bar.Header()->height(), header);
    EXPECT_EQ(Bar.height(), header + Bar.TrackBar()->height());
    EXPECT_LT(Bar.HeaderButton()->mapTo(&Bar, QPoint(0, 0)).x(), Bar.Title()->mapTo(&Bar, QPoint(0, 0)).x())
        << "by default the button is on the left";
    Bar.SetButtonAlignment(Qt::AlignRight);
    // The new order of button and title takes effect when the layout's posted events run.
    QCoreApplication::processEvents();
    EXPECT_GT(Bar.HeaderButton()->mapTo(&Bar, QPoint(0, 0)).x(), Bar.Title()->mapTo(&Bar, QPoint(0, 0)).x());
    // Allows at most 10 pixels of margin beside a button as wide as the header is high.
    EXPECT_GE(Bar.HeaderButton()->mapTo(&Bar, QPoint(0, 0)).x(), Bar.width() - 10 - header);

    Bar.SetShowButton(false);
    EXPECT_FALSE(Bar.HeaderButton()->isVisible());
    // The hint is kept while it may not be shown, and reaches the button once showing is turned
    // on.
    Bar.SetButtonHintEx(QStringLiteral("Reset"));
    EXPECT_TRUE(Bar.HeaderButton()->toolTip().isEmpty()) << "hints show only when asked";
    Bar.SetButtonShowHintEx(true);
    EXPECT_EQ(Bar.HeaderButton()->toolTip(), QStringLiteral("Reset"));

    Bar.setEnabled(false);
    for (QWidget *part : std::initializer_list<QWidget *>{Bar.HeaderButton(), Bar.Title(), Bar.TrackBar()})
        EXPECT_FALSE(part->isEnabled());
}

} // namespace
