#include "failure/io_check.h"

#include "console/pending_io_error.h"
#include "failure/runtime_failure.h"

// Not inlined, so that the return address is the point just behind the check in its caller.
[[gnu::noinline]] void CheckPendingIoError() {
  if (PendingIoError == 0) return;
  RaiseRuntimeFailure(RuntimeFailure::IoFailure, __builtin_return_address(0));
}
