#pragma once

#include <string>
#include <vector>

// Runs the built program as a process and collects what it does.
struct ProgramRun {
  std::string out;                       // every byte written to standard output
  std::string err;                       // every byte written to standard error
  std::vector<std::size_t> out_writes;   // sizes of the single writes (with OutputKind::Packets)
  int exit_status = -1;                  // -1 when ended by a signal
  int signal = 0;
};

enum class OutputKind {
  Pipe,        // an ordinary pipe
  Packets,     // a SOCK_SEQPACKET socket: every write of the program arrives as one packet
  DevNull,     // /dev/null, a character device
  DevFull,     // /dev/full: every write fails with ENOSPC
  Closed,      // descriptor 1 closed
  ReaderGone,  // a pipe whose reading end is closed before the program starts
};

struct RunOptions {
  OutputKind output = OutputKind::Pipe;
  bool input_closed = false;       // descriptor 0 closed
  long address_space_limit = 0;    // RLIMIT_AS in bytes, 0 for none
};

ProgramRun RunProgram(const std::string& input, const RunOptions& options = {});
