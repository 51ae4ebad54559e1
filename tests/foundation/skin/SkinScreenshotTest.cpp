/*
 * Compares screenshots of a small window with colours worked out separately from the theme files.
 * Each test loads a theme with a shift into the manager, grabs the window and reads pixels at
 * points the window itself names. The expected values come from the raw theme colours with the
 * same shift applied, so the whole way from file through manager and palette to the painted widget
 * is covered.
 */
#include "foundation/skin/BRXTsSkinManager.h"
#include "foundation/skin/brxTHsvColor.h"
#include "foundation/widgets/TsEdit.h"
#include "foundation/widgets/TsLabel.h"

#include "tests/support/PixelProbe.h"
#include "tests/support/ThemeFolder.h"

#include <QVBoxLayout>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using delphi::TColor;

// A small window of skinned widgets: a caption, an edit and a swatch in the selection
// colour, on the window background.
class SkinnedWindow : public QWidget
{
public:
    SkinnedWindow()
    {
        auto *layout = new QVBoxLayout(this);
        // Large bold letters have strokes thick enough to hold pixels in the pure label colour;
        // thin ones could consist of blended edges alone.
        Label = new TsLabel(QStringLiteral("HHHH"), this);
        QFont font = Label->font();
        font.setPixelSize(28);
        font.setBold(true);
        Label->setFont(font);
        Edit = new TsEdit(this);
        // Keeps the focus, and with it a text cursor, out of the pixels that are read.
        Edit->setFocusPolicy(Qt::NoFocus);
        Swatch = new QWidget(this);
        // A plain child widget paints no background of its own unless this is set; the window
        // colour would show instead.
        Swatch->setAutoFillBackground(true);
        Swatch->setBackgroundRole(QPalette::Highlight);
        Swatch->setFixedSize(40, 20);
        layout->addWidget(Label);
        layout->addWidget(Edit);
        layout->addWidget(Swatch);
        resize(220, 140);
    }

    QImage Grab()
    {
        show();
        // A method that returns an image can't use ASSERT, which returns without a value, so a
        // failure is noted and the grab goes on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(this));
        return vtest::GrabWidget(this);
    }

    // Lies in the layout's margin, where no child widget covers the window background.
    QPoint Background() const { return QPoint(2, 2); }
    // Six pixels in from the left edge gets past the frame, and the edit is empty, so no text is
    // hit.
    QPoint EditInside() const { return Edit->geometry().topLeft() + QPoint(6, Edit->height() / 2); }
    QPoint SwatchInside() const { return Swatch->geometry().center(); }
    QRect LabelArea() const { return Label->geometry(); }

    TsLabel *Label;
    TsEdit *Edit;
    QWidget *Swatch;
};

class SkinScreenshotTest : public ::testing::Test
{
protected:
    // Reads the file without the manager and gives the raw, unshifted colours.
    brxTThemeFile Theme(const QString &AName) const { return brxTThemeFile::Load(Folder.ThemeFile(AName)); }

    QImage GrabUnder(const QString &ATheme, const brxTThemeShift &AShift)
    {
        Manager.LoadTheme(Folder.Path(), ATheme, QStringLiteral("Fluent Night"), AShift.HueOffset, AShift.Saturation,
                          AShift.Brightness);
        // A theme that can't be used is replaced by the default, and the picture would then
        // silently show the wrong theme.
        EXPECT_EQ(Manager.SkinName(), ATheme);
        return Window.Grab();
    }

    vtest::ThemeFolder Folder;
    BRXTsSkinManager Manager;
    SkinnedWindow Window;
};

TEST_F(SkinScreenshotTest, BackgroundEditAndLabelShowTheShiftedThemeColours)
{
    const struct
    {
        const char *theme;
        brxTThemeShift shift;
    } cases[] = {
        {"Fluent Night", {0, -100, -30}}, // the defaults
        {"Fluent Night", {0, 0, 0}},
        {"Fluent Day", {0, 0, 0}},
        {"Fluent Day", {40, 30, -20}},
        {"Amber Dusk", {200, 0, 10}},
    };
    for (const auto &c : cases) {
        const QString name = QString::fromLatin1(c.theme);
        const brxTThemeFile theme = Theme(name);
        const QImage image = GrabUnder(name, c.shift);
        // Takes a raw theme colour through the case's shift, as the manager should have done for
        // the widgets.
        const auto expected = [&](TColor ARaw) { return delphi::ColorToQColor(c.shift.Apply(ARaw)); };
        const std::string what = std::string(c.theme) + " shifted by " + std::to_string(c.shift.HueOffset) + "/"
                               + std::to_string(c.shift.Saturation) + "/" + std::to_string(c.shift.Brightness);
        EXPECT_TRUE(vtest::PixelIs(image, Window.Background(), expected(theme.Sections().value(QStringLiteral("FORM")).Color))) << what;
        EXPECT_TRUE(vtest::PixelIs(image, Window.EditInside(), expected(theme.Palette()[brxTPaletteColor::pcEditBG]))) << what;
        EXPECT_TRUE(vtest::PixelIs(image, Window.SwatchInside(), expected(theme.Palette()[brxTPaletteColor::pcSelectionBG_Focused]))) << what;
        // The caption's strokes are solid in the label colour.
        EXPECT_GE(vtest::CountPixels(image, Window.LabelArea(), expected(theme.Palette()[brxTPaletteColor::pcLabelText])), 20) << what;
    }
}

TEST_F(SkinScreenshotTest, DarkAndLightThemesLookDifferent)
{
    const QImage night = GrabUnder(QStringLiteral("Fluent Night"), {0, 0, 0});
    const QImage day = GrabUnder(QStringLiteral("Fluent Day"), {0, 0, 0});
    // Has to stop the test on a mismatch: the loops below use one image's size to read both.
    ASSERT_EQ(night.size(), day.size());
    int differing = 0;
    for (int y = 0; y < night.height(); ++y)
        for (int x = 0; x < night.width(); ++x)
            differing += night.pixel(x, y) != day.pixel(x, y);
    // For 220 by 140 pixels, 30800 in all, more than 23100 must differ.
    EXPECT_GT(differing, night.width() * night.height() * 3 / 4);
}

TEST_F(SkinScreenshotTest, SaturationMinus100LeavesOnlyGreys)
{
    for (const char *theme : {"Fluent Night", "Fluent Day", "Amber Dusk"}) {
        // The hue offset of 75 is there to show that it leaves no trace once the saturation is
        // gone.
        const QImage image = GrabUnder(QString::fromLatin1(theme), {75, -100, 0});
        int coloured = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                const int spread = std::max({pixel.red(), pixel.green(), pixel.blue()})
                                 - std::min({pixel.red(), pixel.green(), pixel.blue()});
                // A grey has equal channels; a difference of 1 is allowed for rounding.
                coloured += spread > 1;
            }
        EXPECT_EQ(coloured, 0) << theme;
    }
}

TEST_F(SkinScreenshotTest, HueOffset120TurnsATintedColourBy120)
{
    // The swatch colour needs a tint: a grey has hue 0 before and after, which would give a turn
    // of 0.
    for (const char *name : {"Fluent Night", "Amber Dusk"}) {
        const brxTThemeFile theme = Theme(QString::fromLatin1(name));
        const QImage image = GrabUnder(QString::fromLatin1(name), {120, 0, 0});
        const int before = brxTHsvColor::FromColor(theme.Palette()[brxTPaletteColor::pcSelectionBG_Focused]).WholeHue();
        const int after = brxTHsvColor::FromArgb(image.pixel(Window.SwatchInside())).WholeHue();
        // The remainder of a negative number is negative in C++, hence the added 360. From hue 300
        // to 60 the difference is -240, which becomes 120.
        const int turned = ((after - before) % 360 + 360) % 360;
        EXPECT_NEAR(turned, 120, 1) << name << ": hue " << before << " became " << after;
    }
}

} // namespace
