// Fuzz target: the whole program, run as a process on arbitrary standard input.
//
// The built program is started once per input with its standard input, output and error on pipes.
// Checks:
// - it ends by itself within the time limit, never by a signal;
// - exit status 0: nothing on standard error, and standard output runs from the first prompt to
//   the closing prompt;
// - exit status 1: standard error holds exactly one well-formed report of a failure that a
//   dialogue on a pipe can meet, and standard output begins with the first prompt.
//
// The program is not instrumented for this process, so the fuzzer learns what an input did from
// the outcome instead: the exit status, the failure class and the shape of the result line feed
// libFuzzer's extra counters, and an input with a new outcome joins the corpus.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <regex>
#include <string>
#include <string_view>

#include "dialogue_transcript.h"
#include "fuzz_support.h"
#include "run_program.h"

namespace kat {

namespace {

constexpr int kTimeLimitMilliseconds = 10000;

// The failures that a dialogue on pipes can end with, and their messages.
bool IsExpectedFailure(std::string_view class_name, std::string_view message) {
  struct KnownFailure {
    std::string_view class_name;
    std::string_view message;
  };
  constexpr KnownFailure kKnown[] = {
      {"EInOutError", "Invalid numeric input"},
      {"EOverflow", "Floating point overflow"},
      {"EInvalidOp", "Invalid floating point operation"},
  };
  return std::ranges::any_of(kKnown, [&](const KnownFailure& known) {
    return known.class_name == class_name && known.message == message;
  });
}

// The outcome as a short key: exit status, failure class, and the result line with every digit
// shown as 'd' (so that a new layout counts as new, a new value does not).
std::string OutcomeKey(const ProgramRun& outcome, const std::string& failure_class) {
  std::string key = std::to_string(outcome.exit_status) + "|" + failure_class + "|";
  const std::size_t label = outcome.out.find(kResultLabel);
  if (label != std::string::npos) {
    const std::size_t start = label + kResultLabel.size();
    const std::size_t end = outcome.out.find('\r', start);
    std::string line = outcome.out.substr(start, std::min<std::size_t>(end - start, 96));
    for (char& byte : line) {
      if (byte >= '0' && byte <= '9') byte = 'd';
    }
    key += line;
  } else {
    key += "no result line, " + std::to_string(outcome.out.size() / 16) + " output blocks";
  }
  return key;
}

// Counters that libFuzzer reads as coverage (a section it looks for by name).
__attribute__((used, section("__libfuzzer_extra_counters"))) std::uint8_t outcome_counters[4096];

void CountOutcome(const std::string& key) {
  std::uint8_t& counter = outcome_counters[std::hash<std::string>{}(key) % sizeof outcome_counters];
  if (counter < 255) ++counter;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const ProgramRun outcome =
      RunProgram(input, {.time_limit = std::chrono::milliseconds(kTimeLimitMilliseconds)});
  const std::string shown_input = Quoted(input.substr(0, 512));
  if (outcome.timed_out) {
    Finding("the program did not end within %d ms on the input %s", kTimeLimitMilliseconds,
            shown_input.c_str());
  }
  if (outcome.signal != 0) {
    Finding("the program ended by signal %d on the input %s; standard error: %s", outcome.signal,
            shown_input.c_str(), Quoted(outcome.err).c_str());
  }
  const bool starts_with_prompt = outcome.out.starts_with(kFirstPrompt);

  std::string failure_class;
  if (outcome.exit_status == 0) {
    if (!outcome.err.empty()) {
      Finding("status 0 with %s on standard error, input %s", Quoted(outcome.err).c_str(),
              shown_input.c_str());
    }
    if (!starts_with_prompt || !outcome.out.ends_with(kClosingPrompt)) {
      Finding("status 0 with the output %s, input %s", Quoted(outcome.out).c_str(),
              shown_input.c_str());
    }
  } else if (outcome.exit_status == 1) {
    static const std::regex kReport("Exception ([A-Za-z]+) in module " + ProgramModuleName() +
                                    R"( at [0-9A-F]{8}\.\r\n([^\r\n]*)\.\r\n\r\n)");
    std::smatch match;
    if (!std::regex_match(outcome.err, match, kReport)) {
      Finding("status 1 with the report %s, input %s", Quoted(outcome.err).c_str(),
              shown_input.c_str());
    }
    failure_class = match[1];
    if (!IsExpectedFailure(failure_class, match[2].str())) {
      Finding("the report %s, input %s", Quoted(outcome.err).c_str(), shown_input.c_str());
    }
    if (!starts_with_prompt) {
      Finding("status 1 with the output %s, input %s", Quoted(outcome.out).c_str(),
              shown_input.c_str());
    }
  } else {
    Finding("exit status %d, standard error %s, input %s", outcome.exit_status,
            Quoted(outcome.err).c_str(), shown_input.c_str());
  }
  CountOutcome(OutcomeKey(outcome, failure_class));
  return 0;
}

}  // namespace kat
