/*
 * Supplies the GLSL source of both shader stages as lists of lines. The vertex stage places the
 * plane with the camera's matrices and passes the texture coordinate on. The fragment stage uses
 * that coordinate to read the frame, adjusts its colours, works out the marks and layers, and
 * blends them from back to front in linear light: background, picture, peaking, inner and outer
 * zebra, focus box, extra image. The stages meet by name, so a varying renamed in one must be
 * renamed in the other, and a renamed uniform or attribute also needs its new name wherever it is
 * set.
 */
#include "liveview/gl/brxTGLLVShaderPrograms.h"

namespace {

// No version line: the default language level applies. Light 0 is the fixed-function
// default, a directional light along +z.
const char *const VertexText = R"glsl(attribute vec3 Position;
attribute vec3 VertexNormal;
attribute vec2 TexCoord0;
uniform mat4 ModelViewMatrix;
uniform mat4 ProjectionMatrix;
uniform mat3 NormalMatrix;
varying vec3 Normal;
varying vec3 LightVector;
varying vec3 CameraVector;
varying vec2 Texcoord;
const vec4 LightPosition0 = vec4(0.0, 0.0, 1.0, 0.0);

void main()
{
    vec4 eyeVertex = ModelViewMatrix * vec4(Position, 1.0);
    Normal = normalize(NormalMatrix * VertexNormal);
    LightVector = normalize(LightPosition0.xyz - eyeVertex.xyz);
    CameraVector = normalize(eyeVertex.xyz);
    Texcoord = TexCoord0;
    gl_Position = ProjectionMatrix * eyeVertex;
})glsl";

// The version line must stay first in the text, since GLSL allows only white space and comments
// before it. The checkerboard takes the parity of the box column plus the box row: with BoxSize 8
// and AspectRatio 1.5, the point (0.5, 0.5) gives 6 + 4 = 10, even, so colour 1, while (0.6, 0.5)
// gives 7 + 4 = 11 and colour 2. The zebras read P, taken before grayscale and gamma, so those
// settings do not move the marked range, but inversion does: 0.9 is then tested as 0.1. The inner
// range includes its limits; the outer zebra marks only values strictly beyond its own.
const char *const FragmentText = R"glsl(#version 140 // requires OpenGL 3.1
in vec3 Normal;
in vec3 LightVector;
in vec3 CameraVector;
in vec2 Texcoord;
out vec4 out_0;

uniform float AspectRatio;
uniform int BackgroundCheckerboardVisible;
uniform vec4 BackgroundColor;
uniform vec4 BackgroundCheckerboardColor1;
uniform vec4 BackgroundCheckerboardColor2;
uniform float BoxSize;
uniform sampler2D Image_Texture;
uniform vec4 Image_Resolution;
uniform float Image_Opacity;
uniform float Image_Gamma;
uniform int Image_Grayscale_Enabled;
uniform int Image_Negative_to_Positive_Enabled;
uniform sampler2D Guide_Texture;
uniform int OverlayImage_Visible;
uniform sampler2D OverlayImage_Texture;
uniform float OverlayImage_Opacity;
uniform int OverlayImageIsTransparent;
uniform int OverlayImageIsGrayscale;
uniform int ExtraImage_Visible;
uniform sampler2D ExtraImage_Texture;
uniform float ExtraImage_Opacity;
uniform int ExtraImageIsGrayscale;
uniform int JitterReady;
uniform sampler2D Jitter0;
uniform sampler2D Jitter1;
uniform sampler2D Jitter2;
uniform sampler2D Jitter3;
uniform sampler2D Jitter4;
uniform int FocusBox_Enabled;
uniform float AF_UL_Outer_X;
uniform float AF_UL_Outer_Y;
uniform float AF_UL_Inner_X;
uniform float AF_UL_Inner_Y;
uniform float AF_LR_Outer_X;
uniform float AF_LR_Outer_Y;
uniform float AF_LR_Inner_X;
uniform float AF_LR_Inner_Y;
uniform vec4 AF_Frame_Color;
uniform int FocusPeaking_Enabled;
uniform vec4 FocusPeaking_Color;
uniform float FocusPeaking_Sensitivity;
uniform int FocusPeaking_Method;
uniform vec4 Exposure_Inner_Color;
uniform float Exposure_Inner_Val1;
uniform float Exposure_Inner_Val2;
uniform int Exposure_Inner_Channel;
uniform vec4 Exposure_Outer_Color;
uniform float Exposure_Outer_Val1;
uniform float Exposure_Outer_Val2;
uniform int Exposure_Outer_Channel;

const float Gamma = 2.2;
const vec4 Nothing = vec4(0.0, 0.0, 0.0, 0.0);
const vec3 LuminanceWeights = vec3(0.2125, 0.7154, 0.0721);
const vec3 EmbossWeights = vec3(0.2126, 0.7152, 0.0722);
const float EmbossAngleFactor = 4.12;
const float EmbossNormalZ = 2.0;
const float JitterDivisor = 5.00;

// The textures hold their pictures top row first; everything here counts y upward from
// the picture's lower left corner.
vec4 texel(sampler2D tex, vec2 uv)
{
    return texture(tex, vec2(uv.x, 1.0 - uv.y));
}

// a over b, both premultiplied
vec4 over(vec4 a, vec4 b)
{
    return a + b * (1.0 - a.a);
}

// display colour to premultiplied linear light
vec4 toLinear(vec4 c)
{
    return vec4(pow(c.rgb, vec3(Gamma)) * c.a, c.a);
}

vec4 toDisplay(vec4 c)
{
    return vec4(pow(c.rgb / c.a, vec3(1.0 / Gamma)), 1.0);
}

float luminance(vec4 c)
{
    return dot(c.rgb, LuminanceWeights);
}

vec4 grey(vec4 c)
{
    return vec4(vec3(luminance(c)), c.a);
}

// the frame, or the mean of the last five frames once the ring is full
vec4 frameAt(vec2 uv)
{
    if (JitterReady == 1)
        return (texel(Jitter0, uv) + texel(Jitter1, uv) + texel(Jitter2, uv) + texel(Jitter3, uv)
                + texel(Jitter4, uv)) / JitterDivisor;
    return texel(Image_Texture, uv);
}

vec4 neighbour(float dx, float dy)
{
    return frameAt(Texcoord + vec2(dx, dy) / Image_Resolution.xy);
}

// the eight frame pixels around this one, named by compass direction (north is up)
struct Neighbourhood
{
    vec4 sw, w, nw, s, n, se, e, ne;
};

Neighbourhood neighbourhood()
{
    Neighbourhood a;
    a.sw = neighbour(-1.0, -1.0);
    a.w = neighbour(-1.0, 0.0);
    a.nw = neighbour(-1.0, 1.0);
    a.s = neighbour(0.0, -1.0);
    a.n = neighbour(0.0, 1.0);
    a.se = neighbour(1.0, -1.0);
    a.e = neighbour(1.0, 0.0);
    a.ne = neighbour(1.0, 1.0);
    return a;
}

float intensity(vec4 c)
{
    return (c.r + c.g + c.b) / 3.0;
}

float height(vec4 c)
{
    return dot(c.rgb, EmbossWeights) * FocusPeaking_Sensitivity;
}

float channelValue(vec4 c, int channel)
{
    if (channel == 1)
        return c.r;
    if (channel == 2)
        return c.g;
    if (channel == 3)
        return c.b;
    return luminance(c);
}

// Sobel edge strength; marked from the sensitivity on
vec4 edgePeaking(Neighbourhood a)
{
    float gx = intensity(a.sw) + 2.0 * intensity(a.w) + intensity(a.nw)
             - intensity(a.se) - 2.0 * intensity(a.e) - intensity(a.ne);
    float gy = intensity(a.nw) + 2.0 * intensity(a.n) + intensity(a.ne)
             - intensity(a.sw) - 2.0 * intensity(a.s) - intensity(a.se);
    float m = sqrt(gx * gx + gy * gy);
    if (m < FocusPeaking_Sensitivity)
        return Nothing;
    vec3 colour = toLinear(vec4(FocusPeaking_Color.rgb, 1.0)).rgb * m;
    return vec4(colour, FocusPeaking_Color.a);
}

// relief lit from the angle that the peaking level turns
vec4 embossPeaking(Neighbourhood a)
{
    vec3 n = normalize(vec3(height(a.w) - height(a.e), height(a.n) - height(a.s), EmbossNormalZ));
    float angle = FocusPeaking_Color.a * EmbossAngleFactor;
    vec3 l = normalize(vec3(cos(angle), sin(angle), 1.0));
    // A slope facing away from the light is dark; a negative value has no power.
    float lit = max(dot(n, l), 0.0);
    return vec4(toLinear(vec4(FocusPeaking_Color.rgb, 1.0)).rgb * lit, 1.0);
}

void main()
{
    // 1, 2: frame colour and frame pixel position
    vec4 t = frameAt(Texcoord);
    vec2 st = Texcoord * Image_Resolution.xy;

    // 3: background, plain or checkerboard (BoxSize square boxes over the picture height)
    vec4 background = BackgroundColor;
    if (BackgroundCheckerboardVisible == 1) {
        float n = floor(Texcoord.x * BoxSize * AspectRatio) + floor(Texcoord.y * BoxSize);
        background = mod(n, 2.0) == 0.0 ? BackgroundCheckerboardColor1 : BackgroundCheckerboardColor2;
    }

    // 4: source; P keeps the (possibly inverted) colours for the zebras
    vec4 S = vec4(t.rgb, Image_Opacity);
    vec4 P = S;
    if (Image_Negative_to_Positive_Enabled == 1) {
        S.rgb = vec3(1.0) - t.rgb;
        P.rgb = S.rgb;
    }

    // 5, 6: grayscale and gamma
    if (Image_Grayscale_Enabled == 1)
        S = grey(S);
    S.rgb = pow(S.rgb, vec3(1.0 / Image_Gamma));

    // 7: overlay image, laid over the display values
    if (OverlayImage_Visible == 1) {
        vec4 o = texel(OverlayImage_Texture, Texcoord);
        if (OverlayImageIsGrayscale == 1)
            o = grey(o);
        o.a = OverlayImageIsTransparent == 1 ? min(o.a, OverlayImage_Opacity) : OverlayImage_Opacity;
        S = over(toLinear(o), S);
    }

    // 8: guides as a difference
    S = vec4(abs(S.rgb - texel(Guide_Texture, Texcoord).rgb), Image_Opacity);

    // 9: exposure zebras from P
    float vi = channelValue(P, Exposure_Inner_Channel);
    vec4 inner = (Exposure_Inner_Val1 <= vi && vi <= Exposure_Inner_Val2) ? Exposure_Inner_Color : Nothing;
    float vo = channelValue(P, Exposure_Outer_Channel);
    vec4 outer = (vo < Exposure_Outer_Val1 || vo > Exposure_Outer_Val2) ? Exposure_Outer_Color : Nothing;

    // 10: focus box, the band between the outer and the inner rectangle
    vec4 box = Nothing;
    if (FocusBox_Enabled == 1
        && AF_UL_Outer_X <= st.x && st.x <= AF_LR_Outer_X && AF_LR_Outer_Y <= st.y && st.y <= AF_UL_Outer_Y
        && ((AF_UL_Outer_X <= st.x && st.x <= AF_UL_Inner_X) || (AF_UL_Inner_Y <= st.y && st.y <= AF_UL_Outer_Y)
            || (AF_LR_Inner_X <= st.x && st.x <= AF_LR_Outer_X) || (AF_LR_Outer_Y <= st.y && st.y <= AF_LR_Inner_Y)))
        box = AF_Frame_Color;

    // 11: focus peaking
    vec4 peak = Nothing;
    if (FocusPeaking_Enabled == 1) {
        Neighbourhood around = neighbourhood();
        peak = FocusPeaking_Method == 1 ? embossPeaking(around) : edgePeaking(around);
    }

    // 12: extra image
    vec4 extra = Nothing;
    if (ExtraImage_Visible == 1) {
        vec4 e = texel(ExtraImage_Texture, Texcoord);
        if (ExtraImageIsGrayscale == 1)
            e = grey(e);
        e.a = ExtraImage_Opacity;
        extra = toLinear(e);
    }

    // 13: compositing in linear light
    vec4 result = toLinear(background);
    result = over(toLinear(S), result);
    result = over(toLinear(peak), result);
    result = over(toLinear(inner), result);
    result = over(toLinear(outer), result);
    result = over(toLinear(box), result);
    result = over(extra, result);

    // 14
    out_0 = toDisplay(result);
})glsl";

} // namespace

// The position goes to eye space first and from there to clip space, so the camera's model-view
// matrix alone moves and turns the plane. The normal needs its own matrix, which the viewer
// derives from the same model-view matrix; both must be set together for each draw. Texture
// coordinates pass through unchanged, and the vertical flip is left to the fragment stage's texel
// function. Flipping here as well would turn the picture upside down.
QStringList brxTGLLVShaderPrograms::VertexProgram()
{
    // The shader component joins the lines with line feeds again, which restores this text
    // exactly. The line breaks matter: without them a GLSL line comment would swallow all that
    // follows it.
    return QString::fromLatin1(VertexText).split(QLatin1Char('\n'));
}

// In the blending, toLinear expects a plain display colour and multiplies it by its alpha, while
// over expects both inputs already multiplied. Half-opaque white becomes (0.5, 0.5, 0.5, 0.5);
// over opaque black it stays 0.5 in linear light, and toDisplay turns that into about 0.73. The
// extra image is converted in its own step, so it must not go through toLinear again at the end. A
// layer left at Nothing has zero alpha and lets what lies below through unchanged. The guide step
// sets alpha back to Image_Opacity, so a visible overlay does not make the picture more opaque.
QStringList brxTGLLVShaderPrograms::FragmentProgram()
{
    // The literal opens directly with its first line, so the version directive is entry 0 of the
    // list. A line break after the opening delimiter would put an empty entry before it. Each call
    // builds a new list, so a caller can edit its copy without changing the text here.
    return QString::fromLatin1(FragmentText).split(QLatin1Char('\n'));
}
