#pragma once

// Whether the processor is an x86 with the x87 unit (where an integer division by zero faults too).
extern const bool kHasX87;

// Unmasks the x87 unit's overflow, division by zero and invalid operation (control word 0x1332),
// so that they fault at the next x87 instruction. Without an x87 unit it does nothing.
void UnmaskX87Exceptions();

// An fwait, at which an unmasked exception still pending faults. A processor faults at the next x87
// instruction already; QEMU's software emulation of x86 (the x86 test guest) only at an fwait.
// Without an x87 unit it does nothing.
void RaisePendingX87Exception();
