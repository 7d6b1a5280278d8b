// The exact fixed-point text of an extended value x = m * 2^q (m the 64-bit significand, q the
// exponent of its last bit) with P decimals: the integer N = m * 2^q * 10^P rounded to an integer,
// ties to even, then its decimal digits, of which the last P are the decimals. N is computed in 128
// bits where it fits (wide_scaled.h), the commonest case by far, otherwise in limbs
// (big_integer.h); both give the same N.
#include "numeric/format_fixed.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "numeric/big_integer.h"
#include "numeric/wide_scaled.h"

namespace kat {

namespace {

std::size_t SpecialText(char* text, bool negative, std::string_view name) {
  char* out = text;
  if (negative) *out++ = '-';
  out += name.copy(out, name.size());
  return static_cast<std::size_t>(out - text);
}

// The digits of N written from the end: the P decimals, the decimal mark, the integer digits (at
// least one), the minus. `Digits` gives them the lowest first, and zeros beyond them.
template <typename Digits>
std::size_t DigitsText(char* text, bool negative, Digits& digits, int precision, char mark) {
  const int integer_digits = std::max(digits.Count() - precision, 1);
  const int length = (negative ? 1 : 0) + integer_digits + (precision > 0 ? 1 + precision : 0);
  char* out = text + length;
  for (int index = 0; index < precision; ++index) *--out = digits.Next();
  if (precision > 0) *--out = mark;
  for (int index = 0; index < integer_digits; ++index) *--out = digits.Next();
  if (negative) *--out = '-';
  return static_cast<std::size_t>(length);
}

}  // namespace

std::size_t FormatFixedAt(char* text, const Extended& value, int precision, DecimalMark mark) {
  const ExtendedBits bits = BitsOf(value);
  const EncodingClass kind = ClassOf(bits);
  if (kind == EncodingClass::Infinity) return SpecialText(text, bits.negative, "inf");
  if (!IsFiniteClass(kind)) return SpecialText(text, bits.negative, "nan");
  const int decimals = std::clamp(precision, 0, kMaxFixedPrecision);
  if (const std::optional<Wide> wide = WideScaledMagnitude(bits, decimals)) {
    DigitsOfWide digits(*wide);
    return DigitsText(text, bits.negative, digits, decimals, MarkByte(mark));
  }
  BigInteger n;
  SetScaledMagnitude(n, bits, 1, decimals);
  DigitsFromLowest digits(n);
  return DigitsText(text, bits.negative, digits, decimals, MarkByte(mark));
}

}  // namespace kat
