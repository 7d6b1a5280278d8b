#include "console/parse_real.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "exact_reference.h"
#include "failure/failure_classes.h"

namespace {

constexpr long double kInfinity = std::numeric_limits<long double>::infinity();

struct ValueCase {
  std::string token;
  long double expected;  // compared bit for bit, so the sign of a zero counts
};

TEST(ParseReal, NumbersReadBitExactly) {
  const ValueCase cases[] = {
      {"+.5", 0.5L},
      {"1e3", 1000.0L},
      {"1E+02", 100.0L},
      {"5.", 5.0L},
      {"12.5e-1", 1.25L},
      {"-0", -0.0L},
      {"-.e3", -0.0L},
      {".", 0.0L},
      {"e5", 0.0L},
      {"+e5", 0.0L},
      {"000000000000000000000000000000000000000000000000000000000001e3", 1000.0L},
      {"1e+0000000000000000000000000000000000000000000000000000000005", 100000.0L},
      // The digits stay exact up to 2^64; 2^64 + 1 is a tie and goes to the even 2^64.
      {"18446744073709551615", 0x1.fffffffffffffffep63L},
      {"18446744073709551617", 0x1p64L},
      // 2^65 + 1: v * 10 is exact, the sum is a tie and goes to the even 2^65.
      {"36893488147419103233", 0x1p65L},
      // Beyond the tables: infinity or zero whatever the digits, the sign applied last.
      {"1e5120", kInfinity},
      {"0e5120", kInfinity},
      {"-1e5120", -kInfinity},
      {"1e-5120", 0.0L},
      {"-1e-5120", -0.0L},
      // Exponents beyond 32 bits, and k = x - f beyond 32 bits.
      {"1e99999999999999999999", kInfinity},
      {"-1e99999999999999999999", -kInfinity},
      {"1e-99999999999999999999", 0.0L},
      {"1e2147483648", kInfinity},
      {"1e-2147483649", 0.0L},
      {"0.0000000000000000000000000000000000000000000001e2147483648", kInfinity},
      {"0.0000000000000000000000000000000000000000000001e-2147483600", 0.0L},
      {"-9.99999999999999999999999999999999999999999999999e-2147483648", -0.0L},
  };
  for (const ValueCase& c : cases) {
    const ParsedReal parsed = ParseReal(c.token);
    EXPECT_EQ(parsed.error_position, 0) << c.token;
    EXPECT_TRUE(SameBits(parsed.value, Extended(c.expected)))
        << c.token << " gave " << DescribeBits(parsed.value) << " instead of "
        << DescribeBits(Extended(c.expected));
  }
}

struct BitsCase {
  std::string token;
  std::uint64_t significand;
  int power_of_two;
};

// Digit by digit with a rounding at each step, then the scaling: not always the nearest value.
TEST(ParseReal, RoundsAtEveryStepLikeTheDigitLoop) {
  const BitsCase cases[] = {
      {"0.1", 0xCCCCCCCCCCCCCCCDULL, -4},
      {"76411894609523744184817.391320806", 0x817260799E5883FFULL, 76},  // 2 ulp below nearest
  };
  for (const BitsCase& c : cases) {
    const ParsedReal parsed = ParseReal(c.token);
    const ExtendedBits bits = BitsOf(parsed.value);
    EXPECT_EQ(parsed.error_position, 0) << c.token;
    EXPECT_FALSE(bits.negative) << c.token;
    EXPECT_EQ(bits.significand, c.significand) << c.token;
    EXPECT_EQ(bits.exponent_field - kExtendedExponentBias, c.power_of_two) << c.token;
  }
}

TEST(ParseReal, LargeExponentsWithinTheRange) {
  const long double at_1e400 = ParseReal("1e400").value.Value();
  EXPECT_NEAR(at_1e400 / 1e400L, 1.0L, 1e-17L);
  EXPECT_TRUE(std::isfinite(ParseReal("1e4932").value.Value()));
  EXPECT_TRUE(std::isfinite(ParseReal("-1e4932").value.Value()));
}

TEST(ParseReal, OverflowWhileScalingRaises) {
  for (const char* token : {"2e4932", "1e4933", "-2e4932", "0.00002e4937"}) {
    EXPECT_THROW(ParseReal(token), EOverflow) << token;
  }
}

struct ErrorCase {
  std::string token;
  int position;
};

TEST(ParseReal, ReportsTheFirstByteOutsideTheGrammar) {
  const ErrorCase cases[] = {
      // Stopping in the middle of a rule: the token's length plus 1.
      {"", 1},
      {"+", 2},
      {"-", 2},
      {"1e", 3},
      {"1e+", 4},
      {"e", 2},
      {".E-", 4},
      // A byte that no rule admits.
      {"1.5.3", 4},
      {"0x10", 2},
      {"5abc", 2},
      {"12abc", 3},
      {"1,5", 2},
      {"+-1", 2},
      {"1ex", 3},
      {"1e+-5", 4},
      {"1e5.", 4},
      {"1e5e5", 4},
      {"inf", 1},
      {"1\xB5", 2},
      {"\xFF", 1},
      {"1 2", 2},
      // The grammar fails before any scaling, so this raises nothing.
      {"1e9999x", 7},
  };
  for (const ErrorCase& c : cases) {
    ParsedReal parsed{};
    EXPECT_NO_THROW(parsed = ParseReal(c.token)) << c.token;
    EXPECT_EQ(parsed.error_position, c.position) << c.token;
    EXPECT_TRUE(std::isfinite(parsed.value.Value())) << c.token;
  }
}

}  // namespace
