#pragma once

#include <cstdint>

#include "failure/io_codes.h"

namespace kat {

// The I/O code of a failed read or write by its GetLastError number: 2 to 5 (file not found, path
// not found, too many open files, access denied) keep their codes, a full disk (112, 39) is the
// code of a full disk as everywhere, a pipe whose reader has gone (109, 232, 233) is a closed
// reader's error, and every other number is tagged with kPlatformErrorTag.
IoCode IoCodeOfWindowsError(std::uint32_t error_number);

}  // namespace kat
