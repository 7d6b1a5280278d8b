/*
 * Writes a value in fixed notation from one integer: the exact value times a power of ten is
 * rounded once, and the point is then placed by position in the digit string. Rounding sees only
 * the magnitude, so the sign comes from the encoding.
 */
#include "reference_fixed.h"

#include <cstddef>

#include <gmp.h>

#include "exact_reference.h"
#include "reference_encoding.h"

namespace kat {

void RoundedMagnitude(mpz_ptr out, mpq_srcptr exact) {
  ExactInteger numerator;
  ExactInteger remainder;
  mpz_abs(numerator.Get(), mpq_numref(exact));
  mpz_fdiv_qr(out, remainder.Get(), numerator.Get(), mpq_denref(exact));
  // Doubling the remainder tests for a half in integers: 5/2 leaves 1, a tie, and the even 2
  // stays, while 7/2 goes from 3 to 4.
  mpz_mul_2exp(remainder.Get(), remainder.Get(), 1);
  const int half = mpz_cmp(remainder.Get(), mpq_denref(exact));
  if (half > 0 || (half == 0 && mpz_odd_p(out))) mpz_add_ui(out, out, 1);
}

std::string ReferenceFixed(Extended x, int precision) {
  const std::string sign = BitsOf(x).negative ? "-" : "";
  if (IsInfinity(x)) return sign + "inf";
  ExactRational scaled;
  ExactValue(scaled.Get(), x);
  ExactRational power;
  mpz_ui_pow_ui(mpq_numref(power.Get()), 10, static_cast<unsigned long>(precision));
  mpq_mul(scaled.Get(), scaled.Get(), power.Get());
  ExactInteger rounded;
  RoundedMagnitude(rounded.Get(), scaled.Get());
  std::string digits(mpz_sizeinbase(rounded.Get(), 10) + 2, '\0');
  mpz_get_str(digits.data(), 10, rounded.Get());
  digits.resize(digits.find('\0'));
  const auto decimals = static_cast<std::size_t>(precision);
  // A rounded 5 at precision 2 becomes 005, which splits into 0.05.
  if (digits.size() <= decimals) digits = std::string(decimals + 1 - digits.size(), '0') + digits;
  if (decimals == 0) return sign + digits;
  const std::size_t integer_digits = digits.size() - decimals;
  return sign + digits.substr(0, integer_digits) + "." + digits.substr(integer_digits);
}

}  // namespace kat
