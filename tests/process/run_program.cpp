#include "run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace {

void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(what);
}

void MakeOutputChannel(OutputKind kind, int fds[2]) {
  if (kind == OutputKind::Packets) {
    Check(socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, fds) == 0, "socketpair");
  } else {
    Check(pipe2(fds, O_CLOEXEC) == 0, "pipe");
  }
}

// In the child: puts the wanted descriptors in place and runs the program. Never returns.
[[noreturn]] void StartChild(int in_read, int out_write, int err_write, const RunOptions& options) {
  if (options.input_closed) {
    close(0);
  } else {
    dup2(in_read, 0);
  }
  switch (options.output) {
    case OutputKind::Closed:
      close(1);
      break;
    case OutputKind::DevNull:
    case OutputKind::DevFull: {
      const int device = open(options.output == OutputKind::DevNull ? "/dev/null" : "/dev/full", O_WRONLY);
      dup2(device, 1);
      break;
    }
    default:
      dup2(out_write, 1);
  }
  dup2(err_write, 2);
  if (options.address_space_limit > 0) {
    const rlimit limit{static_cast<rlim_t>(options.address_space_limit),
                       static_cast<rlim_t>(options.address_space_limit)};
    setrlimit(RLIMIT_AS, &limit);
  }
  signal(SIGPIPE, SIG_DFL);
  execl(KAT_PROGRAM, KAT_PROGRAM, static_cast<char*>(nullptr));
  _exit(127);
}

// Feeds the input and drains both outputs until the program has closed them.
void Exchange(const std::string& input, int in_write, int out_read, int err_read, bool packets, ProgramRun& run) {
  std::size_t sent = 0;
  if (input.empty() && in_write >= 0) {
    close(in_write);
    in_write = -1;
  }
  char chunk[65536];
  while (out_read >= 0 || err_read >= 0) {
    pollfd fds[3] = {{out_read, POLLIN, 0}, {err_read, POLLIN, 0}, {in_write, POLLOUT, 0}};
    if (poll(fds, 3, -1) < 0) {
      Check(errno == EINTR, "poll");
      continue;
    }
    if (fds[2].revents != 0) {
      const ssize_t n = write(in_write, input.data() + sent, input.size() - sent);
      if (n > 0) sent += static_cast<std::size_t>(n);
      if (n < 0 || sent == input.size()) {
        close(in_write);
        in_write = -1;
      }
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].revents == 0) continue;
      const ssize_t n = read(fds[i].fd, chunk, sizeof chunk);
      if (n <= 0) {
        close(fds[i].fd);
        (i == 0 ? out_read : err_read) = -1;
        continue;
      }
      (i == 0 ? run.out : run.err).append(chunk, static_cast<std::size_t>(n));
      if (i == 0 && packets) run.out_writes.push_back(static_cast<std::size_t>(n));
    }
  }
  if (in_write >= 0) close(in_write);
}

}  // namespace

ProgramRun RunProgram(const std::string& input, const RunOptions& options) {
  signal(SIGPIPE, SIG_IGN);
  int in[2], out[2], err[2];
  Check(pipe2(in, O_CLOEXEC) == 0, "pipe");
  MakeOutputChannel(options.output, out);
  Check(pipe2(err, O_CLOEXEC) == 0, "pipe");
  if (options.output == OutputKind::ReaderGone) {
    close(out[0]);
    out[0] = -1;
  }
  const pid_t child = fork();
  Check(child >= 0, "fork");
  if (child == 0) StartChild(in[0], out[1], err[1], options);
  close(in[0]);
  close(out[1]);
  close(err[1]);
  ProgramRun run;
  Exchange(input, in[1], out[0], err[0], options.output == OutputKind::Packets, run);
  int status = 0;
  while (waitpid(child, &status, 0) < 0) Check(errno == EINTR, "waitpid");
  if (WIFEXITED(status)) run.exit_status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  return run;
}
