#include "foundation/dialogs/TfrmShowNotice.h"
#include "foundation/dialogs/brxDialogs.h"
#include "foundation/widgets/TsButton.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/dialogs/DialogServiceScope.h"
#include "tests/support/dialogs/ScriptedDialogService.h"

#include <QImage>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A run of image rows that hold text, with the horizontal extent of that text.
struct TTextBand
{
    int FTop = 0;
    int FBottom = 0;
    int FLeft = 0;
    int FRight = 0;
};

// The bands of text in the rows above ABottom: pixels far from the background colour.
std::vector<TTextBand> TextBands(const QImage &AImage, int ABottom, const QColor &ABackground)
{
    std::vector<TTextBand> bands;
    bool inBand = false;
    for (int y = 0; y < ABottom; ++y) {
        int left = -1;
        int right = -1;
        for (int x = 0; x < AImage.width(); ++x) {
            if (!vtest::ColorNear(AImage.pixelColor(x, y), ABackground, 100)) {
                if (left < 0)
                    left = x;
                right = x;
            }
        }
        if (left < 0) {
            inBand = false;
            continue;
        }
        if (!inBand)
            bands.push_back({y, y, left, right});
        TTextBand &band = bands.back();
        band.FBottom = y;
        band.FLeft = std::min(band.FLeft, left);
        band.FRight = std::max(band.FRight, right);
        inBand = true;
    }
    return bands;
}

// Three lines of different lengths must show top to bottom in their order, each centred.
TEST(NoticeScreenshotTest, ThreeLinesShowInTheirOrderEachCentred)
{
    vtest::DialogServiceScope<vtest::ScriptedDialogService> service;
    service->Then([](QWidget &AWindow) {
        auto &notice = dynamic_cast<TfrmShowNotice &>(AWindow);
        const QImage image = vtest::GrabWidget(&notice);
        const QColor background = image.pixelColor(1, 1);
        const std::vector<TTextBand> bands = TextBands(image, notice.btnContinue->y() - 4, background);
        ASSERT_EQ(bands.size(), 3u);
        auto width = [](const TTextBand &ABand) { return ABand.FRight - ABand.FLeft; };
        // Short, long, middle: the order of the lines in the array.
        EXPECT_LT(width(bands[0]), width(bands[2]));
        EXPECT_LT(width(bands[2]), width(bands[1]));
        for (const TTextBand &band : bands) {
            EXPECT_NEAR(band.FLeft + band.FRight, image.width(), 4)
                << "band at " << band.FTop << " not centred";
        }
        EXPECT_LT(bands[0].FBottom, bands[1].FTop);
        EXPECT_LT(bands[1].FBottom, bands[2].FTop);
        notice.btnContinue->click();
    });
    bool doNotShow = false;
    EXPECT_TRUE(
        DlgShowNotice({QStringLiteral("Notice"), QStringLiteral("WWW"),
                       QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"), QStringLiteral("WWWWWWWWWWWW")},
                      QRect(0, 0, 800, 600), doNotShow));
}

} // namespace
