// The POSIX backend of the operating-system boundary: the mapping of error numbers, the
// classification of fault signals, the descriptor streams and the lookup of loaded images.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "failure/io_failure.h"
#include "stream_checks.h"
#include "system/images.h"
#include "system/linux_error_codes.h"
#include "system/posix/descriptor_streams.h"
#include "system/posix/signal_faults.h"

namespace kat {

namespace {

const void* Address(std::uintptr_t value) {
  return reinterpret_cast<const void*>(value);  // NOLINT(performance-no-int-to-ptr)
}

std::string MessageOf(IoCode code) { return std::string(MakeIoFailure(code, nullptr).Message()); }

// A broken pipe alone says that the reader has gone; it keeps its number in the message.
TEST(PosixErrorCodes, ErrnoValuesGiveTheirMessages) {
  struct Case {
    int error_number;
    std::string message;
    bool closed_reader = false;
  };
  const Case cases[] = {
      {ENOENT, "File not found"},
      {ENAMETOOLONG, "Invalid filename"},
      {EMFILE, "Too many open files"},
      {ENFILE, "Too many open files"},
      {EACCES, "File access denied"},
      {EPERM, "File access denied"},
      {ENOSPC, "Disk full"},
      {EPIPE, "I/O error 32", true},
      {EIO, "I/O error 5"},
      {EFBIG, "I/O error 27"},
      {ENOTCONN, "I/O error 107"},
      {ENETDOWN, "I/O error 100"},  // an error number never passes for one of the own codes
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MessageOf(IoCodeOfLinuxError(c.error_number)), c.message) << c.error_number;
    EXPECT_EQ(IsClosedReaderError(IoCodeOfLinuxError(c.error_number)), c.closed_reader)
        << c.error_number;
  }
}

SignalFault Signal(int signal, int code, std::uintptr_t address = 0) {
  SignalFault fault;
  fault.signal = signal;
  fault.code = code;
  fault.address = Address(address);
  fault.registers.instruction = Address(0x1234);
  fault.registers.stack_pointer = Address(0x7FFC'8000);
  return fault;
}

TEST(PosixFaults, SignalsAreClassifiedWithTheirCode) {
  struct Case {
    int signal;
    int code;
    FaultKind kind;
    std::uint32_t fault_code;
  };
  const Case cases[] = {
      {SIGFPE, FPE_INTDIV, FaultKind::IntegerDivideByZero, 0x80001},
      {SIGFPE, FPE_INTOVF, FaultKind::IntegerOverflow, 0x80002},
      {SIGFPE, FPE_FLTINV, FaultKind::FloatInvalidOperation, 0x80007},
      {SIGFPE, FPE_FLTSUB, FaultKind::FloatInvalidOperation, 0x80008},
      {SIGFPE, FPE_FLTRES, FaultKind::FloatInvalidOperation, 0x80006},
      {SIGFPE, FPE_FLTDIV, FaultKind::FloatDivideByZero, 0x80003},
      {SIGFPE, FPE_FLTOVF, FaultKind::FloatOverflow, 0x80004},
      {SIGFPE, FPE_FLTUND, FaultKind::FloatUnderflow, 0x80005},
      {SIGFPE, SI_USER, FaultKind::Other, 0x80000},
      {SIGSEGV, SEGV_BNDERR, FaultKind::BoundsExceeded, 0xB0003},
      {SIGSEGV, SEGV_MAPERR, FaultKind::AccessViolation, 0xB0001},
      {SIGILL, ILL_PRVOPC, FaultKind::PrivilegedInstruction, 0x40005},
      {SIGILL, ILL_PRVREG, FaultKind::PrivilegedInstruction, 0x40006},
      {SIGILL, ILL_ILLOPC, FaultKind::Other, 0x40001},
      {SIGBUS, BUS_ADRERR, FaultKind::Other, 0x70002},
      {SIGBUS, SI_TKILL, FaultKind::Other, 0x7FFFA},
  };
  for (const Case& c : cases) {
    const FaultDescription fault = DescribeSignalFault(Signal(c.signal, c.code, 0xABCD));
    EXPECT_EQ(fault.kind, c.kind) << c.signal << " " << c.code;
    EXPECT_EQ(fault.code, c.fault_code) << c.signal << " " << c.code;
    EXPECT_EQ(fault.instruction, Address(0x1234));
  }
}

// A signal sent by another process carries no data address, even if si_addr holds something.
TEST(PosixFaults, SentSignalHasNoDataAddress) {
  SignalFault sent = Signal(SIGSEGV, SI_USER, 0x7FFC'7FF0);
  sent.registers.write = true;
  const FaultDescription fault = DescribeSignalFault(sent);
  EXPECT_EQ(fault.kind, FaultKind::AccessViolation);
  EXPECT_EQ(fault.data, nullptr);
  EXPECT_FALSE(fault.write);
}

// A fault address close to the stack pointer, below it or above it, is a stack that could not grow.
TEST(PosixFaults, FaultNearTheStackPointerIsAStackOverflow) {
  const std::uintptr_t stack_pointer = 0x7FFC'8000;
  struct Case {
    std::uintptr_t data;
    FaultKind kind;
  };
  const Case cases[] = {
      {stack_pointer - 8, FaultKind::StackOverflow},
      {stack_pointer - 4096, FaultKind::StackOverflow},
      {stack_pointer + 512, FaultKind::StackOverflow},
      {stack_pointer - (1 << 20), FaultKind::AccessViolation},
      {0, FaultKind::AccessViolation},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DescribeSignalFault(Signal(SIGSEGV, SEGV_MAPERR, c.data)).kind, c.kind) << c.data;
  }
}

class Pipe {
 public:
  Pipe() { EXPECT_EQ(pipe(ends_), 0); }
  ~Pipe() {
    CloseWriter();
    close(ends_[0]);
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  int Reader() const { return ends_[0]; }
  int Writer() const { return ends_[1]; }
  void CloseWriter() {
    if (ends_[1] >= 0) close(ends_[1]);
    ends_[1] = -1;
  }

 private:
  int ends_[2] = {-1, -1};
};

TEST(DescriptorStreams, InputReadsAPipeUntilItsEnd) {
  Pipe pipe;
  ASSERT_EQ(write(pipe.Writer(), "rad\n", 4), 4);
  pipe.CloseWriter();
  DescriptorInput input(pipe.Reader());
  ExpectBytesThenEnd(input, "rad\n");
}

TEST(DescriptorStreams, ClosedOrUnreadableInput) {
  int closed = -1;
  {
    Pipe pipe;
    closed = pipe.Reader();
  }
  EXPECT_FALSE(DescriptorInput(closed).Attach());

  // A write-only descriptor is open (so attached) but every read fails with EBADF.
  const int write_only = open("/dev/null", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(write_only, 0);
  DescriptorInput unreadable(write_only);
  EXPECT_TRUE(unreadable.Attach());
  unsigned char buffer[8];
  EXPECT_EQ(unreadable.Read(buffer, sizeof buffer).failure, TaggedPlatformError(EBADF));
  close(write_only);
}

TEST(DescriptorStreams, OutputKindsAndFailures) {
  Pipe pipe;
  EXPECT_EQ(DescriptorOutput(pipe.Writer()).Attach(), DeviceKind::Other);
  const int null_device = open("/dev/null", O_WRONLY | O_CLOEXEC);
  const int full_device = open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(null_device, 0);
  ASSERT_GE(full_device, 0);
  EXPECT_EQ(DescriptorOutput(null_device).Attach(), DeviceKind::Character);
  EXPECT_EQ(DescriptorOutput(full_device).Write("x", 1).failure, kDiskFull);
  close(null_device);
  close(full_device);

  DescriptorOutput to_pipe(pipe.Writer());
  const StreamWrite written = to_pipe.Write("abc", 3);
  EXPECT_EQ(written.count, 3U);
  EXPECT_EQ(written.failure, 0);
  const int closed = pipe.Writer();
  pipe.CloseWriter();
  EXPECT_EQ(DescriptorOutput(closed).Attach(), DeviceKind::Unidentifiable);
}

// A pipe that cannot take a whole write takes a part of it and says how much; once full, a pipe
// that does not wait fails the write with EAGAIN.
TEST(DescriptorStreams, FullPipeTakesPartOfAWrite) {
  Pipe pipe;
  ASSERT_EQ(fcntl(pipe.Writer(), F_SETFL, O_NONBLOCK), 0);
  const std::string bytes(std::size_t{1} << 20, 'x');  // more than a pipe holds
  DescriptorOutput output(pipe.Writer());
  const StreamWrite part = output.Write(bytes.data(), bytes.size());
  EXPECT_EQ(part.failure, 0);
  EXPECT_GT(part.count, 0U);
  EXPECT_LT(part.count, bytes.size());
  EXPECT_EQ(output.Write(bytes.data(), bytes.size()).failure, TaggedPlatformError(EAGAIN));
}

const void* CodeAddress() { return reinterpret_cast<const void*>(&CodeAddress); }

// The recorded images agree with the dynamic loader's own answer. Not under an emulator: the cross
// builds are linked statically, and there the loader answers nothing.
TEST(LoadedImages, LocateAgreesWithTheLoader) {
  if (std::getenv("KAT_TESTS_EMULATED") != nullptr) {
    GTEST_SKIP() << "dladdr finds nothing in the statically linked programs of an emulated build";
  }
  RecordLoadedImages();
  Dl_info loader{};
  ASSERT_NE(dladdr(CodeAddress(), &loader), 0);
  ImageLocation image;
  ASSERT_TRUE(LocateImage(CodeAddress(), image));
  EXPECT_EQ(image.base, reinterpret_cast<std::uintptr_t>(loader.dli_fbase));
  EXPECT_EQ(image.name.View(), "kat_system_tests");
  EXPECT_EQ(ProgramName(), "kat_system_tests");
  EXPECT_FALSE(LocateImage(Address(0x1000), image));
}

TEST(LoadedImages, ModuleNameIsThePathBehindItsLastSeparator) {
  EXPECT_EQ(ModuleNameOf("/usr/bin/kat", "/").View(), "kat");
  EXPECT_EQ(ModuleNameOf("kat", "/").View(), "kat");
  EXPECT_EQ(ModuleNameOf("C:\\Programs/kat\\kat.exe", "\\/").View(), "kat.exe");
  EXPECT_EQ(ModuleNameOf(std::string(300, 'x'), "/").length, kMaxModuleNameLength);
}

}  // namespace

}  // namespace kat
