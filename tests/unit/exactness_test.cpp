// Randomized comparison of the extended arithmetic, the power-of-ten scaling, the number
// formatting and the number reading against an exact reference on GMP rationals. The seed is
// fixed, so every run checks the same values; one differing bit is a failure.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "console/extended.h"
#include "console/format_real.h"
#include "console/parse_real.h"
#include "console/power_of_ten.h"
#include "exact_reference.h"

namespace {

constexpr std::uint64_t kSeed = 0x6B61745F65786163;
constexpr int kExponentBias = 16383;
constexpr std::uint16_t kMaxFiniteField = 32766;
constexpr std::uint64_t kLeadingBit = std::uint64_t{1} << 63;
constexpr int kReportedMismatches = 10;

// Counts the mismatches of one test and reports the first few in full.
class MismatchLog {
 public:
  void Check(bool same, const std::function<std::string()>& describe) {
    ++checked_;
    if (same) return;
    if (++mismatches_ <= kReportedMismatches) ADD_FAILURE() << describe();
  }
  void ExpectNone(int minimum_checked) const {
    EXPECT_EQ(mismatches_, 0) << "of " << checked_ << " values";
    EXPECT_GE(checked_, minimum_checked);
  }

 private:
  int checked_ = 0;
  int mismatches_ = 0;
};

// Random extended values and patterns from a fixed seed.
class RandomSource {
 public:
  // A fixed seed on purpose: every run checks the same values.
  RandomSource() : engine_(kSeed) {}  // NOLINT(cert-msc32-c,cert-msc51-cpp)

  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
  std::uint64_t Bits() { return engine_(); }
  bool Coin() { return (engine_() & 1) != 0; }

  // A finite nonzero value with an exponent field in [low, high]: normal above 0, subnormal at 0.
  Extended Finite(int low, int high) {
    const auto field = static_cast<std::uint16_t>(Uniform(low, high));
    const std::uint64_t significand =
        field == 0 ? ((Bits() >> Uniform(1, 63)) | 1) : (Bits() | kLeadingBit);
    return FromBits({Coin(), field, significand});
  }
  // A finite value whose binary exponent lies within [low, high] of 2^0.
  Extended Around(int low, int high) { return Finite(kExponentBias + low, kExponentBias + high); }
  // Any 80-bit pattern at all.
  Extended Pattern() {
    return FromBits({Coin(), static_cast<std::uint16_t>(Bits() & 0x7FFF), Bits()});
  }
  double LogUniformDouble(double low_exponent, double high_exponent) {
    const double exponent =
        std::uniform_real_distribution<double>(low_exponent, high_exponent)(engine_);
    const double value = std::pow(10.0, exponent);
    return Coin() ? -value : value;
  }

 private:
  std::mt19937_64 engine_;
};

Extended NextUp(Extended x, int steps) {
  long double value = x.Value();
  const long double toward = steps > 0 ? std::numeric_limits<long double>::infinity()
                                       : -std::numeric_limits<long double>::infinity();
  for (int i = 0; i < std::abs(steps); ++i) value = std::nextafter(value, toward);
  return Extended(value);
}

Extended WithExponentField(Extended x, int field) {
  ExtendedBits bits = BitsOf(x);
  bits.exponent_field = static_cast<std::uint16_t>(field);
  return FromBits(bits);
}

// --- The four operators -------------------------------------------------------------------

Extended Apply(Operation operation, Extended a, Extended b) {
  switch (operation) {
    case Operation::Add:
      return a + b;
    case Operation::Subtract:
      return a - b;
    case Operation::Multiply:
      return a * b;
    case Operation::Divide:
      return a / b;
  }
  return {};
}

const char* SymbolOf(Operation operation) {
  static const char* const kSymbols[] = {"+", "-", "*", "/"};
  return kSymbols[static_cast<int>(operation)];
}

void CheckOperation(MismatchLog& log, Operation operation, Extended a, Extended b) {
  const Extended expected = ReferenceOperation(operation, a, b);
  if (std::isinf(expected.Value())) return;  // an overflow, which the program reports as a failure
  const Extended actual = Apply(operation, a, b);
  log.Check(SameBits(actual, expected), [&] {
    return DescribeBits(a) + " " + SymbolOf(operation) + " " + DescribeBits(b) + " gives " +
           DescribeBits(actual) + ", exact rounding " + DescribeBits(expected);
  });
}

// An addend that makes a + b land exactly half-way between two neighbours of a's binade: its
// lowest set bit weighs half a unit in the last place of a.
Extended HalfUlpAddend(RandomSource& random, Extended a) {
  const int below = random.Uniform(1, 64);
  const int a_field = BitsOf(a).exponent_field;
  const std::uint64_t half_ulp_bit = std::uint64_t{1} << (below - 1);
  const std::uint64_t significand =
      ((random.Bits() | kLeadingBit) & ~(half_ulp_bit - 1)) | half_ulp_bit;
  return FromBits({random.Coin(), static_cast<std::uint16_t>(a_field - below), significand});
}

TEST(ExactnessOfOperators, MatchTheExactlyRoundedResult) {
  RandomSource random;
  MismatchLog log;
  const Operation operations[] = {Operation::Add, Operation::Subtract, Operation::Multiply,
                                  Operation::Divide};
  const Extended small_factors[] = {Extended(1.5L), Extended(1.25L), Extended(3.0L),
                                    Extended(5.0L), Extended(10.0L), Extended(0.1L),
                                    Extended(1e17L)};
  for (int round = 0; round < 20000; ++round) {
    for (const Operation operation : operations) {
      // Operands of any size near 1, and operands of close binades that cancel or carry.
      CheckOperation(log, operation, random.Around(-80, 80), random.Around(-80, 80));
      const Extended a = random.Around(-4000, 4000);
      CheckOperation(log, operation, a,
                     WithExponentField(random.Finite(1, 1),
                                       BitsOf(a).exponent_field + random.Uniform(-70, 70)));
      // The whole exponent range; overflowing pairs are left out by the reference.
      CheckOperation(log, operation, random.Finite(1, kMaxFiniteField),
                     random.Finite(1, kMaxFiniteField));
      // Subnormal operands, and results that underflow into subnormals or to zero.
      CheckOperation(log, operation, random.Finite(0, 2), random.Finite(0, 70));
      CheckOperation(log, operation, random.Finite(1, 300), random.Around(-400, 120));
    }
    // Exact ties of a sum, and products by the factors that digit reading and scaling use.
    const Extended a = random.Around(-16000, 16000);
    CheckOperation(log, Operation::Add, a, HalfUlpAddend(random, a));
    CheckOperation(log, Operation::Subtract, a, HalfUlpAddend(random, a));
    const Extended factor = small_factors[random.Uniform(0, 6)];
    CheckOperation(log, Operation::Multiply, random.Around(-16000, 16000), factor);
    CheckOperation(log, Operation::Divide, random.Around(-16000, 16000), factor);
    CheckOperation(log, Operation::Multiply, random.Finite(0, 4), factor);
  }
  log.ExpectNone(300000);
}

// --- ScaleByPowerOfTen ----------------------------------------------------------------------

void CheckScale(MismatchLog& log, Extended x, std::int32_t k) {
  const Extended expected = ReferenceScaleByPowerOfTen(x, k);
  if (std::isinf(expected.Value()) && k < kScaleLimit) return;  // an overflow failure
  const Extended actual = ScaleByPowerOfTen(x, k);
  log.Check(SameBits(actual, expected), [&] {
    return DescribeBits(x) + " scaled by 10^" + std::to_string(k) + " gives " +
           DescribeBits(actual) + ", stepwise reference " + DescribeBits(expected);
  });
}

TEST(ExactnessOfScaling, MatchesTheStepwiseReference) {
  RandomSource random;
  MismatchLog log;
  for (int round = 0; round < 20000; ++round) {
    // Integers as digit reading makes them, with the powers a token can carry.
    const Extended integer(static_cast<long double>(random.Bits() >> random.Uniform(0, 63)));
    CheckScale(log, integer, random.Uniform(-5200, 5200));
    CheckScale(log, integer, random.Uniform(-40, 40));
    // Any magnitude, subnormals included, with small and large powers.
    CheckScale(log, random.Finite(0, kMaxFiniteField), random.Uniform(-5200, 5200));
    CheckScale(log, random.Finite(0, 200), random.Uniform(-100, 5000));
    CheckScale(log, random.Around(-300, 300), random.Uniform(-600, 600));
  }
  CheckScale(log, Extended(0.0L), kScaleLimit);
  CheckScale(log, Extended(-0.0L), -kScaleLimit);
  CheckScale(log, Extended(-0.0L), 300);
  log.ExpectNone(90000);
}

// --- FormatReal -----------------------------------------------------------------------------

long FloorDivide(long numerator, long denominator) {
  const long quotient = numerator / denominator;
  return (numerator % denominator != 0 && numerator < 0) ? quotient - 1 : quotient;
}

// `text` behind as many `fill` bytes as make it `length` long.
std::string PadLeft(const std::string& text, int length, char fill) {
  const int missing = length - static_cast<int>(text.size());
  return missing > 0 ? std::string(static_cast<std::size_t>(missing), fill) + text : text;
}

std::string Padded(const std::string& body, int width) { return PadLeft(body, width, ' '); }

// `value` in decimal with at least `count` digits.
std::string ZeroPadded(mpz_srcptr value, int count) {
  std::string digits(mpz_sizeinbase(value, 10) + 2, '\0');
  mpz_get_str(digits.data(), 10, value);
  digits.resize(digits.find('\0'));
  return PadLeft(digits, count, '0');
}

void PowerOfTen(mpz_ptr out, long power) {
  mpz_ui_pow_ui(out, 10, static_cast<unsigned long>(power));
}

// The digit string D[0..n] as one integer: s x 10^17 rounded to extended, then to an integer with
// ties to even (D[0..18]), then cut after D[n] with a half rounded up, or extended by zeros.
void ReferenceDigits(mpz_ptr digits, Extended scaled, long n) {
  ExactRational product;
  ExactRational power;
  ExactValue(product.get(), scaled);
  PowerOfTen(mpq_numref(power.get()), 17);
  mpq_mul(product.get(), product.get(), power.get());
  ExactRational rounded_product;
  ExactValue(rounded_product.get(), RoundToExtended(product.get()));

  ExactInteger remainder;
  ExactInteger twice_remainder;
  ExactInteger unit;
  mpz_fdiv_qr(digits, remainder.get(), mpq_numref(rounded_product.get()),
              mpq_denref(rounded_product.get()));
  mpz_mul_2exp(twice_remainder.get(), remainder.get(), 1);
  const int half = mpz_cmp(twice_remainder.get(), mpq_denref(rounded_product.get()));
  if (half > 0 || (half == 0 && mpz_odd_p(digits))) mpz_add_ui(digits, digits, 1);

  if (n >= 18) {
    PowerOfTen(unit.get(), n - 18);
    mpz_mul(digits, digits, unit.get());
    return;
  }
  PowerOfTen(unit.get(), 17 - n);
  mpz_mul_ui(unit.get(), unit.get(), 5);
  mpz_add(digits, digits, unit.get());
  PowerOfTen(unit.get(), 18 - n);
  mpz_fdiv_q(digits, digits, unit.get());
}

std::string ReferenceFormat(Extended value, int width, int decimals) {
  width = std::min(width, 255);
  const ExtendedBits bits = BitsOf(value);
  const bool special = bits.exponent_field == 0x7FFF;
  if (special && (bits.significand >> 32) == 0x80000000) {
    return Padded(bits.negative ? "-Inf" : "+Inf", width);
  }
  const bool unnormal = bits.exponent_field != 0 && (bits.significand & kLeadingBit) == 0;
  if (special || unnormal) return Padded("Nan", width);
  const int d = std::clamp(decimals, 0, 216);

  // The scaled value s and decimal exponent e.
  Extended scaled = FromBits({false, bits.exponent_field, bits.significand});
  long e = 0;
  ExactRational exact;
  ExactRational ten;
  ExactValue(exact.get(), scaled);
  mpq_set_ui(ten.get(), 10, 1);
  if (mpq_cmp(exact.get(), ten.get()) >= 0) {
    for (;;) {
      ExactValue(exact.get(), scaled);
      const long k = FloorDivide(FloorLog2(exact.get()) * 19728, 65536);
      if (k == 0) break;
      e += k;
      scaled = ReferenceScaleByPowerOfTen(scaled, static_cast<std::int32_t>(-k));
    }
  }

  ExactInteger digits;
  ExactInteger unit;
  ExactInteger quotient;
  ExactInteger remainder;
  std::string body = bits.negative ? "-" : "";
  if (e <= 35) {
    const long n = e + 1 + d;
    ReferenceDigits(digits.get(), scaled, n);
    PowerOfTen(unit.get(), d);
    mpz_fdiv_qr(quotient.get(), remainder.get(), digits.get(), unit.get());
    body += ZeroPadded(quotient.get(), static_cast<int>(e + 1));
    if (d > 0) body += "." + ZeroPadded(remainder.get(), d);
    return Padded(body, width);
  }

  const long n = std::clamp(width - 8, 2, 18);
  ReferenceDigits(digits.get(), scaled, n);
  PowerOfTen(unit.get(), n);
  if (mpz_cmp(digits.get(), unit.get()) >= 0) {
    mpz_fdiv_q_ui(digits.get(), digits.get(), 10);
    ++e;
  }
  const std::string shown = ZeroPadded(digits.get(), static_cast<int>(n));
  char exponent[32];
  std::snprintf(exponent, sizeof exponent, "E%c%04ld", e < 0 ? '-' : '+', std::labs(e));
  body = (bits.negative ? "-" : " ") + shown.substr(0, 1) + "." + shown.substr(1) + exponent;
  return Padded(body, width);
}

void CheckFormat(MismatchLog& log, Extended value, int width, int decimals) {
  const std::string expected = ReferenceFormat(value, width, decimals);
  const std::string actual(FormatReal(value, width, decimals).View());
  log.Check(actual == expected, [&] {
    return DescribeBits(value) + " width " + std::to_string(width) + " decimals " +
           std::to_string(decimals) + " gives \"" + actual + "\", reference \"" + expected + "\"";
  });
}

// The nearest extended value to (m + 1/2) / 10^d: a half-way point of the last shown decimal.
Extended NearHalfWay(RandomSource& random, int decimals) {
  ExactRational exact;
  mpq_set_ui(exact.get(), 2 * static_cast<unsigned long>(random.Uniform(0, 2000000)) + 1, 2);
  ExactRational scale;
  PowerOfTen(mpq_numref(scale.get()), decimals);
  mpq_div(exact.get(), exact.get(), scale.get());
  return RoundToExtended(exact.get());
}

TEST(ExactnessOfFormatting, MatchesTheExactDigitStages) {
  RandomSource random;
  MismatchLog log;
  const int result_widths[] = {6, 6, 3, 2};
  const int result_decimals[] = {4, 5, 0, 0};
  for (int round = 0; round < 40000; ++round) {
    // The result line's formats on doubles of everyday size.
    const int format = random.Uniform(0, 3);
    CheckFormat(log, Extended(static_cast<long double>(random.LogUniformDouble(-7, 5))),
                result_widths[format], result_decimals[format]);
    // Half-way points of the last decimal and their neighbours, as extended and as doubles.
    const int decimals = random.Uniform(0, 8);
    const Extended half_way = NearHalfWay(random, decimals);
    const int steps = random.Uniform(-3, 3);
    CheckFormat(log, NextUp(half_way, steps), 0, decimals);
    CheckFormat(log, Extended(static_cast<long double>(static_cast<double>(half_way.Value()))), 0,
                decimals);
    // Large doubles up to the exponent form, with any width and count of decimals.
    CheckFormat(log, Extended(static_cast<long double>(random.LogUniformDouble(9, 40))),
                random.Uniform(0, 30), random.Uniform(0, 12));
    // Both sides of 2^120, where the exponent form begins.
    CheckFormat(log, NextUp(Extended(0x1p120L), random.Uniform(-300, 300)), random.Uniform(0, 30),
                random.Uniform(0, 3));
    // The whole range, subnormals and huge exponents included, widths and decimals past the clamps.
    CheckFormat(log, random.Finite(0, kMaxFiniteField), random.Uniform(-5, 300),
                random.Uniform(-2, 230));
    CheckFormat(log, random.Finite(kMaxFiniteField - 40, kMaxFiniteField), random.Uniform(0, 40),
                0);
    // Any 80-bit pattern: NaNs, pseudo-infinities, unnormals and pseudo-denormals too.
    CheckFormat(log, random.Pattern(), random.Uniform(0, 12), random.Uniform(0, 6));
  }
  for (int power = 0; power <= 40; ++power) {
    for (int steps = -2; steps <= 2; ++steps) {
      CheckFormat(log, NextUp(NearestPowerOfTen(power), steps), 12, 4);
    }
  }
  log.ExpectNone(300000);
}

// --- ParseReal ------------------------------------------------------------------------------

// Each digit as v = v x 10, then v = v + digit, both exactly rounded; then the stepwise scaling.
// Returns false where the scaling overflows, which the program reports as a failure.
bool ReferenceParse(const std::string& token, Extended& result) {
  std::size_t position = 0;
  const bool negative = token[0] == '-';
  if (token[0] == '+' || token[0] == '-') ++position;
  Extended value(0.0L);
  long fraction_digits = 0;
  bool in_fraction = false;
  ExactRational exact;
  ExactRational term;
  for (; position < token.size() && token[position] != 'e' && token[position] != 'E'; ++position) {
    if (token[position] == '.') {
      in_fraction = true;
      continue;
    }
    if (in_fraction) ++fraction_digits;
    ExactValue(exact.get(), value);
    mpq_set_ui(term.get(), 10, 1);
    mpq_mul(exact.get(), exact.get(), term.get());
    value = RoundToExtended(exact.get());
    ExactValue(exact.get(), value);
    mpq_set_ui(term.get(), static_cast<unsigned long>(token[position] - '0'), 1);
    mpq_add(exact.get(), exact.get(), term.get());
    value = RoundToExtended(exact.get());
  }
  long exponent = 0;
  if (position < token.size()) exponent = std::stol(token.substr(position + 1));
  const long k = exponent - fraction_digits;
  value = ReferenceScaleByPowerOfTen(value, static_cast<std::int32_t>(k));
  if (std::isinf(value.Value()) && k < kScaleLimit) return false;
  result = negative ? -value : value;
  return true;
}

std::string RandomDigits(RandomSource& random, int count) {
  std::string digits;
  for (int i = 0; i < count; ++i) digits += static_cast<char>('0' + random.Uniform(0, 9));
  return digits;
}

// A token of the grammar, at most 64 bytes: sign, integer digits, point and fraction digits,
// exponent part, each part optional within the grammar.
std::string RandomToken(RandomSource& random) {
  static const char* const kSigns[] = {"", "+", "-"};
  std::string token = kSigns[random.Uniform(0, 2)];
  token += RandomDigits(random, random.Uniform(0, 28));
  if (random.Coin()) token += "." + RandomDigits(random, random.Uniform(0, 28));
  const int exponent_kind = random.Uniform(0, 5);
  if (exponent_kind > 0) {
    token += random.Coin() ? "e" : "E";
    token += kSigns[random.Uniform(0, 2)];
    const int magnitude = exponent_kind == 1 ? random.Uniform(0, 5300) : random.Uniform(0, 40);
    token += std::to_string(magnitude);
  }
  const std::size_t sign_length = (token[0] == '+' || token[0] == '-') ? 1 : 0;
  if (token.size() == sign_length) token += RandomDigits(random, 1);
  return token;  // at most 1 + 28 + 1 + 28 + 6 = 64 bytes
}

void CheckParse(MismatchLog& log, const std::string& token) {
  Extended expected;
  if (!ReferenceParse(token, expected)) return;
  const ParsedReal actual = ParseReal(token);
  log.Check(actual.error_position == 0 && SameBits(actual.value, expected), [&] {
    return "\"" + token + "\" gives " + DescribeBits(actual.value) + " at position " +
           std::to_string(actual.error_position) + ", reference " + DescribeBits(expected);
  });
}

TEST(ExactnessOfReading, MatchesDigitByDigitRoundingThenScaling) {
  RandomSource random;
  MismatchLog log;
  for (int round = 0; round < 30000; ++round) {
    CheckParse(log, RandomToken(random));
    // Long digit runs, where the accumulation itself rounds, and values near the double range.
    CheckParse(log, RandomDigits(random, random.Uniform(19, 40)) + "." + RandomDigits(random, 10));
    CheckParse(log,
               "1" + RandomDigits(random, 16) + "e" + std::to_string(random.Uniform(290, 310)));
    CheckParse(log,
               "0." + RandomDigits(random, 30) + "e-" + std::to_string(random.Uniform(4900, 4960)));
  }
  for (const char* token : {"18446744073709551615", "18446744073709551616", "18446744073709551617",
                            "184467440737095516155", "1e4932", "1e5120", "-1e-5120", "-0", ".",
                            "76411894609523744184817.391320806", "0.1"}) {
    CheckParse(log, token);
  }
  log.ExpectNone(100000);
}

// --- The reference itself, on values known by hand -----------------------------------------------

TEST(ExactReference, RoundsKnownValues) {
  ExactRational exact;
  mpq_set_ui(exact.get(), 1, 10);
  EXPECT_EQ(DescribeBits(RoundToExtended(exact.get())), "+3FFB:CCCCCCCCCCCCCCCD");
  mpq_set_ui(exact.get(), 1, 3);
  EXPECT_EQ(DescribeBits(RoundToExtended(exact.get())), "+3FFD:AAAAAAAAAAAAAAAB");
  // Half the smallest subnormal is a tie and goes to even (zero); three quarters of it rounds up.
  mpq_set_ui(exact.get(), 1, 2);
  mpq_div_2exp(exact.get(), exact.get(), 16445);
  EXPECT_EQ(DescribeBits(RoundToExtended(exact.get())), "+0000:0000000000000000");
  mpq_set_si(exact.get(), -3, 4);
  mpq_div_2exp(exact.get(), exact.get(), 16445);
  EXPECT_EQ(DescribeBits(RoundToExtended(exact.get())), "-0000:0000000000000001");
  // Just below the top of the range, and its half-way point to 2^16384, which overflows.
  ExactValue(exact.get(), Extended(std::numeric_limits<long double>::max()));
  EXPECT_EQ(DescribeBits(RoundToExtended(exact.get())), "+7FFE:FFFFFFFFFFFFFFFF");
  ExactRational half_ulp;
  mpq_set_ui(half_ulp.get(), 1, 1);
  mpq_mul_2exp(half_ulp.get(), half_ulp.get(), 16383 - 64);
  mpq_add(exact.get(), exact.get(), half_ulp.get());
  EXPECT_TRUE(std::isinf(RoundToExtended(exact.get()).Value()));
}

TEST(ExactReference, ReadsAKnownLongTokenStepByStep) {
  Extended value;
  ASSERT_TRUE(ReferenceParse("76411894609523744184817.391320806", value));
  EXPECT_EQ(DescribeBits(value),
            DescribeBits(FromBits({false, kExponentBias + 76, 0x817260799E5883FF})));
}

}  // namespace
