#pragma once

#include "console/console_reader.h"
#include "console/extended.h"

// The answers of the dialogue: empty or zero at start, each filled once by its read.
extern UnitCode SourceUnit;
extern UnitCode TargetUnit;
extern AngleValue AngleInput;
extern AngleValue DegreesInput;
extern AngleValue MinutesInput;
extern AngleValue SecondsInput;

// Asks for the source unit, the angle and the target unit, writes the result behind
// "Wartosc kata: ", nine line breaks and the closing prompt, and waits for Enter.
void RunConversionDialogue();
