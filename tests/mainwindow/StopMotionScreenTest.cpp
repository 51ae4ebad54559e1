// The strip's frame laid over live view as painted on an X server, once on the software
// viewer and once on the GPU display: blended at the chosen opacity, grey on request, and
// gone with its message once the wheel passes the last frame.

#include "foundation/widgets/TsCheckBox.h"
#include "liveview/frame/TframeLiveView.h"
#include "platform/dataset/brxTDataSet.h"
#include "tests/mainwindow/StopMotionFixture.h"
#include "tests/support/PixelProbe.h"

#include <algorithm>
#include <ostream>

namespace {

struct TDisplayCase
{
    const char *FName;
    bool FGPU;
    float FFull;    // the opacity bar's top
    float FHalf;    // about half of it
};

void PrintTo(const TDisplayCase &ACase, std::ostream *AOut)
{
    *AOut << ACase.FName;
}

class StopMotionScreens : public StopMotionOverlayFixture, public ::testing::WithParamInterface<TDisplayCase>
{
protected:
    bool UseGPUDisplay() const override { return GetParam().FGPU; }

    // Where the picture lies in a shot of pure live view (the view keeps the picture's
    // shape; black bars fill the rest).
    static QRect PictureArea(const QImage &ALive)
    {
        QRect area;
        for (int y = 0; y < ALive.height(); ++y)
            for (int x = 0; x < ALive.width(); x += 4)
                if (vtest::ColorNear(ALive.pixelColor(x, y), Live, 8))
                    area |= QRect(x, y, 1, 1);
        return area;
    }
    // Pixels of AArea farther than ATolerance from AColour.
    static int Others(const QImage &AShot, const QRect &AArea, const QColor &AColour, int ATolerance)
    {
        return AArea.width() * AArea.height() - vtest::CountPixels(AShot, AArea, AColour, ATolerance);
    }
    static ::testing::AssertionResult Between(const QColor &AColour, const QColor &AOne, const QColor &AOther)
    {
        for (auto channel : {&QColor::red, &QColor::green, &QColor::blue})
            if ((AColour.*channel)() < std::min((AOne.*channel)(), (AOther.*channel)()) - 3 ||
                (AColour.*channel)() > std::max((AOne.*channel)(), (AOther.*channel)()) + 3)
                return ::testing::AssertionFailure() << AColour.name().toStdString() << " is not between "
                                                     << AOne.name().toStdString() << " and "
                                                     << AOther.name().toStdString();
        return ::testing::AssertionSuccess();
    }
};

TEST_P(StopMotionScreens, TheFrameIsBlendedAtTheOpacityGreyOnRequestAndGoneWithItsMessagePastTheLastFrame)
{
    TfrmMain &main = Main();
    main.cbSMSyncLVGrayScale->setChecked(false);
    const QImage live = Shot();
    const QRect picture = PictureArea(live);
    ASSERT_GT(picture.width(), live.width() / 2);
    ASSERT_GT(picture.height(), live.height() / 2);
    EXPECT_EQ(Others(live, picture, Live, 8), 0) << "scrubbing off: nothing over live view";

    main.cbSMSyncLV->setChecked(true);
    SetOpacity(GetParam().FFull);
    const QColor full = Centre();
    EXPECT_TRUE(vtest::ColorNear(full, Kept, 12)) << full.name().toStdString() << ": the kept frame covers live view";

    SetOpacity(GetParam().FHalf);
    const QColor half = Centre();
    EXPECT_TRUE(Between(half, Live, full));
    EXPECT_LT(half.red(), Live.red() - 40) << half.name().toStdString() << ": both sources show";
    EXPECT_GT(half.blue(), Live.blue() + 60) << half.name().toStdString();

    // Grey: the frame's own grey covers live view, or is blended with it.
    main.cbSMSyncLVGrayScale->setChecked(true);
    const QColor blended = Centre();
    EXPECT_LT(blended.blue(), half.blue() - 20) << blended.name().toStdString() << ": the frame's colour is gone";
    SetOpacity(GetParam().FFull);
    const QColor grey = Centre();
    EXPECT_NEAR(grey.red(), grey.green(), 6) << grey.name().toStdString();
    EXPECT_NEAR(grey.green(), grey.blue(), 6) << grey.name().toStdString();
    EXPECT_GT(grey.green(), 60) << "the kept frame's brightness, not black";
    EXPECT_TRUE(Between(blended, Live, grey));

    // Back among the frames: the overlay with the "History" message; past the last frame:
    // pure live view without the message.
    Rows().Last();
    Wheel(false);
    EXPECT_EQ(Message(), QStringLiteral("History"));
    EXPECT_TRUE(OverlayEnabled());
    const QImage history = Shot();
    EXPECT_TRUE(vtest::ColorNear(history.pixelColor(picture.center()), grey, 6));
    EXPECT_GT(Others(history, picture, grey, 24), 40) << "the message is painted";

    Rows().Last();
    Wheel(true);
    EXPECT_FALSE(OverlayEnabled());
    EXPECT_TRUE(Message().isEmpty());
    const QImage past = Shot();
    EXPECT_EQ(Others(past, picture, Live, 8), 0) << "neither the frame nor the message is left";
    EXPECT_EQ(past, live);
}

// Scrubbing chosen before live view first opens, and live view opened again later.
class StopMotionOnionSkin : public StopMotionScreens
{
protected:
    void SetUp() override { StopMotionFixture::SetUp(); }
};

TEST_P(StopMotionOnionSkin, OnionSkinWhenLiveViewOpensFollowsTheSettingsAndNeverCoversLiveViewWithAFlatColour)
{
    TfrmMain &main = Main();
    delete main.LiveViewFrame();
    ASSERT_EQ(TframeLiveView::Global(), nullptr);
    main.cbSMSyncLVGrayScale->setChecked(false);
    main.cbSMSyncLV->setChecked(true);
    SetOpacity(GetParam().FFull);

    // Live view opens before any frame is shot: nothing stored to lay over it.
    OpenLiveViewFrame();
    ASSERT_FALSE(HasFatalFailure());
    LiveViewEnabled();
    EXPECT_TRUE(OverlayEnabled()) << "the onion skin follows the box";
    const QImage live = Shot();
    const QRect picture = PictureArea(live);
    ASSERT_GT(picture.width(), live.width() / 2);
    EXPECT_EQ(Others(live, picture, Live, 8), 0) << "no flat colour over live view";

    // The frames shot come over live view.
    ShootKeptFrames(2);
    EXPECT_TRUE(vtest::ColorNear(Centre(), Kept, 12)) << Centre().name().toStdString();

    // Live view closed and opened again on a new frame: the onion skin is back at once.
    OpenLiveViewFrame();
    ASSERT_FALSE(HasFatalFailure());
    LiveViewEnabled();
    EXPECT_TRUE(OverlayEnabled());
    EXPECT_TRUE(vtest::ColorNear(Centre(), Kept, 12)) << Centre().name().toStdString();

    // Unticked and ticked again with live view running: live view, then the frame again.
    main.cbSMSyncLV->setChecked(false);
    EXPECT_EQ(Others(Shot(), picture, Live, 8), 0);
    main.cbSMSyncLV->setChecked(true);
    EXPECT_TRUE(vtest::ColorNear(Centre(), Kept, 12)) << Centre().name().toStdString();

    // Among the frames the message says so.
    Rows().Last();
    Wheel(true);
    Rows().Last();
    Wheel(false);
    EXPECT_EQ(Message(), QStringLiteral("History"));
}

INSTANTIATE_TEST_SUITE_P(Displays, StopMotionOnionSkin,
                         ::testing::Values(TDisplayCase{"SoftwareViewer", false, 255.0f, 128.0f},
                                           TDisplayCase{"GPUDisplay", true, 1.0f, 0.5f}),
                         [](const auto &AInfo) { return std::string(AInfo.param.FName); });

INSTANTIATE_TEST_SUITE_P(Displays, StopMotionScreens,
                         ::testing::Values(TDisplayCase{"SoftwareViewer", false, 255.0f, 128.0f},
                                           TDisplayCase{"GPUDisplay", true, 1.0f, 0.5f}),
                         [](const auto &AInfo) { return std::string(AInfo.param.FName); });

} // namespace
