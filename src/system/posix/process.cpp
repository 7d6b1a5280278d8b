#include "system/process.h"

#include <unistd.h>

#include <csignal>

namespace kat {

const std::string_view kPlatformLineEnd = "\n";

// Writing to a pipe whose reader has gone fails with EPIPE instead of killing the process.
void PrepareProcess() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, nullptr);
}

// A Linux terminal shows the bytes as they are.
void ConvertToConsoleCharacters(char* /*text*/, std::size_t /*length*/) {}

void EndProcess(int status) { _exit(status); }

}  // namespace kat
