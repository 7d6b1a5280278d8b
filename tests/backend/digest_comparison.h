#pragma once

// The comparison of two listings of kat_backend_digest (digest_listing.h), the host's and a
// target's, and of their replays of a chunk: where they first differ, and in what.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kat::test {

using Lines = std::vector<std::string>;

// The lines of a program's output, without their line feeds and without any carriage return (a
// Windows program ends its lines with CR LF; only the text counts).
Lines OutputLines(std::string_view output);

// The line numbered `number` (counted from 1), empty when there is none.
std::string LineNumbered(const Lines& lines, std::size_t number);

// The number of operation kinds of a listing and the sum of their cases.
struct ListingTotals {
  std::size_t kinds = 0;
  std::int64_t cases = 0;
};

ListingTotals TotalsOf(const Lines& listing);

// Where two listings first differ: the line (counted from 1; 0 when no line differs), and if the
// lines differ in their chunk digests alone, the kind and the first differing chunk of that line,
// to replay. Otherwise (the header, a kind's name or its count of cases) the kind is empty.
struct DigestMismatch {
  std::size_t line = 0;
  std::string kind;
  std::int64_t chunk = 0;
};

DigestMismatch FindDigestMismatch(const Lines& host, const Lines& target);

// The kinds whose digest or count of cases differ, in the target's order, then those that the
// target lacks.
std::vector<std::string> DifferingKinds(const Lines& host, const Lines& target);

// How two replays of a chunk differ: the first differing line (counted from 1; 0 when none), the
// number of differing lines, and the number of lines of the longer replay, one per case.
struct ReplayMismatch {
  std::size_t first = 0;
  std::size_t differing = 0;
  std::size_t cases = 0;
};

ReplayMismatch CompareReplays(const Lines& host, const Lines& target);

}  // namespace kat::test
