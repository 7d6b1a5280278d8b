#include "system/faults.h"

#include <emscripten/emscripten.h>

#include <cstdint>

#include "system/address.h"

namespace kat {

namespace {

// The traps that the host tells apart (start.js), as it numbers them.
enum class HostTrap : int {
  Other = 0,
  IntegerDivideByZero = 1,
  OutOfBoundsAccess = 2,
  CallStackExhausted = 3,
};

FaultHandler installed_handler = nullptr;

FaultKind KindOf(HostTrap trap) {
  switch (trap) {
    case HostTrap::IntegerDivideByZero:
      return FaultKind::IntegerDivideByZero;
    case HostTrap::OutOfBoundsAccess:
      return FaultKind::AccessViolation;
    case HostTrap::CallStackExhausted:
      return FaultKind::StackOverflow;
    case HostTrap::Other:
      break;
  }
  return FaultKind::Other;
}

}  // namespace

// WebAssembly has no signals: a trap ends the module's run, and the host calls back with what it
// could tell of it (kat_report_trap).
void InstallFaultHandler(FaultHandler handler) { installed_handler = handler; }

}  // namespace kat

// The host's report of a trap: its kind and the position of the failing instruction in the module's
// code. An unknown trap has no code of its own: 0.
extern "C" EMSCRIPTEN_KEEPALIVE void kat_report_trap(int trap, std::uint32_t offset) {
  kat::FaultDescription fault;
  fault.kind = kat::KindOf(static_cast<kat::HostTrap>(trap));
  fault.instruction = kat::AddressIn(offset);
  kat::installed_handler(fault);
}
