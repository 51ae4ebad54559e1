/*
 * Fills a two-column grid with three camera properties and checks value lookup, recolouring,
 * column sizing and painting. Each test starts from the fixture's fresh grid, whose values are
 * empty, and then drives it only through its public calls. The list of items and the table's row
 * count are set separately, so rows are added first and setRowCount follows. Sizes are read back
 * from the table; colours are read from pixels of a grabbed image.
 */
#include "foundation/skin/BRXTsSkinManager.h"
#include "foundation/widgets/brxTPropertyValues.h"

#include "tests/support/PixelProbe.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ThemeFolder.h"
#include "tests/support/WaitFor.h"

#include <QScrollBar>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

using delphi::RGB;

class brxTPropertyValuesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char *property : {"ISO:", "Shutter:", "Aperture:"})
            Grid.AddItem(QString::fromLatin1(property), QString(), {}, {}, Qt::AlignRight, Qt::AlignLeft, RGB(200, 0, 0),
                         RGB(0, 200, 0));
        Grid.setRowCount(Grid.ItemCount());
    }

    // Collects the whole value column in row order, so one comparison shows both that the right
    // row changed and that the others did not.
    QStringList Values() const
    {
        QStringList values;
        for (int row = 0; row < Grid.ItemCount(); ++row)
            values << Grid.Item(row)->Val().Text;
        return values;
    }

    brxTPropertyValues Grid;
};

TEST_F(brxTPropertyValuesTest, UpdatesTheValueOfAPropertyWhateverItsCase)
{
    EXPECT_EQ(Grid.ItemCount(), 3);
    EXPECT_EQ(Grid.columnCount(), 2);
    Grid.UpdateValuebyProp(QStringLiteral("shutter:"), QStringLiteral("1/250"));
    EXPECT_EQ(Values(), (QStringList{QString(), QStringLiteral("1/250"), QString()}));
    // Neither name is in the list: "Shutter" lacks the colon of "Shutter:", so a match needs the
    // whole name, and 1/250 stays.
    Grid.UpdateValuebyProp(QStringLiteral("Focus:"), QStringLiteral("AF-S"));
    Grid.UpdateValuebyProp(QStringLiteral("Shutter"), QStringLiteral("1/8"));
    EXPECT_EQ(Values(), (QStringList{QString(), QStringLiteral("1/250"), QString()})) << "an unknown property changes nothing";
    // Three items take the indexes 0 to 2, so 3 is the first one past the end and has to give
    // null.
    EXPECT_EQ(Grid.Item(3), nullptr);

    Grid.UpdateColors(RGB(1, 2, 3), RGB(4, 5, 6));
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(Grid.Item(row)->Prop().Color, RGB(1, 2, 3));
        EXPECT_EQ(Grid.Item(row)->Val().Color, RGB(4, 5, 6));
        EXPECT_EQ(Grid.Item(row)->Prop().Alignment, Qt::AlignRight);
    }
}

TEST_F(brxTPropertyValuesTest, AutoSizeStopsAtItsCapAndKeepsItsMinimum)
{
    Grid.UpdateValuebyProp(QStringLiteral("ISO:"), QStringLiteral("a value far too long for the column to show whole"));
    // Text widths differ between machines, so the expected width is measured here with the grid's
    // own font at its own point size.
    QFont font = Grid.font();
    font.setPointSize(Grid.FontSize());
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const char *property : {"ISO:", "Shutter:", "Aperture:"})
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromLatin1(property)));
    // Each expected width is the text width held between minimum and maximum, plus 16. With a
    // minimum of 10 and a maximum of 5 the minimum wins: 10 + 16 = 26.
    const struct
    {
        const char *what;
        int column, minimum, maximum, width;
    } cases[] = {
        {"the widest property", 0, 10, 1000, widest + 1 + 15},
        {"raised to the minimum", 0, 400, 1000, 400 + 1 + 15},
        {"capped at the maximum", 1, 10, 50, 50 + 1 + 15},
        {"capped even below the minimum", 1, 10, 5, 10 + 1 + 15},
    };
    for (const auto &c : cases) {
        // The cases share one grid, so a call must not depend on the width the previous one left:
        // column 1 goes from 66 down to 26.
        Grid.AutoSizeGridColumn(c.column, c.minimum, c.maximum);
        EXPECT_EQ(Grid.columnWidth(c.column), c.width) << c.what;
    }
}

TEST_F(brxTPropertyValuesTest, ValueColumnTakesTheRestLessAScrollBar)
{
    Grid.resize(300, 200);
    Grid.setColumnWidth(0, 100);
    Grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Grid));
    // Three rows need no scroll bar, so the value column gets all that is left: 300 - 100 = 200.
    Grid.AdjustValsColumnWidth();
    EXPECT_EQ(Grid.columnWidth(1), 200);
    for (int i = 0; i < 30; ++i)
        Grid.AddItem(QStringLiteral("Row %1").arg(i), QString(), {}, {}, Qt::AlignLeft, Qt::AlignLeft, 0, 0);
    Grid.setRowCount(Grid.ItemCount());
    // The scroll bar appears only once the 33 rows are laid out; the resize below has to find it
    // visible for its 16 pixels to be deducted.
    ASSERT_TRUE(vtest::WaitFor([this] { return Grid.verticalScrollBar()->isVisible(); }));
    Grid.resize(320, 200);
    QCoreApplication::processEvents();
    EXPECT_EQ(Grid.columnWidth(1), 320 - 100 - 16) << "every resize adjusts it";
}

TEST_F(brxTPropertyValuesTest, DrawsInTheSkinsEditColoursAndOnlyItsOwnRows)
{
    vtest::ThemeFolder folder;
    // A theme whose active edit colour differs from the plain edit background, so cells
    // drawn by the grid stand out from the empty view.
    QByteArray text = vtest::ThemeFolder::ThemeText(vtest::ThemeFolder::TestPalette());
    text.replace("EDIT = pcEditBG, pcEditText", "EDIT = #445566, #FFFFFF");
    folder.Add(QStringLiteral("Cells"), text);

    Grid.SetRowHeight(24);
    Grid.SetFontSize(14);
    Grid.setRowCount(Grid.ItemCount() + 2); // two rows past the list
    Grid.resize(300, 220);
    Grid.setColumnWidth(0, 120);
    Grid.UpdateValuebyProp(QStringLiteral("ISO:"), QStringLiteral("HHHH"));
    Grid.SetShowVertGridLine(true);

    // Grabbed before the manager below exists; the grid is never handed that manager and has to
    // find it by itself.
    const QImage bare = vtest::GrabWidget(&Grid);
    // Column 0 ends at x = 119 and row 0 is 24 high, so (250, 12) lies in the first value cell,
    // well to the right of the short text.
    const QPoint cellInside = Grid.viewport()->mapTo(&Grid, QPoint(250, 12));
    const QColor base = Grid.viewport()->palette().color(QPalette::Base);
    EXPECT_TRUE(vtest::PixelIs(bare, cellInside, base)) << "nothing drawn without a skin manager";

    BRXTsSkinManager manager;
    manager.LoadTheme(folder.Path(), QStringLiteral("Cells"), QStringLiteral("Cells"), 0, 0, 0);
    ASSERT_TRUE(manager.IsSkinned());
    const QImage image = vtest::GrabWidget(&Grid);
    const QColor cellColour(0x44, 0x55, 0x66);
    EXPECT_EQ(Grid.rowHeight(0), 24);
    EXPECT_TRUE(vtest::PixelIs(image, cellInside, cellColour));
    // Row 3 is the first without an item, and 24 * 3 + 12 = 84 is its middle.
    const QPoint pastTheList = Grid.viewport()->mapTo(&Grid, QPoint(250, 24 * 3 + 12));
    EXPECT_TRUE(vtest::PixelIs(image, pastTheList, delphi::ColorToQColor(manager.SkinColors().Palette()[brxTPaletteColor::pcEditBG])))
        << "a row past the list is left unpainted";
    // The vertical line takes the first pixel after the 120 of column 0, which is why the value
    // cell below starts at 121.
    const QPoint gridLine = Grid.viewport()->mapTo(&Grid, QPoint(120, 30));
    EXPECT_TRUE(vtest::PixelIs(image, gridLine, delphi::ColorToQColor(manager.SkinColors().GlobalFontColor())));
    const QRect valueCell(Grid.viewport()->mapTo(&Grid, QPoint(121, 0)), QSize(179, 24));
    EXPECT_GE(vtest::CountPixels(image, valueCell, QColor(0, 200, 0)), 10) << "the value text in its colour";
}

} // namespace
