#pragma once

#include <string_view>
#include <vector>

namespace kat {

// The exit status for arguments that are not understood.
constexpr int kUsageErrorStatus = 2;

// What the arguments ask for. Without arguments the program runs the dialogue. --help and
// --version are understood only alone and written in full; any other arguments ask for one
// conversion.
enum class Request { Dialogue, Help, Version, Conversion };

struct CommandLine {
  Request request = Request::Dialogue;
  std::vector<std::string_view> arguments;  // every argument, for Conversion
};

CommandLine ReadCommandLine(int argc, const char* const* argv);

// The usage text, each line ended by the platform's line end, as one write statement on
// standard output, checked.
void WriteHelp();

// The version, copyright and licence lines, each ended by the platform's line end, as one write
// statement on standard output, checked.
void WriteVersion();

// One line on standard error: "kat: ", what is wrong, and a pointer to --help.
void ReportUsageError(std::string_view message);

}  // namespace kat
