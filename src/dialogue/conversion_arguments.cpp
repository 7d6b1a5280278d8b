#include "dialogue/conversion_arguments.h"

#include <cstddef>
#include <utility>

#include "console/pending_io_error.h"
#include "console/platform_lines.h"
#include "dialogue/conversion_result.h"
#include "dialogue/dialogue_answers.h"
#include "dialogue/unit_codes.h"
#include "failure/failure_point.h"
#include "numeric/parse_real.h"

namespace kat {

namespace {

// Bytes outside this range are shown as \xNN, so that a message stays one printable line.
constexpr unsigned char kFirstShownByte = 32;
constexpr unsigned char kLastShownByte = 126;
constexpr std::string_view kHexDigits = "0123456789ABCDEF";
// A message shows at most this many bytes of an argument, then kCutMark.
constexpr std::size_t kLongestShownArgument = 64;
constexpr std::string_view kCutMark = "...";

constexpr std::string_view kTooFew = "za malo";
constexpr std::string_view kTooMany = "za duzo";
constexpr std::string_view kUnitChoice = "(rad, g lub st)";
constexpr std::string_view kSingleValueForm = "LICZBA JEDNOSTKA";
constexpr std::string_view kDegreesForm = "STOPNIE [MINUTY [SEKUNDY]] JEDNOSTKA";

// How many numbers a source unit takes: one angle, or degrees with optional minutes and seconds.
struct NumberCount {
  std::size_t fewest;
  std::size_t most;
};
constexpr NumberCount kSingleValueCount{1, 1};
constexpr NumberCount kDegreesCount{1, 3};

bool IsUnitCode(std::string_view argument) {
  return argument == kRadians || argument == kGrads || argument == kDegrees;
}

// 0 when the argument is a number that the dialogue would read as one whole token: at most 64
// bytes that ParseReal accepts (a blank, a control byte or Ctrl-Z is outside its grammar).
// Otherwise the 1-based position of the first byte at fault: the one ParseReal reports, or the
// 65th byte of a longer argument.
int NumberArgumentError(std::string_view argument) {
  if (argument.size() <= kMaxTokenLength) return NumberGrammarError(argument);
  const int position = NumberGrammarError(argument.substr(0, kMaxTokenLength));
  return position == 0 ? static_cast<int>(kMaxTokenLength) + 1 : position;
}

// The argument between apostrophes, its unprintable bytes as \xNN; of a longer argument only the
// first kLongestShownArgument bytes and "...".
std::string Quoted(std::string_view argument) {
  std::string text = "'";
  for (const char character : argument.substr(0, kLongestShownArgument)) {
    const auto byte = static_cast<unsigned char>(character);
    if (byte >= kFirstShownByte && byte <= kLastShownByte) {
      text += character;
    } else {
      text += "\\x";
      text += kHexDigits[byte / 16];
      text += kHexDigits[byte % 16];
    }
  }
  if (argument.size() > kLongestShownArgument) text += kCutMark;
  return text + "'";
}

// "za malo" or "za duzo argumentow" for the source unit, with the form it takes.
std::string CountMessage(std::string_view how_many, std::string_view source) {
  const std::string_view form = source == kDegrees ? kDegreesForm : kSingleValueForm;
  return std::string(how_many) + " argumentow dla " + Quoted(source) + " (kat " +
         std::string(source) + " " + std::string(form) + ")";
}

// The count check: empty when the numbers between the units fit the source unit.
std::string CountError(std::span<const std::string_view> arguments) {
  const std::string_view source = arguments.front();
  if (arguments.size() == 1) return CountMessage(kTooFew, source);
  const std::string_view last = arguments.back();
  const bool last_is_number = NumberArgumentError(last) == 0;
  const std::size_t numbers = arguments.size() - (last_is_number ? 1 : 2);
  const NumberCount count = source == kDegrees ? kDegreesCount : kSingleValueCount;
  if (numbers < count.fewest) return CountMessage(kTooFew, source);
  if (numbers > count.most) return CountMessage(kTooMany, source);
  if (last_is_number) {
    return "brak nowej jednostki " + std::string(kUnitChoice) + " po " + Quoted(last);
  }
  return {};
}

// What is wrong with the arguments (at least one), or empty when they make a conversion.
std::string UsageMessage(std::span<const std::string_view> arguments) {
  const std::string_view source = arguments.front();
  if (!IsUnitCode(source)) {
    return "nieznana jednostka pierwotna " + Quoted(source) + " " + std::string(kUnitChoice);
  }
  std::string count_error = CountError(arguments);
  if (!count_error.empty()) return count_error;
  const std::string_view target = arguments.back();
  if (!IsUnitCode(target)) {
    return "nieznana nowa jednostka " + Quoted(target) + " " + std::string(kUnitChoice);
  }
  for (const std::string_view number : arguments.subspan(1, arguments.size() - 2)) {
    const int position = NumberArgumentError(number);
    if (position != 0) {
      return Quoted(number) + " nie jest liczba (blad na pozycji " + std::to_string(position) + ")";
    }
  }
  return {};
}

// The number read and stored as the dialogue reads an answer. Inlined, so that an overflow at
// each store has a failure address of its own.
KAT_INLINED_INTO_CALLER AngleValue StoreNumber(std::string_view number) {
  return StoreAngle(ParseReal(number).value);
}

// The answers in the dialogue's order: a missing minutes or seconds stays 0.
DialogueAnswers AnswersOf(const ConversionArguments& conversion) {
  DialogueAnswers answers{conversion.source_unit, conversion.target_unit, {}, {}, {}, {}};
  const std::vector<std::string_view>& numbers = conversion.numbers;
  if (conversion.source_unit != kDegrees) {
    answers.angle_input = StoreNumber(numbers[0]);
    return answers;
  }
  answers.degrees_input = StoreNumber(numbers[0]);
  if (numbers.size() > 1) answers.minutes_input = StoreNumber(numbers[1]);
  if (numbers.size() > 2) answers.seconds_input = StoreNumber(numbers[2]);
  return answers;
}

}  // namespace

std::variant<ConversionArguments, UsageError> ReadConversionArguments(
    std::span<const std::string_view> arguments) {
  std::string message = UsageMessage(arguments);
  if (!message.empty()) return UsageError{std::move(message)};
  const std::span<const std::string_view> numbers = arguments.subspan(1, arguments.size() - 2);
  return ConversionArguments{
      UnitCode(arguments.front()), UnitCode(arguments.back()), {numbers.begin(), numbers.end()}};
}

void RunArgumentConversion(const ConversionArguments& conversion) {
  WriteConversionResult(AnswersOf(conversion));
  EndPlatformLine();
  CheckPendingIoError();
}

void ReportUsageError(const UsageError& error) {
  WriteErrorLine("kat: " + error.message + "; zobacz 'kat --help'");
}

}  // namespace kat
