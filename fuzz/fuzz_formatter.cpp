// Fuzz target: FormatReal on arbitrary 80-bit patterns (every sign, exponent field and significand,
// unnormal and pseudo-denormal encodings included), widths and counts of decimals.
//
// Input: 10 bytes of the pattern (significand, then sign and exponent, little-endian as in memory),
// 2 bytes of width (signed), 2 bytes of decimals (taken modulo 1024); missing bytes are zero.
//
// Checks:
// - no failure object escapes, whatever the pattern;
// - the text holds at most 255 bytes, at least min(width, 255), and only the bytes of a number;
// - for every encoding that arithmetic gives (zeros, denormals, pseudo-denormals, normal values,
//   infinities and NaNs, pseudo-infinities included) the text is the one computed independently
//   here on exact rationals: the decimal exponent by rounded table divisions, the 18-digit integer
//   rounded with ties to even, then the digits rounded with halves up;
// - the text of a finite value, parsed back exactly, lies within its rounding of the value.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <gmp.h>

#include "console/extended.h"
#include "console/format_real.h"
#include "exact_reference.h"
#include "failure/failure_classes.h"
#include "fuzz_support.h"

namespace {

constexpr int kTextLimit = 255;
constexpr int kDecimalsLimit = 216;
constexpr int kFixedExponentLimit = 35;
constexpr int kDecimalsModulus = 1024;

bool IsValidEncoding(const ExtendedBits& bits) {
  const bool leading_bit = (bits.significand >> 63) != 0;
  // An exponent field between 1 and 32766 needs the leading bit; without it the pattern is an
  // unnormal, which no arithmetic produces.
  return bits.exponent_field == 0 || bits.exponent_field == kExtendedSpecialExponent || leading_bit;
}

std::string Padded(const std::string& body, int width) {
  const int blanks = std::min(width, kTextLimit) - static_cast<int>(body.size());
  return blanks > 0 ? std::string(static_cast<std::size_t>(blanks), ' ') + body : body;
}

// The digit string D[0..max(n, 18)] of a scaled value 0 <= s < 16.
std::string DigitString(Extended scaled, int n) {
  // P = s * 10^17, rounded to extended (10^17 is exact in the format).
  ExactRational product;
  ExactValue(product.get(), scaled);
  ExactRational power;
  mpz_ui_pow_ui(mpq_numref(power.get()), 10, 17);
  mpq_mul(product.get(), product.get(), power.get());
  ExactRational rounded;
  ExactValue(rounded.get(), RoundToExtended(product.get()));

  // I = P rounded to an integer, ties to even.
  ExactInteger integer;
  ExactInteger remainder;
  mpz_fdiv_qr(integer.get(), remainder.get(), mpq_numref(rounded.get()), mpq_denref(rounded.get()));
  mpz_mul_2exp(remainder.get(), remainder.get(), 1);
  const int half = mpz_cmp(remainder.get(), mpq_denref(rounded.get()));
  if (half > 0 || (half == 0 && mpz_odd_p(integer.get())))
    mpz_add_ui(integer.get(), integer.get(), 1);

  // A 19-digit integer gives the lead digit 1; the rest are 18 digits with leading zeros.
  std::string text(static_cast<std::size_t>(mpz_sizeinbase(integer.get(), 10) + 2), '\0');
  mpz_get_str(text.data(), 10, integer.get());
  text.resize(text.find('\0'));
  text.insert(0, 19 - std::min<std::size_t>(text.size(), 19), '0');
  if (text.size() != 19 || text[0] > '1') Finding("DigitString: %s out of range", text.c_str());

  std::string digits = text;
  if (n >= 18) {
    digits.resize(static_cast<std::size_t>(n) + 1, '0');
    return digits;
  }
  // Cut after D[n], a half rounded up.
  if (digits[static_cast<std::size_t>(n) + 1] >= '5') {
    for (int i = n; i >= 0; --i) {
      if (digits[static_cast<std::size_t>(i)] != '9') {
        ++digits[static_cast<std::size_t>(i)];
        break;
      }
      digits[static_cast<std::size_t>(i)] = '0';
    }
  }
  return digits;
}

struct Scaled {
  Extended value;
  int exponent;
};

// For a finite magnitude: s = a below 10; above, divided by 10^k for k = floor(E * 19728 / 2^16)
// until k is 0, each division made of rounded table steps.
Scaled FindExponent(Extended magnitude) {
  ExactRational exact;
  ExactValue(exact.get(), magnitude);
  if (mpq_cmp_ui(exact.get(), 10, 1) < 0) return {magnitude, 0};
  Scaled scaled{magnitude, 0};
  for (;;) {
    const int binary_exponent = BitsOf(scaled.value).exponent_field - kExtendedExponentBias;
    const int k = (binary_exponent * 19728) >> 16;
    if (k == 0) return scaled;
    scaled.exponent += k;
    scaled.value = ReferenceScaleByPowerOfTen(scaled.value, -k);
  }
}

std::string ExpectedText(Extended value, int width, int decimals) {
  const ExtendedBits bits = BitsOf(value);
  width = std::min(width, kTextLimit);
  if (bits.exponent_field == kExtendedSpecialExponent) {
    const bool infinity = (bits.significand >> 32) == 0x80000000U;
    return Padded(infinity ? (bits.negative ? "-Inf" : "+Inf") : "Nan", width);
  }
  const int d = std::min(decimals, kDecimalsLimit);
  const Extended magnitude = FromBits({false, bits.exponent_field, bits.significand});
  const Scaled scaled = FindExponent(magnitude);
  const int e = scaled.exponent;

  if (e > kFixedExponentLimit) {
    const int n = std::clamp(width - 8, 2, 18);
    const std::string digits = DigitString(scaled.value, n);
    const bool carried = digits[0] == '1';
    const std::string shown = carried ? digits.substr(0, n) : digits.substr(1, n);
    const int exponent = carried ? e + 1 : e;
    char exponent_text[16];
    std::snprintf(exponent_text, sizeof exponent_text, "%c%04d", exponent < 0 ? '-' : '+',
                  std::abs(exponent));
    const std::string body = std::string(bits.negative ? "-" : " ") + shown[0] + "." +
                             shown.substr(1) + "E" + exponent_text;
    return Padded(body, width);
  }

  const int n = e + 1 + d;
  const std::string digits = DigitString(scaled.value, n);
  const bool carried = digits[0] == '1';
  const std::size_t first = carried ? 0 : 1;
  const auto integer_digits = static_cast<std::size_t>(carried ? e + 2 : e + 1);
  std::string body = bits.negative ? "-" : "";
  body += digits.substr(first, integer_digits);
  if (d > 0) body += "." + digits.substr(first + integer_digits, static_cast<std::size_t>(d));
  return Padded(body, width);
}

// The exact value of a text of a finite number: [blanks][-| ]digits[.digits][E(+|-)dddd].
bool ParseText(std::string_view text, mpq_t out) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return false;
  const bool negative = text[i] == '-';
  if (negative) ++i;
  std::string digits;
  long exponent = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) digits += text[i];
  if (digits.empty()) return false;
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      digits += text[i];
      --exponent;
    }
  }
  if (i < text.size() && text[i] == 'E') {
    if (text.size() - i != 6 || (text[i + 1] != '+' && text[i + 1] != '-')) return false;
    const long shown = std::stol(std::string(text.substr(i + 2)));
    exponent += text[i + 1] == '-' ? -shown : shown;
    i = text.size();
  }
  if (i != text.size()) return false;
  mpq_set_ui(out, 0, 1);
  mpz_set_str(mpq_numref(out), digits.c_str(), 10);
  ExactInteger power;
  mpz_ui_pow_ui(power.get(), 10, static_cast<unsigned long>(std::labs(exponent)));
  if (exponent >= 0) {
    mpz_mul(mpq_numref(out), mpq_numref(out), power.get());
  } else {
    mpz_set(mpq_denref(out), power.get());
    mpq_canonicalize(out);
  }
  if (negative) mpq_neg(out, out);
  return true;
}

// Whatever the digits, the text lies within half a unit of its last digit plus the error of the
// 18-digit stage and the scaling (a few units of 2^-64 of the value, and 10^-17 below 10).
void CheckParsesBack(Extended value, std::string_view text, const std::string& context) {
  ExactRational parsed;
  if (!ParseText(text, parsed.get())) Finding("%s: the text is no number", context.c_str());
  ExactRational exact;
  ExactValue(exact.get(), value);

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
  mpq_sub(error.get(), parsed.get(), exact.get());
  mpq_abs(error.get(), error.get());
  // Half a unit of the last digit shown (a whole one in the exponent form, below); half a unit of
  // the 18th significant digit for the 18-digit stage (a value below 10 keeps 17 decimals), bounded
  // by 10^-17 of max(|value|, 1); and 2^-58 of the value for the roundings on the way.
  mpz_ui_pow_ui(mpq_numref(bound.get()), 10,
                static_cast<unsigned long>(std::labs(last_digit_exponent)));
  if (last_digit_exponent < 0) mpq_inv(bound.get(), bound.get());
  // In the exponent form a value of 10 or more after scaling was rounded one digit further than
  // shown and that digit dropped, so a whole unit of the last digit shown.
  if (letter == std::string_view::npos) mpq_div_2exp(bound.get(), bound.get(), 1);
  mpq_abs(term.get(), exact.get());
  if (mpq_cmp_ui(term.get(), 1, 1) < 0) mpq_set_ui(term.get(), 1, 1);
  ExactRational ten_to_17;
  mpz_ui_pow_ui(mpq_numref(ten_to_17.get()), 10, 17);
  mpq_div(term.get(), term.get(), ten_to_17.get());
  mpq_add(bound.get(), bound.get(), term.get());
  mpq_abs(term.get(), exact.get());
  mpq_div_2exp(term.get(), term.get(), 58);
  mpq_add(bound.get(), bound.get(), term.get());
  if (mpq_cmp(error.get(), bound.get()) > 0) {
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
  if (!IsValidEncoding(bits)) return 0;

  const std::string expected = ExpectedText(value, width, decimals);
  if (view != expected) Finding("%s, expected %s", context.c_str(), Quoted(expected).c_str());
  if (bits.exponent_field != kExtendedSpecialExponent) CheckParsesBack(value, view, context);
  return 0;
}
