#include "dialogue/degree_notation.h"

#include <string>

#include <gtest/gtest.h>

namespace kat {

namespace {

// Which tokens are notations: a mark anywhere, or d, m or s right behind a digit or a point.
TEST(DegreeNotation, IsTokenWithAMark) {
  const char* const notations[] = {
      "12\xC2\xB0", "12\xE2\x80\xB2", "12\xE2\x80\xB3", "'", "\"", ":", "12d", "1.m", ".s", "x:y"};
  for (const char* token : notations)
    EXPECT_TRUE(IsDegreeNotation(token, DecimalMark::Point)) << token;
  const char* const numbers[] = {"12",     "-1.5e3",     "12.5E",    "ds", "1ed", "N12",
                                 "12\xC2", "12\xC2\xB1", "\xE2\x80", "x",  ""};
  for (const char* token : numbers)
    EXPECT_FALSE(IsDegreeNotation(token, DecimalMark::Point)) << token;
}

struct PartsCase {
  std::string token;
  bool negative;
  std::string degrees;
  std::string minutes;
  std::string seconds;
};

class Accepted : public ::testing::TestWithParam<PartsCase> {};

TEST_P(Accepted, GivesItsParts) {
  const PartsCase& c = GetParam();
  EXPECT_EQ(DegreeNotationError(c.token, DecimalMark::Point), 0);
  const DegreeParts parts = DegreeNotationParts(c.token, DecimalMark::Point);
  EXPECT_EQ(parts.negative, c.negative);
  EXPECT_EQ(parts.degrees, c.degrees);
  EXPECT_EQ(parts.minutes, c.minutes);
  EXPECT_EQ(parts.seconds, c.seconds);
}

INSTANTIATE_TEST_SUITE_P(
    EveryForm, Accepted,
    ::testing::Values(
        PartsCase{"12\xC2\xB0"
                  "30'45\"",
                  false, "12", "30", "45"},
        PartsCase{"12\xC2\xB0"
                  "30\xE2\x80\xB2"
                  "45\xE2\x80\xB3",
                  false, "12", "30", "45"},
        PartsCase{"12d30m45s", false, "12", "30", "45"},
        PartsCase{"12d30'45\"", false, "12", "30", "45"},
        PartsCase{"12d30'45''", false, "12", "30", "45"},
        PartsCase{"12:30:45", false, "12", "30", "45"}, PartsCase{"12:30", false, "12", "30", ""},
        PartsCase{"12\xC2\xB0"
                  "30'",
                  false, "12", "30", ""},
        PartsCase{"12\xC2\xB0", false, "12", "", ""}, PartsCase{"12d", false, "12", "", ""},
        // Seconds without minutes; '' is a second mark, not two minute marks.
        PartsCase{"12d45''", false, "12", "", "45"}, PartsCase{"12d45s", false, "12", "", "45"},
        // Parts as numbers: a point, a fraction, an exponent.
        PartsCase{"1.5e2d.5m5.s", false, "1.5e2", ".5", "5."},
        PartsCase{"12:30E5", false, "12", "30E5", ""},
        // A sign or a hemisphere letter, at the start or the end.
        PartsCase{"-12d30m", true, "12", "30", ""}, PartsCase{"+12d", false, "12", "", ""},
        PartsCase{"N12d", false, "12", "", ""}, PartsCase{"E12\xC2\xB0", false, "12", "", ""},
        PartsCase{"S12\xC2\xB0"
                  "30'",
                  true, "12", "30", ""},
        PartsCase{"W12:30", true, "12", "30", ""}, PartsCase{"12:30:45W", true, "12", "30", "45"},
        PartsCase{"12\xC2\xB0S", true, "12", "", ""}, PartsCase{"12:30E", false, "12", "30", ""},
        PartsCase{"12d30'45\"N", false, "12", "30", "45"}));

struct ErrorCase {
  std::string token;
  int position;
};

class Malformed : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(Malformed, NamesTheFirstByteAtWhichNoFormGoesOn) {
  EXPECT_EQ(DegreeNotationError(GetParam().token, DecimalMark::Point), GetParam().position)
      << GetParam().token;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Malformed,
    ::testing::Values(
        ErrorCase{"12\xC2\xB0\xC2\xB0", 5}, ErrorCase{"12:", 4}, ErrorCase{":30", 1},
        ErrorCase{"12d30", 6}, ErrorCase{"S-12\xC2\xB0", 2},
        ErrorCase{"12\xC2\xB0"
                  "30'45\"x",
                  11},
        ErrorCase{"12\xC2\xB0"
                  "30'45",
                  10},
        ErrorCase{"N12\xC2\xB0S", 6},
        // Every part but the colon forms' has its mark, in the order of the forms.
        ErrorCase{"12'", 3}, ErrorCase{"12s", 3}, ErrorCase{"12d30s45m", 7},
        ErrorCase{"12d30\"45'", 7}, ErrorCase{"12d30m45", 9}, ErrorCase{"12d30m45'", 10},
        ErrorCase{"12:30'", 6}, ErrorCase{"12:30:45:", 9}, ErrorCase{"12:30d", 6},
        // No sign inside, none beside a letter, no exponent letter in front of a part.
        ErrorCase{"--12d", 2}, ErrorCase{"12d-30m", 4}, ErrorCase{"-12dS", 5},
        ErrorCase{"12de5m", 4}, ErrorCase{"12ed", 4},
        // A letter ends the token; an E at the end may still begin an exponent.
        ErrorCase{"12dN5", 5}, ErrorCase{"12dX", 4}, ErrorCase{"12d30E", 7},
        ErrorCase{"N12:30E", 8},
        // Inside a mark of two or three bytes, the wrong byte.
        ErrorCase{"12\xC2:30", 4}, ErrorCase{"12d30\xE2\x80\xB4", 8}, ErrorCase{"12d30\xE2\x80", 8},
        ErrorCase{"12d30\xE2", 7}, ErrorCase{"'", 1}, ErrorCase{"", 1}));

// With the decimal comma the parts take a comma where they took a point, and a point is no mark:
// the notation breaks at it, and a letter behind it tells no notation.
TEST(DegreeNotation, TakesTheDecimalCommaInItsParts) {
  struct CommaCase {
    std::string token;
    int position;
    std::string degrees;
    std::string minutes;
    std::string seconds;
  };
  const CommaCase cases[] = {{"12d30'45,5\"", 0, "12", "30", "45,5"},
                             {"1,5e2d,5m5,s", 0, "1,5e2", ",5", "5,"},
                             {"12:30,25", 0, "12", "30,25", ""},
                             {"12,5\xC2\xB0S", 0, "12,5", "", ""},
                             {"12.5d", 3, "", "", ""},
                             {"12d30.5'", 6, "", "", ""},
                             {"12:30.25", 6, "", "", ""}};
  for (const CommaCase& c : cases) {
    SCOPED_TRACE(c.token);
    EXPECT_TRUE(IsDegreeNotation(c.token, DecimalMark::Comma));
    EXPECT_EQ(DegreeNotationError(c.token, DecimalMark::Comma), c.position);
    if (c.position != 0) continue;
    const DegreeParts parts = DegreeNotationParts(c.token, DecimalMark::Comma);
    EXPECT_EQ(parts.degrees, c.degrees);
    EXPECT_EQ(parts.minutes, c.minutes);
    EXPECT_EQ(parts.seconds, c.seconds);
  }
  EXPECT_TRUE(IsDegreeNotation("1,m", DecimalMark::Comma));
  EXPECT_FALSE(IsDegreeNotation("1,m", DecimalMark::Point));
  EXPECT_FALSE(IsDegreeNotation("1.m", DecimalMark::Comma));
}

}  // namespace

}  // namespace kat
