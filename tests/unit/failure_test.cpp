// The pieces of failure reporting that need no process of their own: the report text, the
// run-time error text, the I/O messages and the translation of processor faults.
#include <cstdint>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "console/pending_io_error.h"
#include "failure/floating_point_failure.h"
#include "failure/io_codes.h"
#include "failure/io_failure.h"
#include "failure/memory_failure.h"
#include "runtime/failure_report.h"
#include "runtime/processor_fault.h"
#include "runtime/program_end.h"
#include "system/images.h"

namespace kat {

namespace {

const void* Address(std::uintptr_t value) {
  return reinterpret_cast<const void*>(value);  // NOLINT(performance-no-int-to-ptr)
}

// Rows with an address beyond 32 bits are checked only where pointers have 64 bits.
bool FitsAPointer(std::uint64_t value) { return value <= UINTPTR_MAX; }

// An address inside this test program's own image, and the image's file name.
const void* CodeAddress() { return reinterpret_cast<const void*>(&CodeAddress); }
#if defined(_WIN32)
constexpr const char* kTestModule = "kat_unit_tests.exe";
#else
constexpr const char* kTestModule = "kat_unit_tests";
#endif

std::string Hex8(std::uint32_t value) {
  char text[9];
  std::snprintf(text, sizeof text, "%08X", value);
  return text;
}

class FailureTest : public testing::Test {
 protected:
  void SetUp() override {
    RecordLoadedImages();
    PendingIoError = 0;
  }
};

std::string Report(const Exception& failure) {
  return std::string(BuildFailureReport(failure).View());
}

TEST_F(FailureTest, ReportNamesClassModuleOffsetAndMessage) {
  ImageLocation image;
  ASSERT_TRUE(LocateImage(CodeAddress(), image));
  EXPECT_EQ(image.name.View(), kTestModule);
  const auto offset =
      static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(CodeAddress()) - image.base);
  const std::string head =
      "Exception EOverflow in module " + std::string(kTestModule) + " at " + Hex8(offset) + ".\r\n";

  struct Case {
    std::string message;
    std::string second_line;
  };
  const Case cases[] = {
      {"Floating point overflow", "Floating point overflow."},
      {"Ends with a stop.", "Ends with a stop."},
      {"", ""},
      {"Dots.inside", "Dots.inside."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Report(EOverflow(c.message, CodeAddress())), head + c.second_line + "\r\n");
  }
}

// An address in no loaded image is shown in the program's name, 0x1000 lower in 32 bits; 0 stays 0.
// The addresses below 0x10000 are in no image on any CPU (Linux maps nothing there; a static
// program for 32-bit ARM begins right at 0x10000).
TEST_F(FailureTest, ReportOfAddressOutsideEveryImage) {
  struct Case {
    std::uint64_t address;
    std::string shown;
  };
  const Case cases[] = {
      {0, "00000000"},     {0x1000, "00000000"},           {0x2345, "00001345"},
      {0x800, "FFFFF800"}, {0x7000'0000'3456, "00002456"},
  };
  for (const Case& c : cases) {
    if (!FitsAPointer(c.address)) continue;
    EXPECT_EQ(Report(EInOutError(106, "Invalid numeric input", Address(c.address))),
              "Exception EInOutError in module " + std::string(ProgramName()) + " at " + c.shown +
                  ".\r\nInvalid numeric input.\r\n");
  }
}

TEST_F(FailureTest, ReportIsCutTo1023Bytes) {
  const std::string message(kMaxMessageLength, 'x');
  const std::string head =
      "Exception EInOutError in module " + std::string(ProgramName()) + " at 00000000.\r\n";
  const std::string report = Report(EInOutError(106, message, nullptr));
  EXPECT_EQ(report.size(), kMaxReportLength);
  EXPECT_EQ(report, (head + message).substr(0, kMaxReportLength));
}

TEST(RuntimeErrorReport, FillsTheTemplate) {
  struct Case {
    int number;
    std::uint64_t address;
    std::string text;
  };
  const Case cases[] = {
      {203, 0x0040'1A2B, "Runtime error 203 at 00401A2B"},
      {5, 0xABC, "Runtime error   5 at 00000ABC"},
      {42, 0x5555'DEAD'BEEF, "Runtime error  42 at DEADBEEF"},
      {0, 0, "Runtime error   0 at 00000000"},
  };
  for (const Case& c : cases) {
    if (!FitsAPointer(c.address)) continue;
    EXPECT_EQ(BuildRuntimeErrorReport(c.number, Address(c.address)).View(), c.text);
  }
}

// The I/O code taken from PendingIoError, as the console operations record it, gives the message;
// taking it clears PendingIoError.
TEST_F(FailureTest, IoFailureMessages) {
  struct Case {
    IoCode code;
    std::string message;
  };
  const Case own_codes[] = {
      {104, "I/O error 104"},
      {105, "I/O error 105"},
      {106, "Invalid numeric input"},
      {-7, "I/O error -7"},
      {INT32_MIN, "I/O error -2147483648"},
      {2, "File not found"},
      {3, "Invalid filename"},
      {4, "Too many open files"},
      {5, "File access denied"},
      {101, "Disk full"},
      // An error number of the platform is shown as itself, the largest Windows ones included.
      {TaggedPlatformError(32), "I/O error 32"},
      {TaggedPlatformError(101), "I/O error 101"},
      {TaggedPlatformError(0xC000001D), "I/O error 3221225501"},
      {TaggedPlatformError(0xFFFFFFFF), "I/O error 4294967295"},
      // A closed reader's error is shown by its number alone.
      {ClosedReaderError(32), "I/O error 32"},
      {ClosedReaderError(0xFFFFFFFF), "I/O error 4294967295"},
  };
  for (const Case& c : own_codes) {
    const EInOutError failure = MakeIoFailure(c.code, CodeAddress());
    EXPECT_EQ(failure.Message(), c.message);
    EXPECT_EQ(failure.Code(), c.code);
    EXPECT_EQ(failure.FailureAddress(), CodeAddress());
  }
}

TEST_F(FailureTest, CheckRaisesOnlyForPendingCode) {
  EXPECT_NO_THROW(CheckPendingIoError());
  PendingIoError = kInvalidNumericInput;
  try {
    CheckPendingIoError();
    FAIL() << "no failure raised";
  } catch (const EInOutError& failure) {
    EXPECT_EQ(failure.Code(), kInvalidNumericInput);
    EXPECT_NE(failure.FailureAddress(), nullptr);
  }
  EXPECT_EQ(PendingIoError, 0);
}

TEST(FloatingPointFailure, ClassAndMessage) {
  struct Case {
    FloatingPointFault fault;
    std::string class_name;
    std::string message;
  };
  const Case cases[] = {
      {FloatingPointFault::Overflow, "EOverflow", "Floating point overflow"},
      {FloatingPointFault::InvalidOperation, "EInvalidOp", "Invalid floating point operation"},
      {FloatingPointFault::ZeroDivide, "EZeroDivide", "Floating point division by zero"},
  };
  for (const Case& c : cases) {
    try {
      RaiseFloatingPointFailure(c.fault);
      FAIL() << "no failure raised for " << c.class_name;
    } catch (const EMathError& failure) {
      EXPECT_EQ(failure.ClassName(), c.class_name);
      EXPECT_EQ(failure.Message(), c.message);
    }
  }
}

// Raising "no fault" is a mistake in the program: it ends the run as run-time error 217 rather
// than raise a failure that did not happen.
TEST(FloatingPointFailure, RaisingNoneEndsTheRun) {
  EXPECT_EXIT(RaiseFloatingPointFailure(FloatingPointFault::None), testing::ExitedWithCode(217),
              "");
}

// The reusable object is handed out as copies, each with its own failure address.
TEST(MemoryFailure, ReusableOutOfMemoryIsCopiedWithItsAddress) {
  MakeReusableFailures();
  for (const std::uintptr_t address : {0x1111U, 0x2222U}) {
    const EOutOfMemory failure = OutOfMemoryFailure(Address(address));
    EXPECT_EQ(failure.ClassName(), std::string("EOutOfMemory"));
    EXPECT_EQ(failure.Message(), "Out of memory");
    EXPECT_EQ(failure.FailureAddress(), Address(address));
  }
  try {
    RaiseOutOfMemory();
    FAIL() << "no failure raised";
  } catch (const EHeapException& failure) {
    EXPECT_EQ(failure.ClassName(), std::string("EOutOfMemory"));
    EXPECT_NE(failure.FailureAddress(), nullptr);
  }
}

FaultDescription Fault(FaultKind kind, std::uint32_t code = 0) {
  FaultDescription fault;
  fault.kind = kind;
  fault.code = code;
  fault.instruction = Address(0x1234);
  fault.stack_pointer = Address(0x7FFC'8000);
  return fault;
}

void ExpectTranslation(const FaultDescription& fault, const std::string& class_name,
                       const std::string& message) {
  const ProcessorFailure failure = TranslateProcessorFault(fault);
  const Exception& object = AsException(failure);
  EXPECT_EQ(object.ClassName(), class_name);
  EXPECT_EQ(object.Message(), message);
  EXPECT_EQ(object.FailureAddress(), fault.instruction);
}

TEST_F(FailureTest, TranslatesFaultKinds) {
  struct Case {
    FaultKind kind;
    std::uint32_t code;
    std::string class_name;
    std::string message;
  };
  const Case cases[] = {
      {FaultKind::IntegerDivideByZero, 0xC0000094, "EDivByZero", "Division by zero"},
      {FaultKind::IntegerOverflow, 0xC0000095, "EIntOverflow", "Integer overflow"},
      {FaultKind::BoundsExceeded, 0xC000008C, "ERangeError", "Range check error"},
      {FaultKind::FloatInvalidOperation, 0xC0000090, "EInvalidOp",
       "Invalid floating point operation"},
      {FaultKind::FloatDivideByZero, 0xC000008E, "EZeroDivide", "Floating point division by zero"},
      {FaultKind::FloatOverflow, 0xC0000091, "EOverflow", "Floating point overflow"},
      {FaultKind::FloatUnderflow, 0xC0000093, "EUnderflow", "Floating point underflow"},
      {FaultKind::PrivilegedInstruction, 0xC0000096, "EPrivilege", "Privileged instruction"},
      {FaultKind::StackOverflow, 0xC00000FD, "EStackOverflow", "Stack overflow"},
      {FaultKind::ControlC, 0xC000013A, "EControlC", "Control-C hit"},
      // Any other fault is named by the platform's code, in hexadecimal without leading zeros.
      {FaultKind::Other, 0xC000001D, "EExternalException", "External exception C000001D"},
      {FaultKind::Other, 0x70002, "EExternalException", "External exception 70002"},
      {FaultKind::Other, 0, "EExternalException", "External exception 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.class_name + " " + c.message);
    ExpectTranslation(Fault(c.kind, c.code), c.class_name, c.message);
  }
}

TEST_F(FailureTest, TranslatesAccessViolations) {
  FaultDescription fault = Fault(FaultKind::AccessViolation);
  fault.data = Address(0xABCD);
  ExpectTranslation(fault, "EAccessViolation",
                    "Access violation at address 00001234. Read of address 0000ABCD");

  // A data address beyond 32 bits is shown with all its digits.
  const bool wide = FitsAPointer(0x7F12'3456'789A);
  const std::string data = wide ? "7F123456789A" : "F123456A";
  fault.write = true;
  fault.data = Address(wide ? 0x7F12'3456'789A : 0xF123'456A);
  ExpectTranslation(fault, "EAccessViolation",
                    "Access violation at address 00001234. Write of address " + data);

  fault.instruction = CodeAddress();
  const std::string message(AsException(TranslateProcessorFault(fault)).Message());
  EXPECT_NE(message.find(" in module '" + std::string(kTestModule) + "'. Write of address " + data),
            std::string::npos)
      << message;
}

}  // namespace

}  // namespace kat
