#pragma once

#include "numeric/format_fixed.h"

namespace kat {

// How the command line's conversion writes its result: the dialogue's result text, or the value
// alone in the target unit (for degrees the decimal degrees), in fixed point with `precision`
// decimals; or, for degrees only, the degrees split into degrees, minutes and seconds with
// `precision` decimals of the seconds, as 85°56'37" (DegreesMinutesSeconds) or 85:56:37 (Colon).
enum class ResultNotation { Text, Number, DegreesMinutesSeconds, Colon };

constexpr int kDefaultPrecision = 6;
// The default decimals of the seconds of DegreesMinutesSeconds and Colon.
constexpr int kDefaultSecondsPrecision = 0;
constexpr int kMaxPrecision = kMaxFixedPrecision;

struct ResultFormat {
  ResultNotation notation = ResultNotation::Text;
  int precision = kDefaultPrecision;
};

// Whether the notation splits the degrees, and so takes only "st" as its target.
constexpr bool SplitsDegrees(ResultNotation notation) {
  return notation == ResultNotation::DegreesMinutesSeconds || notation == ResultNotation::Colon;
}

}  // namespace kat
