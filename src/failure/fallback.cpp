/*
 * Keeps one process-wide handler and ends the process through it, or directly when none is
 * installed.
 */
#include "failure/fallback.h"

#include <cstdlib>

namespace kat {

namespace {

FallbackHandler installed_handler = nullptr;

}  // namespace

void InstallFallbackHandler(FallbackHandler handler) { installed_handler = handler; }

void TakeFallback(int runtime_error, const void* failure_address) {
  if (installed_handler != nullptr) installed_handler(runtime_error, failure_address);
  // Reached also if a handler returns, which keeps [[noreturn]] true.
  std::_Exit(runtime_error);
}

}  // namespace kat
