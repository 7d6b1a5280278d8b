// 32-bit ARM: no floating-point set-up; the registers of a fault.
#include <ucontext.h>

#include <cstdint>

#include "runtime/processor.h"

namespace kat {

namespace {

// Bit 11 of the fault status the kernel saves: the access was a write.
constexpr unsigned long kWriteNotReadBit = 1UL << 11;

const void* AddressIn(unsigned long value) {
  return reinterpret_cast<const void*>(value);  // NOLINT(performance-no-int-to-ptr)
}

}  // namespace

void ResetFloatingPointUnit() {}

FaultRegisters ReadFaultRegisters(const void* signal_context, const void* /*fault_address*/) {
  const mcontext_t& context = static_cast<const ucontext_t*>(signal_context)->uc_mcontext;
  return {AddressIn(context.arm_pc), AddressIn(context.arm_sp),
          (context.error_code & kWriteNotReadBit) != 0};
}

}  // namespace kat
