#include <span>
#include <string_view>

#include "console/console_writer.h"
#include "console/pending_io_error.h"
#include "dialogue/conversion_arguments.h"
#include "dialogue/conversion_dialogue.h"
#include "runtime/command_line.h"
#include "runtime/last_resort.h"
#include "runtime/program_end.h"
#include "runtime/start_up.h"
#include "system/process.h"

namespace {

// The one conversion of the arguments; a usage error ends the program with its status.
void Convert(std::span<const std::string_view> arguments) {
  const kat::ConversionArguments conversion = kat::ReadConversionArguments(arguments);
  if (!conversion.usage_error.empty()) {
    kat::ReportUsageError(conversion.usage_error);
    kat::EndProgram(kat::kUsageErrorStatus);
  }
  kat::RunArgumentConversion(conversion, kat::kPlatformLineEnd);
}

void Answer(const kat::CommandLine& command_line) {
  switch (command_line.request) {
    case kat::Request::Help:
      kat::WriteHelp();
      break;
    case kat::Request::Version:
      kat::WriteVersion();
      break;
    case kat::Request::Conversion:
      Convert(command_line.arguments);
      break;
    default:
      kat::RunConversionDialogue();
  }
}

}  // namespace

// Start-up, the dialogue (or the one conversion of the arguments, or the answer to --help or
// --version), and the end of the program.
int main(int argc, char** argv) {
  kat::StartProgram();
  try {
    Answer(kat::ReadCommandLine(argc, argv));
    // The final write-out is checked like every statement, so that output lost at the end (a full
    // disk, a reader that has gone) is reported instead of ending with success.
    kat::standard_output.FlushPending();
    kat::CheckPendingIoError();
  } catch (...) {
    kat::ReportCurrentException();
  }
  kat::EndProgram(0);
}
