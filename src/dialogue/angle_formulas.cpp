#include "dialogue/angle_formulas.h"

#include <cstdint>

namespace kat {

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

}  // namespace kat
