#include <windows.h>

#include <algorithm>

#include "system/stream_writes.h"
#include "system/windows/console_input.h"
#include "system/windows/error_codes.h"
#include "system/windows/handle_streams.h"

namespace kat {

namespace {

// The largest piece that one ReadFile or WriteFile takes.
constexpr std::size_t kMaxTransfer = 0x7FFFFFFF;

// The standard handle, or nullptr when the process has none.
HANDLE StandardHandle(std::uint32_t selector) {
  HANDLE handle = GetStdHandle(selector);
  return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

// One WriteFile of at most kMaxTransfer bytes.
StreamWrite WriteOnce(HANDLE handle, const char* bytes, std::size_t count) {
  DWORD written = 0;
  const DWORD piece = static_cast<DWORD>(std::min(count, kMaxTransfer));
  if (WriteFile(handle, bytes, piece, &written, nullptr) == FALSE) {
    return {0, IoCodeOfWindowsError(GetLastError())};
  }
  return {written, 0};
}

// The output code page of standard output's console when it is another than UTF-8, otherwise 0.
unsigned ConvertedCodePage(std::uint32_t selector, HANDLE handle) {
  DWORD mode = 0;
  if (selector != STD_OUTPUT_HANDLE || GetConsoleMode(handle, &mode) == FALSE) return 0;
  const unsigned code_page = GetConsoleOutputCP();
  return code_page == CP_UTF8 ? 0 : code_page;
}

// Whether the text holds a byte beyond ASCII.
bool BeyondAscii(const char* bytes, std::size_t count) {
  constexpr unsigned char kHighestAscii = 0x7F;
  return std::any_of(bytes, bytes + count,
                     [](char byte) { return static_cast<unsigned char>(byte) > kHighestAscii; });
}

constinit HandleInput standard_input_handle{STD_INPUT_HANDLE};
constinit HandleOutput standard_output_handle{STD_OUTPUT_HANDLE};

}  // namespace

bool HandleInput::Attach() {
  handle_ = StandardHandle(selector_);
  DWORD mode = 0;
  console_ = handle_ != nullptr && GetConsoleMode(handle_, &mode) != FALSE;
  return handle_ != nullptr;
}

StreamRead HandleInput::Read(unsigned char* buffer, std::size_t capacity) {
  if (console_) return ReadConsoleText(handle_, buffer, capacity);
  DWORD received = 0;
  const DWORD asked = static_cast<DWORD>(std::min(capacity, kMaxTransfer));
  if (ReadFile(handle_, buffer, asked, &received, nullptr) == FALSE) {
    const DWORD error = GetLastError();
    if (error == ERROR_BROKEN_PIPE) return {0, 0};
    return {0, IoCodeOfWindowsError(error)};
  }
  return {received, 0};
}

DeviceKind HandleOutput::Attach() {
  handle_ = StandardHandle(selector_);
  if (handle_ == nullptr) return DeviceKind::Unidentifiable;
  console_code_page_ = ConvertedCodePage(selector_, handle_);
  switch (GetFileType(handle_)) {
    case FILE_TYPE_CHAR:
      return DeviceKind::Character;
    case FILE_TYPE_DISK:
    case FILE_TYPE_PIPE:
    case FILE_TYPE_REMOTE:
      return DeviceKind::Other;
    default:
      return DeviceKind::Unidentifiable;
  }
}

StreamWrite HandleOutput::Write(const char* bytes, std::size_t count) {
  if (console_code_page_ == 0 || (held_.count == 0 && !BeyondAscii(bytes, count))) {
    return WriteOnce(handle_, bytes, count);
  }
  return WriteConverted(handle_, console_code_page_, held_, bytes, count);
}

InputStream& StandardInputStream() { return standard_input_handle; }

OutputStream& StandardOutputStream() { return standard_output_handle; }

// The handle is asked for at each call, whatever its kind; without one, the first write fails and
// nothing is written.
void WriteUnexamined(StandardStream stream, std::string_view bytes) {
  HandleOutput output(stream == StandardStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  output.Attach();
  WriteAllUnexamined(output, bytes);
}

}  // namespace kat
