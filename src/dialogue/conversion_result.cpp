#include "dialogue/conversion_result.h"

#include "console/console_writer.h"
#include "console/pending_io_error.h"
#include "dialogue/angle_formulas.h"
#include "dialogue/unit_codes.h"
#include "failure/failure_point.h"

namespace kat {

namespace {

constexpr int kResultWidth = 6;
constexpr int kDecimals = 4;
constexpr int kRadianDecimals = 5;
constexpr int kDegreesWidth = 3;
constexpr int kMinutesSecondsWidth = 2;
// The marks of the degrees, minutes and seconds: the degree sign U+00B0 in UTF-8, or colons.
constexpr DegreeMarks kSignMarks{"\u00B0", "'", "\""};
constexpr DegreeMarks kColonMarks{":", ":", ""};

// The statement helpers are inlined into the conversion that uses them, so that an extended result
// stays in the processor's registers up to the formatter's call, and each statement keeps a
// failure address of its own.

// The decimal statement: the value, then the target code, nothing between them.
KAT_INLINED_INTO_CALLER void WriteDecimalStatement(Extended value, int decimals,
                                                   std::string_view target_unit, DecimalMark mark) {
  standard_output.WriteReal(value, kResultWidth, decimals, mark);
  standard_output.WriteText(target_unit);
  standard_output.EndWrite();
  CheckPendingIoError();
}

// The number statement: the value alone, in fixed point or split into degrees, minutes and seconds.
KAT_INLINED_INTO_CALLER void WriteNumberStatement(Extended value, const ResultFormat& format,
                                                  DecimalMark mark) {
  if (SplitsDegrees(format.notation)) {
    const bool colons = format.notation == ResultNotation::Colon;
    standard_output.WriteDegrees(value, format.precision, colons ? kColonMarks : kSignMarks, mark);
  } else {
    standard_output.WriteFixed(value, format.precision, mark);
  }
  standard_output.EndWrite();
  CheckPendingIoError();
}

// "rad" and "g" to "st": the degrees in decimal, then the same value stored as a double and split
// into degrees, minutes and seconds.
KAT_INLINED_INTO_CALLER void WriteDegreesResult(Extended degrees, DecimalMark mark) {
  WriteDecimalStatement(degrees, kDecimals, kDegrees, mark);
  const DegreeSplit split = DecomposeDegrees(StoreAngle(degrees));
  WriteDegreesMinutesSeconds(split.whole_degrees, split.whole_minutes, split.rounded_seconds, mark);
}

// ((minutes / 60) + degrees) + (seconds / 3600), stored as a double. Inlined, so that an overflow
// at the store has a failure address of its own in each conversion that uses it.
KAT_INLINED_INTO_CALLER AngleValue TotalDegrees(const AngleInputs& inputs) {
  return StoreAngle(CombineDegrees(inputs.degrees, inputs.minutes, inputs.seconds));
}

}  // namespace

// Eight tests in this order choose the conversion; the first that holds wins.
Conversion ChooseConversion(std::string_view source_unit, std::string_view target_unit) {
  const bool from_radians = source_unit == kRadians;
  const bool from_grads = source_unit == kGrads;
  const bool from_degrees = source_unit == kDegrees;
  const bool to_radians = target_unit == kRadians;
  const bool to_grads = target_unit == kGrads;
  const bool to_degrees = target_unit == kDegrees;
  if (source_unit == target_unit && (from_grads || from_radians)) {
    return from_radians ? Conversion::RadiansUnchanged : Conversion::GradsUnchanged;
  }
  if (from_radians && to_grads) return Conversion::RadiansToGrads;
  if (from_radians && to_degrees) return Conversion::RadiansToDegrees;
  if (from_grads && to_radians) return Conversion::GradsToRadians;
  if (from_grads && to_degrees) return Conversion::GradsToDegrees;
  if (from_degrees && to_radians) return Conversion::DegreesToRadians;
  if (from_degrees && to_grads) return Conversion::DegreesToGrads;
  if (from_degrees && to_degrees) return Conversion::DegreesUnchanged;
  return Conversion::None;
}

void WriteConversionResult(Conversion conversion, const AngleInputs& inputs, DecimalMark mark) {
  const Extended angle = Widen(inputs.angle);
  switch (conversion) {
    case Conversion::RadiansUnchanged:
      WriteDecimalStatement(angle, kDecimals, kRadians, mark);
      break;
    case Conversion::GradsUnchanged:
      WriteDecimalStatement(angle, kDecimals, kGrads, mark);
      break;
    case Conversion::RadiansToGrads:
      WriteDecimalStatement(RadiansToGrads(angle), kDecimals, kGrads, mark);
      break;
    case Conversion::RadiansToDegrees:
      WriteDegreesResult(RadiansToDegrees(angle), mark);
      break;
    case Conversion::GradsToRadians:
      WriteDecimalStatement(GradsToRadians(angle), kRadianDecimals, kRadians, mark);
      break;
    case Conversion::GradsToDegrees:
      WriteDegreesResult(GradsToDegrees(angle), mark);
      break;
    case Conversion::DegreesToRadians: {
      const AngleValue radians = StoreAngle(DegreesToRadians(Widen(TotalDegrees(inputs))));
      WriteDecimalStatement(Widen(radians), kRadianDecimals, kRadians, mark);
      break;
    }
    case Conversion::DegreesToGrads:
      WriteDecimalStatement(DegreesToGrads(Widen(TotalDegrees(inputs))), kDecimals, kGrads, mark);
      break;
    case Conversion::DegreesUnchanged:
      WriteDegreesMinutesSeconds(inputs.degrees, inputs.minutes, inputs.seconds, mark);
      break;
    case Conversion::None:
      break;
  }
}

void WriteConversionNumber(Conversion conversion, const AngleInputs& inputs,
                           const ResultFormat& format, DecimalMark mark) {
  const Extended angle = Widen(inputs.angle);
  switch (conversion) {
    case Conversion::RadiansUnchanged:
    case Conversion::GradsUnchanged:
      WriteNumberStatement(angle, format, mark);
      break;
    case Conversion::RadiansToGrads:
      WriteNumberStatement(RadiansToGrads(angle), format, mark);
      break;
    case Conversion::RadiansToDegrees:
      WriteNumberStatement(RadiansToDegrees(angle), format, mark);
      break;
    case Conversion::GradsToRadians:
      WriteNumberStatement(GradsToRadians(angle), format, mark);
      break;
    case Conversion::GradsToDegrees:
      WriteNumberStatement(GradsToDegrees(angle), format, mark);
      break;
    case Conversion::DegreesToRadians: {
      const AngleValue radians = StoreAngle(DegreesToRadians(Widen(TotalDegrees(inputs))));
      WriteNumberStatement(Widen(radians), format, mark);
      break;
    }
    case Conversion::DegreesToGrads:
      WriteNumberStatement(DegreesToGrads(Widen(TotalDegrees(inputs))), format, mark);
      break;
    case Conversion::DegreesUnchanged:
      WriteNumberStatement(Widen(TotalDegrees(inputs)), format, mark);
      break;
    case Conversion::None:
      break;
  }
}

void WriteDegreesMinutesSeconds(AngleValue degrees, AngleValue minutes, AngleValue seconds,
                                DecimalMark mark) {
  standard_output.WriteChar('=');
  standard_output.WriteAngle(degrees, kDegreesWidth, 0, mark);
  standard_output.WriteText("stopni ");
  standard_output.WriteAngle(minutes, kMinutesSecondsWidth, 0, mark);
  standard_output.WriteText("minut ");
  standard_output.WriteAngle(seconds, kMinutesSecondsWidth, 0, mark);
  standard_output.WriteText("sekund ");
  standard_output.EndWrite();
  CheckPendingIoError();
}

}  // namespace kat
