// Fuzz target: ReadConversionArguments, the check of the command line's conversion form, on
// arbitrary argument vectors.
//
// Input: the arguments separated by NUL bytes (an argument never holds one); at least one.
//
// Checks, against a plain model of the rules written here:
// - it computes nothing and so raises nothing, whatever the arguments;
// - it accepts exactly the vectors the model accepts, and then gives the source unit, the target
//   unit and the numbers between them (none for the filter form, `kat FROM TO`), and the format,
//   precision, decimal mark, field, delimiter, bad-line mode and header lines of the options in
//   front;
// - otherwise its message is one line of printable ASCII and the model's message for the first
//   mistake in the order: the options from the left (then a precision with the text format, a
//   delimiter without a field), a source unit behind them, the source unit, count, target unit,
//   numbers from the left, an option of the filter form alone with numbers; the position in a
//   number's message is the exact reference grammar's, or 65 for a longer number (with
//   --decimal-comma the grammar's of the number with its points and commas swapped, since the
//   comma then stands where the grammar has the point and a point is any other wrong byte);
//   an argument is shown up to its 64th byte, then "...";
// - a vector with a degree notation for st (its grammar has tests of its own) raises nothing and
//   gives no message but one printable line.

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "dialogue/conversion_arguments.h"
#include "fuzz_support.h"
#include "reference_parse.h"

namespace kat {

namespace {

constexpr std::size_t kLongestNumber = 64;
constexpr std::size_t kLongestShown = 64;  // bytes of an argument in a message, then "..."
const std::string kUnits = " (rad, g lub st)";

bool IsUnit(std::string_view argument) {
  return argument == "rad" || argument == "g" || argument == "st";
}

// The argument with its points and commas swapped: a number with the decimal comma is then one of
// the reference grammar, at the same positions.
std::string WithMarksSwapped(std::string_view argument) {
  std::string swapped(argument);
  for (char& byte : swapped) {
    if (byte == '.' || byte == ',') byte = byte == '.' ? ',' : '.';
  }
  return swapped;
}

// The position of the first byte at fault in a number argument, 0 for a number.
int NumberFault(std::string_view argument, char decimal_mark) {
  const int position = ReferenceErrorPosition(decimal_mark == '.' ? std::string(argument)
                                                                  : WithMarksSwapped(argument));
  if (argument.size() <= kLongestNumber) return position;
  const int beyond = static_cast<int>(kLongestNumber) + 1;
  return position != 0 && position < beyond ? position : beyond;
}

std::string Shown(std::string_view argument) {
  std::string text = "'";
  for (const char byte : argument.substr(0, kLongestShown)) {
    if (byte >= ' ' && byte <= '~') {
      text += byte;
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(byte));
      text += escape;
    }
  }
  if (argument.size() > kLongestShown) text += "...";
  return text + "'";
}

std::string CountMessage(const std::string& how_many, const std::string& source) {
  const std::string form =
      source == "st" ? "STOPNIE [MINUTY [SEKUNDY]] JEDNOSTKA" : "LICZBA JEDNOSTKA";
  return how_many + " argumentow dla '" + source + "' (kat " + source + " " + form + ")";
}

// The model's message for the first mistake, or empty for a conversion.
std::string ModelMessage(const std::vector<std::string>& arguments, char decimal_mark) {
  const std::string& source = arguments.front();
  if (!IsUnit(source)) return "nieznana jednostka pierwotna " + Shown(source) + kUnits;
  const std::size_t after_source = arguments.size() - 1;
  const bool ends_with_number =
      after_source > 0 && NumberFault(arguments.back(), decimal_mark) == 0;
  const std::size_t most = source == "st" ? 3 : 1;
  if (after_source == 0) return CountMessage("za malo", source);
  const std::size_t numbers = ends_with_number ? after_source : after_source - 1;
  if (numbers > most) return CountMessage("za duzo", source);
  if (ends_with_number) return "brak nowej jednostki" + kUnits + " po " + Shown(arguments.back());
  if (!IsUnit(arguments.back())) {
    return "nieznana nowa jednostka " + Shown(arguments.back()) + kUnits;
  }
  for (std::size_t i = 1; i + 1 < arguments.size(); ++i) {
    const int fault = NumberFault(arguments[i], decimal_mark);
    if (fault != 0) {
      return Shown(arguments[i]) + " nie jest liczba (blad na pozycji " + std::to_string(fault) +
             ")";
    }
  }
  return {};
}

// The model of the options in front: the message of the first mistake (empty for none), the
// format, precision and decimal mark they give, and where the operands begin.
struct ModelOptions {
  std::string message;
  ResultFormat format;
  char decimal_mark = '.';
  FilterOptions filter;
  std::string filter_only;  // the first option of the filter form alone
  std::size_t operands = 0;
};

constexpr std::size_t kMostFieldsAndHeaderLines = 1000000;

bool IsModelOption(const std::string& argument) {
  return argument.size() > 1 && argument[0] == '-' && argument != "--";
}

// 0 to 20 in decimal digits, leading zeros allowed.
std::optional<int> ModelPrecision(const std::string& value) {
  if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos) return {};
  const std::size_t first_digit = std::min(value.find_first_not_of('0'), value.size() - 1);
  const std::string digits = value.substr(first_digit);
  if (digits.size() > 2 || std::stoi(digits) > kMaxPrecision) return {};
  return std::stoi(digits);
}

// A count from `least` to 1000000 in decimal digits, leading zeros allowed.
std::optional<std::size_t> ModelCount(const std::string& value, std::size_t least) {
  if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos) return {};
  const std::size_t first_digit = std::min(value.find_first_not_of('0'), value.size() - 1);
  const std::string digits = value.substr(first_digit);
  if (digits.size() > 7) return {};
  const std::size_t count = std::stoul(digits);
  if (count < least || count > kMostFieldsAndHeaderLines) return {};
  return count;
}

// The long names and their letters: 'f', 'p' and 'd' as the short names, 'c' for
// --decimal-comma, 'F' for --field, 'i' for --invalid, 'H' for --header.
char ModelLongName(const std::string& name) {
  constexpr std::pair<const char*, char> kNames[] = {
      {"format", 'f'},    {"precision", 'p'}, {"decimal-comma", 'c'}, {"field", 'F'},
      {"delimiter", 'd'}, {"invalid", 'i'},   {"header", 'H'}};
  for (const auto& [long_name, letter] : kNames) {
    if (name == long_name) return letter;
  }
  return '\0';
}

// The option's letter (0 when unknown) and the value written into its argument.
char ModelOptionName(const std::string& argument, std::optional<std::string>& value) {
  if (argument.starts_with("--")) {
    const std::size_t equals = argument.find('=');
    const std::string name = argument.substr(2, equals == std::string::npos ? equals : equals - 2);
    if (equals != std::string::npos) value = argument.substr(equals + 1);
    return ModelLongName(name);
  }
  if (argument.size() > 2) value = argument.substr(2);
  return std::string_view("fpd").find(argument[1]) != std::string_view::npos ? argument[1] : '\0';
}

// Sets the value of an option of the filter form alone: empty, or the mistake.
std::string SetModelFilterOption(char name, const std::optional<std::string>& value,
                                 FilterOptions& filter) {
  const std::string range = " (liczba od ";
  if (name == 'F') {
    const std::optional<std::size_t> field = ModelCount(*value, 1);
    if (!field) return "niepoprawny numer pola " + Shown(*value) + range + "1 do 1000000)";
    filter.field = *field;
  } else if (name == 'd') {
    if (value->size() != 1 || *value == "\"") {
      return "niepoprawny separator pol " + Shown(*value) + " (jeden bajt, nie \")";
    }
    filter.delimiter = value->front();
  } else if (name == 'i') {
    if (*value == "abort") {
      filter.bad_lines = BadLinePolicy::Abort;
    } else if (*value == "warn") {
      filter.bad_lines = BadLinePolicy::Warn;
    } else if (*value == "ignore") {
      filter.bad_lines = BadLinePolicy::Ignore;
    } else {
      return "nieznany tryb " + Shown(*value) + " (abort, warn lub ignore)";
    }
  } else {
    const std::optional<std::size_t> lines = value ? ModelCount(*value, 0) : 1;
    if (!lines) {
      return "niepoprawna liczba wierszy naglowka " + Shown(*value) + range + "0 do 1000000)";
    }
    filter.header_lines = *lines;
  }
  return {};
}

std::optional<ResultNotation> ModelNotation(const std::string& name) {
  if (name == "text") return ResultNotation::Text;
  if (name == "number") return ResultNotation::Number;
  if (name == "dms") return ResultNotation::DegreesMinutesSeconds;
  if (name == "colon") return ResultNotation::Colon;
  return {};
}

bool SplitsModelDegrees(ResultNotation notation) {
  return notation == ResultNotation::DegreesMinutesSeconds || notation == ResultNotation::Colon;
}

// A format that splits degrees goes only with the target st: checked after the arguments.
std::string ModelTargetMessage(const ModelOptions& options, const std::string& target) {
  if (!SplitsModelDegrees(options.format.notation) || target == "st") return {};
  const bool colons = options.format.notation == ResultNotation::Colon;
  return "format '" + std::string(colons ? "colon" : "dms") +
         "' tylko z nowa jednostka 'st', nie " + Shown(target);
}

ModelOptions Mistake(std::string message) {
  ModelOptions model;
  model.message = std::move(message);
  return model;
}

ModelOptions ModelOptionsOf(const std::vector<std::string>& arguments) {
  ModelOptions model;
  std::string given;
  std::size_t index = 0;
  for (; index < arguments.size() && IsModelOption(arguments[index]); ++index) {
    const std::string& argument = arguments[index];
    if (argument == "-h" || argument == "--help" || argument == "--version") {
      return Mistake("opcja " + Shown(argument) + " tylko jako jedyny argument");
    }
    std::optional<std::string> value;
    const char name = ModelOptionName(argument, value);
    if (name == '\0') return Mistake("nieznana opcja " + Shown(argument));
    const bool is_switch = name == 'c';
    const bool optional_value = name == 'H';
    const bool takes_next = !is_switch && !optional_value;
    if (!value && takes_next && index + 1 < arguments.size()) value = arguments[++index];
    if (!value && takes_next) return Mistake("brak wartosci opcji " + Shown(argument));
    if (is_switch && value) return Mistake("zbedna wartosc opcji " + Shown(argument));
    if (given.find(name) != std::string::npos)
      return Mistake("powtorzona opcja " + Shown(argument));
    given += name;
    if (is_switch) {
      model.decimal_mark = ',';
    } else if (std::string_view("FdiH").find(name) != std::string_view::npos) {
      std::string mistake = SetModelFilterOption(name, value, model.filter);
      if (!mistake.empty()) return Mistake(std::move(mistake));
      if (model.filter_only.empty()) model.filter_only = argument;
    } else if (name == 'p') {
      const std::optional<int> precision = ModelPrecision(*value);
      if (!precision)
        return Mistake("niepoprawna precyzja " + Shown(*value) + " (liczba od 0 do 20)");
      model.format.precision = *precision;
    } else if (const std::optional<ResultNotation> notation = ModelNotation(*value)) {
      model.format.notation = *notation;
    } else {
      return Mistake("nieznany format " + Shown(*value) + " (text, number, dms lub colon)");
    }
  }
  if (index < arguments.size() && arguments[index] == "--") ++index;
  const bool precision_given = given.find('p') != std::string::npos;
  if (precision_given && model.format.notation == ResultNotation::Text) {
    return Mistake("precyzja tylko z formatem number, dms lub colon");
  }
  if (model.filter.delimiter && model.filter.field == 0) {
    return Mistake("separator pol (-d, --delimiter) tylko z opcja --field");
  }
  if (!precision_given && SplitsModelDegrees(model.format.notation)) model.format.precision = 0;
  model.operands = index;
  return model;
}

// Whether a token is a degree notation, which the source unit st reads as the whole angle: it
// holds a mark of degrees, minutes or seconds, or a colon, or a d, m or s behind a digit or the
// decimal mark. The notation's own grammar is checked by its unit and end-to-end tests against the
// three-number form; here such a vector is only held to the checks that hold for every vector.
bool IsModelNotation(const std::string& token, char decimal_mark) {
  for (const char* mark : {"\xC2\xB0", "\xE2\x80\xB2", "\xE2\x80\xB3", "'", "\"", ":"}) {
    if (token.find(mark) != std::string::npos) return true;
  }
  for (std::size_t i = 1; i < token.size(); ++i) {
    const bool after_number =
        std::isdigit(static_cast<unsigned char>(token[i - 1])) != 0 || token[i - 1] == decimal_mark;
    if (after_number && std::string_view("dms").find(token[i]) != std::string_view::npos) {
      return true;
    }
  }
  return false;
}

bool HoldsNotation(const std::vector<std::string>& operands, char decimal_mark) {
  return !operands.empty() && operands.front() == "st" &&
         std::any_of(operands.begin() + 1, operands.end(),
                     [decimal_mark](const std::string& token) {
                       return IsModelNotation(token, decimal_mark);
                     });
}

// Every message is one line of printable ASCII.
bool IsPrintableLine(const std::string& message) {
  return std::all_of(message.begin(), message.end(),
                     [](char byte) { return byte >= ' ' && byte <= '~'; });
}

std::vector<std::string> ArgumentsOf(std::string_view input) {
  std::vector<std::string> arguments;
  for (std::size_t start = 0;;) {
    const std::size_t end = std::min(input.find('\0', start), input.size());
    arguments.emplace_back(input.substr(start, end - start));
    if (end == input.size()) return arguments;
    start = end + 1;
  }
}

void CheckAccepted(const ConversionArguments& conversion, const ModelOptions& options,
                   const std::vector<std::string>& arguments, const std::string& context) {
  const bool same_numbers = std::equal(conversion.numbers.begin(), conversion.numbers.end(),
                                       arguments.begin() + 1, arguments.end() - 1);
  if (conversion.source_unit != arguments.front() || conversion.target_unit != arguments.back() ||
      conversion.numbers.size() != arguments.size() - 2 || !same_numbers) {
    Finding("%s: accepted, but not as the source, numbers and target", context.c_str());
  }
  if (conversion.format.notation != options.format.notation ||
      conversion.format.precision != options.format.precision ||
      MarkByte(conversion.decimal_mark) != options.decimal_mark) {
    Finding("%s: accepted, but not with the format of the options", context.c_str());
  }
  const FilterOptions& filter = conversion.filter;
  if (filter.field != options.filter.field || filter.delimiter != options.filter.delimiter ||
      filter.bad_lines != options.filter.bad_lines ||
      filter.header_lines != options.filter.header_lines) {
    Finding("%s: accepted, but not with the filter options", context.c_str());
  }
}

void CheckArguments(std::string_view input) {
  const std::vector<std::string> arguments = ArgumentsOf(input);
  const std::vector<std::string_view> views(arguments.begin(), arguments.end());
  const std::string context = Quoted(input);
  std::variant<ConversionArguments, UsageError> reading;
  try {
    reading = ReadConversionArguments(views);
  } catch (...) {
    Finding("%s: the check raised a failure", context.c_str());
  }
  const ModelOptions options = ModelOptionsOf(arguments);
  const std::vector<std::string> operands(
      arguments.begin() + static_cast<std::ptrdiff_t>(std::min(options.operands, arguments.size())),
      arguments.end());
  if (options.message.empty() && HoldsNotation(operands, options.decimal_mark)) {
    const auto* usage_error = std::get_if<UsageError>(&reading);
    if (usage_error != nullptr && !IsPrintableLine(usage_error->message)) {
      Finding("%s: a message that is not one printable line", context.c_str());
    }
    return;
  }
  std::string expected = options.message;
  if (expected.empty()) {
    expected = operands.empty() ? "brak jednostki pierwotnej" + kUnits
                                : ModelMessage(operands, options.decimal_mark);
    if (expected.empty() && !options.filter_only.empty() && operands.size() != 2) {
      expected =
          "opcja " + Shown(options.filter_only) + " tylko dla filtra, bez liczb w argumentach";
    }
    if (expected.empty()) expected = ModelTargetMessage(options, operands.back());
  }
  const auto* usage_error = std::get_if<UsageError>(&reading);
  const std::string message = usage_error == nullptr ? "" : usage_error->message;
  if (message != expected) {
    Finding(R"(%s: message "%s", expected "%s")", context.c_str(), message.c_str(),
            expected.c_str());
  }
  if (expected.empty() && usage_error == nullptr) {
    CheckAccepted(std::get<ConversionArguments>(reading), options, operands, context);
  }
}

}  // namespace

}  // namespace kat

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kat::CheckArguments(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
