#pragma once

#include <cstdint>

// Marks an operating-system error number that has no I/O code of its own: it is kept in
// PendingIoError as kPlatformErrorTag + the number, so that it cannot be taken for one of the
// program's own codes (100 and above) and is reported with the number itself.
constexpr std::int32_t kPlatformErrorTag = 1 << 16;

// The I/O codes that operating-system errors are mapped onto.
constexpr std::int32_t kFileNotFound = 2;      // ENOENT
constexpr std::int32_t kInvalidFilename = 3;   // ENAMETOOLONG
constexpr std::int32_t kTooManyOpenFiles = 4;  // EMFILE, ENFILE
constexpr std::int32_t kFileAccessDenied = 5;  // EACCES, EPERM
constexpr std::int32_t kDiskFull = 101;        // ENOSPC

// Records a failed read or write in PendingIoError: the errno values that have an I/O code of
// their own (file not found, invalid filename, too many open files, access denied, disk full) as
// that code, every other one tagged with kPlatformErrorTag.
void RecordPlatformError(int error_number);

// The number that the report shows for an I/O code: a tagged error number without its tag, any
// other code as it is.
std::int32_t ReportedIoNumber(std::int32_t code);
