/*
 * Writes an angle as degrees, minutes and seconds with a single rounding on exact rationals. The
 * value becomes a whole count of the smallest unit shown, and only then do integer divisions take
 * the fields from it. A carry thus runs up to the degrees by itself, and neither minutes nor
 * seconds can read 60.
 */
#include "reference_degrees.h"

#include <gmp.h>

#include "exact_reference.h"
#include "reference_encoding.h"
#include "reference_fixed.h"

namespace kat {

namespace {

constexpr unsigned long kSecondsPerDegree = 3600;
constexpr unsigned long kSecondsPerMinute = 60;

std::string DecimalText(mpz_srcptr value) {
  // mpz_sizeinbase counts digits only and may be one too high, so the text is cut at the first
  // NUL.
  std::string digits(mpz_sizeinbase(value, 10) + 2, '\0');
  mpz_get_str(digits.data(), 10, value);
  digits.resize(digits.find('\0'));
  return digits;
}

// A value below 60 with its two digits.
std::string TwoDigits(unsigned long value) {
  const std::string digits = std::to_string(value);
  return digits.size() < 2 ? "0" + digits : digits;
}

}  // namespace

std::string ReferenceDegrees(Extended x, int precision, std::string_view degree_mark,
                             std::string_view minute_mark, std::string_view second_mark) {
  if (IsInfinity(x)) return BitsOf(x).negative ? "-inf" : "inf";
  ExactRational scaled;
  ExactValue(scaled.Get(), x);
  ExactRational factor;
  mpz_ui_pow_ui(mpq_numref(factor.Get()), 10, static_cast<unsigned long>(precision));
  mpz_mul_ui(mpq_numref(factor.Get()), mpq_numref(factor.Get()), kSecondsPerDegree);
  mpq_mul(scaled.Get(), scaled.Get(), factor.Get());
  ExactInteger rounded;
  RoundedMagnitude(rounded.Get(), scaled.Get());
  // RoundedMagnitude drops the sign, so it is read from the encoding.
  const std::string sign = BitsOf(x).negative && mpz_sgn(rounded.Get()) != 0 ? "-" : "";
  ExactInteger power;
  mpz_ui_pow_ui(power.Get(), 10, static_cast<unsigned long>(precision));
  ExactInteger decimals;
  ExactInteger seconds;
  // At precision 0, 59.6 seconds has become 60 here, which splits into 0 degrees, 1 minute, 00
  // seconds.
  mpz_fdiv_qr(seconds.Get(), decimals.Get(), rounded.Get(), power.Get());
  ExactInteger degrees;
  mpz_fdiv_q_ui(degrees.Get(), seconds.Get(), kSecondsPerDegree);
  const unsigned long in_degree = mpz_fdiv_ui(seconds.Get(), kSecondsPerDegree);
  std::string text = sign + DecimalText(degrees.Get()) + std::string(degree_mark) +
                     TwoDigits(in_degree / kSecondsPerMinute) + std::string(minute_mark) +
                     TwoDigits(in_degree % kSecondsPerMinute);
  if (precision > 0) {
    const std::string decimal_text = DecimalText(decimals.Get());
    // The remainder is below 10^precision, so the padding count can't go negative: 7 at precision
    // 3 gives 007.
    text += "." + std::string(static_cast<std::size_t>(precision) - decimal_text.size(), '0') +
            decimal_text;
  }
  return text + std::string(second_mark);
}

}  // namespace kat
