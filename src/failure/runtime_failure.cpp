#include "failure/runtime_failure.h"

#include <new>

#include "failure/failure_messages.h"
#include "failure/io_failure.h"
#include "failure/program_end.h"

namespace {

EOutOfMemory* ReusableOutOfMemory = nullptr;
EInvalidPointer* ReusableInvalidPointer = nullptr;

// The failure is raised as a copy, so that the reusable object itself is never handed to the
// exception runtime and never released.
template <typename Failure>
Failure CopyOfReusable(const Failure* reusable, int runtime_error, const void* failure_address) {
  if (reusable == nullptr) TakeFallback(runtime_error, failure_address);
  Failure failure = *reusable;
  failure.SetFailureAddress(failure_address);
  return failure;
}

}  // namespace

void RaiseRuntimeFailure(RuntimeFailure kind, const void* failure_address) {
  switch (kind) {
    case RuntimeFailure::IoFailure:
      throw MakeIoFailure(failure_address);
    case RuntimeFailure::OutOfMemory:
      throw OutOfMemoryFailure(failure_address);
    case RuntimeFailure::InvalidPointer:
      throw CopyOfReusable(ReusableInvalidPointer, kInvalidPointerRuntimeError, failure_address);
  }
  __builtin_unreachable();
}

EOutOfMemory OutOfMemoryFailure(const void* failure_address) {
  return CopyOfReusable(ReusableOutOfMemory, kOutOfMemoryRuntimeError, failure_address);
}

// Not inlined, so that the return address is the point just behind the call in the code that
// ran out of memory.
[[gnu::noinline]] void RaiseOutOfMemory() {
  RaiseRuntimeFailure(RuntimeFailure::OutOfMemory, __builtin_return_address(0));
}

[[gnu::noinline]] void MakeReusableFailures() {
  ReusableOutOfMemory = new (std::nothrow) EOutOfMemory(kOutOfMemoryMessage, nullptr);
  ReusableInvalidPointer = new (std::nothrow) EInvalidPointer(kInvalidPointerMessage, nullptr);
  if (ReusableOutOfMemory == nullptr || ReusableInvalidPointer == nullptr) {
    TakeFallback(kOutOfMemoryRuntimeError, __builtin_return_address(0));
  }
}
