#pragma once

#include <windows.h>

namespace kat {

// The processor's part of taking a fault on Windows: one file per processor,
// fault_context_<family>.cpp, chosen by the build.

// The stack pointer at the faulting instruction.
const void* StackPointerOf(const CONTEXT& context);

// Clears the x87 unit's pending exceptions, so that the handler's own floating-point instructions
// cannot fault again on them.
void ClearFloatingPointExceptions();

// Changes the saved context so that the thread, when it continues, calls `function` on the stack
// that ends at `stack_end`, with the x87 exceptions of the fault cleared. The function must never
// return: there is nothing to return to.
void ContinueOnStack(CONTEXT& context, void (*function)(), void* stack_end);

}  // namespace kat
