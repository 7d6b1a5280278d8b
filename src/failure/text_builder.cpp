#include "failure/text_builder.h"

namespace kat {

namespace {

constexpr int kMaxDigits = 20;  // enough for any 64-bit value in decimal or hexadecimal

}  // namespace

void TextBuilder::Append(std::string_view text) {
  for (const char byte : text) {
    if (length_ == capacity_) return;
    area_[length_++] = byte;
  }
}

void TextBuilder::AppendDecimal(std::int64_t value) {
  // The magnitude as unsigned, so that the most negative value has one too.
  auto magnitude = static_cast<std::uint64_t>(value);
  if (value < 0) {
    Append("-");
    magnitude = 0 - magnitude;
  }
  char digits[kMaxDigits];
  int count = 0;
  do {
    digits[kMaxDigits - ++count] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  Append({digits + kMaxDigits - count, static_cast<std::size_t>(count)});
}

void TextBuilder::AppendHex(std::uint64_t value, int min_digits) {
  constexpr std::string_view kHexDigits = "0123456789ABCDEF";
  char digits[kMaxDigits];
  int count = 0;
  do {
    digits[kMaxDigits - ++count] = kHexDigits[value % 16];
    value /= 16;
  } while ((value != 0 || count < min_digits) && count < kMaxDigits);
  Append({digits + kMaxDigits - count, static_cast<std::size_t>(count)});
}

}  // namespace kat
