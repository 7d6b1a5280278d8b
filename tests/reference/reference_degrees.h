#pragma once

#include <string>
#include <string_view>

#include "numeric/extended.h"

namespace kat {

// The text that FormatDegreesAt must give, computed on exact rationals: the exact value of x times
// 3600 * 10^precision (precision 0 to 20) rounded to an integer, ties to even, split by integer
// division into degrees, minutes, seconds and `precision` decimals, with `degree_mark`,
// `minute_mark` and `second_mark` behind them; a minus when x is negative and the rounded integer
// is not zero; "inf" and "-inf" for the infinities. x is finite or an infinity.
std::string ReferenceDegrees(Extended x, int precision, std::string_view degree_mark,
                             std::string_view minute_mark, std::string_view second_mark);

}  // namespace kat
