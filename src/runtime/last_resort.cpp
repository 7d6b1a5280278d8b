#include "runtime/last_resort.h"

#include <exception>
#include <new>

#include "failure/failure_point.h"
#include "failure/fallback.h"
#include "failure/memory_failure.h"
#include "runtime/failure_report.h"

namespace kat {

// Its return address, the failure address of what is not a failure object, lies in the handler's
// caller.
KAT_FAILURE_POINT void ReportCurrentException() {
  const void* const failure_address = __builtin_return_address(0);
  if (std::current_exception() == nullptr)
    TakeFallback(kUnhandledFailureRuntimeError, failure_address);
  try {
    throw;
  } catch (const Exception& failure) {
    ReportUnhandledFailure(failure);
  } catch (const std::bad_alloc&) {
    ReportUnhandledFailure(OutOfMemoryFailure(failure_address));
  } catch (...) {
    TakeFallback(kUnhandledFailureRuntimeError, failure_address);
  }
}

void InstallLastResortHandler() { std::set_terminate(ReportCurrentException); }

}  // namespace kat
