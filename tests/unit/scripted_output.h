#pragma once

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "failure/io_codes.h"
#include "system/streams.h"

namespace kat {

// An output stream that records the bytes of each write, so that a test can tell what the writer
// wrote and when. It is told its device kind; it can take at most a few bytes of each write (a
// partial write) and fail every write from a given one on. It never blocks.
class ScriptedOutput final : public OutputStream {
 public:
  explicit ScriptedOutput(DeviceKind kind = DeviceKind::Other) : kind_(kind) {}

  DeviceKind Attach() override {
    ++attaches_;
    return kind_;
  }

  StreamWrite Write(const char* bytes, std::size_t count) override {
    ++calls_;
    if (failure_ != 0 && calls_ >= failing_from_) return {0, failure_};
    const std::size_t taken = std::min(count, most_per_write_);
    writes_.emplace_back(bytes, taken);
    return {taken, 0};
  }

  void SetKind(DeviceKind kind) { kind_ = kind; }
  // Each write takes at most `count` bytes; with 0 it takes none and reports no failure.
  void TakeAtMost(std::size_t count) { most_per_write_ = count; }
  // The writes from the `call`-th on (counting every write from 1) fail with the code; by default
  // every write from now on. A code of 0 makes them work again.
  void FailWrites(IoCode failure, int call = 1) {
    failure_ = failure;
    failing_from_ = call;
  }

  // The bytes that each successful write took, in order.
  const std::vector<std::string>& Writes() const { return writes_; }
  // All the bytes written.
  std::string Written() const {
    std::string all;
    for (const std::string& write : writes_) all += write;
    return all;
  }
  int Calls() const { return calls_; }  // every write, the failed ones too
  int Attaches() const { return attaches_; }

 private:
  DeviceKind kind_;
  std::size_t most_per_write_ = std::numeric_limits<std::size_t>::max();
  IoCode failure_ = 0;
  int failing_from_ = 1;
  std::vector<std::string> writes_;
  int calls_ = 0;
  int attaches_ = 0;
};

}  // namespace kat
