#include "numeric/format_fixed.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "exact_reference.h"
#include "extended_bits.h"
#include "reference_fixed.h"

namespace kat {

namespace {

std::string Text(Extended value, int precision, DecimalMark mark = DecimalMark::Point) {
  char text[kMaxFixedTextLength];
  return {text, FormatFixedAt(text, value, precision, mark)};
}

struct FixedCase {
  const char* name;
  Extended value;
  int precision;
  std::string text;
};

void PrintTo(const FixedCase& row, std::ostream* out) { *out << row.name; }

class FormatFixedTable : public testing::TestWithParam<FixedCase> {};

// The texts are worked out by hand, so they check the exact reference of the randomized test too.
// With the decimal comma the text is the same but for the comma in place of the point.
TEST_P(FormatFixedTable, GivesTheExactText) {
  const FixedCase& row = GetParam();
  EXPECT_EQ(Text(row.value, row.precision), row.text);
  EXPECT_EQ(ReferenceFixed(row.value, row.precision), row.text);
  std::string with_comma = row.text;
  std::ranges::replace(with_comma, '.', ',');
  EXPECT_EQ(Text(row.value, row.precision, DecimalMark::Comma), with_comma);
}

const Extended kLargestFinite = FromBits({false, 0x7FFE, ~std::uint64_t{0}});
const Extended kSmallestDenormal = FromBits({true, 0, 1});

// Ties to even at every precision, the sign of zero and of what rounds to it, the infinities.
INSTANTIATE_TEST_SUITE_P(
    RoundingAndSigns, FormatFixedTable,
    testing::Values(FixedCase{"half_to_even_zero", FromDouble(0.5), 0, "0"},
                    FixedCase{"one_and_a_half_up", FromDouble(1.5), 0, "2"},
                    FixedCase{"two_and_a_half_down", FromDouble(2.5), 0, "2"},
                    FixedCase{"minus_two_and_a_half", FromDouble(-2.5), 0, "-2"},
                    FixedCase{"eighth_at_two_down", FromDouble(0.125), 2, "0.12"},
                    FixedCase{"three_eighths_at_two_up", FromDouble(0.375), 2, "0.38"},
                    FixedCase{"beyond_the_tie", FromDouble(0.1250000001), 2, "0.13"},
                    FixedCase{"default_precision", FromDouble(85.94366926962348), 6, "85.943669"},
                    FixedCase{"carry_into_a_new_digit", FromDouble(9.9999999), 6, "10.000000"},
                    FixedCase{"exact_binary_digits", FromDouble(0.1), 20, "0.10000000000000000555"},
                    FixedCase{"zero", FromDouble(0.0), 6, "0.000000"},
                    FixedCase{"minus_zero", FromDouble(-0.0), 6, "-0.000000"},
                    FixedCase{"minus_zero_no_decimals", FromDouble(-0.0), 0, "-0"},
                    FixedCase{"negative_rounds_to_zero", FromDouble(-0.001), 2, "-0.00"},
                    FixedCase{"smallest_denormal", kSmallestDenormal, 20,
                              "-0.00000000000000000000"},
                    FixedCase{"plus_infinity", Extended::Infinity(), 6, "inf"},
                    FixedCase{"minus_infinity", -Extended::Infinity(), 0, "-inf"}),
    [](const testing::TestParamInfo<FixedCase>& info) { return std::string(info.param.name); });

// Every integer digit of large values: 2^64 and 10^20 exactly, 2^100 beyond 128 bits.
INSTANTIATE_TEST_SUITE_P(
    IntegerDigits, FormatFixedTable,
    testing::Values(FixedCase{"two_to_64", FromDouble(0x1p64), 1, "18446744073709551616.0"},
                    FixedCase{"ten_to_20", FromDouble(1e20), 2, "100000000000000000000.00"},
                    FixedCase{"two_to_100", FromDouble(0x1p100), 0,
                              "1267650600228229401496703205376"},
                    FixedCase{"ten_to_36_as_a_double", FromDouble(1e36), 0,
                              "1000000000000000042420637374017961984"}),
    [](const testing::TestParamInfo<FixedCase>& info) { return std::string(info.param.name); });

// The longest text: the 4933 integer digits of the largest finite value and 20 decimals.
TEST(FormatFixed, WritesEveryDigitOfTheLargestValue) {
  const std::string text = Text(-kLargestFinite, 20);
  EXPECT_EQ(text.size(), kMaxFixedTextLength);
  EXPECT_EQ(text.substr(0, 12), "-11897314953");
  EXPECT_EQ(text.substr(text.size() - 24), "240.00000000000000000000");
  EXPECT_EQ(text, ReferenceFixed(-kLargestFinite, 20));
}

// integer * 2^two_power as a normal encoding, for an integer that is not 0.
Extended Scaled(std::uint64_t integer, int two_power) {
  const int zeros = std::countl_zero(integer);
  const int field = kExtendedExponentBias + 63 - zeros + two_power;
  return FromBits({false, static_cast<std::uint16_t>(field), integer << zeros});
}

std::uint64_t PowerOf(std::uint64_t base, int exponent) {
  std::uint64_t power = 1;
  for (int step = 0; step < exponent; ++step) power *= base;
  return power;
}

void ExpectTheReferenceText(Extended value, int precision) {
  EXPECT_EQ(Text(value, precision), ReferenceFixed(value, precision))
      << DescribeBits(value) << " precision " << precision;
}

// N = x * 10^P is computed in 128 bits while it is below 10^19 * 2^64: at precision P the value
// 5^(19-P) * 2^(83-P), exact in the extended format, is the first beyond that, the value below it
// the largest within. 2^127 at precision 0 fills the 128 bits, 2^128 is beyond them.
TEST(FormatFixed, GivesTheExactTextOnBothSidesOfThe128BitLimit) {
  for (int precision = 0; precision <= 19; ++precision) {
    const Extended first_beyond = Scaled(PowerOf(5, 19 - precision), 83 - precision);
    ExpectTheReferenceText(first_beyond, precision);
    ExpectTheReferenceText(NextExtended(first_beyond, -1), precision);
  }
  ExpectTheReferenceText(Scaled(1, 127), 0);
  ExpectTheReferenceText(Scaled(1, 128), 0);
}

// Ties j * 2^-(P+1) (j odd) at every precision, with an even and an odd integer below them, and
// their neighbours; j of 64 down to 1 bits, so that 1 to 64 bits are shifted out of N.
TEST(FormatFixed, RoundsEveryTieToEven) {
  for (int precision = 0; precision <= kMaxFixedPrecision; ++precision) {
    for (const int bits : {64, 63, 62, 40, 2, 1}) {
      const std::uint64_t odd = (std::uint64_t{1} << (bits - 1)) | 1;
      for (const std::uint64_t tie_numerator : {odd, odd + 2}) {
        const Extended tie = Scaled(tie_numerator, -(precision + 1));
        for (const int steps : {-1, 0, 1}) {
          ExpectTheReferenceText(NextExtended(tie, steps), precision);
        }
      }
    }
  }
}

// Every count of integer digits up to 20: 10^k - 1 and 10^k.
TEST(FormatFixed, CountsTheDigitsAtEachPowerOfTen) {
  for (int power = 1; power <= 19; ++power) {
    ExpectTheReferenceText(Scaled(PowerOf(10, power) - 1, 0), 1);
    ExpectTheReferenceText(Scaled(PowerOf(10, power), 0), 0);
  }
}

// A precision outside 0 to 20 is taken as the nearest of them.
TEST(FormatFixed, ClampsThePrecision) {
  EXPECT_EQ(Text(FromDouble(1.5), -1), "2");
  EXPECT_EQ(Text(FromDouble(0.5), 25), "0." + std::string(20, '0').replace(0, 1, "5"));
}

}  // namespace

}  // namespace kat
