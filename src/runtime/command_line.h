#pragma once

#include <string_view>

namespace kat {

// The exit status for an argument that is not understood.
constexpr int kUsageErrorStatus = 2;

// What the arguments ask for. Without arguments the program runs the dialogue; it knows exactly
// two arguments, each only alone and written in full: --help and --version.
enum class Request { Dialogue, Help, Version, NotUnderstood };

struct CommandLine {
  Request request = Request::Dialogue;
  std::string_view not_understood;  // the first argument not understood, for NotUnderstood
};

CommandLine ReadCommandLine(int argc, const char* const* argv);

// The usage text, each line ended by the platform's line end, as one write statement on
// standard output, checked.
void WriteHelp();

// The version, copyright and licence lines, each ended by the platform's line end, as one write
// statement on standard output, checked.
void WriteVersion();

// One line on standard error that names the argument and points to --help.
void ReportNotUnderstood(std::string_view argument);

}  // namespace kat
