#include "console/format_real.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace {

Extended FromDouble(double value) { return Extended(static_cast<long double>(value)); }

Extended Pattern(bool negative, std::uint16_t exponent_field, std::uint64_t significand) {
  return FromBits({negative, exponent_field, significand});
}

std::string Text(Extended value, int width, int decimals) {
  return std::string(FormatReal(value, width, decimals).View());
}

struct FormatCase {
  const char* name;
  Extended value;
  int width;
  int decimals;
  std::string text;  // the full text, leading blanks included
};

void PrintTo(const FormatCase& row, std::ostream* out) { *out << row.name; }

class FormatRealTable : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatRealTable, GivesTheExactText) {
  const FormatCase& row = GetParam();
  EXPECT_EQ(Text(row.value, row.width, row.decimals), row.text) << row.name;
}

const long double kInfinity = std::numeric_limits<long double>::infinity();
const double kBelow0_00015 = std::nextafter(0.00015, 0.0);

// The result line's widths (6, 3, 2), two-stage rounding, carries, large magnitudes, the
// exponent form and the special values.
INSTANTIATE_TEST_SUITE_P(
    ResultLineAndEdges, FormatRealTable,
    testing::Values(
        FormatCase{"half", Extended(0.5L), 6, 4, "0.5000"},
        FormatCase{"one", Extended(1.0L), 6, 4, "1.0000"},
        FormatCase{"minus_one", Extended(-1.0L), 6, 4, "-1.0000"},
        FormatCase{"zero", Extended(0.0L), 6, 4, "0.0000"},
        FormatCase{"minus_zero", Extended(-0.0L), 6, 4, "-0.0000"},
        FormatCase{"negative_rounds_to_zero", FromDouble(-0.00004), 6, 4, "-0.0000"},
        FormatCase{"degrees_per_radian", FromDouble(57.29577951308232), 6, 4, "57.2958"},
        FormatCase{"half_pi", FromDouble(1.5707963267948966), 6, 5, "1.57080"},
        FormatCase{"radians_per_degree", FromDouble(0.0174532925199433), 6, 5, "0.01745"},
        FormatCase{"hundred", Extended(100.0L), 6, 5, "100.00000"},
        FormatCase{"padded", FromDouble(123.456), 12, 4, "    123.4560"},
        FormatCase{"half_up_0_125", Extended(0.125L), 6, 2, "  0.13"},
        FormatCase{"half_up_0_375", Extended(0.375L), 6, 2, "  0.38"},
        FormatCase{"half_up_0_5", Extended(0.5L), 3, 0, "  1"},
        FormatCase{"half_up_2_5", Extended(2.5L), 3, 0, "  3"},
        FormatCase{"half_up_minus_2_5", Extended(-2.5L), 3, 0, " -3"},
        FormatCase{"half_up_12_5", Extended(12.5L), 3, 0, " 13"},
        FormatCase{"forty_five", Extended(45.0L), 3, 0, " 45"},
        FormatCase{"never_cut", Extended(1234.0L), 3, 0, "1234"},
        FormatCase{"minus_0_3_whole", FromDouble(-0.3), 3, 0, " -0"},
        FormatCase{"zero_width_2", Extended(0.0L), 2, 0, " 0"},
        FormatCase{"carry_adds_digit_99_5", Extended(99.5L), 2, 0, "100"},
        FormatCase{"carry_adds_digit_9_99996", FromDouble(9.99996), 6, 4, "10.0000"},
        FormatCase{"just_below_half_0_00015", FromDouble(0.00015), 6, 4, "0.0002"},
        FormatCase{"next_below_0_00015", FromDouble(kBelow0_00015), 6, 4, "0.0002"},
        FormatCase{"further_below_half_3_00045", FromDouble(3.00045), 6, 4, "3.0004"},
        FormatCase{"above_half_1_00005", FromDouble(1.00005), 6, 4, "1.0001"},
        FormatCase{"tie_to_even_17_decimals", Extended(0x1p-18L), 0, 17, "0.00000381469726562"},
        FormatCase{"tie_to_even_16_decimals", Extended(0x1p-18L), 0, 16, "0.0000038146972656"},
        FormatCase{"ten_to_20", FromDouble(1e20), 6, 4, "100000000000000000000.0000"},
        FormatCase{"nineteen_digits_then_zero", FromDouble(12345678901234567168.0), 6, 0,
                   "12345678901234567170"},
        FormatCase{"twenty_digits", FromDouble(98765432109876543488.0), 6, 0,
                   "98765432109876543500"},
        FormatCase{"ten_to_36_fixed", FromDouble(1e36), 6, 4,
                   "1000000000000000042000000000000000000.0000"},
        FormatCase{"two_to_120", Extended(0x1p120L), 6, 4, " 1.3E+0036"},
        FormatCase{"exponent_form_width_3", FromDouble(1.5e36), 3, 0, " 1.5E+0036"},
        FormatCase{"exponent_form_negative", FromDouble(-2e40), 6, 4, "-2.0E+0040"},
        FormatCase{"lead_digit_dropped", FromDouble(1.06e37), 6, 4, " 1.0E+0037"},
        FormatCase{"lead_digit_four_shown", FromDouble(1.06e37), 12, 4, " 1.060E+0037"},
        FormatCase{"ten_to_300", FromDouble(1e300), 12, 4, " 1.000E+0300"},
        FormatCase{"plus_infinity", Extended(kInfinity), 6, 4, "  +Inf"},
        FormatCase{"minus_infinity", Extended(-kInfinity), 6, 4, "  -Inf"},
        FormatCase{"nan", Extended(std::numeric_limits<long double>::quiet_NaN()), 6, 4, "   Nan"},
        FormatCase{"infinity_longer_than_width", Extended(kInfinity), 3, 0, "+Inf"}),
    [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

// Encodings that no arithmetic makes, the extremes of the range, and the clamps of width and
// decimals.
INSTANTIATE_TEST_SUITE_P(
    EncodingsAndLimits, FormatRealTable,
    testing::Values(
        FormatCase{"negative_nan_has_no_sign", Pattern(true, 0x7FFF, 0xC000000000000000), 6, 4,
                   "   Nan"},
        FormatCase{"nan_with_infinity_upper_half", Pattern(false, 0x7FFF, 0x8000000000000001), 6, 4,
                   "  +Inf"},
        FormatCase{"nan_by_upper_half", Pattern(true, 0x7FFF, 0x8000000100000000), 6, 4, "   Nan"},
        FormatCase{"pseudo_infinity", Pattern(false, 0x7FFF, 0), 6, 4, "   Nan"},
        FormatCase{"pseudo_nan", Pattern(true, 0x7FFF, 0x4000000000000000), 0, 0, "Nan"},
        FormatCase{"unnormal", Pattern(false, 0x3FFF, 0x4000000000000000), 6, 4, "   Nan"},
        FormatCase{"unnormal_zero_significand", Pattern(true, 0x4005, 0), 6, 0, "   Nan"},
        FormatCase{"pseudo_denormal", Pattern(false, 0, 0x8000000000000000), 6, 4, "0.0000"},
        FormatCase{"negative_pseudo_denormal", Pattern(true, 0, 0xFFFFFFFFFFFFFFFF), 3, 0, " -0"},
        FormatCase{"smallest_subnormal", Pattern(false, 0, 1), 6, 4, "0.0000"},
        FormatCase{"negative_subnormal", Pattern(true, 0, 0x7FFFFFFFFFFFFFFF), 6, 2, " -0.00"},
        // 11.897... x 10^4931: the digit after the shown ones is rounded, then dropped.
        FormatCase{"largest_finite", Extended(std::numeric_limits<long double>::max()), 12, 4,
                   " 1.189E+4932"},
        FormatCase{"largest_finite_negative", Extended(-std::numeric_limits<long double>::max()), 6,
                   0, "-1.1E+4932"},
        FormatCase{"exponent_form_18_digits", Extended(0x1p120L), 40, 0,
                   "               1.32922799578491587E+0036"},
        FormatCase{"negative_width", Extended(45.0L), -5, 0, "45"},
        FormatCase{"negative_decimals_as_zero", Extended(2.5L), 0, -3, "3"},
        FormatCase{"scaled_lead_digit_one", Extended(15.5L), 0, 0, "16"},
        FormatCase{"carry_into_lead_digit", Extended(9.5L), 0, 0, "10"},
        FormatCase{"width_above_255_is_255", Extended(1.0L), 300, 4,
                   std::string(249, ' ') + "1.0000"}),
    [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

TEST(FormatRealLimits, DecimalsAbove216GiveTheLongest255ByteText) {
  const std::string text = Text(FromDouble(-1e36), 0, 1000);
  ASSERT_EQ(text.size(), 255U);
  EXPECT_EQ(text.substr(0, 39), "-1000000000000000042000000000000000000.");
  EXPECT_EQ(text.substr(39), std::string(216, '0'));
  EXPECT_EQ(Text(Extended(0.5L), 0, 217), Text(Extended(0.5L), 0, 216));
}

TEST(FormatRealLimits, BelowTwoTo120IsFixedAndFromItTheExponentForm) {
  const long double two_to_120 = 0x1p120L;
  const std::string below = Text(Extended(std::nextafter(two_to_120, 0.0L)), 0, 0);
  EXPECT_EQ(below.size(), 37U);
  EXPECT_EQ(below.substr(0, 18), "132922799578491587");
  EXPECT_EQ(Text(Extended(-two_to_120), 0, 0), "-1.3E+0036");
}

TEST(FormatRealLimits, DigitsPastTheEighteenthAreZeros) {
  // 2^-18 x 10^17 = 381469726562.5 is first rounded to even; later places are zeros, not digits.
  EXPECT_EQ(Text(Extended(0x1p-18L), 0, 40), "0.00000381469726562" + std::string(23, '0'));
}

}  // namespace
