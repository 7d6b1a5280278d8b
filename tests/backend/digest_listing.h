#pragma once

// What kat_backend_digest lists: every operation kind of the backend comparison
// (backend_operations.h) computed with the build's Extended on the same seeded operands, reduced
// to digests, and the cases of one chunk in full. A case is hashed from its numeric fields in a
// fixed order and width (never from the bytes of a value in memory), so the digests do not depend
// on the machine's byte order, and the operands come from the integer-only generator at run time,
// so they are the same everywhere.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kat::test {

// The first line of a listing of digests.
std::string DigestHeader();

// Calls `visit` with the line of each operation kind, in the table's order:
//   NAME CASES DIGEST CHUNK_DIGEST...
// CASES is the number of cases: the special operands of the kind, then `count` generated
// operations. The cases are cut into chunks of 65536; each chunk's digest is the 64-bit FNV-1a of
// its cases, and DIGEST is the FNV-1a of the chunk digests.
void ForEachDigestLine(std::int64_t count, const std::function<void(const std::string&)>& visit);

// The place in the operation table of the kind of that name, or the number of kinds.
std::size_t KindNamed(std::string_view name);

// The number of operation kinds, and the name of the kind at a place in the table.
std::size_t KindCount();
const char* KindName(std::size_t kind);

// One line for every case of that chunk of that kind: its number, operands and result. None when
// the chunk lies beyond the kind's cases.
std::vector<std::string> ReplayLines(std::size_t kind, std::int64_t chunk, std::int64_t count);

}  // namespace kat::test
