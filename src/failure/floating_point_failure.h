#pragma once

namespace kat {

// The three floating-point conditions that end the run. Underflow, denormal operands and inexact
// results are silent and never reach this point.
enum class FloatingPointFault { InvalidOperation, ZeroDivide, Overflow };

// Raises EInvalidOp, EZeroDivide or EOverflow. The failure address is the return address of this
// call, that is the point in the program's code whose operation failed. Never returns.
[[noreturn]] void RaiseFloatingPointFailure(FloatingPointFault fault);

}  // namespace kat
