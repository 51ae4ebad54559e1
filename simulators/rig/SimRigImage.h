#pragma once

#include <cstdint>
#include <vector>

// An 8-bit RGB picture, three bytes a pixel, rows top down without padding.
struct SimRigImage
{
    int FWidth = 0;
    int FHeight = 0;
    std::vector<std::uint8_t> FPixels;

    SimRigImage() = default;
    SimRigImage(int AWidth, int AHeight)
        : FWidth(AWidth), FHeight(AHeight), FPixels(std::size_t(AWidth) * std::size_t(AHeight) * 3)
    {}
    std::uint8_t *Row(int AY) { return FPixels.data() + std::size_t(AY) * std::size_t(FWidth) * 3; }
    const std::uint8_t *Row(int AY) const
    {
        return FPixels.data() + std::size_t(AY) * std::size_t(FWidth) * 3;
    }
};
