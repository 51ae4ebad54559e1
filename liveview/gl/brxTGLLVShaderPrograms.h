#pragma once

#include <QStringList>

// The GLSL program pair of the GPU display, one list entry per line. The vertex stage
// takes the plane's vertices as attributes (Position, VertexNormal, TexCoord0) with the
// three matrices that replace the fixed-function transform; the fragment stage does every
// per-pixel step and is the contract with the display through its uniform names.
class brxTGLLVShaderPrograms
{
public:
    // Names of the vertex attributes and of the vertex stage's matrices.
    static constexpr const char *PositionAttribute = "Position";
    static constexpr const char *NormalAttribute = "VertexNormal";
    static constexpr const char *TexCoordAttribute = "TexCoord0";
    static constexpr int PositionLocation = 0;
    static constexpr int NormalLocation = 1;
    static constexpr int TexCoordLocation = 2;
    static constexpr const char *ModelViewUniform = "ModelViewMatrix";
    static constexpr const char *ProjectionUniform = "ProjectionMatrix";
    static constexpr const char *NormalMatrixUniform = "NormalMatrix";

    static QStringList VertexProgram();
    static QStringList FragmentProgram();
};
