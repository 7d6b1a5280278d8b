#pragma once

namespace kat {

// The set-up of the floating-point unit that X87Extended computes with, beside the type that
// relies on it: floating_point_unit_x86.cpp loads the x87 unit's control word, and
// floating_point_unit_other.cpp, for every processor without an x87 unit, does nothing. The build
// chooses the file for the target's processor.

// Puts the floating-point unit into the state of the whole run. The runtime calls it at start-up
// and again before a failure report, so that the report's own arithmetic starts from a clean unit.
void ResetFloatingPointUnit();

}  // namespace kat
