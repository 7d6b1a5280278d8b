#pragma once

#include <cstdint>

#include "numeric/extended.h"

namespace kat {

// The 80-bit extended encoding and the double, as the exact reference knows them: for the
// reference's own files. Written here rather than taken from the program's numeric/ headers,
// because the reference checks the program and so relies on none of its definitions.

constexpr int kSignificandBits = 64;
constexpr int kExponentBias = 16383;
constexpr long kMaxExponentField = 32766;        // the largest field of a finite value
constexpr std::uint16_t kSpecialField = 0x7FFF;  // the field of the infinities and NaNs
constexpr std::uint64_t kLeadingBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kInfinitySignificandTop = 0x80000000;  // an infinity's upper half
// The weight of the last significand bit of a subnormal: 2^(1 - 16383 - 63).
constexpr long kMinQuantumExponent = 1 - kExponentBias - (kSignificandBits - 1);

constexpr int kDoubleSignificandBits = 53;
constexpr long kDoubleMinQuantumExponent = -1074;  // the last bit of a subnormal double

// +infinity or -infinity, by the encoding.
inline bool IsInfinity(Extended x) {
  const ExtendedBits bits = BitsOf(x);
  return bits.exponent_field == kSpecialField && bits.significand == kLeadingBit;
}

}  // namespace kat
