#include "system/console_text.h"

#include <windows.h>

#include <algorithm>

namespace kat {

namespace {

// The longest text converted: a whole report.
constexpr int kMaxConvertedLength = 1024;

}  // namespace

const std::string_view kPlatformLineEnd = "\r\n";

// From the ANSI code page to the console's OEM code page, through UTF-16 (as CharToOemA does, but
// without USER32.dll). A text that would change its length is left as it is.
void ConvertToConsoleCharacters(char* text, std::size_t length) {
  if (length == 0 || length > kMaxConvertedLength) return;
  wchar_t wide[kMaxConvertedLength];
  const int characters =
      MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(length), wide, kMaxConvertedLength);
  if (characters <= 0) return;
  char converted[kMaxConvertedLength];
  const int bytes = WideCharToMultiByte(CP_OEMCP, 0, wide, characters, converted,
                                        kMaxConvertedLength, nullptr, nullptr);
  if (bytes != static_cast<int>(length)) return;
  std::copy(converted, converted + length, text);
}

}  // namespace kat
