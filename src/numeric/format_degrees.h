#pragma once

#include <cstddef>
#include <string_view>

#include "numeric/extended.h"
#include "numeric/format_fixed.h"

namespace kat {

// The marks behind the degrees, the minutes and the seconds, each at most kMaxDegreeMarkLength
// bytes: `°`, `'` and `"`, or `:`, `:` and none.
struct DegreeMarks {
  std::string_view degrees;
  std::string_view minutes;
  std::string_view seconds;
};

constexpr std::size_t kMaxDegreeMarkLength = 4;  // one character in UTF-8
constexpr int kSecondsPerMinute = 60;
constexpr int kSecondsPerDegree = 3600;
// The digits of the minutes and of the seconds' whole part.
constexpr std::size_t kMinutesSecondsDigits = 2;
// The longest text: a minus, the integer digits of the largest finite degrees (as many as of its
// fixed-point text), three marks, the minutes, the seconds, the decimal mark and the decimals.
constexpr std::size_t kMaxDegreesTextLength = 1 + kMaxFixedIntegerDigits +
                                              3 * kMaxDegreeMarkLength + 2 * kMinutesSecondsDigits +
                                              1 + kMaxFixedPrecision;

// The exact text of the degrees x split into degrees, minutes and seconds with `precision`
// decimals (0 to kMaxFixedPrecision): the exact seconds, x * 3600 from x's binary value, rounded
// once to `precision` decimals, ties to even, then split into whole degrees, minutes 00 to 59 and
// seconds below 60, each number followed by its mark, the decimal mark before the seconds'
// decimals. A minus stands in front when x is negative and its rounded seconds are not zero. The
// infinities and NaNs are written as FormatFixedAt writes them. Written at `text`, which has room
// for kMaxDegreesTextLength bytes; returns the length. Never fails.
std::size_t FormatDegreesAt(char* text, const Extended& degrees, int precision,
                            const DegreeMarks& marks, DecimalMark mark = DecimalMark::Point);

}  // namespace kat
