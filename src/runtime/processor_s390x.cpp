// 64-bit IBM Z: no floating-point set-up; the registers of a fault. The kernel does not save
// whether a failed access was a write.
#include <ucontext.h>

#include "runtime/processor.h"

namespace kat {

namespace {

constexpr int kStackRegister = 15;  // general register 15 is the stack pointer

const void* AddressIn(unsigned long value) {
  return reinterpret_cast<const void*>(value);  // NOLINT(performance-no-int-to-ptr)
}

}  // namespace

void ResetFloatingPointUnit() {}

FaultRegisters ReadFaultRegisters(const void* signal_context, const void* /*fault_address*/) {
  const mcontext_t& context = static_cast<const ucontext_t*>(signal_context)->uc_mcontext;
  return {AddressIn(context.psw.addr), AddressIn(context.gregs[kStackRegister]), false};
}

}  // namespace kat
