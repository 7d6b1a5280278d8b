#pragma once

namespace kat {

// Records a failed read or write in PendingIoError: the errno values that have an I/O code of
// their own (file not found, invalid filename, too many open files, access denied, disk full) as
// that code, every other one tagged with kPlatformErrorTag.
void RecordPlatformError(int error_number);

}  // namespace kat
