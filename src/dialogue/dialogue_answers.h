#pragma once

#include "console/console_reader.h"
#include "dialogue/conversion_result.h"

namespace kat {

// The answers of one dialogue: empty or zero at start, each filled once by its read. Only the
// inputs of the branch taken are read: the angle for a source unit other than "st", otherwise
// degrees, minutes and seconds.
struct DialogueAnswers {
  UnitCode source_unit;
  UnitCode target_unit;
  AngleInputs inputs;
};

}  // namespace kat
