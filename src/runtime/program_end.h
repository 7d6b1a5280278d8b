#pragma once

#include <string_view>

namespace kat {

// "Runtime error NNN at XXXXXXXX": the number right-aligned in three characters, the address as
// eight uppercase hexadecimal digits.
constexpr std::string_view kRuntimeErrorTemplate = "Runtime error     at 00000000";

struct RuntimeErrorReport {
  char bytes[kRuntimeErrorTemplate.size()];
  std::string_view View() const { return {bytes, sizeof bytes}; }
};

// Fills the template with the run-time error number (0 to 255) and the low 32 bits of the address.
RuntimeErrorReport BuildRuntimeErrorReport(int runtime_error, const void* failure_address);

// The fallback handler of the run: writes out what standard output still holds, then the
// run-time error report and CR LF to standard output, and ends the program with the number as its
// status. Never returns.
[[noreturn]] void EndWithRuntimeError(int runtime_error, const void* failure_address);

// Ends the program: writes out what standard output still holds (a failure there is not
// reported) and ends the process with the status. Uses only calls that are safe inside a signal
// handler. Never returns.
[[noreturn]] void EndProgram(int status);

}  // namespace kat
