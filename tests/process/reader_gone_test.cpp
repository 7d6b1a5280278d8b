// A reader of standard output that goes away, as `kat rad g < file | head -1` has it, ends the
// forms for scripts (the conversion from the arguments, the filter, --help and --version) at once,
// without a report, as the broken pipe ends a program on its system. The dialogue reports it, and
// every other failed write is reported in every form (failure_report_test.cpp and the tests of
// each form).
#include <csignal>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "run_program.h"

namespace kat {

namespace {

// STATUS_PIPE_BROKEN, the status of a Windows program ended by the broken pipe; Wine passes on its
// low byte to a Linux parent.
constexpr int kWindowsPipeBrokenStatusLowByte = 0x4B;

// Ended by SIGPIPE on Linux (natively, under qemu-user and under Node alike), with
// STATUS_PIPE_BROKEN on Windows, and nothing on standard error.
void ExpectEndedByBrokenPipe(const ProgramRun& run) {
  if (ProgramIsForWindows()) {
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.exit_status, kWindowsPipeBrokenStatusLowByte);
  } else {
    EXPECT_EQ(run.signal, SIGPIPE);
    EXPECT_EQ(run.exit_status, -1);
  }
  EXPECT_EQ(run.err, "");
}

// Many more result lines than a pipe holds, so that writes are still to come when the reader has
// gone.
std::string ManyLines(const std::string& line) {
  constexpr int kLines = 200000;
  std::string lines;
  for (int index = 0; index < kLines; ++index) lines += line;
  return lines;
}

TEST(ReaderGone, EndsTheFormsForScriptsQuietly) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string input;
    OutputKind output;
    std::string out;            // what the reader took
    bool error_closed = false;  // standard error closed as well
  };
  const std::string first_result = RunProgram("", {.arguments = {"rad", "1", "g"}}).out;
  const Case cases[] = {
      {"the filter, read up to its first line",
       {"rad", "g"},
       ManyLines("1\n"),
       OutputKind::FirstLineRead,
       first_result},
      {"the filter with standard error closed",
       {"rad", "g"},
       ManyLines("1\n"),
       OutputKind::FirstLineRead,
       first_result,
       true},
      {"the filter, no reader from the start", {"rad", "g"}, "1\n2\n", OutputKind::ReaderGone, ""},
      // The overflow's report first writes out the result before it, and that write fails.
      {"the write-out before a failure's report",
       {"rad", "g"},
       "1\n1e400\n",
       OutputKind::ReaderGone,
       ""},
      // So does the write-out before a line's message, which is then not written either.
      {"the write-out before a bad line's message",
       {"rad", "g"},
       "1\nabc\n",
       OutputKind::ReaderGone,
       ""},
      {"the conversion of the arguments", {"rad", "1.5", "st"}, "", OutputKind::ReaderGone, ""},
      {"the help", {"--help"}, "", OutputKind::ReaderGone, ""},
      {"the version", {"--version"}, "", OutputKind::ReaderGone, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Under Wine a descriptor closed by the Linux parent is one of Wine's own.
    if (c.error_closed && ProgramIsForWindows()) continue;
    const ProgramRun run = RunProgram(
        c.input, {.arguments = c.arguments, .output = c.output, .error_closed = c.error_closed});
    EXPECT_EQ(run.out, c.out);
    ExpectEndedByBrokenPipe(run);
  }
}

}  // namespace

}  // namespace kat
