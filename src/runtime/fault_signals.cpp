#include "runtime/fault_signals.h"

#include <ucontext.h>

#include <csignal>
#include <cstddef>
#include <cstdint>

#include "runtime/failure_report.h"
#include "runtime/processor_fault.h"

namespace kat {

namespace {

constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE};
// Room for the signal frame and the handler's report, which holds a few fixed texts of 1 KiB.
constexpr std::size_t kAlternateStackSize = std::size_t{64} * 1024;
// Bit 1 of the page-fault error code: the access was a write.
constexpr greg_t kPageFaultWriteBit = 2;

alignas(16) char AlternateStack[kAlternateStackSize];

// The saved registers hold addresses as integers.
const void* AddressIn(greg_t value) {
  return reinterpret_cast<const void*>(value);  // NOLINT(performance-no-int-to-ptr)
}

FaultDescription Describe(int signal, const siginfo_t& info, const ucontext_t& context) {
  const greg_t* registers = context.uc_mcontext.gregs;
  FaultDescription fault;
  fault.signal = signal;
  fault.code = info.si_code;
  fault.instruction = AddressIn(registers[REG_RIP]);
  fault.stack_pointer = AddressIn(registers[REG_RSP]);
  // A signal sent by another process (si_code 0 or less) has no data address.
  if (info.si_code > 0) {
    fault.data = info.si_addr;
    fault.write = (registers[REG_ERR] & kPageFaultWriteBit) != 0;
  }
  return fault;
}

// Runs on the alternate stack and ends the process: only calls that are safe in a signal handler.
void HandleProcessorFault(int signal, siginfo_t* info, void* context) {
  const ProcessorFailure failure =
      TranslateProcessorFault(Describe(signal, *info, *static_cast<const ucontext_t*>(context)));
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
