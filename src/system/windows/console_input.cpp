/*
 * Reads console text in UTF-16 and delivers it in UTF-8. ReadConsoleText limits the units to what
 * the caller's buffer can hold once converted, fetches them through ReadUnits and converts them
 * together. Nothing is kept between calls, so a surrogate pair must be completed within the call
 * that began it.
 */
#include "system/windows/console_input.h"

#include <windows.h>

#include <algorithm>

#include "system/windows/error_codes.h"

namespace kat {

namespace {

// The most units that one read takes.
constexpr std::size_t kMaxUnits = 4096;
constexpr wchar_t kFirstHighSurrogate = 0xD800;
constexpr wchar_t kLastHighSurrogate = 0xDBFF;

bool IsHighSurrogate(wchar_t unit) {
  return unit >= kFirstHighSurrogate && unit <= kLastHighSurrogate;
}

// Appends up to `asked` units behind the `received` ones: false, with the I/O code, on a failure.
bool ReadUnits(HANDLE handle, wchar_t* units, DWORD asked, DWORD& received, IoCode& failure) {
  DWORD count = 0;
  if (ReadConsoleW(handle, units + received, asked, &count, nullptr) == FALSE) {
    failure = IoCodeOfWindowsError(GetLastError());
    return false;
  }
  received += count;
  return true;
}

}  // namespace

StreamRead ReadConsoleText(void* handle, unsigned char* buffer, std::size_t capacity) {
  // The extra element takes the low surrogate that may follow a full read.
  wchar_t units[kMaxUnits + 1];
  // One byte is set aside because a completed pair takes 4 bytes, not 3: a capacity of 4096 gives
  // 1365 units, at worst 1364 * 3 + 4 = 4096 bytes.
  const std::size_t room = (std::max(capacity, kMaxUtf8PerUnit + 1) - 1) / kMaxUtf8PerUnit;
  DWORD received = 0;
  IoCode failure = 0;
  if (!ReadUnits(handle, units, static_cast<DWORD>(std::min(room, kMaxUnits)), received, failure)) {
    return {0, failure};
  }
  if (received > 0 && IsHighSurrogate(units[received - 1]) &&
      !ReadUnits(handle, units, 1, received, failure)) {
    return {0, failure};
  }
  if (received == 0) return {0, 0};
  const int length = WideCharToMultiByte(CP_UTF8, 0, units, static_cast<int>(received),
                                         reinterpret_cast<char*>(buffer),
                                         static_cast<int>(capacity), nullptr, nullptr);
  return {static_cast<std::size_t>(std::max(length, 0)), 0};
}

}  // namespace kat
