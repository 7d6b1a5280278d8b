// The filter form, `kat FROM TO`: each line of standard input converted as `kat FROM NUMBERS... TO`
// converts its arguments, one result line per input line; a line without a conversion ends the
// run with status 2, a failure as in the argument form.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "number_generator.h"
#include "report_checks.h"
#include "run_program.h"

namespace kat {

namespace {

// `kat [OPTION]... FROM TO` with the input.
ProgramRun RunFilter(const std::string& source, const std::string& target, const std::string& input,
                     const std::vector<std::string>& options = {}) {
  std::vector<std::string> arguments = options;
  arguments.push_back(source);
  arguments.push_back(target);
  return RunProgram(input, {.arguments = arguments});
}

struct FilterCase {
  std::string source;
  std::string target;
  std::string input;
  std::vector<std::string> results;  // one for each input line
};

void PrintTo(const FilterCase& c, std::ostream* out) {
  *out << "kat " << c.source << ' ' << c.target << " < " << ::testing::PrintToString(c.input);
}

class Filter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(Filter, WritesOneResultLinePerInputLine) {
  const FilterCase& c = GetParam();
  const ProgramRun run = RunFilter(c.source, c.target, c.input);
  EXPECT_EQ(run.out, PlatformLines(c.results));
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.exit_status, 0);
}

const std::string kOneRadianInDegrees = "57.2958st= 57stopni 17minut 45sekund ";

INSTANTIATE_TEST_SUITE_P(
    EveryPair, Filter,
    ::testing::Values(FilterCase{"rad", "rad", "1.5\n", {"1.5000rad"}},
                      FilterCase{"rad", "g", "1\n-2\n", {"63.6620g", "-127.3240g"}},
                      FilterCase{"rad",
                                 "st",
                                 "1\n1.5\n",
                                 {kOneRadianInDegrees, "85.9437st= 85stopni 56minut 37sekund "}},
                      FilterCase{"g", "rad", "100\n", {"1.57080rad"}},
                      FilterCase{"g", "g", "100\n", {"100.0000g"}},
                      FilterCase{"g", "st", "7\n", {"6.3000st=  6stopni 17minut 60sekund "}},
                      // Degrees with one, two and three numbers, separated by blanks or tabs.
                      FilterCase{"st",
                                 "rad",
                                 "12\n12 30\n12\t30 \t45\n",
                                 {"0.20944rad", "0.21817rad", "0.21838rad"}},
                      FilterCase{"st", "g", "12 30\n", {"13.8889g"}},
                      FilterCase{"st", "st", "1 90 7200\n", {"=  1stopni 90minut 7200sekund "}}));

INSTANTIATE_TEST_SUITE_P(
    Lines, Filter,
    ::testing::Values(
        FilterCase{"rad", "g", "1\r\n-2\r\n", {"63.6620g", "-127.3240g"}},  // CR LF line ends
        FilterCase{"rad", "g", "1\n-2", {"63.6620g", "-127.3240g"}},        // no last line end
        // An empty line, or one of blanks, gives an empty line: the results stay in step.
        FilterCase{"g", "rad", "\n100\n \t\r\n\n200\n", {"", "1.57080rad", "", "", "3.14159rad"}},
        FilterCase{"st", "g", "  12 \t 30\t\n", {"13.8889g"}},
        // Ctrl-Z ends the input for good, as in the dialogue.
        FilterCase{"rad",
                   "st",
                   "1\n\x1a"
                   "2\n",
                   {kOneRadianInDegrees}},
        FilterCase{"rad", "rad", "1e5120\n", {"  +Infrad"}},  // beyond the tables
        FilterCase{"rad", "g", "", {}}));

struct BadLineCase {
  std::string source;
  std::string input;
  std::vector<std::string> results;  // of the lines before the bad one
  std::string message;               // behind "kat: "
};

// The count is checked before the numbers, and every number before any is stored, as in the
// argument form (1e5000 would overflow in the reading).
TEST(Filter, ALineWithoutAConversionEndsTheRunWithStatus2) {
  const BadLineCase cases[] = {
      {"rad",
       "1\n\n-2\nx\n3\n",
       {"63.6620g", "", "-127.3240g"},
       "wiersz 4: 'x' nie jest liczba (blad na pozycji 1)"},
      {"rad", "1 2\n", {}, "wiersz 1: za duzo liczb dla 'rad' (LICZBA)"},
      {"g", "1\nx y\n", {"1.0000g"}, "wiersz 2: za duzo liczb dla 'g' (LICZBA)"},
      {"st", "1 2 3 4\n", {}, "wiersz 1: za duzo liczb dla 'st' (STOPNIE [MINUTY [SEKUNDY]])"},
      {"st", "1e5000 x 1e\n", {}, "wiersz 1: 'x' nie jest liczba (blad na pozycji 1)"},
      // A degree notation beside another token is a count error, whatever comes before it.
      {"st", "x 12:30\n", {}, "wiersz 1: za duzo liczb dla 'st' (STOPNIE [MINUTY [SEKUNDY]])"},
      {"rad", "1,5\n", {}, "wiersz 1: '1,5' nie jest liczba (blad na pozycji 2)"},
      // Input that is not text: bytes other than blanks and tabs belong to the number.
      {"rad",
       std::string("1\0\n", 3),
       {},
       "wiersz 1: '1\\x00' nie jest liczba (blad na pozycji 2)"},
      {"rad",
       "1\x0b"
       "2\n",
       {},
       "wiersz 1: '1\\x0B2' nie jest liczba (blad na pozycji 2)"},
      {"rad",
       std::string(65, '1') + "\n",
       {},
       "wiersz 1: '" + std::string(64, '1') + "...' nie jest liczba (blad na pozycji 65)"},
      // A CR that is not the first of a CR LF belongs to the line, and so to a number: inside a
      // token, between the numbers of a degrees line, doubled before the LF, at the end of input.
      {"rad",
       "1\n10\r20\r30\n2\n",
       {"63.6620g"},
       "wiersz 2: '10\\x0D20\\x0D30' nie jest liczba (blad na pozycji 3)"},
      {"st", "12\r30 45\n", {}, "wiersz 1: '12\\x0D30' nie jest liczba (blad na pozycji 3)"},
      {"rad",
       "1\r\n1\r\r\n",
       {"63.6620g"},
       "wiersz 2: '1\\x0D' nie jest liczba (blad na pozycji 2)"},
      {"g", "1\n1.5\r", {"1.0000g"}, "wiersz 2: '1.5\\x0D' nie jest liczba (blad na pozycji 4)"},
  };
  for (const BadLineCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.input));
    const ProgramRun run = RunFilter(c.source, "g", c.input);
    EXPECT_EQ(run.out, PlatformLines(c.results));
    EXPECT_EQ(run.err, "kat: " + c.message + PlatformLineEnd());
    EXPECT_EQ(run.exit_status, 2);
  }
}

ProgramRun RunArgumentForm(const std::string& source, const std::string& numbers,
                           const std::string& target,
                           const std::vector<std::string>& options = {}) {
  return RunProgram("", {.arguments = ArgumentFormArguments(options, source, numbers, target)});
}

// A failure on a line: the results before it, then what the argument form writes and reports for
// the same numbers, with status 1.
TEST(Filter, AFailureOnALineIsReportedAsInTheArgumentForm) {
  struct FailureCase {
    std::string source;
    std::string target;
    std::string numbers;
    std::string class_name;
    std::string message;
  };
  const FailureCase cases[] = {
      {"rad", "g", "1e400", "EOverflow", "Floating point overflow"},  // the store
      {"g", "g", "2e4932", "EOverflow", "Floating point overflow"},   // the reading
      {"st", "rad", "1.79e308 1e308 0", "EOverflow", "Floating point overflow"},
      {"rad", "st", "1e307", "EOverflow", "Floating point overflow"},  // after the degrees
      {"rad", "st", "1e5120", "EInvalidOp", "Invalid floating point operation"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.source + " " + c.numbers + " " + c.target);
    const ProgramRun first = RunArgumentForm(c.source, "1", c.target);
    const ProgramRun failing = RunArgumentForm(c.source, c.numbers, c.target);
    const ProgramRun run = RunFilter(c.source, c.target, "1\n" + c.numbers + "\n1\n");
    EXPECT_EQ(run.out, first.out + failing.out);
    ExpectReport(run.err, c.class_name, c.message);
    EXPECT_EQ(WithoutFailureAddress(run.err), WithoutFailureAddress(failing.err));
    EXPECT_EQ(run.exit_status, 1);
  }
}

// A reader that goes away is no failure of the filter (reader_gone_test.cpp).
TEST(Filter, AFailedWriteIsReported) {
  const ProgramRun run =
      RunProgram("1\n2\n", {.arguments = {"rad", "g"}, .output = OutputKind::DevFull});
  ExpectReport(run.err, "EInOutError", "Disk full");
  EXPECT_EQ(run.exit_status, 1);
}

// A line is kept up to 64 MiB, as a unit answer of the dialogue: one byte more ends the run with
// the memory report, after the results before it.
TEST(Filter, ALineBeyond64MiBExhaustsMemory) {
  constexpr std::size_t kMaxLineLength = std::size_t{64} << 20;
  const ProgramRun run = RunFilter("rad", "g", "1\n" + std::string(kMaxLineLength + 1, '1') + "\n");
  EXPECT_EQ(run.out, PlatformLines({"63.6620g"}));
  ExpectReport(run.err, "EOutOfMemory", "Out of memory");
  EXPECT_EQ(run.exit_status, 1);
}

// Input that arrives at once is read in one block, and its results go out in one write: the input
// is one packet, whose bytes beyond a smaller read would be lost, and each write of the program
// arrives as a packet of its own.
TEST(Filter, ReadsAndWritesInBlocks) {
  constexpr int kLines = 200;
  std::string input;
  std::vector<std::string> results;
  for (int line = 0; line < kLines; ++line) {
    input += "1\n";
    results.emplace_back("63.6620g");
  }
  const ProgramRun run = RunProgram(
      "", {.arguments = {"rad", "g"}, .output = OutputKind::Packets, .input_packets = {input}});
  EXPECT_EQ(run.out, PlatformLines(results));
  EXPECT_EQ(run.out_writes.size(), 1U);
  EXPECT_EQ(run.exit_status, 0);
}

// A character device, too, receives the results in blocks, not a write for each statement: the
// results of 300 lines (3 KB) that arrive in one read leave in one write, before the read that
// finds the end. The preloaded library would fail the write after the few allowed.
TEST(Filter, WritesInBlocksToACharacterDevice) {
  constexpr int kLines = 300;
  constexpr int kMostWrites = 3;
  const std::string failing_io = FailingIoPreload();
  if (failing_io.empty()) GTEST_SKIP() << "nothing goes into this program";
  std::string input;
  for (int line = 0; line < kLines; ++line) input += "1\n";
  const ProgramRun run =
      RunProgram("", {.arguments = {"rad", "g"},
                      .output = OutputKind::DevNull,
                      .input_packets = {input},
                      .preload = failing_io,
                      .environment = {"KAT_FAIL_WRITE=" + std::to_string(kMostWrites + 1)}});
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.exit_status, 0);
}

// A script writes a line and reads its result, again and again: each result is written out before
// the program waits for the next line, into a pipe and at a terminal. A result held back would
// leave ReadScreen waiting until the session's time limit, and the comparison would fail.
TEST(Filter, AnswersEachLineBeforeWaitingForTheNext) {
  constexpr std::chrono::seconds kTimeLimit{30};
  struct Exchange {
    std::string line;
    std::string result;
  };
  // Results without a blank at their end, which Wine's console would draw as an erase.
  const Exchange exchanges[] = {
      {"1\n", "63.6620g"},
      {"\n", ""},
      {"1.5\r\n", "95.4930g"},
  };
  for (const OutputKind output : {OutputKind::Pipe, OutputKind::Terminal}) {
    SCOPED_TRACE(output == OutputKind::Pipe ? "pipe" : "terminal");
    ProgramSession session({.arguments = {"rad", "g"}, .output = output, .time_limit = kTimeLimit});
    for (const Exchange& exchange : exchanges) {
      session.Type(exchange.line);
      const std::string expected = exchange.result + PlatformLineEnd();
      EXPECT_EQ(session.ReadScreen(expected), expected);
    }
    const ProgramRun run = session.Finish();
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exit_status, 0);
  }
}

// The lines for each pair: 200, but a tenth of them behind a launcher, since a run under qemu-user,
// Wine or Node starts some 20 to 50 times slower, and each line takes a run of the argument form.
std::size_t AgreementLines() {
  constexpr std::size_t kLines = 200;
  constexpr std::size_t kLinesBehindALauncher = 20;
  return ProgramHasLauncher() ? kLinesBehindALauncher : kLines;
}

// A line of generated numbers for the source unit: one, or for degrees one to three. One line in
// ten holds a CR, before any of its bytes (a CR at its end would make a CR LF line end).
std::string GeneratedLine(NumberGenerator& numbers, const std::string& source) {
  constexpr std::size_t kOneLineIn = 10;
  std::string line = numbers.Next();
  if (source == "st") {
    for (std::size_t more = numbers.Pick(3); more > 0; --more) line += " " + numbers.Next();
  }
  if (numbers.Pick(kOneLineIn) == 0) line.insert(numbers.Pick(line.size()), "\r");
  return line;
}

// What the filter writes on standard error where its line `line_number` fails as the argument
// form failed: the same report, or the same usage message as a line message.
std::string FilterErrorOf(const ProgramRun& argument_form, std::size_t line_number) {
  if (argument_form.exit_status != 2) return WithoutFailureAddress(argument_form.err);
  const std::string prefix = "kat: ";
  const std::string suffix = "; zobacz 'kat --help'" + PlatformLineEnd();
  const std::string& err = argument_form.err;
  if (!err.starts_with(prefix) || !err.ends_with(suffix)) return "not a usage message: " + err;
  const std::string message = err.substr(prefix.size(), err.size() - prefix.size() - suffix.size());
  return prefix + "wiersz " + std::to_string(line_number) + ": " + message + PlatformLineEnd();
}

// The lines, each with its line end.
std::string Input(const std::vector<std::string>& lines) {
  std::string input;
  for (const std::string& line : lines) input += line + "\n";
  return input;
}

// Generated lines for one pair give, line by line, what the argument form gives for the same
// bytes and options. The lines that the argument form converts make one run; then, for the first
// line that fails (status 1) and the first that makes no conversion (status 2), a run of the good
// lines before it and that line stops there.
void CheckAgreement(NumberGenerator& numbers, const std::vector<std::string>& options,
                    const std::string& source, const std::string& target) {
  std::vector<std::string> lines;
  std::vector<ProgramRun> expected;
  for (std::size_t i = 0; i < AgreementLines(); ++i) {
    lines.push_back(GeneratedLine(numbers, source));
    expected.push_back(RunArgumentForm(source, lines.back(), target, options));
  }

  for (const int status : {0, 1, 2}) {
    std::vector<std::string> run_lines;
    std::string results;
    std::size_t failing = 0;
    for (std::size_t i = 0; i < lines.size() && failing == 0; ++i) {
      if (expected[i].exit_status != 0 && expected[i].exit_status != status) continue;
      run_lines.push_back(lines[i]);
      results += expected[i].out;
      if (expected[i].exit_status != 0) failing = i + 1;
    }
    if (status != 0 && failing == 0) continue;
    SCOPED_TRACE(::testing::Message()
                 << "status " << status << ", line " << ::testing::PrintToString(run_lines.back()));
    const ProgramRun run = RunFilter(source, target, Input(run_lines), options);
    EXPECT_EQ(run.out, results);
    EXPECT_EQ(WithoutFailureAddress(run.err),
              status == 0 ? "" : FilterErrorOf(expected[failing - 1], run_lines.size()));
    EXPECT_EQ(run.exit_status, status);
  }
}

// Options and the targets that they take.
struct OptionRun {
  std::vector<std::string> options;
  std::vector<std::string> targets;
};

// Every pair, with the result text and with the number format at its most decimals; each source
// to "st" with the degrees, minutes and seconds at two decimals.
TEST(Filter, AgreesWithTheArgumentFormLineByLine) {
  NumberGenerator numbers;
  const std::vector<std::string> units = {"rad", "g", "st"};
  const OptionRun option_runs[] = {
      {{}, units}, {{"-fnumber", "--precision=20"}, units}, {{"-f", "dms", "-p", "2"}, {"st"}}};
  for (const auto& [options, targets] : option_runs) {
    for (const std::string& source : units) {
      for (const std::string& target : targets) {
        SCOPED_TRACE(::testing::Message()
                     << ::testing::PrintToString(options) << ' ' << source << ' ' << target);
        CheckAgreement(numbers, options, source, target);
      }
    }
  }
}

}  // namespace

}  // namespace kat
