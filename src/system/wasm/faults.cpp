#include "system/faults.h"

#include <emscripten/emscripten.h>

#include <cstdint>

#include "system/address.h"
#include "system/wasm/host.h"

namespace kat {

namespace {

// The fault of a trap of the kind that the host tells (host.h); one it cannot tell is another.
FaultKind FaultKindOfTrap(int trap) {
  switch (trap) {
    case kHostDivideByZeroTrap:
      return FaultKind::IntegerDivideByZero;
    case kHostMemoryAccessTrap:
      return FaultKind::AccessViolation;
    case kHostCallStackTrap:
      return FaultKind::StackOverflow;
    case kHostIntegerOverflowTrap:
      return FaultKind::IntegerOverflow;
    default:
      return FaultKind::Other;
  }
}

FaultHandler installed_handler = nullptr;

}  // namespace

// WebAssembly has no signals: a trap ends the module's run, and the host calls back with what it
// could tell of it (kat_report_trap).
void InstallFaultHandler(FaultHandler handler) { installed_handler = handler; }

}  // namespace kat

// The host's report of a trap: its kind and the position of the failing instruction in the module's
// code. An unknown trap has no code of its own: 0.
extern "C" EMSCRIPTEN_KEEPALIVE void kat_report_trap(int trap, std::uint32_t offset) {
  kat::FaultDescription fault;
  fault.kind = kat::FaultKindOfTrap(trap);
  fault.instruction = kat::AddressIn(offset);
  kat::installed_handler(fault);
}
