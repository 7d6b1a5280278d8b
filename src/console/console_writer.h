#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

#include "failure/io_codes.h"
#include "numeric/format_degrees.h"
#include "numeric/format_fixed.h"
#include "numeric/format_real.h"
#include "system/streams.h"

namespace kat {

constexpr std::size_t kOutputBufferSize = 128;
// The pieces after WriteInBlocks, for many lines of output: one write spread over hundreds.
constexpr std::size_t kOutputBlockSize = 16384;

// Writes text to one output stream through a buffer of 128 bytes (kOutputBlockSize after
// WriteInBlocks). On a character device the pending bytes are written out at every statement
// end (until WriteInBlocks); on a file, pipe or socket only when the buffer is full, and on
// FlushPending. A write that takes only some of the bytes is continued with the rest. Lines end
// with CR LF. Failures never interrupt an operation: they leave a code in PendingIoError.
class ConsoleWriter {
 public:
  explicit ConsoleWriter(OutputStream& stream) : stream_(stream) {}

  // Blanks up to the width when the width exceeds the length, then the text; never cut.
  void WriteText(std::string_view text, int width = 0) {
    if (HasRoomFor(text, width)) {
      std::memcpy(buffer_ + pending_, text.data(), text.size());
      pending_ += text.size();
      return;
    }
    WriteTextThroughBuffer(text, width);
  }
  // WriteText of FormatReal's text of the value, or of FormatAngle's of the angle, with the
  // decimal mark. Formatted straight into the buffer when the longest text fits there without
  // filling it and the width needs no blanks beyond the text's own: no copy of the text is read
  // back.
  void WriteReal(Extended value, int width, int decimals, DecimalMark mark = DecimalMark::Point) {
    if (HasRoomForNumber(width)) {
      pending_ += FormatRealAt(buffer_ + pending_, value, width, decimals, mark);
      return;
    }
    WriteText(FormatReal(value, width, decimals, mark).View(), width);
  }
  void WriteAngle(AngleValue angle, int width, int decimals,
                  DecimalMark mark = DecimalMark::Point) {
    if (HasRoomForNumber(width)) {
      pending_ += FormatAngleAt(buffer_ + pending_, angle, width, decimals, mark);
      return;
    }
    WriteText(FormatAngle(angle, width, decimals, mark).View(), width);
  }
  // WriteText of FormatFixedAt's text of the value: straight into the buffer when the longest
  // text fits there without filling it (in blocks), otherwise through a text of its own.
  void WriteFixed(const Extended& value, int precision, DecimalMark mark = DecimalMark::Point) {
    if (attached_ && buffer_size_ - pending_ > kMaxFixedTextLength) {
      pending_ += FormatFixedAt(buffer_ + pending_, value, precision, mark);
      return;
    }
    WriteFixedThroughBuffer(value, precision, mark);
  }
  // WriteText of FormatDegreesAt's text of the degrees, in the same way.
  void WriteDegrees(const Extended& degrees, int precision, const DegreeMarks& marks,
                    DecimalMark mark = DecimalMark::Point) {
    if (attached_ && buffer_size_ - pending_ > kMaxDegreesTextLength) {
      pending_ += FormatDegreesAt(buffer_ + pending_, degrees, precision, marks, mark);
      return;
    }
    WriteDegreesThroughBuffer(degrees, precision, marks, mark);
  }
  void WriteChar(char byte) {
    if (attached_ && pending_ + 1 < buffer_size_) {
      buffer_[pending_++] = byte;
      return;
    }
    WriteCharThroughBuffer(byte);
  }
  // For a text that is changed once written (a field put in quotes): Mark() tells where the next
  // byte goes, WrittenSince(mark) gives the bytes written since, and RewindTo(mark) drops them.
  // They are all in the buffer while fewer bytes are written than KeepRoomFor(count) made room
  // for before the mark.
  void KeepRoomFor(std::size_t count) {
    if (attached_ && buffer_size_ - pending_ <= count) FlushPending();
  }
  std::size_t Mark() const { return pending_; }
  std::string_view WrittenSince(std::size_t mark) const {
    return {buffer_ + mark, pending_ - mark};
  }
  void RewindTo(std::size_t mark) { pending_ = mark; }
  void EndLine();   // CR LF, then EndWrite
  void EndWrite();  // the statement end: writes out on a character device
  void FlushPending();
  // From now on the buffer holds kOutputBlockSize bytes instead of 128, and it is written out only
  // when full and on FlushPending, on every kind of device.
  void WriteInBlocks() {
    buffer_size_ = kOutputBlockSize;
    in_blocks_ = true;
  }

 private:
  // Whether the text needs no blanks and fits into the attached buffer without filling it: the
  // common case, copied inline.
  bool HasRoomFor(std::string_view text, int width) const {
    return attached_ && static_cast<std::size_t>(width) <= text.size() &&
           text.size() < buffer_size_ - pending_;
  }
  bool HasRoomForNumber(int width) const {
    return attached_ && width <= kMaxRealTextLength &&
           buffer_size_ - pending_ > static_cast<std::size_t>(kMaxRealTextLength);
  }
  void WriteTextThroughBuffer(std::string_view text, int width);
  void WriteCharThroughBuffer(char byte);
  void WriteFixedThroughBuffer(const Extended& value, int precision, DecimalMark mark);
  void WriteDegreesThroughBuffer(const Extended& degrees, int precision, const DegreeMarks& marks,
                                 DecimalMark mark);
  bool Attach();
  bool Append(std::string_view bytes);  // false when a write-out failed
  void AppendBlanks(int count);
  IoCode WriteOut();  // 0 or the I/O code of the failed write

  OutputStream& stream_;
  bool attached_ = false;
  bool in_blocks_ = false;
  bool character_device_ = false;
  std::size_t buffer_size_ = kOutputBufferSize;  // the part of buffer_ in use
  std::size_t pending_ = 0;
  // Last and not cleared: only the bytes written into it are used, so that the writer of standard
  // output, a static object, touches no more of it than its writes fill.
  char buffer_[kOutputBlockSize];
};

// The writer of the program's standard output.
extern ConsoleWriter standard_output;

}  // namespace kat
