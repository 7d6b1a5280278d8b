#pragma once

#include <cstdint>

namespace kat {

// Saved registers hold addresses as integers.
inline const void* AddressIn(std::uintptr_t value) {
  return reinterpret_cast<const void*>(value);  // NOLINT(performance-no-int-to-ptr)
}

}  // namespace kat
