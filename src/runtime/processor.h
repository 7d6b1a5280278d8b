#pragma once

namespace kat {

// The part of the runtime that depends on the processor: one file per processor family,
// processor_<family>.cpp, chosen by the build for the target.

// Puts the floating-point unit into the state of the whole run. Only the x87 unit has one of its
// own (DefaultFpuControlWord); elsewhere the arithmetic needs nothing.
void ResetFloatingPointUnit();

// What the saved registers of a processor fault tell.
struct FaultRegisters {
  const void* instruction = nullptr;    // the faulting instruction
  const void* stack_pointer = nullptr;  // the stack pointer at that instruction
  bool write = false;                   // a data access that failed was a write
};

// Reads them from the context a signal handler receives (a ucontext_t). Where the registers of
// the processor are not known, the fault address of the signal stands for the instruction.
FaultRegisters ReadFaultRegisters(const void* signal_context, const void* fault_address);

}  // namespace kat
