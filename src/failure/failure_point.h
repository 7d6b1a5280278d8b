#pragma once

// The failure address rule. A failure report names the point of the program's code at which the
// failure arose: the address just behind the call that raised it. So:
//
// - A function that raises a failure with its own return address as the failure address (the I/O
//   check, the floating-point and memory raises, the last-resort handler) must be a real call,
//   never inlined, or the return address would be that of its caller's caller: KAT_FAILURE_POINT.
// - A helper that stands between a statement and such a call (an arithmetic operator, the store
//   of an angle, a statement helper of the dialogue) must be inlined into its caller, so that each
//   place that uses it keeps a failure address of its own instead of all sharing the helper's:
//   KAT_INLINED_INTO_CALLER.
//
// A plain [[gnu::always_inline]] elsewhere is for speed only.
#define KAT_FAILURE_POINT [[gnu::noinline]]
#define KAT_INLINED_INTO_CALLER [[gnu::always_inline]] inline
