// Fuzz target: FormatReal on arbitrary 80-bit patterns (every sign, exponent field and significand,
// unnormal and pseudo-denormal encodings included), widths and counts of decimals.
//
// Input: 10 bytes of the pattern (significand, then sign and exponent, little-endian as in memory),
// 2 bytes of width (signed), 2 bytes of decimals (taken modulo 1024); missing bytes are zero.
//
// Checks:
// - no failure object escapes, whatever the pattern;
// - the text holds at most 255 bytes, at least min(width, 255), and only the bytes of a number;
// - for every encoding the text is ReferenceFormat's, computed on exact rationals;
// - the text of a finite value, parsed back exactly, lies within its rounding of the value.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <gmp.h>

#include "exact_reference.h"
#include "failure/failure_classes.h"
#include "fuzz_support.h"
#include "numeric/extended.h"
#include "numeric/format_real.h"
#include "reference_format.h"

namespace kat {

namespace {

constexpr int kTextLimit = 255;
constexpr int kDecimalsModulus = 1024;

// A finite value: neither an infinity or NaN, nor an unnormal (an exponent field between 1 and
// 32766 without the leading bit), which FormatReal shows as "Nan".
bool IsFiniteEncoding(const ExtendedBits& bits) {
  const bool leading_bit = (bits.significand >> 63) != 0;
  if (bits.exponent_field == kExtendedSpecialExponent) return false;
  return bits.exponent_field == 0 || leading_bit;
}

// The exact value of a text of a finite number: [blanks][-| ]digits[.digits][E(+|-)dddd].
bool ParseText(std::string_view text, mpq_t out) {
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return false;
  // A minus or nothing, then a digit: no plus sign and no bare point.
  const std::string_view number = text.substr(start);
  const std::size_t first_digit = number[0] == '-' ? 1 : 0;
  if (first_digit >= number.size() || number[first_digit] < '0' || number[first_digit] > '9') {
    return false;
  }
  const std::size_t letter = number.find('E');
  if (letter != std::string_view::npos &&
      (number.size() - letter != 6 || (number[letter + 1] != '+' && number[letter + 1] != '-'))) {
    return false;
  }
  return ExactDecimal(number, out);
}

// Whatever the digits, the text lies within half a unit of its last digit plus the error of the
// 18-digit stage and the scaling (a few units of 2^-64 of the value, and 10^-17 below 10).
void CheckParsesBack(Extended value, std::string_view text, const std::string& context) {
  ExactRational parsed;
  if (!ParseText(text, parsed.Get())) Finding("%s: the text is no number", context.c_str());
  ExactRational exact;
  ExactValue(exact.Get(), value);

  const std::size_t point = text.find('.');
  const std::size_t letter = text.find('E');
  long last_digit_exponent = 0;
  if (letter != std::string_view::npos) {
    const long exponent = std::stol(std::string(text.substr(letter + 1)));
    last_digit_exponent = exponent - static_cast<long>(letter - point - 1);
  } else if (point != std::string_view::npos) {
    last_digit_exponent = -static_cast<long>(text.size() - point - 1);
  }

  ExactRational error;
  ExactRational bound;
  ExactRational term;
  mpq_sub(error.Get(), parsed.Get(), exact.Get());
  mpq_abs(error.Get(), error.Get());
  // Half a unit of the last digit shown (a whole one in the exponent form, below); half a unit of
  // the 18th significant digit for the 18-digit stage (a value below 10 keeps 17 decimals), bounded
  // by 10^-17 of max(|value|, 1); and 2^-58 of the value for the roundings on the way.
  mpz_ui_pow_ui(mpq_numref(bound.Get()), 10,
                static_cast<unsigned long>(std::labs(last_digit_exponent)));
  if (last_digit_exponent < 0) mpq_inv(bound.Get(), bound.Get());
  // In the exponent form a value of 10 or more after scaling was rounded one digit further than
  // shown and that digit dropped, so a whole unit of the last digit shown.
  if (letter == std::string_view::npos) mpq_div_2exp(bound.Get(), bound.Get(), 1);
  mpq_abs(term.Get(), exact.Get());
  if (mpq_cmp_ui(term.Get(), 1, 1) < 0) mpq_set_ui(term.Get(), 1, 1);
  ExactRational ten_to_17;
  mpz_ui_pow_ui(mpq_numref(ten_to_17.Get()), 10, 17);
  mpq_div(term.Get(), term.Get(), ten_to_17.Get());
  mpq_add(bound.Get(), bound.Get(), term.Get());
  mpq_abs(term.Get(), exact.Get());
  mpq_div_2exp(term.Get(), term.Get(), 58);
  mpq_add(bound.Get(), bound.Get(), term.Get());
  if (mpq_cmp(error.Get(), bound.Get()) > 0) {
    Finding("%s: the text lies too far from the value", context.c_str());
  }
}

std::string Describe(Extended value, int width, int decimals, std::string_view text) {
  char line[160];
  std::snprintf(line, sizeof line, "FormatReal(%s, %d, %d) = ", DescribeBits(value).c_str(), width,
                decimals);
  return line + Quoted(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  InputFields fields(data, size);
  const std::uint64_t significand = fields.Take(8);
  const auto sign_and_exponent = static_cast<std::uint16_t>(fields.Take(2));
  const int width = static_cast<std::int16_t>(fields.Take(2));
  const int decimals = static_cast<int>(fields.Take(2) % kDecimalsModulus);
  const ExtendedBits bits{(sign_and_exponent & 0x8000) != 0,
                          static_cast<std::uint16_t>(sign_and_exponent & 0x7FFF), significand};
  const Extended value = FromBits(bits);

  RealText text;
  try {
    text = FormatReal(value, width, decimals);
  } catch (const Exception& failure) {
    Finding("FormatReal(%s, %d, %d) raised %s: %.*s", DescribeBits(value).c_str(), width, decimals,
            failure.ClassName(), static_cast<int>(failure.Message().size()),
            failure.Message().data());
  }
  const std::string_view view = text.View();
  const std::string context = Describe(value, width, decimals, view);

  if (view.size() > static_cast<std::size_t>(kTextLimit)) Finding("%s: too long", context.c_str());
  if (static_cast<int>(view.size()) < std::min(width, kTextLimit)) {
    Finding("%s: shorter than the width", context.c_str());
  }
  if (view.find_first_not_of(" +-.0123456789EINafn") != std::string_view::npos) {
    Finding("%s: a byte that no number text has", context.c_str());
  }

  const std::string expected = ReferenceFormat(value, width, decimals);
  if (view != expected) Finding("%s, expected %s", context.c_str(), Quoted(expected).c_str());
  if (IsFiniteEncoding(bits)) CheckParsesBack(value, view, context);
  return 0;
}

}  // namespace kat
