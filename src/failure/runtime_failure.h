#pragma once

#include "failure/failure_classes.h"

// The failures that the run-time support of the program raises itself.
enum class RuntimeFailure {
  IoFailure,       // the pending I/O code is not 0
  OutOfMemory,     // memory has run out
  InvalidPointer,  // memory that was never allocated is released
};

// Raises the failure object of the kind with the given failure address: a new EInOutError for the
// pending code, or a copy of the reusable EOutOfMemory or EInvalidPointer. Before the reusable
// objects exist a memory failure takes the run-time error fallback instead. Never returns.
[[noreturn]] void RaiseRuntimeFailure(RuntimeFailure kind, const void* failure_address);

// Raises the reusable EOutOfMemory failure when memory runs out. Never returns.
[[noreturn]] void RaiseOutOfMemory();

// A copy of the reusable EOutOfMemory with the failure address, for memory that ran out where no
// failure object was raised. Before the reusable objects exist it takes the fallback instead.
EOutOfMemory OutOfMemoryFailure(const void* failure_address);

// Makes the two reusable memory-failure objects, so that reporting exhausted memory needs no
// memory. Without the memory for them the program ends with the run-time error report.
void MakeReusableFailures();
