/*
 * Translates a Windows error number into an I/O code with one switch, keeping no state.
 */
#include "system/windows/error_codes.h"

#include <windows.h>

namespace kat {

IoCode IoCodeOfWindowsError(std::uint32_t error_number) {
  switch (error_number) {
    case ERROR_FILE_NOT_FOUND:
      return kFileNotFound;
    // A missing directory counts as an invalid file name, not as a missing file.
    case ERROR_PATH_NOT_FOUND:
      return kInvalidFilename;
    case ERROR_TOO_MANY_OPEN_FILES:
      return kTooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
      return kFileAccessDenied;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return kDiskFull;
    default:
      return TaggedPlatformError(error_number);
  }
}

}  // namespace kat
