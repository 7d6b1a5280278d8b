#include "console/console_writer.h"
#include "console/pending_io_error.h"
#include "dialogue/conversion_dialogue.h"
#include "runtime/command_line.h"
#include "runtime/last_resort.h"
#include "runtime/program_end.h"
#include "runtime/start_up.h"

namespace {

void Answer(kat::Request request) {
  switch (request) {
    case kat::Request::Help:
      kat::WriteHelp();
      break;
    case kat::Request::Version:
      kat::WriteVersion();
      break;
    default:
      kat::RunConversionDialogue();
  }
}

}  // namespace

// Start-up, the dialogue (or the answer to --help or --version), and the end of the program.
int main(int argc, char** argv) {
  kat::StartProgram();
  const kat::CommandLine command_line = kat::ReadCommandLine(argc, argv);
  if (command_line.request == kat::Request::NotUnderstood) {
    kat::ReportNotUnderstood(command_line.not_understood);
    kat::EndProgram(kat::kUsageErrorStatus);
  }
  try {
    Answer(command_line.request);
    // The final write-out is checked like every statement, so that output lost at the end (a full
    // disk, a reader that has gone) is reported instead of ending with success.
    kat::standard_output.FlushPending();
    kat::CheckPendingIoError();
  } catch (...) {
    kat::ReportCurrentException();
  }
  kat::EndProgram(0);
}
