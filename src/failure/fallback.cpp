#include "failure/fallback.h"

#include <cstdlib>

namespace kat {

namespace {

FallbackHandler InstalledHandler = nullptr;

}  // namespace

void InstallFallbackHandler(FallbackHandler handler) { InstalledHandler = handler; }

void TakeFallback(int runtime_error, const void* failure_address) {
  if (InstalledHandler != nullptr) InstalledHandler(runtime_error, failure_address);
  std::_Exit(runtime_error);
}

}  // namespace kat
