// The command line: --help (-h) and --version alone, and a failed write of their texts reported
// like any other.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "report_checks.h"
#include "run_program.h"

namespace kat {

namespace {

// The usual three lines: the project's version, the copyright and the licence.
TEST(CommandLine, VersionIsTheProjectVersionWithCopyrightAndLicence) {
  const ProgramRun run = RunProgram("", {.arguments = {"--version"}});
  EXPECT_EQ(run.exit_status, 0);
  const std::string line_end = PlatformLineEnd();
  EXPECT_EQ(run.out, "kat 1.0.0" + line_end + "Copyright (C) 2026 the kat developers." + line_end +
                         "License MIT: this is free software, provided without warranty." +
                         line_end);
  EXPECT_EQ(run.err, "");
}

// The platform's line ends: LF on Linux, CR LF on Windows.
TEST(CommandLine, HelpIsAPolishUsageTextWithThePlatformsLineEnds) {
  const ProgramRun run = RunProgram("rad\n1\nrad\n\n", {.arguments = {"--help"}});
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.err, "");
  const std::string line_end = PlatformLineEnd();
  EXPECT_EQ(run.out.rfind("Uzycie: kat" + line_end, 0), 0U) << run.out;
  EXPECT_NE(run.out.find("--version"), std::string::npos);
  EXPECT_TRUE(run.out.ends_with(line_end));
  std::string lines = run.out;  // every LF ends a line with the line end, and no dialogue
  std::size_t count = 0;
  for (std::size_t at = lines.find(line_end); at != std::string::npos;
       at = lines.find(line_end, at + 1)) {
    lines.erase(at, line_end.size());
    lines.insert(at, "|");
    ++count;
  }
  EXPECT_EQ(lines.find_first_of("\r\n"), std::string::npos) << run.out;
  EXPECT_GT(count, 10U);
  for (const char byte : run.out) EXPECT_LT(static_cast<unsigned char>(byte), 128) << run.out;
}

// Further help where the platform's users find it, and examples for the platform's shell: the
// manual page and a POSIX shell on Linux; the guides beside kat.exe and cmd on Windows.
TEST(CommandLine, HelpFitsThePlatform) {
  const ProgramRun run = RunProgram("", {.arguments = {"--help"}});
  const std::string line_end = PlatformLineEnd();
  const bool for_windows = ProgramIsForWindows();
  const std::string further_help =
      for_windows ? "Wiecej: CZYTAJ.txt (po polsku) i README.txt (po angielsku) obok kat.exe"
                  : "Wiecej: man kat";
  EXPECT_TRUE(run.out.ends_with(line_end + further_help + line_end)) << run.out;
  const std::string prompt = for_windows ? "  > " : "  $ ";
  EXPECT_NE(run.out.find(prompt + "kat rad 1.5 st" + line_end), std::string::npos) << run.out;
  if (for_windows) {
    for (const char* posix_only : {"$ ", "$(", "printf", "grep", "man kat"}) {
      EXPECT_EQ(run.out.find(posix_only), std::string::npos) << posix_only;
    }
  }
}

// -h is --help.
TEST(CommandLine, ShortHelpIsHelp) {
  const ProgramRun help = RunProgram("", {.arguments = {"--help"}});
  const ProgramRun short_help = RunProgram("", {.arguments = {"-h"}});
  EXPECT_EQ(short_help.out, help.out);
  EXPECT_EQ(short_help.err, "");
  EXPECT_EQ(short_help.exit_status, 0);
}

// --help, -h and --version only alone and in full: anything else beginning with "-" in front of
// the source unit is refused as an option, with status 2, nothing on standard output, and the
// input not read.
TEST(CommandLine, OptionsAreUnderstoodOnlyAloneAndInFull) {
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  const Case cases[] = {
      {{"--hel"}, "nieznana opcja '--hel'"},
      {{"--versions"}, "nieznana opcja '--versions'"},
      {{"--help", "--version"}, "opcja '--help' tylko jako jedyny argument"},
      {{"-h", "rad", "1", "g"}, "opcja '-h' tylko jako jedyny argument"},
      {{"--version", "x"}, "opcja '--version' tylko jako jedyny argument"},
      {{"--foo", "--help"}, "nieznana opcja '--foo'"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = RunProgram("rad\n1\nrad\n\n", {.arguments = c.arguments});
    EXPECT_EQ(run.exit_status, 2) << c.message;
    EXPECT_EQ(run.out, "") << c.message;
    EXPECT_EQ(run.err, "kat: " + c.message + "; zobacz 'kat --help'" + PlatformLineEnd());
  }
}

TEST(CommandLine, FailedWriteOfTheTextsIsReported) {
  for (const char* argument : {"--help", "--version"}) {
    SCOPED_TRACE(argument);
    const ProgramRun run = RunProgram("", {.arguments = {argument}, .output = OutputKind::DevFull});
    EXPECT_EQ(run.exit_status, 1);
    ExpectReport(run.err, "EInOutError", "Disk full");
  }
}

}  // namespace

}  // namespace kat
