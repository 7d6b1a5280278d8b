#pragma once

#include <variant>

#include "failure/failure_classes.h"
#include "system/faults.h"

namespace kat {

// The failure object of a processor fault, held by value: it is made inside the signal handler,
// where nothing may be allocated.
using ProcessorFailure = std::variant<EDivByZero, ERangeError, EIntOverflow, EInvalidOp,
                                      EZeroDivide, EOverflow, EUnderflow, EAccessViolation,
                                      EPrivilege, EStackOverflow, EControlC, EExternalException>;

// The failure class and message of a fault; the failure address is the faulting instruction.
ProcessorFailure TranslateProcessorFault(const FaultDescription& fault);

const Exception& AsException(const ProcessorFailure& failure);

}  // namespace kat
