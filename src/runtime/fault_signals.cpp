#include "runtime/fault_signals.h"

#include <csignal>
#include <cstddef>
#include <cstdint>

#include "runtime/failure_report.h"
#include "runtime/processor.h"
#include "runtime/processor_fault.h"

namespace kat {

namespace {

constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE};
// Room for the signal frame and the handler's report, which holds a few fixed texts of 1 KiB.
constexpr std::size_t kAlternateStackSize = std::size_t{64} * 1024;
alignas(16) char AlternateStack[kAlternateStackSize];

FaultDescription Describe(int signal, const siginfo_t& info, const void* context) {
  FaultDescription fault;
  fault.signal = signal;
  fault.code = info.si_code;
  const FaultRegisters registers = ReadFaultRegisters(context, info.si_addr);
  fault.instruction = registers.instruction;
  fault.stack_pointer = registers.stack_pointer;
  // A signal sent by another process (si_code 0 or less) has no data address.
  if (info.si_code > 0) {
    fault.data = info.si_addr;
    fault.write = registers.write;
  }
  return fault;
}

// Runs on the alternate stack and ends the process: only calls that are safe in a signal handler.
void HandleProcessorFault(int signal, siginfo_t* info, void* context) {
  const ProcessorFailure failure = TranslateProcessorFault(Describe(signal, *info, context));
  ReportUnhandledFailure(AsException(failure));
}

}  // namespace

void InstallFaultHandlers() {
  stack_t alternate_stack{};
  alternate_stack.ss_sp = AlternateStack;
  alternate_stack.ss_size = sizeof AlternateStack;
  sigaltstack(&alternate_stack, nullptr);

  struct sigaction action {};
  action.sa_sigaction = HandleProcessorFault;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (const int signal : kFaultSignals) sigaction(signal, &action, nullptr);

  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, nullptr);
}

}  // namespace kat
