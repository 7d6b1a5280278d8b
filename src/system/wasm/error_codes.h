#pragma once

#include "failure/io_codes.h"

namespace kat {

// The I/O code of a failed read or write, from the error number that the host reports: that of the
// operating system it runs on (Linux's under Node on Linux), mapped as the POSIX backend maps
// errno.
IoCode IoCodeOfHostError(int error_number);

}  // namespace kat
