#pragma once

#include <cstddef>

// The functions of the JavaScript host that runs the module (host.js). A failure comes back as a
// negative number: the negated error number of the operating system under the host.
extern "C" {

// Whether the host has a standard input to read.
int kat_host_input_open();
// One read of standard input: the bytes delivered, 0 at its end, or a failure.
int kat_host_read(unsigned char* buffer, std::size_t capacity);
// The device kind of an output stream: 0 a character device, 1 another kind, 2 a closed stream.
int kat_host_output_kind(int descriptor);
// One write to standard output (1) or standard error (2): the bytes taken, or a failure.
int kat_host_write(int descriptor, const char* bytes, std::size_t count);
// The program's file name without directories and without the suffix .js.
std::size_t kat_host_program_name(char* buffer, std::size_t capacity);
// Ends the process with the status.
[[noreturn]] void kat_host_exit(int status);
}
