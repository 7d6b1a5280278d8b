// The integer N = m * 2^q * scale * 10^P rounded, ties to even, in binary limbs: m times the scale
// and the powers of ten first, then shifted left by q, or divided by 2^-q with the rounding.
#include "numeric/big_integer.h"

#include <algorithm>

namespace kat {

namespace {

// 10^0 to 10^9: the factors of 10^P.
constexpr std::array<std::uint32_t, kDecimalGroupDigits + 1> kSmallPowersOfTen = {
    1, 10, 100, 1'000, 10'000, 100'000, 1'000'000, 10'000'000, 100'000'000, 1'000'000'000};

std::uint32_t& LimbAt(BigInteger& n, int index) { return n.limbs[static_cast<std::size_t>(index)]; }
std::uint32_t LimbAt(const BigInteger& n, int index) {
  return n.limbs[static_cast<std::size_t>(index)];
}

void DropLeadingZeros(BigInteger& n) {
  while (n.count > 0 && LimbAt(n, n.count - 1) == 0) --n.count;
}

void SetValue(BigInteger& n, std::uint64_t value) {
  LimbAt(n, 0) = static_cast<std::uint32_t>(value);
  LimbAt(n, 1) = static_cast<std::uint32_t>(value >> kBigIntegerLimbBits);
  n.count = 2;
  DropLeadingZeros(n);
}

void MultiplyBy(BigInteger& n, std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (int index = 0; index < n.count; ++index) {
    const std::uint64_t product = std::uint64_t{LimbAt(n, index)} * factor + carry;
    LimbAt(n, index) = static_cast<std::uint32_t>(product);
    carry = product >> kBigIntegerLimbBits;
  }
  if (carry != 0) LimbAt(n, n.count++) = static_cast<std::uint32_t>(carry);
}

// n * 10^power, in factors of at most 10^9.
void MultiplyByPowerOfTen(BigInteger& n, int power) {
  for (; power > kDecimalGroupDigits; power -= kDecimalGroupDigits)
    MultiplyBy(n, kDecimalGroupUnit);
  MultiplyBy(n, kSmallPowersOfTen[static_cast<std::size_t>(power)]);
}

// n * 2^bits, from the highest limb down, so that each limb is read before it is overwritten.
void ShiftLeft(BigInteger& n, int bits) {
  if (n.count == 0) return;
  const int limb_shift = bits / kBigIntegerLimbBits;
  const int bit_shift = bits % kBigIntegerLimbBits;
  LimbAt(n, n.count + limb_shift) = 0;
  for (int index = n.count - 1; index >= 0; --index) {
    const std::uint64_t moved = std::uint64_t{LimbAt(n, index)} << bit_shift;
    LimbAt(n, index + limb_shift + 1) |= static_cast<std::uint32_t>(moved >> kBigIntegerLimbBits);
    LimbAt(n, index + limb_shift) = static_cast<std::uint32_t>(moved);
  }
  std::fill_n(n.limbs.begin(), limb_shift, 0);
  n.count += limb_shift + 1;
  DropLeadingZeros(n);
}

bool BitAt(const BigInteger& n, int index) {
  const int limb = index / kBigIntegerLimbBits;
  return limb < n.count && ((LimbAt(n, limb) >> (index % kBigIntegerLimbBits)) & 1) != 0;
}

// Whether any of the bits below `index` is set.
bool AnyBitBelow(const BigInteger& n, int index) {
  const int whole_limbs = std::min(index / kBigIntegerLimbBits, n.count);
  for (int limb = 0; limb < whole_limbs; ++limb) {
    if (LimbAt(n, limb) != 0) return true;
  }
  if (whole_limbs == n.count) return false;
  const std::uint32_t below = (std::uint32_t{1} << (index % kBigIntegerLimbBits)) - 1;
  return (LimbAt(n, whole_limbs) & below) != 0;
}

// floor(n / 2^bits).
void ShiftRight(BigInteger& n, int bits) {
  const int limb_shift = bits / kBigIntegerLimbBits;
  const int bit_shift = bits % kBigIntegerLimbBits;
  const int kept = std::max(n.count - limb_shift, 0);
  for (int index = 0; index < kept; ++index) {
    const int source = index + limb_shift;
    const std::uint64_t next = source + 1 < n.count ? LimbAt(n, source + 1) : 0;
    const std::uint64_t pair = (next << kBigIntegerLimbBits) | LimbAt(n, source);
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

}  // namespace

void SetScaledMagnitude(BigInteger& n, const ExtendedBits& bits, std::uint32_t scale, int power) {
  SetValue(n, bits.significand);
  MultiplyBy(n, scale);
  MultiplyByPowerOfTen(n, power);
  const int exponent = LastBitExponent(bits);
  if (exponent >= 0) {
    ShiftLeft(n, exponent);
  } else {
    DivideByPowerOfTwo(n, -exponent);
  }
}

std::uint32_t DivideBy(BigInteger& n, std::uint32_t divisor) {
  std::uint64_t remainder = 0;
  for (int index = n.count - 1; index >= 0; --index) {
    const std::uint64_t current = (remainder << kBigIntegerLimbBits) | LimbAt(n, index);
    LimbAt(n, index) = static_cast<std::uint32_t>(current / divisor);
    remainder = current % divisor;
  }
  DropLeadingZeros(n);
  return static_cast<std::uint32_t>(remainder);
}

}  // namespace kat
