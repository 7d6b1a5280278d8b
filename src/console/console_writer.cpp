#include "console/console_writer.h"

#include <cstring>

#include "console/pending_io_error.h"
#include "failure/io_codes.h"

namespace kat {

ConsoleWriter standard_output{StandardOutputStream()};

namespace {

constexpr std::string_view kLineBreak = "\r\n";
constexpr int kBlankRunLength = 64;
constexpr std::string_view kBlankRun =
    "                                                                ";
static_assert(kBlankRun.size() == kBlankRunLength);

}  // namespace

// Attaches the stream on the first item. A stream that is missing or cannot be identified gives
// 105 and leaves the writer not attached, so that the next item tries again.
bool ConsoleWriter::Attach() {
  if (attached_) return true;
  pending_ = 0;
  const DeviceKind kind = stream_.Attach();
  if (kind == DeviceKind::Unidentifiable) {
    PendingIoError = kOutputUnusable;
    return false;
  }
  character_device_ = kind == DeviceKind::Character;
  attached_ = true;
  return true;
}

// Writes the pending bytes, continuing a partial write with the rest, until all are taken or one
// write fails. Either way nothing is pending afterwards. A write that takes no byte and reports no
// error would be repeated forever: it fails as a full device does.
IoCode ConsoleWriter::WriteOut() {
  const char* bytes = buffer_;
  std::size_t count = pending_;
  pending_ = 0;
  while (count > 0) {
    const StreamWrite written = stream_.Write(bytes, count);
    if (written.failure != 0) return written.failure;
    if (written.count == 0) return kDiskFull;
    bytes += written.count;
    count -= written.count;
  }
  return 0;
}

// Copies the bytes into the buffer; whenever the buffer becomes exactly full it is written out at
// once. On a failed write-out the rest of the bytes is dropped.
bool ConsoleWriter::Append(std::string_view bytes) {
  for (;;) {
    const std::size_t free = buffer_size_ - pending_;
    if (bytes.size() < free) {
      std::memcpy(buffer_ + pending_, bytes.data(), bytes.size());
      pending_ += bytes.size();
      return true;
    }
    std::memcpy(buffer_ + pending_, bytes.data(), free);
    pending_ = buffer_size_;
    bytes.remove_prefix(free);
    if (const IoCode failure = WriteOut()) {
      PendingIoError = failure;
      return false;
    }
  }
}

// Padding comes from a fixed run of blanks, in pieces of at most 64; a failed piece ends it.
void ConsoleWriter::AppendBlanks(int count) {
  while (count > 0) {
    const int piece = count < kBlankRunLength ? count : kBlankRunLength;
    if (!Append(kBlankRun.substr(0, static_cast<std::size_t>(piece)))) return;
    count -= piece;
  }
}

void ConsoleWriter::WriteTextThroughBuffer(std::string_view text, int width) {
  if (!Attach()) return;
  if (width > 0 && static_cast<std::size_t>(width) > text.size()) {
    AppendBlanks(width - static_cast<int>(text.size()));
  }
  Append(text);
}

void ConsoleWriter::WriteCharThroughBuffer(char byte) {
  if (!Attach()) return;
  if (pending_ == buffer_size_) {
    if (const IoCode failure = WriteOut()) {
      PendingIoError = failure;
      return;
    }
  }
  buffer_[pending_++] = byte;
}

void ConsoleWriter::WriteFixedThroughBuffer(const Extended& value, int precision,
                                            DecimalMark mark) {
  char text[kMaxFixedTextLength];
  WriteTextThroughBuffer({text, FormatFixedAt(text, value, precision, mark)}, 0);
}

void ConsoleWriter::WriteDegreesThroughBuffer(const Extended& degrees, int precision,
                                              const DegreeMarks& marks, DecimalMark mark) {
  char text[kMaxDegreesTextLength];
  WriteTextThroughBuffer({text, FormatDegreesAt(text, degrees, precision, marks, mark)}, 0);
}

void ConsoleWriter::EndLine() {
  if (!Attach()) return;
  Append(kLineBreak);
  EndWrite();
}

void ConsoleWriter::EndWrite() {
  if (attached_ && character_device_ && !in_blocks_) FlushPending();
}

void ConsoleWriter::FlushPending() {
  if (!attached_) return;
  if (const IoCode failure = WriteOut()) PendingIoError = failure;
}

}  // namespace kat
