// 32-bit ARM: the registers of a fault.
#include <ucontext.h>

#include <cstdint>

#include "system/address.h"
#include "system/posix/fault_registers.h"

namespace kat {

namespace {

// Bit 11 of the fault status the kernel saves: the access was a write.
constexpr unsigned long kWriteNotReadBit = 1UL << 11;

}  // namespace

FaultRegisters ReadFaultRegisters(const void* signal_context, const void* /*fault_address*/) {
  const mcontext_t& context = static_cast<const ucontext_t*>(signal_context)->uc_mcontext;
  return {AddressIn(context.arm_pc), AddressIn(context.arm_sp),
          (context.error_code & kWriteNotReadBit) != 0};
}

}  // namespace kat
