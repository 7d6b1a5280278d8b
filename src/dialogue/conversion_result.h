#pragma once

#include "console/extended.h"

// Writes the result of the conversion chosen by SourceUnit and TargetUnit behind the label, or
// nothing for a pair of codes that is none of the nine.
void WriteConversionResult();

// One write statement: "=", degrees (width 3), "stopni ", minutes (width 2), "minut ",
// seconds (width 2), "sekund ".
void WriteDegreesMinutesSeconds(AngleValue degrees, AngleValue minutes, AngleValue seconds);
