// The exact fixed-point text of an extended value x = m * 2^q (m the 64-bit significand, q the
// exponent of its last bit) with P decimals: the integer N = m * 2^q * 10^P rounded to an integer,
// ties to even (big_integer.h), then its decimal digits, of which the last P are the decimals.
#include "numeric/format_fixed.h"

#include <algorithm>
#include <string_view>

#include "numeric/big_integer.h"

namespace kat {

namespace {

std::size_t SpecialText(char* text, bool negative, std::string_view name) {
  char* out = text;
  if (negative) *out++ = '-';
  out += name.copy(out, name.size());
  return static_cast<std::size_t>(out - text);
}

// The digits of N written from the end: the P decimals, the decimal mark, the integer digits (at
// least one), the minus.
std::size_t DigitsText(char* text, bool negative, BigInteger& n, int precision, char mark) {
  DigitsFromLowest digits(n);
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
  BigInteger n;
  SetScaledMagnitude(n, bits, 1, decimals);
  return DigitsText(text, bits.negative, n, decimals, MarkByte(mark));
}

}  // namespace kat
