#include <csignal>
#include <cstddef>
#include <cstdint>

#include "system/posix/signal_faults.h"

namespace kat {

namespace {

constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE};
// Room for the signal frame and the handler's report, which holds a few fixed texts of 1 KiB.
constexpr std::size_t kAlternateStackSize = std::size_t{64} * 1024;
alignas(16) char alternate_stack_area[kAlternateStackSize];

// A fault address this close to the stack pointer is taken for a stack that could not grow: the
// stack is mapped without a gap above the stack pointer, and just below it lie the red zone and
// the pages that a function's prologue touches.
constexpr std::uintptr_t kStackOverflowReach = std::uintptr_t{64} * 1024;

constexpr int kSignalShift = 16;
constexpr std::uint32_t kCodeMask = 0xFFFF;

FaultHandler installed_handler = nullptr;

bool IsStackOverflow(const FaultDescription& fault) {
  const auto data = reinterpret_cast<std::uintptr_t>(fault.data);
  const auto stack_pointer = reinterpret_cast<std::uintptr_t>(fault.stack_pointer);
  const std::uintptr_t distance =
      data < stack_pointer ? stack_pointer - data : data - stack_pointer;
  return fault.data != nullptr && distance <= kStackOverflowReach;
}

FaultKind ArithmeticFaultKind(int code) {
  switch (code) {
    case FPE_INTDIV:
      return FaultKind::IntegerDivideByZero;
    case FPE_INTOVF:
      return FaultKind::IntegerOverflow;
    case FPE_FLTINV:
    case FPE_FLTSUB:
    case FPE_FLTRES:
      return FaultKind::FloatInvalidOperation;
    case FPE_FLTDIV:
      return FaultKind::FloatDivideByZero;
    case FPE_FLTOVF:
      return FaultKind::FloatOverflow;
    case FPE_FLTUND:  // also a denormal operand
      return FaultKind::FloatUnderflow;
    default:
      return FaultKind::Other;
  }
}

FaultKind SegmentationFaultKind(const FaultDescription& fault, int code) {
  if (IsStackOverflow(fault)) return FaultKind::StackOverflow;
  if (code == SEGV_BNDERR) return FaultKind::BoundsExceeded;
  return FaultKind::AccessViolation;
}

FaultKind IllegalInstructionKind(int code) {
  if (code == ILL_PRVOPC || code == ILL_PRVREG) return FaultKind::PrivilegedInstruction;
  return FaultKind::Other;
}

FaultKind KindOf(const FaultDescription& fault, int signal, int code) {
  switch (signal) {
    case SIGFPE:
      return ArithmeticFaultKind(code);
    case SIGSEGV:
      return SegmentationFaultKind(fault, code);
    case SIGILL:
      return IllegalInstructionKind(code);
    default:
      return FaultKind::Other;
  }
}

// Runs on the alternate stack and ends the process: only calls that are safe in a signal handler.
void HandleFaultSignal(int signal, siginfo_t* info, void* context) {
  SignalFault fault;
  fault.signal = signal;
  fault.code = info->si_code;
  fault.address = info->si_addr;
  fault.registers = ReadFaultRegisters(context, info->si_addr);
  installed_handler(DescribeSignalFault(fault));
}

}  // namespace

FaultDescription DescribeSignalFault(const SignalFault& signal) {
  FaultDescription fault;
  fault.code = (static_cast<std::uint32_t>(signal.signal) << kSignalShift) |
               (static_cast<std::uint32_t>(signal.code) & kCodeMask);
  fault.instruction = signal.registers.instruction;
  fault.stack_pointer = signal.registers.stack_pointer;
  // A signal sent by another process (si_code 0 or less) has no data address.
  if (signal.code > 0) {
    fault.data = signal.address;
    fault.write = signal.registers.write;
  }
  fault.kind = KindOf(fault, signal.signal, signal.code);
  return fault;
}

void InstallFaultHandler(FaultHandler handler) {
  installed_handler = handler;
  stack_t alternate_stack{};
  alternate_stack.ss_sp = alternate_stack_area;
  alternate_stack.ss_size = sizeof alternate_stack_area;
  sigaltstack(&alternate_stack, nullptr);

  struct sigaction action {};
  action.sa_sigaction = HandleFaultSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (const int signal : kFaultSignals) sigaction(signal, &action, nullptr);
}

}  // namespace kat
