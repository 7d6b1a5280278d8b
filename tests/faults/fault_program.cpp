// A test program that starts as kat starts (the runtime with its fault handling, on the operating
// system's boundary) and then raises the processor fault that its one argument names, so that the
// tests see each fault reported as kat would report it:
//   divide        an integer division by zero (a fault on x86 and in WebAssembly only)
//   read, write   an access to an address that is never mapped
//   stack         a real stack overflow, by unbounded recursion
//   x87-overflow  an x87 overflow, and x87-invalid an invalid x87 operation, with the x87
//                 exceptions unmasked for the test (x86 only)
// With the argument --list it writes the names of the faults that its processor raises, one per
// line. A name it does not know, or a fault that does not happen, ends it with status 3.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "runtime/program_end.h"
#include "runtime/start_up.h"
#include "system/streams.h"
#include "x87_exceptions.h"

namespace {

constexpr int kNoFaultStatus = 3;

// The operands are read at run time, so that the compiler can neither see the faults nor compute
// them in another way (1 / x, for one, becomes a comparison).
volatile int zero = 0;
volatile int one = 1;
volatile bool keep_recursing = true;
#if defined(__wasm__)
// WebAssembly's memory starts at address 0 and is far smaller than 4 GiB: only an access beyond its
// end traps. An integer division by zero traps there.
volatile std::uintptr_t unmapped_address = 0xFFFFF000;
constexpr bool kIntegerDivisionFaults = true;
#else
// Nothing is ever mapped in the lowest 64 KiB of a process. The address is that of a page, since
// some processors (s390x) tell only the page of a failed access.
volatile std::uintptr_t unmapped_address = 0x1000;
const bool kIntegerDivisionFaults = kHasX87;
#endif

volatile int* UnmappedInteger() {
  return reinterpret_cast<volatile int*>(unmapped_address);  // NOLINT(performance-no-int-to-ptr)
}

// Each call keeps a frame of its own (the sum needs the frame after the call returns), so the
// recursion uses up the stack. The frames are large: on Windows the system itself needs some KiB of
// the stack to deliver the overflow, and Wine ends the process at once when the fault leaves less
// than that. A large frame is touched page by page from its top, so the overflow comes while the
// stack pointer still lies far enough above the end of the stack; with small frames it would come
// only with the stack pointer at its very end.
//
// In WebAssembly the frames are small: what the recursion must use up is the engine's call stack,
// which is far smaller than the module's own stack in memory, whose overrun does not trap.
#if defined(__wasm__)
constexpr std::size_t kRecursionFrameSize = 64;
#else
constexpr std::size_t kRecursionFrameSize = std::size_t{256} * 1024;
#endif

[[gnu::noinline]] int Recurse(int depth) {  // NOLINT(misc-no-recursion): it is the test
  volatile char frame[kRecursionFrameSize];
  frame[0] = static_cast<char>(depth);
  if (!keep_recursing) return frame[0];
  return Recurse(depth + 1) + frame[0];
}

void ListFaults() {
  kat::WriteUnexamined(kat::StandardStream::Output, "read\nwrite\nstack\n");
  if (kIntegerDivisionFaults) kat::WriteUnexamined(kat::StandardStream::Output, "divide\n");
  if (kHasX87) kat::WriteUnexamined(kat::StandardStream::Output, "x87-overflow\nx87-invalid\n");
}

void RaiseFault(std::string_view name) {
  if (name == "--list") ListFaults();
  if (name == "divide") zero = one / zero;
  if (name == "read") zero = *UnmappedInteger();
  if (name == "write") *UnmappedInteger() = 1;
  if (name == "stack") zero = Recurse(0);
  if (name == "x87-overflow") {
    UnmaskX87Exceptions();
    volatile long double largest = std::numeric_limits<long double>::max();
    largest = largest * largest;
    RaisePendingX87Exception();
  }
  if (name == "x87-invalid") {
    UnmaskX87Exceptions();
    volatile long double infinity = std::numeric_limits<long double>::infinity();
    infinity = infinity - infinity;
    RaisePendingX87Exception();
  }
}

}  // namespace

int main(int argc, char** argv) {
  kat::StartProgram();
  if (argc == 2) RaiseFault(argv[1]);
  kat::EndProgram(kNoFaultStatus);
}
