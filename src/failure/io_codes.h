#pragma once

#include <cstdint>

namespace kat {

// The I/O codes that a failed console operation leaves pending. 0 means no failure.

// The program's own codes.
constexpr std::int32_t kInputUnusable = 104;        // standard input is closed
constexpr std::int32_t kOutputUnusable = 105;       // standard output is closed or unidentifiable
constexpr std::int32_t kInvalidNumericInput = 106;  // a token that is not a number

// The codes that operating-system errors are mapped onto.
constexpr std::int32_t kFileNotFound = 2;      // ENOENT
constexpr std::int32_t kInvalidFilename = 3;   // ENAMETOOLONG
constexpr std::int32_t kTooManyOpenFiles = 4;  // EMFILE, ENFILE
constexpr std::int32_t kFileAccessDenied = 5;  // EACCES, EPERM
constexpr std::int32_t kDiskFull = 101;        // ENOSPC

// Marks an operating-system error number that has no code of its own: it is kept as
// kPlatformErrorTag + the number, so that it cannot be taken for one of the program's own codes
// (100 and above) and is reported with the number itself.
constexpr std::int32_t kPlatformErrorTag = 1 << 16;

// The number that the report shows for a code: a tagged error number without its tag, any other
// code as it is.
constexpr std::int32_t ReportedIoNumber(std::int32_t code) {
  return code >= kPlatformErrorTag ? code - kPlatformErrorTag : code;
}

}  // namespace kat
