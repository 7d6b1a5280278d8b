#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "numeric/decimal_mark.h"
#include "numeric/extended.h"

namespace kat {

constexpr int kMaxRealTextLength = 255;
constexpr int kMaxDecimals = 216;
// The largest decimal exponent written in fixed point; it is reached just below 2^120.
constexpr int kMaxFixedDecimalExponent = 35;

// The text of a number, in a fixed area: a length and up to 255 bytes, of which only the first
// `length` are set (a number's text is short, and clearing the rest would cost more than it).
struct RealText {
  std::uint8_t length = 0;
  char bytes[kMaxRealTextLength];
  std::string_view View() const { return {bytes, length}; }
};

// Fixed-point text with exactly the requested decimals (at most 216), right-aligned in the width
// (at most 255); from 2^120 on the exponent form " d.dddE+xxxx"; "+Inf", "-Inf" and "Nan" for the
// special values. The decimal mark stands where these show the point. Never fails.
RealText FormatReal(Extended value, int width, int decimals, DecimalMark mark = DecimalMark::Point);

// FormatReal of the widened angle. A whole angle without decimals is written from the double
// itself, so that the common degrees, minutes and seconds of a result take no extended step.
RealText FormatAngle(AngleValue angle, int width, int decimals,
                     DecimalMark mark = DecimalMark::Point);

// The same texts written at `text`, which has room for kMaxRealTextLength bytes, wherever the text
// is to go (an output buffer, say); they return its length. Bytes after the text may be
// overwritten. The value is taken by reference, so that the formatter loads it once from where the
// caller put it instead of copying its bytes first.
std::size_t FormatRealAt(char* text, const Extended& value, int width, int decimals,
                         DecimalMark mark = DecimalMark::Point);
std::size_t FormatAngleAt(char* text, AngleValue angle, int width, int decimals,
                          DecimalMark mark = DecimalMark::Point);

}  // namespace kat
