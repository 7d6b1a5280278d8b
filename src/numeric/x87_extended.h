#pragma once

#if !defined(__x86_64__) && !defined(__i386__)
#error "X87Extended computes with the x87 unit, which only x86 processors have"
#endif

#include <cmath>
#include <compare>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "failure/failure_point.h"
#include "failure/floating_point_failure.h"
#include "numeric/extended_backend.h"
#include "numeric/extended_format.h"

namespace kat {

// The 80-bit extended format computed by the x87 unit, for x86-64 and 32-bit x86 only: there
// `long double` is this format. ResetFloatingPointUnit (numeric/floating_point_unit_x86.cpp) sets
// the x87 unit's precision control to 64 bits at start-up, so every operation below is one
// correctly rounded operation, to nearest with ties to even.
//
// Overflow, invalid operation and division by zero are failures raised at the operation itself.
// The hardware keeps these exceptions masked and the operators below detect them from their
// operands and result: a masked overflow gives an infinity from finite operands, a masked invalid
// operation gives a NaN from operands that are not NaNs. This keeps each failure exactly at its
// operation (an unmasked x87 exception would only fire at the next x87 instruction). The
// operators, StoreAngle and RoundToInt64 are inlined into their caller's formula, so that each
// operation that fails has a failure address of its own.
//
// The type has no implicit conversions from or to double: a formula can only be computed in the
// extended format, and a double comes out of it only through StoreAngle.
class X87Extended;

// Widen and FromBits take no X87Extended, so they live in a namespace of their own and are brought
// in by numeric/extended.h when this is the program's Extended.
namespace x87 {
constexpr X87Extended Widen(AngleValue angle);
constexpr X87Extended FromBits(ExtendedBits bits);
}  // namespace x87

class X87Extended {
 public:
  constexpr X87Extended() = default;
  constexpr explicit X87Extended(int value) : value_(value) {}

  // Exact: every 64-bit integer fits the 64-bit significand.
  static constexpr X87Extended FromUnsigned(std::uint64_t value) {
    return X87Extended(static_cast<long double>(value));
  }
  static constexpr X87Extended FromSigned(std::int64_t value) {
    return X87Extended(static_cast<long double>(value));
  }
  static constexpr X87Extended Infinity() { return X87Extended(__builtin_huge_vall()); }

  bool IsNegative() const { return std::signbit(value_); }  // the sign bit, so also for -0
  bool IsNaN() const { return std::isnan(value_); }
  bool IsInfinite() const { return std::isinf(value_); }
  bool IsFinite() const { return std::isfinite(value_); }
  X87Extended Abs() const { return X87Extended(std::fabs(value_)); }

  KAT_INLINED_INTO_CALLER friend X87Extended operator+(X87Extended a, X87Extended b) {
    return Checked(a, b, a.value_ + b.value_);
  }
  KAT_INLINED_INTO_CALLER friend X87Extended operator-(X87Extended a, X87Extended b) {
    return Checked(a, b, a.value_ - b.value_);
  }
  KAT_INLINED_INTO_CALLER friend X87Extended operator*(X87Extended a, X87Extended b) {
    return Checked(a, b, a.value_ * b.value_);
  }
  KAT_INLINED_INTO_CALLER friend X87Extended operator/(X87Extended a, X87Extended b) {
    if (b.value_ == 0 && a.value_ != 0 && std::isfinite(a.value_)) {
      RaiseFloatingPointFailure(FloatingPointFault::ZeroDivide);
    }
    return Checked(a, b, a.value_ / b.value_);
  }
  friend constexpr X87Extended operator-(X87Extended a) { return X87Extended(-a.value_); }

  // Numeric comparisons: -0 equals +0, and a NaN is unordered.
  friend bool operator==(X87Extended a, X87Extended b) { return a.value_ == b.value_; }
  friend std::partial_ordering operator<=>(X87Extended a, X87Extended b) {
    return a.value_ <=> b.value_;
  }

  friend constexpr X87Extended x87::Widen(AngleValue angle);
  friend AngleValue StoreAngle(X87Extended x);
  friend X87Extended TruncateTowardZero(X87Extended x);
  friend std::int64_t RoundToInt64(X87Extended x);
  friend ExtendedBits BitsOf(X87Extended x);
  friend constexpr X87Extended x87::FromBits(ExtendedBits bits);

 private:
  constexpr explicit X87Extended(long double value) : value_(value) {}

  KAT_INLINED_INTO_CALLER static X87Extended Checked(X87Extended a, X87Extended b,
                                                     long double result) {
    if (std::isnan(result) && !std::isnan(a.value_) && !std::isnan(b.value_)) {
      RaiseFloatingPointFailure(FloatingPointFault::InvalidOperation);
    }
    if (std::isinf(result) && std::isfinite(a.value_) && std::isfinite(b.value_)) {
      RaiseFloatingPointFailure(FloatingPointFault::Overflow);
    }
    return X87Extended(result);
  }

  long double value_ = 0.0L;
};

static_assert(ExtendedBackend<X87Extended>);

// Exact: every double is an extended value.
constexpr X87Extended x87::Widen(AngleValue angle) {
  return X87Extended(static_cast<long double>(angle.value));
}

// Rounds to the nearest double, ties to even. A finite value beyond the double range raises the
// overflow failure here; an infinity or a NaN is stored as it is.
KAT_INLINED_INTO_CALLER AngleValue StoreAngle(X87Extended x) {
  const auto stored = static_cast<double>(x.value_);
  if (std::isinf(stored) && std::isfinite(x.value_)) {
    RaiseFloatingPointFailure(FloatingPointFault::Overflow);
  }
  return AngleValue{stored};
}

// Rounds to an integer toward zero, keeping the sign (so -0.3 gives -0).
inline X87Extended TruncateTowardZero(X87Extended x) { return X87Extended(std::trunc(x.value_)); }

// Rounds to the nearest signed 64-bit integer, ties to even. A value outside the 64-bit range, or
// a NaN, is an invalid operation. The range is checked before the rounding, which leaves the edge
// at 2^63 - 1/2 described at x87_rules::kIntegerIndefinite (numeric/x87_rules.h).
KAT_INLINED_INTO_CALLER std::int64_t RoundToInt64(X87Extended x) {
  constexpr long double kLimit = 0x1p63L;
  if (!(x.value_ > -kLimit - 1 && x.value_ < kLimit)) {
    RaiseFloatingPointFailure(FloatingPointFault::InvalidOperation);
  }
  return std::llrint(x.value_);
}

// The fields of the encoding. Bytes 0 to 7 of the x87 format hold the significand and bytes 8
// and 9 the sign and the exponent field, in the byte order of x86.
inline ExtendedBits BitsOf(X87Extended x) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &x.value_, sizeof x.value_);
  std::uint64_t significand = 0;
  std::memcpy(&significand, bytes, sizeof significand);
  std::uint16_t sign_and_exponent = 0;
  std::memcpy(&sign_and_exponent, bytes + 8, sizeof sign_and_exponent);
  return FieldsOf(sign_and_exponent, significand);
}

namespace x87 {

// 2^exponent, exactly, by squaring: every power of two of the extended range is a value of the
// format, and no factor goes beyond the result.
constexpr long double PowerOfTwo(int exponent) {
  long double factor = exponent < 0 ? 0.5L : 2.0L;  // 2^(+-1), then 2^(+-2), 2^(+-4) ...
  long double power = 1.0L;
  for (int count = exponent < 0 ? -exponent : exponent; count > 0; count >>= 1) {
    if ((count & 1) != 0) power *= factor;
    if (count > 1) factor *= factor;
  }
  return power;
}

// A normal value from its fields: the significand, an exact 64-bit integer, times a power of two.
constexpr long double NormalValue(ExtendedBits bits) {
  constexpr int kSignificandBits = 64;
  const int exponent = bits.exponent_field - kExtendedExponentBias - (kSignificandBits - 1);
  const long double magnitude = static_cast<long double>(bits.significand) * PowerOfTwo(exponent);
  return bits.negative ? -magnitude : magnitude;
}

}  // namespace x87

// Any encoding, also those that no operation makes (pseudo-denormals, unnormals). A constant
// (a table entry, pi) is computed from its fields when the program is compiled, so that the program
// loads it from its data as it is: a value put together from its bytes at run time is reloaded by
// the processor only slowly. Only normal values can be such constants.
constexpr X87Extended x87::FromBits(ExtendedBits bits) {
  if (std::is_constant_evaluated() && ClassOf(bits) == EncodingClass::Normal) {
    return X87Extended(NormalValue(bits));
  }
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &bits.significand, sizeof bits.significand);
  const std::uint16_t sign_and_exponent = SignAndExponent(bits.negative, bits.exponent_field);
  std::memcpy(bytes + 8, &sign_and_exponent, sizeof sign_and_exponent);
  long double value;
  std::memcpy(&value, bytes, sizeof value);
  return X87Extended(value);
}

}  // namespace kat
