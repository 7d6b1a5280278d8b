#include "dialogue/conversion_result.h"

#include <string_view>

#include "console/console_writer.h"
#include "console/format_real.h"
#include "dialogue/conversion_dialogue.h"
#include "failure/io_check.h"

namespace {

// Pi rounded to the nearest extended value: significand C90FDAA22168C235, biased exponent 0x4000.
constexpr Extended kPiExtended{0xC90FDAA22168C235p-62L};

constexpr std::string_view kRadians = "rad";
constexpr std::string_view kGrads = "g";
constexpr std::string_view kDegrees = "st";

constexpr int kResultWidth = 6;
constexpr int kDecimals = 4;
constexpr int kRadianDecimals = 5;
constexpr int kDegreesWidth = 3;
constexpr int kMinutesSecondsWidth = 2;

// The stored quantities of the conversions, each rounded to a double when it is set.
AngleValue WholeDegrees;
AngleValue DegreeFraction;  // also holds TotalDegrees: the two are never needed together
AngleValue& TotalDegrees = DegreeFraction;
AngleValue MinutesWithFraction;
AngleValue WholeMinutes;
AngleValue MinuteFraction;
AngleValue SecondsWithFraction;
AngleValue RoundedSeconds;
AngleValue RadiansResult;

// The decimal statement: the value, then the target code, nothing between them.
void WriteDecimalStatement(Extended value, int decimals) {
  WriteReal(StandardOutput, value, kResultWidth, decimals);
  StandardOutput.WriteText(TargetUnit);
  StandardOutput.EndWrite();
  CheckPendingIoError();
}

// "rad" and "g" to "st": the degrees in decimal, then the same value as a double split into
// degrees, minutes and seconds.
void WriteDegreesResult(Extended degrees) {
  WriteDecimalStatement(degrees, kDecimals);
  AngleInput = StoreAngle(degrees);
  DecomposeDegrees();
  WriteDegreesMinutesSeconds(WholeDegrees, WholeMinutes, RoundedSeconds);
}

// ((minutes / 60) + degrees) + (seconds / 3600), each step rounded to extended.
void StoreTotalDegrees() {
  const Extended whole_and_minutes = Widen(MinutesInput) / Extended(60) + Widen(DegreesInput);
  TotalDegrees = StoreAngle(whole_and_minutes + Widen(SecondsInput) / Extended(3600));
}

}  // namespace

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
    WriteDecimalStatement((Extended(200) * angle) / kPiExtended, kDecimals);
  } else if (from_radians && to_degrees) {
    WriteDegreesResult((Extended(180) * angle) / kPiExtended);
  } else if (from_grads && to_radians) {
    WriteDecimalStatement((kPiExtended * angle) / Extended(200), kRadianDecimals);
  } else if (from_grads && to_degrees) {
    WriteDegreesResult((Extended(9) * angle) / Extended(10));
  } else if (from_degrees && to_radians) {
    StoreTotalDegrees();
    RadiansResult = StoreAngle((kPiExtended * Widen(TotalDegrees)) / Extended(180));
    WriteDecimalStatement(Widen(RadiansResult), kRadianDecimals);
  } else if (from_degrees && to_grads) {
    StoreTotalDegrees();
    WriteDecimalStatement((Extended(10) * Widen(TotalDegrees)) / Extended(9), kDecimals);
  } else if (from_degrees && to_degrees) {
    WriteDegreesMinutesSeconds(DegreesInput, MinutesInput, SecondsInput);
  }
}

// Whole parts are truncated toward zero and keep their sign (-0 included); the differences are
// exact; the seconds are rounded to nearest, ties to even, through a 64-bit integer, so they are
// never -0. Nothing is carried: 59.5 seconds and more show as 60.
void DecomposeDegrees() {
  const Extended sixty(60);
  WholeDegrees = StoreAngle(TruncateTowardZero(Widen(AngleInput)));
  DegreeFraction = StoreAngle(Widen(AngleInput) - Widen(WholeDegrees));
  MinutesWithFraction = StoreAngle(Widen(DegreeFraction) * sixty);
  WholeMinutes = StoreAngle(TruncateTowardZero(Widen(MinutesWithFraction)));
  MinuteFraction = StoreAngle(Widen(MinutesWithFraction) - Widen(WholeMinutes));
  SecondsWithFraction = StoreAngle(Widen(MinuteFraction) * sixty);
  const std::int64_t seconds = RoundToInt64(Widen(SecondsWithFraction));
  RoundedSeconds = StoreAngle(Extended(static_cast<long double>(seconds)));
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
