#pragma once

namespace kat {

// Prepares the process for the run: a write to a pipe whose reader has gone must fail as a write
// (not end the process), and no failure may stop on a dialog that waits for a click.
void PrepareProcess();

// Ends the process at once with the status; nothing else runs. Safe inside a fault handler.
[[noreturn]] void EndProcess(int status);

// Ends the process at once as the platform ends a program whose output pipe has lost its reader:
// on Linux by SIGPIPE itself, on Windows and under Node as each backend says.
[[noreturn]] void EndProcessByBrokenPipe();

}  // namespace kat
