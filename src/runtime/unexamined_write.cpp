/*
 * Issues a single write; a short one is not continued, and the branch on failure changes nothing.
 */
#include "runtime/unexamined_write.h"

#include <unistd.h>

namespace kat {

void WriteUnexamined(int descriptor, std::string_view bytes) {
  if (write(descriptor, bytes.data(), bytes.size()) < 0) return;
}

}  // namespace kat
