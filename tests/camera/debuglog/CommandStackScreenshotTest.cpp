#include "CommandStackFixture.h"

#include "camera/debuglog/brxTCamLogRowPainter.h"
#include "foundation/skin/BRXTsSkinManager.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/ThemeFolder.h"

#include <QTest>

namespace {

// The command stack as it is painted on a real display, in a theme's colours.
class CommandStackScreenshotTest : public CommandStackFixture
{
protected:
    // The theme goes to the host window's skin manager: that is the program's one, which
    // every painter asks for its colours.
    CommandStackScreenshotTest() : FSkin(*FHost->SkinManager())
    {
        FThemes.Add(QStringLiteral("Test"), vtest::ThemeFolder::ThemeText(vtest::ThemeFolder::TestPalette()));
        FSkin.LoadTheme(FThemes.Path(), QStringLiteral("Test"), QStringLiteral("Test"), 0, 0, 0);
    }

    // Ink in a column band of one row: pixels that are not the row's background.
    static int Ink(const QImage &AImage, const QRect &ARow, int ALeft, int ARight, const QColor &ABackground)
    {
        const QRect band(ALeft, ARow.top() + 1, ARight - ALeft, ARow.height() - 2);
        return band.width() * band.height() - vtest::CountPixels(AImage, band, ABackground, 8);
    }

    vtest::ThemeFolder FThemes;
    BRXTsSkinManager &FSkin;
};

TEST_F(CommandStackScreenshotTest, SquaresShowHowCommandsFaredAndBatchesAreIndented)
{
    ASSERT_TRUE(FSkin.IsSkinned());
    TfrmDebugLogViewer *viewer = Open();
    viewer->resize(420, 400);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));
    RunSession(*viewer);
    const int selected = viewer->lbCommands->currentRow();
    ASSERT_EQ(selected, 6);

    QListWidget *list = viewer->lbCommands;
    const QImage shot = vtest::GrabWidget(list->viewport());
    const struct
    {
        const char *FWhat;
        QColor FSquare; // invalid: no square
        bool FIndented;
    } rows[] = {
        {"CONNECT done", QColor(0, 255, 0), false},   {"BATCH_BEGIN done", QColor(0, 255, 0), false},
        {"COMMENT done", QColor(0, 255, 0), true},    {"SHOOTNOAF failed", QColor(255, 0, 0), true},
        {"BATCH_END done", QColor(0, 255, 0), true},  {"ISO_CHANGE event", QColor(0, 0, 0), false},
        {"PAUSE started", QColor(255, 255, 255), false},
    };
    brxTColorProfile &profile = *FSkin.brxColorProfile();
    for (int row = 0; row < 7; ++row) {
        SCOPED_TRACE(rows[row].FWhat);
        const QRect rect = list->visualItemRect(list->item(row));
        EXPECT_EQ(rect.height(), brxTCamLogRowPainter::RowHeight(list->logicalDpiY()));
        const int middle = rect.center().y();
        EXPECT_TRUE(vtest::PixelIs(shot, QPoint(60, middle), rows[row].FSquare));
        EXPECT_TRUE(vtest::PixelIs(shot, QPoint(55, middle), Qt::black)) << "the square's frame";

        const brxTGridListColors colors =
            profile.CalcGridListColors(row, row == selected ? TBRXDrawState(dsSelected) : TBRXDrawState());
        const QColor background = delphi::ColorToQColor(colors.Row);
        EXPECT_TRUE(vtest::PixelIs(shot, QPoint(shot.width() - 3, middle), background, 2))
            << "the profile's colour for this row";
        EXPECT_GT(Ink(shot, rect, 4, 40, background), 0) << "the id";
        if (rows[row].FIndented) {
            EXPECT_EQ(Ink(shot, rect, 67, 89, background), 0);
            EXPECT_GT(Ink(shot, rect, 90, 110, background), 0);
        } else {
            EXPECT_GT(Ink(shot, rect, 70, 88, background), 0);
        }
    }
    // Odd and even rows differ in the test theme, so the rows above really were told apart.
    EXPECT_NE(profile.CalcGridListColors(0, {}).Row, profile.CalcGridListColors(1, {}).Row);
}

} // namespace
