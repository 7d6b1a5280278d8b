#include "console/console_writer.h"
#include "dialogue/conversion_dialogue.h"
#include "failure/fault_signals.h"
#include "failure/floating_point_unit.h"
#include "failure/io_check.h"
#include "failure/last_resort.h"
#include "failure/loaded_images.h"
#include "failure/program_end.h"
#include "failure/runtime_failure.h"

// Start-up, the dialogue, and the end of the program. The standard streams need no start-up: the
// reader and the writer attach to them when they are first used.
int main() {
  InstallLastResortHandler();
  ResetFloatingPointUnit();
  MakeReusableFailures();
  RecordLoadedImages();
  InstallFaultHandlers();
  try {
    RunConversionDialogue();
    // The final write-out is checked like every statement, so that output lost at the end (a full
    // disk, a reader that has gone) is reported instead of ending with success.
    StandardOutput.FlushPending();
    CheckPendingIoError();
  } catch (...) {
    ReportCurrentException();
  }
  EndProgram(0);
}
