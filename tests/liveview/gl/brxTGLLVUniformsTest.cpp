/*
 * Checks the values handed to the fragment shader, the shader text they must match, and the
 * switches that hide and restore layers. Compute takes settings, shader state and image info and
 * returns a list of named uniforms, which the helpers look up by name and type. Settings say what
 * is wanted, while the state can veto it: without a frame, layers such as focus peaking and the
 * exposure colours are forced off. Names, types and order in the program text and in the list have
 * to change together.
 */
#include "liveview/gl/TGLLVSettings.h"
#include "liveview/gl/TImageInfo.h"
#include "liveview/gl/brxTGLLVShaderPrograms.h"
#include "liveview/gl/brxTGLLVUniforms.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

using TUniforms = std::vector<brxTGLLVUniforms::TUniform>;

// Returns a reference into AUniforms, so the list must outlive it. An unknown name throws, which
// fails the test instead of comparing a made-up default.
const brxTGLLVUniforms::TValue &ValueOf(const TUniforms &AUniforms, const std::string &AName)
{
    for (const auto &u : AUniforms)
        if (AName == u.Name)
            return u.Value;
    throw std::out_of_range(AName);
}

float FloatOf(const TUniforms &AUniforms, const std::string &AName)
{
    // std::get throws if the uniform holds another type, so a lookup also checks that the value is
    // a float.
    return std::get<float>(ValueOf(AUniforms, AName));
}

int IntOf(const TUniforms &AUniforms, const std::string &AName)
{
    return std::get<int>(ValueOf(AUniforms, AName));
}

QVector4D VecOf(const TUniforms &AUniforms, const std::string &AName)
{
    return std::get<QVector4D>(ValueOf(AUniforms, AName));
}

TGLLVShaderState WithFrame()
{
    // A default state counts as having no frame, which would zero the layers under test.
    TGLLVShaderState state;
    state.IsEmptyImage = false;
    return state;
}

TEST(brxTGLLVUniforms, EveryUniformOfTheProgramInItsOrderAndType)
{
    // The program text declares the contract: "uniform <type> <name>;" in order.
    const QString text = brxTGLLVShaderPrograms::FragmentProgram().join(QLatin1Char('\n'));
    const QRegularExpression declaration(QStringLiteral("^uniform (\\w+) (\\w+);$"),
                                         QRegularExpression::MultilineOption);
    std::vector<std::pair<std::string, std::string>> declared;
    for (auto it = declaration.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        declared.emplace_back(match.captured(2).toStdString(), match.captured(1).toStdString());
    }
    const TUniforms uniforms = brxTGLLVUniforms::Compute(TGLLVSettings(), TGLLVShaderState(), TImageInfo());
    // A mismatch must stop the test, because the loop below indexes both lists with one counter.
    ASSERT_EQ(declared.size(), uniforms.size());
    ASSERT_EQ(uniforms.size(), 50u);
    // The numbers are positions in the TValue variant: int, float, QVector4D. A sampler is set
    // through the int of its texture unit, so it shares 0. A GLSL type missing from this map makes
    // at() throw.
    const std::map<std::string, std::size_t> kindOfType{{"int", 0}, {"sampler2D", 0}, {"float", 1}, {"vec4", 2}};
    for (std::size_t i = 0; i < uniforms.size(); ++i) {
        EXPECT_EQ(declared[i].first, uniforms[i].Name) << "uniform " << i;
        EXPECT_EQ(kindOfType.at(declared[i].second), uniforms[i].Value.index()) << uniforms[i].Name;
    }
}

TEST(brxTGLLVUniforms, SamplersUseTheirOwnTextureUnits)
{
    const TUniforms uniforms = brxTGLLVUniforms::Compute(TGLLVSettings(), TGLLVShaderState(), TImageInfo());
    std::set<int> units;
    for (const char *name : {"Image_Texture", "Guide_Texture", "OverlayImage_Texture", "ExtraImage_Texture", "Jitter0",
                             "Jitter1", "Jitter2", "Jitter3", "Jitter4"})
        units.insert(IntOf(uniforms, name));
    // A set drops duplicates, so nine names giving nine numbers proves that no two samplers share
    // a unit.
    EXPECT_EQ(units, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(brxTGLLVUniforms, ZebraAlphaCarriesShowAndCycle)
{
    struct TCase
    {
        bool Show;
        bool Cycle;
        bool State;
        float Alpha;
    };
    // The opacity passes when Show is on and either Cycle is off or State is on; otherwise the
    // alpha is 0. The state thus has no effect on a steady zebra.
    const std::vector<TCase> cases{
        {false, false, true, 0.0f}, {false, true, true, 0.0f}, {true, false, true, 0.8f},
        {true, false, false, 0.8f}, {true, true, true, 0.8f},  {true, true, false, 0.0f},
    };
    for (const TCase &c : cases) {
        EXPECT_FLOAT_EQ(brxTGLLVUniforms::ZebraAlpha(c.Show, c.Cycle, c.State, 0.8), c.Alpha)
            << "show " << c.Show << " cycle " << c.Cycle << " state " << c.State;

        TGLLVSettings settings;
        settings.ExposureOuterShow = c.Show;
        settings.ExposureOuterCycle = c.Cycle;
        settings.ExposureOuterOpacity = 0.8;
        settings.ExposureOuterColor = delphi::RGB(255, 0, 0);
        TGLLVShaderState state = WithFrame();
        state.ExposureCycleState = c.State;
        const QVector4D colour = VecOf(brxTGLLVUniforms::Compute(settings, state, TImageInfo()), "Exposure_Outer_Color");
        // The colour itself stays red even at alpha 0; alpha alone switches the layer.
        EXPECT_EQ(colour, QVector4D(1, 0, 0, c.Alpha));
    }
}

TEST(brxTGLLVUniforms, ValuesFollowSettingsStateAndFrame)
{
    TGLLVSettings settings;
    settings.ImageOpacity = 0.6;
    settings.ImageGamma = 2.2f;
    settings.ImageNegtoPos = true;
    settings.BackgroundColor = delphi::RGB(255, 128, 0);
    settings.FocusPeakingShow = true;
    settings.FocusPeakingLevel = 0.25;
    settings.FocusBox = true;
    settings.FocusFrameOpacity = 0.5f;
    settings.OverlayImageOpacity = 0.4;
    settings.ExtraImageOpacity = 0.3;
    TImageInfo info;
    info.FWidth = 960;
    info.FHeight = 640;
    info.FAspectRatio = 1.5f;
    info.FAFFrameColor = delphi::RGB(0, 0, 255);
    info.FAFFrameCenterCoordsX = 100;
    info.FAFFrameCenterCoordsY = 200;
    info.FAFFrameSizeX = 20;
    info.FAFFrameSizeY = 10;
    // Runs after centre and size are set, as it derives the edges from them. The inner edges are
    // 100 - 10 = 90 and 100 + 10 = 110 in x, 200 + 5 = 205 and 200 - 5 = 195 in y, with y growing
    // upwards. The outer ones lie 3 further out, so the upper left is at 87, 208.
    info.ComputeAFFrameBounds(3);

    TGLLVShaderState state = WithFrame();
    state.IsEmptyOverlayImage = false;
    state.OverlayImageIsTransparent = true;
    state.JitterReady = true;
    const TUniforms u = brxTGLLVUniforms::Compute(settings, state, info);
    EXPECT_FLOAT_EQ(FloatOf(u, "AspectRatio"), 1.5f);
    EXPECT_EQ(VecOf(u, "BackgroundColor"), QVector4D(1, 128 / 255.0f, 0, 1));
    EXPECT_EQ(VecOf(u, "Image_Resolution"), QVector4D(960, 640, 0, 0));
    EXPECT_FLOAT_EQ(FloatOf(u, "Image_Opacity"), 0.6f);
    EXPECT_FLOAT_EQ(FloatOf(u, "Image_Gamma"), 2.2f);
    EXPECT_EQ(IntOf(u, "Image_Negative_to_Positive_Enabled"), 1);
    EXPECT_EQ(IntOf(u, "Image_Grayscale_Enabled"), 0);
    EXPECT_FLOAT_EQ(FloatOf(u, "OverlayImage_Opacity"), 0.4f);
    EXPECT_EQ(IntOf(u, "OverlayImageIsTransparent"), 1);
    EXPECT_FLOAT_EQ(FloatOf(u, "ExtraImage_Opacity"), 0.3f);
    EXPECT_EQ(IntOf(u, "JitterReady"), 1);
    EXPECT_EQ(IntOf(u, "FocusBox_Enabled"), 1);
    EXPECT_FLOAT_EQ(FloatOf(u, "AF_UL_Outer_X"), 87.0f);
    EXPECT_FLOAT_EQ(FloatOf(u, "AF_UL_Outer_Y"), 208.0f);
    EXPECT_FLOAT_EQ(FloatOf(u, "AF_LR_Inner_X"), 110.0f);
    EXPECT_FLOAT_EQ(FloatOf(u, "AF_LR_Inner_Y"), 195.0f);
    // Alpha carries the layer's strength: FocusFrameOpacity here, FocusPeakingLevel in the peaking
    // colour below.
    EXPECT_EQ(VecOf(u, "AF_Frame_Color"), QVector4D(0, 0, 1, 0.5f));
    EXPECT_EQ(IntOf(u, "FocusPeaking_Enabled"), 1);
    EXPECT_EQ(VecOf(u, "FocusPeaking_Color"), QVector4D(0, 128 / 255.0f, 0, 0.25f)); // clGreen
}

TEST(brxTGLLVUniforms, BeforeTheFirstFrameOnlyTheBackgroundCounts)
{
    TGLLVSettings settings;
    settings.FocusBox = true;
    settings.FocusPeakingShow = true;
    settings.ExposureInnerShow = true;
    settings.ExposureInnerOpacity = 1;
    settings.ExposureOuterShow = true;
    settings.ExposureOuterOpacity = 1;
    // The focus and exposure layers are switched on in the settings, so their zeros below come
    // from the default state.
    const TUniforms empty = brxTGLLVUniforms::Compute(settings, TGLLVShaderState(), TImageInfo());
    EXPECT_FLOAT_EQ(FloatOf(empty, "Image_Opacity"), 0.0f);
    EXPECT_FLOAT_EQ(FloatOf(empty, "OverlayImage_Opacity"), 0.0f);
    EXPECT_EQ(IntOf(empty, "FocusBox_Enabled"), 0);
    EXPECT_EQ(IntOf(empty, "FocusPeaking_Enabled"), 0);
    EXPECT_FLOAT_EQ(VecOf(empty, "Exposure_Inner_Color").w(), 0.0f);
    EXPECT_FLOAT_EQ(VecOf(empty, "Exposure_Outer_Color").w(), 0.0f);
    // the square plane's checkerboard keeps square boxes
    EXPECT_FLOAT_EQ(FloatOf(empty, "AspectRatio"), 1.0f);
    // the extra image holds its black stand-in from the start
    EXPECT_FLOAT_EQ(FloatOf(empty, "ExtraImage_Opacity"), 1.0f);

    // Same settings, now with a frame: the layers come on, which shows that the state alone held
    // them back.
    const TUniforms shown = brxTGLLVUniforms::Compute(settings, WithFrame(), TImageInfo());
    EXPECT_FLOAT_EQ(FloatOf(shown, "Image_Opacity"), 1.0f);
    EXPECT_EQ(IntOf(shown, "FocusBox_Enabled"), 1);
    EXPECT_EQ(IntOf(shown, "FocusPeaking_Enabled"), 1);
    EXPECT_FLOAT_EQ(VecOf(shown, "Exposure_Outer_Color").w(), 1.0f);
}

TEST(brxTGLLVShaderPrograms, FragmentNeedsGlsl140AndVertexStageHasNoVersion)
{
    const QStringList fragment = brxTGLLVShaderPrograms::FragmentProgram();
    ASSERT_FALSE(fragment.isEmpty());
    EXPECT_TRUE(fragment.first().startsWith(QStringLiteral("#version 140")));
    EXPECT_TRUE(fragment.first().contains(QStringLiteral("OpenGL 3.1")));
    const QString vertex = brxTGLLVShaderPrograms::VertexProgram().join(QLatin1Char('\n'));
    // Without a #version line GLSL falls back to 1.10, where varying is the keyword; the 1.40
    // fragment stage reads the same values with in. Names and types must agree on both sides for
    // the program to link.
    EXPECT_FALSE(vertex.contains(QStringLiteral("#version")));
    const QString fragmentText = fragment.join(QLatin1Char('\n'));
    for (const char *passed : {"vec3 Normal;", "vec3 LightVector;", "vec3 CameraVector;", "vec2 Texcoord;"}) {
        EXPECT_TRUE(vertex.contains(QStringLiteral("varying ") + QLatin1String(passed))) << passed;
        EXPECT_TRUE(fragmentText.contains(QStringLiteral("in ") + QLatin1String(passed))) << passed;
    }
    EXPECT_TRUE(fragmentText.contains(QStringLiteral("out vec4 out_0;")));
}

TEST(TGLLVLayerFlags, HideSavesAndRestoreBringsBackWhatWasSetMeanwhile)
{
    TGLLVSettings settings;
    settings.FocusBox = true;
    settings.GuidesRebatementLine2 = true;
    settings.OverlayImageShow = true;
    TGLLVLayerFlags flags;
    flags.Hide(settings);
    // Switches holds pointers to members, so a switch added to that list is covered here without a
    // change.
    for (auto sw : TGLLVLayerFlags::Switches)
        EXPECT_FALSE(settings.*sw);
    // a change while hidden takes effect at once and survives the restore
    settings.FocusPeakingShow = true;
    // Restore writes back the saved values, so a change made while hidden must go into them as
    // well. Without these calls peaking would return to off and the focus box to on.
    flags.Remember(&TGLLVSettings::FocusPeakingShow, true);
    settings.FocusBox = false;
    flags.Remember(&TGLLVSettings::FocusBox, false);
    flags.Restore(settings);
    EXPECT_FALSE(settings.FocusBox);
    EXPECT_TRUE(settings.GuidesRebatementLine2);
    EXPECT_TRUE(settings.OverlayImageShow);
    EXPECT_TRUE(settings.FocusPeakingShow);
    EXPECT_FALSE(settings.GuidesGrid);
}

} // namespace
