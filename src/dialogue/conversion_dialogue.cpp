#include "dialogue/conversion_dialogue.h"

#include <string_view>

#include "console/console_writer.h"
#include "dialogue/conversion_result.h"
#include "failure/io_check.h"

UnitCode SourceUnit;
UnitCode TargetUnit;
AngleValue AngleInput;
AngleValue DegreesInput;
AngleValue MinutesInput;
AngleValue SecondsInput;

namespace {

constexpr std::string_view kSourcePrompt = "Podaj pierwotna jednostke kata (rad/g/st)";
constexpr std::string_view kAnglePrompt = "Podaj wartosc kata";
constexpr std::string_view kDegreesPrompt = "Podaj ilosc pelnych stopni";
constexpr std::string_view kMinutesPrompt = "Podaj ilosc pelnych minut";
constexpr std::string_view kSecondsPrompt = "Podaj ilosc pelnych sekund";
constexpr std::string_view kTargetPrompt = "Wybierz nowa jednostke kata (rad/g/st)";
constexpr std::string_view kResultLabel = "Wartosc kata: ";
constexpr std::string_view kClosingPrompt = "*Nacisnij Enter, aby wyjsc z programu*";
constexpr std::string_view kDegreeUnit = "st";
constexpr int kLineBreaksAfterResult = 9;

// The console statements of the dialogue. The I/O check follows each of them at its call site,
// so that every statement has a failure address of its own.

void WriteLine(std::string_view text) {
  StandardOutput.WriteText(text);
  StandardOutput.EndLine();
}

void WriteWithoutLineBreak(std::string_view text) {
  StandardOutput.WriteText(text);
  StandardOutput.EndWrite();
}

void WriteBlankLine() { StandardOutput.EndLine(); }

void ReadUnit(UnitCode& unit) {
  StandardInput.ReadText(unit);
  StandardInput.SkipLine();
}

// The number is stored (rounded to a double) before the rest of its line is skipped, so an
// overflow at the store ends the run before anything more is read.
void ReadAngle(AngleValue& angle) {
  angle = StoreAngle(StandardInput.ReadReal());
  StandardInput.SkipLine();
}

}  // namespace

void RunConversionDialogue() {
  WriteLine(kSourcePrompt);
  CheckPendingIoError();
  ReadUnit(SourceUnit);
  CheckPendingIoError();
  WriteBlankLine();
  CheckPendingIoError();

  if (SourceUnit == kDegreeUnit) {
    WriteLine(kDegreesPrompt);
    CheckPendingIoError();
    ReadAngle(DegreesInput);
    CheckPendingIoError();
    WriteLine(kMinutesPrompt);
    CheckPendingIoError();
    ReadAngle(MinutesInput);
    CheckPendingIoError();
    WriteLine(kSecondsPrompt);
    CheckPendingIoError();
    ReadAngle(SecondsInput);
    CheckPendingIoError();
  } else {
    WriteLine(kAnglePrompt);
    CheckPendingIoError();
    ReadAngle(AngleInput);
    CheckPendingIoError();
    WriteBlankLine();
    CheckPendingIoError();
  }

  WriteLine(kTargetPrompt);
  CheckPendingIoError();
  ReadUnit(TargetUnit);
  CheckPendingIoError();
  WriteBlankLine();
  CheckPendingIoError();
  WriteBlankLine();
  CheckPendingIoError();

  WriteWithoutLineBreak(kResultLabel);
  CheckPendingIoError();
  WriteConversionResult();
  for (int i = 0; i < kLineBreaksAfterResult; ++i) {
    WriteBlankLine();
    CheckPendingIoError();
  }

  WriteWithoutLineBreak(kClosingPrompt);
  CheckPendingIoError();
  StandardInput.SkipLine();
  CheckPendingIoError();
}
