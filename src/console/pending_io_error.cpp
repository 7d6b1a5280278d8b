#include "console/pending_io_error.h"

#include "failure/failure_point.h"
#include "failure/io_failure.h"

namespace kat {

IoCode PendingIoError = 0;

IoCode TakePendingIoError() {
  const IoCode code = PendingIoError;
  PendingIoError = 0;
  return code;
}

// Its return address, the point just behind the check in its caller, is the failure address.
KAT_FAILURE_POINT void CheckPendingIoError() {
  if (PendingIoError == 0) return;
  throw MakeIoFailure(TakePendingIoError(), __builtin_return_address(0));
}

}  // namespace kat
