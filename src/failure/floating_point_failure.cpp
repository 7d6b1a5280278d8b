#include "failure/floating_point_failure.h"

#include "failure/failure_classes.h"
#include "failure/failure_messages.h"

namespace kat {

// Not inlined, so that the return address is the point just behind the failed operation.
[[gnu::noinline]] void RaiseFloatingPointFailure(FloatingPointFault fault) {
  const void* const failure_address = __builtin_return_address(0);
  switch (fault) {
    case FloatingPointFault::InvalidOperation:
      throw EInvalidOp(kInvalidOpMessage, failure_address);
    case FloatingPointFault::ZeroDivide:
      throw EZeroDivide(kZeroDivideMessage, failure_address);
    case FloatingPointFault::Overflow:
      throw EOverflow(kOverflowMessage, failure_address);
  }
  __builtin_unreachable();
}

}  // namespace kat
