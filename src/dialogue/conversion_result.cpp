#include "dialogue/conversion_result.h"

#include <string_view>

#include "console/console_writer.h"
#include "console/format_real.h"
#include "dialogue/angle_formulas.h"
#include "dialogue/conversion_dialogue.h"
#include "failure/io_check.h"

namespace {

constexpr std::string_view kRadians = "rad";
constexpr std::string_view kGrads = "g";
constexpr std::string_view kDegrees = "st";

constexpr int kResultWidth = 6;
constexpr int kDecimals = 4;
constexpr int kRadianDecimals = 5;
constexpr int kDegreesWidth = 3;
constexpr int kMinutesSecondsWidth = 2;

// The stored quantities of the conversions, each rounded to a double when it is set.
DegreeSplit Decomposition;
AngleValue TotalDegrees;
AngleValue RadiansResult;

// The decimal statement: the value, then the target code, nothing between them.
void WriteDecimalStatement(Extended value, int decimals) {
  WriteReal(StandardOutput, value, kResultWidth, decimals);
  StandardOutput.WriteText(TargetUnit);
  StandardOutput.EndWrite();
  CheckPendingIoError();
}

// "rad" and "g" to "st": the degrees in decimal, then the same value stored as a double (it
// replaces the angle read) and split into degrees, minutes and seconds.
void WriteDegreesResult(Extended degrees) {
  WriteDecimalStatement(degrees, kDecimals);
  AngleInput = StoreAngle(degrees);
  Decomposition = DecomposeDegrees(AngleInput);
  WriteDegreesMinutesSeconds(Decomposition.whole_degrees, Decomposition.whole_minutes,
                             Decomposition.rounded_seconds);
}

}  // namespace

// Eight tests in this order choose the conversion; the first that holds wins.
void WriteConversionResult() {
  const bool from_radians = SourceUnit == kRadians;
  const bool from_grads = SourceUnit == kGrads;
  const bool from_degrees = SourceUnit == kDegrees;
  const bool to_radians = TargetUnit == kRadians;
  const bool to_grads = TargetUnit == kGrads;
  const bool to_degrees = TargetUnit == kDegrees;
  const Extended angle = Widen(AngleInput);

  if (SourceUnit == TargetUnit && (from_grads || from_radians)) {
    WriteDecimalStatement(angle, kDecimals);
  } else if (from_radians && to_grads) {
    WriteDecimalStatement(RadiansToGrads(angle), kDecimals);
  } else if (from_radians && to_degrees) {
    WriteDegreesResult(RadiansToDegrees(angle));
  } else if (from_grads && to_radians) {
    WriteDecimalStatement(GradsToRadians(angle), kRadianDecimals);
  } else if (from_grads && to_degrees) {
    WriteDegreesResult(GradsToDegrees(angle));
  } else if (from_degrees && to_radians) {
    TotalDegrees = StoreAngle(CombineDegrees(DegreesInput, MinutesInput, SecondsInput));
    RadiansResult = StoreAngle(DegreesToRadians(Widen(TotalDegrees)));
    WriteDecimalStatement(Widen(RadiansResult), kRadianDecimals);
  } else if (from_degrees && to_grads) {
    TotalDegrees = StoreAngle(CombineDegrees(DegreesInput, MinutesInput, SecondsInput));
    WriteDecimalStatement(DegreesToGrads(Widen(TotalDegrees)), kDecimals);
  } else if (from_degrees && to_degrees) {
    WriteDegreesMinutesSeconds(DegreesInput, MinutesInput, SecondsInput);
  }
}

void WriteDegreesMinutesSeconds(AngleValue degrees, AngleValue minutes, AngleValue seconds) {
  StandardOutput.WriteChar('=');
  WriteReal(StandardOutput, Widen(degrees), kDegreesWidth, 0);
  StandardOutput.WriteText("stopni ");
  WriteReal(StandardOutput, Widen(minutes), kMinutesSecondsWidth, 0);
  StandardOutput.WriteText("minut ");
  WriteReal(StandardOutput, Widen(seconds), kMinutesSecondsWidth, 0);
  StandardOutput.WriteText("sekund ");
  StandardOutput.EndWrite();
  CheckPendingIoError();
}
