#pragma once

#include <cstdint>

#include "system/streams.h"
#include "system/windows/console_output.h"

namespace kat {

// The standard streams by their GetStdHandle selector (STD_INPUT_HANDLE and so on). The handle is
// asked for when the stream is attached; the program never closes it.

// ReadFile reads the input in pieces: the end of the stream is a read of 0 bytes (a file, a pipe
// written by a Linux process) or the broken pipe, 109 (a pipe whose Windows writer has gone). A
// console's typed text is read in UTF-16 and delivered in UTF-8 instead (console_input.h); files
// and pipes are read as bytes, as they are.
class HandleInput final : public InputStream {
 public:
  constexpr explicit HandleInput(std::uint32_t selector) : selector_(selector) {}
  bool Attach() override;
  StreamRead Read(unsigned char* buffer, std::size_t capacity) override;

 private:
  std::uint32_t selector_;
  void* handle_ = nullptr;
  bool console_ = false;
};

// GetFileType tells the kind of the output: a console or the NUL device is a character device; a
// disk file, a pipe or a remote file another kind; no handle or an unknown kind cannot be
// identified. Standard output's text, UTF-8, is converted to the console's output code page when
// it is a console whose code page is another (console_output.h); every other output and text
// without a byte beyond ASCII is written as it is.
class HandleOutput final : public OutputStream {
 public:
  constexpr explicit HandleOutput(std::uint32_t selector) : selector_(selector) {}
  DeviceKind Attach() override;
  StreamWrite Write(const char* bytes, std::size_t count) override;

 private:
  std::uint32_t selector_;
  void* handle_ = nullptr;
  unsigned console_code_page_ = 0;  // 0 when the text is written as it is
  HeldCharacter held_;
};

}  // namespace kat
