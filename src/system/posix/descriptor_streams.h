#pragma once

#include "system/streams.h"

namespace kat {

// An input stream on a file descriptor. Attaching only checks that the descriptor is open; one that
// is open but cannot be read shows itself at the first read, as a failed read.
class DescriptorInput final : public InputStream {
 public:
  constexpr explicit DescriptorInput(int descriptor) : descriptor_(descriptor) {}
  bool Attach() override;
  StreamRead Read(unsigned char* buffer, std::size_t capacity) override;

 private:
  int descriptor_;
};

// An output stream on a file descriptor. A character device (a terminal, /dev/null) is one of its
// own kind; a descriptor that is closed cannot be identified.
class DescriptorOutput final : public OutputStream {
 public:
  constexpr explicit DescriptorOutput(int descriptor) : descriptor_(descriptor) {}
  DeviceKind Attach() override;
  StreamWrite Write(const char* bytes, std::size_t count) override;

 private:
  int descriptor_;
};

}  // namespace kat
