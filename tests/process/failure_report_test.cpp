// How a failing run ends: the report on standard error, the output kept on standard output and the
// exit status, for failed console statements, floating-point failures, exhausted memory,
// processor faults and the run-time error fallback.
#include <csignal>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "dialogue_transcript.h"
#include "report_checks.h"
#include "run_program.h"

namespace kat {

namespace {

const std::string kCompleteDialogue = "rad\n1.5\nst\n\n";

// AddressSanitizer reserves terabytes of address space for its shadow memory and must be the first
// library loaded, so a sanitized program can run neither under an address-space limit nor with a
// preloaded library.
#ifdef KAT_SANITIZED
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

constexpr const char* kNoPreload =
    "a preloaded library would go into the emulator (qemu-user, Wine), not into the program, and "
    "a statically linked program loads none";

void ExpectFailedRun(const ProgramRun& run) {
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.signal, 0);
}

// A word at each number prompt: the output up to that prompt stays, the same report follows, and
// its address tells the four prompts apart.
TEST(FailureReport, WordAtNumberPromptIsInvalidNumericInput) {
  struct Case {
    std::string input;
    std::string out;
  };
  const Case cases[] = {
      {"rad\nabc\n", DialogueOutputBeforeRead(AnglePrompts::Value, 2)},
      {"st\nabc\n", DialogueOutputBeforeRead(AnglePrompts::Degrees, 2)},
      {"st\n12\nabc\n", DialogueOutputBeforeRead(AnglePrompts::Degrees, 3)},
      {"st\n12\n30\nabc\n", DialogueOutputBeforeRead(AnglePrompts::Degrees, 4)},
  };
  std::set<std::string> addresses;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    const ProgramRun run = RunProgram(c.input);
    ExpectFailedRun(run);
    EXPECT_EQ(run.out, c.out);
    addresses.insert(ExpectReport(run.err, "EInOutError", "Invalid numeric input"));
  }
  EXPECT_EQ(addresses.size(), std::size(cases));
}

// Every console statement that a failing read or write can stop has a failure address of its own:
// each read and each write of a dialogue, failed one at a time (EIO, by a preloaded library, or by
// a script that Node runs before a WebAssembly program), gives
// a report whose address no other statement of the dialogue gives. The output is the null device,
// a character device, so that every write statement writes once, at its end; the input comes in
// packets of one line, so that every read statement reads once.
TEST(FailureReport, EveryStatementHasAFailureAddressOfItsOwn) {
  const std::string failing_io = FailingIoPreload();
  if (failing_io.empty()) GTEST_SKIP() << "nothing goes into this program";
  struct Dialogue {
    const char* name;
    std::vector<std::string> lines;
    int reads;   // source unit, number(s), target unit, Enter
    int writes;  // prompts, blank lines, label, result statements, nine line breaks, closing
  };
  const Dialogue dialogues[] = {
      {"one number, two result statements", {"rad\n", "1.5\n", "st\n", "\n"}, 4, 20},
      {"degrees", {"st\n", "12\n", "30\n", "45\n", "g\n", "\n"}, 6, 20},
  };
  for (const Dialogue& dialogue : dialogues) {
    for (const std::string variable : {"KAT_FAIL_READ", "KAT_FAIL_WRITE"}) {
      SCOPED_TRACE(std::string(dialogue.name) + ", " + variable);
      const int statements = variable == "KAT_FAIL_READ" ? dialogue.reads : dialogue.writes;
      std::set<std::string> addresses;
      const auto run = [&](int failing) {
        return RunProgram("", {.output = OutputKind::DevNull,
                               .input_packets = dialogue.lines,
                               .preload = failing_io,
                               .environment = {variable + "=" + std::to_string(failing)}});
      };
      for (int failing = 1; failing <= statements; ++failing) {
        const ProgramRun failed = run(failing);
        ExpectFailedRun(failed);
        addresses.insert(ExpectReport(failed.err, "EInOutError", "I/O error 5"));
      }
      EXPECT_EQ(addresses.size(), static_cast<std::size_t>(statements));
      EXPECT_EQ(run(statements + 1).exit_status, 0);  // there is no statement more
    }
  }
}

TEST(FailureReport, NumberBeyondDoubleRangeIsOverflow) {
  const ProgramRun run = RunProgram("rad\n1e400\n");
  ExpectFailedRun(run);
  EXPECT_EQ(run.out, DialogueOutputBeforeRead(AnglePrompts::Value, 2));
  ExpectReport(run.err, "EOverflow", "Floating point overflow");
}

// The degrees of an infinite angle are written, then the split into minutes fails: what the
// conversion wrote stays, without a line break added.
TEST(FailureReport, SplitOfInfiniteAngleIsInvalidOperation) {
  const ProgramRun run = RunProgram("rad\n1e6000\nst\n");
  ExpectFailedRun(run);
  const std::string tail = std::string(kResultLabel) + "  +Infst";
  ASSERT_GE(run.out.size(), tail.size());
  EXPECT_EQ(run.out.substr(run.out.size() - tail.size()), tail);
  ExpectReport(run.err, "EInvalidOp", "Invalid floating point operation");
}

// Where standard output has no reader, only the report is seen (out is none). In the last row the
// report's own write-out of the pending prompts fails, and its failure replaces the report of the
// word at the number prompt, so that exactly one report is written. A pipe whose reader has gone
// fails with EPIPE on Linux, and with 233 (a Linux pipe under Wine) on Windows. A Windows program
// meets a missing standard handle only from a Windows parent (MissingStandardHandles...): under
// Wine a descriptor closed by the Linux parent is one of Wine's own. Node, at its start, opens the
// null device in place of a closed standard descriptor, so a WebAssembly program never meets one.
TEST(FailureReport, UnusableStreamsAreInOutErrors) {
  struct Case {
    const char* name;
    std::string input;
    RunOptions options;
    std::optional<std::string_view> out;
    std::string message;
    bool closed_descriptor = false;  // the case closes a descriptor of the program
  };
  const std::string gone_reader = PlatformError(32, 233);
  const Case cases[] = {
      {"standard output closed",
       kCompleteDialogue,
       {.output = OutputKind::Closed},
       std::nullopt,
       "I/O error 105",
       true},
      {"standard input closed",
       kCompleteDialogue,
       {.input_closed = true},
       kFirstPrompt,
       "I/O error 104",
       true},
      {"standard output on a full device",
       kCompleteDialogue,
       {.output = OutputKind::DevFull},
       std::nullopt,
       "Disk full"},
      {"standard output to a pipe without reader",
       kCompleteDialogue,
       {.output = OutputKind::ReaderGone},
       std::nullopt,
       gone_reader},
      {"report after a word, to a pipe without reader",
       "rad\nabc\n",
       {.output = OutputKind::ReaderGone},
       std::nullopt,
       gone_reader},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.closed_descriptor && (ProgramIsForWindows() || ProgramRunsUnderNode())) continue;
    const ProgramRun run = RunProgram(c.input, c.options);
    ExpectFailedRun(run);
    if (c.out) {
      EXPECT_EQ(run.out, *c.out);
    }
    ExpectReport(run.err, "EInOutError", c.message);
  }
}

// A Windows program started by a Windows parent without a standard handle (NULL or
// INVALID_HANDLE_VALUE): the first statement on a missing output fails with 105, the first read
// of a missing input with 104. (A Linux program meets closed descriptors, in the test above.)
TEST(FailureReport, MissingStandardHandlesAreInOutErrors) {
  if (!ProgramIsForWindows()) GTEST_SKIP() << "a Windows parent's missing handles";
  for (const char* handle : {"null", "invalid"}) {
    SCOPED_TRACE(handle);
    const ProgramRun no_output = RunProgram(
        kCompleteDialogue, {.program = Program::HandleLauncher, .arguments = {"output", handle}});
    ExpectFailedRun(no_output);
    EXPECT_EQ(no_output.out, "");
    ExpectReport(no_output.err, "EInOutError", "I/O error 105");

    const ProgramRun no_input = RunProgram(
        kCompleteDialogue, {.program = Program::HandleLauncher, .arguments = {"input", handle}});
    ExpectFailedRun(no_input);
    EXPECT_EQ(no_input.out, kFirstPrompt);
    ExpectReport(no_input.err, "EInOutError", "I/O error 104");
  }
}

// A file that takes only the first 128 bytes: the dialogue completes, but its final write-out
// fails (EFBIG, which Wine gives a Windows program as 31), and that is reported instead of ending
// with success.
TEST(FailureReport, FailedFinalWriteOutIsReported) {
  constexpr long kFirstWriteOut = 128;
  const ProgramRun complete = RunProgram(kCompleteDialogue);
  ASSERT_GT(complete.out.size(), static_cast<std::size_t>(kFirstWriteOut));
  const ProgramRun run = RunProgram(
      kCompleteDialogue, {.output = OutputKind::File, .file_size_limit = kFirstWriteOut});
  ExpectFailedRun(run);
  EXPECT_EQ(run.out, complete.out.substr(0, kFirstWriteOut));
  ExpectReport(run.err, "EInOutError", PlatformError(27, 31));
}

// A unit answer is kept up to 64 MiB: a line of exactly that length completes the dialogue, one
// byte more ends the run with the memory report while the line is read.
TEST(FailureReport, UnitLineBeyond64MiBExhaustsMemory) {
  constexpr std::size_t kMaxLineLength = std::size_t{64} << 20;
  const std::string rest = "\n1\nrad\n\n";
  const ProgramRun at_cap = RunProgram(std::string(kMaxLineLength, 'x') + rest);
  EXPECT_EQ(at_cap.exit_status, 0);
  EXPECT_EQ(at_cap.err, "");
  // An unknown source unit takes the value prompt and matches no conversion: the bare label.
  EXPECT_EQ(at_cap.out, DialogueTranscript(AnglePrompts::Value, ""));

  const ProgramRun beyond = RunProgram(std::string(kMaxLineLength + 1, 'x') + rest);
  ExpectFailedRun(beyond);
  EXPECT_EQ(beyond.out, kFirstPrompt);
  ExpectReport(beyond.err, "EOutOfMemory", "Out of memory");
}

// Memory that runs out below the cap is reported the same way.
TEST(FailureReport, MemoryExhaustedWhileReadingALineIsReported) {
  if (kSanitized) GTEST_SKIP() << "no address-space limit under AddressSanitizer";
  if (ProgramHasLauncher())
    GTEST_SKIP() << "an address-space limit would apply to the emulator (qemu-user, Wine), which "
                    "then cannot even start";
  constexpr long kAddressSpace = 64L << 20;
  constexpr long kLineLength = 48L << 20;  // below the cap, beyond what the limit leaves
  const ProgramRun run =
      RunProgram(std::string(kLineLength, 'x'), {.address_space_limit = kAddressSpace});
  ExpectFailedRun(run);
  EXPECT_EQ(run.out, kFirstPrompt);
  ExpectReport(run.err, "EOutOfMemory", "Out of memory");
}

// Without memory for the reusable failure objects the run ends at start-up with the run-time error
// report on standard output.
TEST(FailureReport, StartUpWithoutMemoryIsRuntimeError203) {
  if (kSanitized) GTEST_SKIP() << "no preloaded library under AddressSanitizer";
  if (!ProgramTakesPreload()) GTEST_SKIP() << kNoPreload;
  const ProgramRun run = RunProgram(kCompleteDialogue, {.preload = KAT_FAILING_NOTHROW_NEW});
  EXPECT_EQ(run.exit_status, 203);
  EXPECT_EQ(run.err, "");
  ExpectAddressBetween(run.out, "Runtime error 203 at ", "\r\n");
}

// Standard output on a terminal, where each statement is shown at once: the signal is sent once the
// first prompt is shown and the program waits for the answer.
ProgramRun SignalledAtFirstPrompt(int signal) {
  ProgramSession session({.output = OutputKind::Terminal});
  session.ReadScreen(kFirstPrompt);
  session.Signal(signal);
  return session.Finish();
}

// A fault signal that arrives while the program waits for the first answer. Sent by another
// process, it carries no data address, so an access violation reads address 0, and the other
// signals have no fault of their own: their fault code is the signal number followed by si_code 0
// in four hexadecimal digits. The waiting instruction lies in the C library, so the module is not
// the program.
TEST(FailureReport, FaultSignalsAreReported) {
  if (ProgramIsForWindows())
    GTEST_SKIP()
        << "a signal sent from Linux does not become a Windows fault (see ProcessorFaults)";
  if (ProgramRunsUnderNode())
    GTEST_SKIP() << "a WebAssembly program has no signals: a signal sent to Node ends Node";
  struct Case {
    int signal;
    std::string class_name;
    std::string message_start;
    std::string message_end;
  };
  const Case cases[] = {
      {SIGSEGV, "EAccessViolation", "Access violation at address ", ". Read of address 00000000."},
      {SIGFPE, "EExternalException", "External exception 80000.", ""},
      {SIGBUS, "EExternalException", "External exception 70000.", ""},
      {SIGILL, "EExternalException", "External exception 40000.", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.class_name + " " + c.message_start);
    const ProgramRun run = SignalledAtFirstPrompt(c.signal);
    ExpectFailedRun(run);
    EXPECT_EQ(run.out, kFirstPrompt);
    ExpectReportOf(run.err, c.class_name, c.message_start, c.message_end);
  }
}

TEST(FailureReport, InterruptKeepsItsDefault) {
  if (ProgramIsForWindows())
    GTEST_SKIP() << "a Linux SIGINT is not the console's Control-C of a Windows program";
  const ProgramRun run = SignalledAtFirstPrompt(SIGINT);
  EXPECT_EQ(run.signal, SIGINT);
  EXPECT_EQ(run.err, "");
}

}  // namespace

}  // namespace kat
