#include "numeric/soft_extended.h"

#include <bit>
#include <compare>
#include <cstdint>
#include <limits>

namespace kat {

namespace {

constexpr std::uint64_t kLeadingBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;  // set in a quiet NaN
constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;      // one half, as a 64-bit fraction
constexpr std::uint16_t kSignBit = 0x8000;
constexpr int kBias = kExtendedExponentBias;
constexpr int kSpecialExponent = kExtendedSpecialExponent;

// ---------------------------------------------------------------------------------------------
// 128-bit unsigned arithmetic on two 64-bit halves.

struct Wide {
  std::uint64_t high;
  std::uint64_t low;
};

bool IsZero(Wide x) { return (x.high | x.low) == 0; }

Wide Sum(Wide a, Wide b) {
  const std::uint64_t low = a.low + b.low;
  return Wide{a.high + b.high + (low < a.low ? 1 : 0), low};
}

Wide Difference(Wide a, Wide b) {  // a >= b
  return Wide{a.high - b.high - (a.low < b.low ? 1 : 0), a.low - b.low};
}

int CountLeadingZeros(Wide x) {
  return x.high != 0 ? std::countl_zero(x.high) : 64 + std::countl_zero(x.low);
}

Wide ShiftLeft(Wide x, int count) {  // 0 <= count < 128
  if (count == 0) return x;
  if (count >= 64) return Wide{x.low << (count - 64), 0};
  return Wide{(x.high << count) | (x.low >> (64 - count)), x.low << count};
}

// 1 if any bit of `lost` is set, else 0.
std::uint64_t Sticky(std::uint64_t lost) { return lost != 0 ? 1 : 0; }

// Shifts right, and sets the lowest bit when a one is shifted out ("jamming"), so that the
// result still tells an exact value from one just above it: enough to round it later.
[[gnu::always_inline]] inline Wide ShiftRightJamming(Wide x, int count) {  // 0 <= count
  if (count == 0) return x;
  if (count >= 128) return Wide{0, Sticky(x.high | x.low)};
  if (count >= 64) {
    const int rest = count - 64;
    const std::uint64_t lost = (rest == 0 ? 0 : x.high << (64 - rest)) | x.low;
    return Wide{0, (x.high >> rest) | Sticky(lost)};
  }
  const std::uint64_t lost = x.low << (64 - count);
  return Wide{x.high >> count, (x.high << (64 - count)) | (x.low >> count) | Sticky(lost)};
}

// The full 128-bit product, from four products of 32-bit halves.
Wide MultiplyFull(std::uint64_t a, std::uint64_t b) {
  constexpr std::uint64_t kLow32 = 0xFFFFFFFF;
  const std::uint64_t a_high = a >> 32;
  const std::uint64_t a_low = a & kLow32;
  const std::uint64_t b_high = b >> 32;
  const std::uint64_t b_low = b & kLow32;
  const std::uint64_t low_low = a_low * b_low;
  const std::uint64_t high_low = a_high * b_low;
  const std::uint64_t low_high = a_low * b_high;
  const std::uint64_t high_high = a_high * b_high;
  // The middle column: the two cross products' low halves and the carry out of low_low.
  const std::uint64_t middle = (low_low >> 32) + (high_low & kLow32) + (low_high & kLow32);
  return Wide{high_high + (high_low >> 32) + (low_high >> 32) + (middle >> 32),
              (middle << 32) | (low_low & kLow32)};
}

struct QuotientAndRemainder {
  std::uint64_t quotient;
  std::uint64_t remainder;
};

// One 32-bit digit of a long division in base 2^32.
//   d = d1 d0   the divisor, normalized (bit 63 set), in two 32-bit digits
//   u = top, next   the current partial dividend: top < d, and next the dividend's next digit
// Returns q = floor((top * 2^32 + next) / d), below 2^32, and the remainder.
// 1. Estimate: q = top / d1, at most two above the true digit because d is normalized.
// 2. Correct: while q * d0 exceeds what the estimate's remainder leaves, lower q by one.
// 3. Remainder: top * 2^32 + next - q * d, computed modulo 2^64 because the true value is < d.
QuotientAndRemainder DivideDigit(std::uint64_t top, std::uint64_t next, std::uint64_t d) {
  constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
  const std::uint64_t d1 = d >> 32;
  const std::uint64_t d0 = d & (kBase - 1);
  // 1. Estimate.
  std::uint64_t q = top / d1;
  std::uint64_t r = top - q * d1;
  // 2. Correct.
  while (q >= kBase || q * d0 > ((r << 32) | next)) {
    --q;
    r += d1;
    if (r >= kBase) break;
  }
  // 3. Remainder.
  return QuotientAndRemainder{q, (top << 32) + next - q * d};
}

// floor(n / d) and the remainder, for a normalized d (bit 63 set) and n.high < d, so that the
// quotient fits 64 bits: two digits of a long division in base 2^32.
QuotientAndRemainder DivideWide(Wide n, std::uint64_t d) {
  const QuotientAndRemainder upper = DivideDigit(n.high, n.low >> 32, d);
  const QuotientAndRemainder lower = DivideDigit(upper.remainder, n.low & 0xFFFFFFFF, d);
  return QuotientAndRemainder{(upper.quotient << 32) | lower.quotient, lower.remainder};
}

// ---------------------------------------------------------------------------------------------
// The operands, taken apart.

enum class Kind { Zero, Finite, Infinity, QuietNaN, SignalingNaN, Unsupported };

// For a finite operand: value = significand x 2^(exponent - kBias - 63), with the significand
// normalized (bit 63 set) and the exponent below 1 for a denormal.
struct Unpacked {
  Kind kind;
  bool negative;
  int exponent;
  std::uint64_t significand;
};

// Inlined: the caller then keeps the parts in registers, not in a struct on the stack.
[[gnu::always_inline]] inline Unpacked Unpack(const ExtendedBits& bits) {
  const int field = bits.exponent_field;
  const std::uint64_t s = bits.significand;
  const bool leading = (s & kLeadingBit) != 0;
  if (field == kSpecialExponent) {
    if (!leading) return Unpacked{Kind::Unsupported, bits.negative, field, s};
    if (s == kLeadingBit) return Unpacked{Kind::Infinity, bits.negative, field, s};
    const Kind nan = (s & kQuietBit) != 0 ? Kind::QuietNaN : Kind::SignalingNaN;
    return Unpacked{nan, bits.negative, field, s};
  }
  if (field == 0) {
    // A denormal or a pseudo-denormal: the exponent is that of field 1, the leading bit is not
    // implied. Normalizing it is exact.
    if (s == 0) return Unpacked{Kind::Zero, bits.negative, 0, 0};
    const int shift = std::countl_zero(s);
    return Unpacked{Kind::Finite, bits.negative, 1 - shift, s << shift};
  }
  if (!leading) return Unpacked{Kind::Unsupported, bits.negative, field, s};
  return Unpacked{Kind::Finite, bits.negative, field, s};
}

bool IsNaNKind(Kind kind) { return kind == Kind::QuietNaN || kind == Kind::SignalingNaN; }

// ---------------------------------------------------------------------------------------------
// Making results.

using Fault = soft::Fault;
using Result = soft::Outcome;

std::uint16_t SignAndExponent(bool negative, int field) {
  return static_cast<std::uint16_t>((negative ? kSignBit : 0) | field);
}

Result Zero(bool negative) { return Result{0, SignAndExponent(negative, 0), Fault::None}; }

Result Infinite(bool negative, Fault fault = Fault::None) {
  return Result{kLeadingBit, SignAndExponent(negative, kSpecialExponent), fault};
}

// The default NaN of an invalid operation: negative, quiet, no payload.
Result Indefinite(Fault fault = Fault::None) {
  return Result{kLeadingBit | kQuietBit, SignAndExponent(true, kSpecialExponent), fault};
}

Result Quieted(const Unpacked& nan) {
  return Result{nan.significand | kQuietBit, SignAndExponent(nan.negative, kSpecialExponent),
                Fault::None};
}

// The NaN that an operation with at least one NaN operand gives: a quiet NaN beats a signalling
// one, then the larger significand wins, then the positive sign.
Result PropagatedNaN(const Unpacked& a, const Unpacked& b) {
  if (!IsNaNKind(b.kind)) return Quieted(a);
  if (!IsNaNKind(a.kind)) return Quieted(b);
  if (a.kind != b.kind) return Quieted(a.kind == Kind::QuietNaN ? a : b);
  if (a.significand != b.significand) return Quieted(a.significand > b.significand ? a : b);
  return Quieted(a.negative ? b : a);
}

// Rounds the exact value (high + low / 2^64) x 2^(exponent - kBias - 63) to the format, to
// nearest with ties to even. high is normalized (bit 63 set); low holds the bits below it, with
// its lowest bit set if anything non-zero lies further below.
// A value below the normal range is first shifted to the denormal exponent, then rounded; if
// rounding carries into bit 63 the result is the smallest normal number, field 1. A value beyond
// the range is an infinity and the overflow failure.
Result Rounded(bool negative, int exponent, Wide exact) {
  int field = exponent;
  if (exponent < 1) {
    exact = ShiftRightJamming(exact, 1 - exponent);
    field = 0;
  }
  const bool round_up = exact.low > kHalf || (exact.low == kHalf && (exact.high & 1) != 0);
  std::uint64_t significand = exact.high;
  if (round_up) {
    ++significand;
    if (significand == 0) {  // carried out of bit 63: 2^64 is 2^63 at the next exponent
      significand = kLeadingBit;
      ++field;
    }
  }
  if (field == 0 && (significand & kLeadingBit) != 0) field = 1;  // a denormal rounded up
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
Result SumOfFinite(Unpacked x, Unpacked y) {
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
      exact.high |= kLeadingBit;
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

Result Add(const Unpacked& a, Unpacked b, bool subtract) {
  if (a.kind == Kind::Unsupported || b.kind == Kind::Unsupported) return Indefinite();
  if (IsNaNKind(a.kind) || IsNaNKind(b.kind)) return PropagatedNaN(a, b);
  b.negative = b.negative != subtract;
  if (a.kind == Kind::Infinity || b.kind == Kind::Infinity) {
    if (a.kind == b.kind && a.negative != b.negative) return Indefinite(Fault::InvalidOperation);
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
Result ProductOfFinite(const Unpacked& x, const Unpacked& y, bool negative) {
  Wide product = MultiplyFull(x.significand, y.significand);
  int exponent = x.exponent + y.exponent - kBias + 1;
  if ((product.high & kLeadingBit) == 0) {
    product = ShiftLeft(product, 1);
    --exponent;
  }
  return Rounded(negative, exponent, product);
}

Result Multiply(const Unpacked& a, const Unpacked& b) {
  if (a.kind == Kind::Unsupported || b.kind == Kind::Unsupported) return Indefinite();
  if (IsNaNKind(a.kind) || IsNaNKind(b.kind)) return PropagatedNaN(a, b);
  const bool negative = a.negative != b.negative;
  if (a.kind == Kind::Infinity || b.kind == Kind::Infinity) {
    if (a.kind == Kind::Zero || b.kind == Kind::Zero) {
      return Indefinite(Fault::InvalidOperation);
    }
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
Result QuotientOfFinite(const Unpacked& x, const Unpacked& y, bool negative) {
  // 1. Scale.
  const bool at_least_one = x.significand >= y.significand;
  const Wide dividend =
      at_least_one ? Wide{x.significand >> 1, x.significand << 63} : Wide{x.significand, 0};
  const int exponent = x.exponent - y.exponent + kBias - (at_least_one ? 0 : 1);
  // 2. Divide.
  const QuotientAndRemainder division = DivideWide(dividend, y.significand);
  // 3. Round.
  const std::uint64_t r = division.remainder;
  const std::uint64_t rest = y.significand - r;  // r compared with sy - r: r / sy against 1/2
  std::uint64_t fraction = 0;
  if (r != 0) fraction = r < rest ? 1 : (r == rest ? kHalf : kHalf | 1);
  return Rounded(negative, exponent, Wide{division.quotient, fraction});
}

Result Divide(const Unpacked& a, const Unpacked& b) {
  if (a.kind == Kind::Unsupported || b.kind == Kind::Unsupported) return Indefinite();
  if (IsNaNKind(a.kind) || IsNaNKind(b.kind)) return PropagatedNaN(a, b);
  const bool negative = a.negative != b.negative;
  if (a.kind == Kind::Infinity) {
    if (b.kind == Kind::Infinity) return Indefinite(Fault::InvalidOperation);
    return Infinite(negative);
  }
  if (b.kind == Kind::Infinity) return Zero(negative);
  if (b.kind == Kind::Zero) {
    if (a.kind == Kind::Zero) return Indefinite(Fault::InvalidOperation);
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
  const auto unordered = [](Kind kind) { return kind == Kind::Unsupported || IsNaNKind(kind); };
  if (unordered(a.kind) || unordered(b.kind)) return std::partial_ordering::unordered;
  if (a.kind == Kind::Zero && b.kind == Kind::Zero) return std::partial_ordering::equivalent;
  if (a.negative != b.negative) {
    return a.negative ? std::partial_ordering::less : std::partial_ordering::greater;
  }
  // Of two negative numbers the one of smaller magnitude is the greater.
  return a.negative ? CompareMagnitudes(b, a) : CompareMagnitudes(a, b);
}

// ---------------------------------------------------------------------------------------------
// Conversions.

// Rounds value / 2^count to the nearest integer, ties to even. count >= 1; the result may be
// 2^(64 - count), one past the largest value the shift can give.
std::uint64_t ShiftRightRounding(std::uint64_t value, int count) {
  if (count > 64) return 0;  // below one half
  const std::uint64_t kept = count == 64 ? 0 : value >> count;
  const std::uint64_t lost = count == 64 ? value : value << (64 - count);  // as a 64-bit fraction
  const bool round_up = lost > kHalf || (lost == kHalf && (kept & 1) != 0);
  return kept + (round_up ? 1 : 0);
}

Result Truncated(const Unpacked& x) {
  switch (x.kind) {
    case Kind::Unsupported:
      return Indefinite();
    case Kind::QuietNaN:
    case Kind::SignalingNaN:
      return Quieted(x);
    case Kind::Zero:
    case Kind::Infinity:
      return Result{x.significand, SignAndExponent(x.negative, x.exponent), Fault::None};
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
soft::DoubleOutcome NearestDouble(const Unpacked& x) {
  constexpr int kDoubleBias = 1023;
  constexpr int kFractionBits = 52;
  constexpr int kDroppedBits = 63 - kFractionBits;  // 11 bits of the significand go
  constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << kFractionBits) - 1;
  constexpr std::uint64_t kDoubleInfinity = std::uint64_t{0x7FF} << kFractionBits;
  constexpr std::uint64_t kDoubleQuietBit = std::uint64_t{1} << (kFractionBits - 1);
  const std::uint64_t sign = x.negative ? std::uint64_t{1} << 63 : 0;
  switch (x.kind) {
    case Kind::Unsupported:  // the double's indefinite NaN
      return soft::DoubleOutcome{(std::uint64_t{1} << 63) | kDoubleInfinity | kDoubleQuietBit,
                                 Fault::None};
    case Kind::QuietNaN:
    case Kind::SignalingNaN:  // quieted, keeping the upper payload bits
      return soft::DoubleOutcome{sign | kDoubleInfinity | kDoubleQuietBit |
                                     ((x.significand >> kDroppedBits) & kFractionMask),
                                 Fault::None};
    case Kind::Infinity:
      return soft::DoubleOutcome{sign | kDoubleInfinity, Fault::None};
    case Kind::Zero:
      return soft::DoubleOutcome{sign, Fault::None};
    case Kind::Finite:
      break;
  }
  // The double's biased exponent; below 1 the value is a double subnormal, shifted further.
  const int exponent = x.exponent - kBias + kDoubleBias;
  const soft::DoubleOutcome overflow{sign | kDoubleInfinity, Fault::Overflow};
  if (exponent >= 0x7FF) return overflow;  // beyond the range before rounding
  const int extra_shift = exponent < 1 ? 1 - exponent : 0;
  // With the leading bit: rounding may carry into the exponent, which the addition below does.
  const std::uint64_t rounded = ShiftRightRounding(x.significand, kDroppedBits + extra_shift);
  const std::uint64_t biased =
      exponent < 1 ? rounded
                   : rounded + (static_cast<std::uint64_t>(exponent - 1) << kFractionBits);
  if (biased >= kDoubleInfinity) return overflow;  // rounded up past the largest double
  return soft::DoubleOutcome{sign | biased, Fault::None};
}

// The nearest 64-bit integer, ties to even. Invalid outside [-2^63, 2^63) and for NaNs,
// infinities and unsupported encodings. A value just below 2^63 that rounds up to 2^63 passes the
// range check but not the conversion, which then gives the integer indefinite, -2^63.
soft::IntegerOutcome NearestInteger(const Unpacked& x) {
  constexpr std::int64_t kIntegerIndefinite = std::numeric_limits<std::int64_t>::min();
  if (x.kind == Kind::Zero) return soft::IntegerOutcome{0, Fault::None};
  if (x.kind != Kind::Finite) {
    return soft::IntegerOutcome{kIntegerIndefinite, Fault::InvalidOperation};
  }
  const int fraction_bits = kBias + 63 - x.exponent;
  if (fraction_bits <= 0) {
    // At least 2^63: only -2^63 itself fits.
    const bool fits = x.negative && fraction_bits == 0 && x.significand == kLeadingBit;
    return soft::IntegerOutcome{kIntegerIndefinite, fits ? Fault::None : Fault::InvalidOperation};
  }
  const std::uint64_t magnitude = ShiftRightRounding(x.significand, fraction_bits);
  if (magnitude >= kLeadingBit) return soft::IntegerOutcome{kIntegerIndefinite, Fault::None};
  const auto value = static_cast<std::int64_t>(magnitude);
  return soft::IntegerOutcome{x.negative ? -value : value, Fault::None};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The cores that the inline operators call, and the functions without a failure.

namespace soft {

Outcome AddCore(SoftExtended a, SoftExtended b, bool subtract) {
  return Add(Unpack(BitsOf(a)), Unpack(BitsOf(b)), subtract);
}

Outcome MultiplyCore(SoftExtended a, SoftExtended b) {
  return Multiply(Unpack(BitsOf(a)), Unpack(BitsOf(b)));
}

Outcome DivideCore(SoftExtended a, SoftExtended b) {
  return Divide(Unpack(BitsOf(a)), Unpack(BitsOf(b)));
}

DoubleOutcome StoreAngleCore(SoftExtended x) { return NearestDouble(Unpack(BitsOf(x))); }

IntegerOutcome RoundToInt64Core(SoftExtended x) { return NearestInteger(Unpack(BitsOf(x))); }

}  // namespace soft

SoftExtended TruncateTowardZero(SoftExtended x) {
  const Result r = Truncated(Unpack(BitsOf(x)));
  return {r.sign_and_exponent, r.significand};
}

bool operator==(SoftExtended a, SoftExtended b) {
  return Compare(Unpack(BitsOf(a)), Unpack(BitsOf(b))) == std::partial_ordering::equivalent;
}

std::partial_ordering operator<=>(SoftExtended a, SoftExtended b) {
  return Compare(Unpack(BitsOf(a)), Unpack(BitsOf(b)));
}

}  // namespace kat
