#include "runtime/processor_fault.h"

#include <csignal>
#include <cstdint>
#include <string_view>

#include "failure/failure_messages.h"
#include "failure/text_builder.h"
#include "runtime/loaded_images.h"

namespace kat {

namespace {

constexpr int kMinAddressDigits = 8;

// A fault address this close to the stack pointer is taken for a stack that could not grow: the
// stack is mapped without a gap above the stack pointer, and just below it lie the red zone and
// the pages that a function's prologue touches.
constexpr std::uintptr_t kStackOverflowReach = std::uintptr_t{64} * 1024;

bool IsStackOverflow(const FaultDescription& fault) {
  const auto data = reinterpret_cast<std::uintptr_t>(fault.data);
  const auto stack_pointer = reinterpret_cast<std::uintptr_t>(fault.stack_pointer);
  const std::uintptr_t distance =
      data < stack_pointer ? stack_pointer - data : data - stack_pointer;
  return fault.data != nullptr && distance <= kStackOverflowReach;
}

// "Access violation at address %p[ in module '%s']. %s of address %p": the instruction's address
// and the data address are absolute, the module is named when an image holds the instruction.
EAccessViolation MakeAccessViolation(const FaultDescription& fault) {
  char message[kMaxMessageLength];
  TextBuilder text(message, sizeof message);
  text.Append("Access violation at address ");
  text.AppendHex(reinterpret_cast<std::uintptr_t>(fault.instruction), kMinAddressDigits);
  if (const LoadedImage* image = FindImage(fault.instruction)) {
    text.Append(" in module '");
    text.Append(image->name.View());
    text.Append("'");
  }
  text.Append(". ");
  text.Append(fault.write ? "Write" : "Read");
  text.Append(" of address ");
  text.AppendHex(reinterpret_cast<std::uintptr_t>(fault.data), kMinAddressDigits);
  return {text.View(), fault.instruction};
}

// "External exception %x" with a fault code of the signal number in the high 16 bits and the low
// 16 bits of si_code below it: a bus error at an invalid address (SIGBUS, BUS_ADRERR) is 70002, a
// SIGBUS sent by another process (si_code SI_USER, 0) is 70000.
EExternalException MakeExternalException(const FaultDescription& fault) {
  constexpr int kSignalShift = 16;
  constexpr std::uint32_t kCodeMask = 0xFFFF;
  const std::uint32_t fault_code = (static_cast<std::uint32_t>(fault.signal) << kSignalShift) |
                                   (static_cast<std::uint32_t>(fault.code) & kCodeMask);
  char message[kMaxMessageLength];
  TextBuilder text(message, sizeof message);
  text.Append("External exception ");
  text.AppendHex(fault_code, 1);
  return {text.View(), fault.instruction};
}

ProcessorFailure TranslateArithmeticFault(const FaultDescription& fault) {
  switch (fault.code) {
    case FPE_INTDIV:
      return EDivByZero(kDivByZeroMessage, fault.instruction);
    case FPE_INTOVF:
      return EIntOverflow(kIntOverflowMessage, fault.instruction);
    case FPE_FLTINV:
    case FPE_FLTSUB:
    case FPE_FLTRES:
      return EInvalidOp(kInvalidOpMessage, fault.instruction);
    case FPE_FLTDIV:
      return EZeroDivide(kZeroDivideMessage, fault.instruction);
    case FPE_FLTOVF:
      return EOverflow(kOverflowMessage, fault.instruction);
    case FPE_FLTUND:  // also a denormal operand
      return EUnderflow(kUnderflowMessage, fault.instruction);
    default:
      return MakeExternalException(fault);
  }
}

ProcessorFailure TranslateSegmentationFault(const FaultDescription& fault) {
  if (IsStackOverflow(fault)) return EStackOverflow(kStackOverflowMessage, fault.instruction);
  if (fault.code == SEGV_BNDERR) return ERangeError(kRangeErrorMessage, fault.instruction);
  return MakeAccessViolation(fault);
}

ProcessorFailure TranslateIllegalInstruction(const FaultDescription& fault) {
  if (fault.code == ILL_PRVOPC || fault.code == ILL_PRVREG) {
    return EPrivilege(kPrivilegeMessage, fault.instruction);
  }
  return MakeExternalException(fault);
}

}  // namespace

ProcessorFailure TranslateProcessorFault(const FaultDescription& fault) {
  switch (fault.signal) {
    case SIGFPE:
      return TranslateArithmeticFault(fault);
    case SIGSEGV:
      return TranslateSegmentationFault(fault);
    case SIGILL:
      return TranslateIllegalInstruction(fault);
    default:
      return MakeExternalException(fault);
  }
}

const Exception& AsException(const ProcessorFailure& failure) {
  return std::visit([](const Exception& object) -> const Exception& { return object; }, failure);
}

}  // namespace kat
