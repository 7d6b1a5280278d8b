#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kat {

// Runs the built program as a process and collects what it does: shared by the end-to-end tests
// and the fuzz target of the whole program. The environment can name another program and a
// launcher for it: KAT_PROGRAM and KAT_PROGRAM_LAUNCHER (see run_program.cpp).
struct ProgramRun {
  std::string out;                      // every byte written to standard output
  std::string err;                      // every byte written to standard error
  std::vector<std::size_t> out_writes;  // sizes of the single writes (with OutputKind::Packets)
  int exit_status = -1;                 // -1 when ended by a signal
  int signal = 0;
  bool timed_out = false;  // killed (SIGKILL) at the time limit
};

enum class OutputKind {
  Pipe,        // an ordinary pipe
  Packets,     // a SOCK_SEQPACKET socket: every write of the program arrives as one packet
  DevNull,     // /dev/null, a character device
  DevFull,     // /dev/full: every write fails with ENOSPC
  Closed,      // descriptor 1 closed
  ReaderGone,  // a pipe whose reading end is closed before the program starts
  Terminal,    // a pseudo-terminal in raw mode, a character device
  File,        // a regular file (in memory); ProgramRun::out is its content after the run
  // A pipe whose reader closes its end once the first line end has arrived, as `head -1` does;
  // ProgramRun::out is the output up to that line end.
  FirstLineRead,
};

// The programs that the runner starts: kat itself, the test program that raises each processor
// fault on request (tests/faults/), or, for a Windows kat.exe, the launcher beside it that starts
// it with a standard handle missing (tests/launcher/).
enum class Program { Kat, FaultProgram, HandleLauncher };

struct RunOptions {
  Program program = Program::Kat;
  std::vector<std::string> arguments{};  // the command-line arguments behind the program's name
  OutputKind output = OutputKind::Pipe;
  bool input_closed = false;  // descriptor 0 closed
  bool error_closed = false;  // descriptor 2 closed; ProgramRun::err stays empty
  // With OutputKind::Terminal: standard input is the same terminal, typed into by Type.
  bool input_on_terminal = false;
  // When not empty, descriptor 0 is a SOCK_SEQPACKET socket that holds these packets and then its
  // end, instead of a pipe with the input: one read of the program takes at most one packet, and
  // the bytes of a packet beyond the size of the read are lost.
  std::vector<std::string> input_packets{};
  long address_space_limit = 0;  // RLIMIT_AS in bytes, 0 for none
  long file_size_limit = 0;  // RLIMIT_FSIZE in bytes, 0 for none; beyond it writes fail with EFBIG
  // LD_PRELOAD for the program, or a script that Node runs before a WebAssembly program (a .js);
  // empty for none
  std::string preload{};
  std::vector<std::string> environment{};  // more variables for the program, as "NAME=VALUE"
  // Counted from the start; a program still running then is killed, so a hang ends the run.
  std::chrono::milliseconds time_limit{60000};
};

// The program running, driven step by step: read what it has shown, type the next answer.
// Standard input is a pipe (unless the options give packets, the terminal or close it).
class ProgramSession {
 public:
  explicit ProgramSession(const RunOptions& options = {});
  ~ProgramSession();  // kills a program that is still running
  ProgramSession(const ProgramSession&) = delete;
  ProgramSession& operator=(const ProgramSession&) = delete;

  // Reads standard output until as many bytes as `expected` holds have arrived since the last
  // call (or the output ended, or the time ran out), and returns them. Behind a launcher, a start
  // that Wine's loader failed is made again here and in Type, as RunProgram does.
  std::string ReadScreen(std::string_view expected);
  // Writes the bytes to standard input; throws when the program does not take them.
  void Type(std::string_view bytes);
  // Sends the signal once the program waits in a read of its standard input (or has ended), so
  // that it cannot land in the middle of a write-out.
  void Signal(int signal);
  // Writes the rest of the input, ends it, collects both outputs until the program closes them and
  // waits for its end. ProgramRun::out holds the whole output, also what ReadScreen returned.
  ProgramRun Finish(std::string_view input = {});

 private:
  void Start();
  bool StartedAgainAfterLoaderFailure();
  void Queue(std::string_view bytes);
  bool Step();
  void KeepFirstLineOnly();
  void WriteInput();
  void WaitUntilReadingInput() const;
  void Wait();

  RunOptions options_;
  std::chrono::steady_clock::time_point deadline_;
  bool packets_;
  int starts_ = 0;
  pid_t child_ = -1;
  int in_ = -1;
  int out_ = -1;
  int err_ = -1;
  int file_ = -1;             // the output file with OutputKind::File, read after the end
  std::string typed_;         // all the input given, for a start made again
  std::string_view pending_;  // the end of typed_ not yet written, within Type or Finish
  std::size_t shown_ = 0;     // bytes of the output that ReadScreen has returned
  ProgramRun run_;
};

// The whole run on the input at once.
ProgramRun RunProgram(std::string_view input, const RunOptions& options = {});

// Whether the program under test runs behind a launcher (an emulator: qemu-user, Wine), which
// stands between it and what the runner sets up for the process.
bool ProgramHasLauncher();

// Whether a library preloaded with RunOptions::preload goes into the program under test: not behind
// a launcher (it would go into the emulator), and not into a statically linked program.
bool ProgramTakesPreload();

// Whether the program under test is a Windows program (a .exe, run under Wine): the tests that
// depend on the platform ask this.
bool ProgramIsForWindows();

// Whether the arguments reach the program under test byte for byte. A Windows program reads its
// command line in UTF-16, which Wine makes of the arguments as UTF-8 text (the runner starts it in
// a UTF-8 locale), and Node hands its script the arguments as strings decoded from UTF-8, so under
// either a byte that is no part of UTF-8 text arrives as U+FFFD.
bool ArgumentsArriveAsGiven(const std::vector<std::string>& arguments);

// Whether the program under test is the WebAssembly build's script (a .js, run under Node): where
// the host stands between the program and the process, the tests ask this.
bool ProgramRunsUnderNode();

// The name that a program's failure reports give as its module: its file name (a WebAssembly
// build's without the suffix .js of its script).
std::string ProgramModuleName(Program program = Program::Kat);

// The line end of the command-line texts: the platform's own.
std::string PlatformLineEnd();

// The arguments of the argument form `kat [OPTION]... FROM NUMBER... TO` for a filter line's
// numbers, separated by single blanks.
std::vector<std::string> ArgumentFormArguments(const std::vector<std::string>& options,
                                               const std::string& source,
                                               const std::string& numbers,
                                               const std::string& target);

// The lines, each followed by the platform's line end.
std::string PlatformLines(const std::vector<std::string>& lines);

}  // namespace kat
