#include "system/process.h"

#include "system/wasm/host.h"

namespace kat {

// The host has no signals to prepare for: a write to a pipe whose reader has gone fails as a write.
void PrepareProcess() {}

void EndProcess(int status) { kat_host_exit(status); }

}  // namespace kat
