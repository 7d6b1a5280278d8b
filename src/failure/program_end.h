#pragma once

#include <cstddef>
#include <string_view>

// Run-time error numbers: the exit status of a failure that takes the fallback.
constexpr int kOutOfMemoryRuntimeError = 203;
constexpr int kInvalidPointerRuntimeError = 204;
constexpr int kUnhandledFailureRuntimeError = 217;

// "Runtime error NNN at XXXXXXXX": the number right-aligned in three characters, the address as
// eight uppercase hexadecimal digits.
constexpr std::string_view kRuntimeErrorTemplate = "Runtime error     at 00000000";

struct RuntimeErrorReport {
  char bytes[kRuntimeErrorTemplate.size()];
  std::string_view View() const { return {bytes, sizeof bytes}; }
};

// Fills the template with the run-time error number (0 to 255) and the low 32 bits of the address.
RuntimeErrorReport BuildRuntimeErrorReport(int runtime_error, const void* failure_address);

// The fallback for a failure that no failure object can stand for: records the run-time error and
// its failure address, unchanged, and ends the program with the number as its status. Never
// returns.
[[noreturn]] void TakeFallback(int runtime_error, const void* failure_address);

// Ends the program: writes the run-time error report if a fallback is recorded, writes out what
// standard output still holds (a failure there is not reported) and ends the process with the
// status. Uses only calls that are safe inside a signal handler. Never returns.
[[noreturn]] void EndProgram(int status);
