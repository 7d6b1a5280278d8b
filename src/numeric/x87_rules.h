#pragma once

#include <cstdint>
#include <limits>

#include "numeric/extended_format.h"

// =================================================================================================
// The x87 unit's own rules
//
// IEEE 754 leaves these cases to the implementation, or the 80-bit format adds them; here is how
// the x87 unit decides them, with every exception masked. X87Extended gets them from the unit
// itself. SoftExtended follows them from this one place, so that it gives the same results, bit
// for bit, for every encoding.
//
// - Pseudo-denormals (exponent field 0, leading bit set) are read as the normal number with
//   exponent field 1 and the same significand. No operation gives one.
// - Unsupported encodings (EncodingClass::Unsupported) count as NaNs: they compare unordered and
//   IsNaN is true for them. Every arithmetic operation and TruncateTowardZero gives the indefinite
//   NaN for them, even when the other operand is a NaN, and StoreAngle the double's indefinite
//   NaN, all without a failure; RoundToInt64 raises the invalid operation, as for any NaN.
// - A NaN operand comes out quieted, keeping its sign and payload; of two NaN operands the one
//   NaNOperandResult names.
// - A NaN that arises from operands that are not NaNs (infinity minus infinity, zero times
//   infinity, zero by zero, infinity by infinity) is the indefinite NaN.
// - RoundToInt64 has an edge at 2^63 - 1/2, described at kIntegerIndefinite.
// =================================================================================================

namespace kat::x87_rules {

// The indefinite NaN: negative, quiet, no payload.
inline constexpr ExtendedBits kIndefiniteNaN{true, kExtendedSpecialExponent,
                                             kExtendedLeadingBit | kExtendedQuietBit};

// The indefinite NaN as a double.
inline constexpr std::uint64_t kDoubleIndefiniteNaN =
    kDoubleSignBit | kDoubleInfinityBits | kDoubleQuietBit;

// The integer indefinite: what a conversion to a 64-bit integer gives when the value does not fit.
//
// RoundToInt64 checks the value against [-2^63, 2^63) before rounding it; a value outside, or a
// NaN, infinity or unsupported encoding, is the invalid operation. A value from 2^63 - 1/2 up to
// just below 2^63 passes that check but rounds to 2^63, which does not fit: the conversion then
// gives the integer indefinite, -2^63, and no failure. Both backends keep this edge on purpose.
// X87Extended checks the range with two comparisons and leaves the rounding to the unit's own
// conversion, which behaves so with its exceptions masked; a third comparison after the rounding
// would cost every formatted number, while no value the program rounds comes near 2^63 (the
// formatter's stays below 1.6 * 10^18, the seconds of an angle below 60). SoftExtended gives the
// same, so that the two backends stay equal bit for bit on every operand.
inline constexpr std::int64_t kIntegerIndefinite = std::numeric_limits<std::int64_t>::min();

// A NaN quieted: the quiet bit set, the sign and payload kept.
constexpr ExtendedBits Quieted(ExtendedBits nan) {
  nan.significand |= kExtendedQuietBit;
  return nan;
}

// What an operation on one operand (TruncateTowardZero) gives for a NaN or an unsupported
// encoding.
constexpr ExtendedBits NaNOperandResult(const ExtendedBits& x) {
  return ClassOf(x) == EncodingClass::Unsupported ? kIndefiniteNaN : Quieted(x);
}

// What an arithmetic operation (+, -, *, /) gives when at least one operand is a NaN or an
// unsupported encoding:
// 1. an unsupported operand: the indefinite NaN, whatever the other operand;
// 2. one NaN operand: that NaN, quieted;
// 3. two NaNs: a quiet one beats a signalling one, then the larger significand wins, then the
//    positive sign; quieted.
constexpr ExtendedBits NaNOperandResult(const ExtendedBits& a, const ExtendedBits& b) {
  const EncodingClass a_class = ClassOf(a);
  const EncodingClass b_class = ClassOf(b);
  if (a_class == EncodingClass::Unsupported || b_class == EncodingClass::Unsupported) {
    return kIndefiniteNaN;
  }
  if (!IsNaNClass(b_class)) return Quieted(a);
  if (!IsNaNClass(a_class)) return Quieted(b);
  if (a_class != b_class) return Quieted(a_class == EncodingClass::QuietNaN ? a : b);
  if (a.significand != b.significand) return Quieted(a.significand > b.significand ? a : b);
  return Quieted(a.negative ? b : a);
}

// A double NaN loaded into the extended format: quieted, its fraction just below the leading bit.
constexpr ExtendedBits LoadedNaN(bool negative, std::uint64_t fraction) {
  return Quieted({negative, kExtendedSpecialExponent,
                  kExtendedLeadingBit | (fraction << kDoubleToExtendedShift)});
}

// A NaN or an unsupported encoding stored as a double: a NaN quieted, with the upper 51 bits of
// its payload (the rest is cut); an unsupported encoding as the double's indefinite NaN.
constexpr std::uint64_t StoredNaN(const ExtendedBits& x) {
  if (ClassOf(x) == EncodingClass::Unsupported) return kDoubleIndefiniteNaN;
  return (x.negative ? kDoubleSignBit : 0) | kDoubleInfinityBits | kDoubleQuietBit |
         ((x.significand >> kDoubleToExtendedShift) & kDoubleFractionMask);
}

}  // namespace kat::x87_rules
