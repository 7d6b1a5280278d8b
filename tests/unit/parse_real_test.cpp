#include "numeric/parse_real.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gmp.h>
#include <gtest/gtest.h>

#include "exact_reference.h"
#include "failure/failure_classes.h"
#include "reference_parse.h"

namespace kat {

namespace {

const Extended kInfinity = Extended::Infinity();

struct ValueCase {
  std::string token;
  Extended expected;  // compared bit for bit, so the sign of a zero counts
};

// The values are worked out by hand, so they check the exact reference of the randomized tests as
// well.
TEST(ParseReal, NumbersReadBitExactly) {
  const ValueCase cases[] = {
      {"+.5", FromDouble(0.5)},
      {"1e3", FromDouble(1000)},
      {"1E+02", FromDouble(100)},
      {"5.", FromDouble(5)},
      {"12.5e-1", FromDouble(1.25)},
      {"-0", FromDouble(-0.0)},
      {"-.e3", FromDouble(-0.0)},
      {".", FromDouble(0)},
      {"e5", FromDouble(0)},
      {"+e5", FromDouble(0)},
      {"000000000000000000000000000000000000000000000000000000000001e3", FromDouble(1000)},
      {"1e+0000000000000000000000000000000000000000000000000000000005", FromDouble(100000)},
      // The digits stay exact up to 2^64; 2^64 + 1 is a tie and goes to the even 2^64.
      {"18446744073709551615", Extended::FromUnsigned(UINT64_MAX)},
      {"18446744073709551617", FromDouble(0x1p64)},
      // 2^65 + 1: v * 10 is exact, the sum is a tie and goes to the even 2^65.
      {"36893488147419103233", FromDouble(0x1p65)},
      // Digit by digit with a rounding at each step, then the scaling: not always the nearest
      // value. 0.1 is the nearest, 1/10 rounded up in its last place.
      {"0.1", FromBits({false, kExtendedExponentBias - 4, 0xCCCCCCCCCCCCCCCD})},
      // Two units below the nearest value.
      {"76411894609523744184817.391320806",
       FromBits({false, kExtendedExponentBias + 76, 0x817260799E5883FF})},
      // Beyond the tables: infinity or zero whatever the digits, the sign applied last; a zero
      // stays a zero of the token's sign.
      {"1e5120", kInfinity},
      {"0e5120", FromDouble(0)},
      {"-0e5120", FromDouble(-0.0)},
      {"0.000e99999999999999999999", FromDouble(0)},
      {"-1e5120", -kInfinity},
      {"1e-5120", FromDouble(0)},
      {"-1e-5120", FromDouble(-0.0)},
      // Exponents beyond 32 bits, and k = x - f beyond 32 bits.
      {"1e99999999999999999999", kInfinity},
      {"-1e99999999999999999999", -kInfinity},
      {"1e-99999999999999999999", FromDouble(0)},
      {"1e2147483648", kInfinity},
      {"1e-2147483649", FromDouble(0)},
      {"0.0000000000000000000000000000000000000000000001e2147483648", kInfinity},
      {"0.0000000000000000000000000000000000000000000001e-2147483600", FromDouble(0)},
      {"-9.99999999999999999999999999999999999999999999999e-2147483648", FromDouble(-0.0)},
  };
  for (const ValueCase& c : cases) {
    const ParsedReal parsed = ParseReal(c.token);
    EXPECT_EQ(parsed.error_position, 0) << c.token;
    EXPECT_TRUE(SameBits(parsed.value, c.expected))
        << c.token << " gave " << DescribeBits(parsed.value) << " instead of "
        << DescribeBits(c.expected);
    const ReferenceNumber reference = ReferenceParse(c.token);
    EXPECT_FALSE(reference.overflow) << c.token;
    EXPECT_TRUE(SameBits(reference.value, c.expected))
        << c.token << ": the reference gave " << DescribeBits(reference.value);
  }
}

// Within the range, the scaling of a large exponent stays within 10^-17 of the exact power.
TEST(ParseReal, LargeExponentsWithinTheRange) {
  ExactRational error;
  ExactValue(error.Get(), ParseReal("1e400").value);
  ExactRational power;
  ASSERT_TRUE(ExactDecimal("1e400", power.Get()));
  mpq_div(error.Get(), error.Get(), power.Get());  // the ratio to the exact 10^400
  ExactRational one;
  mpq_set_ui(one.Get(), 1, 1);
  mpq_sub(error.Get(), error.Get(), one.Get());
  mpq_abs(error.Get(), error.Get());
  ExactRational bound;
  ASSERT_TRUE(ExactDecimal("1e-17", bound.Get()));
  EXPECT_LE(mpq_cmp(error.Get(), bound.Get()), 0);
  EXPECT_TRUE(ParseReal("1e4932").value.IsFinite());
  EXPECT_TRUE(ParseReal("-1e4932").value.IsFinite());
}

TEST(ParseReal, OverflowWhileScalingRaises) {
  for (const char* token : {"2e4932", "1e4933", "-2e4932", "0.00002e4937"}) {
    EXPECT_THROW(ParseReal(token), EOverflow) << token;
    EXPECT_TRUE(ReferenceParse(token).overflow) << token;
  }
}

struct ErrorCase {
  std::string token;
  int position;
};

// The positions are worked out by hand, so they check the grammar of the exact reference as well.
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
    EXPECT_TRUE(parsed.value.IsFinite()) << c.token;
    EXPECT_EQ(ReferenceErrorPosition(c.token), c.position) << c.token;
    EXPECT_EQ(NumberGrammarError(c.token), c.position) << c.token;
  }
}

// Runs of digits are read in blocks of eight bytes while eight remain and the integer takes them:
// runs of every length up to past 2^64 before and after the point, and a byte just outside the
// digits at each place of a long run, against the exact reference.
TEST(ParseReal, ReadsDigitRunsOfEveryLength) {
  const std::string digits = "98765432101234567890123456789";
  std::vector<std::string> tokens;
  for (std::size_t length = 1; length <= 26; ++length) {
    const std::string run = digits.substr(0, length);
    std::string both_parts = run;
    both_parts.append(".").append(run).append("e-3");
    tokens.insert(tokens.end(), {run, "-" + run + ".5", "0." + run, both_parts});
  }
  for (std::size_t place = 0; place < 17; ++place) {
    for (const char outside : {'/', ':', '\xFA', '\xFF'}) {
      std::string token = "1." + digits.substr(0, 17);
      token[2 + place] = outside;
      tokens.push_back(token);
    }
  }
  for (const std::string& token : tokens) {
    const ParsedReal parsed = ParseReal(token);
    EXPECT_EQ(parsed.error_position, ReferenceErrorPosition(token)) << token;
    if (parsed.error_position == 0) {
      EXPECT_TRUE(SameBits(parsed.value, ReferenceParse(token).value))
          << token << " gave " << DescribeBits(parsed.value);
    }
  }
}

// With the decimal comma a comma stands where the point stood, with the same value bit for bit,
// and the point is a byte outside the grammar like any other.
TEST(ParseReal, ReadsTheDecimalCommaInPlaceOfThePoint) {
  for (const std::string point_token :
       {"1.5", "-0.1e-3", ".5", "5.", "+12345678901234567890.125", "0.000000000000000000001e4"}) {
    std::string comma_token = point_token;
    std::ranges::replace(comma_token, '.', ',');
    const ParsedReal with_comma = ParseReal(comma_token, DecimalMark::Comma);
    EXPECT_EQ(with_comma.error_position, 0) << comma_token;
    EXPECT_TRUE(SameBits(with_comma.value, ParseReal(point_token).value)) << comma_token;
    EXPECT_EQ(NumberGrammarError(comma_token, DecimalMark::Comma), 0) << comma_token;
  }
  const ErrorCase errors[] = {{"1.5", 2}, {"1,5,3", 4}, {"1,5.3", 4}, {".", 1}, {"-.5", 2}};
  for (const ErrorCase& c : errors) {
    EXPECT_EQ(ParseReal(c.token, DecimalMark::Comma).error_position, c.position) << c.token;
    EXPECT_EQ(NumberGrammarError(c.token, DecimalMark::Comma), c.position) << c.token;
  }
}

// The grammar check alone computes nothing: numbers whose value would overflow, or whose digits
// alone would overflow the extended range, pass it without raising.
TEST(NumberGrammarError, AcceptsNumbersWithoutComputingThem) {
  for (const std::string& token :
       {std::string("1e4933"), std::string("-2e4932"), std::string("0e99999"), std::string(".5"),
        std::string("5."), std::string("."), std::string(6000, '9')}) {
    EXPECT_EQ(NumberGrammarError(token), 0) << token.substr(0, 20);
  }
}

}  // namespace

}  // namespace kat
