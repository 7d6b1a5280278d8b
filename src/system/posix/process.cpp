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

// SIGPIPE, with its default action restored and unblocked, ends the process as it ends a program
// that never ignored it: the shell shows 128 + 13 = 141, a parent sees WIFSIGNALED. The _exit
// after it, with the shell's number, is reached only if something outside keeps the signal back.
void EndProcessByBrokenPipe() {
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  sigaction(SIGPIPE, &default_action, nullptr);
  sigset_t broken_pipe;
  sigemptyset(&broken_pipe);
  sigaddset(&broken_pipe, SIGPIPE);
  sigprocmask(SIG_UNBLOCK, &broken_pipe, nullptr);
  raise(SIGPIPE);
  constexpr int kShellSignalStatusBase = 128;
  _exit(kShellSignalStatusBase + SIGPIPE);
}

}  // namespace kat
