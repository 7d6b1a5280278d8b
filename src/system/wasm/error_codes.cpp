#include "system/wasm/error_codes.h"

namespace kat {

namespace {

// Linux's error numbers, which the host reports (the module's own C library numbers them
// differently).
constexpr int kNoPermission = 1;    // EPERM
constexpr int kNoSuchFile = 2;      // ENOENT
constexpr int kAccessDenied = 13;   // EACCES
constexpr int kFileTableFull = 23;  // ENFILE
constexpr int kTooManyFiles = 24;   // EMFILE
constexpr int kNoSpace = 28;        // ENOSPC
constexpr int kNameTooLong = 36;    // ENAMETOOLONG

}  // namespace

IoCode IoCodeOfHostError(int error_number) {
  switch (error_number) {
    case kNoSuchFile:
      return kFileNotFound;
    case kNameTooLong:
      return kInvalidFilename;
    case kTooManyFiles:
    case kFileTableFull:
      return kTooManyOpenFiles;
    case kAccessDenied:
    case kNoPermission:
      return kFileAccessDenied;
    case kNoSpace:
      return kDiskFull;
    default:
      return TaggedPlatformError(static_cast<std::uint32_t>(error_number));
  }
}

}  // namespace kat
