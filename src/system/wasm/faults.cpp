#include "system/faults.h"

#include <emscripten/emscripten.h>

#include <cstdint>

#include "system/address.h"

namespace kat {

namespace {

// The kinds of the traps that the host tells apart, indexed as it numbers them (traps.js): one it
// cannot tell, an integer division by zero, an access beyond the memory, an exhausted call stack.
constexpr FaultKind kHostTrapKinds[] = {FaultKind::Other, FaultKind::IntegerDivideByZero,
                                        FaultKind::AccessViolation, FaultKind::StackOverflow};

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
  fault.kind = kat::kHostTrapKinds[trap];
  fault.instruction = kat::AddressIn(offset);
  kat::installed_handler(fault);
}
