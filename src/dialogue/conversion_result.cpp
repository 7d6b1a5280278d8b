#include "dialogue/conversion_result.h"

#include "console/console_writer.h"
#include "console/pending_io_error.h"
#include "dialogue/angle_formulas.h"
#include "dialogue/unit_codes.h"
#include "failure/failure_point.h"
#include "numeric/format_real.h"

namespace kat {

namespace {

constexpr int kResultWidth = 6;
constexpr int kDecimals = 4;
constexpr int kRadianDecimals = 5;
constexpr int kDegreesWidth = 3;
constexpr int kMinutesSecondsWidth = 2;

// The text of the number as one item of the statement, with blanks in front up to the width when
// the width is beyond the text's 255 bytes.
void WriteReal(Extended value, int width, int decimals) {
  standard_output.WriteText(FormatReal(value, width, decimals).View(), width);
}

// The same for an angle, from its double.
void WriteAngle(AngleValue angle, int width) {
  standard_output.WriteText(FormatAngle(angle, width, 0).View(), width);
}

// The decimal statement: the value, then the target code, nothing between them.
void WriteDecimalStatement(Extended value, int decimals, const UnitCode& target_unit) {
  WriteReal(value, kResultWidth, decimals);
  standard_output.WriteText(target_unit);
  standard_output.EndWrite();
  CheckPendingIoError();
}

// "rad" and "g" to "st": the degrees in decimal, then the same value stored as a double and split
// into degrees, minutes and seconds.
void WriteDegreesResult(Extended degrees, const UnitCode& target_unit) {
  WriteDecimalStatement(degrees, kDecimals, target_unit);
  const DegreeSplit split = DecomposeDegrees(StoreAngle(degrees));
  WriteDegreesMinutesSeconds(split.whole_degrees, split.whole_minutes, split.rounded_seconds);
}

// ((minutes / 60) + degrees) + (seconds / 3600), stored as a double. Inlined, so that an overflow
// at the store has a failure address of its own in each conversion that uses it.
KAT_INLINED_INTO_CALLER AngleValue TotalDegrees(const DialogueAnswers& answers) {
  return StoreAngle(
      CombineDegrees(answers.degrees_input, answers.minutes_input, answers.seconds_input));
}

}  // namespace

// Eight tests in this order choose the conversion; the first that holds wins.
void WriteConversionResult(const DialogueAnswers& answers) {
  const UnitCode& source = answers.source_unit;
  const UnitCode& target = answers.target_unit;
  const bool from_radians = source == kRadians;
  const bool from_grads = source == kGrads;
  const bool from_degrees = source == kDegrees;
  const bool to_radians = target == kRadians;
  const bool to_grads = target == kGrads;
  const bool to_degrees = target == kDegrees;
  const Extended angle = Widen(answers.angle_input);

  if (source == target && (from_grads || from_radians)) {
    WriteDecimalStatement(angle, kDecimals, target);
  } else if (from_radians && to_grads) {
    WriteDecimalStatement(RadiansToGrads(angle), kDecimals, target);
  } else if (from_radians && to_degrees) {
    WriteDegreesResult(RadiansToDegrees(angle), target);
  } else if (from_grads && to_radians) {
    WriteDecimalStatement(GradsToRadians(angle), kRadianDecimals, target);
  } else if (from_grads && to_degrees) {
    WriteDegreesResult(GradsToDegrees(angle), target);
  } else if (from_degrees && to_radians) {
    const AngleValue radians = StoreAngle(DegreesToRadians(Widen(TotalDegrees(answers))));
    WriteDecimalStatement(Widen(radians), kRadianDecimals, target);
  } else if (from_degrees && to_grads) {
    WriteDecimalStatement(DegreesToGrads(Widen(TotalDegrees(answers))), kDecimals, target);
  } else if (from_degrees && to_degrees) {
    WriteDegreesMinutesSeconds(answers.degrees_input, answers.minutes_input, answers.seconds_input);
  }
}

void WriteDegreesMinutesSeconds(AngleValue degrees, AngleValue minutes, AngleValue seconds) {
  standard_output.WriteChar('=');
  WriteAngle(degrees, kDegreesWidth);
  standard_output.WriteText("stopni ");
  WriteAngle(minutes, kMinutesSecondsWidth);
  standard_output.WriteText("minut ");
  WriteAngle(seconds, kMinutesSecondsWidth);
  standard_output.WriteText("sekund ");
  standard_output.EndWrite();
  CheckPendingIoError();
}

}  // namespace kat
