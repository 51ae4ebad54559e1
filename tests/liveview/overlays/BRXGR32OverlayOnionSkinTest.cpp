// The onion skin's loads: one at a time, nothing lost when a change comes while one runs,
// and a loader that outlives its viewer.
#include "liveview/loader/brxTImageLoaderThread.h"
#include "liveview/overlays/BRXGR32OverlayOnionSkin.h"
#include "liveview/viewer/brxTImageViewer.h"
#include "tests/liveview/overlays/OverlaySamples.h"
#include "tests/liveview/viewer/ViewerSamples.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QSignalSpy>

using namespace vtest;

namespace {

struct OnionSkinTest : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(QuadrantFrame(120, 80).save(FPath));
        ASSERT_TRUE(QuadrantFrame(40, 30).save(FOther));
    }

    BRXGR32OverlayOnionSkin *Onion() const { return FViewer.OnionSkinLayer(); }
    bool Idle() const
    {
        return WaitFor([this] { return !Onion()->ImageLoaderActive(); });
    }

    const TempFolder FFolder;
    const QString FPath = FFolder.File(QStringLiteral("reference.png"));
    const QString FOther = FFolder.File(QStringLiteral("other.bmp"));
    brxTImageViewer FViewer;
};

} // namespace

TEST_F(OnionSkinTest, StartsEmptyAndRefusesAMissingFile)
{
    EXPECT_FALSE(Onion()->Enabled());
    EXPECT_FALSE(Onion()->Visible());
    EXPECT_TRUE(Onion()->Path().isEmpty());
    EXPECT_EQ(Onion()->Rotation(), 0);
    EXPECT_EQ(Onion()->RotationText(), QStringLiteral("Normal"));
    EXPECT_TRUE(Onion()->Reference().Empty());

    EXPECT_FALSE(Onion()->LoadImage(FFolder.File(QStringLiteral("missing.png"))));
    EXPECT_TRUE(Onion()->Path().isEmpty()) << "a missing file changes nothing";
    EXPECT_FALSE(Onion()->LoadImage(FFolder.Path())) << "a folder is no file";
    EXPECT_FALSE(Onion()->ImageLoaderActive());

    ASSERT_TRUE(Onion()->LoadImage(FPath));
    EXPECT_EQ(Onion()->Path(), FPath);
    ASSERT_TRUE(Idle());
    EXPECT_EQ(Onion()->Reference().Width(), 120);
}

TEST_F(OnionSkinTest, RotationTextsAndAnUnknownRotationKeepsTheLastText)
{
    const QString texts[] = {QStringLiteral("Normal"), QStringLiteral("rotate +90"), QStringLiteral("rotate -90"),
                             QStringLiteral("rotate 180")};
    for (int r = 0; r < 4; ++r) {
        Onion()->SetRotation(r);
        EXPECT_EQ(Onion()->RotationText(), texts[r]);
    }
    Onion()->SetRotation(7);
    EXPECT_EQ(Onion()->Rotation(), 7);
    EXPECT_EQ(Onion()->RotationText(), texts[3]);
}

TEST_F(OnionSkinTest, ChangesWhileALoadRunsAreLoadedWhenItEnds)
{
    QSignalSpy loaded(Onion(), &BRXGR32OverlayOnionSkin::ImageLoaded);
    ASSERT_TRUE(Onion()->LoadImage(FPath));
    // Two rotation changes in a row: both reloads are refused while the first load runs.
    Onion()->SetRotation(1);
    Onion()->SetRotation(2);
    EXPECT_TRUE(Onion()->ImageLoaderActive());
    EXPECT_FALSE(Onion()->LoadImage(FPath)) << "one load at a time";

    // The first load ends with the level picture; the layer then loads the current turn.
    ASSERT_TRUE(WaitFor([&] { return loaded.count() == 2 && !Onion()->ImageLoaderActive(); }));
    EXPECT_EQ(Onion()->Reference().Width(), 80);
    EXPECT_EQ(Onion()->Reference().Height(), 120);
    EXPECT_EQ(Onion()->Reference().Pixel(79, 0), vtest::QuadrantRed) << "turned clockwise";

    // Another file asked for while a load runs is loaded after it, too.
    ASSERT_TRUE(Onion()->LoadImage(FPath));
    EXPECT_FALSE(Onion()->LoadImage(FOther));
    EXPECT_EQ(Onion()->Path(), FOther);
    ASSERT_TRUE(WaitFor([&] { return loaded.count() == 4 && !Onion()->ImageLoaderActive(); }));
    EXPECT_EQ(Onion()->Reference().Height(), 40) << "the other file, turned";

    // Nothing asked for in between: one load, no repeat.
    ASSERT_TRUE(Onion()->LoadImage(FOther));
    ASSERT_TRUE(Idle());
    EXPECT_EQ(loaded.count(), 5);
}

TEST_F(OnionSkinTest, ALoaderOutlivingItsViewerDropsItsResult)
{
    auto viewer = std::make_unique<brxTImageViewer>();
    ASSERT_TRUE(viewer->OnionSkinLayer()->LoadImage(FPath));
    QPointer<brxTImageLoaderThread> loader = viewer->OnionSkinLayer()->LoaderThread();
    ASSERT_FALSE(loader.isNull());
    viewer.reset();
    // The loader ends, finds no layer and frees itself.
    EXPECT_TRUE(WaitFor([&] { return loader.isNull(); }));
}
