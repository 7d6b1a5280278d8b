#pragma once

#include <cstdint>

namespace kat {

// The 80-bit extended encoding and the double's, written once: the fields, the bits with a meaning
// of their own, and the class of an encoding. The rules by which the x87 unit computes with these
// encodings are in numeric/x87_rules.h.

// The fields of the 80-bit extended encoding.
struct ExtendedBits {
  bool negative;
  std::uint16_t exponent_field;  // 0 to 32767; 32767 marks infinities and NaNs
  std::uint64_t significand;     // bit 63 is the explicit leading bit
};

constexpr int kExtendedExponentBias = 16383;
// The encoding's upper 16 bits: the sign in bit 15, the exponent field in bits 14 to 0.
constexpr std::uint16_t kExtendedSignBit = 0x8000;
constexpr std::uint16_t kExtendedExponentMask = 0x7FFF;
// The exponent field of the infinities and NaNs: all ones.
constexpr std::uint16_t kExtendedSpecialExponent = kExtendedExponentMask;
// The explicit leading bit of the significand, set in every normal number, infinity and NaN.
constexpr std::uint64_t kExtendedLeadingBit = std::uint64_t{1} << 63;
// The bit below the leading bit: set in a quiet NaN, clear in a signalling one.
constexpr std::uint64_t kExtendedQuietBit = std::uint64_t{1} << 62;

// The upper 16 bits of an encoding from its sign and exponent field (cut to 15 bits).
constexpr std::uint16_t SignAndExponent(bool negative, unsigned exponent_field) {
  return static_cast<std::uint16_t>((negative ? kExtendedSignBit : 0) |
                                    (exponent_field & kExtendedExponentMask));
}

// The fields of an encoding from its upper 16 bits and its significand.
constexpr ExtendedBits FieldsOf(std::uint16_t sign_and_exponent, std::uint64_t significand) {
  return ExtendedBits{(sign_and_exponent & kExtendedSignBit) != 0,
                      static_cast<std::uint16_t>(sign_and_exponent & kExtendedExponentMask),
                      significand};
}

// What an encoding is. The exponent field and the leading bit must agree: the leading bit is set
// exactly when the field is not 0. Where they disagree the encoding is a pseudo-denormal (field 0,
// leading bit set), which the x87 unit still reads as a number, or unsupported (an unnormal or
// pseudo-zero: field 1 to 32766 with the leading bit clear; a pseudo-infinity or pseudo-NaN: field
// 32767 with the leading bit clear), which it takes for no number at all.
enum class EncodingClass : std::uint8_t {
  Zero,            // field 0, significand 0
  Denormal,        // field 0, leading bit clear, significand not 0
  PseudoDenormal,  // field 0, leading bit set
  Normal,          // field 1 to 32766, leading bit set
  Infinity,        // field 32767, significand exactly the leading bit
  QuietNaN,        // field 32767, leading bit and quiet bit set
  SignalingNaN,    // field 32767, leading bit set, quiet bit clear, some bit below it set
  Unsupported,     // field 1 to 32767, leading bit clear
};

constexpr EncodingClass ClassOf(const ExtendedBits& bits) {
  const bool leading = (bits.significand & kExtendedLeadingBit) != 0;
  if (bits.exponent_field == 0) {
    if (leading) return EncodingClass::PseudoDenormal;
    return bits.significand == 0 ? EncodingClass::Zero : EncodingClass::Denormal;
  }
  if (!leading) return EncodingClass::Unsupported;
  if (bits.exponent_field != kExtendedSpecialExponent) return EncodingClass::Normal;
  if (bits.significand == kExtendedLeadingBit) return EncodingClass::Infinity;
  return (bits.significand & kExtendedQuietBit) != 0 ? EncodingClass::QuietNaN
                                                     : EncodingClass::SignalingNaN;
}

// Zeros, denormals, pseudo-denormals and normal numbers: the encodings of a finite value.
constexpr bool IsFiniteClass(EncodingClass c) {
  return c == EncodingClass::Zero || c == EncodingClass::Denormal ||
         c == EncodingClass::PseudoDenormal || c == EncodingClass::Normal;
}

constexpr bool IsNaNClass(EncodingClass c) {
  return c == EncodingClass::QuietNaN || c == EncodingClass::SignalingNaN;
}

// The IEEE 754 double: a sign bit, an 11-bit exponent field with bias 1023 and a 52-bit fraction
// with an implicit leading bit.
constexpr int kDoubleExponentBias = 1023;
constexpr int kDoubleFractionBits = 52;
constexpr std::uint64_t kDoubleSignBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kDoubleFractionMask = (std::uint64_t{1} << kDoubleFractionBits) - 1;
// The exponent field of the infinities and NaNs: all ones.
constexpr int kDoubleSpecialExponent = 0x7FF;
// The positive infinity: the special exponent field and a fraction of 0.
constexpr std::uint64_t kDoubleInfinityBits = std::uint64_t{kDoubleSpecialExponent}
                                              << kDoubleFractionBits;
// The fraction's top bit: set in a quiet NaN.
constexpr std::uint64_t kDoubleQuietBit = std::uint64_t{1} << (kDoubleFractionBits - 1);
// From a double's fraction to the extended significand, where it lies just below the leading bit:
// the 11 bits that the double lacks.
constexpr int kDoubleToExtendedShift = 63 - kDoubleFractionBits;

// An angle quantity held as an IEEE 754 double. It has no arithmetic of its own: it is widened to
// Extended (exactly) to compute with, and made only by StoreAngle.
struct AngleValue {
  double value = 0.0;
};

}  // namespace kat
