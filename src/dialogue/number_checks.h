#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "console/console_reader.h"
#include "numeric/decimal_mark.h"
#include "numeric/parse_real.h"

namespace kat {

// The checks of the numbers that the command line's conversion takes, from its arguments or, in
// the filter form, from the lines of standard input, and how their messages show them.

// How many numbers a source unit takes: one angle, or degrees with optional minutes and seconds
// (at least one), which a degree notation may stand for (`notation`). `form` names them as the
// messages do.
struct NumberCount {
  std::size_t most;
  std::string_view form;
  bool notation;
};

// The most numbers that a source unit takes: degrees, minutes and seconds.
constexpr std::size_t kMostNumbers = 3;

// The count of a known source unit: "st" takes degrees, "rad" and "g" one angle.
NumberCount NumberCountOf(std::string_view source_unit);

// 0 when the text is a number token of the source unit that the conversion reads: a number that
// the dialogue would read as one whole token, at most 64 bytes that ParseReal accepts (a blank, a
// control byte or Ctrl-Z is outside its grammar); for "st" also a degree notation
// (degree_notation.h) of at most 64 bytes, which any token that holds a mark is checked as.
// Otherwise the 1-based position of the first byte at fault: the one the grammar reports, or the
// 65th byte of a longer text. Computes nothing, so it never raises.
int NumberTokenError(std::string_view source_unit, std::string_view text, DecimalMark mark);

// The first mistake in a conversion's number tokens, as the checks report them: more tokens than
// the source unit takes (more than its count, or a degree notation beside another token, since a
// notation is the whole angle), then the first token from the left that is no number token of the
// unit (NumberTokenError), at `token`.
enum class NumbersFaultKind { None, TooMany, NotANumber };
struct NumbersFault {
  NumbersFaultKind kind;
  std::size_t token;
};
NumbersFault FirstNumbersFaultOfAny(const NumberCount& count,
                                    std::span<const std::string_view> numbers, DecimalMark mark);

// A line of numbers, the commonest by far, is checked here, inlined into the filter's loop: true
// when there are at most count.most tokens and each is a number token, each then read once by the
// number grammar into `scanned` (room for count.most) for its conversion. Otherwise the first
// mistake is FirstNumbersFaultOfAny's. A number holds no mark, so no number is a degree notation.
inline bool ScanNumberLine(const NumberCount& count, std::span<const std::string_view> numbers,
                           DecimalMark mark, std::span<ScannedReal> scanned) {
  if (numbers.size() > count.most) return false;
  for (std::size_t index = 0; index < numbers.size(); ++index) {
    if (numbers[index].size() > kMaxTokenLength) return false;
    ScanReal(numbers[index], mark, scanned[index]);
    if (scanned[index].error_position != 0) return false;
  }
  return true;
}

// Whether there are more number tokens than the source unit takes (FirstNumbersFaultOfAny).
bool TooManyNumbers(std::string_view source_unit, std::span<const std::string_view> numbers,
                    DecimalMark mark);

// "'X' nie jest liczba (blad na pozycji N)" for a number token of the source unit that is no
// number (NumberTokenError); empty for a number.
std::string NotANumberMessage(std::string_view source_unit, std::string_view text,
                              DecimalMark mark);

// The text between apostrophes, its unprintable bytes as \xNN; of a longer text only the first 64
// bytes and "...".
std::string QuotedText(std::string_view text);

}  // namespace kat
