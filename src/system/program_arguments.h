#pragma once

#include <string>
#include <vector>

namespace kat {

// The program's arguments after its name, each as its UTF-8 bytes, whatever form the platform
// holds them in: the bytes of argv where the platform passes bytes, the command line converted
// from UTF-16 on Windows. Memory that runs out raises std::bad_alloc.
std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace kat
