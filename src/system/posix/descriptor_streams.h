#pragma once

#include "system/streams.h"

namespace kat {

// A stream on a file descriptor, read or written. Attaching only checks that the descriptor is
// open; one that is open but cannot be read shows itself at the first read, as a failed read. A
// character device (a terminal, /dev/null) is one of its own kind; a descriptor that is closed
// cannot be identified.
class DescriptorStream final : public InputStream, public OutputStream {
 public:
  constexpr explicit DescriptorStream(int descriptor) : descriptor_(descriptor) {}
  bool Attach() override;
  StreamRead Read(unsigned char* buffer, std::size_t capacity) override;
  DeviceKind Open() override;
  IoCode Write(const char* bytes, std::size_t count) override;

 private:
  int descriptor_;
};

}  // namespace kat
