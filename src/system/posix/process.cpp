#include "system/process.h"

#include <unistd.h>

#include <csignal>

namespace kat {

// Writing to a pipe whose reader has gone fails with EPIPE instead of killing the process.
void PrepareProcess() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, nullptr);
}

void EndProcess(int status) { _exit(status); }

}  // namespace kat
