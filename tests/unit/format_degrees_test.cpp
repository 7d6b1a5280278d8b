#include "numeric/format_degrees.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "exact_reference.h"
#include "reference_degrees.h"

namespace kat {

namespace {

constexpr DegreeMarks kSignMarks{"\u00B0", "'", "\""};
constexpr DegreeMarks kColonMarks{":", ":", ""};

std::string Text(Extended value, int precision, const DegreeMarks& marks = kSignMarks,
                 DecimalMark mark = DecimalMark::Point) {
  char text[kMaxDegreesTextLength];
  return {text, FormatDegreesAt(text, value, precision, marks, mark)};
}

std::string Reference(Extended value, int precision, const DegreeMarks& marks = kSignMarks) {
  return ReferenceDegrees(value, precision, marks.degrees, marks.minutes, marks.seconds);
}

// 359 59' 59.9" as the sum of doubles: just below 360 degrees.
const Extended kJustBelowFullTurn = FromDouble(359.0 + 59.0 / 60.0 + 59.9 / 3600.0);
const Extended kLargestFinite = FromBits({false, 0x7FFE, ~std::uint64_t{0}});

struct DegreesRow {
  const char* name;
  Extended value;
  int precision;
  std::string text;  // with the degree sign; colons in its marks' place give the colon text
};

// The seconds rounded once and carried into the minutes and degrees, ties to even, the sign only
// on what does not round to zero, the infinities.
const DegreesRow kDegreesTable[] = {
    {"whole_seconds", FromDouble(85.94366926962348), 0, "85\u00B056'37\""},
    {"two_decimals", FromDouble(85.94366926962348), 2, "85\u00B056'37.21\""},
    {"below_six_and_three_tenths", FromDouble(6.3), 0, "6\u00B018'00\""},
    {"carry_into_the_minutes", FromDouble(59.6 / 3600.0), 0, "0\u00B001'00\""},
    {"carry_into_the_degrees", FromDouble(59.0 / 60.0 + 59.9 / 3600.0), 0, "1\u00B000'00\""},
    {"carry_to_a_full_turn", kJustBelowFullTurn, 0, "360\u00B000'00\""},
    {"no_carry_at_two_decimals", kJustBelowFullTurn, 2, "359\u00B059'59.90\""},
    {"half_second_stored_below", FromDouble(59.5 / 3600.0), 0, "0\u00B000'59\""},
    {"carry_into_the_minutes_at_two", FromDouble(59.996 / 3600.0), 2, "0\u00B001'00.00\""},
    {"carry_into_the_degrees_at_two", FromDouble(59.0 / 60.0 + 59.996 / 3600.0), 2,
     "1\u00B000'00.00\""},
    {"carry_to_a_full_turn_at_two", FromDouble(359.0 + 59.0 / 60.0 + 59.996 / 3600.0), 2,
     "360\u00B000'00.00\""},
    {"tie_down_to_even", FromDouble(0.03125), 0, "0\u00B001'52\""},
    {"tie_up_to_even", FromDouble(0.09375), 0, "0\u00B005'38\""},
    {"tie_at_two_decimals", FromDouble(0x1p-7), 2, "0\u00B000'28.12\""},
    {"negative_minutes", FromDouble(-0.45), 0, "-0\u00B027'00\""},
    {"negative_half_degree", FromDouble(-0.5), 0, "-0\u00B030'00\""},
    {"negative_rounds_to_zero", FromDouble(-0.4 / 3600.0), 0, "0\u00B000'00\""},
    {"negative_keeps_its_sign", FromDouble(-0.4 / 3600.0), 1, "-0\u00B000'00.4\""},
    {"zero", FromDouble(0.0), 2, "0\u00B000'00.00\""},
    {"minus_zero", FromDouble(-0.0), 0, "0\u00B000'00\""},
    {"huge", FromDouble(0x1p64), 0, "18446744073709551616\u00B000'00\""},
    {"plus_infinity", Extended::Infinity(), 0, "inf"},
    {"minus_infinity", -Extended::Infinity(), 2, "-inf"}};

// The same text with colons for the marks: ':' for the degree sign and the apostrophe, nothing for
// the quotation mark.
std::string WithColons(std::string text) {
  for (const std::string_view mark : {kSignMarks.degrees, kSignMarks.minutes, kSignMarks.seconds}) {
    const std::size_t at = text.find(mark);
    if (at != std::string::npos)
      text.replace(at, mark.size(), mark == kSignMarks.seconds ? "" : ":");
  }
  return text;
}

// The texts are worked out by hand, so they check the exact reference of the randomized test too.
// With the decimal comma the text is the same but for the comma in place of the point.
TEST(FormatDegrees, GivesTheExactTextsOfTheTable) {
  for (const DegreesRow& row : kDegreesTable) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Text(row.value, row.precision), row.text);
    EXPECT_EQ(Reference(row.value, row.precision), row.text);
    EXPECT_EQ(Text(row.value, row.precision, kColonMarks), WithColons(row.text));
    std::string with_comma = row.text;
    std::ranges::replace(with_comma, '.', ',');
    EXPECT_EQ(Text(row.value, row.precision, kSignMarks, DecimalMark::Comma), with_comma);
  }
}

TEST(FormatDegrees, WritesTheColonMarks) {
  EXPECT_EQ(Text(FromDouble(85.94366926962348), 2, kColonMarks), "85:56:37.21");
  EXPECT_EQ(Text(FromDouble(-0.45), 0, kColonMarks), "-0:27:00");
  EXPECT_EQ(Reference(FromDouble(-0.45), 0, kColonMarks), "-0:27:00");
}

// The longest text: every integer degree of the largest finite value, and 20 decimals.
TEST(FormatDegrees, WritesEveryDigitOfTheLargestValue) {
  const std::string text = Text(-kLargestFinite, kMaxFixedPrecision);
  EXPECT_LE(text.size(), kMaxDegreesTextLength);
  EXPECT_EQ(text.substr(0, 12), "-11897314953");
  EXPECT_EQ(text, Reference(-kLargestFinite, kMaxFixedPrecision));
}

}  // namespace

}  // namespace kat
