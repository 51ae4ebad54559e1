#pragma once

#include <array>
#include <cstddef>

// The textures of the GPU display. A slot's number is also the texture unit the shader
// samples it from.
enum class TGLLVTextureSlot
{
    Image,
    Guide,
    OverlayImage,
    ExtraImage,
    Jitter0,
    Jitter1,
    Jitter2,
    Jitter3,
    Jitter4,
};

constexpr std::size_t GLLVTextureSlotCount = 9;

constexpr int TextureUnit(TGLLVTextureSlot ASlot)
{
    return static_cast<int>(ASlot);
}

constexpr TGLLVTextureSlot JitterSlot(int AIndex)
{
    return static_cast<TGLLVTextureSlot>(static_cast<int>(TGLLVTextureSlot::Jitter0) + AIndex);
}

// The material names the textures are known by in logs.
constexpr std::array<const char *, GLLVTextureSlotCount> GLLVTextureNames{
    "LibMaterial0",        "LibMaterial_Grid",    "LibMaterial_OverlayImage",
    "LibMaterial_ExtraImage", "LibMaterial_Jitter0", "LibMaterial_Jitter1",
    "LibMaterial_Jitter2", "LibMaterial_Jitter3", "LibMaterial_Jitter4",
};
