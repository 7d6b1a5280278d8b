#pragma once

#include <bit>
#include <cstdint>

// 128-bit unsigned arithmetic on two 64-bit halves, for the software extended backend. Sums,
// differences and shifts are portable C++ with 64-bit integers. The full product and the long
// division come in two implementations that give the same bits: one in 32-bit digits with 64-bit
// integers only, which every processor (32-bit ones included) can compute, and one in 64-bit
// digits with the compiler's 128-bit integer type, where it has one (the 64-bit processors and
// WebAssembly). The end of this file chooses between them.

namespace kat {

struct Wide {
  std::uint64_t high;
  std::uint64_t low;
  constexpr bool operator==(const Wide&) const = default;
};

constexpr bool IsZero(Wide x) { return (x.high | x.low) == 0; }

// a + b modulo 2^128.
constexpr Wide Sum(Wide a, Wide b) {
  const std::uint64_t low = a.low + b.low;
  return Wide{a.high + b.high + (low < a.low ? 1 : 0), low};
}

// a - b, for a >= b.
constexpr Wide Difference(Wide a, Wide b) {
  return Wide{a.high - b.high - (a.low < b.low ? 1 : 0), a.low - b.low};
}

// 0 to 128.
constexpr int CountLeadingZeros(Wide x) {
  return x.high != 0 ? std::countl_zero(x.high) : 64 + std::countl_zero(x.low);
}

// x * 2^count modulo 2^128, for 0 <= count < 128.
constexpr Wide ShiftLeft(Wide x, int count) {
  if (count == 0) return x;
  if (count >= 64) return Wide{x.low << (count - 64), 0};
  return Wide{(x.high << count) | (x.low >> (64 - count)), x.low << count};
}

// 1 if any bit of `lost` is set, else 0.
constexpr std::uint64_t Sticky(std::uint64_t lost) { return lost != 0 ? 1 : 0; }

// Shifts right by any count >= 0, and sets the lowest bit when a one is shifted out ("jamming"),
// so that the result still tells an exact value from one just above it: enough to round it later.
// Always inlined for speed: it sits in the rounding of every sum and product.
[[gnu::always_inline]] constexpr Wide ShiftRightJamming(Wide x, int count) {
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

struct QuotientAndRemainder {
  std::uint64_t quotient;
  std::uint64_t remainder;
  constexpr bool operator==(const QuotientAndRemainder&) const = default;
};

// In 32-bit digits, with 64-bit integers only.
namespace digits32 {

// The full 128-bit product, from four products of 32-bit halves.
constexpr Wide MultiplyFull(std::uint64_t a, std::uint64_t b) {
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

// One 32-bit digit of a long division in base 2^32.
//   d = d1 d0   the divisor, normalized (bit 63 set), in two 32-bit digits
//   u = top, next   the current partial dividend: top < d, and next (below 2^32) the dividend's
//               next digit
// Returns q = floor((top * 2^32 + next) / d), below 2^32, and the remainder.
// 1. Estimate: q = top / d1, at most two above the true digit because d is normalized (and it may
//    reach 2^32).
// 2. Correct: while q * d0 exceeds what the estimate's remainder leaves, lower q by one.
// 3. Remainder: top * 2^32 + next - q * d, computed modulo 2^64 because the true value is < d.
constexpr QuotientAndRemainder DivideDigit(std::uint64_t top, std::uint64_t next, std::uint64_t d) {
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
constexpr QuotientAndRemainder DivideWide(Wide n, std::uint64_t d) {
  const QuotientAndRemainder upper = DivideDigit(n.high, n.low >> 32, d);
  const QuotientAndRemainder lower = DivideDigit(upper.remainder, n.low & 0xFFFFFFFF, d);
  return QuotientAndRemainder{(upper.quotient << 32) | lower.quotient, lower.remainder};
}

}  // namespace digits32

#if defined(__SIZEOF_INT128__)

// In 64-bit digits, with the compiler's 128-bit integer type.
namespace digits64 {

using Unsigned128 = unsigned __int128;

constexpr Unsigned128 Joined(Wide x) { return (Unsigned128{x.high} << 64) | x.low; }

// The full 128-bit product.
constexpr Wide MultiplyFull(std::uint64_t a, std::uint64_t b) {
  const Unsigned128 product = Unsigned128{a} * b;
  return Wide{static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
}

// floor(n / d) and the remainder, for n.high < d, so that the quotient fits 64 bits: one digit of
// a long division in base 2^64. The remainder, below d, is the low half of n - q * d.
constexpr QuotientAndRemainder DivideWide(Wide n, std::uint64_t d) {
  const auto quotient = static_cast<std::uint64_t>(Joined(n) / d);
  return QuotientAndRemainder{quotient, n.low - quotient * d};
}

}  // namespace digits64

using digits64::DivideWide;
using digits64::MultiplyFull;

#else

using digits32::DivideWide;
using digits32::MultiplyFull;

#endif

}  // namespace kat
