#include "system/windows/error_codes.h"

#include <windows.h>

namespace kat {

IoCode IoCodeOfWindowsError(std::uint32_t error_number) {
  switch (error_number) {
    case ERROR_FILE_NOT_FOUND:
      return kFileNotFound;
    case ERROR_PATH_NOT_FOUND:
      return kInvalidFilename;
    case ERROR_TOO_MANY_OPEN_FILES:
      return kTooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
      return kFileAccessDenied;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return kDiskFull;
    // The reader of the pipe has gone: a Windows pipe's write fails with 232 ("the pipe is being
    // closed") or 109 ("the pipe has been ended"), a Linux pipe's under Wine with 233 ("no process
    // is on the other end").
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
    case ERROR_PIPE_NOT_CONNECTED:
      return ClosedReaderError(error_number);
    default:
      return TaggedPlatformError(error_number);
  }
}

}  // namespace kat
