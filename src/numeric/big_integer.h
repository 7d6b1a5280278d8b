#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "numeric/extended_format.h"

namespace kat {

// The exact integers of the fixed-point texts: an extended value's magnitude m * 2^q (m the 64-bit
// significand, q the exponent of its last bit) times a factor of at most 2^kMaxScaleBits, rounded
// to an integer, and its decimal digits.

constexpr int kBigIntegerLimbBits = 32;
// The most bits that a scale adds to m: 3600 * 10^20 < 2^79 (the seconds of a degree, times the
// most decimals).
constexpr int kMaxScaleBits = 79;
constexpr int kExtendedSignificandBits = 64;
// q of the largest finite values: the largest exponent field, less the bias and the 63 bits of m
// behind its leading bit.
constexpr int kHighestLastBitExponent =
    kExtendedSpecialExponent - 1 - kExtendedExponentBias - (kExtendedSignificandBits - 1);
// The limbs of the largest integer, m * 2^kMaxScaleBits * 2^q, and one more that a shift clears
// above them.
constexpr int kMaxBigIntegerLimbs =
    (kExtendedSignificandBits + kMaxScaleBits + kHighestLastBitExponent + kBigIntegerLimbBits - 1) /
        kBigIntegerLimbBits +
    1;

// A non-negative integer in base 2^32, the lowest limb first. The first `count` limbs are in use,
// and the highest of them is not 0 (zero has none).
struct BigInteger {
  std::array<std::uint32_t, kMaxBigIntegerLimbs> limbs;
  int count = 0;
};

// q of a finite value's bits; a denormal's is that of the smallest exponent field, 1.
constexpr int LastBitExponent(const ExtendedBits& bits) {
  const int field = bits.exponent_field == 0 ? 1 : bits.exponent_field;
  return field - kExtendedExponentBias - (kExtendedSignificandBits - 1);
}

// n = m * 2^q * scale * 10^power rounded to an integer, ties to even, where m and q are those of a
// finite value's bits (its sign is left aside), scale * 10^power is below 2^kMaxScaleBits and power
// is 0 to 20.
void SetScaledMagnitude(BigInteger& n, const ExtendedBits& bits, std::uint32_t scale, int power);

// floor(n / divisor) in n (divisor not 0), and the remainder returned.
std::uint32_t DivideBy(BigInteger& n, std::uint32_t divisor);

// The decimal digits of a number in groups of nine, the lowest group first.
constexpr std::uint32_t kDecimalGroupUnit = 1'000'000'000;  // 10^9
constexpr int kDecimalGroupDigits = 9;
// 10^9 > 2^29: each group but the highest takes more than 29 of the integer's bits.
constexpr int kBitsPerDecimalGroup = 29;
constexpr int kMaxDecimalGroups =
    kMaxBigIntegerLimbs * kBigIntegerLimbBits / kBitsPerDecimalGroup + 1;

// The decimal digits of a number, the lowest first, and zeros beyond them.
class DigitsFromLowest {
 public:
  // Takes the groups of n apart, which leaves n 0.
  explicit DigitsFromLowest(BigInteger& n) {
    while (n.count > 0) {
      groups_[static_cast<std::size_t>(group_count_++)] = DivideBy(n, kDecimalGroupUnit);
    }
  }

  // The count of digits without the zeros in front, 0 for zero.
  int Count() const {
    if (group_count_ == 0) return 0;
    int count = (group_count_ - 1) * kDecimalGroupDigits;
    for (std::uint32_t top = groups_[static_cast<std::size_t>(group_count_ - 1)]; top != 0;
         top /= 10) {
      ++count;
    }
    return count;
  }

  char Next() {
    if (left_in_group_ == 0) {
      current_ = next_group_ < group_count_ ? groups_[static_cast<std::size_t>(next_group_++)] : 0;
      left_in_group_ = kDecimalGroupDigits;
    }
    --left_in_group_;
    const char digit = static_cast<char>('0' + current_ % 10);
    current_ /= 10;
    return digit;
  }

 private:
  std::array<std::uint32_t, kMaxDecimalGroups> groups_;
  int group_count_ = 0;
  int next_group_ = 0;
  std::uint32_t current_ = 0;
  int left_in_group_ = 0;
};

}  // namespace kat
