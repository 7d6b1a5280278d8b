#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "console/console_writer.h"
#include "console/pending_io_error.h"
#include "dialogue/command_line.h"
#include "dialogue/conversion_arguments.h"
#include "dialogue/conversion_dialogue.h"
#include "dialogue/conversion_filter.h"
#include "runtime/failure_report.h"
#include "runtime/last_resort.h"
#include "runtime/program_end.h"
#include "runtime/start_up.h"
#include "system/program_arguments.h"

namespace {

// The conversion of the arguments: of their numbers, or without numbers of each line of standard
// input. A usage error, in the arguments or on a line, ends the program with its status, and so do
// the bad lines that the filter passed with their messages.
void ConvertArguments(std::span<const std::string_view> arguments) {
  const auto reading = kat::ReadConversionArguments(arguments);
  if (const auto* usage_error = std::get_if<kat::UsageError>(&reading)) {
    kat::ReportUsageError(*usage_error);
    kat::EndProgram(kat::kUsageErrorStatus);
  }
  const auto& conversion = std::get<kat::ConversionArguments>(reading);
  if (!conversion.numbers.empty()) {
    kat::RunArgumentConversion(conversion);
    return;
  }
  const kat::FilterEnd filter_end = kat::RunConversionFilter(conversion);
  if (filter_end.stopping_line) {
    kat::ReportLineError(*filter_end.stopping_line);
    kat::EndProgram(kat::kUsageErrorStatus);
  }
  if (filter_end.bad_lines_reported) kat::EndProgram(kat::kUsageErrorStatus);
}

// The program's modes: the dialogue, the conversion of the arguments, and the answers to --help
// and --version. All but the dialogue are forms for scripts, which a reader that goes away (as
// `head` does) ends quietly; the dialogue reports it.
void RunMode(std::span<const std::string_view> arguments) {
  const kat::Mode mode = kat::ChooseMode(arguments);
  if (mode != kat::Mode::Dialogue) kat::EndQuietlyWhenReaderGoes();
  switch (mode) {
    case kat::Mode::Dialogue:
      kat::RunConversionDialogue();
      break;
    case kat::Mode::Conversion:
      ConvertArguments(arguments);
      break;
    case kat::Mode::Help:
      kat::WriteHelp();
      break;
    case kat::Mode::Version:
      kat::WriteVersion();
      break;
  }
}

}  // namespace

// Start-up, the mode that the arguments choose, and the end of the program.
int main(int argc, char** argv) {
  kat::StartProgram();
  try {
    const std::vector<std::string> texts = kat::ProgramArguments(argc, argv);
    RunMode(std::vector<std::string_view>(texts.begin(), texts.end()));
    // The final write-out is checked like every statement, so that output lost at the end (a full
    // disk, a reader that has gone) is reported instead of ending with success.
    kat::standard_output.FlushPending();
    kat::CheckPendingIoError();
  } catch (...) {
    kat::ReportCurrentException();
  }
  kat::EndProgram(0);
}
