#pragma once

#include <string_view>

namespace kat {

// The texts of the command line end their lines with the platform's own line end (LF, or CR LF on
// Windows), unlike the dialogue, whose lines end with CR LF everywhere.

// Ends the write statement on standard output with the platform's line end.
void EndPlatformLine();

// Writes the text as one write statement on standard output, each "\n" in it as the platform's
// line end.
void WritePlatformLines(std::string_view text);

// One line on standard error, ended by the platform's line end, written at once and not examined:
// a message for which there is no other place to report a failure.
void WriteErrorLine(std::string_view text);

}  // namespace kat
