/*
 * Turns an errno value into an I/O code and leaves it in PendingIoError, where the next
 * CheckPendingIoError raises it.
 */
#include "console/platform_error.h"

#include <cerrno>
#include <cstdint>

#include "console/pending_io_error.h"
#include "failure/io_codes.h"

namespace kat {

namespace {

std::int32_t IoCodeOf(int error_number) {
  switch (error_number) {
    case ENOENT:
      return kFileNotFound;
    case ENAMETOOLONG:
      return kInvalidFilename;
    // EMFILE is the limit of the process, ENFILE that of the whole system; both give one code.
    case EMFILE:
    case ENFILE:
      return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
      return kFileAccessDenied;
    case ENOSPC:
      return kDiskFull;
    default:
      return kPlatformErrorTag + error_number;
  }
}

}  // namespace

void RecordPlatformError(int error_number) { PendingIoError = IoCodeOf(error_number); }

}  // namespace kat
