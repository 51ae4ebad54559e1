/*
 * Checks the size helpers against small tables of numbers, then drives a real track bar with
 * values, mouse events and a grab. The bar tests work out their expected pixels from ChannelRect
 * and ThumbRect, so value, thumb position and painting are held against one geometry. No skin
 * manager is created here, so the picks are those made without one.
 */
#include "foundation/skin/BRXTsSkinManager.h"
#include "foundation/widgets/TsTrackBar.h"
#include "foundation/widgets/brxTWidgetScale.h"

#include <QPainter>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

TEST(brxTWidgetScale, SizesFollowThePixelsPerInchAndTheScaleLevel)
{
    // Sizes scale by ppi / 96 and round: 2 at 120 is 2.5, which gives 3. Below 96 they do not
    // shrink, so 18 at 72 stays 18.
    const struct
    {
        int value, ppi, scaled;
    } sizes[] = {{18, 96, 18}, {18, 144, 27}, {18, 72, 18}, {2, 120, 3}, {8, 192, 16}};
    for (const auto &s : sizes)
        EXPECT_EQ(brxTWidgetScale::ScaleForPpi(s.value, s.ppi), s.scaled) << s.value << " at " << s.ppi;
    // Levels 2 and 3 share the third size; a level outside 0 to 3, such as -1 or 4, falls back to
    // the first.
    const struct
    {
        int level, picked;
    } picks[] = {{0, 6}, {1, 13}, {2, 20}, {3, 20}, {4, 6}, {-1, 6}};
    for (const auto &p : picks)
        EXPECT_EQ(brxTWidgetScale::PickForLevel(p.level, 6, 13, 20), p.picked) << "level " << p.level;
    ASSERT_EQ(BRXTsSkinManager::DefaultManager(), nullptr);
    EXPECT_EQ(brxTWidgetScale::PickForDpiLevel(9, 6, 9), 9) << "without a skin manager the first";
    EXPECT_EQ(brxTWidgetScale::PickForDpiLevel(6, 13, 20), 6);
}

TEST(TsTrackBar, ThumbRunsAlongTheChannelAndFollowsTheMouse)
{
    TsTrackBar bar;
    bar.setRange(0, 100);
    bar.resize(210, bar.sizeHint().height());
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    const QRect channel = bar.ChannelRect();
    // The channel is inset by half a thumb at each end, so the thumb's middle can reach both ends
    // while the thumb stays inside the widget.
    EXPECT_EQ(channel, QRect(TsTrackBar::ThumbWidth / 2, 5, 210 - TsTrackBar::ThumbWidth, TsTrackBar::ChannelHeight));
    const auto thumbMiddle = [&bar] { return bar.ThumbRect().left() + TsTrackBar::ThumbWidth / 2; };
    EXPECT_EQ(thumbMiddle(), channel.left());
    bar.setValue(100);
    EXPECT_EQ(thumbMiddle(), channel.right());
    bar.setValue(50);
    EXPECT_NEAR(thumbMiddle(), channel.center().x(), 1);

    // Pressing on the channel jumps there; dragging the thumb moves it by the mouse.
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(channel.left() + (channel.width() - 1) / 4, channel.center().y()));
    // The click lies a quarter of width - 1 along, because QRect::right() is left + width - 1 and
    // the 100 steps span that distance.
    EXPECT_EQ(bar.value(), 25);
    const QPoint thumb = bar.ThumbRect().center();
    QTest::mousePress(&bar, Qt::LeftButton, {}, thumb);
    // The drag is relative to the press point: half the channel adds 50 to the 25 already set.
    QTest::mouseMove(&bar, thumb + QPoint((channel.width() - 1) / 2, 0));
    EXPECT_EQ(bar.value(), 75);
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, thumb + QPoint((channel.width() - 1) / 2, 0));
    EXPECT_FALSE(bar.isSliderDown());
    // The channel's left end stands for 0, so a right click that moved the bar would show in the
    // value.
    QTest::mouseClick(&bar, Qt::RightButton, {}, QPoint(channel.left(), channel.center().y()));
    EXPECT_EQ(bar.value(), 75) << "only the left button moves it";
}

TEST(TsTrackBar, PaintsProgressAndRunsItsPaintHook)
{
    TsTrackBar bar;
    bar.setRange(-100, 100);
    bar.resize(210, bar.sizeHint().height());
    bar.SetShowProgress(true);
    bar.SetProgressFrom(-100);
    // In a range of -100 to 100 this puts the thumb in the middle, so probes 30 pixels in from
    // either end fall on opposite sides of it.
    bar.setValue(0);
    int hooked = 0;
    bar.SetOnSkinPaint([&hooked](TsTrackBar *, QPainter &ACanvas) {
        ++hooked;
        ACanvas.fillRect(QRect(0, 20, 4, 2), Qt::magenta);
    });
    const QImage image = bar.grab().toImage();
    EXPECT_GE(hooked, 1);
    EXPECT_EQ(image.pixelColor(1, 20), QColor(Qt::magenta)) << "drawn after the bar";
    const QColor highlight = bar.palette().color(QPalette::Active, QPalette::Highlight);
    const int y = bar.ChannelRect().center().y();
    EXPECT_EQ(image.pixelColor(bar.ChannelRect().left() + 30, y), highlight) << "progress from -100 up to the thumb";
    EXPECT_NE(image.pixelColor(bar.ChannelRect().right() - 30, y), highlight) << "none past the thumb";
}

} // namespace
