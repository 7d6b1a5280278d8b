#include "run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(what);
}

// A pseudo-terminal in raw mode: the program's bytes arrive exactly as written (no CR LF
// translation), and as soon as written. fds[0] is the master side, fds[1] the terminal.
void MakeTerminal(int fds[2]) {
  fds[0] = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  Check(fds[0] >= 0 && grantpt(fds[0]) == 0 && unlockpt(fds[0]) == 0, "posix_openpt");
  char name[64];
  Check(ptsname_r(fds[0], name, sizeof name) == 0, "ptsname_r");
  fds[1] = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  Check(fds[1] >= 0, "open terminal");
  termios mode{};
  Check(tcgetattr(fds[1], &mode) == 0, "tcgetattr");
  cfmakeraw(&mode);
  Check(tcsetattr(fds[1], TCSANOW, &mode) == 0, "tcsetattr");
}

void MakeOutputChannel(OutputKind kind, int fds[2]) {
  if (kind == OutputKind::Packets) {
    Check(socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, fds) == 0, "socketpair");
  } else if (kind == OutputKind::Terminal) {
    MakeTerminal(fds);
  } else if (kind == OutputKind::File) {
    fds[1] = memfd_create("kat-output", MFD_CLOEXEC);
    Check(fds[1] >= 0, "memfd_create");
    fds[0] = fcntl(fds[1], F_DUPFD_CLOEXEC, 0);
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
      const int device =
          open(options.output == OutputKind::DevNull ? "/dev/null" : "/dev/full", O_WRONLY);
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
  if (options.file_size_limit > 0) {
    const rlimit limit{static_cast<rlim_t>(options.file_size_limit),
                       static_cast<rlim_t>(options.file_size_limit)};
    setrlimit(RLIMIT_FSIZE, &limit);
    signal(SIGXFSZ, SIG_IGN);  // a write beyond the limit then fails with EFBIG
  }
  if (!options.preload.empty()) {
    setenv("LD_PRELOAD", options.preload.c_str(), 1);  // NOLINT(concurrency-mt-unsafe): one thread
  }
  signal(SIGPIPE, SIG_DFL);
  signal(SIGINT, SIG_DFL);
  execl(KAT_PROGRAM, KAT_PROGRAM, static_cast<char*>(nullptr));
  _exit(127);
}

// Returns once the program is blocked in a read of its standard input (system call 0 on descriptor
// 0), or has ended. A signal sent then cannot land in the middle of a write-out.
void WaitUntilReadingInput(pid_t child) {
  const std::string path = "/proc/" + std::to_string(child) + "/syscall";
  for (;;) {
    siginfo_t ended{};
    if (waitid(P_PID, child, &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid == child)
      return;
    std::ifstream file(path);
    std::string call;
    if (!std::getline(file, call) || call.rfind("0 0x0 ", 0) == 0) return;
    const timespec pause{0, 1000000};
    nanosleep(&pause, nullptr);
  }
}

// Feeds the input and drains both outputs until the program has closed them. With a signal to
// send, the input stays open (the program waits for more) until the first output has arrived, the
// program waits for input and the signal has been sent.
void Exchange(const std::string& input, int in_write, int out_read, int err_read, bool packets,
              pid_t child, int signal_to_send, ProgramRun& run) {
  std::size_t sent = 0;
  auto finish_input = [&] {
    if (signal_to_send != 0 || in_write < 0) return;
    close(in_write);
    in_write = -1;
  };
  if (input.empty()) finish_input();
  char chunk[65536];
  while (out_read >= 0 || err_read >= 0) {
    const int pending_input = sent < input.size() ? in_write : -1;
    pollfd fds[3] = {{out_read, POLLIN, 0}, {err_read, POLLIN, 0}, {pending_input, POLLOUT, 0}};
    if (poll(fds, 3, -1) < 0) {
      Check(errno == EINTR, "poll");
      continue;
    }
    if (fds[2].revents != 0) {
      const ssize_t n = write(in_write, input.data() + sent, input.size() - sent);
      if (n > 0) sent += static_cast<std::size_t>(n);
      if (n < 0) sent = input.size();
      if (sent == input.size()) finish_input();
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
    if (signal_to_send != 0 && !run.out.empty()) {
      WaitUntilReadingInput(child);
      kill(child, signal_to_send);
      signal_to_send = 0;
      if (sent == input.size()) finish_input();
    }
  }
  if (in_write >= 0) close(in_write);
}

}  // namespace

ProgramRun RunProgram(const std::string& input, const RunOptions& options) {
  signal(SIGPIPE, SIG_IGN);
  int in[2];
  int out[2];
  int err[2];
  Check(pipe2(in, O_CLOEXEC) == 0, "pipe");
  if (!options.input_packets.empty()) {
    close(in[0]);
    close(in[1]);
    Check(socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, in) == 0, "socketpair");
    for (const std::string& packet : options.input_packets) {
      Check(send(in[1], packet.data(), packet.size(), 0) == static_cast<ssize_t>(packet.size()),
            "send");
    }
    shutdown(in[1], SHUT_WR);
  }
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
  const int file = options.output == OutputKind::File ? out[0] : -1;
  Exchange(options.input_packets.empty() ? input : std::string(), in[1], file >= 0 ? -1 : out[0],
           err[0], options.output == OutputKind::Packets, child, options.signal_after_first_output,
           run);
  int status = 0;
  while (waitpid(child, &status, 0) < 0) Check(errno == EINTR, "waitpid");
  if (file >= 0) {
    char chunk[4096];
    for (ssize_t n;
         (n = pread(file, chunk, sizeof chunk, static_cast<off_t>(run.out.size()))) > 0;) {
      run.out.append(chunk, static_cast<std::size_t>(n));
    }
    close(file);
  }
  if (WIFEXITED(status)) run.exit_status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  return run;
}
