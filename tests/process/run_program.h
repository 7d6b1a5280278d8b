#pragma once

#include <string>
#include <vector>

// Runs the built program as a process and collects what it does.
struct ProgramRun {
  std::string out;                      // every byte written to standard output
  std::string err;                      // every byte written to standard error
  std::vector<std::size_t> out_writes;  // sizes of the single writes (with OutputKind::Packets)
  int exit_status = -1;                 // -1 when ended by a signal
  int signal = 0;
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
};

struct RunOptions {
  OutputKind output = OutputKind::Pipe;
  bool input_closed = false;  // descriptor 0 closed
  // When not empty, descriptor 0 is a SOCK_SEQPACKET socket that holds these packets and then its
  // end, instead of a pipe with the input: one read of the program takes at most one packet, and
  // the bytes of a packet beyond the size of the read are lost.
  std::vector<std::string> input_packets;
  long address_space_limit = 0;  // RLIMIT_AS in bytes, 0 for none
  long file_size_limit = 0;  // RLIMIT_FSIZE in bytes, 0 for none; beyond it writes fail with EFBIG
  std::string preload;       // LD_PRELOAD for the program, empty for none
  // When not 0, this signal is sent to the program once its first output has arrived and it waits
  // for input; the input stays open until then. Meant for OutputKind::Terminal, where every
  // statement is written at once.
  int signal_after_first_output = 0;
};

ProgramRun RunProgram(const std::string& input, const RunOptions& options = {});
