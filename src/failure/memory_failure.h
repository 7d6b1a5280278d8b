#pragma once

#include "failure/failure_classes.h"

namespace kat {

// Makes the two reusable memory-failure objects (EOutOfMemory and EInvalidPointer), so that
// reporting exhausted memory needs no memory. Without the memory for them the program takes the
// run-time error fallback 203.
void MakeReusableFailures();

// A copy of the reusable EOutOfMemory with the failure address. Before the reusable objects exist
// it takes the fallback 203 instead.
EOutOfMemory OutOfMemoryFailure(const void* failure_address);

// Raises that copy, with the point just behind this call as its failure address. Never returns.
[[noreturn]] void RaiseOutOfMemory();

}  // namespace kat
