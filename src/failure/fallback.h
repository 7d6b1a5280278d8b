#pragma once

namespace kat {

// Run-time error numbers: the exit status of a failure that takes the fallback.
constexpr int kOutOfMemoryRuntimeError = 203;
constexpr int kUnhandledFailureRuntimeError = 217;

// Ends the program for a failure that no failure object can stand for: writes out the pending
// standard output, then "Runtime error NNN at XXXXXXXX", and exits with the run-time error number.
// Installed at start-up by the code that owns the streams and the end of the program. Must not
// return.
using FallbackHandler = void (*)(int runtime_error, const void* failure_address);

void InstallFallbackHandler(FallbackHandler handler);

// Hands the run-time error and its failure address, unchanged, to the installed handler. Without
// one the process ends at once with the run-time error number as its status. Never returns.
[[noreturn]] void TakeFallback(int runtime_error, const void* failure_address);

}  // namespace kat
