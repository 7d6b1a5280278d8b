#pragma once

#include <cstddef>
#include <string_view>

#include "dialogue/result_format.h"
#include "numeric/decimal_mark.h"
#include "numeric/extended.h"
#include "numeric/format_degrees.h"
#include "numeric/format_fixed.h"
#include "numeric/format_real.h"

namespace kat {

// The longest result that one conversion writes: the degrees split into degrees, minutes and
// seconds, no shorter than the fixed-point text or than the result text (a value with its unit
// code, then three numbers with their labels).
constexpr std::size_t kMaxResultTextLength = kMaxDegreesTextLength;
static_assert(kMaxResultTextLength >= kMaxFixedTextLength);
static_assert(kMaxResultTextLength >= 4 * kMaxRealTextLength + 32);

// The numbers of one conversion, each stored as a double when it is read: the angle for a source
// unit other than "st", otherwise degrees, minutes and seconds. The others stay 0.
struct AngleInputs {
  AngleValue angle;
  AngleValue degrees;
  AngleValue minutes;
  AngleValue seconds;
};

// The conversions of the nine pairs of unit codes ("rad" to "rad" and "g" to "g" write the angle
// as it is), and None for any other pair.
enum class Conversion {
  None,
  RadiansUnchanged,
  GradsUnchanged,
  RadiansToGrads,
  RadiansToDegrees,
  GradsToRadians,
  GradsToDegrees,
  DegreesToRadians,
  DegreesToGrads,
  DegreesUnchanged,
};

// The conversion that the source and target codes choose.
Conversion ChooseConversion(std::string_view source_unit, std::string_view target_unit);

// Writes the result of the conversion behind the label, its numbers with the decimal mark, or
// nothing for Conversion::None.
void WriteConversionResult(Conversion conversion, const AngleInputs& inputs, DecimalMark mark);

// Writes the value that the result text shows in decimal, alone and without the unit code, for a
// target "st" the decimal degrees; from "st" to "st" the total degrees as the conversions from
// "st" form them. The number notation writes it in fixed point (FormatFixedAt), the notations that
// split degrees as degrees, minutes and seconds (FormatDegreesAt), each with the format's
// precision and the decimal mark. Nothing for Conversion::None.
void WriteConversionNumber(Conversion conversion, const AngleInputs& inputs,
                           const ResultFormat& format, DecimalMark mark);

// One write statement: "=", degrees (width 3), "stopni ", minutes (width 2), "minut ",
// seconds (width 2), "sekund "; a number too large for fixed point has the decimal mark in its
// exponent form.
void WriteDegreesMinutesSeconds(AngleValue degrees, AngleValue minutes, AngleValue seconds,
                                DecimalMark mark);

}  // namespace kat
