/*
 * Converts angles between radians, grads and degrees, and joins or splits degrees, minutes and
 * seconds. The formulas work in extended precision; only the split stores its steps as doubles,
 * each step starting from the stored value before it.
 */
#include "dialogue/angle_formulas.h"

#include <cstdint>

namespace kat {

Extended RadiansToGrads(Extended radians) { return (Extended(200) * radians) / PiExtended(); }

Extended RadiansToDegrees(Extended radians) { return (Extended(180) * radians) / PiExtended(); }

Extended GradsToRadians(Extended grads) { return (PiExtended() * grads) / Extended(200); }

// The ratio 180/200 is reduced to 9/10, so pi and its rounding stay out of this conversion.
Extended GradsToDegrees(Extended grads) { return (Extended(9) * grads) / Extended(10); }

Extended DegreesToRadians(Extended degrees) { return (PiExtended() * degrees) / Extended(180); }

Extended DegreesToGrads(Extended degrees) { return (Extended(10) * degrees) / Extended(9); }

Extended CombineDegrees(AngleValue degrees, AngleValue minutes, AngleValue seconds) {
  // For 10, 30 and 36 this gives 0.5 + 10 = 10.5, and the seconds then add 0.01.
  const Extended degrees_and_minutes = Widen(minutes) / Extended(60) + Widen(degrees);
  return degrees_and_minutes + Widen(seconds) / Extended(3600);
}

DegreeSplit DecomposeDegrees(AngleValue angle) {
  const Extended sixty(60);
  DegreeSplit split;
  // For 2.7578125 the steps give 2, 0.7578125, 45.46875, 45, 0.46875, 28.125 and 28.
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

}  // namespace kat
