#pragma once

namespace kat {

// The last-resort handler of the run: reports the exception now being handled and ends the
// program. A failure object is reported as it is, exhausted memory as the reusable EOutOfMemory,
// and anything else ends the program with run-time error 217. Never returns.
[[noreturn]] void ReportCurrentException();

// Makes std::terminate report the exception that caused it in the same way.
void InstallLastResortHandler();

}  // namespace kat
