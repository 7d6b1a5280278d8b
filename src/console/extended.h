#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include "failure/floating_point_failure.h"

// The 80-bit extended format: a sign, a 15-bit exponent (bias 16383) and a 64-bit significand with
// an explicit leading bit. On x86-64 `long double` is this format; the precision control of the
// x87 is set to 64 bits at start-up, so every operation below is one correctly rounded operation,
// to nearest with ties to even.
//
// Overflow, invalid operation and division by zero are failures raised at the operation itself.
// The hardware keeps these exceptions masked and the operators below detect them from their
// operands and result: a masked overflow gives an infinity from finite operands, a masked invalid
// operation gives a NaN from operands that are not NaNs. This keeps each failure exactly at its
// operation (an unmasked x87 exception would only fire at the next x87 instruction).
//
// The type has no implicit conversions from or to double: a formula can only be computed in the
// extended format, and a double comes out of it only through StoreAngle.
class Extended {
 public:
  constexpr Extended() = default;
  constexpr explicit Extended(long double value) : value_(value) {}
  constexpr explicit Extended(int value) : value_(value) {}

  constexpr long double Value() const { return value_; }

  friend Extended operator+(Extended a, Extended b) { return Checked(a, b, a.value_ + b.value_); }
  friend Extended operator-(Extended a, Extended b) { return Checked(a, b, a.value_ - b.value_); }
  friend Extended operator*(Extended a, Extended b) { return Checked(a, b, a.value_ * b.value_); }
  friend Extended operator/(Extended a, Extended b) {
    if (b.value_ == 0 && a.value_ != 0 && std::isfinite(a.value_)) {
      RaiseFloatingPointFailure(FloatingPointFault::ZeroDivide);
    }
    return Checked(a, b, a.value_ / b.value_);
  }
  friend constexpr Extended operator-(Extended a) { return Extended(-a.value_); }

 private:
  static Extended Checked(Extended a, Extended b, long double result) {
    if (std::isnan(result) && !std::isnan(a.value_) && !std::isnan(b.value_)) {
      RaiseFloatingPointFailure(FloatingPointFault::InvalidOperation);
    }
    if (std::isinf(result) && std::isfinite(a.value_) && std::isfinite(b.value_)) {
      RaiseFloatingPointFailure(FloatingPointFault::Overflow);
    }
    return Extended(result);
  }

  long double value_ = 0.0L;
};

// An angle quantity held as an IEEE 754 double. It has no arithmetic of its own: it is widened to
// Extended (exactly) to compute with, and made only by StoreAngle.
struct AngleValue {
  double value = 0.0;
};

constexpr Extended Widen(AngleValue angle) {
  return Extended(static_cast<long double>(angle.value));
}

// Rounds to the nearest double, ties to even. A finite value beyond the double range raises the
// overflow failure here; an infinity or a NaN is stored as it is.
inline AngleValue StoreAngle(Extended x) {
  const auto stored = static_cast<double>(x.Value());
  if (std::isinf(stored) && std::isfinite(x.Value())) {
    RaiseFloatingPointFailure(FloatingPointFault::Overflow);
  }
  return AngleValue{stored};
}

// Rounds to an integer toward zero, keeping the sign (so -0.3 gives -0).
inline Extended TruncateTowardZero(Extended x) { return Extended(std::trunc(x.Value())); }

// Rounds to the nearest signed 64-bit integer, ties to even. A value outside the 64-bit range, or
// a NaN, is an invalid operation.
inline std::int64_t RoundToInt64(Extended x) {
  constexpr long double kLimit = 0x1p63L;
  if (!(x.Value() > -kLimit - 1 && x.Value() < kLimit)) {
    RaiseFloatingPointFailure(FloatingPointFault::InvalidOperation);
  }
  return std::llrint(x.Value());
}

// The fields of the 80-bit encoding, for code that looks at the representation itself.
struct ExtendedBits {
  bool negative;
  std::uint16_t exponent_field;  // 0 to 32767; 32767 marks infinities and NaNs
  std::uint64_t significand;     // bit 63 is the explicit leading bit
};

constexpr int kExtendedExponentBias = 16383;
constexpr std::uint16_t kExtendedSpecialExponent = 0x7FFF;

inline ExtendedBits BitsOf(Extended x) {
  unsigned char bytes[sizeof(long double)];
  const long double value = x.Value();
  std::memcpy(bytes, &value, sizeof value);
  ExtendedBits bits{};
  std::memcpy(&bits.significand, bytes, sizeof bits.significand);
  std::uint16_t sign_and_exponent = 0;
  std::memcpy(&sign_and_exponent, bytes + 8, sizeof sign_and_exponent);
  bits.negative = (sign_and_exponent & 0x8000) != 0;
  bits.exponent_field = sign_and_exponent & 0x7FFF;
  return bits;
}

inline Extended FromBits(ExtendedBits bits) {
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &bits.significand, sizeof bits.significand);
  const auto sign_and_exponent =
      static_cast<std::uint16_t>((bits.negative ? 0x8000 : 0) | (bits.exponent_field & 0x7FFF));
  std::memcpy(bytes + 8, &sign_and_exponent, sizeof sign_and_exponent);
  long double value;
  std::memcpy(&value, bytes, sizeof value);
  return Extended(value);
}
