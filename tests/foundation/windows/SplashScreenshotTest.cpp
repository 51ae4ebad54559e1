/*
 * Grabs the splash screen as an image and checks its colours and layout for several editions and
 * skins. Each case puts the last skin's colours into the settings, or leaves the defaults, before
 * ShowSplash reads them. The pixels are then compared with the three colours of the case:
 * background, text and disabled text.
 */
#include "foundation/app/brxTAppContext.h"
#include "foundation/settings/TSettings.h"
#include "foundation/windows/TfrmSplashScreen.h"
#include "tests/support/PixelProbe.h"

#include <QLabel>
#include <QProgressBar>

#include <gtest/gtest.h>

namespace {

struct TSplashCase
{
    const char *FName;
    int FContext;
    const char *FTitle;
    // The last skin's colours; a first start leaves the defaults.
    bool FSetColours;
    QColor FMain;
    QColor FText;
    QColor FDisabled;
};

// Found by the test library through the type's namespace; failures then show the case's name
// instead of its raw bytes.
void PrintTo(const TSplashCase &ACase, std::ostream *AOut)
{
    *AOut << ACase.FName;
}

class SplashScreenshotTest : public ::testing::TestWithParam<TSplashCase>
{
protected:
    // Runs after a failed assertion too, so no case starts with the splash of the one before.
    void TearDown() override { CloseSplash(); }
};

TEST_P(SplashScreenshotTest, PaintsTheLastSkinsColoursAndTheEditionsName)
{
    const TSplashCase &c = GetParam();
    TSettings settings;
    // Without colours of its own the case checks the settings' defaults, which have to come out as
    // the black, white and grey it lists.
    if (c.FSetColours) {
        settings.FRecentThemeMainColor = delphi::QColorToColor(c.FMain);
        settings.FRecentThemeTextColor = delphi::QColorToColor(c.FText);
        settings.FRecentThemeDisabledTextColor = delphi::QColorToColor(c.FDisabled);
    }
    TfrmSplashScreen *splash = ShowSplash(settings, brxTAppContext(c.FContext, QStringLiteral("1.0.0.1")));
    // 50 fills the gauge to its middle, on which the two gauge checks below depend.
    splash->UpdateStatus(QStringLiteral("Loading Theme..."), 50);
    EXPECT_EQ(splash->lblTitle->text(), QString::fromLatin1(c.FTitle));

    const QImage image = vtest::GrabWidget(splash);
    // Two opposite corners, to show that the background covers the whole window.
    EXPECT_TRUE(vtest::PixelIs(image, QPoint(2, 2), c.FMain));
    EXPECT_TRUE(vtest::PixelIs(image, QPoint(image.width() - 3, image.height() - 3), c.FMain));
    // Title, version and status in the text colour, the copyright in the disabled colour.
    for (const QLabel *label : {splash->lblTitle, splash->lblVersion, splash->lblStatus})
        EXPECT_GT(vtest::CountPixels(image, label->geometry(), c.FText, 8), 3)
            << label->objectName().toStdString();
    EXPECT_GT(vtest::CountPixels(image, splash->lblCopyright->geometry(), c.FDisabled, 8), 3);
    // The title is as wide as the edition's name in its font.
    const int ink = vtest::CountPixels(image, splash->lblTitle->geometry(), c.FText, 8);
    // Needs more text-coloured pixels than the title is wide, which a title cut short would hardly
    // reach.
    EXPECT_GT(ink, splash->lblTitle->fontMetrics().horizontalAdvance(splash->lblTitle->text()));

    // The gauge: half its bar in the text colour, the rest in the disabled colour.
    const QRect gauge = splash->gaStatus->geometry();
    EXPECT_EQ(gauge.height(), 20);
    EXPECT_EQ(gauge.left(), 9);
    // right() is the last pixel inside the gauge, so the margin is width - 1 - right, equal to the
    // 9 on the left.
    EXPECT_EQ(image.width() - 1 - gauge.right(), 9);
    // The points at a quarter and three quarters keep well clear of the edge at the middle.
    EXPECT_TRUE(vtest::PixelIs(image, QPoint(gauge.left() + gauge.width() / 4, gauge.center().y()), c.FText));
    EXPECT_TRUE(
        vtest::PixelIs(image, QPoint(gauge.left() + gauge.width() * 3 / 4, gauge.center().y()), c.FDisabled));
}

INSTANTIATE_TEST_SUITE_P(
    Editions, SplashScreenshotTest,
    ::testing::Values(TSplashCase{"first start of the Nikon edition", brxTAppContext::ContextNikon,
                                  "VantorixNikon", false, Qt::black, Qt::white, QColor(0xC0, 0xC0, 0xC0)},
                      TSplashCase{"Canon edition after a dark blue skin", brxTAppContext::ContextCanon,
                                  "VantorixCanon", true, QColor(20, 30, 70), QColor(250, 200, 40),
                                  QColor(90, 160, 90)},
                      TSplashCase{"Nikon edition after a light skin", brxTAppContext::ContextNikon,
                                  "VantorixNikon", true, QColor(235, 235, 230), QColor(10, 10, 10),
                                  QColor(120, 120, 140)}));

} // namespace
