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

#if defined(__GLIBCXX__)
// The GNU C++ library's default terminate handler, defined here in its place: the library's own
// prints the exception's demangled type name through the C library's streams, which links the
// demangler and more (about 50 KB) into the static program, and its start maps those pages too.
// The handler installed at start-up replaces this one before anything can throw; until then this
// one ends the program as that one does.
namespace __gnu_cxx {  // NOLINT(readability-identifier-naming)
// NOLINTNEXTLINE(bugprone-reserved-identifier,readability-identifier-naming)
void __verbose_terminate_handler() { kat::ReportCurrentException(); }
}  // namespace __gnu_cxx
#endif
