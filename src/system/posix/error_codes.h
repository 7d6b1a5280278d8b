#pragma once

#include "failure/io_codes.h"

namespace kat {

// The I/O code of a failed read or write: the errno values that have a code of their own (file
// not found, invalid filename, too many open files, access denied, disk full) as that code, every
// other one tagged with kPlatformErrorTag.
IoCode IoCodeOfErrno(int error_number);

}  // namespace kat
