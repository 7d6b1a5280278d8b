/*
 * Resets the x87 unit, then loads the run's control word, since fninit puts back its own default.
 */
#include "runtime/floating_point_unit.h"

namespace kat {

void ResetFloatingPointUnit() {
  const std::uint16_t control_word = DefaultFpuControlWord;
  asm volatile(
      "fninit\n\t"
      "fldcw %0"
      :
      : "m"(control_word));
}

}  // namespace kat
