// Screenshots of the image browser with rows, on a real X server, under a light and a dark
// theme.
#include "catalogue/browser/TframeImageBrowser.h"

#include "catalogue/views/brxTDBHistogram.h"
#include "catalogue/views/brxTDBImage.h"
#include "catalogue/views/brxTDBThumbStrip.h"
#include "foundation/widgets/brxTPropertyValues.h"
#include "platform/dataset/brxTDataSet.h"
#include "tests/catalogue/browser/ImageBrowserFixture.h"
#include "tests/support/PixelProbe.h"

#include <gtest/gtest.h>

namespace {

using vtest::CountPixels;
using vtest::GrabWidget;

using ImageBrowserScreen = vtest::ImageBrowserOnCaptures;

// The pixels of one cell of an info grid near a colour.
int CellPixels(brxTPropertyValues *AGrid, int ARow, int AColumn, const QColor &AColour)
{
    // The viewport is grabbed rather than the whole grid, because visualRect gives viewport
    // coordinates and the two have to match. The tolerance of 40 lets softened text edges count.
    const QImage shot = GrabWidget(AGrid->viewport());
    return CountPixels(shot, AGrid->visualRect(AGrid->model()->index(ARow, AColumn)), AColour, 40);
}

TEST_F(ImageBrowserScreen, GraphThumbnailsPreviewAndValuesShowInEachThemesColours)
{
    constexpr int ModelRow = 2; // "Model:" in the EXIF grid
    FFrame->resize(1100, 760);
    FFrame->show();
    // Makes the first row current, so the grids, the graph and the preview have an image to show.
    Query().First();
    QList<QColor> labelColours;
    for (const char *theme : {"Fluent Day", "Fluent Night"}) {
        SCOPED_TRACE(theme);
        FSkin->LoadTheme(FThemes.Path(), QLatin1String(theme), QLatin1String(theme), 0, 0, 0);
        // What the theme chooser's hook does after a change of skin.
        FFrame->ResetMetadataFormat();

        // The expected colours are read from the skin after each load, so the checks follow the
        // theme and hold no fixed values.
        const QColor label = delphi::ColorToQColor(FSkin->brxColorProfile()->FColTextDisabled);
        const QColor value = delphi::ColorToQColor(FSkin->SkinColors().ActiveEditFontColor());
        labelColours << label;
        // Guards the counts below: were the label colour close to the background, empty cell area
        // would count as label pixels.
        for (brxTPropertyValues *grid : {FFrame->brxTPropertyValues1, FFrame->brxTPropertyValues2}) {
            const QColor background = grid->viewport()->palette().color(QPalette::Base);
            ASSERT_FALSE(vtest::ColorNear(label, background, 60)) << "the label colour stands out";
        }
        EXPECT_GT(CellPixels(FFrame->brxTPropertyValues1, ModelRow, 0, label), 3) << "the label in the theme's colour";
        EXPECT_GT(CellPixels(FFrame->brxTPropertyValues1, ModelRow, 1, value), 3) << "the value in the theme's colour";
        // If a theme uses one colour for labels and values, the labels' own pixels would be
        // counted here. A colour not expected in the cell is then looked for instead, and the
        // check passes without proving anything.
        EXPECT_EQ(CellPixels(FFrame->brxTPropertyValues1, ModelRow, 0, value == label ? QColor(1, 2, 3) : value), 0)
            << "no value colour among the labels";

        const QImage histogram = GrabWidget(FFrame->brxDBHistogram);
        EXPECT_GT(CountPixels(histogram, histogram.rect(), label, 4), 50) << "the graph";

        const QImage strip = GrabWidget(FFrame->brxTDBThumbStrip2);
        const QColor stripBackground = QColor::fromRgba(FFrame->brxTDBThumbStrip2->Colors().FBackground);
        // The cell measures 100 by 60, or 6000 pixels, so fewer than 3000 may still show the
        // strip's background.
        const QRect firstCell(8, 20, 100, 60);
        EXPECT_LT(CountPixels(strip, firstCell, stripBackground, 6), firstCell.width() * firstCell.height() / 2)
            << "a thumbnail fills the first cell";

        const QImage image = GrabWidget(FFrame->brxDBImage);
        // Takes the central half in each direction: a view of 400 by 300 gives a rectangle of 200
        // by 150 at (100, 75). Borders left around a fitted picture thus matter less.
        const QRect middle(image.width() / 4, image.height() / 4, image.width() / 2, image.height() / 2);
        const QColor imageBackground = FFrame->brxDBImage->palette().color(QPalette::Window);
        EXPECT_LT(CountPixels(image, middle, imageBackground, 6), middle.width() * middle.height() / 2)
            << "the preview fills the middle of the image view";
    }
    // Were both themes to give the same label colour, the second pass could succeed without any
    // repainting.
    EXPECT_NE(labelColours[0], labelColours[1]) << "the two themes differ";
}

} // namespace
