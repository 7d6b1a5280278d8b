// The conversion arithmetic against an exact reference on GMP rationals: every product and
// quotient rounded to extended in the written order, every store rounded to the nearest double.
// One different bit is a failure.
#include <cmath>
#include <cstdint>
#include <random>
#include <stdexcept>

#include <gmp.h>
#include <gtest/gtest.h>

#include "dialogue/angle_formulas.h"
#include "exact_reference.h"
#include "numeric/bit_cast.h"

namespace kat {

namespace {

constexpr int kValuesPerFormula = 20000;

// (factor x value) / divisor, each step rounded to extended.
Extended ReferenceProductQuotient(Extended factor, Extended value, Extended divisor) {
  return ReferenceOperation(Operation::Divide,
                            ReferenceOperation(Operation::Multiply, factor, value), divisor);
}

Extended Sum(Extended a, Extended b) { return ReferenceOperation(Operation::Add, a, b); }

Extended Quotient(double value, int divisor) {
  return ReferenceOperation(Operation::Divide, FromDouble(value), Extended(divisor));
}

// The extended value nearest to pi, from the exact reference rather than the program's constant: pi
// lies strictly between these two decimals of 40 significant digits, so where both round to the
// same extended value, so does pi.
Extended ReferencePi() {
  const Extended below = NearestExtended("3.141592653589793238462643383279502884197");
  const Extended above = NearestExtended("3.141592653589793238462643383279502884198");
  if (!SameBits(below, above)) throw std::logic_error("40 digits do not decide the rounding of pi");
  return below;
}

bool SameDouble(double a, double b) {
  return kat::BitCast<std::uint64_t>(a) == kat::BitCast<std::uint64_t>(b);
}

// Non-zero doubles of every magnitude the dialogue meets: small, ordinary, large, subnormal, and
// seconds at a half (the reference rounds an exact zero to +0 and has no signed zeros).
class AngleSource {
 public:
  double Next() {
    const int kind = static_cast<int>(random_() % 5);
    const double sign = random_() % 2 != 0 ? -1.0 : 1.0;
    switch (kind) {
      case 0:
        return sign * std::uniform_real_distribution<double>(0, 400)(random_);
      case 1:
        return sign * std::ldexp(std::uniform_real_distribution<double>(1, 2)(random_),
                                 static_cast<int>(random_() % 2098) - 1074);
      case 2:  // a whole number of seconds plus a half: a tie for the seconds
        return sign * ((static_cast<double>(random_() % 360) * 3600 +
                        static_cast<double>(random_() % 3600) + 0.5) /
                       3600);
      case 3:
        return sign * static_cast<double>(random_() % 100000 + 1) / 8;
      default:
        return sign * std::ldexp(std::uniform_real_distribution<double>(1, 2)(random_),
                                 1000 + static_cast<int>(random_() % 24));
    }
  }

 private:
  // A fixed seed, so that every run checks the same values.
  std::mt19937_64 random_{20261214};  // NOLINT(cert-msc32-c,cert-msc51-cpp)
};

// Each formula multiplies by the measure of a full turn (2 pi rad, 400 g, 360 st) in the new unit
// and divides by its measure in the old one, the ratio in lowest terms.
TEST(ConversionExactness, ProductThenQuotientRoundedAtEachStep) {
  const Extended pi = ReferencePi();
  const struct {
    const char* name;
    Extended (*formula)(Extended);
    Extended factor;
    Extended divisor;
  } formulas[] = {
      {"rad to g", RadiansToGrads, NearestExtended("200"), pi},
      {"rad to st", RadiansToDegrees, NearestExtended("180"), pi},
      {"g to rad", GradsToRadians, pi, NearestExtended("200")},
      {"g to st", GradsToDegrees, NearestExtended("9"), NearestExtended("10")},
      {"st to rad", DegreesToRadians, pi, NearestExtended("180")},
      {"st to g", DegreesToGrads, NearestExtended("10"), NearestExtended("9")},
  };
  AngleSource source;
  for (const auto& f : formulas) {
    for (int i = 0; i < kValuesPerFormula; ++i) {
      const Extended angle = FromDouble(source.Next());
      const Extended expected = ReferenceProductQuotient(f.factor, angle, f.divisor);
      const Extended actual = f.formula(angle);
      ASSERT_TRUE(SameBits(actual, expected))
          << f.name << " of " << DescribeBits(angle) << ": " << DescribeBits(actual)
          << " instead of " << DescribeBits(expected);
    }
  }
}

TEST(ConversionExactness, DegreesMinutesAndSecondsCombineInOrder) {
  AngleSource source;
  for (int i = 0; i < kValuesPerFormula; ++i) {
    const double degrees = source.Next();
    const double minutes = source.Next();
    const double seconds = source.Next();
    const Extended expected =
        Sum(Sum(Quotient(minutes, 60), FromDouble(degrees)), Quotient(seconds, 3600));
    const Extended actual = CombineDegrees({degrees}, {minutes}, {seconds});
    ASSERT_TRUE(SameBits(actual, expected)) << degrees << " " << minutes << " " << seconds;
  }
}

// The split, step by step: truncation keeps the sign, differences are exact, products are
// rounded to extended and then stored as doubles, seconds go to the nearest even integer.
TEST(ConversionExactness, DecompositionMatchesTheExactSteps) {
  AngleSource source;
  const auto truncated = [](double x) { return std::trunc(x); };  // exact on doubles
  const auto times_sixty = [](double x) {
    ExactRational exact;
    ExactValue(exact.Get(), FromDouble(x));
    ExactRational sixty;
    mpq_set_ui(sixty.Get(), 60, 1);
    mpq_mul(exact.Get(), exact.Get(), sixty.Get());
    return ReferenceStore(RoundToExtended(exact.Get()));
  };
  for (int i = 0; i < kValuesPerFormula; ++i) {
    double angle = source.Next();
    if (std::fabs(angle) > 0x1p1000) angle = std::ldexp(angle, -900);
    const double whole_degrees = truncated(angle);
    const double degree_fraction = angle - whole_degrees + 0.0;  // exact; a zero difference is +0
    const double minutes = times_sixty(degree_fraction);
    const double whole_minutes = truncated(minutes);
    const double seconds = times_sixty(minutes - whole_minutes + 0.0);
    const double rounded_seconds = static_cast<double>(std::llrint(seconds)) + 0.0;

    const DegreeSplit split = DecomposeDegrees({angle});
    ASSERT_TRUE(SameDouble(split.whole_degrees.value, whole_degrees)) << angle;
    ASSERT_TRUE(SameDouble(split.minutes_with_fraction.value, minutes)) << angle;
    ASSERT_TRUE(SameDouble(split.whole_minutes.value, whole_minutes)) << angle;
    ASSERT_TRUE(SameDouble(split.seconds_with_fraction.value, seconds)) << angle;
    ASSERT_TRUE(SameDouble(split.rounded_seconds.value, rounded_seconds)) << angle;
  }
}

// Rounding rules named by their cases: the seconds tie goes to even and is never -0; whole parts
// truncated to zero keep a minus sign; nothing is carried into minutes.
TEST(ConversionExactness, DecompositionRules) {
  const struct {
    double angle;
    double degrees, minutes, seconds;
  } cases[] = {
      {8.15625, 8, 9, 22},    // 22.5 seconds: the tie goes to the even 22
      {0.09375, 0, 5, 38},    // 5.625 minutes, 37.5 seconds: the tie goes to 38
      {-0.45, -0.0, -27, 0},  // seconds through an integer: +0, never -0
      {-0.009, -0.0, -0.0, -32},
      {6.3, 6, 17, 60},  // just below 6 degrees 18 minutes: 60 seconds, no carry
  };
  for (const auto& c : cases) {
    const DegreeSplit split = DecomposeDegrees({c.angle});
    EXPECT_TRUE(SameDouble(split.whole_degrees.value, c.degrees)) << c.angle;
    EXPECT_TRUE(SameDouble(split.whole_minutes.value, c.minutes)) << c.angle;
    EXPECT_TRUE(SameDouble(split.rounded_seconds.value, c.seconds)) << c.angle;
  }
}

// The program's pi is the extended value nearest to pi.
TEST(ConversionExactness, PiIsTheNearestExtendedValue) {
  EXPECT_TRUE(SameBits(PiExtended(), ReferencePi()))
      << DescribeBits(PiExtended()) << " instead of " << DescribeBits(ReferencePi());
}

}  // namespace

}  // namespace kat
