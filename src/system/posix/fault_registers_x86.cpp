// x86-64 and 32-bit x86: the registers of a fault.
#include <ucontext.h>

#include "system/address.h"
#include "system/posix/fault_registers.h"

namespace kat {

namespace {

// Bit 1 of the page-fault error code: the access was a write.
constexpr greg_t kPageFaultWriteBit = 2;

#if defined(__x86_64__)
constexpr int kInstructionRegister = REG_RIP;
constexpr int kStackRegister = REG_RSP;
#else
constexpr int kInstructionRegister = REG_EIP;
constexpr int kStackRegister = REG_ESP;
#endif

}  // namespace

FaultRegisters ReadFaultRegisters(const void* signal_context, const void* /*fault_address*/) {
  const greg_t* registers = static_cast<const ucontext_t*>(signal_context)->uc_mcontext.gregs;
  return {AddressIn(static_cast<std::uintptr_t>(registers[kInstructionRegister])),
          AddressIn(static_cast<std::uintptr_t>(registers[kStackRegister])),
          (registers[REG_ERR] & kPageFaultWriteBit) != 0};
}

}  // namespace kat
