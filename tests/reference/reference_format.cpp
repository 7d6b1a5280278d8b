#include "reference_format.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <gmp.h>

#include "exact_reference.h"
#include "reference_encoding.h"

namespace kat {

namespace {

constexpr int kMaxTextLength = 255;
constexpr int kMaxDecimals = 216;
constexpr long kMaxFixedExponent = 35;
constexpr long kLastRoundedDigit = 18;  // D[18], the last digit of I
// The exponent form: n digits, and the sign or blank, the point, "E", the exponent sign and four
// exponent digits.
constexpr int kExponentFormExtraLength = 8;
constexpr int kMinExponentFormDigits = 2;
constexpr int kMaxExponentFormDigits = 18;

long FloorDivide(long numerator, long denominator) {
  const long quotient = numerator / denominator;
  return (numerator % denominator != 0 && numerator < 0) ? quotient - 1 : quotient;
}

void PowerOfTen(mpz_ptr out, long power) {
  mpz_ui_pow_ui(out, 10, static_cast<unsigned long>(power));
}

// `text` behind as many `fill` bytes as make it `length` long.
std::string PadLeft(const std::string& text, long length, char fill) {
  const long missing = length - static_cast<long>(text.size());
  return missing > 0 ? std::string(static_cast<std::size_t>(missing), fill) + text : text;
}

// `value` in decimal with at least `count` digits.
std::string ZeroPadded(mpz_srcptr value, long count) {
  std::string digits(mpz_sizeinbase(value, 10) + 2, '\0');
  mpz_get_str(digits.data(), 10, value);
  digits.resize(digits.find('\0'));
  return PadLeft(digits, count, '0');
}

struct Scaled {
  Extended s;
  long e;
};

// s and e for a finite magnitude a: a itself below 10; otherwise divided by 10^k, k from the
// binary exponent of the exact value, until k is 0.
Scaled ScaleMagnitude(Extended magnitude) {
  Scaled scaled{magnitude, 0};
  ExactRational exact;
  ExactValue(exact.Get(), magnitude);
  if (mpq_cmp_ui(exact.Get(), 10, 1) < 0) return scaled;
  for (;;) {
    ExactValue(exact.Get(), scaled.s);
    const long k = FloorDivide(FloorLog2(exact.Get()) * 19728, 65536);
    if (k == 0) return scaled;
    scaled.e += k;
    scaled.s = ReferenceScaleByPowerOfTen(scaled.s, static_cast<std::int32_t>(-k));
  }
}

// The digit string D[0..n] as one integer: I from s, then cut after D[n] with a half rounded up,
// or followed by zeros.
void DigitString(mpz_ptr digits, Extended scaled, long n) {
  // 1. Product: P = s * 10^17, rounded to extended.
  ExactRational product;
  ExactRational power;
  ExactValue(product.Get(), scaled);
  PowerOfTen(mpq_numref(power.Get()), 17);
  mpq_mul(product.Get(), product.Get(), power.Get());
  ExactRational rounded_product;
  ExactValue(rounded_product.Get(), RoundToExtended(product.Get()));

  // 2. Integer: I = P rounded to an integer, ties to even.
  ExactInteger remainder;
  mpz_fdiv_qr(digits, remainder.Get(), mpq_numref(rounded_product.Get()),
              mpq_denref(rounded_product.Get()));
  mpz_mul_2exp(remainder.Get(), remainder.Get(), 1);
  const int half = mpz_cmp(remainder.Get(), mpq_denref(rounded_product.Get()));
  if (half > 0 || (half == 0 && mpz_odd_p(digits))) mpz_add_ui(digits, digits, 1);

  // 3. Range: D[0] is 0 or 1, so I stays below 2 * 10^18.
  ExactInteger limit;
  PowerOfTen(limit.Get(), kLastRoundedDigit);
  mpz_mul_ui(limit.Get(), limit.Get(), 2);
  if (mpz_cmp(digits, limit.Get()) >= 0) {
    throw std::logic_error("ReferenceFormat: the digit string " + ZeroPadded(digits, 0) +
                           " has a lead digit above 1");
  }

  // 4. Zeros: past D[18] every digit is 0.
  ExactInteger unit;
  if (n >= kLastRoundedDigit) {
    PowerOfTen(unit.Get(), n - kLastRoundedDigit);
    mpz_mul(digits, digits, unit.Get());
    return;
  }
  // 5. Cut: otherwise after D[n], half up: half a unit of D[n] added, the digits behind dropped.
  PowerOfTen(unit.Get(), kLastRoundedDigit - 1 - n);
  mpz_mul_ui(unit.Get(), unit.Get(), 5);
  mpz_add(digits, digits, unit.Get());
  PowerOfTen(unit.Get(), kLastRoundedDigit - n);
  mpz_fdiv_q(digits, digits, unit.Get());
}

std::string FixedForm(bool negative, const Scaled& scaled, int decimals) {
  ExactInteger digits;
  DigitString(digits.Get(), scaled.s, scaled.e + 1 + decimals);
  // The digits before the point are the quotient by 10^d: e + 1 of them, or e + 2 with a lead 1.
  ExactInteger unit;
  ExactInteger integer_part;
  ExactInteger fraction;
  PowerOfTen(unit.Get(), decimals);
  mpz_fdiv_qr(integer_part.Get(), fraction.Get(), digits.Get(), unit.Get());
  std::string body = negative ? "-" : "";
  body += ZeroPadded(integer_part.Get(), scaled.e + 1);
  if (decimals > 0) {
    body += '.';
    body += ZeroPadded(fraction.Get(), decimals);
  }
  return body;
}

std::string ExponentForm(bool negative, const Scaled& scaled, int width) {
  const long n =
      std::clamp(width - kExponentFormExtraLength, kMinExponentFormDigits, kMaxExponentFormDigits);
  ExactInteger digits;
  DigitString(digits.Get(), scaled.s, n);
  // With a lead 1 the shown digits start one place earlier: D[n] is dropped and e grows by one.
  long e = scaled.e;
  ExactInteger unit;
  PowerOfTen(unit.Get(), n);
  if (mpz_cmp(digits.Get(), unit.Get()) >= 0) {
    mpz_fdiv_q_ui(digits.Get(), digits.Get(), 10);
    ++e;
  }
  const std::string shown = ZeroPadded(digits.Get(), n);
  char exponent[32];
  std::snprintf(exponent, sizeof exponent, "E%c%04ld", e < 0 ? '-' : '+', std::labs(e));
  std::string body(1, negative ? '-' : ' ');
  body += shown[0];
  body += '.';
  body.append(shown, 1);
  body += exponent;
  return body;
}

}  // namespace

std::string ReferenceFormat(Extended value, int width, int decimals) {
  width = std::min(width, kMaxTextLength);
  const ExtendedBits bits = BitsOf(value);
  std::string body;
  if (bits.exponent_field == kSpecialField) {
    const bool infinity = (bits.significand >> 32) == kInfinitySignificandTop;
    body = infinity ? (bits.negative ? "-Inf" : "+Inf") : "Nan";
  } else if (bits.exponent_field != 0 && (bits.significand & kLeadingBit) == 0) {
    body = "Nan";  // an unnormal
  } else {
    const Scaled scaled = ScaleMagnitude(FromBits({false, bits.exponent_field, bits.significand}));
    body = scaled.e <= kMaxFixedExponent
               ? FixedForm(bits.negative, scaled, std::clamp(decimals, 0, kMaxDecimals))
               : ExponentForm(bits.negative, scaled, width);
  }
  return PadLeft(body, width, ' ');
}

}  // namespace kat
