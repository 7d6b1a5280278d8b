// x86-64 and 32-bit x86: the registers of a fault's context.
#include <cstdint>

#include "system/address.h"
#include "system/windows/fault_context.h"

namespace kat {

namespace {

// A function is entered with the stack aligned to 16 bytes before its return address was pushed.
constexpr std::uintptr_t kStackAlignment = 16;
#if defined(_WIN64)
// The return address, and the 32 bytes that the caller reserves for the callee's register
// arguments.
constexpr std::uintptr_t kEntryFrame = 8 + 32;
#else
constexpr std::uintptr_t kEntryFrame = 4;  // the return address
#endif

}  // namespace

const void* StackPointerOf(const CONTEXT& context) {
#if defined(_WIN64)
  return AddressIn(context.Rsp);
#else
  return AddressIn(context.Esp);
#endif
}

void ClearFloatingPointExceptions() { asm volatile("fnclex"); }

void ContinueOnStack(CONTEXT& context, void (*function)(), void* stack_end) {
  const std::uintptr_t top = reinterpret_cast<std::uintptr_t>(stack_end) & ~(kStackAlignment - 1);
  const auto entry = reinterpret_cast<std::uintptr_t>(function);
#if defined(_WIN64)
  context.Rsp = top - kEntryFrame;
  context.Rip = entry;
  context.FltSave.StatusWord = 0;
#else
  context.Esp = top - kEntryFrame;
  context.Eip = entry;
  context.FloatSave.StatusWord = 0;
#endif
}

}  // namespace kat
