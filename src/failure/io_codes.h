#pragma once

#include <cstdint>

namespace kat {

// The I/O code that a failed console operation leaves pending. 0 means no failure. It is 64 bits
// wide so that every error number of an operating system (a Windows error is a 32-bit unsigned
// value) can be kept with its tag below without overflow.
using IoCode = std::int64_t;

// The program's own codes.
constexpr IoCode kInputUnusable = 104;        // standard input is missing or closed
constexpr IoCode kOutputUnusable = 105;       // standard output is missing or unidentifiable
constexpr IoCode kInvalidNumericInput = 106;  // a token that is not a number

// The codes that operating-system errors are mapped onto (each backend of system/ says which).
constexpr IoCode kFileNotFound = 2;
constexpr IoCode kInvalidFilename = 3;
constexpr IoCode kTooManyOpenFiles = 4;
constexpr IoCode kFileAccessDenied = 5;
constexpr IoCode kDiskFull = 101;

// Marks an operating-system error number that has no code of its own: it is kept as
// kPlatformErrorTag + the number, so that it cannot be taken for one of the program's own codes
// (100 and above) and is reported with the number itself.
constexpr IoCode kPlatformErrorTag = IoCode{1} << 32;

constexpr IoCode TaggedPlatformError(std::uint32_t error_number) {
  return kPlatformErrorTag + error_number;
}

// Marks, on top of kPlatformErrorTag, an error number that says that the reader of a pipe has
// gone: the forms for scripts end quietly on it, the dialogue reports it with its number.
constexpr IoCode kClosedReaderMark = IoCode{1} << 33;
// The error number within a tagged code: the low 32 bits.
constexpr IoCode kPlatformErrorNumberMask = kPlatformErrorTag - 1;

constexpr IoCode ClosedReaderError(std::uint32_t error_number) {
  return kClosedReaderMark + TaggedPlatformError(error_number);
}

constexpr bool IsClosedReaderError(IoCode code) { return (code & kClosedReaderMark) != 0; }

// The number that the report shows for a code: a tagged error number without its tag and mark,
// any other code as it is.
constexpr IoCode ReportedIoNumber(IoCode code) {
  return code >= kPlatformErrorTag ? code & kPlatformErrorNumberMask : code;
}

}  // namespace kat
