#include "system/program_arguments.h"

#include <windows.h>

#include "system/windows/command_line_words.h"
#include "system/windows/wide_text.h"

namespace kat {

// argv holds the arguments in the ANSI code page, in which a character that it lacks is already
// lost: the command line is read as Windows holds it, in UTF-16, instead.
std::vector<std::string> ProgramArguments(int /*argc*/, char** /*argv*/) {
  std::vector<std::string> arguments;
  for (const std::wstring& argument : CommandLineArguments(GetCommandLineW())) {
    arguments.push_back(Utf8OfWide(argument));
  }
  return arguments;
}

}  // namespace kat
