#include "dialogue/conversion_arguments.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "console/pending_io_error.h"
#include "console/platform_lines.h"
#include "dialogue/conversion_options.h"
#include "dialogue/conversion_result.h"
#include "dialogue/degree_notation.h"
#include "dialogue/number_checks.h"
#include "dialogue/unit_codes.h"
#include "failure/failure_point.h"
#include "numeric/parse_real.h"

namespace kat {

namespace {

constexpr std::string_view kTooFew = "za malo";
constexpr std::string_view kTooMany = "za duzo";
constexpr std::string_view kUnitChoice = "(rad, g lub st)";

bool IsUnitCode(std::string_view argument) {
  return argument == kRadians || argument == kGrads || argument == kDegrees;
}

// "za malo" or "za duzo argumentow" for the source unit, with the form it takes.
std::string CountMessage(std::string_view how_many, std::string_view source) {
  return std::string(how_many) + " argumentow dla " + QuotedText(source) + " (kat " +
         std::string(source) + " " + std::string(NumberCountOf(source).form) + " JEDNOSTKA)";
}

// The count check: empty when the numbers between the units fit the source unit (a degree
// notation stands alone). No numbers at all is the filter form.
std::string CountError(std::span<const std::string_view> arguments, DecimalMark mark) {
  const std::string_view source = arguments.front();
  if (arguments.size() == 1) return CountMessage(kTooFew, source);
  const std::string_view last = arguments.back();
  const bool last_is_number = NumberTokenError(source, last, mark) == 0;
  const std::size_t numbers = arguments.size() - (last_is_number ? 1 : 2);
  if (TooManyNumbers(source, arguments.subspan(1, numbers), mark)) {
    return CountMessage(kTooMany, source);
  }
  if (last_is_number) {
    return "brak nowej jednostki " + std::string(kUnitChoice) + " po " + QuotedText(last);
  }
  return {};
}

// What is wrong with the arguments (at least one), their numbers with the decimal mark, or empty
// when they make a conversion.
std::string UsageMessage(std::span<const std::string_view> arguments, DecimalMark mark) {
  const std::string_view source = arguments.front();
  if (!IsUnitCode(source)) {
    return "nieznana jednostka pierwotna " + QuotedText(source) + " " + std::string(kUnitChoice);
  }
  std::string count_error = CountError(arguments, mark);
  if (!count_error.empty()) return count_error;
  const std::string_view target = arguments.back();
  if (!IsUnitCode(target)) {
    return "nieznana nowa jednostka " + QuotedText(target) + " " + std::string(kUnitChoice);
  }
  for (const std::string_view number : arguments.subspan(1, arguments.size() - 2)) {
    std::string number_error = NotANumberMessage(source, number, mark);
    if (!number_error.empty()) return number_error;
  }
  return {};
}

// The number, read by the grammar, scaled and stored as the dialogue reads an answer. Inlined, so
// that an overflow at each store has a failure address of its own.
KAT_INLINED_INTO_CALLER AngleValue StoreNumber(const ScannedReal& number) {
  return StoreAngle(ScannedRealValue(number));
}

// A part of a degree notation read and stored as a number with the angle's sign, a missing part
// as a zero of that sign. Inlined, so that an overflow at each store has a failure address of its
// own.
KAT_INLINED_INTO_CALLER AngleValue StorePart(std::string_view part, bool negative,
                                             DecimalMark mark) {
  const Extended magnitude = part.empty() ? Extended(0) : ParseReal(part, mark).value;
  return StoreAngle(negative ? -magnitude : magnitude);
}

// The degrees, minutes and seconds of a notation, as the three numbers with the angle's sign.
AngleInputs NotationInputs(std::string_view notation, DecimalMark mark) {
  const DegreeParts parts = DegreeNotationParts(notation, mark);
  AngleInputs inputs;
  inputs.degrees = StorePart(parts.degrees, parts.negative, mark);
  inputs.minutes = StorePart(parts.minutes, parts.negative, mark);
  inputs.seconds = StorePart(parts.seconds, parts.negative, mark);
  return inputs;
}

// The numbers in the dialogue's order, each read by ScanReal: a missing minutes or seconds stays 0.
// Inlined into both of InputsOf's ways.
[[gnu::always_inline]] inline AngleInputs InputsOfScanned(const ConversionArguments& conversion,
                                                          std::span<const ScannedReal> scanned) {
  AngleInputs inputs;
  if (conversion.source_unit != kDegrees) {
    inputs.angle = StoreNumber(scanned[0]);
    return inputs;
  }
  inputs.degrees = StoreNumber(scanned[0]);
  if (scanned.size() > 1) inputs.minutes = StoreNumber(scanned[1]);
  if (scanned.size() > 2) inputs.seconds = StoreNumber(scanned[2]);
  return inputs;
}

// The numbers read from their text; a degree notation stands alone and gives all three.
AngleInputs InputsOfText(const ConversionArguments& conversion) {
  const std::vector<std::string_view>& numbers = conversion.numbers;
  const DecimalMark mark = conversion.decimal_mark;
  if (conversion.source_unit == kDegrees && numbers.size() == 1 &&
      IsDegreeNotation(numbers[0], mark)) {
    return NotationInputs(numbers[0], mark);
  }
  std::array<ScannedReal, kMostNumbers> read;
  const std::size_t count = std::min(numbers.size(), read.size());
  for (std::size_t index = 0; index < count; ++index) ScanReal(numbers[index], mark, read[index]);
  return InputsOfScanned(conversion, std::span(read).first(count));
}

// The numbers of the conversion, as `scanned` holds them when a check has read them.
AngleInputs InputsOf(const ConversionArguments& conversion, std::span<const ScannedReal> scanned) {
  return scanned.empty() ? InputsOfText(conversion) : InputsOfScanned(conversion, scanned);
}

// An option of the filter form alone where the arguments hold numbers (more than the two units).
std::string FilterOnlyError(const ConversionOptions& options, std::size_t operand_count) {
  constexpr std::size_t kFilterOperands = 2;
  if (options.filter_only_argument.empty() || operand_count == kFilterOperands) return {};
  return "opcja " + QuotedText(options.filter_only_argument) +
         " tylko dla filtra, bez liczb w argumentach";
}

}  // namespace

std::variant<ConversionArguments, UsageError> ReadConversionArguments(
    std::span<const std::string_view> all_arguments) {
  const auto reading = ReadConversionOptions(all_arguments);
  if (const auto* error = std::get_if<UsageError>(&reading)) return *error;
  const auto& options = std::get<ConversionOptions>(reading);
  const std::span<const std::string_view> arguments = all_arguments.subspan(options.operands_start);
  if (arguments.empty()) return UsageError{"brak jednostki pierwotnej " + std::string(kUnitChoice)};
  std::string message = UsageMessage(arguments, options.decimal_mark);
  if (message.empty()) message = FilterOnlyError(options, arguments.size());
  if (message.empty()) message = TargetUnitError(options.format, arguments.back());
  if (!message.empty()) return UsageError{std::move(message)};
  const std::span<const std::string_view> numbers = arguments.subspan(1, arguments.size() - 2);
  const std::string_view source = arguments.front();
  const std::string_view target = arguments.back();
  return ConversionArguments{UnitCode(source),
                             UnitCode(target),
                             ChooseConversion(source, target),
                             {numbers.begin(), numbers.end()},
                             options.format,
                             options.decimal_mark,
                             options.filter};
}

// InputsOf has this one caller, so that it is inlined into it: the filter runs it for every line.
void WriteArgumentResult(const ConversionArguments& conversion,
                         std::span<const ScannedReal> scanned) {
  const AngleInputs inputs = InputsOf(conversion, scanned);
  if (conversion.format.notation != ResultNotation::Text) {
    WriteConversionNumber(conversion.conversion, inputs, conversion.format,
                          conversion.decimal_mark);
  } else {
    WriteConversionResult(conversion.conversion, inputs, conversion.decimal_mark);
  }
}

void RunArgumentConversion(const ConversionArguments& conversion,
                           std::span<const ScannedReal> scanned) {
  WriteArgumentResult(conversion, scanned);
  EndPlatformLine();
  CheckPendingIoError();
}

void ReportUsageError(const UsageError& error) {
  WriteErrorLine("kat: " + error.message + "; zobacz 'kat --help'");
}

}  // namespace kat
