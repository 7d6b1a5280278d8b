#pragma once

#include <cstddef>
#include <optional>

namespace kat {

// What the filter form does with a line that holds no valid angle (a bad line): stop there with
// its message; write it unchanged, its message on standard error, and end with status 2; or write
// it unchanged in silence.
enum class BadLinePolicy { Abort, Warn, Ignore };

// The highest field number that --field takes, and the most lines that --header copies.
constexpr std::size_t kMaxFieldNumber = 1000000;
constexpr std::size_t kMaxHeaderLines = 1000000;
// The lines that --header copies without a value.
constexpr std::size_t kDefaultHeaderLines = 1;
// The quote of a quoted field, around a field that holds the delimiter; doubled inside it.
constexpr char kFieldQuote = '"';

// The options of the filter form, `kat [OPTION]... FROM TO`, which reads its angles from lines.
struct FilterOptions {
  std::size_t field = 0;          // the angle's field, from 1; 0: the whole line is the angle
  std::optional<char> delimiter;  // without it, fields are separated by runs of blanks and tabs
  BadLinePolicy bad_lines = BadLinePolicy::Abort;
  std::size_t header_lines = 0;  // the first lines, copied unchanged
};

}  // namespace kat
