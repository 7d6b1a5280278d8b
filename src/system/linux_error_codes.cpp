#include "system/linux_error_codes.h"

namespace kat {

namespace {

// The error numbers with an I/O code of their own. They are Linux's, the same on every CPU that
// the program is built for, and written as numbers: the WebAssembly module's own C library numbers
// its errno constants differently.
struct ErrorCode {
  int error_number;
  IoCode code;
};

constexpr ErrorCode kErrorCodes[] = {
    {2, kFileNotFound},       // ENOENT
    {36, kInvalidFilename},   // ENAMETOOLONG
    {24, kTooManyOpenFiles},  // EMFILE
    {23, kTooManyOpenFiles},  // ENFILE
    {13, kFileAccessDenied},  // EACCES
    {1, kFileAccessDenied},   // EPERM
    {28, kDiskFull},          // ENOSPC
};

// EPIPE: the reading end of the pipe (or socket) written to is closed.
constexpr int kBrokenPipeError = 32;

}  // namespace

IoCode IoCodeOfLinuxError(int error_number) {
  if (error_number == kBrokenPipeError) return ClosedReaderError(kBrokenPipeError);
  for (const ErrorCode& entry : kErrorCodes) {
    if (entry.error_number == error_number) return entry.code;
  }
  return TaggedPlatformError(static_cast<std::uint32_t>(error_number));
}

}  // namespace kat
