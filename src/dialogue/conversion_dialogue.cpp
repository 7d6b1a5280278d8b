#include "dialogue/conversion_dialogue.h"

#include <cstddef>
#include <string_view>
#include <utility>

#include "console/console_reader.h"
#include "console/console_writer.h"
#include "console/pending_io_error.h"
#include "dialogue/conversion_result.h"
#include "dialogue/dialogue_answers.h"
#include "dialogue/unit_codes.h"
#include "failure/failure_point.h"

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
constexpr std::size_t kLineBreaksAfterResult = 9;

// The console statements of the dialogue, each followed by its I/O check. They are inlined into
// the dialogue, so that every statement keeps a failure address of its own.

KAT_INLINED_INTO_CALLER void WriteLine(std::string_view text) {
  standard_output.WriteText(text);
  standard_output.EndLine();
  CheckPendingIoError();
}

KAT_INLINED_INTO_CALLER void WriteWithoutLineBreak(std::string_view text) {
  standard_output.WriteText(text);
  standard_output.EndWrite();
  CheckPendingIoError();
}

KAT_INLINED_INTO_CALLER void WriteBlankLine() {
  standard_output.EndLine();
  CheckPendingIoError();
}

// One statement per line break, written out one after another rather than in a loop, so that each
// has an address of its own.
template <std::size_t... Statements>
KAT_INLINED_INTO_CALLER void WriteBlankLines(std::index_sequence<Statements...> /*statements*/) {
  ((static_cast<void>(Statements), WriteBlankLine()), ...);
}

KAT_INLINED_INTO_CALLER void ReadUnit(UnitCode& unit) {
  standard_input.ReadText(unit);
  standard_input.SkipLine();
  CheckPendingIoError();
}

// The number is stored (rounded to a double) before the rest of its line is skipped, so an
// overflow at the store ends the run before anything more is read.
KAT_INLINED_INTO_CALLER void ReadAngle(AngleValue& angle) {
  angle = StoreAngle(standard_input.ReadReal());
  standard_input.SkipLine();
  CheckPendingIoError();
}

KAT_INLINED_INTO_CALLER void WaitForEnter() {
  standard_input.SkipLine();
  CheckPendingIoError();
}

}  // namespace

void RunConversionDialogue() {
  DialogueAnswers answers;

  WriteLine(kSourcePrompt);
  ReadUnit(answers.source_unit);
  WriteBlankLine();

  if (answers.source_unit == kDegrees) {
    WriteLine(kDegreesPrompt);
    ReadAngle(answers.inputs.degrees);
    WriteLine(kMinutesPrompt);
    ReadAngle(answers.inputs.minutes);
    WriteLine(kSecondsPrompt);
    ReadAngle(answers.inputs.seconds);
  } else {
    WriteLine(kAnglePrompt);
    ReadAngle(answers.inputs.angle);
    WriteBlankLine();
  }

  WriteLine(kTargetPrompt);
  ReadUnit(answers.target_unit);
  WriteBlankLine();
  WriteBlankLine();

  WriteWithoutLineBreak(kResultLabel);
  WriteConversionResult(ChooseConversion(answers.source_unit, answers.target_unit), answers.inputs,
                        DecimalMark::Point);
  WriteBlankLines(std::make_index_sequence<kLineBreaksAfterResult>());

  WriteWithoutLineBreak(kClosingPrompt);
  WaitForEnter();
}

}  // namespace kat
