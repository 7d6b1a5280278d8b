// The runner starts a program again where Wine's loader failed before the program ran, a bounded
// number of times: for a whole run and for a session that reads and types step by step. A planted
// launcher fails the first starts as that loader does, with its line on standard error, and then
// runs the program.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "run_program.h"

namespace kat {

namespace {

constexpr int kStartAttempts = 3;  // the runner's bound, the first start included
const std::string kLoaderLine =
    "err:virtual:virtual_alloc_first_teb wine: failed to map the shared user data: c0000018";

class LauncherRestart : public ::testing::Test {
 protected:
  void SetUp() override {
    if (ProgramHasLauncher()) GTEST_SKIP() << "the program under test has a launcher of its own";
    directory_ =
        std::filesystem::temp_directory_path() / ("kat-launcher-" + std::to_string(getpid()));
    std::filesystem::create_directories(directory_);
  }
  // Only a test that planted the launcher removes it: a skipped one leaves the launcher that the
  // program under test has.
  void TearDown() override {
    if (directory_.empty()) return;
    unsetenv("KAT_PROGRAM_LAUNCHER");  // NOLINT(concurrency-mt-unsafe): the tests run in turn
    std::filesystem::remove_all(directory_);
  }

  // The launcher from now on: one that fails its first `failures` starts.
  void FailFirstStarts(int failures) {
    const std::filesystem::path launcher = directory_ / "launcher.sh";
    std::ofstream(launcher) << "#!/bin/sh\n"
                            << "count=$(cat '" << CountFile() << "' 2>/dev/null || echo 0)\n"
                            << "echo $((count + 1)) > '" << CountFile() << "'\n"
                            << "if [ \"$count\" -lt " << failures << " ]; then\n"
                            << "  echo '" << kLoaderLine << "' >&2\n"
                            << "  exit 1\n"
                            << "fi\n"
                            << "exec \"$@\"\n";
    std::filesystem::permissions(launcher, std::filesystem::perms::owner_all);
    // NOLINTNEXTLINE(concurrency-mt-unsafe): the tests run in turn
    setenv("KAT_PROGRAM_LAUNCHER", launcher.c_str(), 1);
  }

  int Starts() const {
    int count = 0;
    std::ifstream(CountFile()) >> count;
    return count;
  }

 private:
  std::string CountFile() const { return (directory_ / "starts").string(); }

  std::filesystem::path directory_;
};

TEST_F(LauncherRestart, AWholeRunIsStartedAgain) {
  FailFirstStarts(kStartAttempts - 1);
  const ProgramRun run = RunProgram("", {.arguments = {"g", "100", "rad"}});
  EXPECT_EQ(run.out, "1.57080rad\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(Starts(), kStartAttempts);
}

// Reading first (the prompt of the dialogue at a terminal) and typing first (a line for the
// filter) each meet the failed start and go on with the program started again, which receives
// all the input typed.
TEST_F(LauncherRestart, ASessionIsStartedAgainWithItsInput) {
  FailFirstStarts(1);
  ProgramSession dialogue({.output = OutputKind::Terminal});
  const std::string prompt = "Podaj pierwotna jednostke kata (rad/g/st)\r\n";
  EXPECT_EQ(dialogue.ReadScreen(prompt), prompt);
  EXPECT_EQ(dialogue.Finish("rad\n1\nrad\n\n").exit_status, 0);
  EXPECT_EQ(Starts(), 2);

  FailFirstStarts(Starts() + 1);
  ProgramSession filter({.arguments = {"rad", "g"}});
  filter.Type("1\n");
  EXPECT_EQ(filter.ReadScreen("63.6620g\n"), "63.6620g\n");
  const ProgramRun run = filter.Finish();
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.exit_status, 0);
}

// A start that keeps failing is given up after the bound, and its run is returned as it is.
TEST_F(LauncherRestart, StartsAreBounded) {
  FailFirstStarts(kStartAttempts);
  ProgramSession session;
  EXPECT_EQ(session.ReadScreen("Podaj"), "");
  const ProgramRun run = session.Finish();
  EXPECT_EQ(run.err, kLoaderLine + "\n");
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(Starts(), kStartAttempts);
}

}  // namespace

}  // namespace kat
