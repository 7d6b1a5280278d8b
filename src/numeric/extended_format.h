#pragma once

#include <cstdint>

namespace kat {

// The fields of the 80-bit extended encoding.
struct ExtendedBits {
  bool negative;
  std::uint16_t exponent_field;  // 0 to 32767; 32767 marks infinities and NaNs
  std::uint64_t significand;     // bit 63 is the explicit leading bit
};

constexpr int kExtendedExponentBias = 16383;
constexpr std::uint16_t kExtendedSpecialExponent = 0x7FFF;

// An angle quantity held as an IEEE 754 double. It has no arithmetic of its own: it is widened to
// Extended (exactly) to compute with, and made only by StoreAngle.
struct AngleValue {
  double value = 0.0;
};

}  // namespace kat
