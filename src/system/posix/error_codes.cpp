/*
 * Maps errno values to I/O codes; some share one, so EMFILE and ENFILE, the process and system
 * limits, can't be told apart afterwards.
 */
#include "system/posix/error_codes.h"

#include <cerrno>

namespace kat {

IoCode IoCodeOfErrno(int error_number) {
  switch (error_number) {
    case ENOENT:
      return kFileNotFound;
    case ENAMETOOLONG:
      return kInvalidFilename;
    case EMFILE:
    case ENFILE:
      return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
      return kFileAccessDenied;
    case ENOSPC:
      return kDiskFull;
    default:
      return TaggedPlatformError(static_cast<std::uint32_t>(error_number));
  }
}

}  // namespace kat
