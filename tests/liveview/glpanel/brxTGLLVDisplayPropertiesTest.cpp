/*
 * Exercises the settings panel of the GPU live view by writing properties by name, by working its
 * check boxes, lists, sliders and links, and by reading results from the panel, the display's
 * getters or a rendered shot. TPanelRig builds a panel with a fake message timer and, on request,
 * attaches a display; a panel without one has to work alone. Two tables drive the broad tests:
 * ForwardCases pairs a panel property with the display getter it must reach, and SampleValue picks
 * a value that survives a round trip through a control. The other tests each follow one behaviour,
 * such as linked sliders, overlay files, the timed test message or the reported height.
 */
#include "liveview/glpanel/brxTGLLVDisplayProperties.h"

#include "foundation/skin/BRXTsSkinManager.h"
#include "foundation/widgets/TsLabel.h"
#include "foundation/widgets/brxTCollapsibleColumn.h"
#include "foundation/widgets/brxTColorTrackBar.h"
#include "foundation/widgets/brxTTrackBar.h"
#include "foundation/widgets/brxTsWebLabel.h"
#include "liveview/gl/brxTGLLVDisplay.h"
#include "tests/liveview/gl/GLDisplayRig.h"
#include "tests/liveview/viewer/ViewerSamples.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaitFor.h"
#include "tests/support/dialogs/AnsweringDialogService.h"
#include "tests/support/dialogs/DialogServiceScope.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QScrollArea>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

using vtest::PixelIs;
using D = brxTGLLVDisplay;

// The default viewer size is also the size of the overlay and frame pictures made here, so a point
// of the picture and a point of the shot are the same. With W = 120 the two halves of the overlay
// meet at x = 60, well away from the probes at x = 20 and x = 100.
constexpr int W = 120;
constexpr int H = 80;

// A panel with a fake message timer, optionally attached to a shown GPU display.
struct TPanelRig
{
    // The fake timer goes in before a display is attached, so the message timing of a test never
    // depends on the real clock. With AWithDisplay false, Rig stays null and only the panel may be
    // used.
    explicit TPanelRig(bool AWithDisplay = true, QSize AViewer = QSize(W, H))
    {
        auto timer = std::make_unique<vtest::FakeLayerTimer>();
        // The plain pointer has to be taken before the move, because the unique_ptr is empty
        // afterwards. The panel receives the timer; MsgTimer only looks at it and must not be used
        // once the panel has let the timer go.
        MsgTimer = timer.get();
        Panel.SetMsgTestTimer(std::move(timer));
        // Only the width is fixed; the height stays as the panel worked it out itself.
        Panel.resize(260, Panel.height());
        if (AWithDisplay) {
            Rig = std::make_unique<vtest::TGLDisplayRig>(AViewer);
            Panel.SetDisplay(&Rig->Display());
        }
    }
    // Dereferences Rig without a check, so it may be called only on a rig built with a display. It
    // goes on working after Panel.SetDisplay(nullptr), because the rig and not the panel holds the
    // display.
    D &Display() { return Rig->Display(); }
    // Writes a property by its published name. The callers here drop the result, so a misspelt
    // name shows up only in the expectations that follow; tests that must know at once call
    // Panel.SetValue inside an ASSERT.
    bool Set(const char *AName, const QVariant &AValue) { return Panel.SetValue(QLatin1String(AName), AValue); }

    brxTGLLVDisplayProperties Panel;
    vtest::FakeLayerTimer *MsgTimer = nullptr;
    std::unique_ptr<vtest::TGLDisplayRig> Rig;
};

// Saves AImage in the folder under AName in AFormat, whatever the name's extension says.
QString Saved(const vtest::TempFolder &AFolder, const char *AName, const QImage &AImage, const char *AFormat)
{
    // The format is passed to save() explicitly, which overrides the choice Qt would make from the
    // suffix. That is how JPEG data ends up in a file called green.gif.
    const QString path = AFolder.File(QLatin1String(AName));
    // A failed save is reported with EXPECT, since the ASSERT macros return without a value and
    // cannot be used in a function that returns a QString.
    EXPECT_TRUE(AImage.save(path, AFormat)) << AName;
    return path;
}

// Left half fully transparent, right half opaque red.
QImage HalfTransparentRed()
{
    // ARGB32 keeps an alpha value for each pixel, which the see-through check needs; a format
    // without alpha would make the left half opaque black. Columns 0 to 59 become transparent and
    // 60 to 119 red.
    QImage image(W, H, QImage::Format_ARGB32);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            image.setPixel(x, y, x < W / 2 ? 0x00000000u : 0xFFFF0000u);
    return image;
}

// Pins what a user finds on a fresh panel: section order, ranges, defaults, captions and list
// entries. It runs without a display, so these values come from the panel alone.
TEST(brxTGLLVDisplayProperties, BuildsTenCollapsedSectionsWithTheirControls)
{
    TPanelRig rig(false);
    // The order must follow TSection, because the loop below turns the index straight into a
    // section.
    const char *titles[] = {"Background",      "Image",           "Guides",  "Focus Box", "Focus Peaking",
                            "Focus - Step",    "Exposure - Inner", "Exposure - Outer", "Overlay",  "Message"};
    for (int i = 0; i < brxTGLLVDisplayProperties::SectionCount; ++i) {
        brxTCollapsibleColumn *section = rig.Panel.Section(brxTGLLVDisplayProperties::TSection(i));
        EXPECT_EQ(section->TitleText(), QLatin1String(titles[i]));
        EXPECT_TRUE(section->Collapsed()) << titles[i];
    }
    {
        // The host is never shown, so isVisible() would be false for any child. isHidden() tells
        // instead whether the child itself has been shown. The panel is declared after its host
        // and is therefore destroyed first, which keeps the host from deleting an object on the
        // stack.
        QWidget host;
        brxTGLLVDisplayProperties placed(&host);
        EXPECT_FALSE(placed.isHidden()); // shown with its owner once built
    }

    // Sliders: range, initial (= default) value, title as shown, header button.
    struct TSliderCase
    {
        const char *Name;
        float Min, Max, Initial;
        const char *Title;
        bool Button;
    };
    // The captions also fix how each slider formats its value: 20 is shown as a whole number, 0.2
    // as \"0.20\" for the guides' contrast and as \"20.0%\" for an exposure limit, while the
    // brightness slider shows no value at all.
    const TSliderCase sliders[] = {
        {"tbBackgroundCheckerboardBoxSize", 1, 60, 20, "Checkerboard Size = 20", true},
        {"tbImageOpacity", 0, 1, 1, "Opacity = 1.0", true},
        {"tbImageGamma", 0.1f, 5, 1, "Gamma = 1.0", true},
        {"tbImageBrightness", 0, 9, 1, "Brightness", true},
        {"tbGuidesThickness", 1, 10, 2, "Thickness = 2", false},
        {"tbGuidesContrast", 0.1f, 1, 0.2f, "Contrast = 0.20", false},
        {"tbGuidesGridDivisions", 2, 10, 2, "Grid Divisions = 2", false},
        {"tbFocusBoxOpacity", 0.1f, 1, 1, "Opacity = 1.0", false},
        {"tbFocusBoxThickness", 1, 10, 2, "Thickness = 2", false},
        {"tbFocusPeakingSensitivity", 0.1f, 5, 2.5f, "Sensitivity = 2.50", false},
        {"tbFocusPeakingLevel", 0.1f, 1, 1, "Level = 1.00", false},
        {"tbFocusStepFine", 1, 99, 30, "Fine = 30", true},
        {"tbFocusStepCoarse", 100, 999, 300, "Coarse = 300", true},
        {"tbExposureInnerVal1", 0, 1, 0.2f, "Between 20.0%", true},
        {"tbExposureInnerVal2", 0, 1, 0.8f, "and 80.0%", true},
        {"tbExposureOuterVal1", 0, 1, 0.01f, "Less than 1.0%", true},
        {"tbExposureOuterVal2", 0, 1, 0.99f, "and greater than 99.0%", true},
        {"tbExposureInnerOpacity", 0.1f, 1, 1, "Opacity = 1.0", false},
        {"tbOverlayImageOpacity", 0.1f, 1, 1, "Opacity = 1.0", false},
        {"tbMsgFontSize", 8, 50, 30, "Font Size = 30", false},
        {"tbMsgBackOpacity", 0.1f, 1, 1, "Opacity = 1.0", false},
    };
    for (const TSliderCase &c : sliders) {
        brxTTrackBar *slider = rig.Panel.Slider(QLatin1String(c.Name));
        // A wrong name gives a null pointer, and the lines below would dereference it, so the test
        // has to stop here.
        ASSERT_NE(slider, nullptr) << c.Name;
        EXPECT_FLOAT_EQ(slider->MinVal(), c.Min) << c.Name;
        EXPECT_FLOAT_EQ(slider->MaxVal(), c.Max) << c.Name;
        // The current value gets a tolerance because a slider holds its position in steps; range
        // and default must match to float precision.
        EXPECT_NEAR(slider->Val(), c.Initial, 1e-3) << c.Name;
        EXPECT_FLOAT_EQ(slider->DefaultVal(), c.Initial) << c.Name;
        EXPECT_EQ(slider->Title()->text(), QLatin1String(c.Title)) << c.Name;
        EXPECT_EQ(slider->ShowButton(), c.Button) << c.Name;
        EXPECT_EQ(slider->height(), brxTGLLVDisplayProperties::SliderHeight) << c.Name;
    }
    // Fine and gamma are checked as a pair so that both states of the right-click setting are
    // seen, not just one value that might hold for every slider.
    EXPECT_TRUE(rig.Panel.Slider(QStringLiteral("tbFocusStepFine"))->AllowDefaultRightClick());
    EXPECT_FALSE(rig.Panel.Slider(QStringLiteral("tbImageGamma"))->AllowDefaultRightClick());
    // The interval matters to the brightness test further down, which waits in real time until it
    // has run out.
    EXPECT_EQ(rig.Panel.Slider(QStringLiteral("tbImageBrightness"))->FloodInterval(), 500);
    EXPECT_TRUE(rig.Panel.Slider(QStringLiteral("tbImageBrightness"))->ButtonHintEx().startsWith(
        QLatin1String("Brightness does the same thing as ISO Pinning")));

    // Colour bars with their initial (= default) colours.
    const std::pair<const char *, delphi::TColor> colours[] = {
        {"tbBackgroundColor", delphi::RGB(0, 0, 0)},          {"tbBackgroundCheckerboardColor1", delphi::RGB(128, 128, 128)},
        {"tbBackgroundCheckerboardColor2", delphi::RGB(192, 192, 192)}, {"tbFocusPeakingColor", delphi::RGB(0, 128, 0)},
        {"tbExposureInnerColor", delphi::RGB(0, 255, 0)},      {"tbExposureOuterColor", delphi::RGB(255, 0, 0)},
        {"tbMsgTextColor", delphi::RGB(0, 255, 0)},            {"tbMsgBackColor", delphi::RGB(0, 0, 0)},
    };
    for (const auto &[name, colour] : colours) {
        brxTColorTrackBar *bar = rig.Panel.ColorBar(QLatin1String(name));
        ASSERT_NE(bar, nullptr) << name;
        EXPECT_EQ(bar->DefaultColor(), colour) << name;
    }

    // Lists: their items, the first selected.
    QComboBox *crop = rig.Panel.List(QStringLiteral("cbGuidesCrop"));
    // Entry 0 is \"None\" and entries 1 to 17 are ratios, the same numbering the guides image
    // uses: its crop 17 is 2.76 too. A change of this order would make the list draw another crop
    // than it names.
    EXPECT_EQ(crop->count(), 18);
    EXPECT_EQ(crop->currentText(), QStringLiteral("Crop: None"));
    EXPECT_EQ(crop->itemText(17), QStringLiteral("Crop: 2.76:1"));
    EXPECT_EQ(rig.Panel.List(QStringLiteral("cbImageOrientation"))->itemText(3), QStringLiteral("Rotation: CCW"));
    EXPECT_EQ(rig.Panel.List(QStringLiteral("cbFocusPeakingMethod"))->itemText(1),
              QStringLiteral("Method: Sobel Opaque Albedo"));
    EXPECT_EQ(rig.Panel.List(QStringLiteral("cbExposureOuterChannel"))->currentText(),
              QStringLiteral("Channel: Luminance"));
    EXPECT_EQ(rig.Panel.SelectImageLink()->text(), QStringLiteral("Click to select image..."));
    EXPECT_EQ(rig.Panel.UseCurrentLink()->text(), QStringLiteral("Click to use current LV Image..."));
}

// Each control and what a change of it sets on the display.
struct TForwardCase
{
    // The name as SetValue takes it, without the \"tb\" or \"cb\" that the control's own name
    // begins with.
    const char *Property;
    QVariant Written;
    // Everything is read as a double, so one table can hold switches (false and true become 0 and
    // 1), whole numbers, fractions and colours.
    std::function<double(const D &)> Read;
    // What the getter must return, which need not be what was written: a guides thickness of 10
    // arrives as 9. NaN stands for \"whatever the panel holds after the write\".
    double Expected;
};

// The cases run in this order on one panel. The exposure limits are chosen so that neither moves
// the other: 0.3 stays below the initial 0.8, and 0.7 then stays above 0.3. A pair that crossed
// would push its partner and change the state for later cases.
std::vector<TForwardCase> ForwardCases()
{
    // Colours travel as plain int variants, the type under which the panel publishes them;
    // SampleValue relies on the same thing.
    const auto colour = [](delphi::TColor AColor) { return QVariant(static_cast<int>(AColor)); };
    // NaN is not equal to anything, itself included, so it cannot be mistaken for a real value,
    // and it has to be recognised with std::isnan.
    const double bar = std::nan(""); // the colour the bar holds
    const int white = delphi::RGB(255, 255, 255);
    const int blue = delphi::RGB(0, 0, 255);
    return {
        {"BackgroundColor", colour(white), [](const D &d) { return d.BackgroundColor(); }, bar},
        {"BackgroundCheckerboard", true, [](const D &d) { return d.BackgroundCheckerboardVisible(); }, 1},
        {"BackgroundCheckerboardColor1", colour(white), [](const D &d) { return d.BackgroundCheckerboardColor1(); }, bar},
        {"BackgroundCheckerboardColor2", colour(blue), [](const D &d) { return d.BackgroundCheckerboardColor2(); }, bar},
        {"BackgroundCheckerboardBoxSize", 37, [](const D &d) { return d.BackgroundCheckerboardSize(); }, 37},
        {"ImageReduceJitter", true, [](const D &d) { return d.ImageReduceJitter(); }, 1},
        {"ImageShowAsPositive", true, [](const D &d) { return d.ImageNegtoPos(); }, 1},
        {"ImageShowAsGrayscale", true, [](const D &d) { return d.ImageGrayscale(); }, 1},
        {"ImageOrientation", 3, [](const D &d) { return d.ImageRotationMode(); }, 3},
        {"ImageOpacity", 0.5, [](const D &d) { return d.ImageOpacity(); }, 0.5},
        {"ImageGamma", 2.5, [](const D &d) { return d.ImageGamma(); }, 2.5},
        {"GuidesThickness", 10, [](const D &d) { return d.GuidesThickness(); }, 9}, // the user's width v: v - 1 per side
        {"GuidesThickness", 1, [](const D &d) { return d.GuidesThickness(); }, 0},
        {"GuidesContrast", 1.0, [](const D &d) { return d.GuidesContrast(); }, 1.0},
        {"GuidesCrop", 4, [](const D &d) { return d.GuidesCrop(); }, 4},
        {"GuidesGrid", true, [](const D &d) { return d.GuidesGrid(); }, 1},
        {"GuidesGridDivisions", 7, [](const D &d) { return d.GuidesGridDivs(); }, 7},
        {"GuidesRebatment1", true, [](const D &d) { return d.GuidesRebatementLine1(); }, 1},
        {"GuidesRebatment2", true, [](const D &d) { return d.GuidesRebatementLine2(); }, 1},
        {"FocusBoxShow", true, [](const D &d) { return d.FocusBox(); }, 1},
        {"FocusBoxOpacity", 0.4, [](const D &d) { return d.FocusFrameOpacity(); }, 0.4},
        {"FocusBoxThickness", 7, [](const D &d) { return d.FocusFrameBorderSize(); }, 7},
        {"FocusPeakingShow", true, [](const D &d) { return d.FocusPeakingShow(); }, 1},
        {"FocusPeakingSensitivity", 1.5, [](const D &d) { return d.FocusPeakingSensitivity(); }, 1.5},
        {"FocusPeakingLevel", 0.5, [](const D &d) { return d.FocusPeakingLevel(); }, 0.5},
        {"FocusPeakingColor", colour(white), [](const D &d) { return d.FocusPeakingColor(); }, bar},
        {"FocusPeakingMethod", 1, [](const D &d) { return d.FocusPeakingMethod(); }, 1},
        {"ExposureInnerShow", true, [](const D &d) { return d.ExposureInnerShow(); }, 1},
        {"ExposureInnerCycle", true, [](const D &d) { return d.ExposureInnerCycle(); }, 1},
        {"ExposureInnerVal1", 0.3, [](const D &d) { return d.ExposureInnerVal1(); }, 0.3},
        {"ExposureInnerVal2", 0.7, [](const D &d) { return d.ExposureInnerVal2(); }, 0.7},
        {"ExposureInnerOpacity", 0.5, [](const D &d) { return d.ExposureInnerOpacity(); }, 0.5},
        {"ExposureInnerColor", colour(white), [](const D &d) { return d.ExposureInnerColor(); }, bar},
        {"ExposureInnerChannel", 2, [](const D &d) { return d.ExposureInnerChannel(); }, 2},
        {"ExposureOuterShow", true, [](const D &d) { return d.ExposureOuterShow(); }, 1},
        {"ExposureOuterCycle", true, [](const D &d) { return d.ExposureOuterCycle(); }, 1},
        {"ExposureOuterVal1", 0.1, [](const D &d) { return d.ExposureOuterVal1(); }, 0.1},
        {"ExposureOuterVal2", 0.9, [](const D &d) { return d.ExposureOuterVal2(); }, 0.9},
        {"ExposureOuterOpacity", 0.3, [](const D &d) { return d.ExposureOuterOpacity(); }, 0.3},
        {"ExposureOuterColor", colour(blue), [](const D &d) { return d.ExposureOuterColor(); }, bar},
        {"ExposureOuterChannel", 3, [](const D &d) { return d.ExposureOuterChannel(); }, 3},
        {"OverlayImageShow", true, [](const D &d) { return d.OverlayImageShow(); }, 1},
        {"OverlayImageGrayscale", true, [](const D &d) { return d.OverlayImageGrayscale(); }, 1},
        {"OverlayImageOpacity", 0.2, [](const D &d) { return d.OverlayImageOpacity(); }, 0.2},
        {"MsgFontSize", 12, [](const D &d) { return d.MsgFontSize(); }, 12},
        {"MsgTextColor", colour(white), [](const D &d) { return d.MsgTextColor(); }, bar},
        {"MsgBackColor", colour(white), [](const D &d) { return d.MsgBackColor(); }, bar},
        {"MsgBackOpacity", 0.5, [](const D &d) { return d.MsgBackOpacity(); }, 0.5},
        {"ExposureCycleMS", 750, [](const D &d) { return d.ExposureCycleMS(); }, 750},
    };
}

// Covers both directions of the rule with the same table: first that a detached panel keeps its
// changes to itself, then that each change arrives when a display is attached.
TEST(brxTGLLVDisplayProperties, EachControlSetsItsDisplayPropertyOnlyWhileADisplayIsAttached)
{
    const std::vector<TForwardCase> cases = ForwardCases();
    // Without a display only the panel changes, and attaching one pushes nothing.
    {
        TPanelRig detached(false);
        vtest::TGLDisplayRig spare(QSize(W, H), false);
        // The display's own values are recorded first, because the expectation is that they stay
        // as they were, whatever they are.
        std::vector<double> before;
        for (const TForwardCase &c : cases)
            before.push_back(c.Read(spare.Display()));
        for (const TForwardCase &c : cases)
            ASSERT_TRUE(detached.Panel.SetValue(QLatin1String(c.Property), c.Written)) << c.Property;
        // Attaching comes after all the writes. If the panel pushed its state at this point, the
        // values just written would show up in the comparison below.
        detached.Panel.SetDisplay(&spare.Display());
        for (std::size_t i = 0; i < cases.size(); ++i)
            EXPECT_NEAR(cases[i].Read(spare.Display()), before[i], 1e-6) << cases[i].Property << " reached the display";
        // The spare display is declared after the panel and so is destroyed before it. Detaching
        // here ends the link while the display still exists.
        detached.Panel.SetDisplay(nullptr);
    }
    TPanelRig attached;
    for (const TForwardCase &c : cases) {
        // Each value is read back straight after its own write, so a later case for the same
        // property, such as the second GuidesThickness, cannot hide the result of the first.
        ASSERT_TRUE(attached.Panel.SetValue(QLatin1String(c.Property), c.Written)) << c.Property;
        // A colour bar holds the colour of its gradient nearest the one written: that one goes on.
        const double expected = std::isnan(c.Expected) ? attached.Panel.Value(QLatin1String(c.Property)).toDouble()
                                                        : c.Expected;
        // The tolerance covers the rounding of float values and slider steps; whole numbers and
        // switches would miss by at least 1 if they were wrong.
        EXPECT_NEAR(c.Read(attached.Display()), expected, 1e-3) << c.Property;
    }
}

// Works the controls instead of the property names, so it covers the signal path from a control to
// the display that a click or a drag uses.
TEST(brxTGLLVDisplayProperties, AUserMoveOfAControlReachesTheDisplay)
{
    TPanelRig rig;
    rig.Panel.CheckBox(QStringLiteral("cbFocusPeakingShow"))->click();
    EXPECT_TRUE(rig.Display().FocusPeakingShow());
    rig.Panel.List(QStringLiteral("cbGuidesCrop"))->setCurrentIndex(5);
    EXPECT_EQ(rig.Display().GuidesCrop(), 5);
    brxTTrackBar *gamma = rig.Panel.Slider(QStringLiteral("tbImageGamma"));
    gamma->SetVal(3);
    EXPECT_FLOAT_EQ(rig.Display().ImageGamma(), 3);
    // The caption has to follow the value as well, since it is the only place where the slider
    // shows its number.
    EXPECT_EQ(gamma->Title()->text(), QStringLiteral("Gamma = 3.0"));
}

// The panel keeps value 1 at or below value 2 by moving the other slider, never by refusing the
// move. Each band is run on a fresh panel, so the inner one cannot influence the outer.
TEST(brxTGLLVDisplayProperties, ExposureBandSlidersPushAndPullEachOther)
{
    struct TBand
    {
        const char *Val1;
        const char *Val2;
        // Pointers to the display's getters let one loop check both bands; they are called on the
        // display with the .* operator.
        double (D::*Read1)() const;
        double (D::*Read2)() const;
    };
    const TBand bands[] = {
        {"ExposureInnerVal1", "ExposureInnerVal2", &D::ExposureInnerVal1, &D::ExposureInnerVal2},
        {"ExposureOuterVal1", "ExposureOuterVal2", &D::ExposureOuterVal1, &D::ExposureOuterVal2},
    };
    for (const TBand &band : bands) {
        TPanelRig rig;
        // A slider is named after its property with \"tb\" in front, so ExposureInnerVal1 is held
        // by tbExposureInnerVal1.
        brxTTrackBar *first = rig.Panel.Slider(QLatin1String("tb") + QLatin1String(band.Val1));
        brxTTrackBar *second = rig.Panel.Slider(QLatin1String("tb") + QLatin1String(band.Val2));
        // The start 0.5 and 0.6 is reached without any push: 0.5 lies below the initial second
        // value of either band, and 0.6 lies above 0.5.
        rig.Set(band.Val1, 0.5);
        rig.Set(band.Val2, 0.6);
        // Value 1 moved above value 2 pushes value 2 up with it.
        rig.Set(band.Val1, 0.9);
        EXPECT_NEAR(second->Val(), 0.9, 1e-3) << band.Val1;
        // The partner's new value must reach the display too, although only value 1 was written. A
        // push that moved just the slider would leave the picture with 0.9 and 0.6.
        EXPECT_NEAR((rig.Display().*band.Read2)(), 0.9, 1e-3) << band.Val2;
        // Value 2 moved below value 1 pulls value 1 down.
        rig.Set(band.Val2, 0.25);
        EXPECT_NEAR(first->Val(), 0.25, 1e-3) << band.Val1;
        EXPECT_NEAR((rig.Display().*band.Read1)(), 0.25, 1e-3) << band.Val1;
        EXPECT_LE(first->Val(), second->Val());
        // Without a display the rule still holds in the panel.
        rig.Panel.SetDisplay(nullptr);
        // The last pull left both values at 0.25. Now 0.95 pushes the second slider up while the
        // display, no longer attached, must stay at 0.25.
        rig.Set(band.Val1, 0.95);
        EXPECT_NEAR(second->Val(), 0.95, 1e-3);
        EXPECT_NEAR((rig.Display().*band.Read2)(), 0.25, 1e-3);
    }
}

// Follows the thickness from the slider to real pixels: the user's 10 becomes 9 on the display,
// and a line covers 2 x 9 + 1 = 19 columns.
TEST(brxTGLLVDisplayProperties, ShowGridAtThicknessTenDraws19PixelLinesAtTheDivisions)
{
    // 210 divides by 3 without a remainder, which puts the lines exactly at 70 and 140. The
    // horizontal ones lie at 30 and 60 and cover rows 21 to 39 and 51 to 69, so the probes in rows
    // 5 and 10 meet vertical lines only.
    constexpr int GW = 210, GH = 90;
    TPanelRig rig(true, QSize(GW, GH));
    // A guide at full strength turns a colour into its complement: 255 - 200 = 55, 255 - 50 = 205
    // and 255 - 100 = 155. None of the channels is near 128, where the two colours could not be
    // told apart.
    const QColor plain(200, 50, 100), inverted(55, 205, 155);
    rig.Rig->Show(vtest::UniformFrame(GW, GH, Color32(200, 50, 100)));
    // Full contrast gives the grey level 255. A lower one would blend the line only part of the
    // way, and the complement would not be found.
    rig.Set("GuidesContrast", 1.0);
    rig.Set("GuidesGridDivisions", 3);
    rig.Set("GuidesThickness", 10);
    rig.Panel.CheckBox(QStringLiteral("cbGuidesGrid"))->click();
    const QImage shot = rig.Rig->Shot();
    // Three divisions of 210: lines centred on x = 70 and 140, 9 pixels either side.
    for (const int centre : {70, 140}) {
        // For the line at 70 the columns 61 to 79 are lit, so 60 and 80 must still show the plain
        // picture. Together with the count of 19 this fixes both edges.
        EXPECT_TRUE(PixelIs(shot, QPoint(centre - 10, 10), plain, 2)) << centre;
        EXPECT_EQ(vtest::CountPixels(shot, QRect(centre - 9, 10, 19, 1), inverted, 2), 19) << centre;
        EXPECT_TRUE(PixelIs(shot, QPoint(centre + 10, 10), plain, 2)) << centre;
    }
    EXPECT_TRUE(PixelIs(shot, QPoint(105, 5), plain, 2));
    rig.Panel.CheckBox(QStringLiteral("cbGuidesGrid"))->click();
    const QImage off = rig.Rig->Shot();
    // Counting the whole picture shows that no line and no edge of a line remains.
    EXPECT_EQ(vtest::CountPixels(off, off.rect(), plain, 2), GW * GH);
}

// The steps build on each other: the red half from the first file is what the refused and broken
// files must leave in place, so the order cannot be changed freely.
TEST(brxTGLLVDisplayProperties, OverlayFilesLoadByTheirExactExtension)
{
    vtest::TempFolder folder;
    TPanelRig rig;
    const QColor blue(0, 0, 255), red(255, 0, 0), green(0, 255, 0);
    rig.Rig->Show(vtest::UniformFrame(W, H, 0xFF0000FFu));
    // The overlay is switched on before a path is set. From then on, writing the path alone has to
    // load the file and show it.
    rig.Set("OverlayImageShow", true);

    // A PNG with alpha stays see-through where it is transparent.
    rig.Set("OverlayImagePath", Saved(folder, "half.png", HalfTransparentRed(), "PNG"));
    QImage shot = rig.Rig->Shot();
    // The left probe sees the blue frame through the transparent half and the right one sees the
    // overlay. Checking both tells a working alpha from a missing overlay, which would be blue
    // twice.
    EXPECT_TRUE(PixelIs(shot, QPoint(20, 40), blue, 2));
    EXPECT_TRUE(PixelIs(shot, QPoint(100, 40), red, 2));
    EXPECT_EQ(rig.Panel.SelectImageLink()->text(), rig.Panel.OverlayImagePath());

    // Capitals and other spellings load nothing; the overlay stays.
    const QImage greenFrame = vtest::UniformFrame(W, H, 0xFF00FF00u);
    // All three files hold valid JPEG data, whatever they are called, so nothing but the name can
    // be the reason for refusing them.
    for (const char *name : {"green.JPG", "green.jpeg", "green.gif"}) {
        rig.Set("OverlayImagePath", Saved(folder, name, greenFrame, "JPG"));
        EXPECT_FALSE(rig.Panel.LoadOverlayImage()) << name;
        EXPECT_TRUE(PixelIs(rig.Rig->Shot(), QPoint(100, 40), red, 2)) << name;
    }
    // A file that does not decode: logged, the previous overlay stays.
    for (const char *name : {"broken.png", "broken.jpg", "broken.bmp"}) {
        rig.Rig->Logs.clear();
        // The extensions are accepted ones here, so the loader does open the file and fails on its
        // content, unlike the names above.
        rig.Set("OverlayImagePath", folder.Write(QLatin1String(name), QByteArray("not a picture")));
        shot = rig.Rig->Shot();
        EXPECT_TRUE(PixelIs(shot, QPoint(20, 40), blue, 2)) << name;
        EXPECT_TRUE(PixelIs(shot, QPoint(100, 40), red, 2)) << name;
        // Exactly one entry is expected for each file, which is why the log is cleared in every
        // round. The ASSERT also keeps front() from being called on an empty list.
        ASSERT_EQ(rig.Rig->Logs.size(), 1) << name;
        EXPECT_TRUE(rig.Rig->Logs.front().startsWith(QLatin1String("ERR: LoadOverlayImage: "))) << name;
    }
    // A missing file is quietly nothing.
    rig.Rig->Logs.clear();
    rig.Set("OverlayImagePath", folder.File(QStringLiteral("missing.png")));
    EXPECT_TRUE(rig.Rig->Logs.isEmpty());

    // ".jpg" is opaque everywhere; it is re-read on each "Show".
    rig.Set("OverlayImagePath", Saved(folder, "green.jpg", greenFrame, "JPG"));
    shot = rig.Rig->Shot();
    // The probe lies where the first overlay was transparent, so green here proves the new one
    // covers it. The wider tolerance of 12 allows for the losses of JPEG.
    EXPECT_TRUE(PixelIs(shot, QPoint(20, 40), green, 12));
    // Rewrites the file under the same path without telling the panel. The first click below hides
    // the overlay, the second shows it and must bring the new red, not a green picture kept from
    // before.
    Saved(folder, "green.jpg", vtest::UniformFrame(W, H, 0xFFFF0000u), "JPG");
    rig.Panel.CheckBox(QStringLiteral("cbOverlayImageShow"))->click();
    EXPECT_TRUE(PixelIs(rig.Rig->Shot(), QPoint(20, 40), blue, 2));
    rig.Panel.CheckBox(QStringLiteral("cbOverlayImageShow"))->click();
    EXPECT_TRUE(PixelIs(rig.Rig->Shot(), QPoint(20, 40), red, 12));

    // An empty path brings the link's caption back and loads nothing.
    rig.Set("OverlayImagePath", QString());
    EXPECT_EQ(rig.Panel.SelectImageLink()->text(), QStringLiteral("Click to select image..."));
    EXPECT_TRUE(rig.Panel.SelectImageLink()->toolTip().isEmpty());
}

// The dialog service is replaced for the length of the test, so no window opens and the answer is
// set beforehand.
TEST(brxTGLLVDisplayProperties, TheLinksPickAFileOrAskForTheCurrentImage)
{
    vtest::DialogServiceScope<vtest::AnsweringDialogService> dialogs;
    TPanelRig rig(false);
    dialogs->AnswerFile(QStringLiteral("/photos/ref.png"));
    rig.Panel.SelectOverlayImageClick();
    EXPECT_EQ(rig.Panel.OverlayImagePath(), QStringLiteral("/photos/ref.png"));
    // The ASSERT guards front() below and shows that one click asks exactly once.
    ASSERT_EQ(dialogs->Asked().size(), 1u);
    const auto &request = std::get<brxTFileRequest>(dialogs->Asked().front().FRequest);
    EXPECT_EQ(request.FCaption, QStringLiteral("Select Overlay Image File"));
    EXPECT_TRUE(request.FFilter.contains(QLatin1String("Live View Bitmap (*.lvbmp)")));
    // An answer of nullopt is a cancelled dialog, which must leave the chosen path as it was.
    dialogs->AnswerFile(std::nullopt);
    rig.Panel.SelectOverlayImageClick();
    EXPECT_EQ(rig.Panel.OverlayImagePath(), QStringLiteral("/photos/ref.png"));

    int asked = 0;
    // The comparison adds 1 only if the panel itself is given as the sender, so the count checks
    // the signal and its argument together.
    QObject::connect(&rig.Panel, &brxTGLLVDisplayProperties::OnOverLayImageUseCurrentClick,
                     [&](QObject *ASender) { asked += ASender == &rig.Panel; });
    rig.Panel.OverlayImageUseCurrentClick();
    EXPECT_EQ(asked, 1);
    // Choosing the current image drops the file, since the overlay no longer comes from a path;
    // the link goes back to its caption for the same reason.
    EXPECT_TRUE(rig.Panel.OverlayImagePath().isEmpty());
    EXPECT_EQ(rig.Panel.SelectImageLink()->text(), QStringLiteral("Click to select image..."));
}

// A change of the message's look puts a sample text on the display so that the user can see it,
// and the timer takes it away again. Elapse() on the fake timer stands for the 3500 ms passing.
TEST(brxTGLLVDisplayProperties, MessageChangesShowTheTestMessageFor3500ms)
{
    TPanelRig rig;
    // A text is already there to show that the sample replaces it, and that the end of the timer
    // leaves an empty text instead of bringing \"ISO 100\" back.
    rig.Display().SetMsgUL(QStringLiteral("ISO 100"));
    rig.Set("MsgFontSize", 20);
    EXPECT_EQ(rig.Display().MsgUL(), QStringLiteral("Live View"));
    EXPECT_TRUE(rig.MsgTimer->Active());
    EXPECT_EQ(rig.MsgTimer->FInterval, 3500);
    rig.MsgTimer->Elapse();
    EXPECT_EQ(rig.Display().MsgUL(), QString());

    // Each message setting and the font name run it; MsgSkip holds it back.
    for (const char *property : {"MsgTextColor", "MsgBackColor", "MsgBackOpacity", "MsgFontName"}) {
        // Emptied before each round so that the sample found afterwards can only come from the
        // property just written.
        rig.Display().SetMsgUL(QString());
        // Each property needs a value of its own kind: a fraction, a font name or a colour.
        // 0xFFFFFF is white whichever end the red byte is on.
        const QVariant value = QLatin1String(property) == QLatin1String("MsgBackOpacity") ? QVariant(0.5)
                               : QLatin1String(property) == QLatin1String("MsgFontName") ? QVariant(QStringLiteral("Sans"))
                                                                                           : QVariant(0xFFFFFF);
        rig.Set(property, value);
        EXPECT_EQ(rig.Display().MsgUL(), QStringLiteral("Live View")) << property;
        rig.MsgTimer->Elapse();
    }
    EXPECT_EQ(rig.Display().MsgFontName(), QStringLiteral("Sans"));
    rig.Panel.SetMsgSkip(true);
    rig.Set("MsgFontSize", 40);
    // MsgSkip holds back only the sample text; the setting itself still has to reach the display.
    EXPECT_EQ(rig.Display().MsgFontSize(), 40);
    EXPECT_EQ(rig.Display().MsgUL(), QString());
    EXPECT_FALSE(rig.MsgTimer->Active());

    // An empty MsgUL also stops a running test message.
    rig.Panel.SetMsgSkip(false);
    rig.Set("MsgFontSize", 30);
    rig.Set("MsgUL", QString());
    EXPECT_FALSE(rig.MsgTimer->Active());

    TPanelRig detached(false);
    detached.Set("MsgFontSize", 20);
    // With no display there is nothing to show the sample on, so the timer must not start either.
    EXPECT_FALSE(detached.MsgTimer->Active());
}

// Brightness leaves the panel as a signal and not through the display, so the test needs no
// display at all.
TEST(brxTGLLVDisplayProperties, TheBrightnessSliderReportsThroughTheEvent)
{
    TPanelRig rig(false);
    std::vector<float> reports;
    QObject::connect(&rig.Panel, &brxTGLLVDisplayProperties::OnImageBrightnessChange,
                     [&](QObject *ASender, float AVal, float) {
                         EXPECT_EQ(ASender, &rig.Panel);
                         reports.push_back(AVal);
                     });
    // The upper limit is set first, and the values used below, 3, 4 and 2, all lie within it.
    rig.Panel.SetImageBrightnessMax(5);
    rig.Panel.SetImageBrightness(3);
    ASSERT_FALSE(reports.empty());
    EXPECT_NEAR(reports.front(), 3, 1e-3);
    // The flood interval sends the last value once more when it ends.
    brxTTrackBar *slider = rig.Panel.Slider(QStringLiteral("tbImageBrightness"));
    rig.Panel.SetImageBrightness(4);
    // This waits in real time, because the slider's flood interval does not use the fake message
    // timer. It also makes sure that no delayed report is left to arrive after reports is cleared
    // below.
    vtest::WaitFor([&] { return !slider->FloodPending(); });
    EXPECT_NEAR(reports.back(), 4, 1e-3);

    reports.clear();
    rig.Panel.SetSuppressEvents(true);
    // The panel passes the switch on to its slider. The value must still change while events are
    // suppressed, only without a report.
    EXPECT_TRUE(slider->SuppressEvents());
    rig.Panel.SetImageBrightness(2);
    EXPECT_TRUE(reports.empty());
    EXPECT_NEAR(rig.Panel.ImageBrightness(), 2, 1e-3);
}

// The owner has to learn the panel's height when a section opens or closes, so each change must be
// reported once with the height that really results.
TEST(brxTGLLVDisplayProperties, ResizingReportsTheBottomOfTheLastSection)
{
    TPanelRig rig(false);
    std::vector<int> heights;
    QObject::connect(&rig.Panel, &brxTGLLVDisplayProperties::OnResizeEx,
                     [&](QObject *, int AHeight) { heights.push_back(AHeight); });
    // Measured anew at each call, because the last section moves down when one above it opens.
    const auto bottom = [&] {
        const brxTCollapsibleColumn *last = rig.Panel.Section(brxTGLLVDisplayProperties::secMsg);
        return last->y() + last->height();
    };
    rig.Panel.AdjustSize();
    ASSERT_EQ(heights.size(), 1u);
    const int collapsed = heights.back();
    EXPECT_EQ(collapsed, bottom());
    EXPECT_EQ(rig.Panel.height(), collapsed);

    rig.Set("GuidesCollapsed", false);
    // The count proves that opening a section reports once by itself, with no further call of
    // AdjustSize.
    ASSERT_EQ(heights.size(), 2u);
    EXPECT_EQ(heights.back(), bottom());
    // The guides section holds three sliders besides its list and check boxes, so opening it must
    // add more than three slider heights.
    EXPECT_GT(heights.back(), collapsed + 3 * brxTGLLVDisplayProperties::SliderHeight);
    // The sections lie one below the other.
    const brxTCollapsibleColumn *guides = rig.Panel.Section(brxTGLLVDisplayProperties::secGuides);
    EXPECT_EQ(rig.Panel.Section(brxTGLLVDisplayProperties::secFocusBox)->y(), guides->y() + guides->height());

    // Emits the title's signal directly, as a mouse click on it would, which closes the section
    // again and must bring back exactly the first height.
    rig.Panel.Section(brxTGLLVDisplayProperties::secGuides)->Title()->clicked();
    EXPECT_EQ(heights.back(), collapsed);
}

// Values that land on a step of their control, so what is written reads back unchanged.
QVariant SampleValue(const QString &AName, const QVariant &ACurrent)
{
    // Lists the properties whose type alone does not give a usable value. A whole number that is
    // not a colour needs an entry here, or it would be treated as a colour below and written as 0
    // or as a grey in the millions.
    static const QHash<QString, QVariant> samples{
        {QStringLiteral("OverlayImagePath"), QStringLiteral("/nowhere/ref.png")},
        {QStringLiteral("MsgUL"), QStringLiteral("Hello")},
        {QStringLiteral("MsgFontName"), QStringLiteral("Sans")},
        {QStringLiteral("ExposureCycleMS"), 640},
        {QStringLiteral("ImageBrightnessMax"), 7.0f},
        {QStringLiteral("ImageOrientation"), 2},
        {QStringLiteral("GuidesCrop"), 9},
        {QStringLiteral("FocusPeakingMethod"), 1},
        {QStringLiteral("ExposureInnerChannel"), 3},
        {QStringLiteral("ExposureOuterChannel"), 1},
        {QStringLiteral("BackgroundCheckerboardBoxSize"), 33},
        {QStringLiteral("BackgroundCheckerboardBoxDefaultSize"), 12},
        {QStringLiteral("MsgFontSize"), 24},
        {QStringLiteral("GuidesGridDivisions"), 5.0f},
        {QStringLiteral("GuidesThickness"), 4.0f},
        {QStringLiteral("FocusStepFine"), 55.0f},
        {QStringLiteral("FocusStepCoarse"), 640.0f},
        {QStringLiteral("FocusStepDefaultFine"), 44.0f},
        {QStringLiteral("FocusStepDefaultCoarse"), 400.0f},
        {QStringLiteral("ImageBrightnessDefault"), 2.0f},
        {QStringLiteral("ExposureInnerVal1"), 0.1f},
        {QStringLiteral("ExposureOuterVal2"), 0.9f},
    };
    if (samples.contains(AName))
        return samples.value(AName);
    switch (ACurrent.typeId()) {
    case QMetaType::Bool:
        return !ACurrent.toBool();
    case QMetaType::Int: // colours
        // Black becomes grey and anything else becomes black, so the value written always differs
        // from the current one.
        return ACurrent.toInt() == 0 ? delphi::RGB(0x80, 0x80, 0x80) : 0;
    case QMetaType::Float:
        // The same idea for fractions: 1 goes to 0.5 and any other value to 1, so a setter that
        // does nothing is noticed.
        return ACurrent.toFloat() == 1.0f ? 0.5f : 1.0f; // every other slider spans 1
    default:
        // A property of another type, such as a new text, ends up here until it gets an entry in
        // the table, so it cannot pass untested.
        ADD_FAILURE() << qPrintable(AName) << " has no sample";
        return {};
    }
}

// Runs over the panel's own list of names, so a newly published property is covered without a
// change here. Each one is read straight after its write, which is why a limit pushing its partner
// does not disturb the result.
TEST(brxTGLLVDisplayProperties, EveryPublishedPropertyReadsBackWhatWasWritten)
{
    // Both states matter because the value may be read from the panel's control or from the
    // display.
    for (const bool attached : {false, true}) {
        TPanelRig rig(attached);
        const QStringList names = rig.Panel.PropertyNames();
        // Without a lower bound an empty list would let the loop pass with nothing checked.
        EXPECT_GE(names.size(), 60);
        for (const QString &name : names) {
            const QVariant current = rig.Panel.Value(name);
            ASSERT_TRUE(current.isValid()) << qPrintable(name);
            QVariant written = SampleValue(name, current);
            ASSERT_TRUE(rig.Panel.SetValue(name, written)) << qPrintable(name);
            QVariant read = rig.Panel.Value(name);
            // The default colours are stored as given and stay out of this branch. A name such as
            // BackgroundCheckerboardColor1 ends in a digit and so falls to the exact comparison as
            // well.
            if (name.endsWith(QLatin1String("Color")) && !name.contains(QLatin1String("Default"))) {
                // A colour bar takes its gradient's nearest colour, and then keeps it.
                const QColor near = delphi::ColorToQColor(read.toInt());
                EXPECT_TRUE(vtest::ColorNear(near, delphi::ColorToQColor(written.toInt()), 8)) << qPrintable(name);
                // The colour that came back is written a second time and must now return
                // unchanged; otherwise saving and loading the settings over and over would let it
                // drift.
                written = read;
                ASSERT_TRUE(rig.Panel.SetValue(name, written));
                read = rig.Panel.Value(name);
            }
            if (written.typeId() == QMetaType::Float)
                EXPECT_NEAR(read.toFloat(), written.toFloat(), 1e-3) << qPrintable(name) << " attached " << attached;
            else
                EXPECT_EQ(read, written) << qPrintable(name) << " attached " << attached;
        }
    }
    TPanelRig rig(false);
    EXPECT_FALSE(rig.Panel.SetValue(QStringLiteral("NoSuchProperty"), 1));
    EXPECT_FALSE(rig.Panel.Value(QStringLiteral("NoSuchProperty")).isValid());
    // The list ends at index 17, so 18 is the first value to be refused.
    EXPECT_FALSE(rig.Panel.SetValue(QStringLiteral("GuidesCrop"), 18)); // past the list
    EXPECT_FALSE(rig.Panel.SetValue(QStringLiteral("GuidesContrast"), QStringLiteral("much")));
    // A refused write must leave the old value alone and not clamp it to the last entry.
    EXPECT_EQ(rig.Panel.Value(QStringLiteral("GuidesCrop")).toInt(), 0);
}

// The display is changed behind the panel's back, so values that match can only have been read
// from the display and not from the panel's controls.
TEST(brxTGLLVDisplayProperties, ValuesReadFromTheDisplayOnceOneIsAttached)
{
    TPanelRig rig;
    rig.Display().SetImageGamma(3.5f);
    rig.Display().SetImageRotationMode(4);
    rig.Display().SetExposureCycleMS(1234);
    EXPECT_NEAR(rig.Panel.Value(QStringLiteral("ImageGamma")).toFloat(), 3.5f, 1e-4);
    EXPECT_EQ(rig.Panel.Value(QStringLiteral("ImageOrientation")).toInt(), 4);
    EXPECT_EQ(rig.Panel.ExposureCycleMS(), 1234);
}

TEST(brxTGLLVDisplayProperties, SkinChangesListEachPartWithTheManagerOnce)
{
    // Declared before the panel so that it outlives it; the panel and its parts are listed with
    // the manager until they are taken out.
    BRXTsSkinManager manager;
    TPanelRig rig(false);
    rig.Panel.SetSkinManager(&manager);
    EXPECT_TRUE(manager.IsClient(&rig.Panel));
    EXPECT_TRUE(manager.IsClient(rig.Panel.Section(brxTGLLVDisplayProperties::secMsg)));
    EXPECT_TRUE(manager.IsClient(rig.Panel.SelectImageLink()));
    // The count is taken after the first listing. Each skin change lists the parts again, so the
    // number would grow with every round if a part could be entered twice.
    const int clients = manager.ClientCount();
    for (int change = 0; change < 3; ++change)
        rig.Panel.AfterSkinChange();
    EXPECT_EQ(manager.ClientCount(), clients);
    rig.Panel.SetSkinManager(nullptr);
    EXPECT_FALSE(manager.IsClient(&rig.Panel));
    EXPECT_EQ(rig.Panel.SkinManager(), nullptr);
}

} // namespace
