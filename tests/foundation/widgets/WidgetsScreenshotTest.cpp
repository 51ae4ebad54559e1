/*
 * Renders widgets to images and compares single pixels or pixel counts with colours worked out
 * separately. The exposure meter is drawn alone at a fixed 300 x 20, first without a skin manager
 * (white on black) and then with a theme. After that one window holds an enabled and a disabled
 * copy of several widgets, and the same colour check runs again after each theme switch. The
 * expected theme colours are read straight from the theme files and shifted there, not asked of
 * the manager, so a manager that hands out wrong colours is caught too.
 */
#include "foundation/skin/BRXTsSkinManager.h"
#include "foundation/widgets/BRXTsExposureMeter.h"
#include "foundation/widgets/BRXTsGroupBox.h"
#include "foundation/widgets/TShape.h"
#include "foundation/widgets/TsLabel.h"
#include "foundation/widgets/TsWebLabel.h"
#include "foundation/widgets/brxTCollapsibleContainer.h"
#include "foundation/widgets/brxTColorTrackBar.h"
#include "foundation/widgets/brxTDivider.h"
#include "foundation/widgets/brxTPropertyValues.h"
#include "foundation/widgets/brxTTrackBar.h"
#include "foundation/widgets/brxTsWebLabel.h"

#include "tests/support/PixelProbe.h"
#include "tests/support/ThemeFolder.h"

#include <QGridLayout>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using delphi::TColor;

// --- the exposure meter ---------------------------------------------------------------------

class ExposureMeterTest : public ::testing::Test
{
protected:
    // The expected columns and rows below are worked out for this size: the centre is x = 150, and
    // one EV takes 50 pixels on the scale of marks.
    static constexpr int W = 300;
    static constexpr int H = 20;

    QImage Draw(double AValue, int ADirection = 0)
    {
        // Size, direction and value are all set on each call, because one meter serves several
        // draws in a test and would otherwise keep the state of the last one.
        Meter.resize(W, H);
        Meter.SetExposureMeterDirection(ADirection);
        Meter.SetExposureStatusValue(AValue);
        return vtest::GrabWidget(&Meter);
    }

    // The columns of a row that show the bar colour.
    static std::vector<int> BarColumns(const QImage &AImage, int ARow, const QColor &ABar)
    {
        // The columns are listed one by one rather than as a first and last, so a gap or a stray
        // pixel in the bar makes the comparison fail.
        std::vector<int> columns;
        for (int x = 0; x < AImage.width(); ++x)
            if (AImage.pixelColor(x, ARow) == ABar)
                columns.push_back(x);
        return columns;
    }

    // The columns from AFrom up to but not including ATo, in the form BarColumns returns.
    static std::vector<int> Span(int AFrom, int ATo)
    {
        std::vector<int> columns;
        for (int x = AFrom; x < ATo; ++x)
            columns.push_back(x);
        return columns;
    }

    BRXTsExposureMeter Meter;
};

TEST_F(ExposureMeterTest, BarGrowsFromTheCentreTowardsThePlus)
{
    // Row 1 holds the bar and no mark; the centre is x = 150.
    const struct
    {
        // A bar is |value| / 3 of 148 pixels, plus 2. For 1 EV that is 49 + 2 = 51, so columns 99
        // to 149 on the left or 150 to 200 on the right. Direction 0 puts positive values on the
        // left; direction 1 mirrors this.
        const char *what;
        double value;
        int direction;
        int from, to;
    } cases[] = {
        {"+3 EV, direction 0: to the left edge", 3.0, 0, 150 - 148 - 2, 150},
        {"-1 EV, direction 0: right of the centre, 33 % + 2", -1.0, 0, 150, 150 + 49 + 2},
        {"-1 EV, direction 1: left of the centre", -1.0, 1, 150 - 49 - 2, 150},
        {"+1 EV, direction 1: right of the centre", 1.0, 1, 150, 150 + 49 + 2},
        {"-0.3 EV: just past the centre block", -0.31, 0, 150, 150 + 15 + 2},
    };
    for (const auto &c : cases) {
        const QImage image = Draw(c.value, c.direction);
        EXPECT_EQ(BarColumns(image, 1, Qt::white), Span(c.from, c.to)) << c.what;
        EXPECT_TRUE(BarColumns(image, 0, Qt::white).empty()) << c.what << ": the top row is background";
    }
}

TEST_F(ExposureMeterTest, BeyondThreeEvTheBarStaysAtThreeEv)
{
    // Whole images are compared, so marks and signs must agree as well as the bar.
    EXPECT_EQ(Draw(5.0), Draw(3.0));
    EXPECT_EQ(Draw(-7.0, 1), Draw(-3.0, 1));
    // Guards the two checks above: they would also pass if the value had no effect on the drawing.
    EXPECT_NE(Draw(2.0), Draw(3.0));
}

TEST_F(ExposureMeterTest, NearZeroOnlyTheCentreBlockShows)
{
    const QImage image = Draw(0.2); // 6.66 % of the half width
    EXPECT_TRUE(BarColumns(image, 1, Qt::white).empty());
    // Rows 3 .. H - 4: the 24-pixel block, less the whole-EV mark at the centre.
    std::vector<int> block = Span(150 - 12, 150 + 12);
    // The mark at x = 150 is drawn over the block in the mark colour, so that column is not white.
    std::erase(block, 150);
    for (int row : {3, 10, H - 4})
        EXPECT_EQ(BarColumns(image, row, Qt::white), block) << "row " << row;
    // The block ends at row 16, one row short of the whole-EV marks, which reach row 17.
    EXPECT_TRUE(BarColumns(image, H - 3, Qt::white).empty());
}

TEST_F(ExposureMeterTest, MarksAndSignsInTheMixedColour)
{
    const QImage image = Draw(0.0);
    const QColor mark = Meter.MarkColor();
    // 129 x 255 is 32895, and div 256 gives 128, a shade between the black background and the
    // white bar.
    EXPECT_EQ(mark, QColor(128, 128, 128)) << "(127 x 0 + 129 x 255) div 256";
    for (int x : {50, 100, 200, 250}) // whole EV, rows 2 .. H - 3
        EXPECT_TRUE(vtest::PixelIs(image, QPoint(x, 2), mark)) << x;
    for (int x : {25, 75, 125, 175, 225, 275}) { // half EV, rows 6 .. H - 7
        EXPECT_TRUE(vtest::PixelIs(image, QPoint(x, 6), mark)) << x;
        // Row 5 is still inside a whole-EV mark, so background here shows that the half-EV marks
        // are shorter.
        EXPECT_TRUE(vtest::PixelIs(image, QPoint(x, 5), Qt::black)) << x;
    }
    // The middle row, where the strokes of both signs lie. Four rows above it the upright of a
    // plus is hit but a minus is not, which tells the two apart.
    const int m = H / 2;
    // Direction 0: a plus on the left (its upright at x = 10 and 11), a minus on the right.
    EXPECT_TRUE(vtest::PixelIs(image, QPoint(10, m - 4), mark));
    EXPECT_TRUE(vtest::PixelIs(image, QPoint(W - 11, m - 4), Qt::black));
    // Turning the direction swaps the signs, so the same two points change places.
    const QImage turned = Draw(0.0, 1);
    EXPECT_TRUE(vtest::PixelIs(turned, QPoint(10, m - 4), Qt::black));
    EXPECT_TRUE(vtest::PixelIs(turned, QPoint(W - 11, m - 4), mark));
    EXPECT_TRUE(vtest::PixelIs(turned, QPoint(8, m), mark)) << "the minus";
}

TEST_F(ExposureMeterTest, SkinColoursEnabledAndDisabled)
{
    vtest::ThemeFolder folder;
    BRXTsSkinManager manager;
    // The meter is not handed this manager; it has to find the theme by itself.
    manager.LoadTheme(folder.Path(), QStringLiteral("Fluent Day"), QStringLiteral("Fluent Day"), 0, 0, 0);
    const TColor edit = manager.brxColorProfile()->FColEditBG;
    const TColor text = manager.SkinColors().Palette()[brxTPaletteColor::pcEditText];
    const TColor main = manager.SkinColors().Palette()[brxTPaletteColor::pcMainColor];
    QImage image = Draw(1.0);
    // At +1 EV in direction 0 the bar covers columns 99 to 149, so x = 2 shows background and x =
    // 120 shows the bar. Row 1 is free of marks.
    EXPECT_TRUE(vtest::PixelIs(image, QPoint(2, 1), delphi::ColorToQColor(edit)));
    EXPECT_TRUE(vtest::PixelIs(image, QPoint(120, 1), delphi::ColorToQColor(text)));
    Meter.setEnabled(false);
    image = Draw(1.0);
    // Fading takes two steps. The edit colour is first blended towards the main colour, and the
    // bar is then blended from that faded background, not from the original one.
    const TColor background = brxTColorProfile::BlendColors(edit, main, 0.4);
    EXPECT_TRUE(vtest::PixelIs(image, QPoint(2, 1), delphi::ColorToQColor(background)));
    EXPECT_TRUE(vtest::PixelIs(image, QPoint(120, 1), delphi::ColorToQColor(brxTColorProfile::BlendColors(background, text, 0.7))));
}

// --- one of each widget, enabled and disabled, under two themes ---------------------------

// Where a widget shows its title (in the label colour) and, if it has one, its line.
struct Probe
{
    const char *name;
    QWidget *widget;
    // Both rectangles are functions, so they are measured when the colours are checked, after the
    // layout has placed the widgets. An empty line function means the widget has no line.
    std::function<QRect()> title;
    std::function<QRect()> line;
};

// Builds a window with enabled widgets in column 0 and disabled ones in column 1, and keeps a
// probe for each widget that has a title. The meters and the grid have none, so they are held
// separately.
class WidgetsUnderThemes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The last three numbers are the shift the first CheckColours call must be given;
        // different numbers there would compare against the wrong colours.
        Manager.LoadTheme(Folder.Path(), QStringLiteral("Fluent Night"), QStringLiteral("Fluent Night"), 0, -100, -30);
        QFont font = Window.font();
        // Large bold letters leave enough fully covered pixels. Smoothed edges have mixed colours
        // and do not count towards the 20 exact matches CheckColours asks for.
        font.setPixelSize(22);
        font.setBold(true);
        Window.setFont(font);
        auto *layout = new QGridLayout(&Window);
        for (int column = 0; column < 2; ++column) {
            const bool enabled = column == 0;
            // The track bars, group boxes, meters and grid are given no manager, while the
            // section, divider and link are. Both kinds must follow the theme.
            AddRow(layout, column, MakeTrackBar(&Window), enabled, [](QWidget *AWidget) { return Title(static_cast<brxTTrackBar *>(AWidget)->Title()); });
            auto *colour = new brxTColorTrackBar(&Window);
            colour->SetTitleText(QStringLiteral("HHHH"));
            AddRow(layout, column, colour, enabled, [](QWidget *AWidget) { return Title(static_cast<brxTColorTrackBar *>(AWidget)->Title()); });
            auto *section = MakeSection();
            AddRow(layout, column, section, enabled, [](QWidget *AWidget) { return Title(static_cast<brxTCollapsibleContainer *>(AWidget)->Title()); },
                   [](QWidget *AWidget) { return Title(static_cast<brxTCollapsibleContainer *>(AWidget)->Bevel()); });
            auto *divider = new brxTDivider(&Window);
            divider->setFixedHeight(40);
            divider->SetTitleText(QStringLiteral("HHHH"));
            divider->SetSkinManager(&Manager);
            AddRow(layout, column, divider, enabled, [](QWidget *AWidget) { return Title(static_cast<brxTDivider *>(AWidget)->Title()); },
                   [](QWidget *AWidget) { return Title(static_cast<brxTDivider *>(AWidget)->Bevel()); });
            auto *link = new brxTsWebLabel(QStringLiteral("HHHH"), &Window);
            link->SetSkinManager(&Manager);
            AddRow(layout, column, link, enabled, [](QWidget *AWidget) { return Title(AWidget); });
            auto *box = new BRXTsGroupBox(QStringLiteral("HHHH"), &Window);
            box->setFixedHeight(60);
            // The box is 60 high and its title is at the top, so the lower 30 pixels are cut from
            // the probe.
            AddRow(layout, column, box, enabled, [](QWidget *AWidget) { return Title(AWidget).adjusted(0, 0, 0, -30); });
            Meters[column] = new BRXTsExposureMeter(&Window);
            Meters[column]->setFixedHeight(20);
            Meters[column]->setEnabled(enabled);
            layout->addWidget(Meters[column], Rows[column]++, column);
        }
        Grid = new brxTPropertyValues(&Window);
        Grid->AddItem(QStringLiteral("ISO:"), QStringLiteral("400"), {}, {}, Qt::AlignRight, Qt::AlignLeft, 0, 0);
        Grid->setRowCount(Grid->ItemCount());
        Grid->setFixedHeight(40);
        layout->addWidget(Grid, Rows[0]++, 0);
        Window.resize(760, 560);
        Window.show();
        // A fatal failure in SetUp makes the test framework skip the test body, so the colours are
        // not checked on a window that was never shown.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    }

    // Widgets are made in the window, so they take its font as a program's forms do.
    static brxTTrackBar *MakeTrackBar(QWidget *AParent)
    {
        auto *bar = new brxTTrackBar(AParent);
        bar->SetTitleText(QStringLiteral("HHHH"));
        return bar;
    }

    brxTCollapsibleContainer *MakeSection()
    {
        auto *section = new brxTCollapsibleContainer(&Window);
        section->SetTitleText(QStringLiteral("HHHH"));
        // The content has to exist before Loaded() is called, so that the section can take its
        // height from it.
        auto *content = new QWidget(section);
        content->setGeometry(4, 50, 40, 10);
        section->SetSkinManager(&Manager);
        section->Loaded();
        return section;
    }

    // A widget's rectangle in the window.
    static QRect Title(QWidget *AWidget) { return QRect(AWidget->mapTo(AWidget->window(), QPoint(0, 0)), AWidget->size()); }

    // Puts a widget in the next free row of its column and records where to probe it. ATitle and
    // ALine receive the widget again as an argument, which lets the callers pass lambdas without
    // captures.
    void AddRow(QGridLayout *ALayout, int AColumn, QWidget *AWidget, bool AEnabled, std::function<QRect(QWidget *)> ATitle,
                std::function<QRect(QWidget *)> ALine = {})
    {
        ALayout->addWidget(AWidget, Rows[AColumn]++, AColumn);
        AWidget->setEnabled(AEnabled);
        // An absent ALine must stay an empty function. Wrapped in a lambda it would test as true
        // in CheckColours and then throw when called. The class name is static data of the
        // meta-object, so keeping the bare pointer is enough.
        Probes.push_back({AWidget->metaObject()->className(), AWidget, [AWidget, ATitle] { return ATitle(AWidget); },
                          ALine ? std::function<QRect()>([AWidget, ALine] { return ALine(AWidget); }) : std::function<QRect()>()});
    }

    // Every title in the label colour or, disabled, in the faded colour; every line in the
    // faded colour.
    void CheckColours(const QString &ATheme, const brxTThemeShift &AShift)
    {
        // AShift has to hold the same three numbers the manager is using at this moment.
        const brxTThemeFile theme = brxTThemeFile::Load(Folder.ThemeFile(ATheme));
        const TColor label = AShift.Apply(theme.Palette()[brxTPaletteColor::pcLabelText]);
        const TColor main = AShift.Apply(theme.Palette()[brxTPaletteColor::pcMainColor]);
        const QColor enabledColour = delphi::ColorToQColor(label);
        const QColor disabledColour = delphi::ColorToQColor(brxTColorProfile::BlendColors(label, main, 0.4));
        const QImage image = vtest::GrabWidget(&Window);
        for (const Probe &probe : Probes) {
            const bool enabled = probe.widget->isEnabled();
            const std::string what = ATheme.toStdString() + ", " + probe.name + (enabled ? " enabled" : " disabled");
            const QRect title = probe.title();
            EXPECT_GE(vtest::CountPixels(image, title, enabled ? enabledColour : disabledColour), 20) << what;
            // The faded colour also lies on the edges of a bright title; the label colour
            // never appears in a faded one.
            if (!enabled) {
                // Without this check a disabled title still drawn in the label colour could pass,
                // since its smoothed edges may hold enough faded pixels.
                EXPECT_EQ(vtest::CountPixels(image, title, enabledColour), 0) << what;
            }
            if (probe.line) {
                EXPECT_TRUE(vtest::PixelIs(image, probe.line().center(), disabledColour)) << what << " line";
            }
        }
        // The meter's background in the edit colour, faded while disabled; the grid's cells
        // in the active edit colour.
        const TColor edit = AShift.Apply(theme.Palette()[brxTPaletteColor::pcEditBG]);
        const TColor meterBackground[] = {edit, brxTColorProfile::BlendColors(edit, main, 0.4)};
        for (int column = 0; column < 2; ++column)
            EXPECT_TRUE(vtest::PixelIs(image, Title(Meters[column]).topLeft() + QPoint(2, 0), delphi::ColorToQColor(meterBackground[column])))
                << ATheme.toStdString() << (column ? ", meter disabled" : ", meter enabled");
        // Cell positions count from the viewport, not from the grid's frame, so the mapping starts
        // there. The point is the middle of the value column in the first row.
        const QPoint cell = Grid->viewport()->mapTo(&Window, QPoint(Grid->columnWidth(0) + Grid->columnWidth(1) / 2, Grid->rowHeight(0) / 2));
        EXPECT_TRUE(vtest::PixelIs(image, cell, delphi::ColorToQColor(AShift.Apply(theme.Sections().value(QStringLiteral("EDIT")).Color))))
            << ATheme.toStdString() << ", grid cell";
    }

    vtest::ThemeFolder Folder;
    BRXTsSkinManager Manager;
    // Declared after the manager and the folder, so it is destroyed first and takes its child
    // widgets with it while the manager they are attached to still exists.
    QWidget Window;
    std::vector<Probe> Probes;
    BRXTsExposureMeter *Meters[2] = {};
    brxTPropertyValues *Grid = nullptr;
    int Rows[2] = {0, 0};
};

TEST_F(WidgetsUnderThemes, TitlesAndLinesFollowTheThemeUnasked)
{
    CheckColours(QStringLiteral("Fluent Night"), {0, -100, -30});
    // A theme switch alone: no widget is told anything but through the skin manager.
    Manager.BeginUpdate();
    Manager.SetSkinName(QStringLiteral("Fluent Day"));
    Manager.SetSaturation(0);
    Manager.SetBrightness(0);
    Manager.EndUpdate();
    CheckColours(QStringLiteral("Fluent Day"), {0, 0, 0});
    // This switch has no update bracket, so a single setter must reach the widgets as well. The
    // shift stays at zero from before.
    Manager.SetSkinName(QStringLiteral("Amber Dusk"));
    CheckColours(QStringLiteral("Amber Dusk"), {0, 0, 0});
}

} // namespace
