#pragma once

#include <cstdint>

// Maker of a camera connection. Stored in one byte and compared by ordinal, as the
// drivers and the main window do.
enum brxTManufacturer : std::uint8_t
{
    brxNikon = 0,
    brxCanon = 1,
};
