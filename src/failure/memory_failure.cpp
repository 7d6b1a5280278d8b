#include "failure/memory_failure.h"

#include <new>

#include "failure/failure_messages.h"
#include "failure/failure_point.h"
#include "failure/fallback.h"

namespace kat {

namespace {

struct ReusableFailures {
  EOutOfMemory* out_of_memory = nullptr;
  EInvalidPointer* invalid_pointer = nullptr;
};

ReusableFailures reusable;

}  // namespace

KAT_FAILURE_POINT void MakeReusableFailures() {
  reusable.out_of_memory = new (std::nothrow) EOutOfMemory(kOutOfMemoryMessage, nullptr);
  reusable.invalid_pointer = new (std::nothrow) EInvalidPointer(kInvalidPointerMessage, nullptr);
  if (reusable.out_of_memory == nullptr || reusable.invalid_pointer == nullptr) {
    TakeFallback(kOutOfMemoryRuntimeError, __builtin_return_address(0));
  }
}

// The failure is a copy, so that the reusable object itself is never handed to the exception
// runtime and never released.
EOutOfMemory OutOfMemoryFailure(const void* failure_address) {
  if (reusable.out_of_memory == nullptr) TakeFallback(kOutOfMemoryRuntimeError, failure_address);
  EOutOfMemory failure = *reusable.out_of_memory;
  failure.SetFailureAddress(failure_address);
  return failure;
}

// The return address is the point just behind the call in the code that ran out of memory.
KAT_FAILURE_POINT void RaiseOutOfMemory() { throw OutOfMemoryFailure(__builtin_return_address(0)); }

}  // namespace kat
