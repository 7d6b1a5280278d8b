#include <windows.h>

#include <algorithm>

#include "system/stream_writes.h"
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

constinit HandleInput standard_input_handle{STD_INPUT_HANDLE};
constinit HandleOutput standard_output_handle{STD_OUTPUT_HANDLE};

}  // namespace

bool HandleInput::Attach() {
  handle_ = StandardHandle(selector_);
  return handle_ != nullptr;
}

StreamRead HandleInput::Read(unsigned char* buffer, std::size_t capacity) {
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
  return WriteOnce(handle_, bytes, count);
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
