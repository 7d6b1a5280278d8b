#pragma once

#include "dialogue/dialogue_answers.h"
#include "numeric/extended.h"

namespace kat {

// Writes the result of the conversion chosen by the source and target units behind the label, or
// nothing for a pair of codes that is none of the nine.
void WriteConversionResult(const DialogueAnswers& answers);

// One write statement: "=", degrees (width 3), "stopni ", minutes (width 2), "minut ",
// seconds (width 2), "sekund ".
void WriteDegreesMinutesSeconds(AngleValue degrees, AngleValue minutes, AngleValue seconds);

}  // namespace kat
