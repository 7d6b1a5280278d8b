#include "dialogue/number_checks.h"

#include <algorithm>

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

constexpr NumberCount kSingleValueCount{1, "LICZBA"};
constexpr NumberCount kDegreesCount{3, "STOPNIE [MINUTY [SEKUNDY]]"};

// The grammar's position for a token of at most kMaxTokenLength bytes; of a longer one, its first
// kMaxTokenLength bytes are checked and the byte behind them is at fault.
int TokenError(std::string_view text, DecimalMark mark,
               int (*grammar_error)(std::string_view, DecimalMark)) {
  if (text.size() <= kMaxTokenLength) return grammar_error(text, mark);
  const int position = grammar_error(text.substr(0, kMaxTokenLength), mark);
  return position == 0 ? static_cast<int>(kMaxTokenLength) + 1 : position;
}

}  // namespace

NumberCount NumberCountOf(std::string_view source_unit) {
  return source_unit == kDegrees ? kDegreesCount : kSingleValueCount;
}

// A number holds no mark, so a token that the number grammar takes is never a notation: the
// number is checked first, the notation only for a token of "st" that is no number.
int NumberTokenError(std::string_view source_unit, std::string_view text, DecimalMark mark) {
  const int number_error = TokenError(text, mark, NumberGrammarError);
  if (number_error == 0 || source_unit != kDegrees || !IsDegreeNotation(text, mark)) {
    return number_error;
  }
  return TokenError(text, mark, DegreeNotationError);
}

bool TooManyNumbers(std::string_view source_unit, std::span<const std::string_view> numbers,
                    DecimalMark mark) {
  if (numbers.size() > NumberCountOf(source_unit).most) return true;
  return source_unit == kDegrees && numbers.size() > 1 &&
         std::any_of(numbers.begin(), numbers.end(),
                     [mark](std::string_view number) { return IsDegreeNotation(number, mark); });
}

std::string NotANumberMessage(std::string_view source_unit, std::string_view text,
                              DecimalMark mark) {
  const int position = NumberTokenError(source_unit, text, mark);
  if (position == 0) return {};
  return QuotedText(text) + " nie jest liczba (blad na pozycji " + std::to_string(position) + ")";
}

std::string QuotedText(std::string_view text) {
  std::string quoted = "'";
  for (const char character : text.substr(0, kLongestShownText)) {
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
