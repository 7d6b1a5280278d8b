// 64-bit IBM Z: the registers of a fault. The kernel does not save whether a failed access was a
// write.
#include <ucontext.h>

#include "system/address.h"
#include "system/posix/fault_registers.h"

namespace kat {

namespace {

constexpr int kStackRegister = 15;  // general register 15 is the stack pointer

}  // namespace

FaultRegisters ReadFaultRegisters(const void* signal_context, const void* /*fault_address*/) {
  const mcontext_t& context = static_cast<const ucontext_t*>(signal_context)->uc_mcontext;
  return {AddressIn(context.psw.addr), AddressIn(context.gregs[kStackRegister]), false};
}

}  // namespace kat
