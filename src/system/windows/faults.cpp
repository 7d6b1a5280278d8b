#include "system/faults.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "system/address.h"
#include "system/windows/fault_context.h"

namespace kat {

namespace {

// The codes of the structured exceptions that the program reports with a class of their own.
struct KnownFault {
  DWORD code;
  FaultKind kind;
};

constexpr KnownFault kKnownFaults[] = {
    {EXCEPTION_INT_DIVIDE_BY_ZERO, FaultKind::IntegerDivideByZero},
    {EXCEPTION_INT_OVERFLOW, FaultKind::IntegerOverflow},
    {EXCEPTION_ARRAY_BOUNDS_EXCEEDED, FaultKind::BoundsExceeded},
    {EXCEPTION_FLT_INVALID_OPERATION, FaultKind::FloatInvalidOperation},
    {EXCEPTION_FLT_STACK_CHECK, FaultKind::FloatInvalidOperation},
    {EXCEPTION_FLT_INEXACT_RESULT, FaultKind::FloatInvalidOperation},
    {EXCEPTION_FLT_DIVIDE_BY_ZERO, FaultKind::FloatDivideByZero},
    {EXCEPTION_FLT_OVERFLOW, FaultKind::FloatOverflow},
    {EXCEPTION_FLT_UNDERFLOW, FaultKind::FloatUnderflow},
    {EXCEPTION_FLT_DENORMAL_OPERAND, FaultKind::FloatUnderflow},
    {EXCEPTION_ACCESS_VIOLATION, FaultKind::AccessViolation},
    {EXCEPTION_PRIV_INSTRUCTION, FaultKind::PrivilegedInstruction},
    {EXCEPTION_STACK_OVERFLOW, FaultKind::StackOverflow},
    {STATUS_CONTROL_C_EXIT, FaultKind::ControlC},
};

// ExceptionInformation of an access violation: [0] the kind of access (0 a read, 1 a write, 8 an
// execution), [1] the inaccessible address.
constexpr DWORD kAccessKindIndex = 0;
constexpr DWORD kAccessAddressIndex = 1;
constexpr ULONG_PTR kReadAccess = 0;

// The report is made on a stack of its own: after a stack overflow only a few KiB of the thread's
// stack are left. It holds a few fixed texts of 1 KiB.
constexpr std::size_t kReportStackSize = std::size_t{64} * 1024;
alignas(16) unsigned char report_stack[kReportStackSize];

FaultHandler installed_handler = nullptr;
FaultDescription recorded_fault;

FaultKind KindOf(DWORD code) {
  for (const KnownFault& known : kKnownFaults) {
    if (known.code == code) return known.kind;
  }
  return FaultKind::Other;
}

FaultDescription Describe(const EXCEPTION_RECORD& record, const CONTEXT& context) {
  FaultDescription fault;
  fault.kind = KindOf(record.ExceptionCode);
  fault.code = record.ExceptionCode;
  fault.instruction = record.ExceptionAddress;
  fault.stack_pointer = StackPointerOf(context);
  if (fault.kind == FaultKind::AccessViolation && record.NumberParameters > kAccessAddressIndex) {
    fault.write = record.ExceptionInformation[kAccessKindIndex] != kReadAccess;
    fault.data = AddressIn(record.ExceptionInformation[kAccessAddressIndex]);
  }
  return fault;
}

// Entered on the report stack in place of the faulting instruction; ends the process.
void ReportRecordedFault() { installed_handler(recorded_fault); }

// Every exception that nothing else has handled: a processor fault of the table, or any other
// exception ("External exception"). Under a debugger the debugger gets it. Otherwise the thread
// goes on at the report, on the report stack; an exception that cannot be continued is reported
// from here.
LONG WINAPI TakeUnhandledException(EXCEPTION_POINTERS* exception) {
  if (IsDebuggerPresent()) return EXCEPTION_CONTINUE_SEARCH;
  ClearFloatingPointExceptions();
  recorded_fault = Describe(*exception->ExceptionRecord, *exception->ContextRecord);
  if ((exception->ExceptionRecord->ExceptionFlags & EXCEPTION_NONCONTINUABLE) != 0) {
    ReportRecordedFault();
  }
  ContinueOnStack(*exception->ContextRecord, ReportRecordedFault, report_stack + kReportStackSize);
  return EXCEPTION_CONTINUE_EXECUTION;
}

}  // namespace

void InstallFaultHandler(FaultHandler handler) {
  installed_handler = handler;
  SetUnhandledExceptionFilter(TakeUnhandledException);
}

}  // namespace kat
