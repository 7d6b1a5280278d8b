#pragma once

namespace kat {

// The part of the runtime that depends on the processor: processor_x86.cpp for the x87 unit,
// processor_other.cpp elsewhere, chosen by the build for the target.

// Puts the floating-point unit into the state of the whole run. Only the x87 unit has one of its
// own (DefaultFpuControlWord); elsewhere the arithmetic needs nothing.
void ResetFloatingPointUnit();

}  // namespace kat
