#pragma once

#include <cstdint>

namespace kat {

// The processor faults that the program reports, as every backend names them.
enum class FaultKind {
  IntegerDivideByZero,
  IntegerOverflow,
  BoundsExceeded,
  FloatInvalidOperation,  // also a stack check and an inexact result
  FloatDivideByZero,
  FloatOverflow,
  FloatUnderflow,  // also a denormal operand
  AccessViolation,
  PrivilegedInstruction,
  StackOverflow,
  ControlC,
  Other,  // reported with the platform's code
};

// A processor fault as the operating system delivered it.
struct FaultDescription {
  FaultKind kind = FaultKind::Other;
  std::uint32_t code = 0;               // the platform's own code of the fault
  const void* instruction = nullptr;    // the faulting instruction
  const void* stack_pointer = nullptr;  // the stack pointer at that instruction
  const void* data = nullptr;           // the inaccessible address of an access violation
  bool write = false;                   // that address was written, not read
};

// Reports the fault and ends the process; never returns. It runs on a stack of its own, so that
// a stack overflow can be reported too, and may use only what is safe there: no allocation.
using FaultHandler = void (*)(const FaultDescription& fault);

// From now on every processor fault reaches the handler.
void InstallFaultHandler(FaultHandler handler);

}  // namespace kat
