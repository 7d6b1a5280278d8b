#pragma once

#include <cstddef>
#include <cstdint>

// Eight bytes as the lanes of one 64-bit integer, the first byte in the lowest lane, for the
// arithmetic that treats eight digits at once. Written byte by byte with shifts, so that the
// result is the same in either byte order; the compiler makes each a single load or store (with a
// byte swap where the order is the other one).

namespace kat {

constexpr std::size_t kByteLanes = 8;
constexpr int kLaneBits = 8;

// The byte at `bytes[index]` in its lane.
inline std::uint64_t ByteLane(const char* bytes, int index) {
  return std::uint64_t{static_cast<unsigned char>(bytes[index])} << (kLaneBits * index);
}

// The 8 bytes at `bytes` as an integer, the first in its lowest lane. (Spelled out rather than in
// a loop, so that the compiler sees the whole pattern and loads the 8 bytes at once.)
inline std::uint64_t LoadByteLanes(const char* bytes) {
  return ByteLane(bytes, 0) | ByteLane(bytes, 1) | ByteLane(bytes, 2) | ByteLane(bytes, 3) |
         ByteLane(bytes, 4) | ByteLane(bytes, 5) | ByteLane(bytes, 6) | ByteLane(bytes, 7);
}

// The lanes of the integer as 8 bytes at `out`, the lowest lane first.
inline void StoreByteLanes(char* out, std::uint64_t lanes) {
  for (std::size_t i = 0; i < kByteLanes; ++i) {
    out[i] = static_cast<char>(lanes >> (kLaneBits * i));
  }
}

}  // namespace kat
