/*
 * Runs a target's digest program as a child process and checks its listing against the one
 * computed in this process. The child is started first and waited for only once the host's listing
 * is complete, so both sides compute at the same time. Equal listings give a summary on standard
 * output and 0. Otherwise the first mismatch names a kind and chunk, both sides replay it, and the
 * differing case goes to standard error. Splitting and comparing lines is left to
 * digest_comparison.h.
 */
#include "digest_compare.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>

#include "digest_comparison.h"
#include "digest_listing.h"

namespace kat::test {
namespace {

// Also the status when the target cannot be started, fails or gives no usable replay, so 1 means
// that no match was shown.
constexpr int kDiffer = 1;
constexpr std::size_t kShownLineLength = 100;  // of a differing line of the listings

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// What a command did: whether it ended with status 0, and what it wrote.
struct CommandRun {
  bool succeeded = false;
  std::string out;
  std::string err;
};

// The child wrote through a duplicated descriptor that shares this stream's file offset, which
// therefore stands at the end of the output. Without the rewind nothing would be read.
std::string Contents(std::FILE* file) {
  std::string text;
  std::rewind(file);
  char buffer[4096];
  std::size_t length = 0;
  while ((length = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, length);
  return text;
}

// A command running beside this program. Its standard output and error go to unnamed temporary
// files rather than pipes, so that it never waits for this program to read them.
class StartedCommand {
 public:
  // `words` must hold at least the program's name. It is taken by value because the spawn call
  // wants pointers to mutable characters, which must stay valid until it returns.
  explicit StartedCommand(std::vector<std::string> words)
      : name_(words.front()), out_(std::tmpfile()), err_(std::tmpfile()) {
    if (!out_ || !err_) {
      // Kept for Finish, which then returns before it waits: pid_ is still 0, and waitpid would
      // take that as any child of the process group.
      start_error_ = errno;
      return;
    }
    std::vector<char*> arguments;
    arguments.reserve(words.size() + 1);
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // These actions take effect in the child alone, so this program's own standard output and
    // error stay where they are.
    posix_spawn_file_actions_adddup2(&actions, fileno(out_.get()), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fileno(err_.get()), STDERR_FILENO);
    // The error number is the return value, not errno. Where a failed exec shows up only as the
    // child's exit status, Finish sees a status other than 0.
    start_error_ = posix_spawnp(&pid_, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
  }

  // Waits for the command's end.
  CommandRun Finish() {
    // Call it once per command: the wait reaps the child, so a second call would find no status to
    // collect.
    CommandRun run;
    if (start_error_ != 0) {
      run.err = "cannot start " + name_ + ": " + std::strerror(start_error_) + "\n";
      return run;
    }
    int status = 0;
    pid_t waited = 0;
    // A signal handled by this program can interrupt the wait while the child still runs, so only
    // that error is retried.
    do {
      waited = waitpid(pid_, &status, 0);
    } while (waited < 0 && errno == EINTR);
    run.succeeded = waited == pid_ && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.out = Contents(out_.get());
    run.err = Contents(err_.get());
    return run;
  }

 private:
  std::string name_;
  File out_;
  File err_;
  int start_error_ = 0;
  pid_t pid_ = 0;
};

// Works on a copy, since the caller's command is used again for the replay: `launcher program`
// with "1000" becomes `launcher program 1000`.
std::vector<std::string> WithArguments(std::vector<std::string> command,
                                       std::initializer_list<std::string> arguments) {
  command.insert(command.end(), arguments);
  return command;
}

std::string Joined(const std::vector<std::string>& words) {
  std::string joined;
  for (const std::string& word : words) joined += (joined.empty() ? "" : " ") + word;
  return joined;
}

void Complain(const std::string& message) {
  std::fprintf(stderr, "kat_backend_digest: %s\n", message.c_str());
}

// Shows a differing line of each side, or its first `length` characters.
void ShowLines(const std::string& host, const std::string& target, std::size_t length) {
  std::fprintf(stderr, "  host:   %s\n", host.substr(0, length).c_str());
  std::fprintf(stderr, "  target: %s\n", target.substr(0, length).c_str());
}

Lines HostListing(std::int64_t count) {
  Lines listing{DigestHeader()};
  ForEachDigestLine(count, [&](const std::string& line) { listing.push_back(line); });
  return listing;
}

// Replays the chunk of the mismatch on both sides and shows the first case that differs.
int ShowDifferingCase(const DigestMismatch& mismatch, std::int64_t count,
                      const std::vector<std::string>& target_command) {
  const std::string chunk = mismatch.kind + " chunk " + std::to_string(mismatch.chunk);
  const std::size_t kind = KindNamed(mismatch.kind);
  const Lines host = kind < KindCount() ? ReplayLines(kind, mismatch.chunk, count) : Lines{};
  if (host.empty()) {
    Complain("the host's replay of " + chunk + " failed");
    return kDiffer;
  }
  // The count is passed explicitly, so the target's own environment setting or default cannot
  // choose another one.
  const CommandRun target =
      StartedCommand(
          WithArguments(target_command, {"--replay", mismatch.kind, std::to_string(mismatch.chunk),
                                         std::to_string(count)}))
          .Finish();
  if (!target.succeeded) {
    Complain("the target's replay of " + chunk + " failed");
    std::fputs(target.err.c_str(), stderr);
    return kDiffer;
  }
  const Lines target_lines = OutputLines(target.out);
  const ReplayMismatch replay = CompareReplays(host, target_lines);
  // The chunk digests differed but the replayed lines agree, so there is no case to show.
  if (replay.first == 0) {
    Complain(chunk + " differs in its digest but not in its replay");
    return kDiffer;
  }
  Complain(chunk + ": " + std::to_string(replay.differing) + " of " + std::to_string(replay.cases) +
           " cases differ; the first:");
  ShowLines(LineNumbered(host, replay.first), LineNumbered(target_lines, replay.first),
            std::string::npos);
  return kDiffer;
}

}  // namespace

int CompareWithTarget(std::int64_t count, const std::vector<std::string>& target_command) {
  // The target computes while this program computes its own listing.
  StartedCommand target(WithArguments(target_command, {std::to_string(count)}));
  const Lines host = HostListing(count);
  const CommandRun run = target.Finish();
  if (!run.succeeded) {
    Complain("the target's digest program failed: " + Joined(target_command));
    std::fputs(run.err.c_str(), stderr);
    return kDiffer;
  }
  const Lines listing = OutputLines(run.out);
  if (listing == host) {
    const ListingTotals totals = TotalsOf(host);
    std::printf("backend digests match: %zu operation kinds, %" PRId64 " cases (%" PRId64
                " generated per kind)\n",
                totals.kinds, totals.cases, count);
    return 0;
  }
  Complain("the digests differ");
  const DigestMismatch mismatch = FindDigestMismatch(host, listing);
  if (mismatch.line > 0) {
    ShowLines(LineNumbered(host, mismatch.line), LineNumbered(listing, mismatch.line),
              kShownLineLength);
  }
  std::string kinds;
  for (const std::string& kind : DifferingKinds(host, listing)) kinds += " " + kind;
  // None are listed when, for example, only the header or the order of the kinds differs.
  std::fprintf(stderr, "  operation kinds that differ:%s\n",
               kinds.empty() ? " (none)" : kinds.c_str());
  if (mismatch.kind.empty()) {
    Complain(
        "the lines differ in more than their chunk digests (header, kind or case count), "
        "so there is no chunk to replay");
    return kDiffer;
  }
  return ShowDifferingCase(mismatch, count, target_command);
}

}  // namespace kat::test
