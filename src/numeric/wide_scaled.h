#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "numeric/extended_format.h"
#include "numeric/wide_arithmetic.h"

namespace kat {

// The fast path of the fixed-point texts: the integer N = m * 2^q * 10^P rounded to an integer,
// ties to even (m the 64-bit significand, q the exponent of its last bit), in 128 bits, and its
// decimal digits. It gives the same N as SetScaledMagnitude (big_integer.h) wherever N fits.

// 10^19, the largest power of ten below 2^64; it has bit 63 set, as DivideWide needs.
constexpr std::uint64_t kTenToThe19 = 10'000'000'000'000'000'000U;
constexpr int kTenToThe19Digits = 19;

// N for power 0 to 20 when it is below 10^19 * 2^64, so that its digits split into a 64-bit
// quotient by 10^19 and the remainder; otherwise nothing. A denormal's q is that of the smallest
// exponent field, 1.
std::optional<Wide> WideScaledMagnitude(const ExtendedBits& bits, int power);

// Base^0 to Base^(Count - 1), each below 2^64.
template <std::uint64_t Base, std::size_t Count>
constexpr std::array<std::uint64_t, Count> PowersOf() {
  std::array<std::uint64_t, Count> powers{};
  std::uint64_t power = 1;
  for (std::uint64_t& entry : powers) {
    entry = power;
    power *= Base;
  }
  return powers;
}

namespace digit_count {

// 10^0 to 10^19: a value has more than `index` digits when it reaches kPowersOfTen[index].
constexpr auto kPowersOfTen = PowersOf<10, kTenToThe19Digits + 1>();

// 1233 / 4096 is just above log10(2): (bit width * 1233) >> 12 is the count of digits of a 64-bit
// value, or one less.
constexpr int kLog10Of2Times4096 = 1233;
constexpr int kLog10Of2Shift = 12;

}  // namespace digit_count

// The count of decimal digits of a 64-bit integer, 0 for zero. Without a branch: the estimate from
// the bit width, and one comparison with a power of ten. Inlined: the formatters count the digits
// of every number they write.
inline int DecimalDigitCount(std::uint64_t value) {
  using digit_count::kLog10Of2Shift, digit_count::kLog10Of2Times4096, digit_count::kPowersOfTen;
  const int estimate =
      (static_cast<int>(std::bit_width(value)) * kLog10Of2Times4096) >> kLog10Of2Shift;
  return estimate + (value >= kPowersOfTen[static_cast<std::size_t>(estimate)] ? 1 : 0);
}

// The decimal digits of a WideScaledMagnitude, the lowest first, and zeros beyond them: the 19
// lower digits, N's remainder by 10^19, then the quotient's.
class DigitsOfWide {
 public:
  explicit DigitsOfWide(Wide n) {
    if (n.high == 0) {
      upper_ = n.low / kTenToThe19;
      lower_ = n.low % kTenToThe19;
    } else {
      const QuotientAndRemainder split = DivideWide(n, kTenToThe19);
      upper_ = split.quotient;
      lower_ = split.remainder;
    }
    count_ =
        upper_ != 0 ? kTenToThe19Digits + DecimalDigitCount(upper_) : DecimalDigitCount(lower_);
  }

  // The count of digits without the zeros in front, 0 for zero.
  int Count() const { return count_; }

  char Next() {
    const char digit = static_cast<char>('0' + lower_ % 10);
    lower_ /= 10;
    if (--left_in_lower_ == 0) {
      lower_ = upper_;
      upper_ = 0;
    }
    return digit;
  }

 private:
  std::uint64_t upper_ = 0;
  std::uint64_t lower_ = 0;
  int count_ = 0;
  int left_in_lower_ = kTenToThe19Digits;
};

}  // namespace kat
