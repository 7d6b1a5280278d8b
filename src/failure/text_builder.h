#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kat {

// Appends text and numbers to a caller's fixed area, silently cutting at its capacity. It uses no
// heap, no locale and no library formatting, so it is safe inside a signal handler and when memory
// is exhausted.
class TextBuilder {
 public:
  TextBuilder(char* area, std::size_t capacity) : area_(area), capacity_(capacity) {}

  void Append(std::string_view text);
  void AppendDecimal(std::int64_t value);  // "-" for a negative value, no leading zeros
  // Uppercase hexadecimal with leading zeros up to min_digits.
  void AppendHex(std::uint64_t value, int min_digits);

  std::size_t Length() const { return length_; }
  std::string_view View() const { return {area_, length_}; }

 private:
  char* area_;
  std::size_t capacity_;
  std::size_t length_ = 0;
};

}  // namespace kat
