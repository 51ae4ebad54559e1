// The message box's sample text after a change of its look, on a timer the test drives.
#include "liveview/overlays/BRXGR32OverlaySession.h"
#include "liveview/viewer/BRXGR32BitmapLayer.h"
#include "liveview/viewer/brxTImageViewer.h"
#include "tests/liveview/overlays/OverlaySamples.h"
#include "tests/liveview/viewer/ViewerSamples.h"
#include "tests/support/PixelProbe.h"

#include <gtest/gtest.h>

using namespace vtest;

namespace {

struct SessionTest : ::testing::Test
{
    void SetUp() override
    {
        FRig.Viewer->SetBackgroundColor(clWhite32);
        FRig.Show(OverlayFrame());
        auto timer = std::make_unique<FakeLayerTimer>();
        FTimer = timer.get();
        Session()->SetSampleTimer(std::move(timer));
        Session()->SetOpacity(255);
    }

    BRXGR32OverlaySession *Session() const { return FRig.Viewer->SessionLayer(); }
    // Whether the box shows at the top-left corner (left of the picture, on white).
    bool BoxShown() { return PixelIs(FRig.Shot(), {3, 3}, QColor(0, 0, 0)); }

    TViewerRig FRig{1000, 640};
    FakeLayerTimer *FTimer = nullptr;
};

} // namespace

TEST_F(SessionTest, ALookChangeShowsTheSampleForFiveSecondsThenClears)
{
    EXPECT_TRUE(Session()->Skip()) << "skipped until the live-view frame clears it";
    Session()->SetMsg(QStringLiteral("Saving..."));
    EXPECT_TRUE(BoxShown());
    Session()->SetSkip(false);
    Session()->SetColor(0xFFFFFF00);
    EXPECT_TRUE(FTimer->Active());
    EXPECT_EQ(FTimer->FInterval, 5000);
    EXPECT_TRUE(BoxShown());
    EXPECT_EQ(Session()->Msg(), BRXGR32OverlaySession::SampleText) << "the sample replaces the message";

    // Each further change starts the five seconds again; the end clears the box, the
    // message shown before included.
    Session()->SetOpacity(200);
    EXPECT_TRUE(FTimer->Active());
    FTimer->Elapse();
    EXPECT_TRUE(Session()->Msg().isEmpty());
    EXPECT_FALSE(BoxShown());
}

TEST_F(SessionTest, SkipSuppressesTheSampleAndHideLayersTheBox)
{
    Session()->SetColor(0xFFFFFF00);
    EXPECT_FALSE(FTimer->Active());
    EXPECT_FALSE(BoxShown()) << "no message, no sample";

    Session()->SetMsg(QStringLiteral("Ready"));
    EXPECT_TRUE(BoxShown());
    FRig.Viewer->SetHideLayers(true);
    Session()->SetMsg(QStringLiteral("Ready"));
    EXPECT_FALSE(BoxShown());
    FRig.Viewer->SetHideLayers(false);
    Session()->SetMsg(QStringLiteral("Ready"));
    EXPECT_TRUE(BoxShown());
    Session()->SetMsg(QString());
    EXPECT_FALSE(BoxShown());
}

TEST_F(SessionTest, TheBoxShowsWithoutAPicture)
{
    brxTImageViewer viewer;
    viewer.resize(400, 300);
    viewer.SetBackgroundColor(clWhite32);
    viewer.SessionLayer()->SetOpacity(255);
    viewer.SessionLayer()->SetMsg(QStringLiteral("Connecting"));
    EXPECT_TRUE(PixelIs(GrabWidget(&viewer), {3, 3}, QColor(0, 0, 0)));
}
