#include "dialogue/conversion_dialogue.h"

#include <string_view>

#include "console/console_reader.h"
#include "console/console_writer.h"
#include "console/pending_io_error.h"
#include "dialogue/conversion_result.h"
#include "dialogue/dialogue_answers.h"
#include "dialogue/unit_codes.h"

namespace kat {

namespace {

constexpr std::string_view kSourcePrompt = "Podaj pierwotna jednostke kata (rad/g/st)";
constexpr std::string_view kAnglePrompt = "Podaj wartosc kata";
constexpr std::string_view kDegreesPrompt = "Podaj ilosc pelnych stopni";
constexpr std::string_view kMinutesPrompt = "Podaj ilosc pelnych minut";
constexpr std::string_view kSecondsPrompt = "Podaj ilosc pelnych sekund";
constexpr std::string_view kTargetPrompt = "Wybierz nowa jednostke kata (rad/g/st)";
constexpr std::string_view kResultLabel = "Wartosc kata: ";
constexpr std::string_view kClosingPrompt = "*Nacisnij Enter, aby wyjsc z programu*";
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
  DialogueAnswers answers;

  WriteLine(kSourcePrompt);
  CheckPendingIoError();
  ReadUnit(answers.source_unit);
  CheckPendingIoError();
  WriteBlankLine();
  CheckPendingIoError();

  if (answers.source_unit == kDegrees) {
    WriteLine(kDegreesPrompt);
    CheckPendingIoError();
    ReadAngle(answers.degrees_input);
    CheckPendingIoError();
    WriteLine(kMinutesPrompt);
    CheckPendingIoError();
    ReadAngle(answers.minutes_input);
    CheckPendingIoError();
    WriteLine(kSecondsPrompt);
    CheckPendingIoError();
    ReadAngle(answers.seconds_input);
    CheckPendingIoError();
  } else {
    WriteLine(kAnglePrompt);
    CheckPendingIoError();
    ReadAngle(answers.angle_input);
    CheckPendingIoError();
    WriteBlankLine();
    CheckPendingIoError();
  }

  WriteLine(kTargetPrompt);
  CheckPendingIoError();
  ReadUnit(answers.target_unit);
  CheckPendingIoError();
  WriteBlankLine();
  CheckPendingIoError();
  WriteBlankLine();
  CheckPendingIoError();

  WriteWithoutLineBreak(kResultLabel);
  CheckPendingIoError();
  WriteConversionResult(answers);
  for (int i = 0; i < kLineBreaksAfterResult; ++i) {
    WriteBlankLine();
    CheckPendingIoError();
  }

  WriteWithoutLineBreak(kClosingPrompt);
  CheckPendingIoError();
  StandardInput.SkipLine();
  CheckPendingIoError();
}

}  // namespace kat
