/*
 * Checks a status bar with two panels fed by a dataset: the left one gives the current row and the
 * row count, the right one the file of that row. The fixture's controller and the bar share one
 * data source, so the tests move the query or change a property and then read the panels back.
 * Painting is checked by counting pixels that are not white, which needs the palette from Prepare.
 * The fixture also holds a skin manager, because the bar stops updating once it is gone.
 */
#include "catalogue/views/brxTDBStatusBar.h"

#include "foundation/skin/BRXTsSkinManager.h"
#include "platform/dataset/brxTDataSet.h"
#include "tests/catalogue/views/ViewsFixture.h"
#include "tests/support/PixelProbe.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class DBStatusBar : public vtest::ViewsFixture
{
protected:
    // Dark text on white, so the test can tell text from background.
    void Prepare(brxTDBStatusBar &ABar)
    {
        QPalette palette = ABar.palette();
        palette.setColor(QPalette::Window, Qt::white);
        palette.setColor(QPalette::WindowText, Qt::black);
        ABar.setPalette(palette);
        ABar.resize(600, ABar.height());
        ABar.SetDataSource(&FSource);
        FController.SetDBStatusBar(&ABar);
    }

    static int TextPixels(const QImage &AShot, const QRect &AArea)
    {
        return AArea.width() * AArea.height() - vtest::CountPixels(AShot, AArea, Qt::white, 40);
    }

    // Held by pointer so that a test can destroy it halfway.
    std::unique_ptr<BRXTsSkinManager> FSkin = std::make_unique<BRXTsSkinManager>();
};

TEST_F(DBStatusBar, ShowsNothingOnAnEmptyQueryAndTheRowsPlaceAndFileOtherwise)
{
    brxTDBStatusBar bar;
    Prepare(bar);
    EXPECT_EQ(bar.PanelCount(), 2);
    EXPECT_EQ(bar.PanelWidth(0), 70);
    EXPECT_EQ(bar.PanelWidth(1), 2500);
    EXPECT_EQ(bar.DataField(), QStringLiteral("ID"));
    Show("empty");
    FController.RefreshQueryImmediate();
    EXPECT_EQ(bar.PanelText(0), QString());
    EXPECT_EQ(bar.PanelText(1), QString());
    QImage shot = vtest::GrabWidget(&bar);
    EXPECT_EQ(TextPixels(shot, bar.PanelRect(0).adjusted(2, 2, -2, -2)), 0);
    // The second panel is 2500 wide, far beyond the 600-pixel bar, so a fixed area in the visible
    // part is probed, starting just past the 70 of the first panel.
    EXPECT_EQ(TextPixels(shot, QRect(72, 2, 500, bar.height() - 4)), 0);

    const QString folder = FFiles.File("twelve") + "/";
    // Names and capture dates rise together, so row 5 is IMG_0005.jpg whichever of the two orders
    // the query.
    for (int i = 1; i <= 12; ++i)
        InsertRow(folder, QStringLiteral("IMG_%1.jpg").arg(i, 4, 10, QLatin1Char('0')),
                  {{"EXIF_CAPTURED", QDateTime(QDate(2024, 1, i), QTime())}});
    FController.SetPath(folder);
    Query().SetRecNo(5);
    bar.SetShowFullPath(true);
    EXPECT_EQ(bar.PanelText(0), QStringLiteral("5/12"));
    EXPECT_EQ(bar.PanelText(1), folder + "IMG_0005.jpg");
    shot = vtest::GrabWidget(&bar);
    EXPECT_GT(TextPixels(shot, bar.PanelRect(0).adjusted(2, 2, -2, -2)), 10);
    EXPECT_GT(TextPixels(shot, QRect(72, 2, 500, bar.height() - 4)), 50);

    bar.SetShowFullPath(false);
    EXPECT_EQ(bar.PanelText(1), QStringLiteral("IMG_0005.jpg"));
    Query().Next();
    EXPECT_EQ(bar.PanelText(0), QStringLiteral("6/12")) << "it follows its data source";

    bar.SetDataField(QStringLiteral("NO_SUCH_FIELD"));
    Query().Next();
    EXPECT_EQ(bar.PanelText(0), QStringLiteral("6/12")) << "without its field it leaves the panels alone";
    // The query already stands on row 7; setting the field refreshes the panel without another
    // move.
    bar.SetDataField(QStringLiteral("ID"));
    EXPECT_EQ(bar.PanelText(0), QStringLiteral("7/12"));
    FSkin.reset();
    Query().Next();
    EXPECT_EQ(bar.PanelText(0), QStringLiteral("7/12")) << "nor before the skin manager exists";
}

TEST_F(DBStatusBar, ScalesWithThePixelsPerInch)
{
    // Sizes scale by ppi / 96 and are rounded, halves upwards: at 144 the height is 19 * 1.5 =
    // 28.5, so 29, and at 120 the first panel is 70 * 1.25 = 87.5, so 88.
    const struct
    {
        int FPpi;
        int FHeight;
        int FFont;
        int FPanel0;
        int FPanel1;
    } cases[] = {{96, 19, 9, 70, 2500}, {120, 24, 11, 88, 3125}, {144, 29, 14, 105, 3750}, {192, 38, 18, 140, 5000}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.FPpi);
        // A new bar for each case, so that no scaling builds on the one before.
        brxTDBStatusBar bar;
        QFont font = bar.font();
        font.setPointSize(9);
        bar.setFont(font);
        bar.AdjustScale(c.FPpi);
        EXPECT_EQ(bar.height(), c.FHeight);
        EXPECT_EQ(bar.font().pointSize(), c.FFont);
        EXPECT_EQ(bar.PanelWidth(0), c.FPanel0);
        EXPECT_EQ(bar.PanelWidth(1), c.FPanel1);
    }
}

} // namespace
