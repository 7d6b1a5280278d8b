/*
 * Decides whether a text can serve as a number and words the message when it cannot.
 * NotANumberMessage takes the position of the fault from NumberTextError and lets QuotedText make
 * the text printable; no state is kept between calls.
 */
#include "dialogue/number_checks.h"

#include "console/console_reader.h"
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

}  // namespace

NumberCount NumberCountOf(std::string_view source_unit) {
  return source_unit == kDegrees ? kDegreesCount : kSingleValueCount;
}

int NumberTextError(std::string_view text) {
  if (text.size() <= kMaxTokenLength) return NumberGrammarError(text);
  // A fault inside the first 64 bytes is reported before the excess length; if that prefix passes,
  // the position is 65.
  const int position = NumberGrammarError(text.substr(0, kMaxTokenLength));
  return position == 0 ? static_cast<int>(kMaxTokenLength) + 1 : position;
}

std::string NotANumberMessage(std::string_view text) {
  const int position = NumberTextError(text);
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
