// The command line: --help and --version alone, everything else refused with status 2, and a
// failed write of the texts reported like any other.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "run_program.h"

namespace kat {

namespace {

TEST(CommandLine, VersionIsTheProjectVersion) {
  const ProgramRun run = RunProgram("", {.arguments = {"--version"}});
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.out, "kat 1.0.0\n");
  EXPECT_EQ(run.err, "");
}

TEST(CommandLine, HelpIsAPolishUsageTextWithLfLineEnds) {
  const ProgramRun run = RunProgram("rad\n1\nrad\n\n", {.arguments = {"--help"}});
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out.rfind("Uzycie: kat\n", 0), 0U) << run.out;
  EXPECT_NE(run.out.find("--version"), std::string::npos);
  EXPECT_EQ(run.out.find('\r'), std::string::npos);  // LF only, and no dialogue
  EXPECT_EQ(run.out.back(), '\n');
  for (const char byte : run.out) EXPECT_LT(static_cast<unsigned char>(byte), 128) << run.out;
}

// One line on standard error naming the first argument not understood and pointing to --help;
// nothing on standard output, and the input is not read.
TEST(CommandLine, AnythingElseIsRefusedWithStatus2) {
  struct Case {
    std::vector<std::string> arguments;
    std::string named;
  };
  const Case cases[] = {
      {{"--hel"}, "--hel"},
      {{"-h"}, "-h"},
      {{"--"}, "--"},
      {{"--versions"}, "--versions"},
      {{""}, ""},
      {{"rad"}, "rad"},
      {{"--help", "--version"}, "--version"},
      {{"--version", "x"}, "x"},
      {{"--foo", "--help"}, "--foo"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = RunProgram("rad\n1\nrad\n\n", {.arguments = c.arguments});
    EXPECT_EQ(run.exit_status, 2) << c.named;
    EXPECT_EQ(run.out, "") << c.named;
    EXPECT_EQ(run.err, "kat: niezrozumialy argument '" + c.named + "'; zobacz 'kat --help'\n");
  }
}

TEST(CommandLine, FailedWriteOfTheTextsIsReported) {
  for (const char* argument : {"--help", "--version"}) {
    const ProgramRun run = RunProgram("", {.arguments = {argument}, .output = OutputKind::DevFull});
    EXPECT_EQ(run.exit_status, 1) << argument;
    const std::string head = "Exception EInOutError in module kat at ";
    const std::string tail = ".\r\nDisk full.\r\n\r\n";
    EXPECT_EQ(run.err.rfind(head, 0), 0U) << run.err;
    EXPECT_EQ(run.err.size(), head.size() + 8 + tail.size()) << run.err;
    EXPECT_EQ(run.err.substr(run.err.size() - std::min(run.err.size(), tail.size())), tail);
  }
}

}  // namespace

}  // namespace kat
