/*
 * Turns a fault description into a failure object chosen by the fault's kind. Most kinds take a
 * fixed message, while access violations and external exceptions have theirs composed in a stack
 * buffer from the description's fields. The object travels by value in a variant, and AsException
 * then shows it through the common base class, so the reporting code needs no knowledge of the
 * alternatives.
 */
#include "runtime/processor_fault.h"

#include <cstdint>
#include <string_view>

#include "failure/failure_messages.h"
#include "failure/text_builder.h"
#include "system/images.h"

namespace kat {

namespace {

// A minimum, not a width: addresses are passed on as whole uintptr_t values, so a 64-bit one can
// need more digits.
constexpr int kMinAddressDigits = 8;

// "Access violation at address %p[ in module '%s']. %s of address %p": the instruction's address
// and the data address are absolute, the module is named when an image holds the instruction.
EAccessViolation MakeAccessViolation(const FaultDescription& fault) {
  char message[kMaxMessageLength];
  TextBuilder text(message, sizeof message);
  text.Append("Access violation at address ");
  text.AppendHex(reinterpret_cast<std::uintptr_t>(fault.instruction), kMinAddressDigits);
  ImageLocation image;
  // A jump through a bad pointer can leave the instruction outside every image; the module part is
  // then left out and the sentence ends after the address.
  if (LocateImage(fault.instruction, image)) {
    text.Append(" in module '");
    text.Append(image.name.View());
    text.Append("'");
  }
  text.Append(". ");
  text.Append(fault.write ? "Write" : "Read");
  text.Append(" of address ");
  text.AppendHex(reinterpret_cast<std::uintptr_t>(fault.data), kMinAddressDigits);
  return {text.View(), fault.instruction};
}

// "External exception %x": the platform's code of the fault.
EExternalException MakeExternalException(const FaultDescription& fault) {
  char message[kMaxMessageLength];
  TextBuilder text(message, sizeof message);
  text.Append("External exception ");
  // No padding to a fixed width: signal 7 with si_code 2 is packed as 0x70002 and reads "External
  // exception 70002".
  text.AppendHex(fault.code, 1);
  return {text.View(), fault.instruction};
}

}  // namespace

ProcessorFailure TranslateProcessorFault(const FaultDescription& fault) {
  const void* const address = fault.instruction;
  switch (fault.kind) {
    case FaultKind::IntegerDivideByZero:
      return EDivByZero(kDivByZeroMessage, address);
    case FaultKind::IntegerOverflow:
      return EIntOverflow(kIntOverflowMessage, address);
    case FaultKind::BoundsExceeded:
      return ERangeError(kRangeErrorMessage, address);
    case FaultKind::FloatInvalidOperation:
      return EInvalidOp(kInvalidOpMessage, address);
    case FaultKind::FloatDivideByZero:
      return EZeroDivide(kZeroDivideMessage, address);
    case FaultKind::FloatOverflow:
      return EOverflow(kOverflowMessage, address);
    case FaultKind::FloatUnderflow:
      return EUnderflow(kUnderflowMessage, address);
    case FaultKind::AccessViolation:
      return MakeAccessViolation(fault);
    case FaultKind::PrivilegedInstruction:
      return EPrivilege(kPrivilegeMessage, address);
    case FaultKind::StackOverflow:
      return EStackOverflow(kStackOverflowMessage, address);
    case FaultKind::ControlC:
      return EControlC(kControlCMessage, address);
    case FaultKind::Other:
      return MakeExternalException(fault);
  }
  // Every enumerator returns above, so only a value outside the enumeration gets here; it is
  // reported by its code like Other.
  return MakeExternalException(fault);
}

const Exception& AsException(const ProcessorFailure& failure) {
  // One visitor serves all alternatives because each binds to the base reference; the explicit
  // return type keeps the result a reference instead of a sliced copy. It points into the variant,
  // which must outlive it, as the local in ReportProcessorFault does.
  return std::visit([](const Exception& object) -> const Exception& { return object; }, failure);
}

}  // namespace kat
