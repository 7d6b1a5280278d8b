// One conversion from the command line, `kat [OPTION]... FROM NUMBER... TO`: the dialogue's result
// text or the number format's value, and the platform's line end; a usage error with status 2, in
// the options or behind them; or the dialogue's failure report.
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialogue_transcript.h"
#include "number_generator.h"
#include "report_checks.h"
#include "run_program.h"

namespace kat {

namespace {

struct ConversionCase {
  std::vector<std::string> arguments;
  std::string result;  // the text before the line end
};

void PrintTo(const ConversionCase& c, std::ostream* out) {
  for (const std::string& argument : c.arguments) *out << argument << ' ';
  *out << "-> " << ::testing::PrintToString(c.result);
}

class Conversion : public ::testing::TestWithParam<ConversionCase> {};

// The input holds a whole dialogue, which this form must not read.
TEST_P(Conversion, WritesTheResultTextAndOneLineEnd) {
  const ProgramRun run = RunProgram("rad\n2\ng\n\n", {.arguments = GetParam().arguments});
  EXPECT_EQ(run.out, GetParam().result + PlatformLineEnd());
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.exit_status, 0);
}

INSTANTIATE_TEST_SUITE_P(
    EveryPair, Conversion,
    ::testing::Values(
        ConversionCase{{"rad", "1.5", "rad"}, "1.5000rad"},
        ConversionCase{{"rad", "1.5", "g"}, "95.4930g"},
        ConversionCase{{"rad", "1.5", "st"}, "85.9437st= 85stopni 56minut 37sekund "},
        ConversionCase{{"g", "100", "rad"}, "1.57080rad"},
        ConversionCase{{"g", "100", "g"}, "100.0000g"},
        ConversionCase{{"g", "100", "st"}, "90.0000st= 90stopni  0minut  0sekund "},
        ConversionCase{{"st", "12", "rad"}, "0.20944rad"},
        ConversionCase{{"st", "12", "30", "g"}, "13.8889g"},
        ConversionCase{{"st", "12", "30", "45", "st"}, "= 12stopni 30minut 45sekund "},
        // Signs, the exponent form, and nothing carried between the degree fields.
        ConversionCase{{"rad", "-1.5", "st"}, "-85.9437st=-85stopni -56minut -37sekund "},
        ConversionCase{{"g", "1e3", "rad"}, "15.70796rad"},
        ConversionCase{{"st", "1.5E+2", "0", "0", "g"}, "166.6667g"},
        ConversionCase{{"g", "-0", "st"}, "-0.0000st= -0stopni  0minut  0sekund "},
        ConversionCase{{"st", "1", "90", "7200", "st"}, "=  1stopni 90minut 7200sekund "},
        ConversionCase{{"st", "-12.25", "30.75", "59.75", "st"}, "=-12stopni 31minut 60sekund "},
        // Beyond the tables a number reads as an infinity, written in its field of 6.
        ConversionCase{{"rad", "1e5120", "rad"}, "  +Infrad"}));

const std::string kTextResult = "85.9437st= 85stopni 56minut 37sekund ";

// Each option in its four spellings, in either order, "--" behind them, and a number beginning
// with "-" behind the source unit.
INSTANTIATE_TEST_SUITE_P(
    OptionSpellings, Conversion,
    ::testing::Values(
        ConversionCase{{"-f", "number", "rad", "1.5", "st"}, "85.943669"},
        ConversionCase{{"-fnumber", "rad", "1.5", "st"}, "85.943669"},
        ConversionCase{{"--format=number", "rad", "1.5", "st"}, "85.943669"},
        ConversionCase{{"--format", "number", "rad", "1.5", "st"}, "85.943669"},
        ConversionCase{{"-f", "number", "-p", "8", "rad", "1.5", "st"}, "85.94366927"},
        ConversionCase{{"-p8", "-fnumber", "rad", "1.5", "st"}, "85.94366927"},
        ConversionCase{{"--precision=8", "-fnumber", "rad", "1.5", "st"}, "85.94366927"},
        ConversionCase{{"-fnumber", "--precision", "8", "rad", "1.5", "st"}, "85.94366927"},
        ConversionCase{{"-fnumber", "-p", "08", "rad", "1.5", "st"}, "85.94366927"},
        ConversionCase{{"-f", "text", "rad", "1.5", "st"}, kTextResult},
        ConversionCase{{"--format=text", "rad", "1.5", "st"}, kTextResult},
        ConversionCase{{"--", "rad", "1.5", "st"}, kTextResult},
        ConversionCase{{"-fnumber", "--", "rad", "-1.5", "g"}, "-95.492966"},
        ConversionCase{{"-fnumber", "rad", "-1.5", "g"}, "-95.492966"},
        ConversionCase{{"-fnumber", "st", "-12.25", "-30", "-0", "st"}, "-12.750000"}));

// The value that the result text shows, for every pair: for degrees the decimal degrees, from
// "st" to "st" their total; with 0 to 20 decimals, rounded to even from the exact binary value.
INSTANTIATE_TEST_SUITE_P(
    NumberFormat, Conversion,
    ::testing::Values(
        ConversionCase{{"-fnumber", "rad", "1.5", "rad"}, "1.500000"},
        ConversionCase{{"-fnumber", "-p20", "rad", "1.5", "g"}, "95.49296585513720145993"},
        ConversionCase{{"-fnumber", "-p20", "rad", "1.5", "st"}, "85.94366926962348131325"},
        ConversionCase{{"-fnumber", "g", "100", "rad"}, "1.570796"},
        ConversionCase{{"-fnumber", "-p0", "g", "100", "g"}, "100"},
        ConversionCase{{"-fnumber", "g", "50", "st"}, "45.000000"},
        ConversionCase{{"-fnumber", "-p20", "st", "12", "rad"}, "0.20943951023931955957"},
        ConversionCase{{"-fnumber", "st", "12", "30", "g"}, "13.888889"},
        ConversionCase{{"-fnumber", "-p20", "st", "12", "30", "45", "st"},
                       "12.51249999999999928946"},
        ConversionCase{{"-fnumber", "st", "-12.25", "30.75", "59.75", "st"}, "-11.720903"},
        // Ties to even, the minus of zero, every integer digit, the infinities.
        ConversionCase{{"-fnumber", "-p0", "g", "0.5", "g"}, "0"},
        ConversionCase{{"-fnumber", "-p0", "g", "1.5", "g"}, "2"},
        ConversionCase{{"-fnumber", "-p0", "g", "2.5", "g"}, "2"},
        ConversionCase{{"-fnumber", "-p2", "g", "0.125", "g"}, "0.12"},
        ConversionCase{{"-fnumber", "g", "-0", "st"}, "-0.000000"},
        ConversionCase{{"-fnumber", "-p2", "rad", "-0.001", "rad"}, "-0.00"},
        ConversionCase{{"-fnumber", "-p0", "rad", "1e30", "rad"},
                       "1000000000000000019884624838656"},
        ConversionCase{{"-fnumber", "rad", "1e5120", "rad"}, "inf"},
        ConversionCase{{"-fnumber", "rad", "-1e5120", "g"}, "-inf"}));

struct UsageCase {
  std::vector<std::string> arguments;
  std::string message;  // between "kat: " and "; zobacz 'kat --help'"
};

// Each argument as a string, a long one cut to its start and its length.
void PrintTo(const UsageCase& c, std::ostream* out) {
  constexpr std::size_t kLongestPrinted = 80;
  for (const std::string& argument : c.arguments) {
    if (argument.size() <= kLongestPrinted) {
      *out << ::testing::PrintToString(argument) << ' ';
    } else {
      *out << ::testing::PrintToString(argument.substr(0, kLongestPrinted)) << "... ("
           << argument.size() << " bytes) ";
    }
  }
}

class UsageError : public ::testing::TestWithParam<UsageCase> {};

TEST_P(UsageError, IsOneLineOnStandardErrorWithStatus2) {
  if (!ArgumentsArriveAsGiven(GetParam().arguments))
    GTEST_SKIP() << "a byte that is no part of UTF-8 text does not reach a Windows program";
  const ProgramRun run = RunProgram("", {.arguments = GetParam().arguments});
  EXPECT_EQ(run.err, "kat: " + GetParam().message + "; zobacz 'kat --help'" + PlatformLineEnd());
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.exit_status, 2);
}

const std::string kUnits = "(rad, g lub st)";
// Within the 32767 characters of a Windows command line.
constexpr std::size_t kLongArgumentLength = 30000;

std::string Repeated(const std::string& text, std::size_t count) {
  std::string repeated;
  for (std::size_t index = 0; index < count; ++index) repeated += text;
  return repeated;
}
const std::string kRadiansForm = "(kat rad LICZBA JEDNOSTKA)";
const std::string kDegreesForm = "(kat st STOPNIE [MINUTY [SEKUNDY]] JEDNOSTKA)";

INSTANTIATE_TEST_SUITE_P(
    InTheirOrder, UsageError,
    ::testing::Values(
        // The source unit first, whatever follows, behind the options that "--" ends (their
        // mistakes in OptionsInTheirOrder).
        UsageCase{{"RAD", "1", "g"}, "nieznana jednostka pierwotna 'RAD' " + kUnits},
        UsageCase{{"--", "1", "x"}, "nieznana jednostka pierwotna '1' " + kUnits},
        UsageCase{{"--", "--", "1", "x"}, "nieznana jednostka pierwotna '--' " + kUnits},
        UsageCase{{"-", "1", "x"}, "nieznana jednostka pierwotna '-' " + kUnits},
        UsageCase{{""}, "nieznana jednostka pierwotna '' " + kUnits},
        UsageCase{{"r\tad\x1a\xC4\x85"},
                  "nieznana jednostka pierwotna 'r\\x09ad\\x1A\\xC4\\x85' " + kUnits},
        // Then the count for the source unit.
        UsageCase{{"rad"}, "za malo argumentow dla 'rad' " + kRadiansForm},
        UsageCase{{"g"}, "za malo argumentow dla 'g' (kat g LICZBA JEDNOSTKA)"},
        UsageCase{{"st"}, "za malo argumentow dla 'st' " + kDegreesForm},
        UsageCase{{"rad", "1", "2", "g"}, "za duzo argumentow dla 'rad' " + kRadiansForm},
        // A number in the last place counts among the numbers: too many, not "no new unit".
        UsageCase{{"rad", "1", "2"}, "za duzo argumentow dla 'rad' " + kRadiansForm},
        UsageCase{{"st", "1", "2", "3", "4", "g"}, "za duzo argumentow dla 'st' " + kDegreesForm},
        UsageCase{{"st", "1", "2", "3", "4"}, "za duzo argumentow dla 'st' " + kDegreesForm},
        UsageCase{{"rad", "1.5"}, "brak nowej jednostki " + kUnits + " po '1.5'"},
        UsageCase{{"st", "1", "2", "3"}, "brak nowej jednostki " + kUnits + " po '3'"},
        UsageCase{{"st", "1", "x", "-1e9999"}, "brak nowej jednostki " + kUnits + " po '-1e9999'"},
        // Then the target unit, before any number; two arguments are the filter form's.
        UsageCase{{"rad", "x", "deg"}, "nieznana nowa jednostka 'deg' " + kUnits},
        UsageCase{{"st", "x"}, "nieznana nowa jednostka 'x' " + kUnits},
        UsageCase{{"rad", "1", "st "}, "nieznana nowa jednostka 'st ' " + kUnits},
        // Then each number from the left, with the position of the first byte at fault.
        UsageCase{{"st", "1", "x", "1,5", "g"}, "'x' nie jest liczba (blad na pozycji 1)"},
        UsageCase{{"st", "1e", "x", "g"}, "'1e' nie jest liczba (blad na pozycji 3)"},
        UsageCase{{"rad", "", "g"}, "'' nie jest liczba (blad na pozycji 1)"},
        UsageCase{{"rad", " 1", "g"}, "' 1' nie jest liczba (blad na pozycji 1)"},
        UsageCase{{"rad", "1\n", "g"}, "'1\\x0A' nie jest liczba (blad na pozycji 2)"},
        UsageCase{{"rad", "1\x1a", "g"}, "'1\\x1A' nie jest liczba (blad na pozycji 2)"},
        UsageCase{{"rad", "inf", "g"}, "'inf' nie jest liczba (blad na pozycji 1)"},
        // A byte beyond ASCII as it was typed: a letter that code page 1252 lacks, and a byte that
        // is no part of UTF-8 text.
        UsageCase{{"rad", "1\xC5\x82", "g"}, "'1\\xC5\\x82' nie jest liczba (blad na pozycji 2)"},
        UsageCase{{"rad", "1\xFF", "g"}, "'1\\xFF' nie jest liczba (blad na pozycji 2)"},
        // A number is one token of at most 64 bytes: the 65th byte is at fault.
        // A message shows an argument up to its 64th byte, then "...".
        UsageCase{{"rad", std::string(65, '1'), "g"},
                  "'" + std::string(64, '1') + "...' nie jest liczba (blad na pozycji 65)"},
        UsageCase{{"rad", std::string(63, '1') + "x1", "g"},
                  "'" + std::string(63, '1') + "x...' nie jest liczba (blad na pozycji 64)"},
        UsageCase{{"rad", std::string(64, '1') + "x", "g"},
                  "'" + std::string(64, '1') + "...' nie jest liczba (blad na pozycji 65)"},
        UsageCase{{std::string(kLongArgumentLength, 'x'), "1", "g"},
                  "nieznana jednostka pierwotna '" + std::string(64, 'x') + "...' " + kUnits},
        UsageCase{{"st", std::string(64, '\x01') + "1", "g"},
                  "'" + Repeated("\\x01", 64) + "...' nie jest liczba (blad na pozycji 1)"}));

const std::string kPrecisionRange = " (liczba od 0 do 20)";
const std::string kFormats = " (text, number, dms lub colon)";
const std::string kPrecisionFormats = "precyzja tylko z formatem number, dms lub colon";

// The number format with a precision option that is no precision.
UsageCase BadPrecision(const std::vector<std::string>& option, const std::string& value) {
  std::vector<std::string> arguments{"-fnumber"};
  arguments.insert(arguments.end(), option.begin(), option.end());
  arguments.insert(arguments.end(), {"rad", "1", "g"});
  return {arguments, "niepoprawna precyzja '" + value + "'" + kPrecisionRange};
}

// From the left, the first mistake: in an option, then a precision without the number format,
// then the conversion behind the options.
INSTANTIATE_TEST_SUITE_P(
    OptionsInTheirOrder, UsageError,
    ::testing::Values(
        UsageCase{{"-x", "rad", "1", "g"}, "nieznana opcja '-x'"},
        UsageCase{{"--form=number", "rad", "1", "g"}, "nieznana opcja '--form=number'"},
        UsageCase{{"--precision8", "rad", "1", "g"}, "nieznana opcja '--precision8'"},
        UsageCase{{"-fnumber", "--help"}, "opcja '--help' tylko jako jedyny argument"},
        UsageCase{{"-f"}, "brak wartosci opcji '-f'"},
        UsageCase{{"-fnumber", "--precision"}, "brak wartosci opcji '--precision'"},
        UsageCase{{"-p", "1", "--precision=2", "rad", "1", "g"},
                  "powtorzona opcja '--precision=2'"},
        UsageCase{{"-fnumber", "--format", "text", "rad", "1", "g"}, "powtorzona opcja '--format'"},
        UsageCase{{"-f", "DMS", "rad", "1", "st"}, "nieznany format 'DMS'" + kFormats},
        UsageCase{{"--format=col", "rad", "1", "st"}, "nieznany format 'col'" + kFormats},
        UsageCase{{"-f", "NUMBER", "rad", "1", "st"}, "nieznany format 'NUMBER'" + kFormats},
        UsageCase{{"--format=", "rad", "1", "st"}, "nieznany format ''" + kFormats},
        BadPrecision({"-p", "21"}, "21"), BadPrecision({"-p-1"}, "-1"),
        BadPrecision({"-p", "+5"}, "+5"), BadPrecision({"-p", " 5"}, " 5"),
        BadPrecision({"--precision="}, ""),
        BadPrecision({"-p", "99999999999999999999"}, "99999999999999999999"),
        UsageCase{{"-p", "99", "-x"}, "niepoprawna precyzja '99'" + kPrecisionRange},
        // A precision goes with the number, dms and colon formats only, wherever the format is
        // given.
        UsageCase{{"-p", "3", "rad", "1", "g"}, kPrecisionFormats},
        UsageCase{{"-p3", "-f", "text", "rad", "1", "g"}, kPrecisionFormats},
        UsageCase{{"-p3", "x"}, kPrecisionFormats},
        // Options need a conversion behind them.
        UsageCase{{"-f", "number"}, "brak jednostki pierwotnej (rad, g lub st)"},
        UsageCase{{"--"}, "brak jednostki pierwotnej (rad, g lub st)"},
        UsageCase{{"-fnumber", "rad"}, "za malo argumentow dla 'rad' (kat rad LICZBA JEDNOSTKA)"},
        // Behind the source unit nothing is an option.
        UsageCase{{"-fnumber", "rad", "-p", "g"}, "'-p' nie jest liczba (blad na pozycji 2)"},
        UsageCase{{"rad", "1", "-fnumber"}, "nieznana nowa jednostka '-fnumber' (rad, g lub st)"},
        UsageCase{{"-fnumber", "--", "-h"}, "nieznana jednostka pierwotna '-h' (rad, g lub st)"}));

// The formats that split degrees take only "st" as the target, checked after the numbers.
INSTANTIATE_TEST_SUITE_P(
    SplitDegreesTarget, UsageError,
    ::testing::Values(
        UsageCase{{"-f", "dms", "rad", "1", "g"},
                  "format 'dms' tylko z nowa jednostka 'st', nie 'g'"},
        UsageCase{{"-fcolon", "-p2", "st", "1", "2", "rad"},
                  "format 'colon' tylko z nowa jednostka 'st', nie 'rad'"},
        UsageCase{{"--format=dms", "g", "1", "g"},
                  "format 'dms' tylko z nowa jednostka 'st', nie 'g'"},
        UsageCase{{"-fdms", "rad", "1", "x"}, "nieznana nowa jednostka 'x' (rad, g lub st)"},
        UsageCase{{"-fdms", "rad", "x", "g"}, "'x' nie jest liczba (blad na pozycji 1)"},
        UsageCase{{"-fdms", "rad", "g"}, "format 'dms' tylko z nowa jednostka 'st', nie 'g'"},
        UsageCase{{"-p2", "-fcolon", "g", "rad"},
                  "format 'colon' tylko z nowa jednostka 'st', nie 'rad'"}));

// With --decimal-comma every number is read and every result written with a comma in place of
// the point, in each format, in a degree notation and in the exponent form; "--" and a number
// beginning with "-" behind it as behind any option.
INSTANTIATE_TEST_SUITE_P(
    DecimalComma, Conversion,
    ::testing::Values(
        ConversionCase{{"--decimal-comma", "rad", "1,5", "st"},
                       "85,9437st= 85stopni 56minut 37sekund "},
        ConversionCase{{"--decimal-comma", "g", "1,5", "rad"}, "0,02356rad"},
        ConversionCase{{"--decimal-comma", "st", "12", "30,5", "g"}, "13,8981g"},
        ConversionCase{{"--decimal-comma", "rad", "1e40", "g"}, " 6,4E+0041g"},
        ConversionCase{{"--decimal-comma", "st", "1e300", "st"},
                       "= 1,0E+0300stopni  0minut  0sekund "},
        ConversionCase{{"--decimal-comma", "-fnumber", "rad", "1,5", "st"}, "85,943669"},
        ConversionCase{{"-fnumber", "-p0", "--decimal-comma", "rad", "1,5", "st"}, "86"},
        ConversionCase{{"--decimal-comma", "-fnumber", "rad", "1e5120", "g"}, "inf"},
        ConversionCase{{"--decimal-comma", "-fdms", "-p2", "rad", "1,5", "st"},
                       "85\u00B056'37,21\""},
        ConversionCase{{"--decimal-comma", "--format=colon", "-p2", "rad", "1,5", "st"},
                       "85:56:37,21"},
        ConversionCase{{"--decimal-comma", "-fdms", "-p1", "st", "12d30'45,5\"", "st"},
                       "12\u00B030'45,5\""},
        ConversionCase{{"--decimal-comma", "st", "12d30,5m", "g"}, "13,8981g"},
        ConversionCase{{"--decimal-comma", "--", "rad", "-1,5", "g"}, "-95,4930g"},
        ConversionCase{{"-fnumber", "--decimal-comma", "-p3", "--", "st", "-12,25", "-30", "st"},
                       "-12,750"}));

// A point is then no decimal mark: the usage error of a number, at the point; the option itself
// takes no value and is given once.
INSTANTIATE_TEST_SUITE_P(
    DecimalCommaUsage, UsageError,
    ::testing::Values(UsageCase{{"--decimal-comma", "rad", "1.5", "g"},
                                "'1.5' nie jest liczba (blad na pozycji 2)"},
                      UsageCase{{"--decimal-comma", "st", "12d30.5m", "g"},
                                "'12d30.5m' nie jest liczba (blad na pozycji 6)"},
                      UsageCase{{"--decimal-comma", "rad", "1,5"},
                                "brak nowej jednostki (rad, g lub st) po '1,5'"},
                      UsageCase{{"rad", "1,5", "g"}, "'1,5' nie jest liczba (blad na pozycji 2)"},
                      UsageCase{{"--decimal-comma", "--decimal-comma", "rad", "1", "g"},
                                "powtorzona opcja '--decimal-comma'"},
                      UsageCase{{"--decimal-comma=yes", "rad", "1", "g"},
                                "zbedna wartosc opcji '--decimal-comma=yes'"},
                      UsageCase{{"--decimal", "rad", "1", "g"}, "nieznana opcja '--decimal'"},
                      UsageCase{{"--decimal-comma"}, "brak jednostki pierwotnej (rad, g lub st)"}));

// The degrees of the result, the decimal degrees that the text shows, as degrees, minutes and
// seconds: the seconds rounded once, ties to even, from the exact value, and carried; the sign once
// in front when they do not round to zero.
INSTANTIATE_TEST_SUITE_P(
    DegreesMinutesSecondsFormat, Conversion,
    ::testing::Values(
        ConversionCase{{"-f", "dms", "rad", "1.5", "st"}, "85\u00B056'37\""},
        ConversionCase{{"-fdms", "-p2", "rad", "1.5", "st"}, "85\u00B056'37.21\""},
        ConversionCase{{"--format=dms", "st", "-0.45", "st"}, "-0\u00B027'00\""},
        ConversionCase{{"-fdms", "st", "6.3", "st"}, "6\u00B018'00\""},
        ConversionCase{{"-fdms", "st", "12.5125", "st"}, "12\u00B030'45\""},
        ConversionCase{{"-fdms", "st", "12", "30", "45", "st"}, "12\u00B030'45\""},
        ConversionCase{{"-fdms", "g", "50", "st"}, "45\u00B000'00\""},
        ConversionCase{{"-fdms", "-p20", "rad", "1.5", "st"},
                       "85\u00B056'37.20937064453272768993\""},
        // Just past each boundary, at 0 and at 2 decimals.
        ConversionCase{{"-fdms", "st", "0", "0", "59.6", "st"}, "0\u00B001'00\""},
        ConversionCase{{"-fdms", "st", "0", "59", "59.9", "st"}, "1\u00B000'00\""},
        ConversionCase{{"-fdms", "st", "359", "59", "59.9", "st"}, "360\u00B000'00\""},
        ConversionCase{{"-fdms", "-p2", "st", "0", "0", "59.996", "st"}, "0\u00B001'00.00\""},
        ConversionCase{{"-fdms", "-p2", "st", "0", "59", "59.996", "st"}, "1\u00B000'00.00\""},
        ConversionCase{{"-fdms", "-p2", "st", "359", "59", "59.996", "st"}, "360\u00B000'00.00\""},
        ConversionCase{{"-fdms", "-p2", "st", "359", "59", "59.9", "st"}, "359\u00B059'59.90\""},
        // The total of 59.5 seconds is stored a little below 59.5.
        ConversionCase{{"-fdms", "st", "0", "0", "59.5", "st"}, "0\u00B000'59\""},
        // Exact ties: 112.5 and 337.5 seconds, to even.
        ConversionCase{{"-fdms", "st", "0.03125", "st"}, "0\u00B001'52\""},
        ConversionCase{{"-fdms", "st", "0.09375", "st"}, "0\u00B005'38\""},
        // Signs: below one degree, rounding to zero, minus zero.
        ConversionCase{{"-fdms", "st", "-0", "-30", "st"}, "-0\u00B030'00\""},
        ConversionCase{{"-fdms", "st", "0", "0", "-0.4", "st"}, "0\u00B000'00\""},
        ConversionCase{{"-fdms", "-p1", "st", "0", "0", "-0.4", "st"}, "-0\u00B000'00.4\""},
        ConversionCase{{"-fdms", "st", "-0.999", "st"}, "-0\u00B059'56\""},
        ConversionCase{{"-fdms", "g", "-0", "st"}, "0\u00B000'00\""},
        ConversionCase{{"-fdms", "rad", "-1.5", "st"}, "-85\u00B056'37\""},
        // The infinities as the number format writes them.
        ConversionCase{{"-fdms", "rad", "1e5120", "st"}, "inf"},
        ConversionCase{{"-fdms", "-p2", "g", "-1e5120", "st"}, "-inf"},
        // The same numbers with colons.
        ConversionCase{{"-f", "colon", "rad", "1.5", "st"}, "85:56:37"},
        ConversionCase{{"-fcolon", "-p", "2", "rad", "1.5", "st"}, "85:56:37.21"},
        ConversionCase{{"-fcolon", "st", "-0.45", "st"}, "-0:27:00"},
        ConversionCase{{"-fcolon", "st", "359", "59", "59.9", "st"}, "360:00:00"},
        ConversionCase{{"-fcolon", "st", "0", "0", "-0.4", "st"}, "0:00:00"}));

// Without the split into degrees, minutes and seconds, degrees beyond the double range are written
// in full instead of failing at their store: 5.7 * 10^308, and an infinity.
TEST(ArgumentOptions, TheNumberFormatWritesDegreesThatTheSplitCannotStore) {
  const ProgramRun huge = RunProgram("", {.arguments = {"-fnumber", "rad", "1e307", "st"}});
  EXPECT_TRUE(huge.out.starts_with("5729577951308232")) << huge.out;
  EXPECT_EQ(huge.out.size(), 309 + 7 + PlatformLineEnd().size()) << huge.out;
  EXPECT_TRUE(huge.out.ends_with(".000000" + PlatformLineEnd())) << huge.out;
  EXPECT_EQ(huge.exit_status, 0);
  const ProgramRun infinite = RunProgram("", {.arguments = {"-fnumber", "rad", "1e5120", "st"}});
  EXPECT_EQ(infinite.out, "inf" + PlatformLineEnd());
  EXPECT_EQ(infinite.exit_status, 0);
}

// The degrees of 1e307 radians, 5.7 * 10^308, are split exactly too: 309 digits of whole degrees
// (an integer, as every extended value beyond 2^64 is), no minutes and no seconds.
TEST(ArgumentOptions, TheSplitFormatsWriteDegreesBeyondTheDoubleRange) {
  const ProgramRun huge = RunProgram("", {.arguments = {"-fdms", "rad", "1e307", "st"}});
  EXPECT_TRUE(huge.out.starts_with("5729577951308232")) << huge.out;
  const std::string marks_and_line_end = "\u00B000'00\"" + PlatformLineEnd();
  EXPECT_EQ(huge.out.size(), 309 + marks_and_line_end.size()) << huge.out;
  EXPECT_TRUE(huge.out.ends_with(marks_and_line_end)) << huge.out;
  EXPECT_EQ(huge.exit_status, 0);
  const ProgramRun colons = RunProgram("", {.arguments = {"-fcolon", "rad", "1e307", "st"}});
  EXPECT_EQ(colons.out.substr(0, 309), huge.out.substr(0, 309));
  EXPECT_EQ(colons.exit_status, 0);
}

// The stores of the numbers read and of the total degrees fail as in every form.
TEST(ArgumentOptions, TheSplitFormatsReportTheFailuresOfTheConversion) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"-fdms", "st", "1.79e308", "1e308", "0", "st"},
        std::vector<std::string>{"-fcolon", "g", "1e5000", "st"}}) {
    const ProgramRun run = RunProgram("", {.arguments = arguments});
    EXPECT_EQ(run.out, "");
    ExpectReport(run.err, "EOverflow", "Floating point overflow");
    EXPECT_EQ(run.exit_status, 1);
  }
}

// A failure of the numbers' own arithmetic stays one: the store of the total degrees.
TEST(ArgumentOptions, TheNumberFormatReportsTheFailuresOfTheConversion) {
  const ProgramRun run =
      RunProgram("", {.arguments = {"-fnumber", "st", "1.79e308", "1e308", "0", "st"}});
  EXPECT_EQ(run.out, "");
  ExpectReport(run.err, "EOverflow", "Floating point overflow");
  EXPECT_EQ(run.exit_status, 1);
}

// In the filter form, a target that the format does not take is a usage error before any line.
TEST(ArgumentOptions, TheFilterChecksTheFormatsTargetFirst) {
  const ProgramRun run = RunProgram("1\n2\n", {.arguments = {"-f", "dms", "rad", "g"}});
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "kat: format 'dms' tylko z nowa jednostka 'st', nie 'g'; zobacz 'kat --help'" +
                         PlatformLineEnd());
  EXPECT_EQ(run.exit_status, 2);
}

// The filter form writes for each line what the argument form writes with the same options.
TEST(ArgumentOptions, ApplyToEachLineOfTheFilter) {
  const ProgramRun run =
      RunProgram("12 30 45\n\n-0.5\n", {.arguments = {"--format", "number", "-p3", "st", "g"}});
  const std::string line_end = PlatformLineEnd();
  EXPECT_EQ(run.out, "13.903" + line_end + line_end + "-0.556" + line_end);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.exit_status, 0);
}

// The filter reads each line's numbers and notations with the comma, and a point on a line is the
// usage error of that line.
TEST(ArgumentOptions, TheDecimalCommaAppliesToEachLineOfTheFilter) {
  const std::string line_end = PlatformLineEnd();
  const ProgramRun run =
      RunProgram("1,5\n\n12 30,5\n12\u00B030'45,5\"\n1.5\n",
                 {.arguments = {"--decimal-comma", "-fnumber", "-p4", "st", "g"}});
  EXPECT_EQ(run.out, "1,6667" + line_end + line_end + "13,8981" + line_end + "13,9029" + line_end);
  EXPECT_EQ(run.err, "kat: wiersz 5: '1.5' nie jest liczba (blad na pozycji 2)" + line_end);
  EXPECT_EQ(run.exit_status, 2);
}

// A number that fits its token of 64 bytes is read.
TEST(ArgumentConversion, ReadsANumberOf64Bytes) {
  const ProgramRun run = RunProgram("", {.arguments = {"g", "0." + std::string(62, '0'), "g"}});
  EXPECT_EQ(run.out, "0.0000g" + PlatformLineEnd());
  EXPECT_EQ(run.exit_status, 0);
}

struct FailureCase {
  std::vector<std::string> arguments;
  std::string out;  // what the result text wrote before the failure
  std::string class_name;
  std::string message;
};

// The dialogue's failures for the same answers: its report class and message, status 1.
TEST(ArgumentConversion, ArithmeticFailuresAreReportedAsInTheDialogue) {
  const FailureCase cases[] = {
      {{"rad", "1e400", "g"}, "", "EOverflow", "Floating point overflow"},  // the store
      {{"g", "2e4932", "g"}, "", "EOverflow", "Floating point overflow"},   // the reading
      {{"st", "1", "2", "1e400", "g"}, "", "EOverflow", "Floating point overflow"},
      {{"st", "1.79e308", "1e308", "0", "rad"}, "", "EOverflow", "Floating point overflow"},
      {{"rad", "1e307", "st"}, " 5.7E+0308st", "EOverflow", "Floating point overflow"},
      {{"rad", "1e5120", "st"}, "  +Infst", "EInvalidOp", "Invalid floating point operation"},
      {{"g", "-1e9999", "st"}, "  -Infst", "EInvalidOp", "Invalid floating point operation"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.arguments[1]);
    const ProgramRun run = RunProgram("", {.arguments = c.arguments});
    EXPECT_EQ(run.out, c.out);
    ExpectReport(run.err, c.class_name, c.message);
    EXPECT_EQ(run.exit_status, 1);
  }
}

TEST(ArgumentConversion, AFailedWriteIsReported) {
  const ProgramRun run =
      RunProgram("", {.arguments = {"rad", "1.5", "st"}, .output = OutputKind::DevFull});
  ExpectReport(run.err, "EInOutError", "Disk full");
  EXPECT_EQ(run.exit_status, 1);
}

// The same answers through the dialogue and through the arguments.
struct Answers {
  std::string source;
  std::vector<std::string> numbers;  // one, or for degrees one to three
  std::string target;
};

std::string DialogueInput(const Answers& answers) {
  std::string input = answers.source + "\n";
  for (const std::string& number : answers.numbers) input += number + "\n";
  if (answers.source == "st") {
    for (std::size_t missing = answers.numbers.size(); missing < 3; ++missing) input += "0\n";
  }
  return input + answers.target + "\n\n";
}

std::vector<std::string> Arguments(const Answers& answers) {
  std::vector<std::string> arguments{answers.source};
  arguments.insert(arguments.end(), answers.numbers.begin(), answers.numbers.end());
  arguments.push_back(answers.target);
  return arguments;
}

constexpr int kAgreementCases = 200;

TEST(ArgumentConversion, AgreesWithTheDialogue) {
  NumberGenerator numbers;
  const std::string units[] = {"rad", "g", "st"};
  for (int i = 0; i < kAgreementCases; ++i) {
    Answers answers{units[numbers.Pick(3)], {numbers.Next()}, units[numbers.Pick(3)]};
    if (answers.source == "st") {
      for (std::size_t more = numbers.Pick(3); more > 0; --more) {
        answers.numbers.push_back(numbers.Next());
      }
    }
    const ProgramRun dialogue = RunProgram(DialogueInput(answers));
    const ProgramRun command = RunProgram("", {.arguments = Arguments(answers)});
    SCOPED_TRACE(DialogueInput(answers) + "\ndialogue: " + dialogue.out + "\n" + dialogue.err +
                 "\ncommand line: " + command.out + "\n" + command.err);
    const std::size_t label = dialogue.out.find(kResultLabel);
    const std::string behind_label =
        label == std::string::npos ? "" : dialogue.out.substr(label + kResultLabel.size());
    if (dialogue.exit_status == 0) {
      EXPECT_EQ(command.out, behind_label.substr(0, behind_label.find("\r\n")) + PlatformLineEnd());
      EXPECT_EQ(command.err, "");
    } else {
      EXPECT_EQ(command.out, behind_label);
      EXPECT_EQ(WithoutFailureAddress(command.err), WithoutFailureAddress(dialogue.err));
    }
    EXPECT_EQ(command.exit_status, dialogue.exit_status);
  }
}

}  // namespace

}  // namespace kat
