/*
 * Ends the run, with a run-time error report or without one. The report is a template copied into
 * a fixed array and overwritten in place, so building it needs no heap. Both ways out meet in
 * EndProgram, which flushes standard output before the process ends.
 */
#include "runtime/program_end.h"

#include <algorithm>
#include <cstdint>

#include "console/console_writer.h"
#include "failure/text_builder.h"
#include "system/process.h"
#include "system/streams.h"

namespace kat {

namespace {

constexpr std::size_t kRuntimeErrorNumberStart = std::string_view("Runtime error ").size();
constexpr std::size_t kRuntimeErrorNumberWidth = 3;
constexpr int kAddressDigits = 8;

// Copies the text so that it ends just before `end`.
void PlaceBefore(char* end, std::string_view text) {
  // Nothing checks the room before `end`; the callers' small buffers bound the text to its field.
  std::copy(text.begin(), text.end(), end - text.size());
}

}  // namespace

RuntimeErrorReport BuildRuntimeErrorReport(int runtime_error, const void* failure_address) {
  RuntimeErrorReport report;
  kRuntimeErrorTemplate.copy(report.bytes, sizeof report.bytes);

  char number[kRuntimeErrorNumberWidth];
  TextBuilder number_text(number, sizeof number);
  number_text.AppendDecimal(runtime_error);
  // The field covers offsets 14 to 16: 217 fills it, while 7 lands on 16 and keeps the template's
  // spaces before it.
  PlaceBefore(report.bytes + kRuntimeErrorNumberStart + kRuntimeErrorNumberWidth,
              number_text.View());

  char address[kAddressDigits];
  TextBuilder address_text(address, sizeof address);
  // The cast keeps the address within eight digits: 0x7F0012345678 becomes 12345678.
  address_text.AppendHex(
      static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(failure_address)),
      kAddressDigits);
  PlaceBefore(report.bytes + sizeof report.bytes, address_text.View());
  return report;
}

void EndWithRuntimeError(int runtime_error, const void* failure_address) {
  // Has to come first: the report bypasses this writer and would otherwise appear ahead of earlier
  // output.
  standard_output.FlushPending();
  WriteUnexamined(StandardStream::Output,
                  BuildRuntimeErrorReport(runtime_error, failure_address).View());
  WriteUnexamined(StandardStream::Output, "\r\n");
  EndProgram(runtime_error);
}

void EndProgram(int status) {
  standard_output.FlushPending();
  EndProcess(status);
}

}  // namespace kat
