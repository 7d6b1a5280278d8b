#include "system/process.h"

#include "system/wasm/host.h"

namespace kat {

// Nothing to prepare: Node ignores SIGPIPE, so a write to a pipe whose reader has gone fails as a
// write.
void PrepareProcess() {}

void EndProcess(int status) {
  kat_host_exit(status);
  HaltForHost();
}

void EndProcessByBrokenPipe() {
  kat_host_exit_by_broken_pipe();
  HaltForHost();
}

}  // namespace kat
