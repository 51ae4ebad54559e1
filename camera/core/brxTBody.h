#pragma once

#include "camera/core/brxTManufacturer.h"

#include <QString>

#include <cstdint>
#include <optional>

// Every camera body the program knows: the Nikon bodies first, then the Canon bodies.
// The ordinals are stored and compared, so the order never changes.
enum brxTBody : std::uint8_t
{
    brxNikon1V3 = 0,
    brxNikonDf = 1,
    brxNikonD3 = 2,
    brxNikonD3S = 3,
    brxNikonD3X = 4,
    brxNikonD4 = 5,
    brxNikonD4S = 6,
    brxNikonD40 = 7,
    brxNikonD40X = 8,
    brxNikonD5 = 9,
    brxNikonD60 = 10,
    brxNikonD80 = 11,
    brxNikonD90 = 12,
    brxNikonD200 = 13,
    brxNikonD300 = 14,
    brxNikonD300S = 15,
    brxNikonD500 = 16,
    brxNikonD6 = 17,
    brxNikonD600 = 18,
    brxNikonD610 = 19,
    brxNikonD700 = 20,
    brxNikonD750 = 21,
    brxNikonD780 = 22,
    brxNikonD800 = 23,
    brxNikonD800E = 24,
    brxNikonD810 = 25,
    brxNikonD810A = 26,
    brxNikonD850 = 27,
    brxNikonD5000 = 28,
    brxNikonD5100 = 29,
    brxNikonD5200 = 30,
    brxNikonD5300 = 31,
    brxNikonD5500 = 32,
    brxNikonD5600 = 33,
    brxNikonD7000 = 34,
    brxNikonD7100 = 35,
    brxNikonD7200 = 36,
    brxNikonD7500 = 37,
    brxNikonZ5 = 38,
    brxNikonZ50 = 39,
    brxNikonZ6 = 40,
    brxNikonZ6II = 41,
    brxNikonZ7 = 42,
    brxNikonZ7II = 43,
    brxCanon1DMark3 = 44,
    brxCanon1DsMark3 = 45,
    brxCanon40D = 46,
    brxCanon450D = 47,
    brxCanon1000D = 48,
    brxCanon50D = 49,
    brxCanon5DMark2 = 50,
    brxCanon500D = 51,
    brxCanon7D = 52,
    brxCanon1DMark4 = 53,
    brxCanon550D = 54,
    brxCanon60D = 55,
    brxCanon600D = 56,
    brxCanon1100D = 57,
    brxCanon5DMark3 = 58,
    brxCanon650D = 59,
    brxCanon1DX = 60,
    brxCanon6D = 61,
    brxCanon1DC = 62,
    brxCanon100D = 63,
    brxCanon700D = 64,
    brxCanon750D = 65,
    brxCanon760D = 66,
    brxCanon800D = 67,
    brxCanon1200D = 68,
    brxCanon1300D = 69,
    brxCanon70D = 70,
    brxCanon80D = 71,
    brxCanon7DMark2 = 72,
    brxCanon77D = 73,
    brxCanon5DMark4 = 74,
    brxCanon5DS = 75,
    brxCanon1DXMark2 = 76,
    brxCanon6DMark2 = 77,
    brxCanon200D = 78,
    brxCanonM50 = 79,
    brxCanonM100 = 80,
    brxCanon1500D = 81,
    brxCanon3000D = 82,
    brxCanonR = 83,
    brxCanonRP = 84,
    brxCanon250D = 85,
    brxCanonM6Mk2 = 86,
    brxCanon90D = 87,
    brxCanonM200 = 88,
    brxCanonM50Mark2 = 89,
    brxCanonR5 = 90,
    brxCanonR6 = 91,
    brxCanonT8i = 92,
    brxCanonRa = 93,
    brxCanon1DXMark3 = 94,
    brxCanonR10 = 95,
    brxCanonR7 = 96,
    brxCanonR6MarkII = 97,
    brxCanonR3 = 98,
};

inline constexpr int brxBodyCount = 99;
inline constexpr int brxFirstCanonBody = brxCanon1DMark3;

// The display name of a body, as the camera box shows it.
QString ConvertBodyToString(brxTBody ABody);

// The body whose display name is exactly AName (case and blanks count); none for any
// other text.
std::optional<brxTBody> ConvertStringToBody(const QString &AName);

brxTManufacturer ConvertBodyToManufacturer(brxTBody ABody);
