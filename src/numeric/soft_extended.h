#pragma once

#include <bit>
#include <compare>
#include <cstdint>

#include "failure/failure_point.h"
#include "failure/floating_point_failure.h"
#include "numeric/bit_cast.h"
#include "numeric/extended_backend.h"
#include "numeric/extended_format.h"
#include "numeric/x87_rules.h"

namespace kat {

// The 80-bit extended format computed in software, with integer arithmetic only (64-bit integers,
// and the compiler's 128-bit integer type where it has one, numeric/wide_arithmetic.h): a twin of
// X87Extended with the same interface and the same results, bit for bit, for every encoding,
// including the failure each operation raises. It is meant for processors without the x87 unit.
//
// Every result is the x87 result with all exceptions masked, the precision control at 64 bits and
// rounding to nearest, ties to even; the x87 unit's own rules for pseudo-denormals, unsupported
// encodings, NaNs and the integer conversion are those of numeric/x87_rules.h. The failures are
// those that X87Extended detects from its operands and its result:
// - a NaN from operands that are not NaNs raises the invalid operation failure;
// - an infinity from finite operands raises the overflow failure; a finite non-zero number divided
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

// What an arithmetic core gives: the result's fields, or the double's or the integer's bits, and
// the failure to raise, if any.
struct Outcome {
  std::uint64_t significand;
  std::uint16_t sign_and_exponent;
  FloatingPointFault fault;
};
struct DoubleOutcome {
  std::uint64_t bits;
  FloatingPointFault fault;
};
struct IntegerOutcome {
  std::int64_t value;
  FloatingPointFault fault;
};

// A normal number: the leading bit set, the exponent field neither 0 nor the special one. The
// common operand, which needs no taking apart by class.
constexpr bool IsNormal(const ExtendedBits& bits) {
  return bits.exponent_field != 0 && bits.exponent_field != kExtendedSpecialExponent &&
         (bits.significand & kExtendedLeadingBit) != 0;
}

// Rounds value / 2^count to the nearest integer, ties to even. count >= 1; the result may be
// 2^(64 - count), one past the largest value the shift can give.
constexpr std::uint64_t ShiftRightRounding(std::uint64_t value, int count) {
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;  // one half, as a 64-bit fraction
  if (count > 64) return 0;                                // below one half
  const std::uint64_t kept = count == 64 ? 0 : value >> count;
  const std::uint64_t lost = count == 64 ? value : value << (64 - count);  // as a 64-bit fraction
  return kept + (lost > kHalf - (kept & 1) ? 1 : 0);  // above one half, or at it with kept odd
}

// The arithmetic itself, out of line in soft_extended.cpp.
Outcome AddCore(SoftExtended a, SoftExtended b, bool subtract);
Outcome MultiplyCore(SoftExtended a, SoftExtended b);
Outcome DivideCore(SoftExtended a, SoftExtended b);
DoubleOutcome StoreAngleCore(SoftExtended x);
IntegerOutcome RoundToInt64Core(SoftExtended x);
std::partial_ordering CompareCore(SoftExtended a, SoftExtended b);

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
  static constexpr SoftExtended Infinity() {
    return {kExtendedSpecialExponent, kExtendedLeadingBit};
  }

  constexpr bool IsNegative() const { return (sign_and_exponent_ & kExtendedSignBit) != 0; }
  // True for the NaNs and for the unsupported encodings, which compare unordered like a NaN.
  constexpr bool IsNaN() const {
    const EncodingClass c = Class();
    return IsNaNClass(c) || c == EncodingClass::Unsupported;
  }
  constexpr bool IsInfinite() const { return Class() == EncodingClass::Infinity; }
  // Zeros, denormals, pseudo-denormals and normal numbers.
  constexpr bool IsFinite() const { return IsFiniteClass(Class()); }
  constexpr SoftExtended Abs() const {
    return {static_cast<std::uint16_t>(sign_and_exponent_ & kExtendedExponentMask), significand_};
  }

  KAT_INLINED_INTO_CALLER friend SoftExtended operator+(SoftExtended a, SoftExtended b) {
    return ValueOrRaise(soft::AddCore(a, b, false));
  }
  KAT_INLINED_INTO_CALLER friend SoftExtended operator-(SoftExtended a, SoftExtended b) {
    return ValueOrRaise(soft::AddCore(a, b, true));
  }
  KAT_INLINED_INTO_CALLER friend SoftExtended operator*(SoftExtended a, SoftExtended b) {
    return ValueOrRaise(soft::MultiplyCore(a, b));
  }
  KAT_INLINED_INTO_CALLER friend SoftExtended operator/(SoftExtended a, SoftExtended b) {
    return ValueOrRaise(soft::DivideCore(a, b));
  }
  // Flips the sign bit of any encoding, NaNs included.
  friend constexpr SoftExtended operator-(SoftExtended a) {
    return {static_cast<std::uint16_t>(a.sign_and_exponent_ ^ kExtendedSignBit), a.significand_};
  }

  // Numeric comparisons: -0 equals +0, and a NaN or an unsupported encoding is unordered. Zeros
  // and normal numbers, the common operands, are compared here by their fields, without a call;
  // any other operands by soft::CompareCore.
  friend bool operator==(SoftExtended a, SoftExtended b) {
    if (a.IsZeroOrNormal() && b.IsZeroOrNormal()) {
      return (a.significand_ == 0 && b.significand_ == 0) ||
             (a.sign_and_exponent_ == b.sign_and_exponent_ && a.significand_ == b.significand_);
    }
    return soft::CompareCore(a, b) == std::partial_ordering::equivalent;
  }
  friend std::partial_ordering operator<=>(SoftExtended a, SoftExtended b) {
    if (a.IsZeroOrNormal() && b.IsZeroOrNormal()) return OrderOfZerosAndNormals(a, b);
    return soft::CompareCore(a, b);
  }

  // Rounds to the nearest double, ties to even. A finite value beyond the double range raises the
  // overflow failure here; an infinity or a NaN is stored as it is (a NaN quieted, its payload cut
  // to the double's), an unsupported encoding as the double's indefinite NaN.
  // A normal number within the double's normal range, the common value, is rounded here without
  // a call; any other value by soft::StoreAngleCore.
  KAT_INLINED_INTO_CALLER friend AngleValue StoreAngle(SoftExtended x) {
    const ExtendedBits bits = BitsOf(x);
    const int exponent = bits.exponent_field - kExtendedExponentBias + kDoubleExponentBias;
    if (soft::IsNormal(bits) && exponent >= 1 && exponent < kDoubleSpecialExponent - 1) {
      // The leading bit lands on the exponent's lowest bit: rounding up to 2^53 carries into it.
      const std::uint64_t rounded =
          soft::ShiftRightRounding(bits.significand, kDoubleToExtendedShift);
      const std::uint64_t magnitude =
          rounded + (static_cast<std::uint64_t>(exponent - 1) << kDoubleFractionBits);
      return AngleValue{BitCast<double>((bits.negative ? kDoubleSignBit : 0) | magnitude)};
    }
    const soft::DoubleOutcome outcome = soft::StoreAngleCore(x);
    RaiseIfFailed(outcome.fault);
    return AngleValue{BitCast<double>(outcome.bits)};
  }
  // Rounds to an integer toward zero, keeping the sign (so -0.3 gives -0).
  friend SoftExtended TruncateTowardZero(SoftExtended x);
  // Rounds to the nearest signed 64-bit integer, ties to even. A value outside the 64-bit range,
  // or a NaN, is an invalid operation (and see the edge at x87_rules::kIntegerIndefinite).
  // A normal number below 2^63 with a fraction, the common value, is rounded here without a call;
  // any other value by soft::RoundToInt64Core.
  KAT_INLINED_INTO_CALLER friend std::int64_t RoundToInt64(SoftExtended x) {
    const ExtendedBits bits = BitsOf(x);
    const int fraction_bits = kExtendedExponentBias + 63 - bits.exponent_field;
    if (soft::IsNormal(bits) && fraction_bits >= 1 && fraction_bits <= 63) {
      const std::uint64_t magnitude = soft::ShiftRightRounding(bits.significand, fraction_bits);
      if (magnitude < kExtendedLeadingBit) {
        const auto value = static_cast<std::int64_t>(magnitude);
        return bits.negative ? -value : value;
      }
    }
    const soft::IntegerOutcome outcome = soft::RoundToInt64Core(x);
    RaiseIfFailed(outcome.fault);
    return outcome.value;
  }
  friend constexpr ExtendedBits BitsOf(SoftExtended x) {
    return FieldsOf(x.sign_and_exponent_, x.significand_);
  }

  friend constexpr SoftExtended soft::Widen(AngleValue angle);
  friend constexpr SoftExtended soft::FromBits(ExtendedBits bits);

 private:
  constexpr SoftExtended(std::uint16_t sign_and_exponent, std::uint64_t significand)
      : significand_(significand), sign_and_exponent_(sign_and_exponent) {}

  // The integer |magnitude| with the given sign, normalized so that the leading bit is set.
  static constexpr SoftExtended FromMagnitude(bool negative, std::uint64_t magnitude) {
    if (magnitude == 0) return {SignAndExponent(negative, 0), 0};
    const int shift = std::countl_zero(magnitude);
    return {SignAndExponent(negative, kExtendedExponentBias + 63 - shift), magnitude << shift};
  }

  constexpr EncodingClass Class() const { return ClassOf(BitsOf(*this)); }

  constexpr bool IsZeroOrNormal() const {
    const EncodingClass c = Class();
    return c == EncodingClass::Zero || c == EncodingClass::Normal;
  }

  // The order of two zeros or normal numbers: the sign, then the magnitude, which the exponent
  // field and then the significand order (a zero's, both 0, lie below every normal number's).
  static constexpr std::partial_ordering OrderOfZerosAndNormals(SoftExtended a, SoftExtended b) {
    if (a.significand_ == 0 && b.significand_ == 0) return std::partial_ordering::equivalent;
    if (a.IsNegative() != b.IsNegative()) {
      return a.IsNegative() ? std::partial_ordering::less : std::partial_ordering::greater;
    }
    // Of two negative numbers the one of smaller magnitude is the greater.
    const SoftExtended larger = a.IsNegative() ? b : a;
    const SoftExtended smaller = a.IsNegative() ? a : b;
    if (larger.sign_and_exponent_ != smaller.sign_and_exponent_) {
      return larger.sign_and_exponent_ <=> smaller.sign_and_exponent_;
    }
    return larger.significand_ <=> smaller.significand_;
  }

  // The failure of a core raised in the caller's formula, so that the failure address is the
  // caller's operation.
  KAT_INLINED_INTO_CALLER static void RaiseIfFailed(FloatingPointFault fault) {
    if (fault != FloatingPointFault::None) RaiseFloatingPointFailure(fault);
  }
  KAT_INLINED_INTO_CALLER static SoftExtended ValueOrRaise(soft::Outcome outcome) {
    RaiseIfFailed(outcome.fault);
    return {outcome.sign_and_exponent, outcome.significand};
  }

  std::uint64_t significand_ = 0;        // bit 63 is the explicit leading bit
  std::uint16_t sign_and_exponent_ = 0;  // bit 15 is the sign, bits 14 to 0 the exponent field
};

static_assert(ExtendedBackend<SoftExtended>);

namespace soft {

constexpr SoftExtended Widen(AngleValue angle) {
  const auto bits = BitCast<std::uint64_t>(angle.value);
  const bool negative = (bits & kDoubleSignBit) != 0;
  const auto exponent = static_cast<int>((bits >> kDoubleFractionBits) & kDoubleSpecialExponent);
  const std::uint64_t fraction = bits & kDoubleFractionMask;

  if (exponent == kDoubleSpecialExponent) {  // an infinity, or a NaN that the load quiets
    if (fraction == 0) return negative ? -SoftExtended::Infinity() : SoftExtended::Infinity();
    return FromBits(x87_rules::LoadedNaN(negative, fraction));
  }
  if (exponent == 0) {  // zero, or a subnormal: fraction x 2^-1074, made normal
    constexpr int kSubnormalUnit = 1 - kDoubleExponentBias - kDoubleFractionBits;  // -1074
    if (fraction == 0) return {SignAndExponent(negative, 0), 0};
    const int shift = std::countl_zero(fraction);  // brings the fraction's top bit to bit 63
    const int field = kExtendedExponentBias + kSubnormalUnit + 63 - shift;
    return {SignAndExponent(negative, field), fraction << shift};
  }
  const int field = exponent - kDoubleExponentBias + kExtendedExponentBias;
  return {SignAndExponent(negative, field),
          kExtendedLeadingBit | (fraction << kDoubleToExtendedShift)};
}

// Any encoding, also those that no operation makes (pseudo-denormals, unnormals).
constexpr SoftExtended FromBits(ExtendedBits bits) {
  return {SignAndExponent(bits.negative, bits.exponent_field), bits.significand};
}

}  // namespace soft

}  // namespace kat
