#include "exact_reference.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "reference_encoding.h"

namespace kat {

namespace {

constexpr std::int32_t kScaleLimit = 5120;  // from here on a scaling gives +inf or +0

void SetUnsigned64(mpz_t out, std::uint64_t value) {
  mpz_import(out, 1, 1, sizeof value, 0, 0, &value);
}

std::uint64_t GetUnsigned64(mpz_t value) {
  std::uint64_t result = 0;
  mpz_export(&result, nullptr, 1, sizeof result, 0, 0, value);
  return result;
}

Extended SignedInfinity(bool negative) { return FromBits({negative, kSpecialField, kLeadingBit}); }

bool IsZero(Extended x) {
  const ExtendedBits bits = BitsOf(x);
  return bits.exponent_field == 0 && bits.significand == 0;
}

// The three tables, from the nearest powers.
struct PowerTables {
  std::array<Extended, 32> small;   // 10^i
  std::array<Extended, 16> medium;  // 10^(32 j)
  std::array<Extended, 10> large;   // 10^(512 m)
  PowerTables() {
    for (int i = 0; i < 32; ++i) small[i] = NearestPowerOfTen(i);
    for (int j = 0; j < 16; ++j) medium[j] = NearestPowerOfTen(32 * j);
    for (int m = 0; m < 10; ++m) large[m] = NearestPowerOfTen(512 * m);
  }
};

const PowerTables& Tables() {
  static const PowerTables kTables;
  return kTables;
}

// One exactly rounded product or quotient of x by a positive power; a zero x stays as it is (its
// sign included, which the rounded operation would make +0).
Extended ScaleStep(Extended x, Extended power, bool divide) {
  if (IsZero(x)) return x;
  return ReferenceOperation(divide ? Operation::Divide : Operation::Multiply, x, power);
}

}  // namespace

void ExactValue(mpq_t out, Extended x) {
  const ExtendedBits bits = BitsOf(x);
  mpq_set_ui(out, 0, 1);
  SetUnsigned64(mpq_numref(out), bits.significand);
  const long field = std::max<long>(bits.exponent_field, 1);
  const long scale = field - kExponentBias - (kSignificandBits - 1);
  if (scale >= 0) {
    mpq_mul_2exp(out, out, static_cast<mp_bitcnt_t>(scale));
  } else {
    mpq_div_2exp(out, out, static_cast<mp_bitcnt_t>(-scale));
  }
  if (bits.negative) mpq_neg(out, out);
}

long FloorLog2(mpq_srcptr exact) {
  ExactInteger numerator;
  ExactInteger denominator;
  mpz_abs(numerator.Get(), mpq_numref(exact));
  mpz_set(denominator.Get(), mpq_denref(exact));
  const long exponent = static_cast<long>(mpz_sizeinbase(numerator.Get(), 2)) -
                        static_cast<long>(mpz_sizeinbase(denominator.Get(), 2));
  if (exponent >= 0) {
    mpz_mul_2exp(denominator.Get(), denominator.Get(), exponent);
  } else {
    mpz_mul_2exp(numerator.Get(), numerator.Get(), -exponent);
  }
  return mpz_cmp(numerator.Get(), denominator.Get()) < 0 ? exponent - 1 : exponent;
}

namespace {

// The magnitude of `exact` (not 0) rounded to nearest, ties to even, to `significand_bits`
// significant bits, but never to a finer weight than 2^min_quantum (the subnormal range). Returns
// the weight of the last kept bit; `significand` gets the rounded integer, at most
// significand_bits long.
long RoundMagnitude(mpq_srcptr exact, int significand_bits, long min_quantum, mpz_t significand) {
  ExactInteger numerator;
  ExactInteger denominator;
  ExactInteger remainder;
  mpz_abs(numerator.Get(), mpq_numref(exact));
  mpz_set(denominator.Get(), mpq_denref(exact));

  // 1. Exponent: the binary exponent E with 2^E <= |exact| < 2^(E+1).
  const long exponent = FloorLog2(exact);

  // 2. Quantum: the weight of the last kept bit, never below that of the subnormals.
  long quantum = std::max(exponent - (significand_bits - 1), min_quantum);
  if (quantum >= 0) {
    mpz_mul_2exp(denominator.Get(), denominator.Get(), quantum);
  } else {
    mpz_mul_2exp(numerator.Get(), numerator.Get(), -quantum);
  }

  // 3. Rounding: the significand, to nearest with ties to even; a carry out of the top bit
  //    moves the weight up by one.
  mpz_tdiv_qr(significand, remainder.Get(), numerator.Get(), denominator.Get());
  mpz_mul_2exp(remainder.Get(), remainder.Get(), 1);
  const int half = mpz_cmp(remainder.Get(), denominator.Get());
  if (half > 0 || (half == 0 && mpz_odd_p(significand))) mpz_add_ui(significand, significand, 1);
  if (mpz_sizeinbase(significand, 2) > static_cast<std::size_t>(significand_bits)) {
    mpz_tdiv_q_2exp(significand, significand, 1);
    ++quantum;
  }
  return quantum;
}

}  // namespace

Extended RoundToExtended(mpq_srcptr exact) {
  const int sign = mpq_sgn(exact);
  if (sign == 0) return Extended(0);
  const bool negative = sign < 0;
  ExactInteger rounded;
  const long quantum = RoundMagnitude(exact, kSignificandBits, kMinQuantumExponent, rounded.Get());

  // A significand without its leading bit is a subnormal (exponent field 0).
  const std::uint64_t significand = GetUnsigned64(rounded.Get());
  const bool normal = (significand >> (kSignificandBits - 1)) != 0;
  const long field = normal ? quantum + (kSignificandBits - 1) + kExponentBias : 0;
  if (field > kMaxExponentField) return SignedInfinity(negative);
  return FromBits({negative, static_cast<std::uint16_t>(field), significand});
}

double RoundToDouble(mpq_srcptr exact) {
  const int sign = mpq_sgn(exact);
  if (sign == 0) return 0.0;
  ExactInteger rounded;
  const long quantum =
      RoundMagnitude(exact, kDoubleSignificandBits, kDoubleMinQuantumExponent, rounded.Get());
  // At most 53 bits, so the conversion is exact; ldexp gives an infinity beyond the range.
  const double magnitude = std::ldexp(mpz_get_d(rounded.Get()), static_cast<int>(quantum));
  return sign < 0 ? -magnitude : magnitude;
}

Extended ReferenceOperation(Operation operation, Extended a, Extended b) {
  ExactRational x;
  ExactRational y;
  ExactValue(x.Get(), a);
  ExactValue(y.Get(), b);
  switch (operation) {
    case Operation::Add:
      mpq_add(x.Get(), x.Get(), y.Get());
      break;
    case Operation::Subtract:
      mpq_sub(x.Get(), x.Get(), y.Get());
      break;
    case Operation::Multiply:
      mpq_mul(x.Get(), x.Get(), y.Get());
      break;
    case Operation::Divide:
      mpq_div(x.Get(), x.Get(), y.Get());
      break;
  }
  return RoundToExtended(x.Get());
}

Extended NearestPowerOfTen(int power) {
  ExactRational exact;
  mpz_ui_pow_ui(mpq_numref(exact.Get()), 10, static_cast<unsigned long>(power));
  return RoundToExtended(exact.Get());
}

Extended ReferenceScaleByPowerOfTen(Extended x, std::int32_t k) {
  if (k == 0) return x;
  if (k >= kScaleLimit) return SignedInfinity(false);
  if (k <= -kScaleLimit) return Extended(0);
  const bool divide = k < 0;
  const std::int32_t m = divide ? -k : k;
  const PowerTables& tables = Tables();
  // The first step is always made; the other two only for an index other than 0.
  x = ScaleStep(x, tables.small[m % 32], divide);
  const int medium_index = (m / 32) % 16;
  if (medium_index != 0 && !IsInfinity(x)) {
    x = ScaleStep(x, tables.medium[medium_index], divide);
  }
  const int large_index = m / 512;
  if (large_index != 0 && !IsInfinity(x)) {
    x = ScaleStep(x, tables.large[large_index], divide);
  }
  return x;
}

bool ExactDecimal(std::string_view text, mpq_t out) {
  constexpr std::size_t kMaxExponentDigits = 6;
  const auto is_digit = [](char byte) { return byte >= '0' && byte <= '9'; };
  std::size_t i = 0;
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;

  // The digits with the point left out, and the count of those behind the point.
  std::string digits;
  long exponent = 0;
  for (; i < text.size() && is_digit(text[i]); ++i) digits += text[i];
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && is_digit(text[i]); ++i) {
      digits += text[i];
      --exponent;
    }
  }
  if (digits.empty()) return false;

  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    const bool exponent_negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t first = i;
    long written = 0;
    for (; i < text.size() && is_digit(text[i]); ++i) written = written * 10 + (text[i] - '0');
    if (i == first || i - first > kMaxExponentDigits) return false;
    exponent += exponent_negative ? -written : written;
  }
  if (i != text.size()) return false;

  // digits x 10^exponent.
  mpq_set_ui(out, 0, 1);
  mpz_set_str(mpq_numref(out), digits.c_str(), 10);
  ExactInteger power;
  mpz_ui_pow_ui(power.Get(), 10, static_cast<unsigned long>(std::labs(exponent)));
  if (exponent >= 0) {
    mpz_mul(mpq_numref(out), mpq_numref(out), power.Get());
  } else {
    mpz_set(mpq_denref(out), power.Get());
    mpq_canonicalize(out);
  }
  if (negative) mpq_neg(out, out);
  return true;
}

Extended NearestExtended(std::string_view decimal) {
  ExactRational exact;
  if (!ExactDecimal(decimal, exact.Get())) {
    throw std::invalid_argument("NearestExtended: not a decimal: " + std::string(decimal));
  }
  return RoundToExtended(exact.Get());
}

namespace {

// One place up in magnitude: the significand counts up, and its carry moves the value into the
// next binade (from the subnormals into the first normal binade as well, and from the largest
// finite value to the infinity).
ExtendedBits MagnitudeUp(ExtendedBits bits) {
  if (bits.exponent_field == 0) {
    ++bits.significand;
    if (bits.significand == kLeadingBit) bits.exponent_field = 1;  // the smallest normal value
  } else if (bits.significand == ~std::uint64_t{0}) {
    ++bits.exponent_field;
    bits.significand = kLeadingBit;
  } else {
    ++bits.significand;
  }
  return bits;
}

// One place down in magnitude, from a magnitude above zero.
ExtendedBits MagnitudeDown(ExtendedBits bits) {
  if (bits.exponent_field != 0 && bits.significand == kLeadingBit) {
    --bits.exponent_field;
    bits.significand = bits.exponent_field == 0 ? kLeadingBit - 1 : ~std::uint64_t{0};
  } else {
    --bits.significand;
  }
  return bits;
}

}  // namespace

Extended NextExtended(Extended x, int steps) {
  ExtendedBits bits = BitsOf(x);
  for (int i = 0; i < std::abs(steps); ++i) {
    const bool up = steps > 0;
    if (IsZero(FromBits(bits))) {
      // From either zero, the smallest subnormal of the direction's sign.
      bits = {!up, 0, 1};
    } else {
      // Away from zero on the direction's side, toward zero on the other.
      bits = bits.negative == up ? MagnitudeDown(bits) : MagnitudeUp(bits);
    }
  }
  return FromBits(bits);
}

double ReferenceStore(Extended x) {
  ExactRational exact;
  ExactValue(exact.Get(), x);
  const double stored = RoundToDouble(exact.Get());
  if (stored != 0) return stored;
  return BitsOf(x).negative ? -0.0 : 0.0;
}

}  // namespace kat
