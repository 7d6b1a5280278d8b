#pragma once

#include <cstddef>

// The functions of the JavaScript host that runs the module (host.js), and the numbers that the
// module and its host exchange. A failure comes back as a negative number: the negated error
// number of the operating system under the host.
//
// A web page's host runs the program as often as it likes, each time as a fresh instance of the
// module, and cannot block a read: when the page has no input yet, the read halts the run (the page
// runs the program again from the start once it has more), and the page's exit records the status
// and returns. The program then stops at once where it is (HaltForHost), so that nothing of the
// program runs on.

namespace kat {

// The numbers of the host protocol. Every line `constexpr int kHost... = N;` here is also a
// JavaScript constant of the same name, for the host's scripts and the page: the build makes
// host_protocol.js of these lines (cmake/wasm_host_protocol.cmake).

// A read's result when the page's host halts the run: below every negated error number.
constexpr int kHostHalted = -65536;

// The device kinds of an output stream (kat_host_output_kind).
constexpr int kHostCharacterDevice = 0;
constexpr int kHostOtherDevice = 1;
constexpr int kHostClosedStream = 2;

// The status that a shell shows for a program ended by SIGPIPE (128 + 13): a page's host records
// it for a broken pipe, and Node's ends with it should the signal not end the process.
constexpr int kHostBrokenPipeStatus = 141;

// The kinds of the traps that the host tells apart (traps.js, for kat_report_trap): one it cannot
// tell, an integer division by zero, an access beyond the memory, an exhausted call stack, an
// integer division whose quotient does not fit (the smallest integer by -1).
constexpr int kHostUnknownTrap = 0;
constexpr int kHostDivideByZeroTrap = 1;
constexpr int kHostMemoryAccessTrap = 2;
constexpr int kHostCallStackTrap = 3;
constexpr int kHostIntegerOverflowTrap = 4;

// Stops the run with a trap: no handler of the program can catch it, and the host, which halted
// the run itself, takes it as the end of the run.
[[noreturn]] inline void HaltForHost() { __builtin_trap(); }

}  // namespace kat

extern "C" {

// Whether the host has a standard input to read.
int kat_host_input_open();
// One read of standard input: the bytes delivered, 0 at its end, a failure, or kHostHalted.
int kat_host_read(unsigned char* buffer, std::size_t capacity);
// The device kind of an output stream: kHostCharacterDevice, kHostOtherDevice or kHostClosedStream.
int kat_host_output_kind(int descriptor);
// One write to standard output (1) or standard error (2): the bytes taken, or a failure.
int kat_host_write(int descriptor, const char* bytes, std::size_t count);
// The program's file name without directories and without the suffix .js.
std::size_t kat_host_program_name(char* buffer, std::size_t capacity);
// Ends the process with the status, or (a page's host) records it and returns.
void kat_host_exit(int status);
// Ends the process as a broken pipe ends a program on the host's system, or (a page's host)
// records that status and returns.
void kat_host_exit_by_broken_pipe();
}
