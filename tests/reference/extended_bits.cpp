#include "extended_bits.h"

#include <cstdio>

namespace kat {

Extended FromDouble(double value) { return Widen(AngleValue{value}); }

bool SameBits(Extended a, Extended b) {
  const ExtendedBits x = BitsOf(a);
  const ExtendedBits y = BitsOf(b);
  return x.negative == y.negative && x.exponent_field == y.exponent_field &&
         x.significand == y.significand;
}

std::string DescribeBits(Extended x) {
  const ExtendedBits bits = BitsOf(x);
  char text[64];
  std::snprintf(text, sizeof text, "%c%04X:%016llX", bits.negative ? '-' : '+',
                static_cast<unsigned>(bits.exponent_field),
                static_cast<unsigned long long>(bits.significand));
  return text;
}

}  // namespace kat
