#pragma once

#include <type_traits>

namespace kat {

// The bits of a value as another type of the same size, as std::bit_cast gives them (also in a
// constant expression); std::bit_cast itself is missing from the C++ library of the WebAssembly
// build (libc++ 13), while both compilers have the built-in it stands on.
template <typename To, typename From>
requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
         std::is_trivially_copyable_v<From>) constexpr To BitCast(const From& value) {
  return __builtin_bit_cast(To, value);
}

}  // namespace kat
