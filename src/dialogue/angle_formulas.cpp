#include "dialogue/angle_formulas.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "failure/floating_point_failure.h"

namespace kat {

#if FLT_EVAL_METHOD == 0

// Where the processor computes a double as a double, the split is computed on the doubles
// themselves, and each step gives the very double that its extended form stores:
// - a truncation and the difference of a double and its truncation are exact in both formats;
// - a product by 60 is exact in extended (53 + 4 significant bits), so that its one rounding to a
//   double, when it is stored, is the rounding of the double product itself;
// - the rounding to an integer is the same rounding of the same value.
// An infinite angle fails at the subtraction of the infinity from itself, and a NaN at the rounding
// to an integer, as in extended; no other value comes near the 64-bit range (the seconds stay below
// 60). The build keeps the compiler from fusing a product and a difference (-ffp-contract=off).
DegreeSplit DecomposeDegrees(AngleValue angle) {
  constexpr double kSixty = 60;
  DegreeSplit split;
  split.whole_degrees = {std::trunc(angle.value)};
  if (std::isinf(angle.value)) RaiseFloatingPointFailure(FloatingPointFault::InvalidOperation);
  split.degree_fraction = {angle.value - split.whole_degrees.value};
  split.minutes_with_fraction = {split.degree_fraction.value * kSixty};
  split.whole_minutes = {std::trunc(split.minutes_with_fraction.value)};
  split.minute_fraction = {split.minutes_with_fraction.value - split.whole_minutes.value};
  split.seconds_with_fraction = {split.minute_fraction.value * kSixty};
  if (std::isnan(split.seconds_with_fraction.value)) {
    RaiseFloatingPointFailure(FloatingPointFault::InvalidOperation);
  }
  split.rounded_seconds = {static_cast<double>(std::llrint(split.seconds_with_fraction.value))};
  return split;
}

#else

// 32-bit x86 computes doubles on the x87 unit, with extended precision: there each step is
// computed in extended and stored.
DegreeSplit DecomposeDegrees(AngleValue angle) {
  const Extended sixty(60);
  DegreeSplit split;
  split.whole_degrees = StoreAngle(TruncateTowardZero(Widen(angle)));
  split.degree_fraction = StoreAngle(Widen(angle) - Widen(split.whole_degrees));
  split.minutes_with_fraction = StoreAngle(Widen(split.degree_fraction) * sixty);
  split.whole_minutes = StoreAngle(TruncateTowardZero(Widen(split.minutes_with_fraction)));
  split.minute_fraction =
      StoreAngle(Widen(split.minutes_with_fraction) - Widen(split.whole_minutes));
  split.seconds_with_fraction = StoreAngle(Widen(split.minute_fraction) * sixty);
  const std::int64_t seconds = RoundToInt64(Widen(split.seconds_with_fraction));
  split.rounded_seconds = StoreAngle(Extended::FromSigned(seconds));
  return split;
}

#endif

}  // namespace kat
