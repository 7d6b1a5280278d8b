// x86-64 and 32-bit x86: the x87 unit and the registers of a fault.
#include <ucontext.h>

#include <cstdint>

#include "runtime/processor.h"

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

// Bit 1 of the page-fault error code: the access was a write.
constexpr greg_t kPageFaultWriteBit = 2;

#if defined(__x86_64__)
constexpr int kInstructionRegister = REG_RIP;
constexpr int kStackRegister = REG_RSP;
#else
constexpr int kInstructionRegister = REG_EIP;
constexpr int kStackRegister = REG_ESP;
#endif

// The saved registers hold addresses as integers.
const void* AddressIn(greg_t value) {
  return reinterpret_cast<const void*>(value);  // NOLINT(performance-no-int-to-ptr)
}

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

FaultRegisters ReadFaultRegisters(const void* signal_context, const void* /*fault_address*/) {
  const greg_t* registers = static_cast<const ucontext_t*>(signal_context)->uc_mcontext.gregs;
  return {AddressIn(registers[kInstructionRegister]), AddressIn(registers[kStackRegister]),
          (registers[REG_ERR] & kPageFaultWriteBit) != 0};
}

}  // namespace kat
