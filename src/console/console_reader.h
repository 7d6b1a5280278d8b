#pragma once

#include <cstddef>
#include <string>

#include "console/console_writer.h"
#include "numeric/extended.h"
#include "system/streams.h"

namespace kat {

// A unit-of-angle code: a whole input line without its line end, of any length.
using UnitCode = std::string;

constexpr std::size_t kInputBufferSize = 128;
// The reads after ReadInBlocks, for many lines of input: one read spread over hundreds.
constexpr std::size_t kInputBlockSize = 16384;
// The longest line that ReadText keeps: 64 MiB. One byte more is the out-of-memory failure, so that
// an endless line (such as /dev/zero) ends with a report instead of exhausting the machine.
constexpr std::size_t kMaxLineLength = std::size_t{64} * 1024 * 1024;
// The longest number token. A run of more bytes above 32 is no number (106) and is not converted.
constexpr std::size_t kMaxTokenLength = 64;
constexpr unsigned char kEndMark = 26;  // Ctrl-Z: the end of the input, never consumed

// Reads lines and numbers from one input stream through a read-ahead buffer of 128 bytes
// (kInputBlockSize after ReadInBlocks). The stream is read only when a byte is needed and the
// buffer is used up. Failures never interrupt an operation: they leave a code in PendingIoError.
// The end of input is an ordinary result.
class ConsoleReader {
 public:
  explicit ConsoleReader(InputStream& stream) : stream_(stream) {}

  // The rest of the current line, without its line end; a CR not followed by LF is dropped. A
  // line longer than kMaxLineLength raises the out-of-memory failure.
  void ReadText(UnitCode& text);
  // Skips separators across lines and converts one token of at most 64 bytes; +0 at end of input.
  // A longer run gives +0 with 106.
  Extended ReadReal();
  // Discards bytes up to and including the next LF, or up to the end of input.
  void SkipLine();
  // The next line of the filter form with every byte but its line end (LF, or the CR of a CR LF),
  // which is consumed: a CR anywhere else stays in the line. A line longer than kMaxLineLength
  // raises the out-of-memory failure. False, with an empty text, when the input ends before the
  // line begins.
  bool ReadLine(UnitCode& text);

  // From now on the buffer holds kInputBlockSize bytes instead of 128.
  void ReadInBlocks() { buffer_size_ = kInputBlockSize; }
  // From now on the writer writes out what it holds before each read of the stream, which may
  // wait for input: so whatever was written in answer to the input so far is out first.
  void WriteOutBeforeReading(ConsoleWriter& writer) { written_out_before_reading_ = &writer; }

 private:
  bool Attach();
  bool FillBuffer();                        // false at the end of input
  bool NextInputByte(unsigned char& byte);  // false at the end of input
  void PutBack();
  void AppendTextRun(UnitCode& text);
  bool TakeBufferedLine(UnitCode& text);  // false, reading nothing, when the line is not all there
  bool EndsLineAfterCarriageReturn(UnitCode& text);
  bool RunGoesOn();       // whether the next byte, left in the input, continues a full token
  bool SkipSeparators();  // true at the end of input

  InputStream& stream_;
  ConsoleWriter* written_out_before_reading_ = nullptr;
  bool attached_ = false;
  bool end_held_ = false;
  std::size_t buffer_size_ = kInputBufferSize;  // the part of buffer_ in use
  std::size_t count_ = 0;
  std::size_t position_ = 0;
  // Last and not cleared: only the bytes that a read delivered are used, so that the reader of
  // standard input, a static object, touches no more of it than its reads fill.
  unsigned char buffer_[kInputBlockSize];
};

// The reader of the program's standard input.
extern ConsoleReader standard_input;

}  // namespace kat
