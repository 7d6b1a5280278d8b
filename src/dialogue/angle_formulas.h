#pragma once

#include "failure/failure_point.h"
#include "numeric/extended.h"

namespace kat {

// The arithmetic of the conversions. A product followed by a quotient is computed in exactly the
// written order, each step rounded to extended; nothing is simplified or reordered.

// Pi rounded to the nearest extended value, 3.14159265358979323851..., not the double nearest to
// pi: significand C90FDAA22168C235 with the exponent field of 2^1.
// A constant of the program's data (numeric/power_of_ten.h tells why).
constexpr Extended PiExtended() {
  constexpr Extended kPi = FromBits({false, kExtendedExponentBias + 1, 0xC90FDAA22168C235});
  return kPi;
}

// The formulas are inlined into the conversion that uses them, so that their operands and results
// stay in the processor's registers, and an overflow in each has a failure address of its own.

// (200 * radians) / pi
KAT_INLINED_INTO_CALLER Extended RadiansToGrads(Extended radians) {
  return (Extended(200) * radians) / PiExtended();
}

// (180 * radians) / pi
KAT_INLINED_INTO_CALLER Extended RadiansToDegrees(Extended radians) {
  return (Extended(180) * radians) / PiExtended();
}

// (pi * grads) / 200
KAT_INLINED_INTO_CALLER Extended GradsToRadians(Extended grads) {
  return (PiExtended() * grads) / Extended(200);
}

// (9 * grads) / 10
KAT_INLINED_INTO_CALLER Extended GradsToDegrees(Extended grads) {
  return (Extended(9) * grads) / Extended(10);
}

// (pi * degrees) / 180
KAT_INLINED_INTO_CALLER Extended DegreesToRadians(Extended degrees) {
  return (PiExtended() * degrees) / Extended(180);
}

// (10 * degrees) / 9
KAT_INLINED_INTO_CALLER Extended DegreesToGrads(Extended degrees) {
  return (Extended(10) * degrees) / Extended(9);
}

// ((minutes / 60) + degrees) + (seconds / 3600): the parts are used as they are, whatever their
// sign or size; nothing is carried.
KAT_INLINED_INTO_CALLER Extended CombineDegrees(AngleValue degrees, AngleValue minutes,
                                                AngleValue seconds) {
  const Extended degrees_and_minutes = Widen(minutes) / Extended(60) + Widen(degrees);
  return degrees_and_minutes + Widen(seconds) / Extended(3600);
}

// The quantities of the degrees-minutes-seconds split, each rounded to a double when it is set.
struct DegreeSplit {
  AngleValue whole_degrees;
  AngleValue degree_fraction;
  AngleValue minutes_with_fraction;
  AngleValue whole_minutes;
  AngleValue minute_fraction;
  AngleValue seconds_with_fraction;
  AngleValue rounded_seconds;
};

// Whole parts are truncated toward zero and keep their sign (-0 included); the differences are
// exact; the seconds are rounded to nearest, ties to even, through a 64-bit integer, so they are
// never -0. Nothing is carried: 59.5 seconds and more show as 60. An infinite angle is an invalid
// operation (the infinity is subtracted from itself).
DegreeSplit DecomposeDegrees(AngleValue angle);

}  // namespace kat
