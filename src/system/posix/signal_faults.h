#pragma once

#include "system/faults.h"
#include "system/posix/fault_registers.h"

namespace kat {

// What a fault signal tells, before it is classified.
struct SignalFault {
  int signal = 0;
  int code = 0;                   // si_code: which fault of the signal; 0 or less when sent
  const void* address = nullptr;  // si_addr
  FaultRegisters registers;
};

// The fault kind of the signal and its code. The platform's code of the fault is the signal
// number in the high 16 bits and the low 16 bits of si_code below it: a bus error at an invalid
// address (SIGBUS, BUS_ADRERR) is 70002, a SIGBUS sent by another process (SI_USER, 0) is 70000.
FaultDescription DescribeSignalFault(const SignalFault& signal);

}  // namespace kat
