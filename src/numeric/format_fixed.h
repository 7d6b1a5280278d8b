#pragma once

#include <cstddef>

#include "numeric/decimal_mark.h"
#include "numeric/extended.h"

namespace kat {

// The most decimals of a fixed-point text.
constexpr int kMaxFixedPrecision = 20;
// The integer digits of the largest finite extended value, about 1.19 * 10^4932.
constexpr int kMaxFixedIntegerDigits = 4933;
// The longest text: a minus, the integer digits, the decimal mark and the decimals.
constexpr std::size_t kMaxFixedTextLength = 1 + kMaxFixedIntegerDigits + 1 + kMaxFixedPrecision;

// The exact decimal text of the value with `precision` decimals (0 to kMaxFixedPrecision): its
// binary value times 10^precision rounded to an integer, ties to even, with every integer digit,
// at least one, and the decimal mark before the decimals when there are any. A set sign bit writes
// a minus, also on -0 and on a value that rounds to zero; the infinities are "inf" and "-inf", any
// other value that is not finite "nan" or "-nan". Written at `text`, which has room for
// kMaxFixedTextLength bytes; returns the length. Never fails.
std::size_t FormatFixedAt(char* text, const Extended& value, int precision,
                          DecimalMark mark = DecimalMark::Point);

}  // namespace kat
