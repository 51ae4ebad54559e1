/*
 * Holds the fixed table that ties each profile key to its value kind, default, control, way of
 * access, apply and save conditions, save number and handler. Small constexpr helpers fill in the
 * columns that a family of rows shares, and a row that departs from its family is written out in
 * full. Rows stand in the order they are applied, while the number in each row gives a second,
 * different order for saving. All hands out the table in place, and Find reaches one row through a
 * hash built on its first call. Both lead to the same constant rows.
 */
#include "mainwindow/profiles/brxTProfileKey.h"

#include <QHash>

namespace {

using K = brxTProfileKind;
using A = brxTProfileAccess;
using W = brxTProfileApplyWhen;
using S = brxTProfileSaveWhen;
using R = brxTProfileDefaultRule;

// Keeps the pointer and copies nothing, so the argument has to outlive the table; the string
// literals passed here last as long as the program. Spacing and punctuation are part of the value:
// "f/ 8" has a space after the slash, and "1/60" stays text rather than becoming a fraction.
constexpr brxTProfileDefault T(const char *AText)
{
    // The number is mere filler once the text is set. T("8080") for the web port gives the text
    // "8080" and the number 0, so reading the number of such a row would yield 0 and not 8080.
    return {AText, 0, R::Plain};
}
// The text is stored untranslated and only marked for translation, because the table is fixed at
// compile time, when no interface language is known. Body.ExposureMode, Body.ExposureDelay and
// Body.WBMode use it. The same word can also appear under T, as "Manual" does for
// Flash.cbFlashMode, so the choice between the two helpers belongs to the row and not to the word.
constexpr brxTProfileDefault Tr(const char *AText)
{
    return {AText, 0, R::Translated};
}
// One double column serves flags, whole numbers, fractions and colours, and the row's kind tells
// which is meant. Colours lose nothing on the way, since a double holds every whole number up to 2
// to the power 53 exactly: N(0xC0C0C0) is exactly 12632256 and N(0xFFFFFF) is exactly 16777215.
constexpr brxTProfileDefault N(double ANumber)
{
    // The null text pointer is what sets a number apart from a text default, as both carry the
    // Plain rule. Code that reads the text has to check the pointer or the row's kind first, or it
    // would follow a null pointer.
    return {nullptr, ANumber, R::Plain};
}
// A flag's default lives in the number column as 1 or 0, so a K::Bool row is read from the same
// field as a K::Int or K::Real row.
constexpr brxTProfileDefault Yes = N(1);
// This has the same null text and zero number as the three defaults below. Only the rule tells a
// plain zero from a value that still has to be worked out.
constexpr brxTProfileDefault No = N(0);
// The rule has to be tested before the text or the number is read: taken as a plain number, this
// default would be colour 0, which is black. LV.GLBackgroundColor and LV.GLBackgroundDefaultColor
// share it, so the panel's colour and its reset colour follow the same rule, just as the
// checkerboard colours are paired by repeating the same number.
constexpr brxTProfileDefault SkinEdit = {nullptr, 0, R::SkinEditColour};
// The documents folder differs from user to user, so no literal could stand in the table.
// Storage.Folder is the row that uses it, and that row has its own apply condition,
// W::FirstRunFolder, where the file name next to it is applied always.
constexpr brxTProfileDefault Documents = {nullptr, 0, R::DocumentsFolder};
// A moment in time cannot be a table constant, because the rows are fixed before the program runs.
// The four K::DateTime rows, the TL start and stop ones, carry this rule so that the time can be
// taken when a default is needed.
constexpr brxTProfileDefault Now = {nullptr, 0, R::Now};

// A property of the GPU display settings panel: the name after "LV.GL". Colours go in the
// panel's opaque 32-bit form; the focus-peaking colour is the one passed as stored.
constexpr brxTProfileKey GL(const char *AKey, K AKind, brxTProfileDefault ADefault, int ASaveOrder,
                            const char *AHandler = nullptr)
{
    // The access follows from the kind alone: LV.GLExposureInnerColor is K::Colour and gets
    // PanelColour, while LV.GLImageOpacity is K::Real and gets PanelProperty.
    // LV.GLFocusPeakingColor is spelled out in the table because this choice would give it
    // PanelColour. Each row made here names the same control, so it is the key that picks the
    // property, and renaming a key would also change which property it reaches. Apply takes these
    // rows without a frame condition, but save asks for the frame.
    return {AKey,    AKind,   ADefault,  "GLLVViewerProperties", AKind == K::Colour ? A::PanelColour : A::PanelProperty,
            W::Always, S::Frame, ASaveOrder, AHandler};
}

// A control of the live-view layers tab: applied always, saved while the frame exists.
constexpr brxTProfileKey LV(const char *AKey, K AKind, brxTProfileDefault ADefault, const char *AControl, A AAccess,
                            int ASaveOrder, const char *AHandler = nullptr, const char *ALayer = nullptr)
{
    // Handler and layer are trailing arguments, so a row with a layer but no handler has to pass
    // nullptr in the handler's place, as LV.BackgroundColor does before "Background".
    // LV.lbLVOverlayRotation gives both. Applying always but saving only with the frame means that
    // a profile saved while the frame is absent keeps its earlier values for these keys.
    // LV.gbLVISOPinningCollapsed is written out in full because it is applied under a condition of
    // its own, W::ISOPinning.
    return {AKey, AKind, ADefault, AControl, AAccess, W::Always, S::Frame, ASaveOrder, AHandler, ALayer};
}

// A control applied and saved always.
constexpr brxTProfileKey On(const char *AKey, K AKind, brxTProfileDefault ADefault, const char *AControl, A AAccess,
                            int ASaveOrder, const char *AHandler = nullptr)
{
    // There is no layer argument and both conditions are fixed, so a row that needs something else
    // is written out: the View menu rows save under S::Adjust, IB.mnuThumbsSync depends on the
    // browser both ways, and TRSPEECH.cbTriggerSpeechEnable is saved but never applied. The
    // handler string may hold several handlers joined by a plus sign, as in
    // "@burstMaximum+cbBurstEnabledClick", and may name another control after a colon, as in
    // "@clickIfChecked:cbTriggerWebEnable".
    return {AKey, AKind, ADefault, AControl, AAccess, W::Always, S::Always, ASaveOrder, AHandler};
}

// A camera list: read only with "adjust body settings", written only while connected too.
constexpr brxTProfileKey Cam(const char *AKey, brxTProfileDefault ADefault, const char *AControl, W AWhen,
                             int ASaveOrder)
{
    // The kind is Text because the profile keeps the entry's wording, such as "1/60", and not its
    // position; the ComboIndex rows elsewhere keep an Int instead. The apply condition is left to
    // the caller since it varies: the shutter uses BodyCombo, the image type ImageTypeCombo and
    // the flash groups FlashCommandCombo. Saving has one condition for the whole family.
    // VIEW.LiveViewImageSize sits among these rows but is not built here, as it stores a number
    // and is saved always.
    return {AKey, K::Text, ADefault, AControl, A::CameraCombo, AWhen, S::AdjustConnected, ASaveOrder, "@click"};
}

// Makes one half of a caption and value pair. The nine pairs take the save numbers 300 to 317,
// with caption n at 300 + 2 * (n - 1) and its value one higher: ASK.4.CAPTION is 306 and
// ASK.4.VALUE is 307. A tenth pair would continue at 318 and 319, which are still free below the
// 400 used by Body.
constexpr brxTProfileKey Ask(const char *AKey, int ASaveOrder)
{
    // The control name is null because the fields are reached through A::AskField and not by a
    // fixed object name, so a search by name has nothing to go on for these rows. W::Never keeps
    // them out of the ordinary apply pass, and S::AskField gives them a save condition that no
    // other row uses.
    return {AKey, K::Text, T(""), nullptr, A::AskField, W::Never, S::AskField, ASaveOrder};
}

// Save's order: the numbers run in the order ProfileSave writes the keys.
const brxTProfileKey Keys[] = {
    // ---- the camera's Body, Storage and Flash lists ----
    Cam("Body.Shutter", T("1/60"), "cbShutterSpeed", W::BodyCombo, 100),
    Cam("Body.Aperture", T("f/ 8"), "cbAperture", W::BodyCombo, 101),
    Cam("Body.ExpComp", T("0.00"), "cbExpComp", W::BodyCombo, 102),
    Cam("Body.ISO", T("200"), "cbISO", W::BodyCombo, 103),
    Cam("Body.ExposureMode", Tr("Manual"), "cbExposureMode", W::BodyCombo, 104),
    Cam("Body.ExposureDelay", Tr("Off"), "cbExposureDelay", W::BodyCombo, 105),
    Cam("Body.WBMode", Tr("Auto"), "cbWBMode", W::BodyCombo, 106),
    Cam("Storage.ImageType", T("---"), "cbImageType", W::ImageTypeCombo, 107),
    Cam("Storage.ImageSize", T("---"), "cbImageSize", W::StorageCombo, 108),
    Cam("Storage.SaveMedia", T("Computer only"), "cbSaveMedia", W::StorageCombo, 109),
    Cam("Flash.cbFlashMode", T("Manual"), "cbFlashMode", W::BodyCombo, 110),
    Cam("Flash.cbFlashTTLComp", T("0.00"), "cbFlashTTLComp", W::BodyCombo, 112),
    Cam("Flash.cbFlashManualPower", T("1/16"), "cbFlashManualPower", W::FlashManualCombo, 111),
    Cam("Flash.cbFlashChannel", T("Ch 1"), "cbFlashChannel", W::FlashCommandCombo, 113),
    Cam("Flash.cbFlashModeBuiltIn", T("--"), "cbFlashModeBuiltIn", W::FlashCommandCombo, 114),
    Cam("Flash.cbFlashModeGroupA", T("Off"), "cbFlashModeGroupA", W::FlashCommandCombo, 115),
    Cam("Flash.cbFlashModeGroupB", T("Off"), "cbFlashModeGroupB", W::FlashCommandCombo, 116),
    Cam("Flash.cbFlashCompBuiltInManual", T("1/16"), "cbFlashCompBuiltInManual", W::FlashCommandCombo, 117),
    Cam("Flash.cbFlashCompBuiltInTTL", T("0"), "cbFlashCompBuiltInTTL", W::FlashCommandCombo, 118),
    Cam("Flash.cbFlashCompGroupAManual", T("1/16"), "cbFlashCompGroupAManual", W::FlashCommandCombo, 119),
    Cam("Flash.cbFlashCompGroupATTLAA", T("0"), "cbFlashCompGroupATTLAA", W::FlashCommandCombo, 120),
    Cam("Flash.cbFlashCompGroupBManual", T("1/16"), "cbFlashCompGroupBManual", W::FlashCommandCombo, 121),
    Cam("Flash.cbFlashCompGroupBTTLAA", T("0"), "cbFlashCompGroupBTTLAA", W::FlashCommandCombo, 122),
    {"VIEW.LiveViewImageSize", K::Int, N(1), nullptr, A::LVImageSize, W::LVImageSize, S::Always, 700, "@click"},

    // ---- the GPU display settings panel ----
    GL("LV.GLBackgroundCollapsed", K::Bool, Yes, 800),
    GL("LV.GLBackgroundColor", K::Colour, SkinEdit, 801),
    GL("LV.GLBackgroundDefaultColor", K::Colour, SkinEdit, 802),
    GL("LV.GLBackgroundCheckerboard", K::Bool, No, 803),
    GL("LV.GLBackgroundCheckerboardColor1", K::Colour, N(0x808080), 804),
    GL("LV.GLBackgroundCheckerboardDefaultColor1", K::Colour, N(0x808080), 805),
    GL("LV.GLBackgroundCheckerboardColor2", K::Colour, N(0xC0C0C0), 806),
    GL("LV.GLBackgroundCheckerboardDefaultColor2", K::Colour, N(0xC0C0C0), 807),
    GL("LV.GLBackgroundCheckerboardBoxSize", K::Int, N(20), 808),
    GL("LV.GLBackgroundCheckerboardBoxDefaultSize", K::Int, N(20), 809),
    GL("LV.GLImageCollapsed", K::Bool, Yes, 810),
    GL("LV.GLImageReduceJitter", K::Bool, No, 811),
    GL("LV.GLImageShowAsGrayscale", K::Bool, No, 812),
    GL("LV.GLImageShowAsPositive", K::Bool, No, 813),
    GL("LV.GLImageSaveOnCapture", K::Bool, No, 814),
    GL("LV.GLImageOrientation", K::Int, N(0), 815),
    GL("LV.GLImageOpacity", K::Real, N(1), 816),
    GL("LV.GLImageGamma", K::Real, N(1), 817),
    GL("LV.GLGuidesCollapsed", K::Bool, Yes, 818),
    GL("LV.GLGuidesThickness", K::Real, N(2), 819),
    GL("LV.GLGuidesContrast", K::Real, N(0.2), 820),
    GL("LV.GLGuidesCrop", K::Int, N(0), 821),
    GL("LV.GLGuidesGrid", K::Bool, Yes, 822),
    GL("LV.GLGuidesGridDivisions", K::Real, N(2), 823),
    GL("LV.GLGuidesRebatment1", K::Bool, No, 824),
    GL("LV.GLGuidesRebatment2", K::Bool, No, 825),
    GL("LV.GLFocusBoxCollapsed", K::Bool, Yes, 826),
    GL("LV.GLFocusBoxShow", K::Bool, Yes, 827),
    GL("LV.GLFocusBoxThickness", K::Real, N(2), 828),
    GL("LV.GLFocusBoxOpacity", K::Real, N(1), 829),
    GL("LV.GLFocusPeakingCollapsed", K::Bool, Yes, 830),
    GL("LV.GLFocusPeakingShow", K::Bool, No, 831),
    GL("LV.GLFocusPeakingSensitivity", K::Real, N(2.5), 832),
    GL("LV.GLFocusPeakingLevel", K::Real, N(1), 833),
    {"LV.GLFocusPeakingColor", K::Colour, N(0x008000), "GLLVViewerProperties", A::PanelProperty, W::Always, S::Frame,
     834},
    GL("LV.GLFocusPeakingMethod", K::Int, N(0), 835),
    GL("LV.GLFocusStepCollapsed", K::Bool, Yes, 836),
    GL("LV.GLFocusStepFine", K::Real, N(50), 837),
    GL("LV.GLFocusStepDefaultFine", K::Real, N(50), 838),
    GL("LV.GLFocusStepCoarse", K::Real, N(300), 839),
    GL("LV.GLFocusStepDefaultCoarse", K::Real, N(300), 840, "@exposureCycle"),
    GL("LV.GLExposureInnerCollapsed", K::Bool, Yes, 841),
    GL("LV.GLExposureInnerShow", K::Bool, No, 842),
    GL("LV.GLExposureInnerCycle", K::Bool, No, 843),
    GL("LV.GLExposureInnerVal1", K::Real, N(0.2), 844),
    GL("LV.GLExposureInnerVal2", K::Real, N(0.8), 845),
    GL("LV.GLExposureInnerOpacity", K::Real, N(1), 846),
    GL("LV.GLExposureInnerColor", K::Colour, N(0x00FF00), 847),
    GL("LV.GLExposureInnerChannel", K::Int, N(0), 848),
    GL("LV.GLExposureOuterCollapsed", K::Bool, Yes, 849),
    GL("LV.GLExposureOuterShow", K::Bool, No, 850),
    GL("LV.GLExposureOuterCycle", K::Bool, No, 851),
    GL("LV.GLExposureOuterVal1", K::Real, N(0.01), 852),
    GL("LV.GLExposureOuterVal2", K::Real, N(0.99), 853),
    GL("LV.GLExposureOuterOpacity", K::Real, N(1), 854),
    GL("LV.GLExposureOuterColor", K::Colour, N(0x0000FF), 855),
    GL("LV.GLExposureOuterChannel", K::Int, N(0), 856),
    GL("LV.GLOverlayImageCollapsed", K::Bool, Yes, 857),
    GL("LV.GLOverlayImageOpacity", K::Real, N(0.5), 859),
    GL("LV.GLOverlayImagePath", K::Text, T("Click to select file..."), 860),
    GL("LV.GLOverlayImageShow", K::Bool, No, 858),
    GL("LV.GLMsgCollapsed", K::Bool, Yes, 861),
    GL("LV.GLMsgFontSize", K::Int, N(30), 862),
    GL("LV.GLMsgBackOpacity", K::Real, N(0.6), 863),
    GL("LV.GLMsgTextColor", K::Colour, N(0x00FF00), 864),
    GL("LV.GLMsgBackColor", K::Colour, N(0x000000), 865),

    // ---- the live-view layers tab and the frame's layers ----
    LV("LV.gbLVImageCollapsed", K::Bool, Yes, "ccLVImage", A::Collapsed, 900),
    LV("LV.cbLVIimageEnabled", K::Bool, Yes, "cbLVIimageEnabled", A::Checked, 901, "@click"),
    LV("LV.cbLVIimageGrayScale", K::Bool, No, "cbLVIimageGrayscale", A::Checked, 902, "@click"),
    LV("LV.cbLVIimageSave", K::Bool, No, "cbLVIimageSave", A::Checked, 903),
    LV("LV.cbLVImageCopystandMode", K::Bool, No, "cbLVImageCopystandMode", A::Checked, 904, "@click"),
    LV("LV.cbLVIImageBackground", K::Bool, Yes, "cbLVIimageBackground", A::Checked, 905, "@click"),
    LV("LV.BackgroundColor", K::Colour, N(0x000000), "tbLVImageBackgroundColor", A::ColourBar, 906, nullptr,
       "Background"),
    LV("LV.tbLVImageOpacity", K::Int, N(255), "tbLVImageOpacity", A::Number, 907),
    LV("LV.gbLVImageRotationOverride", K::Int, N(0), "gbLVImageRotationOverride", A::ComboIndex, 908, "@click"),
    LV("LV.gbLVImageCrop", K::Int, N(0), "gbLVImageCrop", A::ComboIndex, 909, "@click"),
    LV("LV.cbLVIimageInvert", K::Bool, No, "cbLVIimageInvert", A::Checked, 910, "@click"),
    LV("LV.cbLVIimageAngle", K::Bool, No, "cbLVIimageAngle", A::Checked, 911, "@click"),
    LV("LV.tbLVBoxCollapsed", K::Bool, Yes, "gbLVFocusBox", A::Collapsed, 912),
    LV("LV.tbLVBoxVisible", K::Bool, Yes, "cbLVBoxVisible", A::Checked, 913, "@click"),
    LV("LV.tbLVBoxOpacity", K::Int, N(255), "tbLVBoxOpacity", A::Number, 914, "@change"),
    LV("LV.tbLVBoxBorderSize", K::Int, N(2), "tbLVBoxBorderSize", A::Number, 915, "@change"),
    LV("LV.tbLVFocusStepCollapsed", K::Bool, Yes, "ccLVFocusStep", A::Collapsed, 916),
    LV("LV.tbLVFocusStepFine", K::Int, N(50), "tbLVFocusStepFine", A::Number, 917),
    LV("LV.tbLVFocusStepCoarse", K::Int, N(300), "tbLVFocusStepCoarse", A::Number, 918),
    LV("LV.gbLVFocusPeakingCollapsed", K::Bool, Yes, "ccLVFocusPeaking", A::Collapsed, 919),
    LV("LV.cbLVFocusPeakingVisible", K::Bool, No, "cbLVFocusPeakingVisible", A::Checked, 920, "@click"),
    LV("LV.EdgesLayerColor", K::Colour, N(0x00FFFF), "imLVFocusPeakingColor", A::ColourBar, 921, nullptr, "Edges"),
    LV("LV.tbLVFocusPeakingOpacity", K::Int, N(255), "tbLVFocusPeakingOpacity", A::Number, 922, "@edgesBias"),
    LV("LV.tbLVFocusPeakingThreshold", K::Int, N(255), "tbLVFocusPeakingThreshold", A::Number, 923, "@change"),
    LV("LV.gbLVGridCollapsed", K::Bool, Yes, "ccLVGrid", A::Collapsed, 924),
    LV("LV.cbLVGridVisible", K::Bool, No, "cbLVGridVisible", A::Checked, 925, "@click"),
    LV("LV.tbLVGridOpacity", K::Int, N(255), "tbLVGridOpacity", A::Number, 926),
    LV("LV.GridLayerColor", K::Colour, N(0x000000), "imLVGridColor", A::ColourBar, 927, nullptr, "Grid"),
    LV("LV.tbLVGridHoriz", K::Int, N(2), "tbLVGridHoriz", A::Number, 928),
    LV("LV.tbLVGridVert", K::Int, N(2), "tbLVGridVert", A::Number, 929),
    LV("LV.gbLVExpInnerCollapsed", K::Bool, Yes, "gbLVExpInner", A::Collapsed, 930),
    LV("LV.cbLVExpInnerVisible", K::Bool, No, "cbLVExpInnerVisible", A::Checked, 931, "@click"),
    LV("LV.tbLVExpInnerOpacity", K::Int, N(200), "tbLVExpInnerOpacity", A::Number, 932),
    LV("LV.HistInnerLayer", K::Colour, N(0x008000), "imLVExpInnerColor", A::ColourBar, 933, nullptr, "HistInner"),
    LV("LV.tbLVExpInnerMin", K::Int, N(75), "tbLVExpInnerMin", A::Number, 934),
    LV("LV.tbLVExpInnerMax", K::Int, N(180), "tbLVExpInnerMax", A::Number, 935),
    LV("LV.gbLVExpInnerChannel", K::Int, N(0), "gbLVExpInnerChannel", A::ComboIndex, 936, "@click"),
    LV("LV.gbLVExpOuterCollapsed", K::Bool, Yes, "gbLVExpOuter", A::Collapsed, 937),
    LV("LV.cbLVExpOuterVisible", K::Bool, No, "cbLVExpOuterVisible", A::Checked, 938, "@click"),
    LV("LV.tbLVExpOuterOpacity", K::Int, N(200), "tbLVExpOuterOpacity", A::Number, 939),
    LV("LV.HistOuterLayer", K::Colour, N(0x000080), "imLVExpOuterColor", A::ColourBar, 940, nullptr, "HistOuter"),
    LV("LV.tbLVExpOuterMin", K::Int, N(5), "tbLVExpOuterMin", A::Number, 941),
    LV("LV.tbLVExpOuterMax", K::Int, N(250), "tbLVExpOuterMax", A::Number, 942),
    LV("LV.gbLVExpOuterChannel", K::Int, N(0), "gbLVExpOuterChannel", A::ComboIndex, 943, "@click"),
    // The message layer skips its sample text while the label settings arrive.
    LV("LV.gbLVLabelsCollapsed", K::Bool, Yes, "gbLVLabels", A::Collapsed, 944, "@sessionSkip"),
    LV("LV.tbLVLabelOpacity", K::Int, N(125), "tbLVLabelOpacity", A::Number, 945),
    // The label colour reaches the message box, and with it the horizon read-out and the
    // focus pad: a bar that shows the colour already reports nothing.
    LV("LV.SessionLayerColor", K::Colour, N(0xFFFFFF), "imLVLabelColor", A::ColourBar, 946, "imLVLabelColorSelected"),
    {"LV.gbLVISOPinningCollapsed", K::Bool, Yes, "gbLVISOPinning", A::Collapsed, W::ISOPinning, S::Frame, 947},
    LV("LV.gbLVOverlayCollapsed", K::Bool, Yes, "gbLVOverlay", A::Collapsed, 948),
    LV("LV.tbLVOverlayOpacity", K::Int, N(127), "tbLVOverlayOpacity", A::Number, 949),
    LV("LV.tbLVOverlayPath", K::Text, T(""), "edtLVFile", A::Text, 950, "@change"),
    LV("LV.cbLVOverlayVisible", K::Bool, No, "cbLVOVerlayVisible", A::Checked, 951),
    LV("LV.lbLVOverlayRotation", K::Int, N(0), "cbLVOverlayRotation", A::ComboIndex, 952, "@click:cbLVOVerlayVisible",
       "OnionSkin"),
    LV("LV.btnLVHistogram", K::Bool, No, "btnLVHistogram", A::FrameLayer, 953, nullptr, "Histogram"),

    // ---- the View menu ----
    {"MainMenu.mnuViewLayers", K::Bool, No, "mnuViewLayers", A::Checked, W::Always, S::Adjust, 132, "@click"},
    {"MainMenu.mnuViewMetaData", K::Bool, No, "mnuViewMetadata", A::Checked, W::Always, S::Adjust, 130, "@click"},
    {"MainMenu.mnuViewFlash", K::Bool, No, "mnuViewFlash", A::Checked, W::Always, S::Adjust, 131, "@click"},

    // ---- the selected body ----
    On("Body", K::Int, N(0), "cbCamera", A::CameraIndex, 400, "@bodyFeatures"),

    // ---- IPTC ----
    On("IPTC.City", K::Text, T(""), "edtIPTCCity", A::TrimmedText, 600),
    On("IPTC.Copyright", K::Text, T(""), "edtIPTCcopyright", A::TrimmedText, 601),
    On("IPTC.Country", K::Text, T(""), "edtIPTCCountry", A::TrimmedText, 602),
    On("IPTC.Credit", K::Text, T(""), "edtIPTCCredit", A::TrimmedText, 603),
    On("IPTC.Description", K::Text, T(""), "edtIPTCDescription", A::TrimmedText, 604),
    On("IPTC.DocTitle", K::Text, T(""), "edtIPTCDocumentTitle", A::TrimmedText, 605),
    On("IPTC.Headline", K::Text, T(""), "edtIPTCHeadline", A::TrimmedText, 606),
    On("IPTC.ISOCountryCode", K::Text, T(""), "edtIPTCISOCountryCode", A::TrimmedText, 607),
    On("IPTC.Keywords", K::Text, T(""), "edtIPTCKeywords", A::TrimmedText, 608),
    On("IPTC.Source", K::Text, T(""), "edtIPTCSource", A::TrimmedText, 609),
    On("IPTC.StateProvince", K::Text, T(""), "edtIPTCStateProvince", A::TrimmedText, 610),
    On("IPTC.Sublocation", K::Text, T(""), "edtIPTCSublocation", A::TrimmedText, 611),
    On("IPTC.TransRef", K::Text, T(""), "edtIPTCTransmissionReference", A::TrimmedText, 612),

    // ---- workflows ----
    On("FS.cbFSSubfolders", K::Bool, Yes, "cbFSSubfolders", A::Checked, 1000),
    On("FS.seFSStep", K::Int, N(80), "seFSStep", A::Number, 1001),
    On("FS.seFSSlices", K::Int, N(3), "seFSSlices", A::Number, 1002),
    On("FS.seFSDelay", K::Int, N(1000), "sefSDelay", A::Number, 1003),
    On("FS.cbFSExportZerene", K::Bool, No, "cbFSExportZerene", A::Checked, 1004),
    On("FS.mnuFSAutoSync", K::Bool, Yes, "mnuFSAutoSync", A::Checked, 1005),
    On("PULSE.cbPulseSubfolders", K::Bool, Yes, "cbPulseSubfolders", A::Checked, 1020),
    On("PULSE.spnPulseInterval", K::Int, N(3), "spnPulseInterval", A::Number, 1021),
    On("BULB.spnBulbDuration", K::Int, N(3), "spnBulbDuration", A::Number, 1030),
    On("BURST.cbBurstEnabled", K::Bool, No, "cbBurstEnabled", A::Checked, 1010),
    On("BURST.cbBurstSubfolders", K::Bool, Yes, "cbBurstSubfolders", A::Checked, 1013),
    // The bar's maximum is the camera's burst capacity once known, else the stored number.
    On("BURST.tbBurstShootingNum", K::Int, N(2), "tbBurstShootingNum", A::Number, 1012, "@burstMaximum+cbBurstEnabledClick"),
    On("BURST.mnuBurstAutoSync", K::Bool, Yes, "mnuBurstAutoSync", A::Checked, 1011),
    On("HDR.cbHDREnabled", K::Bool, No, "cbHDREnabled", A::Checked, 1040, "@click"),
    On("HDR.mnuHDRAutoSync", K::Bool, Yes, "mnuHDRAutoSync", A::Checked, 1041),
    On("HDR.cbHDRSubfolders", K::Bool, Yes, "cbHDRSubfolders", A::Checked, 1042),
    On("HDR.FHDRCompiledTextStr", K::Text, T(""), "FHDRCompiledTextStr", A::HostField, 1043, "LoadHDRShootList"),
    {"IB.mnuThumbsSync", K::Bool, Yes, "mnuThumbsSync", A::Checked, W::Browser, S::Browser, 1070, "@click"},
    On("TL.cbTLEnabled", K::Bool, No, "cbTLEnabled", A::Checked, 1050, "@click"),
    On("TL.cbTLSubfolders", K::Bool, Yes, "cbTLSubfolders", A::Checked, 1051),
    On("TL.cbTLHDR", K::Bool, No, "cbTLHDR", A::Checked, 1052),
    On("TL.rbTLStart", K::Bool, Yes, "rbTLStart", A::Checked, 1053),
    On("TL.rbTLStartAtThisDateTime", K::Bool, No, "rbTLStartAtThisDateTime", A::Checked, 1054),
    On("TL.rbTLAfter", K::Bool, Yes, "rbTLAfter", A::Checked, 1055),
    On("TL.spnTLNumImages", K::Int, N(3), "spnTLNumImages", A::Number, 1056),
    On("TL.spTLOnceEveryImage", K::Int, N(10), "spTLOnceEveryImage", A::Number, 1057),
    On("TL.rbTLStopAtThisDateTime", K::Bool, No, "rbTLStopAtThisDateTime", A::Checked, 1058),
    On("TL.deTLStart", K::DateTime, Now, "deTLStart", A::DateTime, 1059),
    On("TL.deTLStop", K::DateTime, Now, "deTLStop", A::DateTime, 1060),
    On("TL.teTLStart", K::DateTime, Now, "teTLStart", A::DateTime, 1061),
    On("TL.teTLStop", K::DateTime, Now, "teTLStop", A::DateTime, 1062),

    // ---- remote triggers ----
    On("TRWEB.edtTriggerWebIP", K::Text, T("127.0.0.1"), "edtTriggerWebIP", A::Text, 1101),
    // Port 80 needs privileges here; the web trigger listens on 8080 unless told otherwise.
    On("TRWEB.edtTriggerWebPort", K::Text, T("8080"), "edtTriggerWebPort", A::Text, 1102),
    On("TRWEB.cbTriggerWebEnable", K::Bool, No, "cbTriggerWebEnable", A::Checked, 1100),
    On("TRWEB.lbTriggerWebDisplay", K::Text, T("Connect,Disconnect"), "lbTriggerWebDisplay", A::WebList, 1103,
       "@clickIfChecked:cbTriggerWebEnable"),
    On("TRSOUND.cbTriggerSoundEnable", K::Bool, No, "cbTriggerSoundEnable", A::Checked, 1110),
    On("TRSOUND.tbTriggerSoundThreshold", K::Int, N(100), "tbTriggerSoundThreshold", A::Number, 1111,
       "cbTriggerSoundEnableClick"),
    On("TRSOUND.cbActionEnableSound", K::Bool, No, "cbActionEnableSound", A::Checked, 1112),
    On("TRSOUND.cbActionSound", K::Int, N(3), "cbActionSound", A::ComboIndex, 1113),
    On("TRSOUND.spnActionResetSound", K::Int, N(10), "spnActionResetSound", A::Number, 1114),
    On("TRSOUND.spnMovieDurationSound", K::Int, N(5), "spnMovieDurationSound", A::Number, 1115),
    On("TRTCPIP.edtTriggerTCPIPIP", K::Text, T("127.0.0.1"), "edtTriggerTCPIPIP", A::Text, 1120),
    On("TRTCPIP.edtTriggerTCPIPPort", K::Text, T("5000"), "edtTriggerTCPIPPort", A::Text, 1121),
    On("TRTCPIP.cbTriggerTCPIPEnable", K::Bool, No, "cbTriggerTCPIPEnable", A::Checked, 1122, "@click"),
    // The speech trigger always starts switched off.
    {"TRSPEECH.cbTriggerSpeechEnable", K::Bool, No, "cbTriggerSpeechEnable", A::Checked, W::Never, S::Always, 1130},
    On("TRMOTION.cbTriggerMotionEnable", K::Bool, No, "cbTriggerMotionEnable", A::Checked, 1200),
    On("TRMOTION.cbTriggerMotionShowFilter", K::Bool, No, "cbTriggerMotionShowFilter", A::Checked, 1201, "@click"),
    On("TRMOTION.tbTriggerMotionOpacity", K::Int, N(200), "tbTriggerMotionOpacity", A::Number, 1202),
    On("TRMOTION.tbTriggerMotionSensitivity", K::Int, N(150), "tbTriggerMotionSensitivity", A::Number, 1203),
    On("TRMOTION.tbTriggerMotionDots", K::Int, N(100), "tbTriggerMotionDots", A::Number, 1205),
    On("TRMOTION.tbTriggerMotionLightingAdjustment", K::Int, N(128), "tbTriggerMotionLightingAdjustment", A::Number,
       1211),
    On("TRMOTION.tbTriggerMotionSize", K::Int, N(30), "tbTriggerMotionSize", A::Number, 1212),
    On("TRMOTION.tbMotionBufferAge", K::Int, N(1000), "tbMotionBufferAge", A::Number, 1213),
    {"TRMOTION.colTriggerMotionColor", K::Colour, N(0x800080), "colTriggerMotionColor", A::ColourBar, W::Always,
     S::Frame, 1204, "tbTriggerMotionDotsChange", "MotionDetect"},
    {"TRMOTION.TargetPoints", K::Text, T(""), nullptr, A::FrameLayer, W::Always, S::Frame, 1210,
     "cbTriggerMotionEnableClick", "MotionDetect"},
    On("TRMOTION.cbActionEnableMotion", K::Bool, No, "cbActionEnableMotion", A::Checked, 1206),
    On("TRMOTION.cbActionMotion", K::Int, N(3), "cbActionMotion", A::ComboIndex, 1207),
    On("TRMOTION.spnActionResetMotion", K::Int, N(10), "spnActionResetMotion", A::Number, 1208),
    On("TRMOTION.spnMovieDurationMotion", K::Int, N(5), "spnMovieDurationMotion", A::Number, 1209),

    // ---- folder and file name, then the Ask tab ----
    {"Storage.Folder", K::Text, Documents, "edtFolder", A::Text, W::FirstRunFolder, S::Always, 500},
    On("Storage.FileName", K::Text, T("@MCT"), "edtFileName", A::Text, 501, "@copystand"),
    On("Ask.mnuViewAsk", K::Bool, No, "mnuViewAsk", A::Checked, 200, "@click+btnBuildAskListClick"),
    Ask("ASK.1.CAPTION", 300), Ask("ASK.1.VALUE", 301), Ask("ASK.2.CAPTION", 302), Ask("ASK.2.VALUE", 303),
    Ask("ASK.3.CAPTION", 304), Ask("ASK.3.VALUE", 305), Ask("ASK.4.CAPTION", 306), Ask("ASK.4.VALUE", 307),
    Ask("ASK.5.CAPTION", 308), Ask("ASK.5.VALUE", 309), Ask("ASK.6.CAPTION", 310), Ask("ASK.6.VALUE", 311),
    Ask("ASK.7.CAPTION", 312), Ask("ASK.7.VALUE", 313), Ask("ASK.8.CAPTION", 314), Ask("ASK.8.VALUE", 315),
    Ask("ASK.9.CAPTION", 316), Ask("ASK.9.VALUE", 317),
};

} // namespace

// The span looks straight into the static table, so it stays valid for the whole run and the
// caller owns nothing. It comes in apply order, and save has to order the rows by their numbers
// itself. The overlay image shows the difference: its opacity and path are applied before its show
// flag, yet the numbers 859, 860 and 858 put the flag first on saving. Moving a row therefore
// changes when its handler runs in relation to the others, while changing its number affects only
// saving. No two rows share a number, which keeps the save order unambiguous.
std::span<const brxTProfileKey> brxTProfileKey::All()
{
    // The length comes from the array's own type, so an added row is included without a count to
    // keep in step.
    return Keys;
}

// Returns a pointer into the table, or null for a key that is not in it, so the caller has to
// check before use and must not delete the result. The match is exact, including case, and it is
// made on the key and not on the control's name. The two can differ: the key FS.seFSDelay belongs
// to the control sefSDelay, and LV.cbLVOverlayVisible to cbLVOVerlayVisible, so neither may be
// derived from the other.
const brxTProfileKey *brxTProfileKey::Find(const QString &AKey)
{
    // The lambda runs once, on the first call, and the language makes a second thread arriving
    // meanwhile wait for it to finish. Later calls only read the constant hash. Building it here
    // rather than at namespace level also avoids making a Qt container during program start, and a
    // run that never looks up a key never pays for it.
    static const QHash<QString, const brxTProfileKey *> index = [] {
        QHash<QString, const brxTProfileKey *> keys;
        // The loop variable has to be a reference, because its address is what the hash stores.
        // With a copy, each pointer would refer to a loop variable that is gone by the time Find
        // returns it. Inserting a key that is already there replaces the pointer, so with a
        // duplicated key Find would give the later row while All would still show both.
        for (const brxTProfileKey &key : Keys)
            keys.insert(key.Key(), &key);
        return keys;
    }();
    // For an absent key, value gives a default-constructed pointer, which is null, and adds no
    // entry to the hash.
    return index.value(AKey);
}
