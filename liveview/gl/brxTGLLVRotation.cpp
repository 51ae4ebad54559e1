#include "liveview/gl/brxTGLLVRotation.h"

#include <array>

namespace {

// Indexed by the frame orientation in mode 0, by the mode less one otherwise.
const std::array<brxTGLLVRotation, 4> Rotations{{
    {QVector3D(0, 1, 0), 1},
    {QVector3D(1, 0, 0), 2},
    {QVector3D(-1, 0, 0), 3},
    {QVector3D(0, -1, 0), 4},
}};

} // namespace

std::optional<brxTGLLVRotation> brxTGLLVRotation::For(int AMode, int AOrientation)
{
    if (AMode == 0) {
        if (AOrientation >= 0 && AOrientation <= 3)
            return Rotations[std::size_t(AOrientation)];
        return std::nullopt;
    }
    if (AMode >= 1 && AMode <= 4)
        return Rotations[std::size_t(AMode - 1)];
    return std::nullopt;
}
