#include "numeric/format_real.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "exact_reference.h"
#include "reference_format.h"

namespace kat {

namespace {

// Builds a value straight from its fields, with no arithmetic that could normalize or reject it.
// The significand holds its integer bit explicitly in bit 63, so 1.0 is exponent field 0x3FFF with
// 0x8000000000000000. The same exponent with 0x4000000000000000 is an unnormal, which the tables
// expect to print as Nan.
Extended Pattern(bool negative, std::uint16_t exponent_field, std::uint64_t significand) {
  return FromBits({negative, exponent_field, significand});
}

std::string Text(Extended value, int width, int decimals, DecimalMark mark = DecimalMark::Point) {
  return std::string(FormatReal(value, width, decimals, mark).View());
}

// The rows fill this aggregate by position, so reordering the fields means reordering every row.
// Width and decimals are both int, and the compiler would not notice if they were swapped.
struct FormatCase {
  // Becomes the last part of the test's name through the lambda given to each suite, so it must be
  // unique within its suite and hold only letters, digits and underscores.
  const char* name;
  Extended value;
  // The least length of the text, reached by blanks on the left and never by cutting: 123.456 with
  // width 12 and 4 decimals has 8 characters and gets 4 blanks, while 1234 with width 3 stays
  // whole. The sign counts as a character.
  int width;
  // Places after the point in fixed-point text; with 0 the point is left out too. In the exponent
  // form the width sets the digits instead: 1.06e37 with 4 decimals shows two digits at width 6
  // and four at width 12.
  int decimals;
  std::string text;  // the full text, leading blanks included
};

// GoogleTest finds this overload through the namespace of FormatCase, so it must stay beside the
// struct. Without it a failing row would be printed as raw bytes.
void PrintTo(const FormatCase& row, std::ostream* out) { *out << row.name; }

// Needs no set-up; it exists to give TEST_P its parameter type and a name that both suites refer
// to.
class FormatRealTable : public testing::TestWithParam<FormatCase> {};

// The texts are worked out by hand, so they check the exact reference of the randomized tests as
// well. With the decimal comma the text is the same but for the comma in place of the point.
TEST_P(FormatRealTable, GivesTheExactText) {
  const FormatCase& row = GetParam();
  EXPECT_EQ(Text(row.value, row.width, row.decimals), row.text) << row.name;
  EXPECT_EQ(ReferenceFormat(row.value, row.width, row.decimals), row.text) << row.name;
  std::string with_comma = row.text;
  std::ranges::replace(with_comma, '.', ',');
  EXPECT_EQ(Text(row.value, row.width, row.decimals, DecimalMark::Comma), with_comma) << row.name;
}

// One double step here is 2^-65, about 2.7e-20, far less than half of 10^-17. The first rounding,
// at 17 decimals, therefore still gives 0.00015000000000000, and the second, half up at 4
// decimals, gives 0.0002. Rounding once from the exact value would give 0.0001.
const double kNextBelowPoint00015 = std::nextafter(0.00015, 0.0);
// 0x7FFE is the highest exponent field below 0x7FFF, which marks infinities and NaNs. With all 64
// significand bits set, the value lies just under 2^16384.
const Extended kLargestFinite = Pattern(false, 0x7FFE, ~std::uint64_t{0});
// A power of two converts from double exactly, so this sits right on the switch to the exponent
// form. The limit is not a power of ten: 1e36 lies below it and prints in full, while 1.5e36 lies
// above it and prints with an exponent.
const Extended kTwoTo120 = FromDouble(0x1p120);

// The result line's widths (6, 3, 2), two-stage rounding, carries, large magnitudes, the
// exponent form and the special values.
INSTANTIATE_TEST_SUITE_P(
    ResultLineAndEdges, FormatRealTable,
    testing::Values(
        FormatCase{"half", FromDouble(0.5), 6, 4, "0.5000"},
        FormatCase{"one", FromDouble(1.0), 6, 4, "1.0000"},
        FormatCase{"minus_one", FromDouble(-1.0), 6, 4, "-1.0000"},
        FormatCase{"zero", FromDouble(0.0), 6, 4, "0.0000"},
        FormatCase{"minus_zero", FromDouble(-0.0), 6, 4, "-0.0000"},
        FormatCase{"negative_rounds_to_zero", FromDouble(-0.00004), 6, 4, "-0.0000"},
        FormatCase{"degrees_per_radian", FromDouble(57.29577951308232), 6, 4, "57.2958"},
        FormatCase{"half_pi", FromDouble(1.5707963267948966), 6, 5, "1.57080"},
        FormatCase{"radians_per_degree", FromDouble(0.0174532925199433), 6, 5, "0.01745"},
        FormatCase{"hundred", FromDouble(100.0), 6, 5, "100.00000"},
        FormatCase{"padded", FromDouble(123.456), 12, 4, "    123.4560"},
        FormatCase{"half_up_0_125", FromDouble(0.125), 6, 2, "  0.13"},
        FormatCase{"half_up_0_375", FromDouble(0.375), 6, 2, "  0.38"},
        FormatCase{"half_up_0_5", FromDouble(0.5), 3, 0, "  1"},
        FormatCase{"half_up_2_5", FromDouble(2.5), 3, 0, "  3"},
        FormatCase{"half_up_minus_2_5", FromDouble(-2.5), 3, 0, " -3"},
        FormatCase{"half_up_12_5", FromDouble(12.5), 3, 0, " 13"},
        FormatCase{"forty_five", FromDouble(45.0), 3, 0, " 45"},
        FormatCase{"never_cut", FromDouble(1234.0), 3, 0, "1234"},
        FormatCase{"minus_0_3_whole", FromDouble(-0.3), 3, 0, " -0"},
        FormatCase{"zero_width_2", FromDouble(0.0), 2, 0, " 0"},
        FormatCase{"carry_adds_digit_99_5", FromDouble(99.5), 2, 0, "100"},
        FormatCase{"carry_adds_digit_9_99996", FromDouble(9.99996), 6, 4, "10.0000"},
        FormatCase{"just_below_half_0_00015", FromDouble(0.00015), 6, 4, "0.0002"},
        FormatCase{"next_below_0_00015", FromDouble(kNextBelowPoint00015), 6, 4, "0.0002"},
        FormatCase{"further_below_half_3_00045", FromDouble(3.00045), 6, 4, "3.0004"},
        FormatCase{"above_half_1_00005", FromDouble(1.00005), 6, 4, "1.0001"},
        FormatCase{"tie_to_even_17_decimals", FromDouble(0x1p-18), 0, 17, "0.00000381469726562"},
        FormatCase{"tie_to_even_16_decimals", FromDouble(0x1p-18), 0, 16, "0.0000038146972656"},
        FormatCase{"ten_to_20", FromDouble(1e20), 6, 4, "100000000000000000000.0000"},
        FormatCase{"nineteen_digits_then_zero", FromDouble(12345678901234567168.0), 6, 0,
                   "12345678901234567170"},
        FormatCase{"twenty_digits", FromDouble(98765432109876543488.0), 6, 0,
                   "98765432109876543500"},
        FormatCase{"ten_to_36_fixed", FromDouble(1e36), 6, 4,
                   "1000000000000000042000000000000000000.0000"},
        FormatCase{"two_to_120", kTwoTo120, 6, 4, " 1.3E+0036"},
        FormatCase{"exponent_form_width_3", FromDouble(1.5e36), 3, 0, " 1.5E+0036"},
        FormatCase{"exponent_form_negative", FromDouble(-2e40), 6, 4, "-2.0E+0040"},
        FormatCase{"lead_digit_dropped", FromDouble(1.06e37), 6, 4, " 1.0E+0037"},
        FormatCase{"lead_digit_four_shown", FromDouble(1.06e37), 12, 4, " 1.060E+0037"},
        FormatCase{"ten_to_300", FromDouble(1e300), 12, 4, " 1.000E+0300"},
        FormatCase{"plus_infinity", Extended::Infinity(), 6, 4, "  +Inf"},
        FormatCase{"minus_infinity", -Extended::Infinity(), 6, 4, "  -Inf"},
        FormatCase{"nan", FromDouble(std::numeric_limits<double>::quiet_NaN()), 6, 4, "   Nan"},
        FormatCase{"infinity_longer_than_width", Extended::Infinity(), 3, 0, "+Inf"}),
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
        FormatCase{"largest_finite", kLargestFinite, 12, 4, " 1.189E+4932"},
        FormatCase{"largest_finite_negative", -kLargestFinite, 6, 0, "-1.1E+4932"},
        FormatCase{"exponent_form_18_digits", kTwoTo120, 40, 0,
                   "               1.32922799578491587E+0036"},
        FormatCase{"negative_width", FromDouble(45.0), -5, 0, "45"},
        FormatCase{"negative_decimals_as_zero", FromDouble(2.5), 0, -3, "3"},
        FormatCase{"scaled_lead_digit_one", FromDouble(15.5), 0, 0, "16"},
        FormatCase{"carry_into_lead_digit", FromDouble(9.5), 0, 0, "10"},
        FormatCase{"width_above_255_is_255", FromDouble(1.0), 300, 4,
                   std::string(249, ' ') + "1.0000"},
        // More than 216 decimals are 216: the longest text, 255 bytes.
        FormatCase{"decimals_above_216_are_216", FromDouble(-1e36), 0, 1000,
                   "-1000000000000000042000000000000000000." + std::string(216, '0')},
        FormatCase{"decimals_217_are_216", FromDouble(0.5), 0, 217, "0.5" + std::string(215, '0')},
        // Just below 2^120 the last fixed-point text: 2^120 - 2^56 =
        // 1329227995784915872831749466242416640 as 19 rounded digits, then zeros. From 2^120 on
        // the exponent form.
        FormatCase{"just_below_two_to_120", NextExtended(kTwoTo120, -1), 0, 0,
                   "1329227995784915873" + std::string(18, '0')},
        FormatCase{"minus_two_to_120", -kTwoTo120, 0, 0, "-1.3E+0036"},
        // 2^-18 x 10^17 = 381469726562.5 is first rounded to even; later places are zeros, not
        // digits.
        FormatCase{"digits_past_the_18th_are_zeros", FromDouble(0x1p-18), 0, 40,
                   "0.00000381469726562" + std::string(23, '0')}),
    [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

// FormatAngle writes whole angles from the double itself: its text must be FormatReal's of the
// widened angle, on both sides of each edge of that shortcut.
TEST(FormatAngle, GivesTheTextOfTheWidenedAngle) {
  const struct {
    double angle;
    int width;
    int decimals;
  } cases[] = {
      {57, 3, 0},
      {-17, 2, 0},
      {0.0, 2, 0},
      {-0.0, 2, 0},
      {60, 2, 0},
      {45.5, 2, 0},
      {-0.3, 3, 0},
      {0x1p53 - 1, 0, 0},
      {0x1p53, 0, 0},
      {-0x1p53 - 2, 0, 0},
      {0x1p60, 3, 0},
      {45, 6, 2},
      {45, 300, 0},
      {45, 2, -3},
      {std::numeric_limits<double>::infinity(), 6, 0},
      {-std::numeric_limits<double>::infinity(), 3, 0},
      {std::numeric_limits<double>::quiet_NaN(), 3, 0},
      {std::numeric_limits<double>::denorm_min(), 2, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatAngle({c.angle}, c.width, c.decimals).View(),
              FormatReal(FromDouble(c.angle), c.width, c.decimals).View())
        << c.angle << " width " << c.width << " decimals " << c.decimals;
  }
}

// Whole numbers without decimals are spelled from their integer, in blocks of eight digits: every
// count of digits up to the shortcut's 16, at each edge of a count and with mixed digits, with both
// signs, within a width, beyond it, and so wide that the text ends near its room's end.
TEST(FormatReal, SpellsWholeNumbersOfEveryLength) {
  constexpr std::uint64_t kMixedDigits = 8'765'432'101'234'567;  // below 2^53
  constexpr int kWidths[] = {0, 3, 12, 250, 255};
  std::uint64_t power = 1;
  for (int digits = 1; digits <= 16; ++digits, power *= 10) {
    for (const std::uint64_t whole :
         {power, power * 10 - 1, kMixedDigits / (1'000'000'000'000'000 / power)}) {
      for (const double sign : {1.0, -1.0}) {
        const Extended value = FromDouble(sign * static_cast<double>(whole));
        for (const int width : kWidths) {
          EXPECT_EQ(Text(value, width, 0), ReferenceFormat(value, width, 0))
              << sign * static_cast<double>(whole) << " width " << width;
          EXPECT_EQ(FormatAngle({sign * static_cast<double>(whole)}, width, 0).View(),
                    Text(value, width, 0));
        }
      }
    }
  }
}

}  // namespace

}  // namespace kat
