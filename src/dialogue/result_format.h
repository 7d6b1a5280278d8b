#pragma once

#include "numeric/format_fixed.h"

namespace kat {

// How the command line's conversion writes its result: the dialogue's result text, or the value
// alone in the target unit (for degrees the decimal degrees), in fixed point with `precision`
// decimals.
enum class ResultNotation { Text, Number };

constexpr int kDefaultPrecision = 6;
constexpr int kMaxPrecision = kMaxFixedPrecision;

struct ResultFormat {
  ResultNotation notation = ResultNotation::Text;
  int precision = kDefaultPrecision;
};

}  // namespace kat
