/*
 * Reinitialises the x87 unit first, because fninit would overwrite a control word loaded earlier.
 */
#include "failure/floating_point_unit.h"

void ResetFloatingPointUnit() {
  const std::uint16_t control_word = DefaultFpuControlWord;
  asm volatile(
      "fninit\n\t"
      "fldcw %0"
      :
      : "m"(control_word));
}
