#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kat {

// Helpers shared by the fuzz targets.

// Reports a finding on standard error and aborts, which libFuzzer records as a crash (and the
// replay runner as a failed test). Never returns.
[[noreturn]] void Finding(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The bytes as a C string literal, with escapes for everything outside printable ASCII.
std::string Quoted(std::string_view bytes);

// Takes fixed-size fields from the front of a fuzz input; past its end, the fields read as zero.
class InputFields {
 public:
  InputFields(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::uint64_t Take(std::size_t bytes);  // little-endian, at most 8 bytes
  std::string_view Rest() const;

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t position_ = 0;
};

}  // namespace kat
