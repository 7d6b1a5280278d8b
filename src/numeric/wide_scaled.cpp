// N = m * 2^q * 10^P as m * 5^P * 2^(q + P): 5^20 < 2^47, so the product X = m * 5^P always fits
// 128 bits (below 2^111), and what is left is a shift, to the left when q + P >= 0 (N fits when X
// has that many leading zero bits), otherwise to the right with the rounding.
#include "numeric/wide_scaled.h"

#include <array>
#include <cstddef>

#include "numeric/big_integer.h"
#include "numeric/format_fixed.h"

namespace kat {

namespace {

constexpr auto kPowersOfFive = PowersOf<5, kMaxFixedPrecision + 1>();

// x / 2^count (count >= 1, x below 2^127) rounded to an integer, ties to even. The shift keeps two
// bits below the integer part: the first bit shifted out, and one that is set when the bit below
// it or any further one is (ShiftRightJamming), enough to tell a tie from either side of it.
Wide RoundedShiftRight(Wide x, int count) {
  const Wide guarded = count >= 2 ? ShiftRightJamming(x, count - 2) : ShiftLeft(x, 1);
  const Wide kept{guarded.high >> 2, (guarded.low >> 2) | (guarded.high << 62)};
  const bool half = (guarded.low & 2) != 0;
  const bool beyond_half = (guarded.low & 1) != 0;
  if (half && (beyond_half || (kept.low & 1) != 0)) return Sum(kept, Wide{0, 1});
  return kept;
}

}  // namespace

std::optional<Wide> WideScaledMagnitude(const ExtendedBits& bits, int power) {
  const Wide product =
      MultiplyFull(bits.significand, kPowersOfFive[static_cast<std::size_t>(power)]);
  const int exponent = LastBitExponent(bits) + power;
  if (exponent < 0) return RoundedShiftRight(product, -exponent);
  if (exponent > CountLeadingZeros(product)) return std::nullopt;
  const Wide n = ShiftLeft(product, exponent);
  if (n.high >= kTenToThe19) return std::nullopt;
  return n;
}

}  // namespace kat
