#pragma once

#include <cstddef>
#include <string_view>

#include "failure/io_codes.h"
#include "system/streams.h"

namespace kat {

constexpr std::size_t kOutputBufferSize = 128;

// Writes text to one output stream through a 128-byte buffer. On a character device the
// pending bytes are written out at every statement end; on a file, pipe or socket only when 128
// bytes are pending, and on FlushPending. A write that takes only some of the bytes is continued
// with the rest. Lines end with CR LF. Failures never interrupt an operation: they leave a code in
// PendingIoError.
class ConsoleWriter {
 public:
  explicit ConsoleWriter(OutputStream& stream) : stream_(stream) {}

  // Blanks up to the width when the width exceeds the length, then the text; never cut.
  void WriteText(std::string_view text, int width = 0);
  void WriteChar(char byte);
  void EndLine();   // CR LF, then EndWrite
  void EndWrite();  // the statement end: writes out on a character device
  void FlushPending();

 private:
  bool Attach();
  bool Append(std::string_view bytes);  // false when a write-out failed
  void AppendBlanks(int count);
  IoCode WriteOut();  // 0 or the I/O code of the failed write

  OutputStream& stream_;
  bool attached_ = false;
  bool write_out_at_statement_end_ = false;
  char buffer_[kOutputBufferSize] = {};
  std::size_t pending_ = 0;
};

// The writer of the program's standard output.
extern ConsoleWriter standard_output;

}  // namespace kat
