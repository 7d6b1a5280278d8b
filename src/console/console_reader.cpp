#include "console/console_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <string_view>

#include "console/pending_io_error.h"
#include "failure/io_codes.h"
#include "failure/memory_failure.h"
#include "numeric/parse_real.h"

namespace kat {

ConsoleReader standard_input{StandardInputStream()};

namespace {

constexpr unsigned char kLineFeed = 10;
constexpr unsigned char kCarriageReturn = 13;
constexpr unsigned char kLastSeparator = 32;  // bytes 0 to 32 separate number tokens

// Makes room for more bytes. The capacity doubles, from 32 bytes up to the cap (a power of two), so
// that the largest step holds the old half and the new whole: at most 1.5 times the cap at once.
// Memory that runs out before the cap ends the run with the out-of-memory failure.
void Grow(UnitCode& text) {
  try {
    text.reserve(std::min(std::bit_ceil(2 * text.capacity()), kMaxLineLength));
  } catch (const std::bad_alloc&) {
    RaiseOutOfMemory();
  }
}

// A line beyond the cap ends the run with the out-of-memory failure. The cap is checked on its own:
// a C++ library may give a little more capacity than asked for (libc++ rounds it up).
void AppendBytes(UnitCode& text, const unsigned char* bytes, std::size_t count) {
  if (count > kMaxLineLength - text.size()) RaiseOutOfMemory();
  while (text.capacity() - text.size() < count) Grow(text);
  text.append(reinterpret_cast<const char*>(bytes), count);
}

// The bytes that end a run of text in the buffer: the line end, a CR and the end mark.
bool EndsTextRun(unsigned char byte) {
  return byte == kLineFeed || byte == kCarriageReturn || byte == kEndMark;
}

}  // namespace

// A stream that cannot be attached gives 104 and leaves the reader not attached, so that the next
// request tries again.
bool ConsoleReader::Attach() {
  count_ = 0;
  position_ = 0;
  if (!stream_.Attach()) {
    PendingIoError = kInputUnusable;
    return false;
  }
  attached_ = true;
  return true;
}

// Refills the used-up buffer with one read of up to its size. A failed read records its error
// number and is tried again at the next request; the end of the stream is held for good.
bool ConsoleReader::FillBuffer() {
  count_ = 0;
  position_ = 0;
  if (written_out_before_reading_ != nullptr) written_out_before_reading_->FlushPending();
  const StreamRead received = stream_.Read(buffer_, buffer_size_);
  if (received.failure != 0) {
    PendingIoError = received.failure;
    return false;
  }
  if (received.count == 0) {
    end_held_ = true;
    return false;
  }
  count_ = received.count;
  return true;
}

bool ConsoleReader::NextInputByte(unsigned char& byte) {
  // 1. Held end: answer at once; the stream is not read again.
  if (end_held_) return false;
  // 2. Attach: on the first request, and on every request after a failed attach.
  if (!attached_ && !Attach()) return false;
  // 3. Refill: read the stream only when the buffer is used up.
  if (position_ == count_ && !FillBuffer()) return false;
  // 4. End mark: never consumed; it holds the end, and nothing behind it is ever read.
  if (buffer_[position_] == kEndMark) {
    end_held_ = true;
    return false;
  }
  byte = buffer_[position_++];
  return true;
}

// Only a byte just returned is put back, so it is still in the buffer.
void ConsoleReader::PutBack() { --position_; }

// The byte after the 64th of a token: requested (it may take another read) and put back. Only a
// byte above 32 continues the run; a separator and the end of input end the token.
bool ConsoleReader::RunGoesOn() {
  unsigned char byte;
  if (!NextInputByte(byte)) return false;
  PutBack();
  return byte > kLastSeparator;
}

bool ConsoleReader::SkipSeparators() {
  unsigned char byte;
  while (NextInputByte(byte)) {
    if (byte > kLastSeparator) {
      PutBack();
      return false;
    }
  }
  return true;
}

// The run of text that starts at the byte just put back: it and the bytes after it in the buffer,
// up to the next byte that ends a run.
void ConsoleReader::AppendTextRun(UnitCode& text) {
  const std::size_t start = position_;
  do {
    ++position_;
  } while (position_ < count_ && !EndsTextRun(buffer_[position_]));
  AppendBytes(text, buffer_ + start, position_ - start);
}

// A CR is never stored: before an LF it belongs to the line end, anywhere else it is dropped and
// the byte after it goes through the same rules (so CR CR LF ends the line as well). The bytes
// between are taken in runs, as many as the buffer holds at once.
void ConsoleReader::ReadText(UnitCode& text) {
  text.clear();
  unsigned char byte;
  while (NextInputByte(byte)) {
    if (byte == kLineFeed) {
      PutBack();
      return;
    }
    if (byte != kCarriageReturn) {
      PutBack();
      AppendTextRun(text);
    }
  }
}

Extended ConsoleReader::ReadReal() {
  // 1. Separators: skip them across any number of lines; +0 when the input ends first.
  if (SkipSeparators()) return Extended(0);

  // 2. Token: at most 64 bytes above 32, ended by a separator, which stays in the input, or by
  //    the end of input.
  char token[kMaxTokenLength];
  std::size_t length = 0;
  unsigned char byte;
  while (length < kMaxTokenLength && NextInputByte(byte)) {
    if (byte <= kLastSeparator) {
      PutBack();
      break;
    }
    token[length++] = static_cast<char>(byte);
  }

  // 3. Length: a run that goes on after 64 bytes is too long to be a number. None of it is
  //    converted, so that no part of it is taken for its value or can overflow; the statement's
  //    SkipLine discards the rest of it.
  if (length == kMaxTokenLength && RunGoesOn()) {
    PendingIoError = kInvalidNumericInput;
    return Extended(0);
  }

  // 4. Conversion: a token that is not a number still gives a finite value, with code 106.
  const ParsedReal parsed = ParseReal(std::string_view(token, length));
  if (parsed.error_position != 0) PendingIoError = kInvalidNumericInput;
  return parsed.value;
}

void ConsoleReader::SkipLine() {
  unsigned char byte;
  while (NextInputByte(byte)) {
    if (byte == kLineFeed) return;
  }
}

// The common case in one step: the buffer holds the rest of the line up to its LF, without the
// end mark, so the line is those bytes as they are, less the CR of a CR LF.
bool ConsoleReader::TakeBufferedLine(UnitCode& text) {
  if (!attached_ || end_held_) return false;
  const unsigned char* const start = buffer_ + position_;
  const std::size_t rest = count_ - position_;
  const auto* const line_feed =
      static_cast<const unsigned char*>(std::memchr(start, kLineFeed, rest));
  if (line_feed == nullptr) return false;
  auto length = static_cast<std::size_t>(line_feed - start);
  if (std::memchr(start, kEndMark, length) != nullptr) return false;
  position_ += length + 1;
  if (length > 0 && start[length - 1] == kCarriageReturn) --length;
  text.clear();
  AppendBytes(text, start, length);
  return true;
}

// After a CR of the line: true when an LF follows, which makes the pair the line end and is
// consumed, or when the input ends; false when another byte follows, which is put back. Either
// way a CR that ends no line is kept, so the line holds it as it came.
bool ConsoleReader::EndsLineAfterCarriageReturn(UnitCode& text) {
  unsigned char byte;
  const bool more = NextInputByte(byte);
  if (more && byte == kLineFeed) return true;
  constexpr unsigned char kKeptCarriageReturn[] = {kCarriageReturn};
  AppendBytes(text, kKeptCarriageReturn, 1);
  if (!more) return true;
  PutBack();
  return false;
}

// The bytes between CRs and the line end are taken in runs, as many as the buffer holds at once.
bool ConsoleReader::ReadLine(UnitCode& text) {
  if (TakeBufferedLine(text)) return true;
  text.clear();
  unsigned char byte;
  if (!NextInputByte(byte)) return false;
  do {
    if (byte == kLineFeed) return true;
    if (byte == kCarriageReturn) {
      if (EndsLineAfterCarriageReturn(text)) return true;
      continue;
    }
    PutBack();
    AppendTextRun(text);
  } while (NextInputByte(byte));
  return true;
}

}  // namespace kat
