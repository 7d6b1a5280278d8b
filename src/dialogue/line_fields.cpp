#include "dialogue/line_fields.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "dialogue/filter_options.h"

namespace kat {

namespace {

constexpr std::size_t kNoEnd = std::string_view::npos;

// The position of the byte in the line from `from` on, or the line's size.
std::size_t PositionOf(std::string_view line, std::size_t from, char byte) {
  const void* const found = std::memchr(line.data() + from, byte, line.size() - from);
  if (found == nullptr) return line.size();
  return static_cast<std::size_t>(static_cast<const char*>(found) - line.data());
}

// The end of the quoted field that begins at `start`, or kNoEnd when the line ends within its
// quotes. Its text is appended to `text`, when given.
std::size_t QuotedFieldEnd(std::string_view line, std::size_t start, char delimiter,
                           std::string* text) {
  std::size_t from = start + 1;
  for (;;) {
    const std::size_t quote = PositionOf(line, from, kFieldQuote);
    if (quote == line.size()) return kNoEnd;
    if (text != nullptr) text->append(line.substr(from, quote - from));
    const bool doubled = quote + 1 < line.size() && line[quote + 1] == kFieldQuote;
    if (!doubled) {
      const std::size_t end = PositionOf(line, quote + 1, delimiter);
      if (text != nullptr) text->append(line.substr(quote + 1, end - quote - 1));
      return end;
    }
    if (text != nullptr) text->push_back(kFieldQuote);
    from = quote + 2;
  }
}

// The end of the field that begins at `start`, or kNoEnd; the text of a quoted one in `room`,
// when given.
std::size_t DelimitedFieldEnd(std::string_view line, std::size_t start, char delimiter,
                              std::string* room) {
  if (start < line.size() && line[start] == kFieldQuote) {
    return QuotedFieldEnd(line, start, delimiter, room);
  }
  return PositionOf(line, start, delimiter);
}

// The number of the first field from `start` on (its number `number`) whose quote the line ends
// within, or 0.
std::size_t OpenQuoteField(std::string_view line, std::size_t start, std::size_t number,
                           char delimiter) {
  if (PositionOf(line, start, kFieldQuote) == line.size()) return 0;
  for (;; ++number) {
    const std::size_t end = DelimitedFieldEnd(line, start, delimiter, nullptr);
    if (end == kNoEnd) return number;
    if (end == line.size()) return 0;
    start = end + 1;
  }
}

FieldLookup FindDelimitedField(std::string_view line, std::size_t number, char delimiter,
                               std::string& room) {
  FieldLookup lookup;
  std::size_t start = 0;
  for (std::size_t current = 1;; ++current) {
    const bool wanted = current == number;
    if (wanted) room.clear();
    const std::size_t end = DelimitedFieldEnd(line, start, delimiter, wanted ? &room : nullptr);
    if (end == kNoEnd) {
      lookup.search = FieldSearch::OpenQuote;
      lookup.open_quote_field = current;
      return lookup;
    }
    if (wanted) {
      const bool quoted = start < line.size() && line[start] == kFieldQuote;
      lookup.field = {start, end,
                      quoted ? std::string_view{room} : line.substr(start, end - start)};
      if (end != line.size()) {
        lookup.open_quote_field = OpenQuoteField(line, end + 1, current + 1, delimiter);
      }
      if (lookup.open_quote_field != 0) lookup.search = FieldSearch::OpenQuote;
      return lookup;
    }
    if (end == line.size()) {
      lookup.search = FieldSearch::TooFewFields;
      return lookup;
    }
    start = end + 1;
  }
}

FieldLookup FindBlankSeparatedField(std::string_view line, std::size_t number) {
  FieldLookup lookup;
  std::size_t start = 0;
  for (std::size_t current = 1;; ++current) {
    while (start < line.size() && IsBlank(line[start])) ++start;
    if (start == line.size()) {
      lookup.search = FieldSearch::TooFewFields;
      return lookup;
    }
    std::size_t end = start;
    while (end < line.size() && !IsBlank(line[end])) ++end;
    if (current == number) {
      lookup.field = {start, end, line.substr(start, end - start)};
      return lookup;
    }
    start = end;
  }
}

}  // namespace

FieldLookup FindField(std::string_view line, std::size_t number, std::optional<char> delimiter,
                      std::string& room) {
  if (delimiter) return FindDelimitedField(line, number, *delimiter, room);
  return FindBlankSeparatedField(line, number);
}

// Each byte looked for in a run of its own through memchr, which reads many bytes at a time:
// faster on a result of some 40 bytes than one pass that compares each byte four times.
bool IsBlankLine(std::string_view line) { return std::all_of(line.begin(), line.end(), IsBlank); }

bool NeedsQuotes(std::string_view text, char delimiter) {
  const char specials[] = {delimiter, kFieldQuote, '\n', '\r'};
  return std::any_of(std::begin(specials), std::end(specials), [text](char special) {
    return std::memchr(text.data(), special, text.size()) != nullptr;
  });
}

std::string QuotedField(std::string_view text) {
  std::string quoted(1, kFieldQuote);
  for (const char byte : text) {
    if (byte == kFieldQuote) quoted.push_back(kFieldQuote);
    quoted.push_back(byte);
  }
  quoted.push_back(kFieldQuote);
  return quoted;
}

}  // namespace kat
