#include "failure/floating_point_failure.h"

#include "failure/failure_classes.h"
#include "failure/failure_messages.h"
#include "failure/failure_point.h"
#include "failure/fallback.h"

namespace kat {

// A failure point: its return address is the point just behind the failed operation.
KAT_FAILURE_POINT void RaiseFloatingPointFailure(FloatingPointFault fault) {
  const void* const failure_address = __builtin_return_address(0);
  switch (fault) {
    case FloatingPointFault::InvalidOperation:
      throw EInvalidOp(kInvalidOpMessage, failure_address);
    case FloatingPointFault::ZeroDivide:
      throw EZeroDivide(kZeroDivideMessage, failure_address);
    case FloatingPointFault::Overflow:
      throw EOverflow(kOverflowMessage, failure_address);
    case FloatingPointFault::None:
      break;
  }
  TakeFallback(kUnhandledFailureRuntimeError, failure_address);
}

}  // namespace kat
