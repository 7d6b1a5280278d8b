#pragma once

namespace kat {

// What the operating system tells about a processor fault delivered as a signal.
struct FaultDescription {
  int signal = 0;
  int code = 0;                         // si_code: which fault of the signal; 0 or less when sent
  const void* instruction = nullptr;    // the faulting instruction
  const void* data = nullptr;           // the inaccessible address of an access violation
  bool write = false;                   // the inaccessible address was written, not read
  const void* stack_pointer = nullptr;  // the stack pointer at the faulting instruction
};

}  // namespace kat
