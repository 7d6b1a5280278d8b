#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "numeric/decimal_mark.h"

namespace kat {

// The checks of the numbers that the command line's conversion takes, from its arguments or, in
// the filter form, from the lines of standard input, and how their messages show them.

// How many numbers a source unit takes: one angle, or degrees with optional minutes and seconds
// (at least one). `form` names them as the messages do.
struct NumberCount {
  std::size_t most;
  std::string_view form;
};

// The count of a known source unit: "st" takes degrees, "rad" and "g" one angle.
NumberCount NumberCountOf(std::string_view source_unit);

// 0 when the text is a number token of the source unit that the conversion reads: a number that
// the dialogue would read as one whole token, at most 64 bytes that ParseReal accepts with the
// decimal mark (a blank, a control byte or Ctrl-Z is outside its grammar); for "st" also a degree
// notation
// (degree_notation.h) of at most 64 bytes, which any token that holds a mark is checked as.
// Otherwise the 1-based position of the first byte at fault: the one the grammar reports, or the
// 65th byte of a longer text. Computes nothing, so it never raises.
int NumberTokenError(std::string_view source_unit, std::string_view text, DecimalMark mark);

// Whether there are more number tokens than the source unit takes: more than its count, or a
// degree notation beside another token, since a notation is the whole angle.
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
