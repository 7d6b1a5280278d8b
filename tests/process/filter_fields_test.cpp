// The filter form on files of fields, `kat [--field=N [-d C]] [--header[=N]] [--invalid=MODE]
// FROM TO`: the angle's field converted in place, every other byte of the line as read, header
// lines copied, a byte order mark at the start dropped, bad lines stopping the run or passed.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "number_generator.h"
#include "report_checks.h"
#include "run_program.h"

namespace kat {

namespace {

// The messages, each as a line of standard error behind "kat: ".
std::string Messages(const std::vector<std::string>& messages) {
  std::string text;
  for (const std::string& message : messages) text += "kat: " + message + PlatformLineEnd();
  return text;
}

ProgramRun RunFilter(const std::vector<std::string>& arguments, const std::string& input) {
  return RunProgram(input, {.arguments = arguments});
}

struct FieldCase {
  std::vector<std::string> arguments;
  std::string input;
  std::vector<std::string> out;         // the output lines
  std::vector<std::string> messages{};  // behind "kat: "
  int exit_status = 0;
};

void PrintTo(const FieldCase& c, std::ostream* out) {
  *out << ::testing::PrintToString(c.arguments) << " < " << ::testing::PrintToString(c.input);
}

class FilterFields : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FilterFields, WritesEachLineWithItsFieldConverted) {
  const FieldCase& c = GetParam();
  const ProgramRun run = RunFilter(c.arguments, c.input);
  EXPECT_EQ(run.out, PlatformLines(c.out));
  EXPECT_EQ(run.err, Messages(c.messages));
  EXPECT_EQ(run.exit_status, c.exit_status);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, FilterFields,
    ::testing::Values(
        // At the start, in the middle and at the end of a line; empty and blank angle fields.
        FieldCase{{"-d", ",", "--field=1", "-f", "number", "-p", "2", "rad", "st"},
                  "1.5,a b,c\n",
                  {"85.94,a b,c"}},
        FieldCase{{"--delimiter=;", "--field", "3", "-fnumber", "-p2", "rad", "st"},
                  "a;b;1.5;d\n;;;\n;; \t;\n",
                  {"a;b;85.94;d", ";;;", ";;;"}},
        FieldCase{{"-d,", "--field=3", "rad", "g"}, "a,b,1\na,b,\n", {"a,b,63.6620g", "a,b,"}},
        // Blank-separated: runs of blanks and tabs, leading ones skipped; a blank line is kept.
        FieldCase{{"--field=2", "-fnumber", "-p2", "rad", "st"},
                  "  a \t1.5\tb  \n\n \t\n",
                  {"  a \t85.94\tb  ", "", " \t"}},
        // Degrees as one to three numbers within a delimited field, or as a notation.
        FieldCase{{"-d,", "--field=2", "st", "g"},
                  "a,12 30 45,b\na,\"12\xC2\xB0"
                  "30'45\"\"\"\n",
                  {"a,13.9028g,b", "a,13.9028g"}},
        // Quotes: around the angle, around others kept as they are, around a result that holds
        // the delimiter or a quote.
        FieldCase{{"-d,", "--field=2", "-fnumber", "-p2", "rad", "st"},
                  "\"x,y\",\"1.5\",\"say \"\"hi\"\"\"\n\"\",\"\",z\n",
                  {"\"x,y\",85.94,\"say \"\"hi\"\"\"", "\"\",,z"}},
        FieldCase{{"-d,", "--field=2", "-fdms", "rad", "st"},
                  "a,1.5\n",
                  {"a,\"85\xC2\xB0"
                   "56'37\"\"\""}},
        FieldCase{{"-d", " ", "--field=2", "rad", "st"},
                  "a 1 b\n",
                  {"a \"57.2958st= 57stopni 17minut 45sekund \" b"}},
        // Headers: none, one, three, more than the input holds; without --field too.
        FieldCase{{"--header=0", "rad", "g"}, "1\n", {"63.6620g"}},
        FieldCase{{"--header", "rad", "g"}, "rad\n1\n", {"rad", "63.6620g"}},
        FieldCase{{"--header=3", "-d,", "--field=2", "rad", "g"},
                  "a,b\nx\n,,\"\nq,1\n",
                  {"a,b", "x", ",,\"", "q,63.6620g"}},
        FieldCase{{"--header=3", "rad", "g"}, "a\nb", {"a", "b"}},
        // CR LF line ends and a last line without its end.
        FieldCase{{"-d,", "--field=2", "rad", "g"}, "a,1\r\nb,2", {"a,63.6620g", "b,127.3240g"}},
        // A byte order mark at the start is dropped, converted or a header; elsewhere it stays.
        FieldCase{{"rad", "g"},
                  "\xEF\xBB\xBF"
                  "1\n",
                  {"63.6620g"}},
        FieldCase{{"--header", "-d,", "--field=2", "rad", "g"},
                  "\xEF\xBB\xBFid,kat\n\xEF\xBB\xBFq,1\n",
                  {"id,kat", "\xEF\xBB\xBFq,63.6620g"}},
        FieldCase{{"rad", "g"},
                  "1\n\xEF\xBB\xBF"
                  "1\n",
                  {"63.6620g"},
                  {"wiersz 2: '\\xEF\\xBB\\xBF1' nie jest liczba (blad na pozycji 1)"},
                  2}));

// The same file of good and bad lines under each --invalid mode.
const std::string kMixedFile = "a,1\nb,x\nc\nd,\"2\ne,1 2\nf,2\n";
const std::vector<std::string> kMixedMessages = {
    "wiersz 2, pole 2: 'x' nie jest liczba (blad na pozycji 1)", "wiersz 3: brak pola 2",
    "wiersz 4, pole 2: niezamkniety cudzyslow",
    "wiersz 5, pole 2: za duzo liczb dla 'rad' (LICZBA)"};
const std::vector<std::string> kMixedPassed = {"a,63.6620g", "b,x",   "c",
                                               "d,\"2",      "e,1 2", "f,127.3240g"};

INSTANTIATE_TEST_SUITE_P(
    BadLines, FilterFields,
    ::testing::Values(
        FieldCase{
            {"-d,", "--field=2", "rad", "g"}, kMixedFile, {"a,63.6620g"}, {kMixedMessages[0]}, 2},
        FieldCase{{"--invalid=abort", "-d,", "--field=2", "rad", "g"},
                  kMixedFile,
                  {"a,63.6620g"},
                  {kMixedMessages[0]},
                  2},
        FieldCase{{"-d,", "--field=2", "--invalid", "warn", "rad", "g"},
                  kMixedFile,
                  kMixedPassed,
                  kMixedMessages,
                  2},
        FieldCase{{"-d,", "--field=2", "--invalid=ignore", "rad", "g"}, kMixedFile, kMixedPassed},
        // A quote that the line ends within, in a field behind the angle's.
        FieldCase{{"-d,", "--field=1", "--invalid=warn", "rad", "g"},
                  "1,\"a\n1,\"a,\"\"\",b\n",
                  {"1,\"a", "63.6620g,\"a,\"\"\",b"},
                  {"wiersz 1, pole 2: niezamkniety cudzyslow"},
                  2},
        // Without --field a bad line gives an empty line, so that the results stay in step.
        FieldCase{{"--invalid=warn", "rad", "g"},
                  "1\nx\n2\n",
                  {"63.6620g", "", "127.3240g"},
                  {"wiersz 2: 'x' nie jest liczba (blad na pozycji 1)"},
                  2},
        FieldCase{{"--invalid=ignore", "rad", "g"}, "1\nx\n2\n", {"63.6620g", "", "127.3240g"}}));

// Options that make no sense are usage errors, before anything is read.
TEST(FilterFields, RejectsOptionsThatMakeNoSense) {
  struct UsageCase {
    std::vector<std::string> arguments;
    std::string message;
  };
  const UsageCase cases[] = {
      {{"--field=2", "rad", "1", "st"},
       "opcja '--field=2' tylko dla filtra, bez liczb w argumentach"},
      {{"-fnumber", "--header", "-d,", "--field=1", "st", "1", "2", "g"},
       "opcja '--header' tylko dla filtra, bez liczb w argumentach"},
      {{"--invalid", "warn", "g", "1", "rad"},
       "opcja '--invalid' tylko dla filtra, bez liczb w argumentach"},
      {{"-d,", "rad", "st"}, "separator pol (-d, --delimiter) tylko z opcja --field"},
      {{"--field=0", "rad", "st"}, "niepoprawny numer pola '0' (liczba od 1 do 1000000)"},
      {{"--field=1000001", "rad", "st"},
       "niepoprawny numer pola '1000001' (liczba od 1 do 1000000)"},
      {{"--field", "rad", "st"}, "niepoprawny numer pola 'rad' (liczba od 1 do 1000000)"},
      {{"--field"}, "brak wartosci opcji '--field'"},
      {{"--field=1", "--field=2", "rad", "st"}, "powtorzona opcja '--field=2'"},
      {{"--field=1", "-d", ";;", "rad", "st"},
       "niepoprawny separator pol ';;' (jeden bajt, nie \")"},
      {{"--field=1", "--delimiter=", "rad", "st"},
       "niepoprawny separator pol '' (jeden bajt, nie \")"},
      {{"--field=1", "-d\"", "rad", "st"}, "niepoprawny separator pol '\"' (jeden bajt, nie \")"},
      {{"--invalid=stop", "rad", "st"}, "nieznany tryb 'stop' (abort, warn lub ignore)"},
      {{"--header=-1", "rad", "st"},
       "niepoprawna liczba wierszy naglowka '-1' (liczba od 0 do 1000000)"},
      {{"--header=", "rad", "st"},
       "niepoprawna liczba wierszy naglowka '' (liczba od 0 do 1000000)"},
      // The value of --header only behind "=": here 2 is the source unit.
      {{"--header", "2", "rad", "st"}, "nieznana jednostka pierwotna '2' (rad, g lub st)"},
  };
  for (const UsageCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const ProgramRun run = RunFilter(c.arguments, "1\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, Messages({c.message + "; zobacz 'kat --help'"}));
    EXPECT_EQ(run.exit_status, 2);
  }
}

// A failure stops the run with its report and status 1 in every mode, after the earlier lines:
// an overflow where a double is stored, a failed write, a line beyond 64 MiB.
TEST(FilterFields, AFailureStopsTheRunInEveryMode) {
  const std::string bad_line = "b,x\n";
  const std::string message = "wiersz 2, pole 2: 'x' nie jest liczba (blad na pozycji 1)";
  for (const std::string mode : {"abort", "warn", "ignore"}) {
    SCOPED_TRACE(mode);
    const std::vector<std::string> arguments = {"--invalid=" + mode, "-d,", "--field=2", "rad",
                                                "g"};
    const bool passes = mode != "abort";
    const ProgramRun overflow =
        RunFilter(arguments, "a,1\n" + (passes ? bad_line : "") + "c,1e400\nd,1\n");
    // The failing line's bytes in front of its field are out, as the argument form's output before
    // its failure.
    EXPECT_EQ(overflow.out, PlatformLines(passes ? std::vector<std::string>{"a,63.6620g", "b,x"}
                                                 : std::vector<std::string>{"a,63.6620g"}) +
                                "c,");
    const std::string warning = mode == "warn" ? Messages({message}) : "";
    EXPECT_EQ(overflow.err.substr(0, warning.size()), warning);
    ExpectReport(overflow.err.substr(warning.size()), "EOverflow", "Floating point overflow");
    EXPECT_EQ(overflow.exit_status, 1);

    const ProgramRun full =
        RunProgram("a,1\n", {.arguments = arguments, .output = OutputKind::DevFull});
    ExpectReport(full.err, "EInOutError", "Disk full");
    EXPECT_EQ(full.exit_status, 1);
  }
  constexpr std::size_t kMaxLineLength = std::size_t{64} << 20;
  const ProgramRun long_line = RunFilter({"--invalid=ignore", "--field=1", "rad", "g"},
                                         "1\n" + std::string(kMaxLineLength + 1, 'x') + "\n");
  EXPECT_EQ(long_line.out, PlatformLines({"63.6620g"}));
  ExpectReport(long_line.err, "EOutOfMemory", "Out of memory");
  EXPECT_EQ(long_line.exit_status, 1);
}

// The lines of the agreement: 200, but a tenth of them behind a launcher, where each run of the
// argument form starts some 20 to 50 times slower.
std::size_t AgreementLines() {
  constexpr std::size_t kLines = 200;
  constexpr std::size_t kLinesBehindALauncher = 20;
  return ProgramHasLauncher() ? kLinesBehindALauncher : kLines;
}

// What a CSV line's other fields may be: plain, empty, quoted with the delimiter and quotes.
constexpr const char* kOtherFields[] = {"P17", "", R"("a,b")", R"("say ""x""")", " 7 ", "1.5"};

struct CsvLine {
  std::string numbers;  // the angle's field, blanks between the numbers
  std::string before;   // the bytes in front of the field, its delimiter included
  std::string after;    // the bytes behind it, its delimiter included
};

// Five fields, the numbers in the third; for degrees one to three numbers. One line in ten has a
// token that is no number.
CsvLine GeneratedCsvLine(NumberGenerator& numbers, const std::string& source) {
  constexpr std::size_t kOneLineIn = 10;
  CsvLine line;
  line.numbers = numbers.Next();
  if (source == "st") {
    for (std::size_t more = numbers.Pick(3); more > 0; --more) line.numbers += " " + numbers.Next();
  }
  if (numbers.Pick(kOneLineIn) == 0) line.numbers += "x";
  for (int field = 0; field < 2; ++field) {
    line.before += std::string(kOtherFields[numbers.Pick(std::size(kOtherFields))]) + ",";
    line.after += "," + std::string(kOtherFields[numbers.Pick(std::size(kOtherFields))]);
  }
  return line;
}

// A result as a CSV field: quoted, its quotes doubled, when it holds a comma or a quote.
std::string CsvField(const std::string& result) {
  if (result.find_first_of(",\"") == std::string::npos) return result;
  std::string quoted = "\"";
  for (const char byte : result) quoted += byte == '"' ? std::string("\"\"") : std::string(1, byte);
  return quoted + "\"";
}

// Generated CSV lines through `kat -d, --field=3 --invalid=ignore`: each line that the argument
// form converts with its result in the third field and every other byte unchanged, each line that
// it rejects unchanged. The lines whose numbers fail (status 1) are left out.
TEST(FilterFields, AgreesWithTheArgumentFormOnCsvLines) {
  struct OptionRun {
    std::vector<std::string> options;
    std::string source;
    std::string target;
  };
  const OptionRun runs[] = {{{}, "rad", "st"},
                            {{"-fnumber", "-p20"}, "g", "rad"},
                            {{"-f", "dms", "-p", "2"}, "st", "st"}};
  NumberGenerator numbers;
  for (const auto& [options, source, target] : runs) {
    SCOPED_TRACE(::testing::Message()
                 << ::testing::PrintToString(options) << ' ' << source << ' ' << target);
    std::string input;
    std::string expected;
    for (std::size_t i = 0; i < AgreementLines(); ++i) {
      const CsvLine line = GeneratedCsvLine(numbers, source);
      const ProgramRun one_shot = RunProgram(
          "", {.arguments = ArgumentFormArguments(options, source, line.numbers, target)});
      if (one_shot.exit_status == 1) continue;
      const std::string whole = line.before + line.numbers + line.after;
      input += whole + "\n";
      const std::string result =
          one_shot.out.substr(0, one_shot.out.size() - PlatformLineEnd().size());
      expected +=
          (one_shot.exit_status == 0 ? line.before + CsvField(result) + line.after : whole) +
          PlatformLineEnd();
    }
    std::vector<std::string> arguments = {"-d,", "--field=3", "--invalid=ignore"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.insert(arguments.end(), {source, target});
    const ProgramRun run = RunFilter(arguments, input);
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exit_status, 0);
  }
}

}  // namespace

}  // namespace kat
