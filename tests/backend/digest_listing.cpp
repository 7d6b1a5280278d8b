/*
 * Computes the cases of an operation kind in a fixed order and either folds them into chunk
 * digests and a digest of those, or writes out one chunk's cases as text. Both paths run through
 * ForEachCase, which restarts the generator from the kind's seed, so a case number means the same
 * operands in a listing and in a replay. That holds only while both are given the same `count` and
 * table, since a kind is known here by its place in the table, which also picks its seed.
 */
#include "digest_listing.h"

#include <cinttypes>
#include <cstdio>
#include <span>

#include "backend_operations.h"
#include "numeric/extended.h"
#include "numeric/extended_format.h"
#include "operand_generator.h"

namespace kat::test {
namespace {

// The build's backend: the x87 unit, or the software arithmetic.
struct ProgramBackend {
  using Value = Extended;
  // The qualification is needed: a bare FromBits here would find this member and call itself.
  static Value FromBits(ExtendedBits bits) { return kat::FromBits(bits); }
  static Value Widen(AngleValue angle) { return kat::Widen(angle); }
};

constexpr std::span<const OperationKind> kKinds = OperationTable<ProgramBackend>::kKinds;

// Part of the listing's format: another size changes the chunk digests and the cases that a
// replayed chunk number stands for.
constexpr std::int64_t kChunkCases = 65536;

// 64-bit FNV-1a, fed with unsigned numbers of a given width, least significant byte first.
class Fnv1a {
 public:
  // `bytes` is at most 8, and higher bytes of `value` are dropped. Add(0x1234, 2) feeds 0x34, then
  // 0x12.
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
  // A case feeds 11 + 11 + 8 + 1 + 2 + 8 = 41 bytes. Both operands and the raw bits go in whatever
  // the kind's source, so unused ones must also be equal across builds.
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
    // The walk over the special operands cannot be broken off, so after a stop the remaining calls
    // do nothing.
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

// The digest line of one kind.
std::string DigestLine(std::size_t index, std::int64_t count) {
  const OperationKind& kind = kKinds[index];
  std::vector<std::uint64_t> chunks;
  Fnv1a chunk;
  std::int64_t cases = 0;
  ForEachCase(index, count, [&](std::int64_t number, const Operands& o) {
    AddCase(chunk, o, Compute(kind, o));
    cases = number + 1;
    // Case 65535 closes chunk 0. The hash then starts afresh, so a chunk's digest does not depend
    // on the chunks before it.
    if (cases % kChunkCases == 0) {
      chunks.push_back(chunk.Value());
      chunk = Fnv1a{};
    }
    return true;
  });
  // The last, partly filled chunk: 1,000,000 cases give 15 full chunks and one of 16,960. An exact
  // multiple leaves nothing to add.
  if (cases % kChunkCases != 0) chunks.push_back(chunk.Value());
  Fnv1a digest;
  for (const std::uint64_t value : chunks) digest.Add(value, 8);
  std::string line =
      std::string(kind.name) + " " + std::to_string(cases) + " " + Hex(digest.Value());
  for (const std::uint64_t value : chunks) line += " " + Hex(value);
  return line;
}

}  // namespace

std::string DigestHeader() {
  return "kat_backend_digest 1: kind cases digest chunk-digests (chunks of " +
         std::to_string(kChunkCases) + " cases, FNV-1a 64)";
}

void ForEachDigestLine(std::int64_t count, const std::function<void(const std::string&)>& visit) {
  for (std::size_t index = 0; index < kKinds.size(); ++index) visit(DigestLine(index, count));
}

std::size_t KindNamed(std::string_view name) {
  std::size_t index = 0;
  while (index < kKinds.size() && name != kKinds[index].name) ++index;
  // An unknown name gives KindCount(), which must not be passed to KindName or ReplayLines: they
  // index the table unchecked.
  return index;
}

std::size_t KindCount() { return kKinds.size(); }

const char* KindName(std::size_t kind) { return kKinds[kind].name; }

std::vector<std::string> ReplayLines(std::size_t kind, std::int64_t chunk, std::int64_t count) {
  const OperationKind& operation = kKinds[kind];
  const std::int64_t first = chunk * kChunkCases;
  const std::int64_t end = first + kChunkCases;
  std::vector<std::string> lines;
  ForEachCase(kind, count, [&](std::int64_t number, const Operands& o) {
    // Earlier cases are still generated, to bring the generator to the chunk's first operands, but
    // not computed.
    if (number < first) return true;
    const Observed observed = Compute(operation, o);
    lines.push_back(std::string(operation.name) + " #" + std::to_string(number) + " " +
                    OperandsText(o, operation.source) + " -> " +
                    ObservedText(observed, operation.result));
    // False after the chunk's last case ends the walk; chunk 2 covers cases 131072 to 196607.
    return number + 1 < end;
  });
  return lines;
}

}  // namespace kat::test
