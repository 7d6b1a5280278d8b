#include "runtime/failure_report.h"

#include <cstdint>

#include "console/console_writer.h"
#include "console/pending_io_error.h"
#include "failure/failure_point.h"
#include "failure/io_failure.h"
#include "failure/text_builder.h"
#include "numeric/floating_point_unit.h"
#include "runtime/program_end.h"
#include "system/console_text.h"
#include "system/images.h"
#include "system/process.h"
#include "system/streams.h"

namespace kat {

namespace {

constexpr int kReportAddressDigits = 8;
// An address that no loaded image holds is shown under the program's name, 0x1000 lower in 32-bit
// arithmetic; 0 stays 0.
constexpr std::uint32_t kUnlocatedAddressBias = 0x1000;

struct ReportLocation {
  ModuleName module;
  std::uint32_t address;
};

// The image that holds the failure address and the address's offset in it, in 32 bits.
ReportLocation LocateFailure(const void* failure_address) {
  const auto address = reinterpret_cast<std::uintptr_t>(failure_address);
  ImageLocation image;
  if (LocateImage(failure_address, image)) {
    return {image.name, static_cast<std::uint32_t>(address - image.base)};
  }
  const auto low_bits = static_cast<std::uint32_t>(address);
  return {ModuleNameOf(ProgramName(), {}), address == 0 ? 0 : low_bits - kUnlocatedAddressBias};
}

bool quiet_when_reader_goes = false;

// Nothing more is written: the pending output has no reader, and standard error no report.
void EndQuietlyIfReaderGone(IoCode code) {
  if (quiet_when_reader_goes && IsClosedReaderError(code)) EndProcessByBrokenPipe();
}

std::string_view FullStopFor(std::string_view message) {
  return message.empty() || message.back() == '.' ? "" : ".";
}

// Writes out the dialogue's pending output before the report. When that fails, the report of the
// write-out's EInOutError replaces the given one, and the failure being reported is dropped. The
// failed write-out has dropped the pending bytes, so a second one would write nothing: at most one
// report replaces another. The replacing failure's address lies in the reporting code.
KAT_FAILURE_POINT void WriteOutPendingOutput(FailureReport& report) {
  standard_output.FlushPending();
  if (PendingIoError != 0) {
    EndQuietlyIfReaderGone(PendingIoError);
    report = BuildFailureReport(MakeIoFailure(TakePendingIoError(), __builtin_return_address(0)));
  }
}

}  // namespace

FailureReport BuildFailureReport(const Exception& failure) {
  const ReportLocation location = LocateFailure(failure.FailureAddress());
  FailureReport report;
  TextBuilder text(report.bytes, kMaxReportLength);
  text.Append("Exception ");
  text.Append(failure.ClassName());
  text.Append(" in module ");
  text.Append(location.module.View());
  text.Append(" at ");
  text.AppendHex(location.address, kReportAddressDigits);
  text.Append(".\r\n");
  text.Append(failure.Message());
  text.Append(FullStopFor(failure.Message()));
  text.Append("\r\n");
  report.length = text.Length();
  return report;
}

void WriteFailureReport(const Exception& failure) {
  FailureReport report = BuildFailureReport(failure);
  WriteOutPendingOutput(report);
  ConvertToConsoleCharacters(report.bytes, report.length);
  WriteUnexamined(StandardStream::Error, report.View());
  WriteUnexamined(StandardStream::Error, "\r\n");
}

void ReportUnhandledFailure(const Exception& failure) {
  if (const auto* io_failure = dynamic_cast<const EInOutError*>(&failure)) {
    EndQuietlyIfReaderGone(io_failure->Code());
  }
  ResetFloatingPointUnit();
  WriteFailureReport(failure);
  EndProgram(1);
}

void EndQuietlyWhenReaderGoes() { quiet_when_reader_goes = true; }

}  // namespace kat
