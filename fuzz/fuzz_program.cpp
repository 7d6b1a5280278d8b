// Fuzz target: the whole program, run as a process on arbitrary standard input.
//
// The built program is started once per input with its standard input, output and error on pipes.
// Checks:
// - it ends by itself within the time limit, never by a signal;
// - exit status 0: nothing on standard error, and standard output runs from the first prompt to
//   the closing prompt;
// - exit status 1: standard error holds exactly one well-formed report of a failure that a
//   dialogue on a pipe can meet, and standard output begins with the first prompt.
//
// The program is not instrumented for this process, so the fuzzer learns what an input did from
// the outcome instead: the exit status, the failure class and the shape of the result line feed
// libFuzzer's extra counters, and an input with a new outcome joins the corpus.

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <regex>
#include <string>
#include <string_view>

#include "fuzz_support.h"

namespace {

constexpr int kTimeLimitMilliseconds = 10000;
constexpr std::string_view kFirstPrompt = "Podaj pierwotna jednostke kata (rad/g/st)\r\n";
constexpr std::string_view kClosingPrompt = "*Nacisnij Enter, aby wyjsc z programu*";
constexpr std::string_view kResultLabel = "Wartosc kata: ";

struct Outcome {
  std::string out;
  std::string err;
  int exit_status = -1;
  int signal = 0;
  bool timed_out = false;
};

long long NowMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

class Pipe {
 public:
  Pipe() {
    if (pipe2(ends_.data(), O_CLOEXEC) != 0) Finding("pipe2 failed");
  }
  ~Pipe() {
    CloseRead();
    CloseWrite();
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;

  int Read() const { return ends_[0]; }
  int Write() const { return ends_[1]; }
  void CloseRead() { Close(ends_[0]); }
  void CloseWrite() { Close(ends_[1]); }

 private:
  static void Close(int& end) {
    if (end >= 0) close(end);
    end = -1;
  }
  std::array<int, 2> ends_{-1, -1};
};

// Starts the program on the input and collects what it writes until it ends or runs out of time.
Outcome RunProgram(std::string_view input) {
  Pipe in;
  Pipe out;
  Pipe err;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in.Read(), 0);
  posix_spawn_file_actions_adddup2(&actions, out.Write(), 1);
  posix_spawn_file_actions_adddup2(&actions, err.Write(), 2);
  char program[] = KAT_PROGRAM;
  char* arguments[] = {program, nullptr};
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program, &actions, nullptr, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) Finding("cannot start %s", program);
  in.CloseRead();
  out.CloseWrite();
  err.CloseWrite();
  if (input.empty()) in.CloseWrite();

  Outcome outcome;
  std::size_t sent = 0;
  const long long deadline = NowMilliseconds() + kTimeLimitMilliseconds;
  while (out.Read() >= 0 || err.Read() >= 0) {
    const long long left = deadline - NowMilliseconds();
    if (left <= 0) {
      outcome.timed_out = true;
      kill(child, SIGKILL);
      break;
    }
    pollfd fds[3] = {{out.Read(), POLLIN, 0}, {err.Read(), POLLIN, 0}, {in.Write(), POLLOUT, 0}};
    if (poll(fds, 3, static_cast<int>(left)) < 0) {
      if (errno != EINTR) Finding("poll failed");
      continue;
    }
    if (fds[2].revents != 0) {
      const ssize_t n = write(in.Write(), input.data() + sent, input.size() - sent);
      if (n > 0) sent += static_cast<std::size_t>(n);
      // A program that has ended, or stopped reading, no longer takes the rest.
      if (n < 0 || sent == input.size()) in.CloseWrite();
    }
    char chunk[4096];
    for (int i = 0; i < 2; ++i) {
      if (fds[i].revents == 0) continue;
      const ssize_t n = read(fds[i].fd, chunk, sizeof chunk);
      if (n <= 0) {
        (i == 0 ? out : err).CloseRead();
      } else {
        (i == 0 ? outcome.out : outcome.err).append(chunk, static_cast<std::size_t>(n));
      }
    }
  }
  in.CloseWrite();
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) Finding("waitpid failed");
  }
  if (WIFEXITED(status)) outcome.exit_status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
  return outcome;
}

// The failures that a dialogue on pipes can end with, and their messages.
bool IsExpectedFailure(std::string_view class_name, std::string_view message) {
  struct KnownFailure {
    std::string_view class_name;
    std::string_view message;
  };
  constexpr KnownFailure kKnown[] = {
      {"EInOutError", "Invalid numeric input"},
      {"EOverflow", "Floating point overflow"},
      {"EInvalidOp", "Invalid floating point operation"},
  };
  return std::ranges::any_of(kKnown, [&](const KnownFailure& known) {
    return known.class_name == class_name && known.message == message;
  });
}

// The outcome as a short key: exit status, failure class, and the result line with every digit
// shown as 'd' (so that a new layout counts as new, a new value does not).
std::string OutcomeKey(const Outcome& outcome, const std::string& failure_class) {
  std::string key = std::to_string(outcome.exit_status) + "|" + failure_class + "|";
  const std::size_t label = outcome.out.find(kResultLabel);
  if (label != std::string::npos) {
    const std::size_t start = label + kResultLabel.size();
    const std::size_t end = outcome.out.find('\r', start);
    std::string line = outcome.out.substr(start, std::min<std::size_t>(end - start, 96));
    for (char& byte : line) {
      if (byte >= '0' && byte <= '9') byte = 'd';
    }
    key += line;
  } else {
    key += "no result line, " + std::to_string(outcome.out.size() / 16) + " output blocks";
  }
  return key;
}

// Counters that libFuzzer reads as coverage (a section it looks for by name).
__attribute__((used, section("__libfuzzer_extra_counters"))) std::uint8_t outcome_counters[4096];

void CountOutcome(const std::string& key) {
  std::uint8_t& counter = outcome_counters[std::hash<std::string>{}(key) % sizeof outcome_counters];
  if (counter < 255) ++counter;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool kPipeSignalIgnored = [] {
    signal(SIGPIPE, SIG_IGN);
    return true;
  }();
  (void)kPipeSignalIgnored;

  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const Outcome outcome = RunProgram(input);
  const std::string shown_input = Quoted(input.substr(0, 512));
  if (outcome.timed_out) {
    Finding("the program did not end within %d ms on the input %s", kTimeLimitMilliseconds,
            shown_input.c_str());
  }
  if (outcome.signal != 0) {
    Finding("the program ended by signal %d on the input %s; standard error: %s", outcome.signal,
            shown_input.c_str(), Quoted(outcome.err).c_str());
  }
  const bool starts_with_prompt = outcome.out.starts_with(kFirstPrompt);

  std::string failure_class;
  if (outcome.exit_status == 0) {
    if (!outcome.err.empty()) {
      Finding("status 0 with %s on standard error, input %s", Quoted(outcome.err).c_str(),
              shown_input.c_str());
    }
    if (!starts_with_prompt || !outcome.out.ends_with(kClosingPrompt)) {
      Finding("status 0 with the output %s, input %s", Quoted(outcome.out).c_str(),
              shown_input.c_str());
    }
  } else if (outcome.exit_status == 1) {
    static const std::regex kReport(
        R"(Exception ([A-Za-z]+) in module kat at [0-9A-F]{8}\.\r\n([^\r\n]*)\.\r\n\r\n)");
    std::smatch match;
    if (!std::regex_match(outcome.err, match, kReport)) {
      Finding("status 1 with the report %s, input %s", Quoted(outcome.err).c_str(),
              shown_input.c_str());
    }
    failure_class = match[1];
    if (!IsExpectedFailure(failure_class, match[2].str())) {
      Finding("the report %s, input %s", Quoted(outcome.err).c_str(), shown_input.c_str());
    }
    if (!starts_with_prompt) {
      Finding("status 1 with the output %s, input %s", Quoted(outcome.out).c_str(),
              shown_input.c_str());
    }
  } else {
    Finding("exit status %d, standard error %s, input %s", outcome.exit_status,
            Quoted(outcome.err).c_str(), shown_input.c_str());
  }
  CountOutcome(OutcomeKey(outcome, failure_class));
  return 0;
}
