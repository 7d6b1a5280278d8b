#pragma once

namespace kat {

// What the saved registers of a processor fault tell: one file per processor family,
// fault_registers_<family>.cpp, chosen by the build for the target.
struct FaultRegisters {
  const void* instruction = nullptr;    // the faulting instruction
  const void* stack_pointer = nullptr;  // the stack pointer at that instruction
  bool write = false;                   // a data access that failed was a write
};

// Reads them from the context a signal handler receives (a ucontext_t). Where the registers of
// the processor are not known, the fault address of the signal stands for the instruction.
FaultRegisters ReadFaultRegisters(const void* signal_context, const void* fault_address);

}  // namespace kat
