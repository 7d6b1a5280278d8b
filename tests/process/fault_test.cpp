// Every processor fault of the fault program, raised for real in a process of its own and reported
// as kat reports it: the class, the message, the module and an eight-digit address on standard
// error, nothing on standard output, status 1. On every platform, a stack overflow included.
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "report_checks.h"
#include "run_program.h"

namespace kat {

namespace {

std::vector<std::string> ListedFaults() {
  const ProgramRun list =
      RunProgram("", {.program = Program::FaultProgram, .arguments = {"--list"}});
  std::vector<std::string> names;
  for (std::size_t start = 0; start < list.out.size();) {
    const std::size_t end = list.out.find('\n', start);
    names.push_back(list.out.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

struct FaultCase {
  std::string name;
  std::string class_name;
  std::string message_start;  // the message is this, or begins with it and ends with message_end
  std::string message_end;
};

// Under qemu-user the signal context has no record of whether a failed access was a write (and the
// s390x kernel keeps none at all), so a write is reported as a read there.
bool WriteIsTold() {
  const char* launcher = std::getenv("KAT_PROGRAM_LAUNCHER");
  return launcher == nullptr || std::string_view(launcher).find("qemu") == std::string_view::npos;
}

// The end of an access violation's message: the access and its data address. A WebAssembly trap
// tells neither, and is reported as a read of address 0.
std::string FailedAccess(bool write) {
  if (ProgramRunsUnderNode()) return "Read of address 00000000";
  return std::string(write && WriteIsTold() ? "Write" : "Read") + " of address 00001000";
}

TEST(ProcessorFaults, EachFaultIsReportedWithItsClassAndMessage) {
  const std::string module = ProgramModuleName(Program::FaultProgram);
  const std::string in_module = " in module '" + module + "'. ";
  const FaultCase cases[] = {
      {"read", "EAccessViolation", "Access violation at address ", in_module + FailedAccess(false)},
      {"write", "EAccessViolation", "Access violation at address ", in_module + FailedAccess(true)},
      {"stack", "EStackOverflow", "Stack overflow", ""},
      {"divide", "EDivByZero", "Division by zero", ""},
      {"x87-overflow", "EOverflow", "Floating point overflow", ""},
      {"x87-invalid", "EInvalidOp", "Invalid floating point operation", ""},
  };
  const std::vector<std::string> listed = ListedFaults();
  ASSERT_GE(listed.size(), 3U);
  for (const std::string& name : listed) {
    SCOPED_TRACE(name);
    const FaultCase* fault = nullptr;
    for (const FaultCase& c : cases) {
      if (c.name == name) fault = &c;
    }
    ASSERT_NE(fault, nullptr);
    const ProgramRun run = RunProgram("", {.program = Program::FaultProgram, .arguments = {name}});
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.out, "");
    const ReportParts report =
        ExpectReportOf(run.err, fault->class_name, fault->message_start, fault->message_end + ".");
    EXPECT_EQ(report.module, module);
  }
}

}  // namespace

}  // namespace kat
