#include "dialogue/conversion_options.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dialogue/number_checks.h"
#include "dialogue/unit_codes.h"

namespace kat {

namespace {

constexpr std::string_view kEndOfOptions = "--";
constexpr std::string_view kLongPrefix = "--";
constexpr char kOptionMark = '-';
constexpr char kValueMark = '=';
// Options of their own, understood only as the sole argument (command_line.h).
constexpr std::string_view kSoleOptions[] = {"-h", "--help", "--version"};

// An option with a value, or a switch without one; a switch has only its long spelling.
struct OptionName {
  char short_name;  // kNoShortName for a switch
  std::string_view long_name;
};
constexpr char kNoShortName = '\0';
constexpr OptionName kFormatOption{'f', "format"};
constexpr OptionName kPrecisionOption{'p', "precision"};
constexpr OptionName kDecimalCommaOption{kNoShortName, "decimal-comma"};
constexpr const OptionName* kOptions[] = {&kFormatOption, &kPrecisionOption, &kDecimalCommaOption};

bool TakesValue(const OptionName& option) { return option.short_name != kNoShortName; }

struct FormatName {
  std::string_view name;
  ResultNotation notation;
};
constexpr FormatName kFormats[] = {{"text", ResultNotation::Text},
                                   {"number", ResultNotation::Number},
                                   {"dms", ResultNotation::DegreesMinutesSeconds},
                                   {"colon", ResultNotation::Colon}};
constexpr std::string_view kFormatChoice = "(text, number, dms lub colon)";

bool IsOption(std::string_view argument) {
  return argument.size() > 1 && argument.front() == kOptionMark && argument != kEndOfOptions;
}

// One option as the arguments give it: which (none when unknown), and its value, which is the
// rest of the argument or the next argument.
struct OptionArgument {
  const OptionName* option = nullptr;
  std::optional<std::string_view> value;
  std::size_t length = 1;  // the arguments that it takes, 1 or 2
};

const OptionName* FindOption(std::string_view long_name) {
  for (const OptionName* option : kOptions) {
    if (option->long_name == long_name) return option;
  }
  return nullptr;
}

const OptionName* FindOption(char short_name) {
  for (const OptionName* option : kOptions) {
    if (TakesValue(*option) && option->short_name == short_name) return option;
  }
  return nullptr;
}

// The option at arguments[index]: "--name=value", "--name value", "-xvalue" or "-x value"; a
// switch, "--name", takes no next argument.
OptionArgument OptionAt(std::span<const std::string_view> arguments, std::size_t index) {
  const std::string_view argument = arguments[index];
  OptionArgument found;
  std::string_view attached;
  if (argument.starts_with(kLongPrefix)) {
    const std::string_view name = argument.substr(kLongPrefix.size());
    const std::size_t value_mark = name.find(kValueMark);
    found.option = FindOption(name.substr(0, value_mark));
    if (value_mark != std::string_view::npos) found.value = name.substr(value_mark + 1);
  } else {
    found.option = FindOption(argument[1]);
    attached = argument.substr(2);
    if (!attached.empty()) found.value = attached;
  }
  const bool takes_value = found.option == nullptr || TakesValue(*found.option);
  if (!found.value && takes_value && index + 1 < arguments.size()) {
    found.value = arguments[index + 1];
    found.length = 2;
  }
  return found;
}

std::optional<int> PrecisionOf(std::string_view text) {
  unsigned precision = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, precision);
  if (text.empty() || error != std::errc() || stop != end || precision > kMaxPrecision) return {};
  return static_cast<int>(precision);
}

// Sets the option's value in the format: empty when it is a format or precision in range.
std::string SetValue(const OptionName& option, std::string_view value, ResultFormat& format) {
  if (&option == &kPrecisionOption) {
    const std::optional<int> precision = PrecisionOf(value);
    if (!precision)
      return "niepoprawna precyzja " + QuotedText(value) + " (liczba od 0 do " +
             std::to_string(kMaxPrecision) + ")";
    format.precision = *precision;
    return {};
  }
  const auto* const known =
      std::find_if(std::begin(kFormats), std::end(kFormats),
                   [value](const FormatName& format) { return format.name == value; });
  if (known != std::end(kFormats)) {
    format.notation = known->notation;
    return {};
  }
  return "nieznany format " + QuotedText(value) + " " + std::string(kFormatChoice);
}

// Reads one option, found in `argument`, into `options` and adds it to the options given; returns
// the mistake, or empty.
std::string ReadOption(std::string_view argument, const OptionArgument& found,
                       std::vector<const OptionName*>& given, ConversionOptions& options) {
  if (found.option == nullptr) return "nieznana opcja " + QuotedText(argument);
  if (TakesValue(*found.option) && !found.value) {
    return "brak wartosci opcji " + QuotedText(argument);
  }
  if (!TakesValue(*found.option) && found.value) {
    return "zbedna wartosc opcji " + QuotedText(argument);
  }
  if (std::find(given.begin(), given.end(), found.option) != given.end()) {
    return "powtorzona opcja " + QuotedText(argument);
  }
  given.push_back(found.option);
  if (found.option == &kDecimalCommaOption) {
    options.decimal_mark = DecimalMark::Comma;
    return {};
  }
  return SetValue(*found.option, *found.value, options.format);
}

// Reads the options into `options`, stopping at the first mistake, which it returns.
std::string ReadOptions(std::span<const std::string_view> arguments, ConversionOptions& options) {
  std::size_t index = 0;
  std::vector<const OptionName*> given;  // the options read
  while (index < arguments.size() && IsOption(arguments[index])) {
    const std::string_view argument = arguments[index];
    if (std::find(std::begin(kSoleOptions), std::end(kSoleOptions), argument) !=
        std::end(kSoleOptions)) {
      return "opcja " + QuotedText(argument) + " tylko jako jedyny argument";
    }
    const OptionArgument found = OptionAt(arguments, index);
    std::string error = ReadOption(argument, found, given, options);
    if (!error.empty()) return error;
    index += found.length;
  }
  if (index < arguments.size() && arguments[index] == kEndOfOptions) ++index;
  options.operands_start = index;
  const bool precision_given =
      std::find(given.begin(), given.end(), &kPrecisionOption) != given.end();
  if (precision_given && options.format.notation == ResultNotation::Text) {
    return "precyzja tylko z formatem number, dms lub colon";
  }
  if (!precision_given && SplitsDegrees(options.format.notation)) {
    options.format.precision = kDefaultSecondsPrecision;
  }
  return {};
}

}  // namespace

std::string TargetUnitError(const ResultFormat& format, std::string_view target_unit) {
  if (!SplitsDegrees(format.notation) || target_unit == kDegrees) return {};
  const auto* const known = std::find_if(std::begin(kFormats), std::end(kFormats),
                                         [&format](const FormatName& known_format) {
                                           return known_format.notation == format.notation;
                                         });
  return "format " + QuotedText(known->name) + " tylko z nowa jednostka " + QuotedText(kDegrees) +
         ", nie " + QuotedText(target_unit);
}

std::variant<ConversionOptions, UsageError> ReadConversionOptions(
    std::span<const std::string_view> arguments) {
  ConversionOptions options{{}, DecimalMark::Point, 0};
  std::string error = ReadOptions(arguments, options);
  if (!error.empty()) return UsageError{std::move(error)};
  return options;
}

}  // namespace kat
