#include "run_program.h"

#include <fcntl.h>
#include <link.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace kat {

namespace {

using Clock = std::chrono::steady_clock;

// The file name suffix of a WebAssembly program's script, and of a script that Node runs before it.
constexpr std::string_view kNodeScriptSuffix = ".js";

void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(what);
}

void CloseIfOpen(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// The two ends of a channel: the runner's, and the program's (-1 where there is none).
struct Ends {
  int runner = -1;
  int program = -1;
};

// The reading end for the runner, the writing end for the program.
Ends MakePipe() {
  int fds[2];
  Check(pipe2(fds, O_CLOEXEC) == 0, "pipe");
  return {fds[0], fds[1]};
}

Ends MakePacketSocket() {
  int fds[2];
  Check(socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, fds) == 0, "socketpair");
  return {fds[0], fds[1]};
}

// A pseudo-terminal in raw mode: the program's bytes arrive exactly as written (no CR LF
// translation), and as soon as written.
Ends MakeTerminal() {
  const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  Check(master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0, "posix_openpt");
  char name[64];
  Check(ptsname_r(master, name, sizeof name) == 0, "ptsname_r");
  const int terminal = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  Check(terminal >= 0, "open terminal");
  termios mode{};
  Check(tcgetattr(terminal, &mode) == 0, "tcgetattr");
  cfmakeraw(&mode);
  Check(tcsetattr(terminal, TCSANOW, &mode) == 0, "tcsetattr");
  return {master, terminal};
}

Ends OpenDevice(const char* path) {
  const int device = open(path, O_WRONLY | O_CLOEXEC);
  Check(device >= 0, path);
  return {-1, device};
}

Ends MakeOutput(OutputKind kind) {
  switch (kind) {
    case OutputKind::Pipe:
    case OutputKind::FirstLineRead:
      return MakePipe();
    case OutputKind::Packets:
      return MakePacketSocket();
    case OutputKind::DevNull:
      return OpenDevice("/dev/null");
    case OutputKind::DevFull:
      return OpenDevice("/dev/full");
    case OutputKind::Closed:
      return {};
    case OutputKind::ReaderGone: {
      Ends pipe = MakePipe();
      CloseIfOpen(pipe.runner);
      return pipe;
    }
    case OutputKind::Terminal:
      return MakeTerminal();
    case OutputKind::File: {
      const int file = memfd_create("kat-output", MFD_CLOEXEC);
      Check(file >= 0, "memfd_create");
      return {fcntl(file, F_DUPFD_CLOEXEC, 0), file};
    }
  }
  throw std::logic_error("output kind");
}

// A pipe that the runner writes without blocking, or a packet socket that already holds all of
// the input and its end, or nothing.
Ends MakeInput(const RunOptions& options) {
  if (options.input_closed) return {};
  if (options.input_packets.empty()) {
    int fds[2];
    Check(pipe2(fds, O_CLOEXEC) == 0 && fcntl(fds[1], F_SETFL, O_NONBLOCK) == 0, "pipe");
    return {fds[1], fds[0]};
  }
  Ends socket = MakePacketSocket();
  for (const std::string& packet : options.input_packets) {
    Check(
        send(socket.runner, packet.data(), packet.size(), 0) == static_cast<ssize_t>(packet.size()),
        "send");
  }
  CloseIfOpen(socket.runner);
  return socket;
}

// Both ends again, for standard input on the terminal of standard output.
Ends Duplicate(const Ends& ends) {
  return {fcntl(ends.runner, F_DUPFD_CLOEXEC, 0), fcntl(ends.program, F_DUPFD_CLOEXEC, 0)};
}

void PlaceAs(int fd, int target) {
  if (fd < 0) {
    close(target);
  } else {
    dup2(fd, target);
  }
}

void Limit(int resource, long bytes) {
  if (bytes <= 0) return;
  const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
  setrlimit(resource, &limit);
}

// The file of a program: the built one, or the one that the environment variable names. The
// launcher of a Windows kat.exe lies beside it.
std::string NamedOrBuilt(const char* variable, const char* built) {
  const char* named = std::getenv(variable);
  return named != nullptr && *named != '\0' ? named : built;
}

std::string ProgramFile(Program program) {
  std::string kat = NamedOrBuilt("KAT_PROGRAM", KAT_BUILT_PROGRAM);
  switch (program) {
    case Program::Kat:
      return kat;
    case Program::FaultProgram:
      return NamedOrBuilt("KAT_FAULT_PROGRAM", KAT_BUILT_FAULT_PROGRAM);
    case Program::HandleLauncher:
      return kat.substr(0, kat.rfind('/') + 1) + "kat_handle_launcher.exe";
  }
  return kat;
}

// The command that starts the program: the built program, or the one that KAT_PROGRAM (for the
// fault program KAT_FAULT_PROGRAM) names, behind the words of KAT_PROGRAM_LAUNCHER (separated by
// spaces) when it is set. So the tests of this machine can run a program built for another
// processor or system under its emulator, for example with KAT_PROGRAM=build-aarch64/kat
// KAT_PROGRAM_LAUNCHER=qemu-aarch64, or KAT_PROGRAM=build-windows-x64/kat.exe
// KAT_PROGRAM_LAUNCHER="$(cat build-windows-x64/wine_launcher)" (Wine with the build's loader).
std::vector<std::string> ProgramCommand(Program program) {
  std::vector<std::string> command;
  const char* launcher = std::getenv("KAT_PROGRAM_LAUNCHER");
  for (std::string_view words = launcher != nullptr ? launcher : ""; !words.empty();) {
    const std::size_t end = std::min(words.find(' '), words.size());
    if (end > 0) command.emplace_back(words.substr(0, end));
    words.remove_prefix(std::min(end + 1, words.size()));
  }
  command.emplace_back(ProgramFile(program));
  return command;
}

// In the child: puts the descriptors in place and runs the command. Never returns.
[[noreturn]] void StartProgram(Ends in, Ends out, Ends err, const RunOptions& options,
                               const std::vector<std::string>& command) {
  PlaceAs(in.program, 0);
  PlaceAs(out.program, 1);
  PlaceAs(err.program, 2);
  Limit(RLIMIT_AS, options.address_space_limit);
  Limit(RLIMIT_FSIZE, options.file_size_limit);
  if (options.file_size_limit > 0) signal(SIGXFSZ, SIG_IGN);  // a write beyond it fails with EFBIG
  // NOLINTBEGIN(concurrency-mt-unsafe): the child has one thread
  // Wine reads the arguments in the locale's character set: UTF-8, whatever the tests' own locale.
  if (ProgramIsForWindows()) setenv("LC_ALL", "C.UTF-8", 1);
  if (options.preload.ends_with(kNodeScriptSuffix)) {
    setenv("NODE_OPTIONS", ("--require " + options.preload).c_str(), 1);
  } else if (!options.preload.empty()) {
    setenv("LD_PRELOAD", options.preload.c_str(), 1);
  }
  // NOLINTEND(concurrency-mt-unsafe)
  for (const std::string& variable : options.environment) {
    const std::size_t equals = variable.find('=');
    // NOLINTNEXTLINE(concurrency-mt-unsafe): the child has one thread
    setenv(variable.substr(0, equals).c_str(), variable.substr(equals + 1).c_str(), 1);
  }
  signal(SIGPIPE, SIG_DFL);
  signal(SIGINT, SIG_DFL);
  std::vector<char*> arguments;
  for (const std::vector<std::string>* words : {&command, &options.arguments}) {
    for (const std::string& word : *words) arguments.push_back(const_cast<char*>(word.c_str()));
  }
  arguments.push_back(nullptr);
  // A launcher named without a directory is looked up on PATH.
  execvp(arguments[0], arguments.data());
  _exit(127);
}

// Reads what has arrived on `fd` onto `text`, or closes `fd` at its end. Returns the bytes read.
std::size_t ReadArrived(int& fd, std::string& text) {
  char chunk[65536];
  const ssize_t n = read(fd, chunk, sizeof chunk);
  if (n <= 0) {
    CloseIfOpen(fd);
    return 0;
  }
  text.append(chunk, static_cast<std::size_t>(n));
  return static_cast<std::size_t>(n);
}

// About one start in 1,500 of Wine's 64-bit loader fails in Wine itself, before the program runs,
// and Wine says so on standard error through its error channel for virtual memory, which
// tools/wine_run.sh leaves on ("err:virtual:virtual_alloc_first_teb wine: failed to map the shared
// user data: c0000018"). Behind a launcher such a run is started again, a bounded number of times;
// every other run, a silent exit included, is returned as it is.
constexpr int kLauncherStartAttempts = 3;
constexpr const char* kStartedAgainNote =
    "note: Wine's loader failed before the program started; again\n";
constexpr std::string_view kWineLoaderFailure = "failed to map the shared user data";

bool WineLoaderFailed(const ProgramRun& run) {
  return run.err.find(kWineLoaderFailure) != std::string::npos;
}

}  // namespace

ProgramSession::ProgramSession(const RunOptions& options)
    : options_(options),
      deadline_(Clock::now() + options.time_limit),
      packets_(options.output == OutputKind::Packets) {
  signal(SIGPIPE, SIG_IGN);
  Start();
}

void ProgramSession::Start() {
  ++starts_;
  const Ends out = MakeOutput(options_.output);
  const Ends in = options_.input_on_terminal ? Duplicate(out) : MakeInput(options_);
  const Ends err = options_.error_closed ? Ends{} : MakePipe();
  const std::vector<std::string> command = ProgramCommand(options_.program);
  child_ = fork();
  Check(child_ >= 0, "fork");
  if (child_ == 0) StartProgram(in, out, err, options_, command);
  for (int end : {in.program, out.program, err.program}) CloseIfOpen(end);
  in_ = in.runner;
  (options_.output == OutputKind::File ? file_ : out_) = out.runner;
  err_ = err.runner;
}

// A start that Wine's loader failed shows nothing on standard output before its outputs end, and
// Wine's line on standard error. Behind a launcher it is made again, with all the input given so
// far, up to kLauncherStartAttempts starts in all; any other end is left as it is.
bool ProgramSession::StartedAgainAfterLoaderFailure() {
  if (!ProgramHasLauncher() || starts_ >= kLauncherStartAttempts || !run_.out.empty()) {
    return false;
  }
  while ((out_ >= 0 || err_ >= 0) && run_.out.empty() && Step()) {
  }
  if (!run_.out.empty() || !WineLoaderFailed(run_)) return false;
  std::fputs(kStartedAgainNote, stderr);
  for (int* fd : {&in_, &out_, &err_, &file_}) CloseIfOpen(*fd);
  Wait();
  run_ = {};
  shown_ = 0;
  Start();
  pending_ = typed_;
  return true;
}

// Adds the bytes to the input still to be written.
void ProgramSession::Queue(std::string_view bytes) {
  const std::size_t unwritten = pending_.size() + bytes.size();
  typed_ += bytes;
  pending_ = std::string_view{typed_}.substr(typed_.size() - unwritten);
}

ProgramSession::~ProgramSession() {
  if (child_ > 0) {  // never kill(-1, ...): that would signal every process of the user
    kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
  }
  for (int* fd : {&in_, &out_, &err_, &file_}) CloseIfOpen(*fd);
}

namespace {

// What a terminal shows of the program's bytes. Wine's console, which stands between a Windows
// program and a terminal, draws the screen with escape sequences of its own: it hides the cursor
// around every write, and draws a blank at the end of a write as an erase to the end of the line
// and a step of the cursor. The text shown is the program's.
std::string Shown(std::string text) {
  if (!ProgramIsForWindows()) return text;
  struct Drawing {
    std::string_view escapes;
    std::string_view shown;
  };
  for (const Drawing& drawing :
       {Drawing{"\x1B[?25l", ""}, Drawing{"\x1B[?25h", ""}, Drawing{"\x1B[K\x1B[1C", " "}}) {
    for (std::size_t at = text.find(drawing.escapes); at != std::string::npos;
         at = text.find(drawing.escapes, at + drawing.shown.size())) {
      text.replace(at, drawing.escapes.size(), drawing.shown);
    }
  }
  return text;
}

}  // namespace

std::string ProgramSession::ReadScreen(std::string_view expected) {
  const std::size_t start = shown_;
  do {
    while (out_ >= 0 && Shown(run_.out.substr(start)).size() < expected.size() && Step()) {
    }
  } while (out_ < 0 && StartedAgainAfterLoaderFailure());
  shown_ = run_.out.size();
  return Shown(run_.out.substr(start));
}

void ProgramSession::Type(std::string_view bytes) {
  Queue(bytes);
  do {
    while (in_ >= 0 && !pending_.empty() && Step()) {
    }
  } while (in_ < 0 && StartedAgainAfterLoaderFailure());
  Check(in_ >= 0 && pending_.empty(), "the program does not take its input");
}

void ProgramSession::Signal(int signal) {
  Check(child_ > 0, "the session has finished");  // kill(-1, ...) would reach every process
  WaitUntilReadingInput();
  kill(child_, signal);
}

ProgramRun ProgramSession::Finish(std::string_view input) {
  Check(child_ > 0, "the session has finished");
  Queue(input);
  bool in_time = true;
  while (in_time && (out_ >= 0 || err_ >= 0)) {
    if (pending_.empty()) CloseIfOpen(in_);
    in_time = Step();
  }
  CloseIfOpen(in_);
  if (!in_time) {
    kill(child_, SIGKILL);
    run_.timed_out = true;
  }
  Wait();
  char chunk[4096];
  for (ssize_t n; file_ >= 0 && (n = pread(file_, chunk, sizeof chunk,
                                           static_cast<off_t>(run_.out.size()))) > 0;) {
    run_.out.append(chunk, static_cast<std::size_t>(n));
  }
  return std::move(run_);
}

// Waits until the input can take more or output has arrived, and moves the bytes. Returns false
// once the time limit has passed.
bool ProgramSession::Step() {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline_ - Clock::now());
  if (left.count() <= 0) return false;
  pollfd fds[3] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}, {pending_.empty() ? -1 : in_, POLLOUT, 0}};
  if (poll(fds, 3, static_cast<int>(left.count())) < 0) {
    Check(errno == EINTR, "poll");
    return true;
  }
  if (fds[2].revents != 0) WriteInput();
  if (fds[0].revents != 0) {
    const std::size_t n = ReadArrived(out_, run_.out);
    if (packets_ && n > 0) run_.out_writes.push_back(n);
    if (options_.output == OutputKind::FirstLineRead) KeepFirstLineOnly();
  }
  if (fds[1].revents != 0) ReadArrived(err_, run_.err);
  return true;
}

// Once the first line end has arrived: drops what came after it and closes the reading end.
void ProgramSession::KeepFirstLineOnly() {
  const std::size_t line_end = run_.out.find('\n');
  if (line_end == std::string::npos) return;
  run_.out.resize(line_end + 1);
  CloseIfOpen(out_);
}

void ProgramSession::WriteInput() {
  const ssize_t n = write(in_, pending_.data(), pending_.size());
  if (n >= 0) {
    pending_.remove_prefix(static_cast<std::size_t>(n));
  } else if (errno != EAGAIN && errno != EINTR) {
    // A program that has ended, or closed its input, takes no more.
    CloseIfOpen(in_);
    pending_ = {};
  }
}

// Returns once the program is blocked in a read of its standard input, has ended, or the time has
// run out. /proc/PID/syscall starts with the number of the system call in progress and its first
// argument in hexadecimal: the number of read(2) is the runner's own CPU's (a program under
// qemu-user reads through the emulator, a process of this CPU).
void ProgramSession::WaitUntilReadingInput() const {
  const std::string path = "/proc/" + std::to_string(child_) + "/syscall";
  const std::string read_of_input = std::to_string(SYS_read) + " 0x0 ";
  while (Clock::now() < deadline_) {
    siginfo_t ended{};
    if (waitid(P_PID, child_, &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid == child_)
      return;
    std::ifstream file(path);
    std::string call;
    if (!std::getline(file, call) || call.starts_with(read_of_input)) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void ProgramSession::Wait() {
  int status = 0;
  while (waitpid(child_, &status, 0) < 0) Check(errno == EINTR, "waitpid");
  child_ = -1;
  if (WIFEXITED(status)) run_.exit_status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run_.signal = WTERMSIG(status);
}

ProgramRun RunProgram(std::string_view input, const RunOptions& options) {
  ProgramRun run = ProgramSession(options).Finish(input);
  for (int attempt = 1;
       attempt < kLauncherStartAttempts && ProgramHasLauncher() && WineLoaderFailed(run);
       ++attempt) {
    std::fputs(kStartedAgainNote, stderr);
    run = ProgramSession(options).Finish(input);
  }
  return run;
}

bool ProgramHasLauncher() {
  const char* launcher = std::getenv("KAT_PROGRAM_LAUNCHER");
  return launcher != nullptr && *launcher != '\0';
}

namespace {

// Whether the file is an ELF program of this machine that names a dynamic loader (the part that
// applies LD_PRELOAD): a statically linked program, such as the release build's, has none.
bool NamesDynamicLoader(const std::string& file) {
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  ElfW(Ehdr) header{};
  bool found = false;
  if (pread(fd, &header, sizeof header, 0) == sizeof header &&
      std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0) {
    for (std::size_t i = 0; i < header.e_phnum && !found; ++i) {
      ElfW(Phdr) segment{};
      const auto offset = static_cast<off_t>(header.e_phoff + i * header.e_phentsize);
      found = pread(fd, &segment, sizeof segment, offset) == sizeof segment &&
              segment.p_type == PT_INTERP;
    }
  }
  close(fd);
  return found;
}

// Whether the bytes are UTF-8 text: each character in its shortest form, no surrogate, at most
// U+10FFFF.
bool IsUtf8(const std::string& text) {
  constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    if (lead < 0x80) {
      length = 1;
    } else if (lead >= 0xC2 && lead < 0xF5) {
      length = lead < 0xE0 ? 2 : (lead < 0xF0 ? 3 : 4);
    }
    if (length == 0 || text.size() - at < length) return false;
    char32_t code = length == 1 ? lead : lead & (0x7FU >> length);
    for (std::size_t next = at + 1; next < at + length; ++next) {
      const auto byte = static_cast<unsigned char>(text[next]);
      if ((byte & 0xC0U) != 0x80U) return false;
      code = code << 6U | (byte & 0x3FU);
    }
    if (code < kShortest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
      return false;
    at += length;
  }
  return true;
}

}  // namespace

bool ProgramTakesPreload() {
  return !ProgramHasLauncher() && NamesDynamicLoader(ProgramFile(Program::Kat));
}

bool ProgramIsForWindows() { return ProgramFile(Program::Kat).ends_with(".exe"); }

bool ArgumentsArriveAsGiven(const std::vector<std::string>& arguments) {
  const bool through_text = ProgramIsForWindows() || ProgramRunsUnderNode();
  return !through_text || std::ranges::all_of(arguments, IsUtf8);
}

bool ProgramRunsUnderNode() { return ProgramFile(Program::Kat).ends_with(kNodeScriptSuffix); }

std::string ProgramModuleName(Program program) {
  const std::string file = ProgramFile(program);
  std::string name = file.substr(file.rfind('/') + 1);
  if (name.ends_with(kNodeScriptSuffix)) name.resize(name.size() - kNodeScriptSuffix.size());
  return name;
}

std::string PlatformLineEnd() { return ProgramIsForWindows() ? "\r\n" : "\n"; }

std::vector<std::string> ArgumentFormArguments(const std::vector<std::string>& options,
                                               const std::string& source,
                                               const std::string& numbers,
                                               const std::string& target) {
  std::vector<std::string> arguments = options;
  arguments.push_back(source);
  for (std::size_t start = 0; start < numbers.size();) {
    const std::size_t end = std::min(numbers.find(' ', start), numbers.size());
    arguments.push_back(numbers.substr(start, end - start));
    start = end + 1;
  }
  arguments.push_back(target);
  return arguments;
}

std::string PlatformLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + PlatformLineEnd();
  return text;
}

}  // namespace kat
