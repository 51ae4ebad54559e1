/*
 * Builds a settings panel of collapsible sections and passes each change on to the attached GPU
 * display. Controls are tied to the display by closures in FPushes: a change reaches Changed,
 * which looks the control up and lets Push run the closure if a display is attached. The exposure
 * limits and the message settings take a detour that keeps two sliders in order or shows a test
 * text. BuildProperties then publishes the controls under names derived from their object names,
 * so that callers can read and write them as QVariants. FBuilding holds back pushes and layout
 * until the construction is complete.
 */
#include "liveview/glpanel/brxTGLLVDisplayProperties.h"

#include "foundation/delphi/DelphiMath.h"
#include "foundation/dialogs/brxDialogs.h"
#include "foundation/skin/BRXTsSkinManager.h"
#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/brxTCollapsibleColumn.h"
#include "foundation/widgets/brxTColorTrackBar.h"
#include "foundation/widgets/brxTTrackBar.h"
#include "foundation/widgets/brxTsCheckbox.h"
#include "foundation/widgets/brxTsWebLabel.h"
#include "liveview/gl/brxTGLLVDisplay.h"
#include "liveview/glpanel/brxTGLLVOverlayFile.h"
#include "liveview/viewer/brxTQtLayerTimer.h"

#include <QFileInfo>
#include <QResizeEvent>

namespace {

constexpr delphi::TColor clBlack = delphi::RGB(0, 0, 0);
constexpr delphi::TColor clGray = delphi::RGB(128, 128, 128);
constexpr delphi::TColor clSilver = delphi::RGB(192, 192, 192);
constexpr delphi::TColor clGreen = delphi::RGB(0, 128, 0);
constexpr delphi::TColor clLime = delphi::RGB(0, 255, 0);
constexpr delphi::TColor clRed = delphi::RGB(255, 0, 0);

const char *const HintResetOrDefault = "Left-click to reset to default.  Right-click to set as default.";
const char *const HintReset = "Left-click to reset to default.";
const char *const HintGamma = "This increases the live view image Gamma.  If the scene is very dark, use Brightness "
                              "instead.  Left-click to reset to default.";
const char *const HintBrightness =
    "Brightness does the same thing as ISO Pinning in the non-GPU live view mode.  It shows the live view stream "
    "at one ISO, and shoots in a different ISO.  Check the Reduce Jitter option to reduce the noise shown in live "
    "view.  Left-click to reset to default.";

// The row index is sent to the display as the rotation mode, so the order of the rows is part of
// the contract and a new entry cannot be put in between.
const QStringList RotationItems{
    QStringLiteral("Rotation: Auto"), QStringLiteral("Rotation: Level"), QStringLiteral("Rotation: CW"),
    QStringLiteral("Rotation: CCW"), QStringLiteral("Rotation: Inverted")};
// Row 0 is no crop and rows 1 to 17 follow the ratio table of brxTGuidesImage: row 14, 2.35:1,
// selects its fourteenth entry. Both lists have to change together.
const QStringList CropItems{
    QStringLiteral("Crop: None"),           QStringLiteral("Crop: 1:1 (Square)"),
    QStringLiteral("Crop: 1.20:1 (6:5)"),   QStringLiteral("Crop: 1.25:1 (5:4)"),
    QStringLiteral("Crop: 1.33:1 (4:3)"),   QStringLiteral("Crop: 1.375:1 (11:8)"),
    QStringLiteral("Crop: 1.43:1"),         QStringLiteral("Crop: 1.5:1 (3:2)"),
    QStringLiteral("Crop: 1.6:1 (8:5)"),    QStringLiteral("Crop: 1.618:1"),
    QStringLiteral("Crop: 1.6667:1 (5:3)"), QStringLiteral("Crop: 1.78:1 (16:9)"),
    QStringLiteral("Crop: 1.85:1"),         QStringLiteral("Crop: 2:1 (18:9)"),
    QStringLiteral("Crop: 2.35:1"),         QStringLiteral("Crop: 2.40:1 (21:9)"),
    QStringLiteral("Crop: 2.414:1"),        QStringLiteral("Crop: 2.76:1")};
// The row index goes to the display as the peaking method and from there on is a plain number, so
// the order matters here too.
const QStringList MethodItems{QStringLiteral("Method: Sobel Transparent"),
                              QStringLiteral("Method: Sobel Opaque Albedo")};
// Used by both exposure sections; the row index is the channel number the display receives.
const QStringList ChannelItems{QStringLiteral("Channel: Luminance"), QStringLiteral("Channel: Red"),
                               QStringLiteral("Channel: Green"), QStringLiteral("Channel: Blue")};

// More than the 18 crop entries, so the opened list shows them without scrolling.
constexpr int CropDropDownRows = 20;

// Serves both the pushes and the integer properties, so the checkerboard size and the message font
// size read back as the same whole number that the display was given.
int TruncOf(float AValue)
{
    return brxTTrackBar::Whole(AValue);
}

} // namespace

// One slider: its published name (the object name is "tb" and the name), title, range,
// initial value, steps, number format and header button.
struct brxTGLLVDisplayProperties::TSlider
{
    enum TButton
    {
        NoButton,
        Reset,          // resets to the default
        ResetOrDefault, // and a right click makes the value the default
    };
    // Null for the sliders of the exposure sections, which get their object name after they are
    // created.
    const char *Name;
    const char *Title;
    float Min;
    float Max;
    // Also becomes the default value that the header button goes back to.
    float Initial;
    int Steps;
    const char *Format;
    TButton Button;
    // Null leaves the button without an extended hint.
    const char *Hint = nullptr;
};

// The order of the steps matters: the sections create the controls, the properties look them up by
// name, and the lists are set last. FBuilding stays set through these steps, so that no half-built
// panel pushes values or lays itself out.
brxTGLLVDisplayProperties::brxTGLLVDisplayProperties(QWidget *AOwner)
    : TsPanel(AOwner), FtmrMsgTest(std::make_unique<brxTQtLayerTimer>())
{
    setObjectName(QStringLiteral("GLLVViewerProperties"));
    // Built hidden; a panel without an owner is shown by whoever places it.
    if (AOwner)
        hide();
    resize(width(), InitialHeight);
    // The timer calls back into this panel, which is why the destructor stops it first.
    FtmrMsgTest->SetOnTimer([this] { MsgTestTimerFired(); });
    BuildSections();
    BuildProperties();
    for (brxTCollapsibleColumn *section : FSections) {
        // Collapsed before the handler is installed, so that this first change is not reported.
        section->SetCollapsed(true);
        section->SetOnCollapseChanged([this](QObject *) { NotifyResize(); });
    }
    UpdateCaptions();
    // From here on Changed and NotifyResize work. The layout call that follows is the first one to
    // have an effect and gives the panel its real height.
    FBuilding = false;
    NotifyResize();
    if (AOwner)
        show();
}

brxTGLLVDisplayProperties::~brxTGLLVDisplayProperties()
{
    // The timer's callback holds this panel's pointer and must not fire while the members are
    // being destroyed.
    FtmrMsgTest->Stop();
    // The sections' collapse reports must not reach a panel that is going.
    for (brxTCollapsibleColumn *section : FSections)
        section->SetOnCollapseChanged({});
}

// ---- construction -------------------------------------------------------------------

void brxTGLLVDisplayProperties::BuildSections()
{
    using D = brxTGLLVDisplay;
    using S = TSlider;

    // A section has to be added before its controls, since the Add functions reach it through
    // FSections. The order of the controls within a section also decides the order of the
    // published names.
    AddSection(secBackground, "Background");
    // The closure reads the member when it runs, not when it is made, so it is fine that
    // FtbBackgroundColor is assigned only after AddColorBar returns.
    FtbBackgroundColor = AddColorBar(secBackground, "BackgroundColor", "Color", clBlack, HintResetOrDefault,
                                     [this](D &d) { d.SetBackgroundColor(FtbBackgroundColor->SelectedColor()); });
    FcbBackgroundCheckerboard = AddCheckBox(secBackground, "BackgroundCheckerboard", "Show as Checkerboard",
        [this](D &d) { d.SetBackgroundCheckerboardVisible(FcbBackgroundCheckerboard->isChecked()); });
    // Bars without a member are looked up by object name at each push. The name in the closure has
    // to be "tb" plus the name given here; a mismatch would yield a null pointer that is then
    // used.
    AddColorBar(secBackground, "BackgroundCheckerboardColor1", "Checkerboard Color 1", clGray, HintResetOrDefault,
                [this](D &d) { d.SetBackgroundCheckerboardColor1(ColorBar(QStringLiteral("tbBackgroundCheckerboardColor1"))->SelectedColor()); });
    AddColorBar(secBackground, "BackgroundCheckerboardColor2", "Checkerboard Color 2", clSilver, HintResetOrDefault,
                [this](D &d) { d.SetBackgroundCheckerboardColor2(ColorBar(QStringLiteral("tbBackgroundCheckerboardColor2"))->SelectedColor()); });
    AddSlider(secBackground, {"BackgroundCheckerboardBoxSize", "Checkerboard Size = %s", 1, 60, 20, 100, "0", S::ResetOrDefault, HintResetOrDefault},
              [this](D &d) { d.SetBackgroundCheckerboardSize(TruncOf(Slider(QStringLiteral("tbBackgroundCheckerboardBoxSize"))->Val())); });

    AddSection(secImage, "Image");
    AddCheckBox(secImage, "ImageReduceJitter", "Reduce Jitter",
                [this](D &d) { d.SetImageReduceJitter(CheckBox(QStringLiteral("cbImageReduceJitter"))->isChecked()); });
    AddCheckBox(secImage, "ImageShowAsPositive", "Show as Positive",
                [this](D &d) { d.SetImageNegtoPos(CheckBox(QStringLiteral("cbImageShowAsPositive"))->isChecked()); });
    AddCheckBox(secImage, "ImageShowAsGrayscale", "Show as Grayscale",
                [this](D &d) { d.SetImageGrayscale(CheckBox(QStringLiteral("cbImageShowAsGrayscale"))->isChecked()); });
    // The empty push leaves this box without an entry in FPushes: the display is not told, and the
    // value is read through ImageSaveOnCapture or the property.
    AddCheckBox(secImage, "ImageSaveOnCapture", "Save On Capture", {});
    FcbImageRotation = AddList(secImage, "ImageOrientation", RotationItems,
                               [this](D &d) { d.SetImageRotationMode(FcbImageRotation->currentIndex()); });
    AddSlider(secImage, {"ImageOpacity", "Opacity = %s", 0, 1, 1, 1000, "0.0", S::Reset, HintReset},
              [this](D &d) { d.SetImageOpacity(Slider(QStringLiteral("tbImageOpacity"))->Val()); });
    AddSlider(secImage, {"ImageGamma", "Gamma = %s", 0.1f, 5, 1, 100, "0.0", S::Reset, HintGamma},
              [this](D &d) { d.SetImageGamma(Slider(QStringLiteral("tbImageGamma"))->Val()); });
    // Brightness is not written to the display here. It has no push, and a move ends in the
    // OnImageBrightnessChange signal, which leaves the reaction to whoever is connected.
    FtbImageBrightness = AddSlider(secImage, {"ImageBrightness", "Brightness", 0, 9, 1, 100, "0.0", S::Reset, HintBrightness}, {});
    FtbImageBrightness->SetFloodInterval(BrightnessFloodMs);
    FtbImageBrightness->SetOnSelected([this](QObject *, float AVal, float AValPerc) {
        Q_EMIT OnImageBrightnessChange(this, AVal, AValPerc);
    });

    // Every guide setting rebuilds the guides image once it is written.
    const auto guides = [](std::function<void(D &)> ASet) {
        // Wraps a setter so that CreateGuides runs after it; the other way round the guides would
        // be drawn from the old value. ASet is captured by value because the wrapper outlives this
        // call.
        return [ASet](D &d) {
            ASet(d);
            d.CreateGuides();
        };
    };
    AddSection(secGuides, "Guides");
    // The display gets one less than the slider shows: 1 becomes 0 and 2 becomes 1. The guides
    // count thickness as extra pixels on each side of a line that is already one pixel wide.
    AddSlider(secGuides, {"GuidesThickness", "Thickness = %s", 1, 10, 2, 10, "0", S::NoButton},
              guides([this](D &d) { d.SetGuidesThickness(TruncOf(Slider(QStringLiteral("tbGuidesThickness"))->Val()) - 1); }));
    // A contrast of 0 would make the guides black, which the display's difference blend leaves
    // invisible. The lower end of 0.1 still gives a grey of 25.
    AddSlider(secGuides, {"GuidesContrast", "Contrast = %s", 0.1f, 1, 0.2f, 255, "0.00", S::NoButton},
              guides([this](D &d) { d.SetGuidesContrast(Slider(QStringLiteral("tbGuidesContrast"))->Val()); }));
    // The row index is the crop index itself; no offset is needed because row 0 stands for no
    // crop.
    FcbGuidesCrop = AddList(secGuides, "GuidesCrop", CropItems,
                            guides([this](D &d) { d.SetGuidesCrop(FcbGuidesCrop->currentIndex()); }));
    FcbGuidesCrop->setMaxVisibleItems(CropDropDownRows);
    AddCheckBox(secGuides, "GuidesGrid", "Show Grid",
                guides([this](D &d) { d.SetGuidesGrid(CheckBox(QStringLiteral("cbGuidesGrid"))->isChecked()); }));
    // Rounded rather than truncated: a slider at 2.6 gives 3 divisions. The published property
    // still reads the unrounded value.
    AddSlider(secGuides, {"GuidesGridDivisions", "Grid Divisions = %s", 2, 10, 2, 100, "0", S::NoButton},
              guides([this](D &d) { d.SetGuidesGridDivs(static_cast<int>(delphi::Round(Slider(QStringLiteral("tbGuidesGridDivisions"))->Val()))); }));
    AddCheckBox(secGuides, "GuidesRebatment1", "Rebatment 1",
                guides([this](D &d) { d.SetGuidesRebatementLine1(CheckBox(QStringLiteral("cbGuidesRebatment1"))->isChecked()); }));
    AddCheckBox(secGuides, "GuidesRebatment2", "Rebatment 2",
                guides([this](D &d) { d.SetGuidesRebatementLine2(CheckBox(QStringLiteral("cbGuidesRebatment2"))->isChecked()); }));

    AddSection(secFocusBox, "Focus Box");
    AddCheckBox(secFocusBox, "FocusBoxShow", "Show",
                [this](D &d) { d.SetFocusBox(CheckBox(QStringLiteral("cbFocusBoxShow"))->isChecked()); });
    AddSlider(secFocusBox, {"FocusBoxOpacity", "Opacity = %s", 0.1f, 1, 1, 100, "0.0", S::NoButton},
              [this](D &d) { d.SetFocusFrameOpacity(Slider(QStringLiteral("tbFocusBoxOpacity"))->Val()); });
    AddSlider(secFocusBox, {"FocusBoxThickness", "Thickness = %s", 1, 10, 2, 100, "0", S::NoButton},
              [this](D &d) { d.SetFocusFrameBorderSize(TruncOf(Slider(QStringLiteral("tbFocusBoxThickness"))->Val())); });

    AddSection(secFocusPeaking, "Focus Peaking");
    AddCheckBox(secFocusPeaking, "FocusPeakingShow", "Show",
                [this](D &d) { d.SetFocusPeakingShow(CheckBox(QStringLiteral("cbFocusPeakingShow"))->isChecked()); });
    AddSlider(secFocusPeaking, {"FocusPeakingSensitivity", "Sensitivity = %s", 0.1f, 5, 2.5f, 500, "0.00", S::NoButton},
              [this](D &d) { d.SetFocusPeakingSensitivity(Slider(QStringLiteral("tbFocusPeakingSensitivity"))->Val()); });
    AddSlider(secFocusPeaking, {"FocusPeakingLevel", "Level = %s", 0.1f, 1, 1, 100, "0.00", S::NoButton},
              [this](D &d) { d.SetFocusPeakingLevel(Slider(QStringLiteral("tbFocusPeakingLevel"))->Val()); });
    AddColorBar(secFocusPeaking, "FocusPeakingColor", "Color", clGreen, HintResetOrDefault,
                [this](D &d) { d.SetFocusPeakingColor(ColorBar(QStringLiteral("tbFocusPeakingColor"))->SelectedColor()); });
    AddList(secFocusPeaking, "FocusPeakingMethod", MethodItems,
            [this](D &d) { d.SetFocusPeakingMethod(List(QStringLiteral("cbFocusPeakingMethod"))->currentIndex()); });

    AddSection(secFocusStep, "Focus - Step");
    // Neither focus step slider has a push. The steps are fetched when needed, through
    // FocusStepFine and FocusStepCoarse or the properties.
    FtbFocusStepFine = AddSlider(secFocusStep, {"FocusStepFine", "Fine = %s", 1, 99, 30, 100, "0", S::ResetOrDefault, HintResetOrDefault}, {});
    FtbFocusStepCoarse = AddSlider(secFocusStep, {"FocusStepCoarse", "Coarse = %s", 100, 999, 300, 100, "0", S::ResetOrDefault, HintResetOrDefault}, {});

    // The two exposure sections differ only in their names, titles and colour.
    struct TBand
    {
        // One row of the table below. Member pointers stand for the parts that differ: First and
        // Second name the panel's fields that receive the sliders, and the Set members name the
        // display's setters.
        TSection Section;
        const char *Title;
        const char *Prefix;
        const char *Val1Title;
        float Val1;
        const char *Val2Title;
        float Val2;
        delphi::TColor Color;
        brxTTrackBar *brxTGLLVDisplayProperties::*First;
        brxTTrackBar *brxTGLLVDisplayProperties::*Second;
        void (D::*SetShow)(bool);
        void (D::*SetCycle)(bool);
        void (D::*SetVal1)(double);
        void (D::*SetVal2)(double);
        void (D::*SetOpacity)(double);
        void (D::*SetColor)(delphi::TColor);
        void (D::*SetChannel)(int);
    };
    // Inner starts as a range from 0.2 to 0.8, outer as the two ends below 0.01 and above 0.99. In
    // both, value 1 is the lower limit, which lets one coupling rule serve both sections.
    const TBand bands[] = {
        {secExposureInner, "Exposure - Inner", "ExposureInner", "Between %s%%", 0.2f, "and %s%%", 0.8f, clLime,
         &brxTGLLVDisplayProperties::FtbExposureInnerVal1, &brxTGLLVDisplayProperties::FtbExposureInnerVal2,
         &D::SetExposureInnerShow, &D::SetExposureInnerCycle, &D::SetExposureInnerVal1, &D::SetExposureInnerVal2,
         &D::SetExposureInnerOpacity, &D::SetExposureInnerColor, &D::SetExposureInnerChannel},
        {secExposureOuter, "Exposure - Outer", "ExposureOuter", "Less than %s%%", 0.01f, "and greater than %s%%",
         0.99f, clRed, &brxTGLLVDisplayProperties::FtbExposureOuterVal1,
         &brxTGLLVDisplayProperties::FtbExposureOuterVal2, &D::SetExposureOuterShow, &D::SetExposureOuterCycle,
         &D::SetExposureOuterVal1, &D::SetExposureOuterVal2, &D::SetExposureOuterOpacity, &D::SetExposureOuterColor,
         &D::SetExposureOuterChannel},
    };
    for (const TBand &band : bands) {
        const QString prefix = QLatin1String(band.Prefix);
        // Returns a temporary byte array. Its constData is valid until the end of the full
        // expression, long enough for the Add functions, which turn it into a QString object name.
        const auto name = [&](const char *ASuffix) { return (prefix + QLatin1String(ASuffix)).toLatin1(); };
        AddSection(band.Section, band.Title);
        QCheckBox *show = AddCheckBox(band.Section, name("Show").constData(), "Show", {});
        // The push needs the control's pointer, which exists only once AddCheckBox has returned,
        // so the entry is made here. The setter is copied into the closure because the table is
        // local to this function and gone when the push runs.
        FPushes[show] = [show, set = band.SetShow](D &d) { (d.*set)(show->isChecked()); };
        QCheckBox *cycle = AddCheckBox(band.Section, name("Cycle").constData(), "Cycle", {});
        FPushes[cycle] = [cycle, set = band.SetCycle](D &d) { (d.*set)(cycle->isChecked()); };
        // Created without a name, so the object name is set right after. It must be there before
        // BuildProperties runs, which derives the property name from it, such as
        // ExposureInnerVal1.
        brxTTrackBar *first = AddSlider(band.Section, {nullptr, band.Val1Title, 0, 1, band.Val1, 1000, "0.0", S::Reset, HintReset}, {});
        first->setObjectName(QLatin1String("tb") + QLatin1String(name("Val1")));
        brxTTrackBar *second = AddSlider(band.Section, {nullptr, band.Val2Title, 0, 1, band.Val2, 1000, "0.0", S::Reset, HintReset}, {});
        second->setObjectName(QLatin1String("tb") + QLatin1String(name("Val2")));
        // SliderSelected compares against these fields to recognise an exposure limit, so they
        // must be filled before a property is set.
        this->*band.First = first;
        this->*band.Second = second;
        FPushes[first] = [first, set = band.SetVal1](D &d) { (d.*set)(first->Val()); };
        FPushes[second] = [second, set = band.SetVal2](D &d) { (d.*set)(second->Val()); };
        // The bands' coupling runs with or without a display: it keeps the panel's own rule.
        first->SetOnSelected([this, first, second](QObject *, float, float) { ExposureBandChanged(first, second, true); });
        // Takes the place of the handler from AddSlider. ExposureBandChanged pushes the moved
        // slider itself, so the display still gets the value.
        second->SetOnSelected([this, first, second](QObject *, float, float) { ExposureBandChanged(first, second, false); });
        brxTTrackBar *opacity = AddSlider(band.Section, {nullptr, "Opacity = %s", 0.1f, 1, 1, 100, "0.0", S::NoButton}, {});
        opacity->setObjectName(QLatin1String("tb") + QLatin1String(name("Opacity")));
        FPushes[opacity] = [opacity, set = band.SetOpacity](D &d) { (d.*set)(opacity->Val()); };
        brxTColorTrackBar *color = AddColorBar(band.Section, name("Color").constData(), "Color", band.Color, nullptr, {});
        FPushes[color] = [color, set = band.SetColor](D &d) { (d.*set)(color->SelectedColor()); };
        QComboBox *channel = AddList(band.Section, name("Channel").constData(), ChannelItems, {});
        FPushes[channel] = [channel, set = band.SetChannel](D &d) { (d.*set)(channel->currentIndex()); };
    }

    AddSection(secOverlay, "Overlay");
    QCheckBox *overlayShow = AddCheckBox(secOverlay, "OverlayImageShow", "Show", {});
    // Each toggle, on or off, also loads the overlay file again. Without a path or with a missing
    // file, LoadOverlayImage leaves the display as it is.
    FPushes[overlayShow] = [this, overlayShow](D &d) {
        d.SetOverlayImageShow(overlayShow->isChecked());
        LoadOverlayImage();
    };
    AddCheckBox(secOverlay, "OverlayImageGrayscale", "Show as Grayscale",
                [this](D &d) { d.SetOverlayImageGrayscale(CheckBox(QStringLiteral("cbOverlayImageGrayscale"))->isChecked()); });
    // Links are not values: they get no push and no property, just a click handler.
    FwlOverlayImageUseCurrent = AddLink(secOverlay, "wlOverlayImageUseCurrent", UseCurrentCaption, Qt::AlignLeft);
    connect(FwlOverlayImageUseCurrent, &TsWebLabel::clicked, this, &brxTGLLVDisplayProperties::OverlayImageUseCurrentClick);
    AddSlider(secOverlay, {"OverlayImageOpacity", "Opacity = %s", 0.1f, 1, 1, 100, "0.0", S::NoButton},
              [this](D &d) { d.SetOverlayImageOpacity(Slider(QStringLiteral("tbOverlayImageOpacity"))->Val()); });
    FwlOverlayImagePath = AddLink(secOverlay, "wlOverlayImagePath", SelectImageCaption, Qt::AlignHCenter);
    connect(FwlOverlayImagePath, &TsWebLabel::clicked, this, &brxTGLLVDisplayProperties::SelectOverlayImageClick);

    AddSection(secMsg, "Message");
    // The display passed to the outer closure is ignored, as MsgChanged uses the attached one. It
    // applies the inner closure and then shows the test text, so that the user sees the effect of
    // a message setting.
    AddSlider(secMsg, {"MsgFontSize", "Font Size = %s", 8, 50, 30, 100, "0", S::NoButton},
              [this](D &) { MsgChanged([this](D &d) { d.SetMsgFontSize(TruncOf(Slider(QStringLiteral("tbMsgFontSize"))->Val())); }); });
    AddColorBar(secMsg, "MsgTextColor", "Text Color", clLime, nullptr,
                [this](D &) { MsgChanged([this](D &d) { d.SetMsgTextColor(ColorBar(QStringLiteral("tbMsgTextColor"))->SelectedColor()); }); });
    // The colour is kept in a field as well, and the inner closure sends that field.
    AddColorBar(secMsg, "MsgBackColor", "Background Color", clBlack, nullptr, [this](D &) {
        FMsgBackColor = ColorBar(QStringLiteral("tbMsgBackColor"))->SelectedColor();
        MsgChanged([this](D &d) { d.SetMsgBackColor(FMsgBackColor); });
    });
    AddSlider(secMsg, {"MsgBackOpacity", "Opacity = %s", 0.1f, 1, 1, 100, "0.0", S::NoButton}, [this](D &) {
        FMsgBackOpacity = Slider(QStringLiteral("tbMsgBackOpacity"))->Val();
        MsgChanged([this](D &d) { d.SetMsgBackOpacity(FMsgBackOpacity); });
    });
    // Matches the bar's starting colour, which is set before the bar has a handler and therefore
    // never arrives through the push.
    FMsgBackColor = clBlack;
}

// The column becomes a child of the panel, which so owns it. Its object name counts from 1:
// section value 0 is cc1. The slot in FSections is what the Add functions, the layout and the skin
// code use.
brxTCollapsibleColumn *brxTGLLVDisplayProperties::AddSection(TSection ASection, const char *ATitle)
{
    auto *section = new brxTCollapsibleColumn(this);
    section->setObjectName(QStringLiteral("cc%1").arg(ASection + 1));
    section->SetTitleText(QLatin1String(ATitle));
    FSections[ASection] = section;
    return section;
}

// Creates a slider from its description, registers its push and puts it into the section. The
// slider has no parent at first; the section takes it in, and BuildProperties later finds it among
// the direct children of the section's content.
brxTTrackBar *brxTGLLVDisplayProperties::AddSlider(TSection ASection, const TSlider &ASpec, TPush APush)
{
    auto *slider = new brxTTrackBar;
    if (ASpec.Name)
        slider->setObjectName(QLatin1String("tb") + QLatin1String(ASpec.Name));
    slider->setFixedHeight(SliderHeight);
    slider->SetTitleTextAlignment(Qt::AlignHCenter);
    // Range first, then the value: the bar maps the value through the range.
    slider->SetSuppressEvents(true);
    slider->SetGradations(ASpec.Steps);
    slider->SetMaxVal(ASpec.Max);
    slider->SetMinVal(ASpec.Min);
    slider->SetNumberFormat(QLatin1String(ASpec.Format));
    slider->SetTitleText(QLatin1String(ASpec.Title));
    // Set after range and steps and with events suppressed, so the starting value counts as no
    // change.
    slider->SetVal(ASpec.Initial);
    slider->SetDefaultVal(ASpec.Initial);
    slider->SetSuppressEvents(false);
    // The button is there for both reset kinds; a right click that stores a new default is allowed
    // for ResetOrDefault alone.
    slider->SetShowButton(ASpec.Button != TSlider::NoButton);
    slider->SetButtonAsDefault(ASpec.Button != TSlider::NoButton);
    slider->SetAllowDefaultRightClick(ASpec.Button == TSlider::ResetOrDefault);
    if (ASpec.Hint) {
        slider->SetButtonHintEx(QLatin1String(ASpec.Hint));
        slider->SetButtonShowHintEx(true);
    }
    // An empty push makes no entry, so Changed finds nothing for this slider and does nothing.
    if (APush)
        FPushes[slider] = std::move(APush);
    // The handler captures the slider, as the same Changed serves all kinds of controls and needs
    // the pointer as its key into FPushes.
    slider->SetOnSelected([this, slider](QObject *, float, float) { Changed(slider); });
    return FSections[ASection]->Add(slider);
}

// The counterpart of AddSlider for colours. The starting colour is also the default, and both are
// set before the handler is connected, so building the bar reports nothing. A null hint leaves the
// colour indicator without one.
brxTColorTrackBar *brxTGLLVDisplayProperties::AddColorBar(TSection ASection, const char *AName, const char *ATitle,
                                                          TColor AColor, const char *AHint, TPush APush)
{
    auto *bar = new brxTColorTrackBar;
    bar->setObjectName(QLatin1String("tb") + QLatin1String(AName));
    bar->SetTitleText(QLatin1String(ATitle));
    bar->SetSelectedColor(AColor);
    bar->SetDefaultColor(AColor);
    if (AHint) {
        bar->SetColorIndicatorHintEx(QLatin1String(AHint));
        bar->SetColorIndicatorShowHintEx(true);
    }
    if (APush)
        FPushes[bar] = std::move(APush);
    bar->SetOnSelected([this, bar](QObject *, int, delphi::TColor) { Changed(bar); });
    return FSections[ASection]->Add(bar);
}

// Creates an unchecked box named "cb" plus AName. That prefix is shared with the lists, so a box
// and a list must not use the same AName, or they would publish the same property.
QCheckBox *brxTGLLVDisplayProperties::AddCheckBox(TSection ASection, const char *AName, const char *ACaption,
                                                  TPush APush)
{
    auto *box = new brxTsCheckbox(QLatin1String(ACaption));
    box->setObjectName(QLatin1String("cb") + QLatin1String(AName));
    if (APush)
        FPushes[box] = std::move(APush);
    // The signal comes for clicks and for setChecked in code alike, but just when the state really
    // changes.
    connect(box, &QCheckBox::toggled, this, [this, box] { Changed(box); });
    return FSections[ASection]->Add(box);
}

// Creates a fixed choice list whose current row is its value. The rows are passed on as numbers by
// the pushes, never as text.
QComboBox *brxTGLLVDisplayProperties::AddList(TSection ASection, const char *AName, const QStringList &AItems,
                                              TPush APush)
{
    auto *list = new TsComboBox;
    list->setObjectName(QLatin1String("cb") + QLatin1String(AName));
    list->setEditable(false);
    BRXTsSkinManager::SetSkinSection(list, QStringLiteral("COMBOBOX"));
    // Filled before the signal is connected: the first item added to an empty combo box makes row
    // 0 current, which would otherwise count as a change.
    list->addItems(AItems);
    if (APush)
        FPushes[list] = std::move(APush);
    connect(list, &QComboBox::currentIndexChanged, this, [this, list] { Changed(list); });
    return FSections[ASection]->Add(list);
}

// AName is the full object name here, with no prefix added. The caller connects the click, since
// each link leads to a different action.
brxTsWebLabel *brxTGLLVDisplayProperties::AddLink(TSection ASection, const char *AName, const char *ACaption,
                                                  Qt::Alignment AAlignment)
{
    auto *link = new brxTsWebLabel(QLatin1String(ACaption));
    link->setObjectName(QLatin1String(AName));
    link->setFixedHeight(LinkHeight);
    link->setAlignment(AAlignment | Qt::AlignVCenter);
    link->SetHoverUnderline(true);
    return FSections[ASection]->Add(link);
}

// Puts the five lists on their first row. It runs while FBuilding is set, so none of this reaches
// a display. Each name must belong to an existing list, as the lookup result is used unchecked.
void brxTGLLVDisplayProperties::UpdateCaptions()
{
    for (const char *name : {"cbImageOrientation", "cbGuidesCrop", "cbFocusPeakingMethod", "cbExposureInnerChannel",
                             "cbExposureOuterChannel"})
        List(QLatin1String(name))->setCurrentIndex(0);
}

// ---- published properties -------------------------------------------------------------

void brxTGLLVDisplayProperties::AddProperty(const QString &AName, TProperty AProperty)
{
    // The map serves lookups by name, and the separate list keeps the order of registration for
    // PropertyNames. A name has to be registered once only: a second time would replace the entry
    // yet list the name twice.
    FProperties.insert(AName, std::move(AProperty));
    FPropertyOrder << AName;
}

// The explicit Changed in the setter is for the case where the box already has the value:
// setChecked then emits nothing, but the display may still differ and gets the value this way. Any
// QVariant is accepted and read as a bool.
void brxTGLLVDisplayProperties::PublishCheckBox(const QString &AName, QCheckBox *ABox)
{
    AddProperty(AName, {[ABox] { return QVariant(ABox->isChecked()); },
                        [this, ABox](const QVariant &AValue) {
                            ABox->setChecked(AValue.toBool());
                            Changed(ABox);
                            return true;
                        }});
}

// AInteger affects reading alone: the getter then returns a whole number, while the setter takes a
// float in either case and refuses what does not convert. Writing goes through SliderSelected, not
// Changed, so that an exposure limit set by name also moves its partner.
void brxTGLLVDisplayProperties::PublishSlider(const QString &AName, brxTTrackBar *ASlider, bool AInteger)
{
    AddProperty(AName, {[ASlider, AInteger] {
                            return AInteger ? QVariant(TruncOf(ASlider->Val())) : QVariant(ASlider->Val());
                        },
                        [this, ASlider](const QVariant &AValue) {
                            bool ok = false;
                            const float value = AValue.toFloat(&ok);
                            if (!ok)
                                return false;
                            ASlider->SetVal(value);
                            // The bar reports a move itself, unless a report of the last
                            // move is still held back: the value goes on now all the same.
                            SliderSelected(ASlider);
                            return true;
                        }});
}

// Colours are exchanged as the integer value of TColor. A value that does not convert is refused
// before the bar is touched.
void brxTGLLVDisplayProperties::PublishColorBar(const QString &AName, brxTColorTrackBar *ABar)
{
    AddProperty(AName, {[ABar] { return QVariant(ABar->SelectedColor()); },
                        [this, ABar](const QVariant &AValue) {
                            bool ok = false;
                            const int color = AValue.toInt(&ok);
                            if (!ok)
                                return false;
                            ABar->SetSelectedColor(color);
                            // A bar not laid out yet keeps the colour without a report.
                            Changed(ABar);
                            return true;
                        }});
}

void brxTGLLVDisplayProperties::PublishList(const QString &AName, QComboBox *AList)
{
    AddProperty(AName, {[AList] { return QVariant(AList->currentIndex()); },
                        [this, AList](const QVariant &AValue) {
                            bool ok = false;
                            const int index = AValue.toInt(&ok);
                            // Rows outside the list are refused, -1 included, which would clear
                            // the selection. For the crop list, 17 is the last accepted value.
                            if (!ok || index < 0 || index >= AList->count())
                                return false;
                            // Keeps the list's own signal quiet, so that the direct Changed call
                            // below pushes exactly once, whether or not the row is a new one.
                            const QSignalBlocker quiet(AList);
                            AList->setCurrentIndex(index);
                            Changed(AList);
                            return true;
                        }});
}

// Registers what can be read and written by name, in four steps: the collapsed states, the
// controls, the values read back from the display, and the extras without a control of their own.
// The third step changes entries made by the second, so the order is fixed.
void brxTGLLVDisplayProperties::BuildProperties()
{
    // In the order of TSection, since the index is used for FSections as well.
    static constexpr const char *SectionNames[SectionCount] = {
        "BackgroundCollapsed",    "ImageCollapsed",         "GuidesCollapsed",        "FocusBoxCollapsed",
        "FocusPeakingCollapsed",  "FocusStepCollapsed",     "ExposureInnerCollapsed", "ExposureOuterCollapsed",
        "OverlayImageCollapsed",  "MsgCollapsed"};
    for (int i = 0; i < SectionCount; ++i) {
        brxTCollapsibleColumn *section = FSections[i];
        AddProperty(QLatin1String(SectionNames[i]), {[section] { return QVariant(section->Collapsed()); },
                                                      [section](const QVariant &AValue) {
                                                          section->SetCollapsed(AValue.toBool());
                                                          return true;
                                                      }});
    }

    // Every control publishes its value under its name (its object name without the
    // kind's two letters).
    for (brxTCollapsibleColumn *section : FSections) {
        // Direct children only: the controls may contain widgets of their own, and those must not
        // become properties.
        for (QWidget *control : section->Content()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            // Cuts the two-letter prefix: tbImageGamma is published as ImageGamma.
            const QString name = control->objectName().mid(2);
            // The type decides how the value is published. The links match none of the casts and
            // are left out.
            if (auto *slider = qobject_cast<brxTTrackBar *>(control))
                PublishSlider(name, slider, name == QLatin1String("BackgroundCheckerboardBoxSize") ||
                                                name == QLatin1String("MsgFontSize"));
            else if (auto *bar = qobject_cast<brxTColorTrackBar *>(control))
                PublishColorBar(name, bar);
            else if (auto *box = qobject_cast<QCheckBox *>(control))
                PublishCheckBox(name, box);
            else if (auto *list = qobject_cast<QComboBox *>(control))
                PublishList(name, list);
        }
    }

    // Values that read back from the display once one is attached.
    const auto fromDisplay = [this](const char *AName, std::function<QVariant(const brxTGLLVDisplay &)> ARead) {
        // The entry must exist already: operator[] would create an empty one for an unknown name,
        // and its missing getter would be called while no display is attached.
        TProperty &property = FProperties[QLatin1String(AName)];
        // The old getter is copied into the closure before the assignment replaces it, so own()
        // reads the control and does not call itself. The setter stays as it was and still goes
        // through the control.
        property.Get = [this, ARead, own = property.Get] { return FDisplay ? ARead(*FDisplay) : own(); };
    };
    fromDisplay("ImageReduceJitter", [](const brxTGLLVDisplay &d) { return QVariant(d.ImageReduceJitter()); });
    fromDisplay("ImageShowAsPositive", [](const brxTGLLVDisplay &d) { return QVariant(d.ImageNegtoPos()); });
    fromDisplay("ImageShowAsGrayscale", [](const brxTGLLVDisplay &d) { return QVariant(d.ImageGrayscale()); });
    fromDisplay("ImageOrientation", [](const brxTGLLVDisplay &d) { return QVariant(d.ImageRotationMode()); });
    fromDisplay("ImageOpacity", [](const brxTGLLVDisplay &d) { return QVariant(static_cast<float>(d.ImageOpacity())); });
    fromDisplay("ImageGamma", [](const brxTGLLVDisplay &d) { return QVariant(d.ImageGamma()); });

    // There is no control for the cycle time, so the property works on the panel's own accessors.
    // A value that is no integer changes nothing and returns false.
    AddProperty(QStringLiteral("ExposureCycleMS"), {[this] { return QVariant(ExposureCycleMS()); },
                                                     [this](const QVariant &AValue) {
                                                         bool ok = false;
                                                         const int ms = AValue.toInt(&ok);
                                                         if (ok)
                                                             SetExposureCycleMS(ms);
                                                         return ok;
                                                     }});

    // Default values and the brightness range.
    const auto sliderField = [this](const char *AName, brxTTrackBar *ASlider, float (brxTTrackBar::*AGet)() const,
                                    void (brxTTrackBar::*ASet)(float), bool AInteger) {
        // One pair of closures for default values and the range end; the member pointers choose
        // which field of the slider is meant. These setters touch the slider alone and push
        // nothing to the display.
        AddProperty(QLatin1String(AName), {[ASlider, AGet, AInteger] {
                                               const float value = (ASlider->*AGet)();
                                               return AInteger ? QVariant(TruncOf(value)) : QVariant(value);
                                           },
                                           [ASlider, ASet](const QVariant &AValue) {
                                               bool ok = false;
                                               const float value = AValue.toFloat(&ok);
                                               if (ok)
                                                   (ASlider->*ASet)(value);
                                               return ok;
                                           }});
    };
    // The same for the default colours. The bar is captured by pointer, so it has to exist by now,
    // which BuildSections has seen to.
    const auto colorDefault = [this](const char *AName, brxTColorTrackBar *ABar) {
        AddProperty(QLatin1String(AName), {[ABar] { return QVariant(ABar->DefaultColor()); },
                                           [ABar](const QVariant &AValue) {
                                               bool ok = false;
                                               const int color = AValue.toInt(&ok);
                                               if (ok)
                                                   ABar->SetDefaultColor(color);
                                               return ok;
                                           }});
    };
    colorDefault("BackgroundDefaultColor", FtbBackgroundColor);
    colorDefault("BackgroundCheckerboardDefaultColor1", ColorBar(QStringLiteral("tbBackgroundCheckerboardColor1")));
    colorDefault("BackgroundCheckerboardDefaultColor2", ColorBar(QStringLiteral("tbBackgroundCheckerboardColor2")));
    // Read back as a whole number, like the size itself; the other slider defaults below stay
    // floats.
    sliderField("BackgroundCheckerboardBoxDefaultSize", Slider(QStringLiteral("tbBackgroundCheckerboardBoxSize")),
                &brxTTrackBar::DefaultVal, &brxTTrackBar::SetDefaultVal, true);
    sliderField("ImageBrightnessDefault", FtbImageBrightness, &brxTTrackBar::DefaultVal, &brxTTrackBar::SetDefaultVal, false);
    sliderField("FocusStepDefaultFine", FtbFocusStepFine, &brxTTrackBar::DefaultVal, &brxTTrackBar::SetDefaultVal, false);
    sliderField("FocusStepDefaultCoarse", FtbFocusStepCoarse, &brxTTrackBar::DefaultVal, &brxTTrackBar::SetDefaultVal, false);
    sliderField("ImageBrightnessMax", FtbImageBrightness, &brxTTrackBar::MaxVal, &brxTTrackBar::SetMaxVal, false);

    // For texts that have accessors on the panel. They accept any value, as toString gives an
    // empty string when there is no conversion, and an empty text is valid for them.
    const auto text = [this](const char *AName, QString (brxTGLLVDisplayProperties::*AGet)() const,
                             void (brxTGLLVDisplayProperties::*ASet)(const QString &)) {
        AddProperty(QLatin1String(AName), {[this, AGet] { return QVariant((this->*AGet)()); },
                                           [this, ASet](const QVariant &AValue) {
                                               (this->*ASet)(AValue.toString());
                                               return true;
                                           }});
    };
    text("OverlayImagePath", &brxTGLLVDisplayProperties::OverlayImagePath, &brxTGLLVDisplayProperties::SetOverlayImagePath);
    text("MsgUL", &brxTGLLVDisplayProperties::MsgUL, &brxTGLLVDisplayProperties::SetMsgUL);
    text("MsgFontName", &brxTGLLVDisplayProperties::MsgFontName, &brxTGLLVDisplayProperties::SetMsgFontName);
    // While this is true, ShowTestMessage shows no test text. Set it before a batch of message
    // settings is written to keep the test text off the picture.
    AddProperty(QStringLiteral("MsgSkip"), {[this] { return QVariant(FMsgSkip); },
                                             [this](const QVariant &AValue) {
                                                 FMsgSkip = AValue.toBool();
                                                 return true;
                                             }});
    AddProperty(QStringLiteral("SuppressEvents"), {[this] { return QVariant(FSuppressEvents); },
                                                    [this](const QVariant &AValue) {
                                                        SetSuppressEvents(AValue.toBool());
                                                        return true;
                                                    }});
}

// Collapsed states come first, then the controls section by section, then the extras, in the order
// BuildProperties registered them.
QStringList brxTGLLVDisplayProperties::PropertyNames() const
{
    return FPropertyOrder;
}

// An unknown name gives an invalid QVariant, which a caller can tell from a real value with
// isValid.
QVariant brxTGLLVDisplayProperties::Value(const QString &AName) const
{
    const auto found = FProperties.constFind(AName);
    return found == FProperties.constEnd() ? QVariant() : found->Get();
}

// False means that nothing was taken: the name is unknown, the value is invalid, or the property's
// own setter refused it.
bool brxTGLLVDisplayProperties::SetValue(const QString &AName, const QVariant &AValue)
{
    const auto found = FProperties.constFind(AName);
    return found != FProperties.constEnd() && AValue.isValid() && found->Set(AValue);
}

brxTGLLVDisplay *brxTGLLVDisplayProperties::Display() const
{
    return FDisplay;
}

// Just stores the pointer and pushes nothing. The values already on the panel reach the display
// when a control changes or when they are set again by name.
void brxTGLLVDisplayProperties::SetDisplay(brxTGLLVDisplay *ADisplay)
{
    FDisplay = ADisplay;
}

// ---- the values others use in code ---------------------------------------------------------

bool brxTGLLVDisplayProperties::ImageSaveOnCapture() const
{
    return CheckBox(QStringLiteral("cbImageSaveOnCapture"))->isChecked();
}

float brxTGLLVDisplayProperties::ImageBrightness() const
{
    return FtbImageBrightness->Val();
}

// Moves the slider, whose own report then leads to the signal; there is no direct call to the
// display here.
void brxTGLLVDisplayProperties::SetImageBrightness(float AValue)
{
    FtbImageBrightness->SetVal(AValue);
}

float brxTGLLVDisplayProperties::ImageBrightnessDefault() const
{
    return FtbImageBrightness->DefaultVal();
}

void brxTGLLVDisplayProperties::SetImageBrightnessDefault(float AValue)
{
    FtbImageBrightness->SetDefaultVal(AValue);
}

float brxTGLLVDisplayProperties::ImageBrightnessMax() const
{
    return FtbImageBrightness->MaxVal();
}

void brxTGLLVDisplayProperties::SetImageBrightnessMax(float AValue)
{
    FtbImageBrightness->SetMaxVal(AValue);
}

float brxTGLLVDisplayProperties::FocusStepFine() const
{
    return FtbFocusStepFine->Val();
}

float brxTGLLVDisplayProperties::FocusStepCoarse() const
{
    return FtbFocusStepCoarse->Val();
}

// An attached display has the last word; the field answers while there is none.
int brxTGLLVDisplayProperties::ExposureCycleMS() const
{
    return FDisplay ? FDisplay->ExposureCycleMS() : FExposureCycleMS;
}

void brxTGLLVDisplayProperties::SetExposureCycleMS(int AMs)
{
    // Remembered in either case, so that the value is still known when no display is attached.
    FExposureCycleMS = AMs;
    if (FDisplay)
        FDisplay->SetExposureCycleMS(AMs);
}

// Of the controls, just the brightness slider receives the flag, the one whose moves leave the
// panel as a signal. The pushes of the others go on as before.
void brxTGLLVDisplayProperties::SetSuppressEvents(bool ASuppress)
{
    FSuppressEvents = ASuppress;
    FtbImageBrightness->SetSuppressEvents(ASuppress);
}

// Stores the path, shows it on the link and tries to load it. The path is kept even if the load
// fails, for example because the file is not there or no display is attached yet. An empty path
// brings back the caption and loads nothing, which leaves the display's overlay untouched.
void brxTGLLVDisplayProperties::SetOverlayImagePath(const QString &APath)
{
    FOverlayImagePath = APath;
    if (APath.isEmpty()) {
        FwlOverlayImagePath->setText(QLatin1String(SelectImageCaption));
        FwlOverlayImagePath->setToolTip(QString());
    } else {
        FwlOverlayImagePath->setText(APath);
        FwlOverlayImagePath->setToolTip(APath);
    }
    LoadOverlayImage();
}

// The text is remembered without a display too. An empty text also stops the test timer, since
// nothing is left for it to remove.
void brxTGLLVDisplayProperties::SetMsgUL(const QString &AText)
{
    FMsgUL = AText;
    if (!FDisplay)
        return;
    FDisplay->SetMsgUL(AText);
    if (AText.isEmpty())
        FtmrMsgTest->Stop();
}

// The name is stored first and then passed on, so the test text that follows already appears in
// the new font.
void brxTGLLVDisplayProperties::SetMsgFontName(const QString &AName)
{
    FMsgFontName = AName;
    if (FDisplay)
        FDisplay->SetMsgFontName(AName);
    ShowTestMessage();
}

// ---- behaviour ------------------------------------------------------------------------

void brxTGLLVDisplayProperties::Push(const TPush &APush)
{
    // The one place where ordinary control changes meet the display; with none attached the change
    // stays on the control.
    if (FDisplay && APush)
        APush(*FDisplay);
}

// The common end of the control handlers and most property setters. Controls without an entry,
// such as the focus step sliders, pass through with no effect.
void brxTGLLVDisplayProperties::Changed(QObject *AControl)
{
    if (FBuilding)
        return;
    const auto found = FPushes.constFind(AControl);
    if (found != FPushes.constEnd())
        Push(*found);
}

// Does for a slider set by name what its own handler does for a move: exposure limits go through
// the coupling with their partner, other sliders straight to Changed.
void brxTGLLVDisplayProperties::SliderSelected(brxTTrackBar *ASlider)
{
    if (ASlider == FtbExposureInnerVal1 || ASlider == FtbExposureInnerVal2)
        ExposureBandChanged(FtbExposureInnerVal1, FtbExposureInnerVal2, ASlider == FtbExposureInnerVal1);
    else if (ASlider == FtbExposureOuterVal1 || ASlider == FtbExposureOuterVal2)
        ExposureBandChanged(FtbExposureOuterVal1, FtbExposureOuterVal2, ASlider == FtbExposureOuterVal1);
    else
        Changed(ASlider);
}

void brxTGLLVDisplayProperties::ExposureBandChanged(brxTTrackBar *AFirst, brxTTrackBar *ASecond, bool AFirstMoved)
{
    // The moved slider is pushed first, then the partner if it has to follow.
    Changed(AFirstMoved ? AFirst : ASecond);
    if (FBuilding)
        return;
    // Value 1 never lies above value 2: the other bar follows, and passes itself on.
    if (AFirst->Val() > ASecond->Val()) {
        // The slider that was moved wins. With limits 0.2 and 0.8, moving the first to 0.9 sets
        // the second to 0.9; moving the second to 0.1 sets the first to 0.1. The partner's own
        // report comes back into this method, but the values are equal by then, so the exchange
        // ends there.
        brxTTrackBar *partner = AFirstMoved ? ASecond : AFirst;
        partner->SetVal(AFirstMoved ? AFirst->Val() : ASecond->Val());
        // A report the partner still holds back must not keep the display behind.
        Changed(partner);
    }
}

// Applies a message setting and then shows the test text. Without a display there is nothing to
// apply or to show.
void brxTGLLVDisplayProperties::MsgChanged(const TPush &APush)
{
    if (!FDisplay)
        return;
    APush(*FDisplay);
    ShowTestMessage();
}

void brxTGLLVDisplayProperties::ShowTestMessage()
{
    // Stopped before the restart, so a run of quick changes keeps the test text up and the full
    // time counts from the last one.
    FtmrMsgTest->Stop();
    if (FMsgSkip || !FDisplay)
        return;
    // Goes to the display directly and leaves FMsgUL alone, so the test text never becomes the
    // stored message.
    FDisplay->SetMsgUL(QLatin1String(MsgTestText));
    FtmrMsgTest->Start(MsgTestMs);
}

void brxTGLLVDisplayProperties::MsgTestTimerFired()
{
    // Makes each Start good for one firing, even if the timer repeats by itself.
    FtmrMsgTest->Stop();
    if (FDisplay)
        FDisplay->SetMsgUL(QString());
}

// Replaces the timer and takes ownership of the new one. The callback is handed over again because
// a new timer does not know it.
void brxTGLLVDisplayProperties::SetMsgTestTimer(std::unique_ptr<brxTLayerTimer> ATimer)
{
    InstallLayerTimer(FtmrMsgTest, std::move(ATimer), [this] { MsgTestTimerFired(); });
}

// Returns false without touching the display if the path is blank, the file does not exist or no
// display is attached; otherwise the result is that of the loader.
bool brxTGLLVDisplayProperties::LoadOverlayImage()
{
    // Spaces around the path are dropped for the check and the load alone; the stored path keeps
    // them.
    const QString path = FOverlayImagePath.trimmed();
    if (path.isEmpty() || !QFileInfo::exists(path) || !FDisplay)
        return false;
    return brxTGLLVOverlayFile::Load(path, *FDisplay);
}

void brxTGLLVDisplayProperties::SelectOverlayImageClick()
{
    // An empty optional means that no file was chosen, and the present overlay and path then stay
    // as they are.
    const std::optional<QString> chosen = DlgOpenFile(
        QLatin1String(OverlayDialogCaption), FOverlayImagePath, QLatin1String(OverlayDialogFilter));
    if (chosen)
        SetOverlayImagePath(*chosen);
}

void brxTGLLVDisplayProperties::OverlayImageUseCurrentClick()
{
    FwlOverlayImagePath->setText(QLatin1String(SelectImageCaption));
    // The path is cleared before the signal goes out, so that a listener supplying the current
    // picture finds a panel that no longer names a file, and a later toggle of Show does not load
    // the old file over it.
    FOverlayImagePath.clear();
    FwlOverlayImagePath->setToolTip(QString());
    Q_EMIT OnOverLayImageUseCurrentClick(this);
}

// ---- size and skin ----------------------------------------------------------------------

void brxTGLLVDisplayProperties::NotifyResize()
{
    // While building, some slots of FSections may not be filled yet, so the layout waits for the
    // call at the end of the constructor.
    if (FBuilding)
        return;
    // The sections are stacked by hand, so the bottom is known at once, not after the next
    // layout pass.
    int top = 0;
    for (brxTCollapsibleColumn *section : FSections) {
        // Each section keeps its own height and starts where the one before it ends: heights of
        // 200, 30 and 30 give tops of 0, 200 and 230.
        section->setGeometry(0, top, width(), section->height());
        top += section->height();
    }
    const brxTCollapsibleColumn *last = FSections[SectionCount - 1];
    FMaxPossibleHeight = last->y() + last->height();
    // The panel is as high as its stack of sections. The signal afterwards gives the owner the new
    // height, for instance to adjust a scroll range.
    setFixedHeight(FMaxPossibleHeight);
    Q_EMIT OnResizeEx(this, FMaxPossibleHeight);
}

// Lets others ask for a new layout and a fresh OnResizeEx without a section having changed.
void brxTGLLVDisplayProperties::AdjustSize()
{
    NotifyResize();
}

void brxTGLLVDisplayProperties::resizeEvent(QResizeEvent *AEvent)
{
    TsPanel::resizeEvent(AEvent);
    // Only the width is passed on to the sections. Height changes come from NotifyResize, which
    // has already placed them, so positions and heights are kept.
    if (AEvent->size().width() != AEvent->oldSize().width())
        for (brxTCollapsibleColumn *section : FSections)
            section->setGeometry(section->x(), section->y(), width(), section->height());
}

// A null manager is stored but starts no redraw, so the controls keep the manager they were given
// before.
void brxTGLLVDisplayProperties::SetSkinManager(BRXTsSkinManager *AManager)
{
    FSkinManager.Set(AManager);
    if (AManager)
        ReDraw();
}

// Hands the manager on to the sections and the two overlay links. It does nothing until a manager
// is set.
void brxTGLLVDisplayProperties::ReDraw()
{
    BRXTsSkinManager *manager = FSkinManager.Get();
    if (!manager)
        return;
    // Each of them is listed with the manager once, however often a skin change runs this.
    for (brxTCollapsibleColumn *section : FSections)
        section->SetSkinManager(manager);
    FwlOverlayImageUseCurrent->SetSkinManager(manager);
    FwlOverlayImagePath->SetSkinManager(manager);
}

// ---- controls by name -----------------------------------------------------------------------

brxTTrackBar *brxTGLLVDisplayProperties::Slider(const QString &AObjectName) const
{
    // Searches the whole tree below the panel and gives null if no slider has that name. The
    // callers here use the result unchecked, so a renamed control needs its lookups renamed too.
    return findChild<brxTTrackBar *>(AObjectName);
}

brxTColorTrackBar *brxTGLLVDisplayProperties::ColorBar(const QString &AObjectName) const
{
    return findChild<brxTColorTrackBar *>(AObjectName);
}

QCheckBox *brxTGLLVDisplayProperties::CheckBox(const QString &AObjectName) const
{
    // Finds the panel's brxTsCheckbox objects through their base class. Lists share the "cb"
    // prefix, but the type keeps the two apart.
    return findChild<QCheckBox *>(AObjectName);
}

QComboBox *brxTGLLVDisplayProperties::List(const QString &AObjectName) const
{
    // Matches by the base class as well, so the TsComboBox objects made in AddList are found.
    return findChild<QComboBox *>(AObjectName);
}
