#include "dialogue/number_checks.h"

#include "console/console_reader.h"
#include "dialogue/degree_notation.h"
#include "dialogue/unit_codes.h"
#include "numeric/parse_real.h"

namespace kat {

namespace {

// Bytes outside this range are shown as \xNN, so that a message stays one printable line.
constexpr unsigned char kFirstShownByte = 32;
constexpr unsigned char kLastShownByte = 126;
constexpr std::string_view kHexDigits = "0123456789ABCDEF";
// A message shows at most this many bytes of a text, then kCutMark.
constexpr std::size_t kLongestShownText = 64;
constexpr std::string_view kCutMark = "...";

constexpr NumberCount kSingleValueCount{1, "LICZBA", false};
constexpr NumberCount kDegreesCount{kMostNumbers, "STOPNIE [MINUTY [SEKUNDY]]", true};

// The grammar's position for a token of at most kMaxTokenLength bytes; of a longer one, its first
// kMaxTokenLength bytes are checked and the byte behind them is at fault.
int TokenError(std::string_view text, DecimalMark mark,
               int (*grammar_error)(std::string_view, DecimalMark)) {
  if (text.size() <= kMaxTokenLength) return grammar_error(text, mark);
  const int position = grammar_error(text.substr(0, kMaxTokenLength), mark);
  return position == 0 ? static_cast<int>(kMaxTokenLength) + 1 : position;
}

// A token as the number checks see it: the number grammar's position (0 for a number), and
// whether it is checked as a degree notation instead. A number holds no mark, so only a token of a
// unit that takes notations and that is no number is asked whether it is one: a line of numbers is
// scanned once.
struct TokenCheck {
  int number_error;
  bool notation;
};

TokenCheck CheckToken(const NumberCount& count, std::string_view text, DecimalMark mark) {
  const int number_error = TokenError(text, mark, NumberGrammarError);
  return {number_error, number_error != 0 && count.notation && IsDegreeNotation(text, mark)};
}

int ErrorOf(const TokenCheck& check, std::string_view text, DecimalMark mark) {
  return check.notation ? TokenError(text, mark, DegreeNotationError) : check.number_error;
}

}  // namespace

NumberCount NumberCountOf(std::string_view source_unit) {
  return source_unit == kDegrees ? kDegreesCount : kSingleValueCount;
}

int NumberTokenError(std::string_view source_unit, std::string_view text, DecimalMark mark) {
  return ErrorOf(CheckToken(NumberCountOf(source_unit), text, mark), text, mark);
}

NumbersFault FirstNumbersFaultOfAny(const NumberCount& count,
                                    std::span<const std::string_view> numbers, DecimalMark mark) {
  if (numbers.size() > count.most) return {NumbersFaultKind::TooMany, 0};
  NumbersFault first{NumbersFaultKind::None, 0};
  for (std::size_t index = 0; index < numbers.size(); ++index) {
    const TokenCheck check = CheckToken(count, numbers[index], mark);
    if (check.notation && numbers.size() > 1) return {NumbersFaultKind::TooMany, 0};
    if (first.kind == NumbersFaultKind::None && ErrorOf(check, numbers[index], mark) != 0) {
      first = {NumbersFaultKind::NotANumber, index};
    }
  }
  return first;
}

bool TooManyNumbers(std::string_view source_unit, std::span<const std::string_view> numbers,
                    DecimalMark mark) {
  return FirstNumbersFaultOfAny(NumberCountOf(source_unit), numbers, mark).kind ==
         NumbersFaultKind::TooMany;
}

std::string NotANumberMessage(std::string_view source_unit, std::string_view text,
                              DecimalMark mark) {
  const int position = NumberTokenError(source_unit, text, mark);
  if (position == 0) return {};
  return QuotedText(text) + " nie jest liczba (blad na pozycji " + std::to_string(position) + ")";
}

std::string QuotedText(std::string_view text) {
  std::string quoted = "'";
  // The limit counts bytes of the text, before escaping, so 64 unprintable bytes still grow to 256
  // characters.
  for (const char character : text.substr(0, kLongestShownText)) {
    // A plain char may be negative, which would give a wrong index into the digits. Byte 27 gives
    // 27 / 16 = 1 and 27 % 16 = 11, shown as \x1B.
    const auto byte = static_cast<unsigned char>(character);
    if (byte >= kFirstShownByte && byte <= kLastShownByte) {
      quoted += character;
    } else {
      quoted += "\\x";
      quoted += kHexDigits[byte / 16];
      quoted += kHexDigits[byte % 16];
    }
  }
  if (text.size() > kLongestShownText) quoted += kCutMark;
  return quoted + "'";
}

}  // namespace kat
