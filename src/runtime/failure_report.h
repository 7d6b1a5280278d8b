#pragma once

#include <cstddef>
#include <string_view>

#include "failure/failure_classes.h"

namespace kat {

// The report is cut so that it and a terminating zero fit in 1024 bytes.
constexpr std::size_t kMaxReportLength = 1023;

struct FailureReport {
  char bytes[kMaxReportLength];
  std::size_t length = 0;

  std::string_view View() const { return {bytes, length}; }
};

// "Exception %s in module %s at %p.\r\n%s%s\r\n": the class name; the name of the image that holds
// the failure address and the address's offset in it as eight uppercase hexadecimal digits; the
// message, with a "." added unless it is empty or ends with one. Allocates nothing and calls no
// library formatting, so it can run inside a signal handler.
FailureReport BuildFailureReport(const Exception& failure);

// Writes out what standard output still holds, then the report and CR LF to standard error. If
// that write-out fails, the report of its EInOutError replaces the given one. Throws nothing.
void WriteFailureReport(const Exception& failure);

// The end of every run that fails: resets the floating-point unit, writes the report and ends the
// program with status 1. After EndQuietlyWhenReaderGoes, a failed write to a pipe whose reader has
// gone, the failure itself or that of the report's write-out, ends the program by the broken pipe
// instead, with no report.
[[noreturn]] void ReportUnhandledFailure(const Exception& failure);

// The choice of the forms for scripts: a reader that goes away is no failure of theirs.
void EndQuietlyWhenReaderGoes();

}  // namespace kat
