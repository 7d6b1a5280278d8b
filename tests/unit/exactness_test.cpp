// Randomized comparison of the extended arithmetic, the power-of-ten scaling, the number
// formatting and the number reading against an exact reference on GMP rationals. The seed is
// fixed, so every run checks the same values; one differing bit is a failure.
#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

#include "exact_reference.h"
#include "failure/failure_classes.h"
#include "numeric/extended.h"
#include "numeric/format_degrees.h"
#include "numeric/format_fixed.h"
#include "numeric/format_real.h"
#include "numeric/parse_real.h"
#include "numeric/power_of_ten.h"
#include "operand_generator.h"
#include "reference_degrees.h"
#include "reference_fixed.h"
#include "reference_format.h"
#include "reference_parse.h"

namespace kat {

namespace {

constexpr std::uint64_t kSeed = 0x6B61745F65786163;
constexpr int kExponentBias = 16383;
constexpr std::uint16_t kMaxFiniteField = 32766;
constexpr int kReportedMismatches = 10;

// The share of each test's rounds, and of the values it must check, that a run takes: all of them,
// or the percentage in KAT_TEST_ROUNDS_PERCENT (1 to 100). The runs under an emulator take a tenth
// (CMakePresets.json, the cross test presets). The seed stays fixed, so a share checks the first
// values of the whole run.
int Share(int count) {
  int percent = 100;
  if (const char* text = std::getenv("KAT_TEST_ROUNDS_PERCENT"); text != nullptr) {
    std::from_chars(text, text + std::strlen(text), percent);
  }
  return count / 100 * std::clamp(percent, 1, 100);
}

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

// The shared operand generator from a fixed seed, so that every run checks the same values, with
// its operands as Extended values.
class RandomSource : public test::OperandGenerator {
 public:
  RandomSource() : OperandGenerator(kSeed) {}

  Extended Finite(int low, int high) { return FromBits(FiniteOperand(low, high)); }
  // A finite value whose binary exponent lies within [low, high] of 2^0.
  Extended Around(int low, int high) { return Finite(kExponentBias + low, kExponentBias + high); }
  Extended Pattern() { return FromBits(UniformOperand()); }
  Extended HalfUlpAddend(Extended a) { return FromBits(TieAddend(BitsOf(a))); }
  // A double of either sign whose magnitude is 10 to a power drawn alike from [low, high).
  double LogUniformDouble(double low_exponent, double high_exponent) {
    const double unit = static_cast<double>(Next() >> kSpareBits) * kUnitStep;  // in [0, 1)
    const double value = std::pow(10.0, low_exponent + (high_exponent - low_exponent) * unit);
    return Coin() ? -value : value;
  }

 private:
  // A draw of 64 bits made into a double in [0, 1): its top 53 bits, in steps of 2^-53.
  static constexpr int kSpareBits = 64 - 53;
  static constexpr double kUnitStep = 0x1p-53;
};

Extended WithExponentField(Extended x, int field) {
  ExtendedBits bits = BitsOf(x);
  bits.exponent_field = static_cast<std::uint16_t>(field);
  return FromBits(bits);
}

// Whether `action` raises the overflow failure; any other failure escapes to the test.
template <typename Action>
bool RaisesOverflow(const Action& action) {
  try {
    action();
  } catch (const EOverflow&) {
    return true;
  }
  return false;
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
  if (expected.IsInfinite()) {
    // Finite operands with a result beyond the range: the overflow failure, at the operation.
    log.Check(RaisesOverflow([&] { Apply(operation, a, b); }), [&] {
      return DescribeBits(a) + " " + SymbolOf(operation) + " " + DescribeBits(b) +
             " overflows but raises no overflow failure";
    });
    return;
  }
  const Extended actual = Apply(operation, a, b);
  log.Check(SameBits(actual, expected), [&] {
    return DescribeBits(a) + " " + SymbolOf(operation) + " " + DescribeBits(b) + " gives " +
           DescribeBits(actual) + ", exact rounding " + DescribeBits(expected);
  });
}

TEST(ExactnessOfOperators, MatchTheExactlyRoundedResult) {
  RandomSource random;
  MismatchLog log;
  const Operation operations[] = {Operation::Add, Operation::Subtract, Operation::Multiply,
                                  Operation::Divide};
  const Extended small_factors[] = {FromDouble(1.5), FromDouble(1.25), FromDouble(3),
                                    FromDouble(5),   FromDouble(10),   NearestExtended("0.1"),
                                    FromDouble(1e17)};
  const int rounds = Share(20000);
  for (int round = 0; round < rounds; ++round) {
    for (const Operation operation : operations) {
      // Operands of any size near 1, and operands of close binades that cancel or carry.
      CheckOperation(log, operation, random.Around(-80, 80), random.Around(-80, 80));
      const Extended a = random.Around(-4000, 4000);
      CheckOperation(log, operation, a,
                     WithExponentField(random.Finite(1, 1),
                                       BitsOf(a).exponent_field + random.Between(-70, 70)));
      // The whole exponent range; overflowing pairs are left out by the reference.
      CheckOperation(log, operation, random.Finite(1, kMaxFiniteField),
                     random.Finite(1, kMaxFiniteField));
      // Subnormal operands, and results that underflow into subnormals or to zero.
      CheckOperation(log, operation, random.Finite(0, 2), random.Finite(0, 70));
      CheckOperation(log, operation, random.Finite(1, 300), random.Around(-400, 120));
    }
    // Exact ties of a sum, and products by the factors that digit reading and scaling use.
    const Extended a = random.Around(-16000, 16000);
    CheckOperation(log, Operation::Add, a, random.HalfUlpAddend(a));
    CheckOperation(log, Operation::Subtract, a, random.HalfUlpAddend(a));
    const Extended factor = small_factors[random.Between(0, 6)];
    CheckOperation(log, Operation::Multiply, random.Around(-16000, 16000), factor);
    CheckOperation(log, Operation::Divide, random.Around(-16000, 16000), factor);
    CheckOperation(log, Operation::Multiply, random.Finite(0, 4), factor);
  }
  log.ExpectNone(Share(300000));
}

// --- ScaleByPowerOfTen ----------------------------------------------------------------------

void CheckScale(MismatchLog& log, Extended x, std::int32_t k) {
  const Extended expected = ReferenceScaleByPowerOfTen(x, k);
  if (expected.IsInfinite() && k < kScaleLimit) {
    // A step beyond the range, not the fixed result of a k beyond the tables.
    log.Check(RaisesOverflow([&] { ScaleByPowerOfTen(x, k); }), [&] {
      return DescribeBits(x) + " scaled by 10^" + std::to_string(k) +
             " overflows but raises no overflow failure";
    });
    return;
  }
  const Extended actual = ScaleByPowerOfTen(x, k);
  log.Check(SameBits(actual, expected), [&] {
    return DescribeBits(x) + " scaled by 10^" + std::to_string(k) + " gives " +
           DescribeBits(actual) + ", stepwise reference " + DescribeBits(expected);
  });
}

TEST(ExactnessOfScaling, MatchesTheStepwiseReference) {
  RandomSource random;
  MismatchLog log;
  const int rounds = Share(20000);
  for (int round = 0; round < rounds; ++round) {
    // Integers as digit reading makes them, with the powers a token can carry.
    const Extended integer = Extended::FromUnsigned(random.Next() >> random.Between(0, 63));
    CheckScale(log, integer, random.Between(-5200, 5200));
    CheckScale(log, integer, random.Between(-40, 40));
    // Any magnitude, subnormals included, with small and large powers.
    CheckScale(log, random.Finite(0, kMaxFiniteField), random.Between(-5200, 5200));
    CheckScale(log, random.Finite(0, 200), random.Between(-100, 5000));
    CheckScale(log, random.Around(-300, 300), random.Between(-600, 600));
  }
  CheckScale(log, FromDouble(0), kScaleLimit);
  CheckScale(log, FromDouble(-0.0), -kScaleLimit);
  CheckScale(log, FromDouble(-0.0), 300);
  log.ExpectNone(Share(90000));
}

// --- FormatReal -----------------------------------------------------------------------------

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
  mpq_set_ui(exact.Get(), 2 * static_cast<unsigned long>(random.Between(0, 2000000)) + 1, 2);
  ExactRational scale;
  mpz_ui_pow_ui(mpq_numref(scale.Get()), 10, static_cast<unsigned long>(decimals));
  mpq_div(exact.Get(), exact.Get(), scale.Get());
  return RoundToExtended(exact.Get());
}

TEST(ExactnessOfFormatting, MatchesTheExactDigitStages) {
  RandomSource random;
  MismatchLog log;
  const int result_widths[] = {6, 6, 3, 2};
  const int result_decimals[] = {4, 5, 0, 0};
  const int rounds = Share(40000);
  for (int round = 0; round < rounds; ++round) {
    // The result line's formats on doubles of everyday size.
    const int format = random.Between(0, 3);
    CheckFormat(log, FromDouble(random.LogUniformDouble(-7, 5)), result_widths[format],
                result_decimals[format]);
    // Half-way points of the last decimal and their neighbours, as extended and as doubles.
    const int decimals = random.Between(0, 8);
    const Extended half_way = NearHalfWay(random, decimals);
    const int steps = random.Between(-3, 3);
    CheckFormat(log, NextExtended(half_way, steps), 0, decimals);
    CheckFormat(log, FromDouble(ReferenceStore(half_way)), 0, decimals);
    // Large doubles up to the exponent form, with any width and count of decimals.
    CheckFormat(log, FromDouble(random.LogUniformDouble(9, 40)), random.Between(0, 30),
                random.Between(0, 12));
    // Both sides of 2^120, where the exponent form begins.
    CheckFormat(log, NextExtended(FromDouble(0x1p120), random.Between(-300, 300)),
                random.Between(0, 30), random.Between(0, 3));
    // The whole range, subnormals and huge exponents included, widths and decimals past the clamps.
    CheckFormat(log, random.Finite(0, kMaxFiniteField), random.Between(-5, 300),
                random.Between(-2, 230));
    CheckFormat(log, random.Finite(kMaxFiniteField - 40, kMaxFiniteField), random.Between(0, 40),
                0);
    // Any 80-bit pattern: NaNs, pseudo-infinities, unnormals and pseudo-denormals too.
    CheckFormat(log, random.Pattern(), random.Between(0, 12), random.Between(0, 6));
    // Whole numbers of every size up to 2^64 and their neighbours, without decimals and with
    // a few: the degrees, minutes and seconds of a result, and both sides of 2^53.
    const Extended whole = Extended::FromUnsigned(random.Next() >> random.Between(0, 63));
    const Extended signed_whole = random.Coin() ? -whole : whole;
    CheckFormat(log, signed_whole, random.Between(0, 24), random.OneIn(4) ? 1 : 0);
    CheckFormat(log, NextExtended(signed_whole, random.Between(-2, 2)), random.Between(0, 24), 0);
  }
  for (int steps = -3; steps <= 3; ++steps) {
    CheckFormat(log, NextExtended(FromDouble(0x1p53), steps), 0, 0);
    CheckFormat(log, NextExtended(FromDouble(-0x1p53), steps), 20, 0);
  }
  for (int power = 0; power <= 40; ++power) {
    for (int steps = -2; steps <= 2; ++steps) {
      CheckFormat(log, NextExtended(NearestPowerOfTen(power), steps), 12, 4);
    }
  }
  log.ExpectNone(Share(300000));
}

// --- FormatFixedAt ----------------------------------------------------------------------------

std::string FixedText(Extended value, int precision) {
  char text[kMaxFixedTextLength];
  return {text, FormatFixedAt(text, value, precision)};
}

#if defined(__x86_64__) && defined(__GLIBC__)
// What glibc's printf("%.*Lf") writes for the same encoding as an x87 long double.
std::string GlibcFixed(Extended value, int precision) {
  const ExtendedBits bits = BitsOf(value);
  const std::uint16_t sign_and_exponent = SignAndExponent(bits.negative, bits.exponent_field);
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &bits.significand, sizeof bits.significand);
  std::memcpy(bytes + sizeof bits.significand, &sign_and_exponent, sizeof sign_and_exponent);
  long double x = 0;
  std::memcpy(&x, bytes, sizeof x);
  std::string text(kMaxFixedTextLength + 1, '\0');
  const int length = std::snprintf(text.data(), text.size(), "%.*Lf", precision, x);
  text.resize(static_cast<std::size_t>(std::max(length, 0)));
  return text;
}
#endif

// The text against the exact reference and, on x86-64 with glibc, against printf.
void CheckFixed(MismatchLog& log, Extended value, int precision) {
  const std::string actual = FixedText(value, precision);
  const std::string expected = ReferenceFixed(value, precision);
  log.Check(actual == expected, [&] {
    return DescribeBits(value) + " precision " + std::to_string(precision) + " gives \"" + actual +
           "\", reference \"" + expected + "\"";
  });
#if defined(__x86_64__) && defined(__GLIBC__)
  const std::string printed = GlibcFixed(value, precision);
  log.Check(actual == printed, [&] {
    return DescribeBits(value) + " precision " + std::to_string(precision) + " gives \"" + actual +
           "\", printf \"" + printed + "\"";
  });
#endif
}

// j * 2^-(precision + 1) for an odd j: times 10^precision it is j * 5^precision / 2, half-way
// between two integers.
Extended FixedHalfWay(RandomSource& random, int precision) {
  const std::uint64_t odd = (random.Next() >> random.Between(1, 63)) | 1;
  const int leading_zeros = std::countl_zero(odd);
  const int last_bit_exponent = -(precision + 1) - leading_zeros;
  return FromBits({random.Coin(),
                   static_cast<std::uint16_t>(last_bit_exponent + kExponentBias + 63),
                   odd << leading_zeros});
}

using FormatCheck = void (*)(MismatchLog&, Extended, int);

// Random values at random precisions and then the special operands at every precision, each
// checked by `check`; `scale_twos` is the power of two of the formatter's scale beyond 10^P, for
// the ties.
void CheckFormatting(FormatCheck check, int scale_twos) {
  RandomSource random;
  MismatchLog log;
  const int rounds = Share(4000);
  for (int round = 0; round < rounds; ++round) {
    const int precision = random.Between(0, kMaxFixedPrecision);
    // Every binade, about 1e-4951 to 1e4932, denormals included.
    check(log, random.Finite(0, kMaxFiniteField), precision);
    // The magnitudes of angles and of the decimals that round.
    check(log, random.Around(-70, 70), precision);
    check(log, FromDouble(random.LogUniformDouble(-25, 25)), precision);
    // Ties of the last decimal, and their neighbours.
    const Extended half_way = FixedHalfWay(random, precision + scale_twos);
    check(log, half_way, precision);
    check(log, NextExtended(half_way, random.Coin() ? 1 : -1), precision);
  }
  for (const ExtendedBits& special : test::OperandGenerator::SpecialOperands()) {
    const EncodingClass kind = ClassOf(special);
    if (!IsFiniteClass(kind) && kind != EncodingClass::Infinity) continue;
    for (int precision = 0; precision <= kMaxFixedPrecision; ++precision) {
      check(log, FromBits(special), precision);
    }
  }
  log.ExpectNone(Share(20000));
}

TEST(ExactnessOfFixedFormatting, MatchesTheExactValueRoundedToEven) {
  CheckFormatting(CheckFixed, 0);
}

// --- FormatDegreesAt --------------------------------------------------------------------------

constexpr DegreeMarks kSignMarks{"\u00B0", "'", "\""};

std::string DegreesText(Extended value, int precision) {
  char text[kMaxDegreesTextLength];
  return {text, FormatDegreesAt(text, value, precision, kSignMarks)};
}

void CheckDegrees(MismatchLog& log, Extended value, int precision) {
  const std::string actual = DegreesText(value, precision);
  const std::string expected = ReferenceDegrees(value, precision, kSignMarks.degrees,
                                                kSignMarks.minutes, kSignMarks.seconds);
  log.Check(actual == expected, [&] {
    return DescribeBits(value) + " precision " + std::to_string(precision) + " gives \"" + actual +
           "\", reference \"" + expected + "\"";
  });
}

// The seconds, x * 3600 * 10^P, with 3600 = 2^4 * 225: j * 2^-(P + 5) for an odd j is a tie.
constexpr int kTwosOfTheSeconds = 4;

TEST(ExactnessOfDegreesFormatting, MatchesTheExactSecondsRoundedOnceToEven) {
  CheckFormatting(CheckDegrees, kTwosOfTheSeconds);
}

// --- ParseReal ------------------------------------------------------------------------------

// The parts one after the other. The parts of a braced list are made in their written order, so
// every compiler draws the same random values for them.
std::string Joined(std::initializer_list<std::string> parts) {
  std::string joined;
  for (const std::string& part : parts) joined += part;
  return joined;
}

std::string RandomDigits(RandomSource& random, int count) {
  std::string digits;
  for (int i = 0; i < count; ++i) digits += static_cast<char>('0' + random.Between(0, 9));
  return digits;
}

// A token of the grammar, at most 64 bytes: sign, integer digits, point and fraction digits,
// exponent part, each part optional within the grammar.
std::string RandomToken(RandomSource& random) {
  static const char* const kSigns[] = {"", "+", "-"};
  std::string token = kSigns[random.Between(0, 2)];
  token += RandomDigits(random, random.Between(0, 28));
  if (random.Coin()) token += Joined({".", RandomDigits(random, random.Between(0, 28))});
  const int exponent_kind = random.Between(0, 5);
  if (exponent_kind > 0) {
    token += random.Coin() ? "e" : "E";
    token += kSigns[random.Between(0, 2)];
    const int magnitude = exponent_kind == 1 ? random.Between(0, 5300) : random.Between(0, 40);
    token += std::to_string(magnitude);
  }
  const std::size_t sign_length = (token[0] == '+' || token[0] == '-') ? 1 : 0;
  if (token.size() == sign_length) token += RandomDigits(random, 1);
  return token;  // at most 1 + 28 + 1 + 28 + 6 = 64 bytes
}

void CheckParse(MismatchLog& log, const std::string& token) {
  const ReferenceNumber expected = ReferenceParse(token);
  if (expected.overflow) {
    log.Check(RaisesOverflow([&] { ParseReal(token); }),
              [&] { return "\"" + token + "\" overflows but raises no overflow failure"; });
    return;
  }
  const ParsedReal actual = ParseReal(token);
  log.Check(actual.error_position == 0 && SameBits(actual.value, expected.value), [&] {
    return "\"" + token + "\" gives " + DescribeBits(actual.value) + " at position " +
           std::to_string(actual.error_position) + ", reference " + DescribeBits(expected.value);
  });
}

TEST(ExactnessOfReading, MatchesDigitByDigitRoundingThenScaling) {
  RandomSource random;
  MismatchLog log;
  const int rounds = Share(30000);
  for (int round = 0; round < rounds; ++round) {
    CheckParse(log, RandomToken(random));
    // Long digit runs, where the accumulation itself rounds, and values near the double range.
    CheckParse(
        log, Joined({RandomDigits(random, random.Between(19, 40)), ".", RandomDigits(random, 10)}));
    CheckParse(log, Joined({"1", RandomDigits(random, 16), "e",
                            std::to_string(random.Between(290, 310))}));
    CheckParse(log, Joined({"0.", RandomDigits(random, 30), "e-",
                            std::to_string(random.Between(4900, 4960))}));
  }
  for (const char* token : {"18446744073709551615", "18446744073709551616", "18446744073709551617",
                            "184467440737095516155", "1e4932", "1e5120", "-1e-5120", "-0", ".",
                            "76411894609523744184817.391320806", "0.1"}) {
    CheckParse(log, token);
  }
  log.ExpectNone(Share(100000));
}

// --- The reference itself, on values known by hand -----------------------------------------------

TEST(ExactReference, RoundsKnownValues) {
  ExactRational exact;
  mpq_set_ui(exact.Get(), 1, 10);
  EXPECT_EQ(DescribeBits(RoundToExtended(exact.Get())), "+3FFB:CCCCCCCCCCCCCCCD");
  EXPECT_EQ(DescribeBits(NearestExtended("0.1")), "+3FFB:CCCCCCCCCCCCCCCD");
  mpq_set_ui(exact.Get(), 1, 3);
  EXPECT_EQ(DescribeBits(RoundToExtended(exact.Get())), "+3FFD:AAAAAAAAAAAAAAAB");
  EXPECT_EQ(DescribeBits(NearestExtended("-25E-2")), "-3FFD:8000000000000000");
  // Half the smallest subnormal is a tie and goes to even (zero); three quarters of it rounds up.
  mpq_set_ui(exact.Get(), 1, 2);
  mpq_div_2exp(exact.Get(), exact.Get(), 16445);
  EXPECT_EQ(DescribeBits(RoundToExtended(exact.Get())), "+0000:0000000000000000");
  mpq_set_si(exact.Get(), -3, 4);
  mpq_div_2exp(exact.Get(), exact.Get(), 16445);
  EXPECT_EQ(DescribeBits(RoundToExtended(exact.Get())), "-0000:0000000000000001");
  // Just below the top of the range, and its half-way point to 2^16384, which overflows.
  ExactValue(exact.Get(), FromBits({false, 0x7FFE, ~std::uint64_t{0}}));
  EXPECT_EQ(DescribeBits(RoundToExtended(exact.Get())), "+7FFE:FFFFFFFFFFFFFFFF");
  ExactRational half_ulp;
  mpq_set_ui(half_ulp.Get(), 1, 1);
  mpq_mul_2exp(half_ulp.Get(), half_ulp.Get(), 16383 - 64);
  mpq_add(exact.Get(), exact.Get(), half_ulp.Get());
  EXPECT_EQ(DescribeBits(RoundToExtended(exact.Get())), "+7FFF:8000000000000000");
  // Only decimals of the documented form are read.
  for (const char* text : {"", ".", "-", "1e", "1e+", "1.5.3", "e5", "1e1234567", " 1"}) {
    EXPECT_FALSE(ExactDecimal(text, exact.Get())) << text;
  }
}

// The neighbours that the formatting test steps through, across every seam of the encoding.
TEST(ExactReference, StepsThroughNeighbours) {
  const struct {
    Extended from;
    int steps;
    const char* expected;
  } cases[] = {
      {FromDouble(1), 1, "+3FFF:8000000000000001"},
      {FromDouble(1), -1, "+3FFE:FFFFFFFFFFFFFFFF"},
      {FromDouble(-1), 1, "-3FFE:FFFFFFFFFFFFFFFF"},
      {FromDouble(-1), -3, "-3FFF:8000000000000003"},
      {FromDouble(0), 1, "+0000:0000000000000001"},
      {FromDouble(0), -1, "-0000:0000000000000001"},
      {FromDouble(-0.0), 2, "+0000:0000000000000002"},
      {FromBits({true, 0, 1}), 1, "-0000:0000000000000000"},
      {FromBits({false, 0, 0x7FFFFFFFFFFFFFFF}), 1, "+0001:8000000000000000"},
      {FromBits({false, 1, 0x8000000000000000}), -1, "+0000:7FFFFFFFFFFFFFFF"},
      {FromBits({false, 0x7FFE, ~std::uint64_t{0}}), 1, "+7FFF:8000000000000000"},
      {FromBits({true, 0x7FFE, ~std::uint64_t{0}}), -1, "-7FFF:8000000000000000"},
      {FromDouble(0x1p120), -300, "+4076:FFFFFFFFFFFFFED4"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DescribeBits(NextExtended(c.from, c.steps)), c.expected)
        << DescribeBits(c.from) << " by " << c.steps;
  }
}

TEST(ExactReference, StoresToTheNearestDouble) {
  const struct {
    Extended value;
    double stored;
  } cases[] = {
      {NearestExtended("0.1"), 0.1},
      {FromBits({false, 0x3FFF, 0x8000000000000400}), 1},            // 1 + 2^-53: a tie, to even
      {FromBits({false, 0x3FFF, 0x8000000000000C00}), 1 + 0x1p-51},  // 1 + 3 x 2^-53: to even
      {FromBits({false, 0x3FFF, 0x8000000000000401}), 1 + 0x1p-52},  // just above the tie
      {FromBits({true, 0x3BCD, 0x8000000000000000}), -0x1p-1074},    // the smallest subnormal
      {FromBits({true, 0x3BCB, 0x8000000000000000}), -0.0},          // a quarter of it: -0
      {FromDouble(-0.0), -0.0},
      {FromBits({false, 0x7FFE, ~std::uint64_t{0}}), HUGE_VAL},  // beyond the range
  };
  for (const auto& c : cases) {
    const double stored = ReferenceStore(c.value);
    EXPECT_EQ(stored, c.stored) << DescribeBits(c.value);
    EXPECT_EQ(std::signbit(stored), std::signbit(c.stored)) << DescribeBits(c.value);
  }
}

}  // namespace

}  // namespace kat
