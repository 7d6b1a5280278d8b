/*
 * Reads the options in front of the conversion from a table: each row of kOptions ties an option's
 * spellings to the setter that checks its value and stores it in ConversionOptions. ReadOptions
 * walks the arguments, lets OptionAt find the row and the value, applies the row's value rule and
 * then calls the setter. Mistakes travel as message strings, an empty one meaning success, and the
 * first message ends the reading. Rules that involve two options wait until the loop is over, so
 * the options may come in any order. ReadConversionOptions turns the outcome into options or a
 * UsageError, while TargetUnitError is a separate check for when the target unit is known.
 */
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

// The same text as kLongPrefix in another role: this one is compared with the whole argument, the
// prefix with its beginning. IsOption rules out the bare "--", so OptionAt does not take it for a
// long option with an empty name.
constexpr std::string_view kEndOfOptions = "--";
constexpr std::string_view kLongPrefix = "--";
constexpr char kOptionMark = '-';
constexpr char kValueMark = '=';
// Options of their own, understood only as the sole argument (command_line.h).
constexpr std::string_view kSoleOptions[] = {"-h", "--help", "--version"};

// Whether an option's value is required (in the same argument or the next), optional (then only
// in the same argument, "--name=value", as GNU's optional arguments) or not taken (a switch).
enum class ValueRule { Required, Optional, None };

// Sets one option's value in the options; returns the mistake, or empty. An optional value may be
// missing.
using ValueSetter = std::string (*)(std::optional<std::string_view> value,
                                    ConversionOptions& options);

// The value rule is a contract with the setter: setters of Required rows dereference the value
// without a test, because ReadOptions refuses a missing one before calling them. A row given
// another rule needs a setter that accepts an absent value.
struct OptionName {
  char short_name;  // kNoShortName for a long name alone
  std::string_view long_name;
  ValueSetter set_value;
  bool filter_only = false;  // an option of the filter form alone
  ValueRule value_rule = ValueRule::Required;
};

constexpr char kNoShortName = '\0';

struct FormatName {
  std::string_view name;
  ResultNotation notation;
};
// Searched in both directions: SetFormat goes from name to notation, TargetUnitError from notation
// to name. The latter uses its find unchecked, so a notation that splits degrees must have a row
// here.
constexpr FormatName kFormats[] = {{"text", ResultNotation::Text},
                                   {"number", ResultNotation::Number},
                                   {"dms", ResultNotation::DegreesMinutesSeconds},
                                   {"colon", ResultNotation::Colon}};
// Repeats the names of kFormats by hand for the message, so a new format has to be added in both
// places.
constexpr std::string_view kFormatChoice = "(text, number, dms lub colon)";

struct PolicyName {
  std::string_view name;
  BadLinePolicy policy;
};
constexpr PolicyName kPolicies[] = {{"abort", BadLinePolicy::Abort},
                                    {"warn", BadLinePolicy::Warn},
                                    {"ignore", BadLinePolicy::Ignore}};
constexpr std::string_view kPolicyChoice = "(abort, warn lub ignore)";

// A whole decimal number from `least` to `most`, or nothing.
std::optional<std::size_t> CountOf(std::string_view text, std::size_t least, std::size_t most) {
  std::size_t count = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, count);
  // from_chars stops at the first character that is not a digit, so "12a" gives 12 with stop
  // before end and is refused. A sign or a leading blank fails at once, and a number too large for
  // size_t comes back as an error rather than wrapped.
  if (text.empty() || error != std::errc() || stop != end || count < least || count > most) {
    return {};
  }
  return count;
}

// "(liczba od LEAST do MOST)".
std::string RangeText(std::size_t least, std::size_t most) {
  return "(liczba od " + std::to_string(least) + " do " + std::to_string(most) + ")";
}

std::string SetFormat(std::optional<std::string_view> value, ConversionOptions& options) {
  const auto* const known =
      std::find_if(std::begin(kFormats), std::end(kFormats),
                   [value](const FormatName& format) { return format.name == *value; });
  if (known == std::end(kFormats)) {
    return "nieznany format " + QuotedText(*value) + " " + std::string(kFormatChoice);
  }
  options.format.notation = known->notation;
  return {};
}

std::string SetPrecision(std::optional<std::string_view> value, ConversionOptions& options) {
  const auto precision = CountOf(*value, 0, static_cast<std::size_t>(kMaxPrecision));
  if (!precision) {
    return "niepoprawna precyzja " + QuotedText(*value) + " " +
           RangeText(0, static_cast<std::size_t>(kMaxPrecision));
  }
  options.format.precision = static_cast<int>(*precision);
  // Kept apart from the number because 0 is a valid precision: the default for seconds and the
  // check against the text format both need to know whether one was given.
  options.precision_given = true;
  return {};
}

std::string SetField(std::optional<std::string_view> value, ConversionOptions& options) {
  // Starts at 1 because a stored field of 0 means that no field was chosen.
  const auto field = CountOf(*value, 1, kMaxFieldNumber);
  if (!field)
    return "niepoprawny numer pola " + QuotedText(*value) + " " + RangeText(1, kMaxFieldNumber);
  options.filter.field = *field;
  return {};
}

// One byte other than the quote, which quotes the fields.
std::string SetDelimiter(std::optional<std::string_view> value, ConversionOptions& options) {
  // The size is tested first, so front() is not reached for an empty value such as "--delimiter=".
  // It counts bytes, so a character that takes two bytes in UTF-8 is refused.
  if (value->size() != 1 || value->front() == kFieldQuote) {
    return "niepoprawny separator pol " + QuotedText(*value) + " (jeden bajt, nie \")";
  }
  options.filter.delimiter = value->front();
  return {};
}

std::string SetBadLinePolicy(std::optional<std::string_view> value, ConversionOptions& options) {
  const auto* const known =
      std::find_if(std::begin(kPolicies), std::end(kPolicies),
                   [value](const PolicyName& policy) { return policy.name == *value; });
  if (known == std::end(kPolicies)) {
    return "nieznany tryb " + QuotedText(*value) + " " + std::string(kPolicyChoice);
  }
  options.filter.bad_lines = known->policy;
  return {};
}

std::string SetHeaderLines(std::optional<std::string_view> value, ConversionOptions& options) {
  // A bare "--header" arrives here without a value, whereas "--header=" arrives with an empty one,
  // which CountOf refuses.
  if (!value) {
    options.filter.header_lines = kDefaultHeaderLines;
    return {};
  }
  const auto lines = CountOf(*value, 0, kMaxHeaderLines);
  if (!lines) {
    return "niepoprawna liczba wierszy naglowka " + QuotedText(*value) + " " +
           RangeText(0, kMaxHeaderLines);
  }
  options.filter.header_lines = *lines;
  return {};
}

std::string SetDecimalComma(std::optional<std::string_view> /*value*/, ConversionOptions& options) {
  options.decimal_mark = DecimalMark::Comma;
  return {};
}

constexpr OptionName kFormatOption{'f', "format", SetFormat};
constexpr OptionName kPrecisionOption{'p', "precision", SetPrecision};
constexpr OptionName kFieldOption{kNoShortName, "field", SetField, true};
constexpr OptionName kDelimiterOption{'d', "delimiter", SetDelimiter, true};
constexpr OptionName kBadLinesOption{kNoShortName, "invalid", SetBadLinePolicy, true};
constexpr OptionName kHeaderOption{kNoShortName, "header", SetHeaderLines, true,
                                   ValueRule::Optional};
constexpr OptionName kDecimalCommaOption{kNoShortName, "decimal-comma", SetDecimalComma, false,
                                         ValueRule::None};
// Pointers, so that a row's address identifies the option: ReadOptions finds repeats by comparing
// them, and "-p 3 --precision=4" counts as a repeat because both spellings lead to one row.
constexpr const OptionName* kOptions[] = {&kFormatOption, &kPrecisionOption, &kDecimalCommaOption,
                                          &kFieldOption,  &kDelimiterOption, &kBadLinesOption,
                                          &kHeaderOption};

// The size test also guarantees the second character that OptionAt reads. Anything longer that
// begins with "-" counts as an option, so "-5" ends as an unknown one.
bool IsOption(std::string_view argument) {
  return argument.size() > 1 && argument.front() == kOptionMark && argument != kEndOfOptions;
}

// One option as the arguments give it: which (none when unknown), and its value, which is the
// rest of the argument or, when required, the next argument.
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
    if (option->short_name != kNoShortName && option->short_name == short_name) return option;
  }
  return nullptr;
}

// The option at arguments[index]: "--name=value", "--name value", "-xvalue" or "-x value"; an
// optional value only as "--name=value"; a switch, "--name", takes no next argument.
OptionArgument OptionAt(std::span<const std::string_view> arguments, std::size_t index) {
  const std::string_view argument = arguments[index];
  OptionArgument found;
  std::string_view attached;
  if (argument.starts_with(kLongPrefix)) {
    const std::string_view name = argument.substr(kLongPrefix.size());
    // Splits at the first "=", so "--delimiter==" has the value "=". Without a mark, npos makes
    // substr take the whole name.
    const std::size_t value_mark = name.find(kValueMark);
    found.option = FindOption(name.substr(0, value_mark));
    if (value_mark != std::string_view::npos) found.value = name.substr(value_mark + 1);
  } else {
    found.option = FindOption(argument[1]);
    // In the short form everything behind the letter is the value, "=" included: "-d=" sets the
    // delimiter "=", and "-p=3" fails because "=3" is no number.
    attached = argument.substr(2);
    if (!attached.empty()) found.value = attached;
  }
  const bool takes_next =
      found.option != nullptr && found.option->value_rule == ValueRule::Required;
  // The next argument is taken whatever it looks like, even another option: "--field --header"
  // tries "--header" as the field number. An empty attached value, as in "--field=", counts as
  // present and takes nothing more.
  if (!found.value && takes_next && index + 1 < arguments.size()) {
    found.value = arguments[index + 1];
    found.length = 2;
  }
  return found;
}

// The checks of the options together, once all are read.
std::string CombinationError(const ConversionOptions& options) {
  if (options.precision_given && options.format.notation == ResultNotation::Text) {
    return "precyzja tylko z formatem number, dms lub colon";
  }
  if (options.filter.delimiter && options.filter.field == 0) {
    return "separator pol (-d, --delimiter) tylko z opcja --field";
  }
  return {};
}

// Reads the options into `options`, stopping at the first mistake, which it returns.
std::string ReadOptions(std::span<const std::string_view> arguments, ConversionOptions& options) {
  std::size_t index = 0;
  std::vector<const OptionName*> given;
  while (index < arguments.size() && IsOption(arguments[index])) {
    const std::string_view argument = arguments[index];
    // Comes before the lookup, since these names have no row in kOptions and would otherwise be
    // reported as unknown.
    if (std::find(std::begin(kSoleOptions), std::end(kSoleOptions), argument) !=
        std::end(kSoleOptions)) {
      return "opcja " + QuotedText(argument) + " tylko jako jedyny argument";
    }
    const OptionArgument found = OptionAt(arguments, index);
    if (found.option == nullptr) return "nieznana opcja " + QuotedText(argument);
    if (!found.value && found.option->value_rule == ValueRule::Required) {
      return "brak wartosci opcji " + QuotedText(argument);
    }
    if (found.value && found.option->value_rule == ValueRule::None) {
      return "zbedna wartosc opcji " + QuotedText(argument);
    }
    // Precedes the setter, so a repeated option is refused even when its value is the same.
    if (std::find(given.begin(), given.end(), found.option) != given.end()) {
      return "powtorzona opcja " + QuotedText(argument);
    }
    given.push_back(found.option);
    std::string error = found.option->set_value(found.value, options);
    if (!error.empty()) return error;
    if (found.option->filter_only && options.filter_only_argument.empty()) {
      // A view of the caller's argument, not a copy, so it is valid only as long as that text.
      options.filter_only_argument = argument;
    }
    index += found.length;
  }
  // Skips one "--", so the operand behind it may itself begin with "-".
  if (index < arguments.size() && arguments[index] == kEndOfOptions) ++index;
  options.operands_start = index;
  // Has to wait for the end of the loop, when the notation is final. precision_given stays false,
  // so this default is not mistaken for a given precision.
  if (!options.precision_given && SplitsDegrees(options.format.notation)) {
    options.format.precision = kDefaultSecondsPrecision;
  }
  return CombinationError(options);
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
  // The braces matter: precision_given and operands_start have no initializers of their own and
  // start as false and 0 through them.
  ConversionOptions options{};
  std::string error = ReadOptions(arguments, options);
  if (!error.empty()) return UsageError{std::move(error)};
  return options;
}

}  // namespace kat
