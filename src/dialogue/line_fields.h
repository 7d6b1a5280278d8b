#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kat {

// The fields of a line of the filter form. Without a delimiter they are the runs of bytes other
// than blanks and tabs. With one, they are the bytes between delimiters, and a field that begins
// with a quote is quoted: its text runs to the next quote that is not doubled, "" standing for a
// quote, and whatever follows up to the delimiter belongs to the field as it is.

// A blank or a tab: what separates the numbers of a line or of a field, and without a delimiter
// the fields.
constexpr bool IsBlank(char byte) { return byte == ' ' || byte == '\t'; }

// Whether the line holds nothing but blanks and tabs.
bool IsBlankLine(std::string_view line);

// Where a line's field is, and the text that it holds.
struct LineField {
  std::size_t start = 0;  // its first byte in the line (an opening quote's)
  std::size_t end = 0;    // one past its last byte
  // Its text without quotes: a part of the line, or of the caller's room for a quoted one.
  std::string_view text;
};

// How the search for a field ends.
enum class FieldSearch { Found, TooFewFields, OpenQuote };

struct FieldLookup {
  FieldSearch search = FieldSearch::Found;
  LineField field;                   // when found
  std::size_t open_quote_field = 0;  // the number of the field whose quote is not closed
};

// Finds the field `number` (from 1) of the line. With a delimiter, every field of the line is
// checked for a quote that the line ends within, the first such field reported. `room` holds the
// text of a quoted field.
FieldLookup FindField(std::string_view line, std::size_t number, std::optional<char> delimiter,
                      std::string& room);

// Whether a text written as a field among those separated by the delimiter is quoted: when it
// holds the delimiter, a quote or a line end.
bool NeedsQuotes(std::string_view text, char delimiter);

// The text quoted, its quotes doubled.
std::string QuotedField(std::string_view text);

}  // namespace kat
