#pragma once

namespace kat {

// Turns the processor faults (SIGSEGV, SIGBUS, SIGILL, SIGFPE) into failure reports, handled on a
// stack of their own so that a stack overflow can be reported too, and ignores SIGPIPE, so that
// writing to a pipe whose reader has gone is an ordinary failed write. SIGINT keeps its default.
void InstallFaultHandlers();

}  // namespace kat
