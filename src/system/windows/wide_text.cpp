/*
 * Converts UTF-16 to UTF-8 in two passes: the first measures, the second writes.
 */
#include "system/windows/wide_text.h"

#include <windows.h>

#include <algorithm>

namespace kat {

std::string Utf8OfWide(std::wstring_view text) {
  // WideCharToMultiByte rejects a length of 0 as an error.
  if (text.empty()) return {};
  const int units = static_cast<int>(text.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), units, nullptr, 0, nullptr, nullptr);
  // A failed measurement gives 0, and so an empty result.
  std::string bytes(static_cast<std::size_t>(std::max(length, 0)), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), units, bytes.data(), length, nullptr, nullptr);
  return bytes;
}

}  // namespace kat
