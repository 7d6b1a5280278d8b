#pragma once

#include <cstddef>
#include <string_view>

namespace kat {

// The line end of the texts of the command line (--help, --version, argument messages): the
// platform's own. The dialogue and the reports end their lines with CR LF everywhere.
extern const std::string_view kPlatformLineEnd;

// Prepares the process for the run: a write to a pipe whose reader has gone must fail as a write
// (not end the process), and no failure may stop on a dialog that waits for a click.
void PrepareProcess();

// Converts report text in place to the character set of the console, where it has its own.
void ConvertToConsoleCharacters(char* text, std::size_t length);

// Ends the process at once with the status; nothing else runs. Safe inside a fault handler.
[[noreturn]] void EndProcess(int status);

}  // namespace kat
