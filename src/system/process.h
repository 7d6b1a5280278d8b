#pragma once

namespace kat {

// Prepares the process for the run: a write to a pipe whose reader has gone must fail as a write
// (not end the process), and no failure may stop on a dialog that waits for a click.
void PrepareProcess();

// Ends the process at once with the status; nothing else runs. Safe inside a fault handler.
[[noreturn]] void EndProcess(int status);

}  // namespace kat
