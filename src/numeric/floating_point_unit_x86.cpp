// x86-64 and 32-bit x86: the x87 unit.
#include <cstdint>

#include "numeric/floating_point_unit.h"

namespace kat {

namespace {

// The x87 control word of the whole run:
//   bits 0-5   all six exception masks set: no floating-point exception ever traps;
//   bits 8-9   precision control 3: a 64-bit significand for every operation;
//   bits 10-11 rounding control 0: to nearest, ties to even;
//   bit 12     infinity control 1 (affine; no effect on current processors).
// Overflow, invalid operation and division by zero are failures all the same, but the Extended
// type detects them at the operation and raises them there. An unmasked x87 exception would only
// fire at the next x87 instruction, possibly after further output, so the report would come late.
constexpr std::uint16_t DefaultFpuControlWord = 0x133F;

}  // namespace

// Empties the x87 registers, clears its exception flags and loads DefaultFpuControlWord.
void ResetFloatingPointUnit() {
  const std::uint16_t control_word = DefaultFpuControlWord;
  asm volatile(
      "fninit\n\t"
      "fldcw %0"
      :
      : "m"(control_word));
}

}  // namespace kat
