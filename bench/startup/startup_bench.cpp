// Whole-process start-up benchmark: runs the program and a yardstick program in alternation, each
// on a whole dialogue (4 answers on a pipe), and prints the median wall time and the median peak
// memory of both and their ratios.
//
//   startup_bench PROGRAM YARDSTICK [RUNS]
//
// Wall time: from just before fork() to just after the child has been reaped, the program started
// directly. Peak memory: the maximum resident set size as /usr/bin/time -f %M reports it, from
// separate runs under /usr/bin/time (whose own start would blur the wall time), after all the
// timed runs.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kDialogue = "rad\n1.5\nst\n\n";
constexpr const char* kTimeProgram = "/usr/bin/time";
constexpr int kDefaultRuns = 300;
constexpr int kWarmUpRuns = 20;

void Require(bool ok, const char* what) {
  if (ok) return;
  std::perror(what);
  std::exit(2);
}

double NowMicroseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

// Runs the command with the dialogue waiting in a pipe on standard input, standard output to a
// pipe that is drained after the end (the whole output fits in it) and standard error to
// /dev/null, in an empty environment. Returns the wall time in microseconds.
double Run(const std::vector<const char*>& command) {
  int input[2];
  int output[2];
  Require(pipe2(input, O_CLOEXEC) == 0 && pipe2(output, O_CLOEXEC) == 0, "pipe2");
  Require(
      write(input[1], kDialogue.data(), kDialogue.size()) == static_cast<ssize_t>(kDialogue.size()),
      "write");
  close(input[1]);

  const double start = NowMicroseconds();
  const pid_t child = fork();
  Require(child >= 0, "fork");
  if (child == 0) {
    dup2(input[0], 0);
    dup2(output[1], 1);
    dup2(open("/dev/null", O_WRONLY), 2);
    std::vector<char*> arguments;
    arguments.reserve(command.size() + 1);
    for (const char* argument : command) arguments.push_back(const_cast<char*>(argument));
    arguments.push_back(nullptr);
    char* environment[] = {nullptr};
    execve(command[0], arguments.data(), environment);
    _exit(127);
  }
  int status = 0;
  Require(waitpid(child, &status, 0) == child, "waitpid");
  const double end = NowMicroseconds();

  close(input[0]);
  close(output[1]);
  char drain[4096];
  while (read(output[0], drain, sizeof drain) > 0) {
  }
  close(output[0]);
  Require(WIFEXITED(status) && WEXITSTATUS(status) == 0, command[0]);
  return end - start;
}

// The peak resident memory in KiB of one run, as /usr/bin/time -f %M reports it.
long PeakMemory(const char* program, const std::string& report) {
  Run({kTimeProgram, "-f", "%M", "-o", report.c_str(), program});
  std::FILE* file = std::fopen(report.c_str(), "r");
  Require(file != nullptr, report.c_str());
  char line[64] = {};
  const bool read = std::fgets(line, sizeof line, file) != nullptr;
  std::fclose(file);
  char* end = nullptr;
  const long kib = std::strtol(line, &end, 10);
  Require(read && end != line, "read peak memory");
  return kib;
}

template <typename Value>
Value Median(std::vector<Value> values) {
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

struct Figures {
  std::vector<double> times;
  std::vector<long> memory;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s PROGRAM YARDSTICK [RUNS]\n", argv[0]);
    return 2;
  }
  const char* const programs[2] = {argv[1], argv[2]};
  const int runs = argc > 3 ? static_cast<int>(std::strtol(argv[3], nullptr, 10)) : kDefaultRuns;
  char report_template[] = "/tmp/startup-bench-XXXXXX";
  const int report_descriptor = mkstemp(report_template);
  Require(report_descriptor >= 0, "mkstemp");
  close(report_descriptor);
  const std::string report = report_template;

  for (int i = 0; i < kWarmUpRuns; ++i) {
    for (const char* program : programs) Run({program});
  }
  // The timed runs alternate with nothing in between, so that each program follows the other: a
  // run under /usr/bin/time just before a timed run slows that run down (the first program's runs
  // came out 4 to 10% slower than the same program's runs in second place).
  Figures figures[2];
  for (int i = 0; i < runs; ++i) {
    for (int p = 0; p < 2; ++p) figures[p].times.push_back(Run({programs[p]}));
  }
  for (int i = 0; i < runs; ++i) {
    for (int p = 0; p < 2; ++p) figures[p].memory.push_back(PeakMemory(programs[p], report));
  }
  unlink(report.c_str());

  std::printf("%d alternating runs of a whole dialogue, medians:\n", runs);
  double time[2];
  long memory[2];
  for (int p = 0; p < 2; ++p) {
    time[p] = Median(figures[p].times);
    memory[p] = Median(figures[p].memory);
    std::printf("  %-40s %8.0f us %6ld KiB\n", programs[p], time[p], memory[p]);
  }
  std::printf("  ratio: wall time %.2fx, peak memory %.2fx\n", time[0] / time[1],
              static_cast<double>(memory[0]) / static_cast<double>(memory[1]));
  return 0;
}
