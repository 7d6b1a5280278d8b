#pragma once

#include <string>

#include "numeric/extended.h"

namespace kat {

// The text that FormatReal must give, computed on exact rationals: any 80-bit encoding, any width
// and any count of decimals.
//
// - Infinities and NaNs by their encoding: "+Inf" or "-Inf" when the upper significand half is
//   that of an infinity, otherwise "Nan"; an unnormal (exponent field neither 0 nor all ones,
//   leading bit clear) is a NaN too.
// - A finite magnitude a of 10 or more is scaled into s < 16 with its decimal exponent e, by
//   k = floor(E * 19728 / 2^16) from its binary exponent E and a stepwise scaling by 10^-k, again
//   until k is 0; below 10, s = a and e = 0.
// - I = s * 10^17 rounded to extended, then to an integer with ties to even: the digits D[0..18].
//   Past D[18] the digits are zeros; before it they are cut after D[n] with a half rounded up.
// - For e up to 35, fixed point with e + 1 integer digits (one more when D[0] is 1) and
//   d = min(max(decimals, 0), 216) decimals; above, the exponent form " d.ddE+xxxx" with
//   min(max(width - 8, 2), 18) digits.
// - Right-aligned in min(width, 255) bytes, never cut.
//
// Throws std::logic_error when I has a D[0] above 1, which the scaling rules out: a mistake of
// the reference itself.
std::string ReferenceFormat(Extended value, int width, int decimals);

}  // namespace kat
