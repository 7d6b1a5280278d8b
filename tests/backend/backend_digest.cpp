// kat_backend_digest: every operation kind of the backend comparison (backend_operations.h)
// computed with the build's Extended on the same seeded operands, reduced to digests, so that the
// results of a machine without the x87 unit can be compared with the x87 unit's (see
// tools/compare_digests.sh).
//
//   kat_backend_digest [COUNT]
//       A header line, then one line per operation kind:
//         NAME CASES DIGEST CHUNK_DIGEST...
//       CASES is the number of cases: the special operands of the kind, then COUNT generated
//       operations. The cases are cut into chunks of 65536; each chunk's digest is the 64-bit
//       FNV-1a of its cases, and DIGEST is the FNV-1a of the chunk digests.
//   kat_backend_digest --replay NAME CHUNK [COUNT]
//       One line for every case of that chunk of that kind: its number, operands and result.
//
// COUNT is the number of generated operations per kind: the argument, else KAT_BACKEND_OPERATIONS,
// else 10^6. A case is hashed from its numeric fields in a fixed order and width (never from the
// bytes of a value in memory), so the digests do not depend on the machine's byte order, and the
// operands come from the integer-only generator at run time, so they are the same everywhere.

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "backend_operations.h"
#include "numeric/extended.h"
#include "numeric/extended_format.h"
#include "operand_generator.h"

namespace kat::test {
namespace {

// The build's backend: the x87 unit, or the software arithmetic.
struct ProgramBackend {
  using Value = Extended;
  static Value FromBits(ExtendedBits bits) { return kat::FromBits(bits); }
  static Value Widen(AngleValue angle) { return kat::Widen(angle); }
};

constexpr std::span<const OperationKind> kKinds = OperationTable<ProgramBackend>::kKinds;

constexpr std::int64_t kChunkCases = 65536;
constexpr std::int64_t kDefaultCount = 1'000'000;
constexpr int kUsageExit = 2;

// 64-bit FNV-1a, fed with unsigned numbers of a given width, least significant byte first.
class Fnv1a {
 public:
  void Add(std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
      state_ ^= (value >> (8 * i)) & 0xFF;
      state_ *= kPrime;
    }
  }
  std::uint64_t Value() const { return state_; }

 private:
  static constexpr std::uint64_t kOffsetBasis = 0xCBF29CE484222325;
  static constexpr std::uint64_t kPrime = 0x100000001B3;
  std::uint64_t state_ = kOffsetBasis;
};

void AddFields(Fnv1a& hash, const ExtendedBits& bits) {
  hash.Add(bits.negative ? 1 : 0, 1);
  hash.Add(bits.exponent_field, 2);
  hash.Add(bits.significand, 8);
}

// One case: its operands' fields and raw bits, the failure, and the result's fields or bits.
void AddCase(Fnv1a& hash, const Operands& o, const Observed& observed) {
  AddFields(hash, o.a);
  AddFields(hash, o.b);
  hash.Add(o.raw, 8);
  hash.Add(static_cast<std::uint64_t>(observed.failure), 1);
  hash.Add(observed.sign_and_exponent, 2);
  hash.Add(observed.bits, 8);
}

// Every case of the kind at `index` in order, numbered from 0: the special operands, then `count`
// generated ones. `visit` returns false to stop.
template <class Visit>
void ForEachCase(std::size_t index, std::int64_t count, Visit visit) {
  const OperationKind& kind = kKinds[index];
  std::int64_t number = 0;
  bool going = true;
  ForEachSpecialCase(kind.source, [&](const Operands& o) {
    if (going) going = visit(number++, o);
  });
  OperandGenerator generator(SeedOf(index));
  for (std::int64_t i = 0; going && i < count; ++i) {
    going = visit(number++, Generate(generator, kind.source));
  }
}

std::string Hex(std::uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "%016" PRIX64, value);
  return text;
}

void PrintDigests(std::int64_t count) {
  std::printf("kat_backend_digest 1: kind cases digest chunk-digests (chunks of %" PRId64
              " cases, FNV-1a 64)\n",
              kChunkCases);
  for (std::size_t index = 0; index < kKinds.size(); ++index) {
    const OperationKind& kind = kKinds[index];
    std::vector<std::uint64_t> chunks;
    Fnv1a chunk;
    std::int64_t cases = 0;
    ForEachCase(index, count, [&](std::int64_t number, const Operands& o) {
      AddCase(chunk, o, Compute(kind, o));
      cases = number + 1;
      if (cases % kChunkCases == 0) {
        chunks.push_back(chunk.Value());
        chunk = Fnv1a{};
      }
      return true;
    });
    if (cases % kChunkCases != 0) chunks.push_back(chunk.Value());
    Fnv1a digest;
    for (const std::uint64_t value : chunks) digest.Add(value, 8);
    std::string line =
        std::string(kind.name) + " " + std::to_string(cases) + " " + Hex(digest.Value());
    for (const std::uint64_t value : chunks) line += " " + Hex(value);
    std::puts(line.c_str());
    std::fflush(stdout);
  }
}

// Returns the number of lines printed: 0 if the chunk lies beyond the kind's cases.
std::int64_t Replay(std::size_t index, std::int64_t chunk, std::int64_t count) {
  const OperationKind& kind = kKinds[index];
  const std::int64_t first = chunk * kChunkCases;
  const std::int64_t end = first + kChunkCases;
  std::int64_t printed = 0;
  ForEachCase(index, count, [&](std::int64_t number, const Operands& o) {
    if (number < first) return true;
    const Observed observed = Compute(kind, o);
    std::printf("%s #%" PRId64 " %s -> %s\n", kind.name, number,
                OperandsText(o, kind.source).c_str(), ObservedText(observed, kind.result).c_str());
    ++printed;
    return number + 1 < end;
  });
  return printed;
}

void PrintUsage() {
  std::fputs(
      "usage: kat_backend_digest [COUNT]\n"
      "       kat_backend_digest --replay KIND CHUNK [COUNT]\n"
      "COUNT: generated operations per kind (default: KAT_BACKEND_OPERATIONS, else 1000000)\n"
      "KIND:",
      stderr);
  for (const OperationKind& kind : kKinds) std::fprintf(stderr, " %s", kind.name);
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

// The place in the table of the kind of that name, or the table's size.
std::size_t KindNamed(std::string_view name) {
  std::size_t index = 0;
  while (index < kKinds.size() && name != kKinds[index].name) ++index;
  return index;
}

int Run(std::span<char* const> arguments) {
  if (arguments.size() >= 2 && std::strcmp(arguments[1], "--replay") == 0) {
    if (arguments.size() < 4 || arguments.size() > 5) {
      PrintUsage();
      return kUsageExit;
    }
    const std::size_t kind = KindNamed(arguments[2]);
    const std::int64_t chunk = ParseCount(arguments[3]);
    const std::int64_t count = CountFrom(arguments.size() == 5 ? arguments[4] : nullptr);
    if (kind == kKinds.size() || chunk < 0 || count < 0) {
      PrintUsage();
      return kUsageExit;
    }
    if (Replay(kind, chunk, count) == 0) {
      std::fprintf(stderr, "kat_backend_digest: %s has no chunk %" PRId64 "\n", kKinds[kind].name,
                   chunk);
      return kUsageExit;
    }
    return EXIT_SUCCESS;
  }
  if (arguments.size() > 2) {
    PrintUsage();
    return kUsageExit;
  }
  const std::int64_t count = CountFrom(arguments.size() == 2 ? arguments[1] : nullptr);
  if (count < 0) {
    PrintUsage();
    return kUsageExit;
  }
  PrintDigests(count);
  return EXIT_SUCCESS;
}

}  // namespace
}  // namespace kat::test

int main(int argc, char** argv) { return kat::test::Run({argv, static_cast<std::size_t>(argc)}); }
