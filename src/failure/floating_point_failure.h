#pragma once

#include <cstdint>

namespace kat {

// The three floating-point conditions that end the run, and None for an operation that met none
// of them (what the software extended backend reports when all went well). Underflow, denormal
// operands and inexact results are silent and never reach this point.
enum class FloatingPointFault : std::uint8_t { None, InvalidOperation, ZeroDivide, Overflow };

// Raises EInvalidOp, EZeroDivide or EOverflow. The failure address is the return address of this
// call, that is the point in the program's code whose operation failed. Never returns. None raises
// nothing that could be caught: it is a mistake of the caller, and ends the program through the
// fallback as an unhandled failure (run-time error 217) at that same address.
[[noreturn]] void RaiseFloatingPointFailure(FloatingPointFault fault);

}  // namespace kat
