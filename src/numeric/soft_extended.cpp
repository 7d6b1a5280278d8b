#include "numeric/soft_extended.h"

#include <bit>
#include <compare>
#include <cstdint>

#include "numeric/wide_arithmetic.h"
#include "numeric/x87_rules.h"

namespace kat {

namespace {

constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;  // one half, as a 64-bit fraction
constexpr int kBias = kExtendedExponentBias;
constexpr int kSpecialExponent = kExtendedSpecialExponent;

using Fault = FloatingPointFault;
using Result = soft::Outcome;

// ---------------------------------------------------------------------------------------------
// The operands, taken apart.

// The arithmetic's view of an encoding's class: a finite non-zero value is one kind, however it
// is encoded.
enum class Kind { Zero, Finite, Infinity, NaN, Unsupported };

// For a finite operand: value = significand x 2^(exponent - kBias - 63), with the significand
// normalized (bit 63 set) and the exponent below 1 for a denormal. Any other operand keeps its
// exponent field and significand.
struct Unpacked {
  Kind kind;
  bool negative;
  int exponent;
  std::uint64_t significand;
};

// Inlined: the caller then keeps the parts in registers, not in a struct on the stack.
[[gnu::always_inline]] inline Unpacked Unpack(const ExtendedBits& bits) {
  const std::uint64_t s = bits.significand;
  Kind kind = Kind::Unsupported;
  switch (ClassOf(bits)) {
    case EncodingClass::Zero:
      return Unpacked{Kind::Zero, bits.negative, 0, 0};
    case EncodingClass::Denormal:
    case EncodingClass::PseudoDenormal: {
      // The exponent is that of field 1, the leading bit is not implied. Normalizing it is exact.
      const int shift = std::countl_zero(s);
      return Unpacked{Kind::Finite, bits.negative, 1 - shift, s << shift};
    }
    case EncodingClass::Normal:
      kind = Kind::Finite;
      break;
    case EncodingClass::Infinity:
      kind = Kind::Infinity;
      break;
    case EncodingClass::QuietNaN:
    case EncodingClass::SignalingNaN:
      kind = Kind::NaN;
      break;
    case EncodingClass::Unsupported:
      break;
  }
  return Unpacked{kind, bits.negative, bits.exponent_field, s};
}

Unpacked NormalUnpacked(const ExtendedBits& bits) {
  return Unpacked{Kind::Finite, bits.negative, bits.exponent_field, bits.significand};
}

// NaNs and unsupported encodings: the operands that x87_rules decides on.
bool IsUnordered(Kind kind) { return kind == Kind::NaN || kind == Kind::Unsupported; }

// ---------------------------------------------------------------------------------------------
// Making results.

Result Encoded(const ExtendedBits& bits, Fault fault = Fault::None) {
  return Result{bits.significand, SignAndExponent(bits.negative, bits.exponent_field), fault};
}

Result Zero(bool negative) { return Result{0, SignAndExponent(negative, 0), Fault::None}; }

Result Infinite(bool negative, Fault fault = Fault::None) {
  return Result{kExtendedLeadingBit, SignAndExponent(negative, kSpecialExponent), fault};
}

// A NaN from operands that are not NaNs.
Result InvalidOperation() { return Encoded(x87_rules::kIndefiniteNaN, Fault::InvalidOperation); }

// An arithmetic operation on operands of any class: the x87 rule for NaN and unsupported
// operands, else `operation` on the operands taken apart.
template <class Operation>
[[gnu::always_inline]] inline Result Arithmetic(SoftExtended a, SoftExtended b,
                                                Operation operation) {
  const ExtendedBits a_bits = BitsOf(a);
  const ExtendedBits b_bits = BitsOf(b);
  const Unpacked x = Unpack(a_bits);
  const Unpacked y = Unpack(b_bits);
  if (IsUnordered(x.kind) || IsUnordered(y.kind)) {
    return Encoded(x87_rules::NaNOperandResult(a_bits, b_bits));
  }
  return operation(x, y);
}

// Rounds the exact value (high + low / 2^64) x 2^(exponent - kBias - 63) to the format, to
// nearest with ties to even. high is normalized (bit 63 set); low holds the bits below it, with
// its lowest bit set if anything non-zero lies further below.
// A value below the normal range is first shifted to the denormal exponent, then rounded; if
// rounding carries into bit 63 the result is the smallest normal number, field 1. A value beyond
// the range is an infinity and the overflow failure.
[[gnu::always_inline]] inline Result Rounded(bool negative, int exponent, Wide exact) {
  int field = exponent;
  if (exponent < 1) {
    exact = ShiftRightJamming(exact, 1 - exponent);
    field = 0;
  }
  // Up when low is above one half, or at one half with high odd: one comparison, no branch that
  // the processor would mispredict on random bits.
  const std::uint64_t round_up = exact.low > kHalf - (exact.high & 1) ? 1 : 0;
  std::uint64_t significand = exact.high + round_up;
  // Only a normal high (bit 63 set) comes to 0, by a carry out of bit 63: 2^64 is 2^63 at the next
  // exponent. (A denormal's high is below 2^63 after its shift.)
  if (significand == 0 && field != 0) {
    significand = kExtendedLeadingBit;
    ++field;
  }
  if (field == 0 && (significand & kExtendedLeadingBit) != 0) field = 1;  // a denormal rounded up
  if (field >= kSpecialExponent) return Infinite(negative, Fault::Overflow);
  return Result{significand, SignAndExponent(negative, field), Fault::None};
}

// A finite operand as it is, in its canonical encoding (a pseudo-denormal becomes field 1).
Result Canonical(const Unpacked& x) {
  return Rounded(x.negative, x.exponent, Wide{x.significand, 0});
}

// ---------------------------------------------------------------------------------------------
// Addition.

// x + y for finite non-zero operands.
// 1. Order: x is the operand of larger magnitude.
// 2. Align: y's significand shifted right by the difference of the exponents, jamming.
// 3. Add or subtract the magnitudes; normalize the sum (a carry) or the difference (a
//    cancellation: only when the exponents differ by at most one, so nothing was jammed).
// 4. Round. An exact zero difference is +0 (rounding to nearest).
[[gnu::always_inline]] inline Result SumOfFinite(Unpacked x, Unpacked y) {
  // 1. Order.
  if (y.exponent > x.exponent || (y.exponent == x.exponent && y.significand > x.significand)) {
    const Unpacked larger = y;
    y = x;
    x = larger;
  }
  // 2. Align.
  const Wide big{x.significand, 0};
  const Wide small = ShiftRightJamming(Wide{y.significand, 0}, x.exponent - y.exponent);
  int exponent = x.exponent;
  // 3. Add or subtract.
  Wide exact{};
  if (x.negative == y.negative) {
    exact = Sum(big, small);
    // A carry out of bit 127 shows as a high half that wrapped below big's: small.high plus the
    // carry from the low halves stays below 2^64 (small.high < 2^63 unless nothing was shifted).
    if (exact.high < big.high) {
      exact = ShiftRightJamming(exact, 1);
      exact.high |= kExtendedLeadingBit;
      ++exponent;
    }
  } else {
    exact = Difference(big, small);
    if (IsZero(exact)) return Zero(false);
    const int shift = CountLeadingZeros(exact);
    exact = ShiftLeft(exact, shift);
    exponent -= shift;
  }
  // 4. Round.
  return Rounded(x.negative, exponent, exact);
}

// a + b, or a - b, for operands that are neither NaNs nor unsupported.
Result Add(const Unpacked& a, Unpacked b, bool subtract) {
  b.negative = b.negative != subtract;
  if (a.kind == Kind::Infinity || b.kind == Kind::Infinity) {
    if (a.kind == b.kind && a.negative != b.negative) return InvalidOperation();
    return Infinite(a.kind == Kind::Infinity ? a.negative : b.negative);
  }
  if (a.kind == Kind::Zero && b.kind == Kind::Zero) return Zero(a.negative && b.negative);
  if (b.kind == Kind::Zero) return Canonical(a);
  if (a.kind == Kind::Zero) return Canonical(b);
  return SumOfFinite(a, b);
}

// ---------------------------------------------------------------------------------------------
// Multiplication and division.

// x * y for finite non-zero operands: the 128-bit product of the significands lies in
// [2^126, 2^128); normalized to bit 127, its upper half is the significand before rounding.
[[gnu::always_inline]] inline Result ProductOfFinite(const Unpacked& x, const Unpacked& y,
                                                     bool negative) {
  Wide product = MultiplyFull(x.significand, y.significand);
  int exponent = x.exponent + y.exponent - kBias + 1;
  if ((product.high & kExtendedLeadingBit) == 0) {
    product = ShiftLeft(product, 1);
    --exponent;
  }
  return Rounded(negative, exponent, product);
}

// a * b for operands that are neither NaNs nor unsupported.
Result Multiply(const Unpacked& a, const Unpacked& b) {
  const bool negative = a.negative != b.negative;
  if (a.kind == Kind::Infinity || b.kind == Kind::Infinity) {
    if (a.kind == Kind::Zero || b.kind == Kind::Zero) return InvalidOperation();
    return Infinite(negative);
  }
  if (a.kind == Kind::Zero || b.kind == Kind::Zero) return Zero(negative);
  return ProductOfFinite(a, b, negative);
}

// x / y for finite non-zero operands.
//   sx, sy   the normalized significands; the quotient sx / sy lies in (1/2, 2)
// 1. Scale the dividend so that the 64-bit quotient has bit 63 set: sx x 2^63 when sx >= sy
//    (quotient in [1, 2)), else sx x 2^64 (quotient in (1/2, 1)).
// 2. Divide: q and the remainder r < sy.
// 3. Round: the fraction r / sy below q is only compared with one half, so it is passed on as 0
//    (exact), just above 0, one half, or just above one half.
[[gnu::always_inline]] inline Result QuotientOfFinite(const Unpacked& x, const Unpacked& y,
                                                      bool negative) {
  // 1. Scale.
  //    Computed without a branch: the comparison goes either way on random operands.
  const std::uint64_t at_least_one = x.significand >= y.significand ? 1 : 0;
  const Wide dividend{x.significand >> at_least_one, (x.significand << 63) & (0 - at_least_one)};
  const int exponent = x.exponent - y.exponent + kBias - 1 + static_cast<int>(at_least_one);
  // 2. Divide.
  const QuotientAndRemainder division = DivideWide(dividend, y.significand);
  // 3. Round.
  const std::uint64_t r = division.remainder;
  const std::uint64_t rest = y.significand - r;  // r compared with sy - r: r / sy against 1/2
  // Without a branch: the half bit when r >= sy - r, the bit below when r is neither 0 nor sy - r.
  const std::uint64_t fraction = (r >= rest ? kHalf : 0) | (r != 0 && r != rest ? 1 : 0);
  return Rounded(negative, exponent, Wide{division.quotient, fraction});
}

// a / b for operands that are neither NaNs nor unsupported.
Result Divide(const Unpacked& a, const Unpacked& b) {
  const bool negative = a.negative != b.negative;
  if (a.kind == Kind::Infinity) {
    if (b.kind == Kind::Infinity) return InvalidOperation();
    return Infinite(negative);
  }
  if (b.kind == Kind::Infinity) return Zero(negative);
  if (b.kind == Kind::Zero) {
    if (a.kind == Kind::Zero) return InvalidOperation();
    return Infinite(negative, Fault::ZeroDivide);
  }
  if (a.kind == Kind::Zero) return Zero(negative);
  return QuotientOfFinite(a, b, negative);
}

// ---------------------------------------------------------------------------------------------
// Comparison.

// The order of the magnitudes of two ordered operands (not NaNs, not unsupported).
std::strong_ordering CompareMagnitudes(const Unpacked& a, const Unpacked& b) {
  const auto rank = [](Kind kind) { return kind == Kind::Zero ? 0 : kind == Kind::Finite ? 1 : 2; };
  if (rank(a.kind) != rank(b.kind)) return rank(a.kind) <=> rank(b.kind);
  if (a.kind != Kind::Finite) return std::strong_ordering::equal;
  if (a.exponent != b.exponent) return a.exponent <=> b.exponent;
  return a.significand <=> b.significand;
}

std::partial_ordering Compare(const Unpacked& a, const Unpacked& b) {
  if (IsUnordered(a.kind) || IsUnordered(b.kind)) return std::partial_ordering::unordered;
  if (a.kind == Kind::Zero && b.kind == Kind::Zero) return std::partial_ordering::equivalent;
  if (a.negative != b.negative) {
    return a.negative ? std::partial_ordering::less : std::partial_ordering::greater;
  }
  // Of two negative numbers the one of smaller magnitude is the greater.
  return a.negative ? CompareMagnitudes(b, a) : CompareMagnitudes(a, b);
}

// ---------------------------------------------------------------------------------------------
// Conversions.

using soft::ShiftRightRounding;

Result Truncated(const ExtendedBits& bits) {
  const Unpacked x = Unpack(bits);
  switch (x.kind) {
    case Kind::NaN:
    case Kind::Unsupported:
      return Encoded(x87_rules::NaNOperandResult(bits));
    case Kind::Zero:
    case Kind::Infinity:
      return Encoded(bits);
    case Kind::Finite:
      break;
  }
  const int fraction_bits = kBias + 63 - x.exponent;
  if (fraction_bits > 63) return Zero(x.negative);  // below one
  if (fraction_bits <= 0) return Canonical(x);      // already an integer
  const std::uint64_t integer_mask = ~((std::uint64_t{1} << fraction_bits) - 1);
  return Result{x.significand & integer_mask, SignAndExponent(x.negative, x.exponent), Fault::None};
}

// The nearest double, ties to even, with the double's subnormals; an overflow gives an infinity.
soft::DoubleOutcome NearestDouble(const ExtendedBits& bits) {
  const Unpacked x = Unpack(bits);
  const std::uint64_t sign = x.negative ? kDoubleSignBit : 0;
  switch (x.kind) {
    case Kind::NaN:
    case Kind::Unsupported:
      return soft::DoubleOutcome{x87_rules::StoredNaN(bits), Fault::None};
    case Kind::Infinity:
      return soft::DoubleOutcome{sign | kDoubleInfinityBits, Fault::None};
    case Kind::Zero:
      return soft::DoubleOutcome{sign, Fault::None};
    case Kind::Finite:
      break;
  }
  // The double's biased exponent; below 1 the value is a double subnormal, shifted further.
  const int exponent = x.exponent - kBias + kDoubleExponentBias;
  const soft::DoubleOutcome overflow{sign | kDoubleInfinityBits, Fault::Overflow};
  if (exponent >= kDoubleSpecialExponent) return overflow;  // beyond the range before rounding
  const int extra_shift = exponent < 1 ? 1 - exponent : 0;
  // With the leading bit: rounding may carry into the exponent, which the addition below does.
  const std::uint64_t rounded =
      ShiftRightRounding(x.significand, kDoubleToExtendedShift + extra_shift);
  const std::uint64_t biased =
      exponent < 1 ? rounded
                   : rounded + (static_cast<std::uint64_t>(exponent - 1) << kDoubleFractionBits);
  if (biased >= kDoubleInfinityBits) return overflow;  // rounded up past the largest double
  return soft::DoubleOutcome{sign | biased, Fault::None};
}

// The nearest 64-bit integer, ties to even. Invalid outside [-2^63, 2^63) and for NaNs,
// infinities and unsupported encodings, with the edge at x87_rules::kIntegerIndefinite.
soft::IntegerOutcome NearestInteger(const Unpacked& x) {
  constexpr std::int64_t kIndefinite = x87_rules::kIntegerIndefinite;
  if (x.kind == Kind::Zero) return soft::IntegerOutcome{0, Fault::None};
  if (x.kind != Kind::Finite) return soft::IntegerOutcome{kIndefinite, Fault::InvalidOperation};
  const int fraction_bits = kBias + 63 - x.exponent;
  if (fraction_bits <= 0) {
    // At least 2^63: only -2^63 itself fits.
    const bool fits = x.negative && fraction_bits == 0 && x.significand == kExtendedLeadingBit;
    return soft::IntegerOutcome{kIndefinite, fits ? Fault::None : Fault::InvalidOperation};
  }
  const std::uint64_t magnitude = ShiftRightRounding(x.significand, fraction_bits);
  // Rounded up to 2^63 from just below it: past the range check, and no failure.
  if (magnitude >= kExtendedLeadingBit) return soft::IntegerOutcome{kIndefinite, Fault::None};
  const auto value = static_cast<std::int64_t>(magnitude);
  return soft::IntegerOutcome{x.negative ? -value : value, Fault::None};
}

// ---------------------------------------------------------------------------------------------
// The general way, for operands of any class.

[[gnu::noinline]] Result SumOfAny(SoftExtended a, SoftExtended b, bool subtract) {
  return Arithmetic(
      a, b, [subtract](const Unpacked& x, const Unpacked& y) { return Add(x, y, subtract); });
}

[[gnu::noinline]] Result ProductOfAny(SoftExtended a, SoftExtended b) {
  return Arithmetic(a, b, Multiply);
}

[[gnu::noinline]] Result QuotientOfAny(SoftExtended a, SoftExtended b) {
  return Arithmetic(a, b, Divide);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The cores that the inline operators call, and the functions without a failure.

namespace soft {

// Each core computes two normal numbers, the common operands, straight away: no taking apart by
// class. Any other operands take the general way, out of line.

Outcome AddCore(SoftExtended a, SoftExtended b, bool subtract) {
  const ExtendedBits a_bits = BitsOf(a);
  const ExtendedBits b_bits = BitsOf(b);
  if (!IsNormal(a_bits) || !IsNormal(b_bits)) return SumOfAny(a, b, subtract);
  Unpacked y = NormalUnpacked(b_bits);
  y.negative = y.negative != subtract;
  return SumOfFinite(NormalUnpacked(a_bits), y);
}

Outcome MultiplyCore(SoftExtended a, SoftExtended b) {
  const ExtendedBits a_bits = BitsOf(a);
  const ExtendedBits b_bits = BitsOf(b);
  if (!IsNormal(a_bits) || !IsNormal(b_bits)) return ProductOfAny(a, b);
  return ProductOfFinite(NormalUnpacked(a_bits), NormalUnpacked(b_bits),
                         a_bits.negative != b_bits.negative);
}

Outcome DivideCore(SoftExtended a, SoftExtended b) {
  const ExtendedBits a_bits = BitsOf(a);
  const ExtendedBits b_bits = BitsOf(b);
  if (!IsNormal(a_bits) || !IsNormal(b_bits)) return QuotientOfAny(a, b);
  return QuotientOfFinite(NormalUnpacked(a_bits), NormalUnpacked(b_bits),
                          a_bits.negative != b_bits.negative);
}

DoubleOutcome StoreAngleCore(SoftExtended x) { return NearestDouble(BitsOf(x)); }

IntegerOutcome RoundToInt64Core(SoftExtended x) { return NearestInteger(Unpack(BitsOf(x))); }

std::partial_ordering CompareCore(SoftExtended a, SoftExtended b) {
  return Compare(Unpack(BitsOf(a)), Unpack(BitsOf(b)));
}

}  // namespace soft

SoftExtended TruncateTowardZero(SoftExtended x) {
  const Result r = Truncated(BitsOf(x));
  return {r.sign_and_exponent, r.significand};
}

}  // namespace kat
