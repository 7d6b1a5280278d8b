#include "system/process.h"

#include <windows.h>

namespace kat {

// A failure must never wait for a click: no box for a critical error or a fault. A write to a pipe
// whose reader has gone fails on Windows anyway, with no signal.
void PrepareProcess() { SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX); }

void EndProcess(int status) { ExitProcess(static_cast<UINT>(status)); }

}  // namespace kat
