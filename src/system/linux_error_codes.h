#pragma once

#include "failure/io_codes.h"

namespace kat {

// The I/O code of a failed read or write by its Linux error number: the numbers that have a code of
// their own (file not found, invalid filename, too many open files, access denied, disk full) as
// that code, a broken pipe (EPIPE) as a closed reader's error, every other one tagged with
// kPlatformErrorTag. The POSIX backend passes errno, the WebAssembly backend the number that its
// host reports (Node's, on Linux).
IoCode IoCodeOfLinuxError(int error_number);

}  // namespace kat
