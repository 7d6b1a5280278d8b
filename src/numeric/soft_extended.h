#pragma once

#include <bit>
#include <compare>
#include <cstdint>

#include "failure/floating_point_failure.h"
#include "numeric/extended_format.h"

namespace kat {

// The 80-bit extended format computed in software, with 64-bit integer arithmetic only: a twin of
// X87Extended with the same interface and the same results, bit for bit, for every encoding,
// including the failure each operation raises. It is meant for processors without the x87 unit.
//
// Every result is the x87 result with all exceptions masked, the precision control at 64 bits and
// rounding to nearest, ties to even; the failures are those that X87Extended detects from its
// operands and its result. The x87 behaviours this follows:
// - Unsupported encodings (unnormals and pseudo-zeros: exponent field 1 to 32766 with the leading
//   bit clear; pseudo-infinities and pseudo-NaNs: exponent field 32767 with the leading bit clear)
//   give the indefinite NaN (negative, quiet, no payload) in every arithmetic operation, even when
//   the other operand is a NaN. They compare unordered, and IsNaN is true for them (the compiler
//   tests for a NaN with an unordered comparison). As they count as NaNs, an operation on them
//   raises no failure.
// - Pseudo-denormals (exponent field 0 with the leading bit set) are read as the normal number
//   with exponent field 1 and the same significand. No operation gives one.
// - A NaN operand gives that NaN, quieted. Of two NaNs a quiet one beats a signalling one; else
//   the larger significand wins, and of equal significands the positive NaN.
// - A NaN from operands that are not NaNs (infinity minus infinity, zero times infinity, zero by
//   zero, infinity by infinity) is the indefinite NaN and raises the invalid operation failure.
// - An infinity from finite operands raises the overflow failure; a finite non-zero number divided
//   by zero raises the zero divide failure.
//
// The fields are read and written by shifts and masks, never by copying bytes, so the byte order
// of the machine does not matter.
class SoftExtended;

// Widen and FromBits take no SoftExtended, so they cannot be overloads of the x87 ones in
// namespace kat. They live here, and numeric/extended.h brings them in when this is the program's
// Extended.
namespace soft {

constexpr SoftExtended Widen(AngleValue angle);  // exact; a signalling NaN comes out quieted
constexpr SoftExtended FromBits(ExtendedBits bits);

// The failure found by an arithmetic core, raised by the inline operator that called it.
enum class Fault : std::uint8_t { None, InvalidOperation, ZeroDivide, Overflow };

// What an arithmetic core gives: the result's fields, or the double's or the integer's bits, and
// the failure to raise, if any.
struct Outcome {
  std::uint64_t significand;
  std::uint16_t sign_and_exponent;
  Fault fault;
};
struct DoubleOutcome {
  std::uint64_t bits;
  Fault fault;
};
struct IntegerOutcome {
  std::int64_t value;
  Fault fault;
};

// The arithmetic itself, out of line in soft_extended.cpp.
Outcome AddCore(SoftExtended a, SoftExtended b, bool subtract);
Outcome MultiplyCore(SoftExtended a, SoftExtended b);
Outcome DivideCore(SoftExtended a, SoftExtended b);
DoubleOutcome StoreAngleCore(SoftExtended x);
IntegerOutcome RoundToInt64Core(SoftExtended x);

}  // namespace soft

class SoftExtended {
 public:
  constexpr SoftExtended() = default;
  constexpr explicit SoftExtended(int value) : SoftExtended(FromSigned(value)) {}

  // Exact: every 64-bit integer fits the 64-bit significand.
  static constexpr SoftExtended FromUnsigned(std::uint64_t value) {
    return FromMagnitude(false, value);
  }
  static constexpr SoftExtended FromSigned(std::int64_t value) {
    const auto bits = static_cast<std::uint64_t>(value);
    return FromMagnitude(value < 0, value < 0 ? 0 - bits : bits);
  }
  static constexpr SoftExtended Infinity() { return {kSpecialExponent, kLeadingBit}; }

  constexpr bool IsNegative() const { return (sign_and_exponent_ & kSignBit) != 0; }
  // True for the NaNs and for the unsupported encodings, which compare unordered like a NaN.
  constexpr bool IsNaN() const {
    return IsUnsupported() || (ExponentField() == kSpecialExponent && significand_ != kLeadingBit);
  }
  constexpr bool IsInfinite() const {
    return ExponentField() == kSpecialExponent && significand_ == kLeadingBit;
  }
  // Zeros, denormals, pseudo-denormals and normal numbers.
  constexpr bool IsFinite() const {
    return ExponentField() != kSpecialExponent && !IsUnsupported();
  }
  constexpr SoftExtended Abs() const {
    return {static_cast<std::uint16_t>(sign_and_exponent_ & ~kSignBit), significand_};
  }

  [[gnu::always_inline]] inline friend SoftExtended operator+(SoftExtended a, SoftExtended b) {
    return ValueOrRaise(soft::AddCore(a, b, false));
  }
  [[gnu::always_inline]] inline friend SoftExtended operator-(SoftExtended a, SoftExtended b) {
    return ValueOrRaise(soft::AddCore(a, b, true));
  }
  [[gnu::always_inline]] inline friend SoftExtended operator*(SoftExtended a, SoftExtended b) {
    return ValueOrRaise(soft::MultiplyCore(a, b));
  }
  [[gnu::always_inline]] inline friend SoftExtended operator/(SoftExtended a, SoftExtended b) {
    return ValueOrRaise(soft::DivideCore(a, b));
  }
  // Flips the sign bit of any encoding, NaNs included.
  friend constexpr SoftExtended operator-(SoftExtended a) {
    return {static_cast<std::uint16_t>(a.sign_and_exponent_ ^ kSignBit), a.significand_};
  }

  // Numeric comparisons: -0 equals +0, and a NaN or an unsupported encoding is unordered.
  friend bool operator==(SoftExtended a, SoftExtended b);
  friend std::partial_ordering operator<=>(SoftExtended a, SoftExtended b);

  // Rounds to the nearest double, ties to even. A finite value beyond the double range raises the
  // overflow failure here; an infinity or a NaN is stored as it is (a NaN quieted, its payload cut
  // to the double's), an unsupported encoding as the double's indefinite NaN.
  [[gnu::always_inline]] inline friend AngleValue StoreAngle(SoftExtended x) {
    const soft::DoubleOutcome outcome = soft::StoreAngleCore(x);
    RaiseIfFailed(outcome.fault);
    return AngleValue{std::bit_cast<double>(outcome.bits)};
  }
  // Rounds to an integer toward zero, keeping the sign (so -0.3 gives -0).
  friend SoftExtended TruncateTowardZero(SoftExtended x);
  // Rounds to the nearest signed 64-bit integer, ties to even. A value outside the 64-bit range,
  // or a NaN, is an invalid operation.
  [[gnu::always_inline]] inline friend std::int64_t RoundToInt64(SoftExtended x) {
    const soft::IntegerOutcome outcome = soft::RoundToInt64Core(x);
    RaiseIfFailed(outcome.fault);
    return outcome.value;
  }
  friend constexpr ExtendedBits BitsOf(SoftExtended x) {
    return ExtendedBits{x.IsNegative(), x.ExponentField(), x.significand_};
  }

  friend constexpr SoftExtended soft::Widen(AngleValue angle);
  friend constexpr SoftExtended soft::FromBits(ExtendedBits bits);

 private:
  static constexpr std::uint16_t kSignBit = 0x8000;
  static constexpr std::uint16_t kSpecialExponent = kExtendedSpecialExponent;
  static constexpr std::uint64_t kLeadingBit = std::uint64_t{1} << 63;

  constexpr SoftExtended(std::uint16_t sign_and_exponent, std::uint64_t significand)
      : significand_(significand), sign_and_exponent_(sign_and_exponent) {}

  // The integer |magnitude| with the given sign, normalized so that the leading bit is set.
  static constexpr SoftExtended FromMagnitude(bool negative, std::uint64_t magnitude) {
    const std::uint16_t sign = negative ? kSignBit : 0;
    if (magnitude == 0) return {sign, 0};
    const int shift = std::countl_zero(magnitude);
    return {static_cast<std::uint16_t>(sign | (kExtendedExponentBias + 63 - shift)),
            magnitude << shift};
  }

  constexpr std::uint16_t ExponentField() const {
    return static_cast<std::uint16_t>(sign_and_exponent_ & kSpecialExponent);
  }
  // Unnormals, pseudo-zeros, pseudo-infinities and pseudo-NaNs: the leading bit is clear where the
  // exponent field says it must be set.
  constexpr bool IsUnsupported() const {
    return ExponentField() != 0 && (significand_ & kLeadingBit) == 0;
  }

  static constexpr FloatingPointFault FailureOf(soft::Fault fault) {
    switch (fault) {
      case soft::Fault::ZeroDivide:
        return FloatingPointFault::ZeroDivide;
      case soft::Fault::Overflow:
        return FloatingPointFault::Overflow;
      default:
        return FloatingPointFault::InvalidOperation;
    }
  }
  // Inlined into the caller's formula, so that the failure address is the caller's operation.
  [[gnu::always_inline]] static void RaiseIfFailed(soft::Fault fault) {
    if (fault != soft::Fault::None) RaiseFloatingPointFailure(FailureOf(fault));
  }
  [[gnu::always_inline]] static SoftExtended ValueOrRaise(soft::Outcome outcome) {
    RaiseIfFailed(outcome.fault);
    return {outcome.sign_and_exponent, outcome.significand};
  }

  std::uint64_t significand_ = 0;        // bit 63 is the explicit leading bit
  std::uint16_t sign_and_exponent_ = 0;  // bit 15 is the sign, bits 14 to 0 the exponent field
};

namespace soft {

constexpr SoftExtended Widen(AngleValue angle) {
  constexpr int kDoubleBias = 1023;
  constexpr int kDoubleFractionBits = 52;
  constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << kDoubleFractionBits) - 1;
  constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;
  constexpr int kFractionShift = 63 - kDoubleFractionBits;  // from the double's place to ours

  const auto bits = std::bit_cast<std::uint64_t>(angle.value);
  const std::uint16_t sign = (bits >> 63) != 0 ? SoftExtended::kSignBit : 0;
  const auto exponent = static_cast<int>((bits >> kDoubleFractionBits) & 0x7FF);
  const std::uint64_t fraction = bits & kFractionMask;

  if (exponent == 0x7FF) {  // an infinity, or a NaN that the load quiets
    const std::uint64_t nan_bits = fraction == 0 ? 0 : kQuietBit | (fraction << kFractionShift);
    return {static_cast<std::uint16_t>(sign | SoftExtended::kSpecialExponent),
            SoftExtended::kLeadingBit | nan_bits};
  }
  if (exponent == 0) {  // zero, or a subnormal: fraction x 2^-1074, made normal
    constexpr int kSubnormalUnit = 1 - kDoubleBias - kDoubleFractionBits;  // -1074
    if (fraction == 0) return {sign, 0};
    const int shift = std::countl_zero(fraction);  // brings the fraction's top bit to bit 63
    const int field = kExtendedExponentBias + kSubnormalUnit + 63 - shift;
    return {static_cast<std::uint16_t>(sign | field), fraction << shift};
  }
  const int field = exponent - kDoubleBias + kExtendedExponentBias;
  return {static_cast<std::uint16_t>(sign | field),
          SoftExtended::kLeadingBit | (fraction << kFractionShift)};
}

// Any encoding, also those that no operation makes (pseudo-denormals, unnormals).
constexpr SoftExtended FromBits(ExtendedBits bits) {
  const auto sign = static_cast<std::uint16_t>(bits.negative ? SoftExtended::kSignBit : 0);
  return {static_cast<std::uint16_t>(sign | (bits.exponent_field & SoftExtended::kSpecialExponent)),
          bits.significand};
}

}  // namespace soft

}  // namespace kat
