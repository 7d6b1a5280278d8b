#include "console/pending_io_error.h"

#include "failure/io_failure.h"

namespace kat {

IoCode PendingIoError = 0;

IoCode TakePendingIoError() {
  const IoCode code = PendingIoError;
  PendingIoError = 0;
  return code;
}

// Not inlined, so that the return address is the point just behind the check in its caller.
[[gnu::noinline]] void CheckPendingIoError() {
  if (PendingIoError == 0) return;
  throw MakeIoFailure(TakePendingIoError(), __builtin_return_address(0));
}

}  // namespace kat
