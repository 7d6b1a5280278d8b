// The comparison of kat_backend_digest --compare on listings written by hand: where two listings
// first differ, which chunk is replayed, which kinds differ, and how two replays differ.

#include "digest_comparison.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kat::test {
namespace {

const std::string kHeader = "kat_backend_digest 1: kind cases digest chunk-digests";
// Two kinds of 3 and 2 cases. The fields after the third are the chunk digests, so A1 belongs to
// Add's chunk 1 and B1 to Negate's chunk 1.
const Lines kHost = {kHeader, "Add 3 D1 A0 A1 A2", "Negate 2 D2 B0 B1"};

TEST(DigestComparison, OutputLinesDropCarriageReturns) {
  // An empty line in the middle is kept, and a last line without a line feed still counts.
  EXPECT_EQ(OutputLines("a b\r\n\r\nc\r\nlast"), (Lines{"a b", "", "c", "last"}));
  // The closing line feed ends a line and does not open an empty one after it.
  EXPECT_EQ(OutputLines("one\n"), Lines{"one"});
  EXPECT_EQ(OutputLines(""), Lines{});
}

TEST(DigestComparison, FindsTheFirstDifferingChunkToReplay) {
  const struct {
    const char* name;
    Lines target;
    DigestMismatch expected;
  } cases[] = {
      {"the same listing", kHost, {0, "", 0}},
      {"a chunk digest", {kHeader, "Add 3 D1 A0 A1 A2", "Negate 2 D2 B0 XX"}, {3, "Negate", 1}},
      {"the first of two chunks",
       {kHeader, "Add 3 DX A0 XX XX", "Negate 2 D2 B0 B1"},
       {2, "Add", 1}},
      {"a chunk more", {kHeader, "Add 3 D1 A0 A1 A2 A3", "Negate 2 D2 B0 B1"}, {2, "Add", 3}},
      {"blanks only", {kHeader, "Add 3 D1 A0 A1 A2 ", "Negate 2 D2 B0 B1"}, {2, "", 0}},
      {"the whole digest only", {kHeader, "Add 3 DX A0 A1 A2", "Negate 2 D2 B0 B1"}, {2, "", 0}},
      {"the count of cases", {kHeader, "Add 4 D1 A0 A1 A2", "Negate 2 D2 B0 B1"}, {2, "", 0}},
      {"the name", {kHeader, "Sum 3 D1 A0 A1 A2", "Negate 2 D2 B0 B1"}, {2, "", 0}},
      {"the header",
       {"kat_backend_digest 2", "Add 3 D1 A0 A1 A2", "Negate 2 D2 B0 B1"},
       {1, "", 0}},
      {"a missing line", {kHeader, "Add 3 D1 A0 A1 A2"}, {3, "", 0}},
      {"a line more",
       {kHeader, "Add 3 D1 A0 A1 A2", "Negate 2 D2 B0 B1", "Abs 1 D3 C0"},
       {4, "", 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DigestMismatch mismatch = FindDigestMismatch(kHost, c.target);
    EXPECT_EQ(mismatch.line, c.expected.line);
    EXPECT_EQ(mismatch.kind, c.expected.kind);
    EXPECT_EQ(mismatch.chunk, c.expected.chunk);
  }
}

TEST(DigestComparison, NamesTheKindsThatDiffer) {
  // Negate's chunks differ but not its digest, Abs is the target's alone, Add the host's alone.
  const Lines target = {kHeader, "Negate 2 D2 B0 XX", "Abs 1 D3 C0"};
  EXPECT_EQ(DifferingKinds(kHost, target), (std::vector<std::string>{"Abs", "Add"}));
  // Kinds are matched by name, not by place: Add has moved to the last line and is not reported.
  EXPECT_EQ(DifferingKinds(kHost, {kHeader, "Negate 2 DX B0 B1", "Add 3 D1 A0 A1 A2"}),
            std::vector<std::string>{"Negate"});
  EXPECT_EQ(DifferingKinds(kHost, kHost), std::vector<std::string>{});
}

TEST(DigestComparison, CountsTheDifferingCasesOfAReplay) {
  const Lines host = {"Add #0 a", "Add #1 b", "Add #2 c", "Add #3 d"};
  const ReplayMismatch two = CompareReplays(host, {"Add #0 a", "Add #1 x", "Add #2 c", "Add #3 y"});
  EXPECT_EQ(two.first, 2U);
  EXPECT_EQ(two.differing, 2U);
  EXPECT_EQ(two.cases, 4U);
  const ReplayMismatch shorter = CompareReplays(host, {"Add #0 a", "Add #1 b"});
  EXPECT_EQ(shorter.first, 3U);
  EXPECT_EQ(shorter.differing, 2U);
  EXPECT_EQ(CompareReplays(host, host).first, 0U);
  EXPECT_EQ(LineNumbered(host, 4), "Add #3 d");
  EXPECT_EQ(LineNumbered(host, 5), "");
}

TEST(DigestComparison, TotalsCountKindsAndCases) {
  const ListingTotals totals = TotalsOf(kHost);
  // The header is not counted as a kind.
  EXPECT_EQ(totals.kinds, 2U);
  EXPECT_EQ(totals.cases, 5);
}

}  // namespace
}  // namespace kat::test
