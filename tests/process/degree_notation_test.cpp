// A degree notation for the source unit "st": one argument, or one token of a line of the filter,
// that holds the whole angle (12°30'45", 12d30m45s, 12:30:45, with a sign or a hemisphere letter),
// converted exactly as its three numbers with the angle's sign.
#include <cctype>
#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "number_generator.h"
#include "report_checks.h"
#include "run_program.h"

namespace kat {

namespace {

// Runs the program as a child process and holds a one-token angle to the output, error text and
// exit status of the plain three-number form. Two parameterized suites take their cases from
// tables: well-formed notations are compared with a second run on the numbers, malformed ones with
// an exact usage message. Further tests cover overflow and the filter, where the token comes
// through standard input. The last test draws random angles and sends each through both routes
// against one reference run. Cases share no state, as every check starts its own process.
const std::string kDegreeSign = "\xC2\xB0";
const std::string kPrime = "\xE2\x80\xB2";
const std::string kDoublePrime = "\xE2\x80\xB3";

ProgramRun RunArguments(const std::vector<std::string>& arguments) {
  return RunProgram("", {.arguments = arguments});
}

// The list always holds three entries. A part missing from the notation is "0", or "-0" under a
// minus, S or W, so that the sign reaches each part.
struct NotationCase {
  std::string notation;
  std::vector<std::string> numbers;  // the three-number form that it equals
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// the type. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const NotationCase& c, std::ostream* out) {
  *out << ::testing::PrintToString(c.notation);
}

class Notation : public ::testing::TestWithParam<NotationCase> {};

// The result text and the number format, both as the three numbers give them.
TEST_P(Notation, ConvertsAsItsThreeNumbers) {
  const NotationCase& c = GetParam();
  // The default result text is rounded, as in 13.9028g, and could hide a small difference; the
  // second pass with 20 decimals would show it.
  for (const std::vector<std::string>& options :
       {std::vector<std::string>{}, std::vector<std::string>{"-f", "number", "-p", "20"}}) {
    std::vector<std::string> with_notation = options;
    with_notation.insert(with_notation.end(), {"st", c.notation, "g"});
    std::vector<std::string> with_numbers = options;
    with_numbers.emplace_back("st");
    with_numbers.insert(with_numbers.end(), c.numbers.begin(), c.numbers.end());
    with_numbers.emplace_back("g");
    const ProgramRun expected = RunArguments(with_numbers);
    const ProgramRun run = RunArguments(with_notation);
    // Guards the comparison: if both forms failed alike, their equal output would prove nothing.
    EXPECT_EQ(expected.exit_status, 0);
    EXPECT_EQ(run.out, expected.out);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exit_status, 0);
  }
}

// The marks are joined with + because a \x escape in C++ takes in every hex digit after it: "\xB0"
// followed directly by 30 in one literal would be read as a single, too large escape.
INSTANTIATE_TEST_SUITE_P(
    EveryForm, Notation,
    ::testing::Values(
        NotationCase{"12" + kDegreeSign + "30'45\"", {"12", "30", "45"}},
        NotationCase{"12" + kDegreeSign + "30" + kPrime + "45" + kDoublePrime, {"12", "30", "45"}},
        NotationCase{"12d30m45s", {"12", "30", "45"}},
        NotationCase{"12d30'45\"", {"12", "30", "45"}},
        NotationCase{"12" + kDegreeSign + "30'45''", {"12", "30", "45"}},
        NotationCase{"12:30:45", {"12", "30", "45"}}, NotationCase{"12:30", {"12", "30", "0"}},
        NotationCase{"12" + kDegreeSign + "30'", {"12", "30", "0"}},
        NotationCase{"12" + kDegreeSign, {"12", "0", "0"}},
        NotationCase{"12d45s", {"12", "0", "45"}},
        NotationCase{"1.5e1d.5m2.25s", {"1.5e1", ".5", "2.25"}},
        // The sign and the letters S and W apply to the whole angle, a missing part included.
        NotationCase{"-12" + kDegreeSign + "30'45\"", {"-12", "-30", "-45"}},
        NotationCase{"+12d30m", {"12", "30", "0"}}, NotationCase{"-0d", {"-0", "-0", "-0"}},
        NotationCase{"S12" + kDegreeSign + "30'", {"-12", "-30", "-0"}},
        NotationCase{"12:30:45W", {"-12", "-30", "-45"}}, NotationCase{"W12d", {"-12", "-0", "-0"}},
        NotationCase{"N12:30", {"12", "30", "0"}},
        NotationCase{"E12" + kDegreeSign, {"12", "0", "0"}},
        NotationCase{"12:30E", {"12", "30", "0"}}, NotationCase{"12d30m45sN", {"12", "30", "45"}}));

// The message is stored without its frame, which the test adds, so a table entry holds only what
// differs between cases.
struct UsageCase {
  std::vector<std::string> arguments;
  std::string message;  // between "kat: " and "; zobacz 'kat --help'"
};

void PrintTo(const UsageCase& c, std::ostream* out) {
  for (const std::string& argument : c.arguments) *out << ::testing::PrintToString(argument) << ' ';
}

class NotationUsage : public ::testing::TestWithParam<UsageCase> {};

TEST_P(NotationUsage, IsAUsageError) {
  const UsageCase& c = GetParam();
  // This check has to come before the run, since the expected message quotes the argument byte by
  // byte.
  if (!ArgumentsArriveAsGiven(c.arguments))
    GTEST_SKIP() << "a byte that is no part of UTF-8 text does not reach a Windows program";
  const ProgramRun run = RunArguments(c.arguments);
  EXPECT_EQ(run.err, "kat: " + c.message + "; zobacz 'kat --help'" + PlatformLineEnd());
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.exit_status, 2);
}

// The text names no argument, so one constant serves each case with too many numbers, even the one
// whose first number, "x:", is malformed.
const std::string kTooMany =
    "za duzo argumentow dla 'st' (kat st STOPNIE [MINUTY [SEKUNDY]] JEDNOSTKA)";

// The position counts bytes from 1, not characters. In 12°° the digits are bytes 1 and 2 and the
// first sign bytes 3 and 4, so the second sign is reported at 5. Text that ends too early is
// reported one past its end: "12:" gives 4. The shown text must be passed as the program prints
// it, with bytes outside ASCII written as \xC2 and the like.
std::string NotANumber(const std::string& shown, int position) {
  return "'" + shown + "' nie jest liczba (blad na pozycji " + std::to_string(position) + ")";
}

// Two positions need care. The bytes E2 80 B4 begin like a prime, so the fault lies at their third
// byte, 9, and not at 7. The long case has 6 + 59 = 65 bytes: the message shows the first 64 and
// "...", and the position is 65.
INSTANTIATE_TEST_SUITE_P(
    Malformed, NotationUsage,
    ::testing::Values(
        UsageCase{{"st", "12" + kDegreeSign + kDegreeSign, "g"},
                  NotANumber("12\\xC2\\xB0\\xC2\\xB0", 5)},
        UsageCase{{"st", "12:", "g"}, NotANumber("12:", 4)},
        UsageCase{{"st", ":30", "g"}, NotANumber(":30", 1)},
        UsageCase{{"st", "12d30", "g"}, NotANumber("12d30", 6)},
        UsageCase{{"st", "S-12" + kDegreeSign, "g"}, NotANumber("S-12\\xC2\\xB0", 2)},
        UsageCase{{"st", "12" + kDegreeSign + "30'45\"x", "g"},
                  NotANumber("12\\xC2\\xB030'45\"x", 11)},
        UsageCase{{"st", "12" + kDegreeSign + "30'45", "g"}, NotANumber("12\\xC2\\xB030'45", 10)},
        UsageCase{{"st", "N12" + kDegreeSign + "S", "g"}, NotANumber("N12\\xC2\\xB0S", 6)},
        UsageCase{{"st", "12" + kDegreeSign + "30\xE2\x80\xB4", "g"},
                  NotANumber("12\\xC2\\xB030\\xE2\\x80\\xB4", 9)},
        UsageCase{{"st", "12d30m" + std::string(59, '0'), "g"},
                  NotANumber("12d30m" + std::string(58, '0') + "...", 65)},
        // Not a notation: read as a number, as before.
        UsageCase{{"st", "12.5E", "g"}, NotANumber("12.5E", 6)},
        UsageCase{{"st", "12\xC2\xB1", "g"}, NotANumber("12\\xC2\\xB1", 3)},
        // Only "st" takes a notation.
        UsageCase{{"rad", "12d", "g"}, NotANumber("12d", 3)},
        UsageCase{{"g", "1:30", "rad"}, NotANumber("1:30", 2)}));

// A notation fills all three number places by itself, so any further number is one too many. In
// the last place a well-formed one, "12d30m", leaves the unit missing, while the malformed "12d30"
// is taken for an unknown unit.
INSTANTIATE_TEST_SUITE_P(
    TheWholeAngle, NotationUsage,
    ::testing::Values(
        UsageCase{{"st", "12d", "30", "g"}, kTooMany},
        UsageCase{{"st", "12", "30m", "g"}, kTooMany}, UsageCase{{"st", "12d", "12d"}, kTooMany},
        UsageCase{{"st", "x:", "1", "g"}, kTooMany},
        // A notation in the last place counts among the numbers.
        UsageCase{{"st", "12d30m"}, "brak nowej jednostki (rad, g lub st) po '12d30m'"},
        UsageCase{{"st", "12d30"}, "nieznana nowa jednostka '12d30' (rad, g lub st)"}));

// Each part is stored as a double, as its number would be, and a store beyond the double range
// fails as that number's does.
TEST(NotationFailure, AStoreBeyondTheDoubleRangeIsAnOverflow) {
  // The largest double is about 1.8e308, so 1e400 overflows. It stands in turn in the degrees,
  // minutes and seconds, and once under a minus sign. The status is 1, unlike the 2 of a usage
  // error.
  for (const std::string notation : {"1e400d", "0d1e400m", "0d0m1e400s", "-0:0:1e400"}) {
    SCOPED_TRACE(notation);
    const ProgramRun run = RunArguments({"st", notation, "g"});
    EXPECT_EQ(run.out, "");
    ExpectReport(run.err, "EOverflow", "Floating point overflow");
    EXPECT_EQ(run.exit_status, 1);
  }
}

// The filter takes a notation as a line's one token, and names the line of a malformed one.
TEST(NotationFilter, ReadsALineOfOneNotation) {
  const ProgramRun run =
      RunProgram("12d30m45s\n\n-12:30\n12 30 45\n12:30 0\n", {.arguments = {"st", "g"}});
  const std::string line_end = PlatformLineEnd();
  EXPECT_EQ(run.out,
            "13.9028g" + line_end + line_end + "-13.8889g" + line_end + "13.9028g" + line_end);
  EXPECT_EQ(run.err,
            "kat: wiersz 5: za duzo liczb dla 'st' (STOPNIE [MINUTY [SEKUNDY]])" + line_end);
  EXPECT_EQ(run.exit_status, 2);
  const ProgramRun bad =
      RunProgram("12" + kDegreeSign + "\nN12" + kDegreeSign + "S\n", {.arguments = {"st", "g"}});
  EXPECT_EQ(bad.out, "13.3333g" + line_end);
  EXPECT_EQ(bad.err, "kat: wiersz 2: " + NotANumber("N12\\xC2\\xB0S", 6) + line_end);
  EXPECT_EQ(bad.exit_status, 2);
}

// A seeded angle as a notation and as its three numbers with the angle's sign.
struct SeededAngle {
  std::string notation;
  std::vector<std::string> numbers;
};

// A sign may stand only in front of the whole angle, so the drawn parts lose theirs here and
// NextAngle puts one on the angle instead.
std::string Unsigned(const std::string& number) {
  return number.starts_with('-') ? number.substr(1) : number;
}

// The longest token still read as a notation; the 65-byte case in the malformed table is refused
// at byte 65.
constexpr std::size_t kLongestToken = 64;

SeededAngle NextAngle(NumberGenerator& generator) {
  static const char* const kDegreeMarks[] = {"\xC2\xB0", "d"};
  static const char* const kMinuteMarks[] = {"'", "\xE2\x80\xB2", "m"};
  static const char* const kSecondMarks[] = {"\"", "\xE2\x80\xB3", "s", "''"};
  // The empty lead is listed twice, so two draws in eight leave the angle bare.
  static const char* const kLeads[] = {"", "", "+", "-", "N", "E", "S", "W"};
  for (;;) {
    // Braced initializers are evaluated from left to right, so the draws keep a fixed order. All
    // three are made even if fewer parts are used.
    const std::string parts[] = {Unsigned(generator.Next()), Unsigned(generator.Next()),
                                 Unsigned(generator.Next())};
    const std::size_t count = 1 + generator.Pick(3);
    // A single part has no colon form, as without a mark it would be a plain number.
    const bool colons = count > 1 && generator.Pick(2) == 0;
    std::string body = parts[0];
    if (colons) {
      for (std::size_t i = 1; i < count; ++i) body += ":" + parts[i];
    } else {
      body += kDegreeMarks[generator.Pick(2)];
      if (count > 1) body += parts[1] + kMinuteMarks[generator.Pick(3)];
      if (count > 2) body += parts[2] + kSecondMarks[generator.Pick(4)];
    }
    const std::string lead = kLeads[generator.Pick(std::size(kLeads))];
    // Only a letter may go to the end; for a plus, a minus or no lead the last draw is skipped.
    const bool letter_at_end =
        lead.size() == 1 && std::isupper(lead[0]) != 0 && generator.Pick(2) == 0;
    const std::string notation = letter_at_end ? body + lead : lead + body;
    // A longer token would be refused while its three numbers might convert, so the whole angle is
    // drawn again.
    if (notation.size() > kLongestToken) continue;
    const bool negative = lead == "-" || lead == "S" || lead == "W";
    const std::string sign = negative ? "-" : "";
    std::vector<std::string> numbers;
    // For S12:30 the count is 2, which gives "-12", "-30" and "-0".
    for (std::size_t i = 0; i < 3; ++i) numbers.push_back(sign + (i < count ? parts[i] : "0"));
    return {notation, numbers};
  }
}

constexpr int kSeededAngles = 100;

// Bit for bit through the number format at its most decimals and the result text, and the same
// failure where the numbers fail, in the argument form and the filter.
TEST(NotationSeeded, EqualsTheThreeNumberForm) {
  NumberGenerator generator;
  const std::vector<std::string> option_sets[] = {{}, {"-f", "number", "-p", "20"}};
  for (int i = 0; i < kSeededAngles; ++i) {
    const SeededAngle angle = NextAngle(generator);
    // The remainders by 2 and by 3 together run through all six pairs of option set and target
    // unit in every six angles.
    const std::vector<std::string>& options = option_sets[i % 2];
    const std::string target = i % 3 == 0 ? "rad" : (i % 3 == 1 ? "g" : "st");
    std::vector<std::string> with_numbers = options;
    with_numbers.emplace_back("st");
    with_numbers.insert(with_numbers.end(), angle.numbers.begin(), angle.numbers.end());
    with_numbers.push_back(target);
    std::vector<std::string> with_notation = options;
    with_notation.insert(with_notation.end(), {"st", angle.notation, target});
    std::vector<std::string> filter = options;
    filter.insert(filter.end(), {"st", target});
    const ProgramRun expected = RunArguments(with_numbers);
    const ProgramRun run = RunArguments(with_notation);
    const ProgramRun filtered = RunProgram(angle.notation + "\n", {.arguments = filter});
    SCOPED_TRACE(::testing::PrintToString(with_notation) + " as " +
                 ::testing::PrintToString(with_numbers));
    // Both runs must match the one reference, error text included, so an arithmetic failure in the
    // filter may not add a line number.
    for (const ProgramRun* notation_run : {&run, &filtered}) {
      EXPECT_EQ(notation_run->out, expected.out);
      EXPECT_EQ(WithoutFailureAddress(notation_run->err), WithoutFailureAddress(expected.err));
      EXPECT_EQ(notation_run->exit_status, expected.exit_status);
    }
  }
}

}  // namespace

}  // namespace kat
