#pragma once

#include <QVector3D>

#include <optional>

// How the GPU display turns the picture: the camera's up vector and the effective
// orientation that the live-view frame reads to map AF and pan positions. The numbering
// matches the software viewer's: effective orientation 2 (up vector (1, 0, 0)) turns the
// picture a quarter turn counter-clockwise, 3 a quarter turn clockwise, 4 a half turn.
struct brxTGLLVRotation
{
    QVector3D UpVector;
    int EffectiveOrientation = 0;

    // Mode 0 follows the frame's orientation (0..3); modes 1..4 fix level, CW, CCW and
    // inverted. Nothing for any other combination: the display then keeps what it had.
    static std::optional<brxTGLLVRotation> For(int AMode, int AOrientation);

    friend bool operator==(const brxTGLLVRotation &, const brxTGLLVRotation &) = default;
};
