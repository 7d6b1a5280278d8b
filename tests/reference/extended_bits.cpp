/*
 * Widens doubles to extended values, and compares or prints those through the fields BitsOf
 * extracts.
 */
#include "extended_bits.h"

namespace kat {

Extended FromDouble(double value) { return Widen(AngleValue{value}); }

bool SameBits(Extended a, Extended b) {
  const ExtendedBits x = BitsOf(a);
  const ExtendedBits y = BitsOf(b);
  // Comparing fields lets a NaN match itself, which a floating-point == would deny.
  return x.negative == y.negative && x.exponent_field == y.exponent_field &&
         x.significand == y.significand;
}

std::string DescribeBits(Extended x) { return DescribeBits(BitsOf(x)); }

}  // namespace kat
