// kat_backend_digest: the digests of the backend comparison's operations computed with the build's
// Extended (digest_listing.h), so that the results of a machine without the x87 unit can be
// compared with the x87 unit's.
//
//   kat_backend_digest [COUNT]
//       A header line, then one line per operation kind: NAME CASES DIGEST CHUNK_DIGEST...
//   kat_backend_digest --replay NAME CHUNK [COUNT]
//       One line for every case of that chunk of that kind: its number, operands and result.
//   kat_backend_digest --compare [COUNT] -- TARGET_COMMAND...
//       This program's digests against those of the digest program that TARGET_COMMAND runs (a
//       launcher such as qemu-s390x or tools/wine_run.sh, if any, then the program): one line when
//       they match, else the first differing case of the first differing chunk, replayed on both
//       sides, and status 1 (digest_compare.h). Only where POSIX is.
//
// COUNT is the number of generated operations per kind: the argument, else KAT_BACKEND_OPERATIONS,
// else 10^6.

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "digest_listing.h"
#ifdef KAT_DIGEST_COMPARE
#include "digest_compare.h"
#endif

namespace kat::test {
namespace {

constexpr std::int64_t kDefaultCount = 1'000'000;
constexpr int kUsageExit = 2;

void PrintUsage() {
  std::fputs(
      "usage: kat_backend_digest [COUNT]\n"
      "       kat_backend_digest --replay KIND CHUNK [COUNT]\n"
#ifdef KAT_DIGEST_COMPARE
      "       kat_backend_digest --compare [COUNT] -- TARGET_COMMAND...\n"
#endif
      "COUNT: generated operations per kind (default: KAT_BACKEND_OPERATIONS, else 1000000)\n"
      "KIND:",
      stderr);
  for (std::size_t kind = 0; kind < KindCount(); ++kind)
    std::fprintf(stderr, " %s", KindName(kind));
  std::fputs("\n", stderr);
}

// A whole non-negative decimal number, or -1.
std::int64_t ParseCount(const char* text) {
  if (text == nullptr || *text < '0' || *text > '9') return -1;
  char* end = nullptr;
  const long long value = std::strtoll(text, &end, 10);
  return *end == '\0' && value >= 0 ? static_cast<std::int64_t>(value) : -1;
}

std::int64_t CountFrom(const char* argument) {
  if (argument != nullptr) return ParseCount(argument);
  const char* setting = std::getenv("KAT_BACKEND_OPERATIONS");
  if (setting != nullptr && *setting != '\0') return ParseCount(setting);
  return kDefaultCount;
}

int PrintDigests(std::span<char* const> options) {
  const std::int64_t count = CountFrom(options.empty() ? nullptr : options[0]);
  if (options.size() > 1 || count < 0) {
    PrintUsage();
    return kUsageExit;
  }
  std::puts(DigestHeader().c_str());
  ForEachDigestLine(count, [](const std::string& line) {
    std::puts(line.c_str());
    std::fflush(stdout);
  });
  return EXIT_SUCCESS;
}

// KIND CHUNK [COUNT]
int Replay(std::span<char* const> options) {
  if (options.size() < 2 || options.size() > 3) {
    PrintUsage();
    return kUsageExit;
  }
  const std::size_t kind = KindNamed(options[0]);
  const std::int64_t chunk = ParseCount(options[1]);
  const std::int64_t count = CountFrom(options.size() == 3 ? options[2] : nullptr);
  if (kind == KindCount() || chunk < 0 || count < 0) {
    PrintUsage();
    return kUsageExit;
  }
  const std::vector<std::string> lines = ReplayLines(kind, chunk, count);
  if (lines.empty()) {
    std::fprintf(stderr, "kat_backend_digest: %s has no chunk %" PRId64 "\n", KindName(kind),
                 chunk);
    return kUsageExit;
  }
  for (const std::string& line : lines) std::puts(line.c_str());
  return EXIT_SUCCESS;
}

#ifdef KAT_DIGEST_COMPARE
// [COUNT] -- TARGET_COMMAND...
int Compare(std::span<char* const> options) {
  std::size_t separator = 0;
  while (separator < options.size() && std::string_view(options[separator]) != "--") ++separator;
  const std::int64_t count = CountFrom(separator == 1 ? options[0] : nullptr);
  if (separator > 1 || separator + 1 >= options.size() || count < 0) {
    PrintUsage();
    return kUsageExit;
  }
  const std::span<char* const> command = options.subspan(separator + 1);
  return CompareWithTarget(count, std::vector<std::string>(command.begin(), command.end()));
}
#endif

int Run(std::span<char* const> arguments) {
  const std::string_view mode = arguments.size() >= 2 ? arguments[1] : "";
  if (mode == "--replay") return Replay(arguments.subspan(2));
#ifdef KAT_DIGEST_COMPARE
  if (mode == "--compare") return Compare(arguments.subspan(2));
#endif
  return PrintDigests(arguments.subspan(1));
}

}  // namespace
}  // namespace kat::test

int main(int argc, char** argv) { return kat::test::Run({argv, static_cast<std::size_t>(argc)}); }
