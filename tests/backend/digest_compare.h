#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kat::test {

// kat_backend_digest --compare: this program's listing of `count` operations per kind against a
// target's, whose digest program `target_command` runs (a launcher's words, if any, then the
// program). Prints one line and returns 0 when they match. Otherwise prints the first differing
// line, the kinds that differ and, from a replay of the first differing chunk of the first
// differing kind on both sides, the first differing case of each, and returns 1.
int CompareWithTarget(std::int64_t count, const std::vector<std::string>& target_command);

}  // namespace kat::test
