#include "system/program_arguments.h"

namespace kat {

// The platform passes the arguments as the bytes that were given (a process may be started
// without even the program's name).
std::vector<std::string> ProgramArguments(int argc, char** argv) {
  std::vector<std::string> arguments;
  for (int index = 1; index < argc; ++index) arguments.emplace_back(argv[index]);
  return arguments;
}

}  // namespace kat
