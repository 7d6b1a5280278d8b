#include "runtime/start_up.h"

#include "failure/fallback.h"
#include "failure/memory_failure.h"
#include "runtime/fault_signals.h"
#include "runtime/last_resort.h"
#include "runtime/loaded_images.h"
#include "runtime/processor.h"
#include "runtime/program_end.h"

namespace kat {

void StartProgram() {
  InstallLastResortHandler();
  InstallFallbackHandler(EndWithRuntimeError);
  ResetFloatingPointUnit();
  MakeReusableFailures();
  RecordLoadedImages();
  InstallFaultHandlers();
}

}  // namespace kat
