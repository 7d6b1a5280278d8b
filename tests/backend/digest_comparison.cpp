/*
 * Compares listings and replays purely as text: output is cut into lines, and a listing's lines
 * into blank-separated fields. A missing line or field reads as empty, so inputs of unequal length
 * can be compared without running past an end. The first line of a listing is its header, which is
 * why the loops over kinds start at index 1. Mismatches are located by line position, whereas the
 * list of differing kinds is matched by name.
 */
#include "digest_comparison.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

namespace kat::test {
namespace {

// A listing's line: NAME CASES DIGEST CHUNK_DIGEST...
constexpr std::size_t kNameField = 0;
constexpr std::size_t kCasesField = 1;
constexpr std::size_t kDigestField = 2;
constexpr std::size_t kFirstChunkField = 3;

// The words of a line, split at runs of blanks.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = line.find_first_not_of(" \t");
  while (start != std::string::npos) {
    // For the last word `end` is npos: substr then stops at the end of the line, and the next
    // search from npos finds nothing, which ends the loop.
    const std::size_t end = line.find_first_of(" \t", start);
    fields.push_back(line.substr(start, end - start));
    start = line.find_first_not_of(" \t", end);
  }
  return fields;
}

// The field at `index`, empty when the line has fewer.
std::string Field(const std::vector<std::string>& fields, std::size_t index) {
  return index < fields.size() ? fields[index] : std::string();
}

// A kind's count of cases and digest, which the listings must share.
std::string Summary(const std::vector<std::string>& fields) {
  // Chunk digests are left out, so a difference in them alone does not put a kind on the list of
  // differing kinds.
  return Field(fields, kCasesField) + " " + Field(fields, kDigestField);
}

// The first differing chunk of two lines of the same kind and count of cases, or -1.
std::int64_t FirstDifferingChunk(const std::vector<std::string>& host,
                                 const std::vector<std::string>& target) {
  // Going to the longer line makes a chunk that one side lacks count as different. With "Add 10 D
  // C0 C1" against "Add 10 E C0 C2", field 4 differs first, which is chunk 4 - 3 = 1.
  const std::size_t fields = std::max(host.size(), target.size());
  for (std::size_t i = kFirstChunkField; i < fields; ++i) {
    if (Field(host, i) != Field(target, i)) return static_cast<std::int64_t>(i - kFirstChunkField);
  }
  return -1;
}

}  // namespace

// "A\r\n\nB" gives "A", "" and "B": empty lines inside the output are kept, a last line without a
// line feed still counts, and a final line feed adds no line.
Lines OutputLines(std::string_view output) {
  Lines lines;
  std::string line;
  for (const char c : output) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else if (c != '\r') {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Empty past the end, so that a missing line differs from a present one.
std::string LineNumbered(const Lines& lines, std::size_t number) {
  return number >= 1 && number <= lines.size() ? lines[number - 1] : std::string();
}

ListingTotals TotalsOf(const Lines& listing) {
  ListingTotals totals;
  for (std::size_t i = 1; i < listing.size(); ++i) {
    ++totals.kinds;
    // A missing or non-numeric count adds 0.
    totals.cases += std::strtoll(Field(Fields(listing[i]), kCasesField).c_str(), nullptr, 10);
  }
  return totals;
}

DigestMismatch FindDigestMismatch(const Lines& host, const Lines& target) {
  const std::size_t lines = std::max(host.size(), target.size());
  for (std::size_t line = 1; line <= lines; ++line) {
    if (LineNumbered(host, line) == LineNumbered(target, line)) continue;
    DigestMismatch mismatch{line, "", 0};
    const std::vector<std::string> h = Fields(LineNumbered(host, line));
    const std::vector<std::string> t = Fields(LineNumbered(target, line));
    // A chunk number means the same cases on both sides only if name and count of cases agree, and
    // the header has no chunks at all.
    const bool same_kind = line > 1 && Field(h, kNameField) == Field(t, kNameField) &&
                           Field(h, kCasesField) == Field(t, kCasesField);
    // Also -1 when the chunk digests agree and only the whole digest or the spacing differs; the
    // kind then stays empty and nothing is replayed.
    const std::int64_t chunk = same_kind ? FirstDifferingChunk(h, t) : -1;
    if (chunk >= 0) {
      mismatch.kind = Field(h, kNameField);
      mismatch.chunk = chunk;
    }
    return mismatch;
  }
  return DigestMismatch{};
}

std::vector<std::string> DifferingKinds(const Lines& host, const Lines& target) {
  // Keyed by name, so a different order of kinds is no difference here.
  std::map<std::string, std::string> host_summaries;
  for (std::size_t i = 1; i < host.size(); ++i) {
    const std::vector<std::string> fields = Fields(host[i]);
    host_summaries[Field(fields, kNameField)] = Summary(fields);
  }
  std::vector<std::string> differing;
  std::set<std::string> seen;
  for (std::size_t i = 1; i < target.size(); ++i) {
    const std::vector<std::string> fields = Fields(target[i]);
    const std::string name = Field(fields, kNameField);
    seen.insert(name);
    const auto host_summary = host_summaries.find(name);
    if (host_summary == host_summaries.end() || host_summary->second != Summary(fields)) {
      differing.push_back(name);
    }
  }
  // This second pass finds the kinds that the loop over the target's lines could not meet.
  for (std::size_t i = 1; i < host.size(); ++i) {
    const std::string name = Field(Fields(host[i]), kNameField);
    if (!seen.contains(name)) differing.push_back(name);
  }
  return differing;
}

// Goes on after the first difference to count them all. If the target lacks only the last of three
// lines, the result is first 3, differing 1, cases 3.
ReplayMismatch CompareReplays(const Lines& host, const Lines& target) {
  ReplayMismatch mismatch;
  mismatch.cases = std::max(host.size(), target.size());
  for (std::size_t line = 1; line <= mismatch.cases; ++line) {
    if (LineNumbered(host, line) == LineNumbered(target, line)) continue;
    if (mismatch.first == 0) mismatch.first = line;
    ++mismatch.differing;
  }
  return mismatch;
}

}  // namespace kat::test
