#pragma once

#include "foundation/delphi/DelphiColor.h"

#include <QVector4D>

#include <variant>
#include <vector>

class QOpenGLShaderProgram;
class TImageInfo;
struct TGLLVSettings;

// What the display knows beyond its settings when it applies the shader.
struct TGLLVShaderState
{
    bool IsEmptyImage = true;
    bool IsEmptyOverlayImage = true;
    bool IsEmptyExtraImage = false;
    bool OverlayImageIsTransparent = false;
    bool JitterReady = false;
    bool ExposureCycleState = true;
};

// The fragment program's inputs: every uniform with the value the display gives it, in
// the order the program declares them. Samplers carry their texture unit. Showing and
// cycling of the zebras travel only in the alpha of their colours.
class brxTGLLVUniforms
{
public:
    using TValue = std::variant<int, float, QVector4D>;
    struct TUniform
    {
        const char *Name;
        TValue Value;
    };

    static std::vector<TUniform> Compute(const TGLLVSettings &ASettings, const TGLLVShaderState &AState,
                                         const TImageInfo &AInfo);
    // Writes the values into the bound program; locations are looked up once per program
    // and kept in ALocations (cleared when the program changes).
    static void Apply(QOpenGLShaderProgram &AProgram, const std::vector<TUniform> &AUniforms,
                      std::vector<int> &ALocations);

    // A colour as red, green and blue divided by 255 with the alpha named.
    static QVector4D ColorVector(delphi::TColor AColor, float AAlpha);
    // A zebra's alpha: its opacity while shown and, with cycling on, while the cycle state
    // is true; 0 otherwise.
    static float ZebraAlpha(bool AShow, bool ACycle, bool ACycleState, double AOpacity);
};
