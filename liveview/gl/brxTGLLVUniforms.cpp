/*
 * Turns the display settings, the display's state and the picture's data into a list of named
 * shader values and writes that list into a program. Compute builds the list afresh on each call,
 * with the same names in the same order; Apply relies on that order, because it pairs each value
 * with a cached location by index alone. What depends on a frame is switched off in Compute while
 * there is none, so Apply needs no knowledge of the state.
 */
#include "liveview/gl/brxTGLLVUniforms.h"

#include "liveview/gl/TGLLVSettings.h"
#include "liveview/gl/TGLLVTextureSlot.h"
#include "liveview/gl/TImageInfo.h"

#include <QOpenGLShaderProgram>

namespace {

int Flag(bool AValue)
{
    return AValue ? 1 : 0;
}

float F(double AValue)
{
    return static_cast<float>(AValue);
}

int Unit(TGLLVTextureSlot ASlot)
{
    return TextureUnit(ASlot);
}

} // namespace

// The channels go from 0..255 to 0..1: RGB(0, 128, 0) with alpha 0.5 becomes (0, 0.502, 0, 0.5).
QVector4D brxTGLLVUniforms::ColorVector(delphi::TColor AColor, float AAlpha)
{
    return {delphi::GetRValue(AColor) / 255.0f, delphi::GetGValue(AColor) / 255.0f,
            delphi::GetBValue(AColor) / 255.0f, AAlpha};
}

float brxTGLLVUniforms::ZebraAlpha(bool AShow, bool ACycle, bool ACycleState, double AOpacity)
{
    // The cycle state counts only while cycling is on. Shown with cycling and a false state gives
    // 0; shown without cycling gives the opacity whatever the state is.
    const bool shown = AShow && (!ACycle || ACycleState);
    return shown ? F(AOpacity) : 0.0f;
}

std::vector<brxTGLLVUniforms::TUniform> brxTGLLVUniforms::Compute(const TGLLVSettings &S,
                                                                  const TGLLVShaderState &AState,
                                                                  const TImageInfo &AInfo)
{
    // Until the first frame the frame texture is empty: the layers computed from it (AF
    // box, peaking, zebras) would test its black and paint over the background, so they
    // stay off and only the background shows.
    const bool frame = !AState.IsEmptyImage;
    const float innerAlpha =
        frame ? ZebraAlpha(S.ExposureInnerShow, S.ExposureInnerCycle, AState.ExposureCycleState, S.ExposureInnerOpacity)
              : 0.0f;
    const float outerAlpha =
        frame ? ZebraAlpha(S.ExposureOuterShow, S.ExposureOuterCycle, AState.ExposureCycleState, S.ExposureOuterOpacity)
              : 0.0f;
    // Before the first frame the plane is square: its checkerboard keeps square boxes.
    const float aspect = AInfo.FAspectRatio > 0 ? AInfo.FAspectRatio : 1.0f;
    // Flags and texture units travel as int, since a GLSL sampler accepts its unit only through an
    // integer uniform. An empty picture, overlay or extra image gets opacity 0 here although its
    // setting keeps the user's value. A new entry needs the exact name used in the fragment
    // program, as names are matched as text.
    return {
        {"AspectRatio", aspect},
        {"BackgroundCheckerboardVisible", Flag(S.BackgroundCheckerboardVisible)},
        {"BackgroundColor", ColorVector(S.BackgroundColor, 1.0f)},
        {"BackgroundCheckerboardColor1", ColorVector(S.BackgroundCheckerboardColor1, 1.0f)},
        {"BackgroundCheckerboardColor2", ColorVector(S.BackgroundCheckerboardColor2, 1.0f)},
        {"BoxSize", S.BackgroundCheckerboardSize},
        {"Image_Texture", Unit(TGLLVTextureSlot::Image)},
        {"Image_Resolution", QVector4D(float(AInfo.FWidth), float(AInfo.FHeight), 0, 0)},
        {"Image_Opacity", AState.IsEmptyImage ? 0.0f : F(S.ImageOpacity)},
        {"Image_Gamma", S.ImageGamma},
        {"Image_Grayscale_Enabled", Flag(S.ImageGrayscale)},
        {"Image_Negative_to_Positive_Enabled", Flag(S.ImageNegtoPos)},
        {"Guide_Texture", Unit(TGLLVTextureSlot::Guide)},
        {"OverlayImage_Visible", Flag(S.OverlayImageShow)},
        {"OverlayImage_Texture", Unit(TGLLVTextureSlot::OverlayImage)},
        {"OverlayImage_Opacity", AState.IsEmptyOverlayImage ? 0.0f : F(S.OverlayImageOpacity)},
        {"OverlayImageIsTransparent", Flag(AState.OverlayImageIsTransparent)},
        {"OverlayImageIsGrayscale", Flag(S.OverlayImageGrayscale)},
        {"ExtraImage_Visible", Flag(S.ExtraImageShow)},
        {"ExtraImage_Texture", Unit(TGLLVTextureSlot::ExtraImage)},
        {"ExtraImage_Opacity", AState.IsEmptyExtraImage ? 0.0f : F(S.ExtraImageOpacity)},
        {"ExtraImageIsGrayscale", Flag(S.ExtraImageGrayscale)},
        {"JitterReady", Flag(AState.JitterReady)},
        {"Jitter0", Unit(TGLLVTextureSlot::Jitter0)},
        {"Jitter1", Unit(TGLLVTextureSlot::Jitter1)},
        {"Jitter2", Unit(TGLLVTextureSlot::Jitter2)},
        {"Jitter3", Unit(TGLLVTextureSlot::Jitter3)},
        {"Jitter4", Unit(TGLLVTextureSlot::Jitter4)},
        {"FocusBox_Enabled", Flag(S.FocusBox && frame)},
        {"AF_UL_Outer_X", F(AInfo.FAF_UL_Outer_X)},
        {"AF_UL_Outer_Y", F(AInfo.FAF_UL_Outer_Y)},
        {"AF_UL_Inner_X", F(AInfo.FAF_UL_Inner_X)},
        {"AF_UL_Inner_Y", F(AInfo.FAF_UL_Inner_Y)},
        {"AF_LR_Outer_X", F(AInfo.FAF_LR_Outer_X)},
        {"AF_LR_Outer_Y", F(AInfo.FAF_LR_Outer_Y)},
        {"AF_LR_Inner_X", F(AInfo.FAF_LR_Inner_X)},
        {"AF_LR_Inner_Y", F(AInfo.FAF_LR_Inner_Y)},
        {"AF_Frame_Color", ColorVector(AInfo.FAFFrameColor, S.FocusFrameOpacity)},
        {"FocusPeaking_Enabled", Flag(S.FocusPeakingShow && frame)},
        {"FocusPeaking_Color", ColorVector(S.FocusPeakingColor, F(S.FocusPeakingLevel))},
        {"FocusPeaking_Sensitivity", F(S.FocusPeakingSensitivity)},
        {"FocusPeaking_Method", S.FocusPeakingMethod},
        {"Exposure_Inner_Color", ColorVector(S.ExposureInnerColor, innerAlpha)},
        {"Exposure_Inner_Val1", F(S.ExposureInnerVal1)},
        {"Exposure_Inner_Val2", F(S.ExposureInnerVal2)},
        {"Exposure_Inner_Channel", S.ExposureInnerChannel},
        {"Exposure_Outer_Color", ColorVector(S.ExposureOuterColor, outerAlpha)},
        {"Exposure_Outer_Val1", F(S.ExposureOuterVal1)},
        {"Exposure_Outer_Val2", F(S.ExposureOuterVal2)},
        {"Exposure_Outer_Channel", S.ExposureOuterChannel},
    };
}

void brxTGLLVUniforms::Apply(QOpenGLShaderProgram &AProgram, const std::vector<TUniform> &AUniforms,
                             std::vector<int> &ALocations)
{
    // The size is the only test for a stale cache. Two programs get lists of equal length, so the
    // caller has to clear ALocations when the program changes, or values would go to the old
    // program's locations.
    if (ALocations.size() != AUniforms.size()) {
        ALocations.clear();
        for (const TUniform &u : AUniforms)
            ALocations.push_back(AProgram.uniformLocation(u.Name));
    }
    for (std::size_t i = 0; i < AUniforms.size(); ++i) {
        const int location = ALocations[i];
        // The visitor picks the setUniformValue overload by the type held: int, float or
        // QVector4D. A uniform the linker dropped has location -1, and setting it does nothing.
        std::visit([&](const auto &AValue) { AProgram.setUniformValue(location, AValue); }, AUniforms[i].Value);
    }
}
