// The exact fixed-point text of an extended value x = m * 2^q (m the 64-bit significand, q the
// exponent of its last bit) with P decimals: the integer N = m * 2^q * 10^P rounded to an integer,
// ties to even, in binary limbs, then its decimal digits, of which the last P are the decimals.
#include "numeric/format_fixed.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace kat {

namespace {

constexpr int kLimbBits = 32;
constexpr int kSignificandBits = 64;
// 10^20 < 2^67: the most bits that the decimals add to m.
constexpr int kPrecisionBits = 67;
// q of the largest finite values: the largest exponent field, less the bias and the 63 bits of m
// behind its leading bit.
constexpr int kHighestLastBitExponent =
    kExtendedSpecialExponent - 1 - kExtendedExponentBias - (kSignificandBits - 1);
// The limbs of the largest N, m * 10^20 * 2^q, and one more that a shift clears above them.
constexpr int kMaxLimbs =
    (kSignificandBits + kPrecisionBits + kHighestLastBitExponent + kLimbBits - 1) / kLimbBits + 1;

// The decimal digits of N in groups of nine, the lowest group first.
constexpr std::uint32_t kGroupUnit = 1'000'000'000;  // 10^9
constexpr int kGroupDigits = 9;
constexpr int kMaxDigits = kMaxFixedIntegerDigits + kMaxFixedPrecision;
constexpr int kMaxGroups = (kMaxDigits + kGroupDigits - 1) / kGroupDigits;

// 10^0 to 10^9: the factors of 10^P.
constexpr std::array<std::uint32_t, kGroupDigits + 1> kSmallPowersOfTen = {
    1, 10, 100, 1'000, 10'000, 100'000, 1'000'000, 10'000'000, 100'000'000, 1'000'000'000};

// A non-negative integer in base 2^32, the lowest limb first. The first `count` limbs are in use,
// and the highest of them is not 0 (zero has none).
struct BigInteger {
  std::array<std::uint32_t, kMaxLimbs> limbs;
  int count = 0;
};

std::uint32_t& LimbAt(BigInteger& n, int index) { return n.limbs[static_cast<std::size_t>(index)]; }
std::uint32_t LimbAt(const BigInteger& n, int index) {
  return n.limbs[static_cast<std::size_t>(index)];
}

void DropLeadingZeros(BigInteger& n) {
  while (n.count > 0 && LimbAt(n, n.count - 1) == 0) --n.count;
}

void SetValue(BigInteger& n, std::uint64_t value) {
  LimbAt(n, 0) = static_cast<std::uint32_t>(value);
  LimbAt(n, 1) = static_cast<std::uint32_t>(value >> kLimbBits);
  n.count = 2;
  DropLeadingZeros(n);
}

void MultiplyBy(BigInteger& n, std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (int index = 0; index < n.count; ++index) {
    const std::uint64_t product = std::uint64_t{LimbAt(n, index)} * factor + carry;
    LimbAt(n, index) = static_cast<std::uint32_t>(product);
    carry = product >> kLimbBits;
  }
  if (carry != 0) LimbAt(n, n.count++) = static_cast<std::uint32_t>(carry);
}

// n * 10^power, in factors of at most 10^9.
void MultiplyByPowerOfTen(BigInteger& n, int power) {
  for (; power > kGroupDigits; power -= kGroupDigits) MultiplyBy(n, kGroupUnit);
  MultiplyBy(n, kSmallPowersOfTen[static_cast<std::size_t>(power)]);
}

// n * 2^bits, from the highest limb down, so that each limb is read before it is overwritten.
void ShiftLeft(BigInteger& n, int bits) {
  if (n.count == 0) return;
  const int limb_shift = bits / kLimbBits;
  const int bit_shift = bits % kLimbBits;
  LimbAt(n, n.count + limb_shift) = 0;
  for (int index = n.count - 1; index >= 0; --index) {
    const std::uint64_t moved = std::uint64_t{LimbAt(n, index)} << bit_shift;
    LimbAt(n, index + limb_shift + 1) |= static_cast<std::uint32_t>(moved >> kLimbBits);
    LimbAt(n, index + limb_shift) = static_cast<std::uint32_t>(moved);
  }
  std::fill_n(n.limbs.begin(), limb_shift, 0);
  n.count += limb_shift + 1;
  DropLeadingZeros(n);
}

bool BitAt(const BigInteger& n, int index) {
  const int limb = index / kLimbBits;
  return limb < n.count && ((LimbAt(n, limb) >> (index % kLimbBits)) & 1) != 0;
}

// Whether any of the bits below `index` is set.
bool AnyBitBelow(const BigInteger& n, int index) {
  const int whole_limbs = std::min(index / kLimbBits, n.count);
  for (int limb = 0; limb < whole_limbs; ++limb) {
    if (LimbAt(n, limb) != 0) return true;
  }
  if (whole_limbs == n.count) return false;
  const std::uint32_t below = (std::uint32_t{1} << (index % kLimbBits)) - 1;
  return (LimbAt(n, whole_limbs) & below) != 0;
}

// floor(n / 2^bits).
void ShiftRight(BigInteger& n, int bits) {
  const int limb_shift = bits / kLimbBits;
  const int bit_shift = bits % kLimbBits;
  const int kept = std::max(n.count - limb_shift, 0);
  for (int index = 0; index < kept; ++index) {
    const int source = index + limb_shift;
    const std::uint64_t next = source + 1 < n.count ? LimbAt(n, source + 1) : 0;
    const std::uint64_t pair = (next << kLimbBits) | LimbAt(n, source);
    LimbAt(n, index) = static_cast<std::uint32_t>(pair >> bit_shift);
  }
  n.count = kept;
  DropLeadingZeros(n);
}

void AddOne(BigInteger& n) {
  for (int index = 0; index < n.count; ++index) {
    if (++LimbAt(n, index) != 0) return;
  }
  LimbAt(n, n.count++) = 1;
}

// n / 2^bits (bits >= 1) rounded to an integer, ties to even: up when the first bit shifted out is
// set and either another one below it or the last bit kept is.
void DivideByPowerOfTwo(BigInteger& n, int bits) {
  const bool half = BitAt(n, bits - 1);
  const bool beyond_half = AnyBitBelow(n, bits - 1);
  ShiftRight(n, bits);
  if (half && (beyond_half || BitAt(n, 0))) AddOne(n);
}

// floor(n / divisor), and the remainder returned.
std::uint32_t DivideBy(BigInteger& n, std::uint32_t divisor) {
  std::uint64_t remainder = 0;
  for (int index = n.count - 1; index >= 0; --index) {
    const std::uint64_t current = (remainder << kLimbBits) | LimbAt(n, index);
    LimbAt(n, index) = static_cast<std::uint32_t>(current / divisor);
    remainder = current % divisor;
  }
  DropLeadingZeros(n);
  return static_cast<std::uint32_t>(remainder);
}

// N = m * 2^q * 10^P rounded to an integer, ties to even. A denormal's q is that of the smallest
// exponent field, 1.
void ScaledValue(BigInteger& n, const ExtendedBits& bits, int precision) {
  SetValue(n, bits.significand);
  MultiplyByPowerOfTen(n, precision);
  const int exponent =
      std::max(int{bits.exponent_field}, 1) - kExtendedExponentBias - (kSignificandBits - 1);
  if (exponent >= 0) {
    ShiftLeft(n, exponent);
  } else {
    DivideByPowerOfTwo(n, -exponent);
  }
}

// The decimal digits of a number, the lowest first, and zeros beyond them.
class DigitsFromLowest {
 public:
  // Takes the groups of n apart, which leaves n 0.
  explicit DigitsFromLowest(BigInteger& n) {
    while (n.count > 0) groups_[static_cast<std::size_t>(group_count_++)] = DivideBy(n, kGroupUnit);
  }

  // The count of digits without the zeros in front, 0 for zero.
  int Count() const {
    if (group_count_ == 0) return 0;
    int count = (group_count_ - 1) * kGroupDigits;
    for (std::uint32_t top = groups_[static_cast<std::size_t>(group_count_ - 1)]; top != 0;
         top /= 10) {
      ++count;
    }
    return count;
  }

  char Next() {
    if (left_in_group_ == 0) {
      current_ = next_group_ < group_count_ ? groups_[static_cast<std::size_t>(next_group_++)] : 0;
      left_in_group_ = kGroupDigits;
    }
    --left_in_group_;
    const char digit = static_cast<char>('0' + current_ % 10);
    current_ /= 10;
    return digit;
  }

 private:
  std::array<std::uint32_t, kMaxGroups> groups_;
  int group_count_ = 0;
  int next_group_ = 0;
  std::uint32_t current_ = 0;
  int left_in_group_ = 0;
};

std::size_t SpecialText(char* text, bool negative, std::string_view name) {
  char* out = text;
  if (negative) *out++ = '-';
  out += name.copy(out, name.size());
  return static_cast<std::size_t>(out - text);
}

// The digits of N written from the end: the P decimals, the point, the integer digits (at least
// one), the minus.
std::size_t DigitsText(char* text, bool negative, BigInteger& n, int precision) {
  DigitsFromLowest digits(n);
  const int integer_digits = std::max(digits.Count() - precision, 1);
  const int length = (negative ? 1 : 0) + integer_digits + (precision > 0 ? 1 + precision : 0);
  char* out = text + length;
  for (int index = 0; index < precision; ++index) *--out = digits.Next();
  if (precision > 0) *--out = '.';
  for (int index = 0; index < integer_digits; ++index) *--out = digits.Next();
  if (negative) *--out = '-';
  return static_cast<std::size_t>(length);
}

}  // namespace

std::size_t FormatFixedAt(char* text, const Extended& value, int precision) {
  const ExtendedBits bits = BitsOf(value);
  const EncodingClass kind = ClassOf(bits);
  if (kind == EncodingClass::Infinity) return SpecialText(text, bits.negative, "inf");
  if (!IsFiniteClass(kind)) return SpecialText(text, bits.negative, "nan");
  const int decimals = std::clamp(precision, 0, kMaxFixedPrecision);
  BigInteger n;
  ScaledValue(n, bits, decimals);
  return DigitsText(text, bits.negative, n, decimals);
}

}  // namespace kat
