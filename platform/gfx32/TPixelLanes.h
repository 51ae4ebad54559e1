#pragma once

#include "platform/gfx32/TColor32.h"

#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// Two pixels with each channel widened to its own 16-bit lane (blue, green, red, alpha of
// the first pixel, then of the second), for the per-pixel loops that run over every frame
// of the live view. The compiler's vector extensions turn each operation into one vector
// instruction on any target (SSE2 on every x86-64), where the 32-bit pixel arithmetic
// would stay scalar.
//
// Every blend here keeps its sums below 65536 per lane, so the results are exactly those
// of the same integer formulas on one channel at a time.
namespace TPixelLanes {

using TLanes = std::uint16_t __attribute__((vector_size(16)));
using TBytes = std::uint8_t __attribute__((vector_size(8)));
// Four pixels as bytes: one load and one store for two pairs of lanes.
using TQuadBytes = std::uint8_t __attribute__((vector_size(16)));

inline TLanes Spread(TColor32 AFirst, TColor32 ASecond)
{
    const std::uint64_t both = std::uint64_t(AFirst) | (std::uint64_t(ASecond) << 32);
    TBytes bytes;
    std::memcpy(&bytes, &both, sizeof bytes);
    return __builtin_convertvector(bytes, TLanes);
}

// The two pixels at APixels[0] and APixels[1].
inline TLanes Load(const TColor32 *APixels)
{
    TBytes bytes;
    std::memcpy(&bytes, APixels, sizeof bytes);
    return __builtin_convertvector(bytes, TLanes);
}

// The first pixels of A and B, and their second pixels.
inline TLanes FirstOfEach(TLanes A, TLanes B)
{
    return __builtin_shufflevector(A, B, 0, 1, 2, 3, 8, 9, 10, 11);
}

inline TLanes SecondOfEach(TLanes A, TLanes B)
{
    return __builtin_shufflevector(A, B, 4, 5, 6, 7, 12, 13, 14, 15);
}

// Writes both pixels (every lane must hold 0..255).
inline void Store(TColor32 *APixels, TLanes ALanes)
{
    const TBytes bytes = __builtin_convertvector(ALanes, TBytes);
    std::memcpy(APixels, &bytes, sizeof bytes);
}

// The four pixels at APixels[0 .. 3], the first two in ALow, the others in AHigh.
inline void LoadQuad(const TColor32 *APixels, TLanes &ALow, TLanes &AHigh)
{
#ifdef __SSE2__
    // One unpack per pair: the generic form costs the compiler extra shuffles.
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(APixels));
    ALow = TLanes(_mm_unpacklo_epi8(bytes, _mm_setzero_si128()));
    AHigh = TLanes(_mm_unpackhi_epi8(bytes, _mm_setzero_si128()));
#else
    TQuadBytes bytes;
    std::memcpy(&bytes, APixels, sizeof bytes);
    ALow = __builtin_convertvector(__builtin_shufflevector(bytes, bytes, 0, 1, 2, 3, 4, 5, 6, 7), TLanes);
    AHigh = __builtin_convertvector(__builtin_shufflevector(bytes, bytes, 8, 9, 10, 11, 12, 13, 14, 15), TLanes);
#endif
}

// Writes the four pixels (every lane must hold 0..255).
inline void StoreQuad(TColor32 *APixels, TLanes ALow, TLanes AHigh)
{
#ifdef __SSE2__
    _mm_storeu_si128(reinterpret_cast<__m128i *>(APixels), _mm_packus_epi16(__m128i(ALow), __m128i(AHigh)));
#else
    const TBytes low = __builtin_convertvector(ALow, TBytes);
    const TBytes high = __builtin_convertvector(AHigh, TBytes);
    const TQuadBytes bytes = __builtin_shufflevector(low, high, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    std::memcpy(APixels, &bytes, sizeof bytes);
#endif
}

// Only the first pixel.
inline TColor32 First(TLanes ALanes)
{
    const TBytes bytes = __builtin_convertvector(ALanes, TBytes);
    TColor32 pixel;
    std::memcpy(&pixel, &bytes, sizeof pixel);
    return pixel;
}

// AFirst's weight (0..256) for the first pixel's four lanes and ASecond's for the second's.
inline TLanes Weights(int AFirst, int ASecond)
{
    const auto a = std::uint16_t(AFirst);
    const auto b = std::uint16_t(ASecond);
    return TLanes{a, a, a, a, b, b, b, b};
}

// (A x (256 - W) + B x W + 128) / 256 per lane, rounded down: the linear step from A
// towards B by W / 256.
inline TLanes Lerp(TLanes A, TLanes B, TLanes AWeight)
{
    return (A * (256 - AWeight) + B * AWeight + 128) >> 8;
}

// (F x Alpha + B x (255 - Alpha)) / 255 per lane, rounded to the nearest integer: the
// blend of BlendConstAlpha.
inline TLanes Blend255(TLanes AForeground, TLanes ABackground, TLanes AAlpha)
{
    const TLanes sum = AForeground * AAlpha + ABackground * (255 - AAlpha) + 128;
    return (sum + (sum >> 8)) >> 8;
}

// Blend255 with a foreground and alpha that stay: APart is AForeground x AAlpha + 128
// and ARest 255 - AAlpha, worked out once.
inline TLanes Blend255Fixed(TLanes APart, TLanes ABackground, TLanes ARest)
{
    const TLanes sum = APart + ABackground * ARest;
    return (sum + (sum >> 8)) >> 8;
}

} // namespace TPixelLanes
