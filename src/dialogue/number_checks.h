#pragma once

#include <cstddef>
#include <string>
#include <string_view>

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

// 0 when the text is a number that the dialogue would read as one whole token: at most 64 bytes
// that ParseReal accepts (a blank, a control byte or Ctrl-Z is outside its grammar). Otherwise the
// 1-based position of the first byte at fault: the one ParseReal reports, or the 65th byte of a
// longer text. Computes nothing, so it never raises.
int NumberTextError(std::string_view text);

// "'X' nie jest liczba (blad na pozycji N)" for a text that is no number; empty for a number.
std::string NotANumberMessage(std::string_view text);

// The text between apostrophes, its unprintable bytes as \xNN; of a longer text only the first 64
// bytes and "...".
std::string QuotedText(std::string_view text);

}  // namespace kat
