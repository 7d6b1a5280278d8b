#include "system/process.h"

#include <windows.h>

namespace kat {

// A failure must never wait for a click: no box for a critical error or a fault. A write to a pipe
// whose reader has gone fails on Windows anyway, with no signal.
void PrepareProcess() { SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX); }

void EndProcess(int status) { ExitProcess(static_cast<UINT>(status)); }

namespace {

// STATUS_PIPE_BROKEN: "the pipe operation has failed because the other end of the pipe has been
// closed" (defined by ntstatus.h, which clashes with windows.h).
constexpr UINT kPipeBrokenStatus = 0xC000014B;

}  // namespace

// Windows sends no signal for a broken pipe, so it ends no program for one. A program that the
// system ends for a condition ends with that condition's NT status (an unhandled exception with its
// code, Ctrl-C with STATUS_CONTROL_C_EXIT, C000013A): so the broken pipe ends this one with
// STATUS_PIPE_BROKEN (C000014B, -1073741493 in cmd's %ERRORLEVEL%), apart from its own 0, 1 and 2.
void EndProcessByBrokenPipe() { ExitProcess(kPipeBrokenStatus); }

}  // namespace kat
