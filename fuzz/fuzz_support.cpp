/*
 * Splits a fuzz input into integers and a remaining tail through one shared read position, and
 * formats bytes and messages for reporting a finding.
 */
#include "fuzz_support.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace kat {

// A printf-style interface, so that the compiler checks every format against its arguments.
void Finding(const char* format, ...) {  // NOLINT(cert-dcl50-cpp)
  std::va_list arguments;
  va_start(arguments, format);
  std::fputs("FINDING: ", stderr);
  std::vfprintf(stderr, format, arguments);
  std::fputc('\n', stderr);
  va_end(arguments);
  std::abort();
}

std::string Quoted(std::string_view bytes) {
  std::string text = "\"";
  for (const char byte : bytes) {
    // Where char is signed, a byte such as 0x80 would otherwise reach %02X as FFFFFF80.
    const auto value = static_cast<unsigned char>(byte);
    if (value == '"' || value == '\\') {
      text += '\\';
      text += byte;
    } else if (value >= 32 && value < 127) {
      text += byte;
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", value);
      text += escape;
    }
  }
  return text + "\"";
}

std::uint64_t InputFields::Take(std::size_t bytes) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < bytes && i < sizeof value; ++i, ++position_) {
    // Bytes 34 12 give 0x1234; widening comes first because the shift can reach 56 bits.
    if (position_ < size_) value |= static_cast<std::uint64_t>(data_[position_]) << (8 * i);
  }
  return value;
}

std::string_view InputFields::Rest() const {
  // Take advances the position even past the end, where the subtraction below would wrap around.
  if (position_ >= size_) return {};
  return {reinterpret_cast<const char*>(data_ + position_), size_ - position_};
}

}  // namespace kat
