#pragma once

#include <cstdint>

// Integer conversions with the results the program's stored values and layouts were
// designed around. Qt's qRound rounds halves away from zero; these do not.
namespace delphi {

// Nearest integer, halves to the even neighbour: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -0.5 -> 0,
// -1.5 -> -2. Throws EInvalidOp for NaN, infinity or a value outside the 64-bit range.
std::int64_t Round(double AValue);

// The integer part, toward zero. Throws EInvalidOp like Round.
std::int64_t Trunc(double AValue);

// (ANumber * ANumerator) / ADenominator with a 64-bit intermediate, rounded to the nearest
// integer with halves away from zero; -1 when ADenominator is 0 or the result does not fit
// in 32 bits.
int MulDiv(int ANumber, int ANumerator, int ADenominator);

} // namespace delphi
