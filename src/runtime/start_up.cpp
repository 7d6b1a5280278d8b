#include "runtime/start_up.h"

#include "failure/fallback.h"
#include "failure/memory_failure.h"
#include "numeric/floating_point_unit.h"
#include "runtime/failure_report.h"
#include "runtime/last_resort.h"
#include "runtime/processor_fault.h"
#include "runtime/program_end.h"
#include "system/faults.h"
#include "system/images.h"
#include "system/process.h"

namespace kat {

namespace {

// Runs on the fault handler's own stack and ends the process: nothing here allocates.
void ReportProcessorFault(const FaultDescription& fault) {
  const ProcessorFailure failure = TranslateProcessorFault(fault);
  ReportUnhandledFailure(AsException(failure));
}

}  // namespace

void StartProgram() {
  InstallLastResortHandler();
  InstallFallbackHandler(EndWithRuntimeError);
  ResetFloatingPointUnit();
  PrepareProcess();
  MakeReusableFailures();
  RecordLoadedImages();
  InstallFaultHandler(ReportProcessorFault);
}

}  // namespace kat
