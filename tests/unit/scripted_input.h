#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "failure/io_codes.h"
#include "system/streams.h"

namespace kat {

// The I/O code that a ScriptedInput gives for a read that finds nothing written yet while its
// writer is still open, as a non-blocking pipe would (EAGAIN); a test can see it recorded.
constexpr IoCode kNothingToRead = TaggedPlatformError(11);

// An input stream that a test writes into, as into a pipe: each read delivers what has been
// written and not yet read, up to the size asked for. After End the stream reports its end once
// all is read; until then an empty stream fails with kNothingToRead. It counts the reads, so that
// a test can tell when and how much the reader asked for.
class ScriptedInput final : public InputStream {
 public:
  bool Attach() override { return attachable_; }

  StreamRead Read(unsigned char* buffer, std::size_t capacity) override {
    ++reads_;
    if (failure_ != 0) return {0, failure_};
    const std::size_t count = std::min(capacity, Unread());
    if (count == 0) return {0, ended_ ? 0 : kNothingToRead};
    std::memcpy(buffer, bytes_.data() + position_, count);
    position_ += count;
    return {count, 0};
  }

  void Write(std::string_view bytes) { bytes_ += bytes; }
  // The whole input, then the end of the stream.
  void WriteAll(std::string_view bytes) {
    Write(bytes);
    End();
  }
  void End() { ended_ = true; }
  // From now on every read fails with the code (0: reads work again).
  void FailReads(IoCode failure) { failure_ = failure; }
  // Whether the process has the stream at all: without it, attaching fails.
  void SetAttachable(bool attachable) { attachable_ = attachable; }

  std::size_t Unread() const { return bytes_.size() - position_; }
  int Reads() const { return reads_; }

 private:
  std::string bytes_;
  std::size_t position_ = 0;
  bool ended_ = false;
  bool attachable_ = true;
  IoCode failure_ = 0;
  int reads_ = 0;
};

}  // namespace kat
