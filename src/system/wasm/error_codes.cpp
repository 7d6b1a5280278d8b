#include "system/wasm/error_codes.h"

namespace kat {

namespace {

// The error numbers with an I/O code of their own, as the POSIX backend maps errno. They are
// Linux's, which the host reports (the module's own C library numbers them differently).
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

}  // namespace

IoCode IoCodeOfHostError(int error_number) {
  for (const ErrorCode& entry : kErrorCodes) {
    if (entry.error_number == error_number) return entry.code;
  }
  return TaggedPlatformError(static_cast<std::uint32_t>(error_number));
}

}  // namespace kat
