// Any other processor: no floating-point set-up, and no known registers. The fault address of the
// signal stands for the instruction (it is the instruction for an illegal instruction or an
// arithmetic fault, the data address for an access violation).
#include "runtime/processor.h"

namespace kat {

void ResetFloatingPointUnit() {}

FaultRegisters ReadFaultRegisters(const void* /*signal_context*/, const void* fault_address) {
  return {fault_address, nullptr, false};
}

}  // namespace kat
