// Any other processor: no known registers. The fault address of the signal stands for the
// instruction (it is the instruction for an illegal instruction or an arithmetic fault, the data
// address for an access violation).
#include "system/posix/fault_registers.h"

namespace kat {

FaultRegisters ReadFaultRegisters(const void* /*signal_context*/, const void* fault_address) {
  return {fault_address, nullptr, false};
}

}  // namespace kat
