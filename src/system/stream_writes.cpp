/*
 * Offers Write the shrinking rest: of 10 bytes, a write that takes 4 leaves 6 for the next.
 */
#include "system/stream_writes.h"

namespace kat {

void WriteAllUnexamined(OutputStream& output, std::string_view bytes) {
  while (!bytes.empty()) {
    const StreamWrite written = output.Write(bytes.data(), bytes.size());
    if (written.failure != 0 || written.count == 0) return;
    bytes.remove_prefix(written.count);
  }
}

}  // namespace kat
