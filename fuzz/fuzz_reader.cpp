// Fuzz target: arbitrary bytes as the standard input of the dialogue's read statements, in the
// dialogue's order. Each result of the ConsoleReader is compared with a model of the input rules
// that works on the whole input at once, and every token with the exact reference of ParseReal
// (the grammar, and the stepwise-rounded value on rationals).
//
// Checks:
// - every text, every token's value and every code in PendingIoError is the model's; a token takes
//   at most 64 bytes, and a run that goes on after its 64th byte is no number (106) and is never
//   converted, so it cannot overflow;
// - ParseReal gives the reference's error position for the token;
// - the reader reads the stream only in pieces of 128 bytes when a byte is needed, and never
//   behind an end mark (byte 26): the offset of the input file at the end is the model's;
// - the only failure that may arise is EOverflow, exactly when the reference's scaling overflows.

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/console_reader.h"
#include "console/pending_io_error.h"
#include "exact_reference.h"
#include "failure/failure_classes.h"
#include "failure/io_codes.h"
#include "fuzz_support.h"
#include "numeric/extended.h"
#include "numeric/parse_real.h"
#include "reference_parse.h"
#include "system/posix/descriptor_streams.h"

namespace kat {

namespace {

constexpr unsigned char kLineFeed = 10;
constexpr unsigned char kCarriageReturn = 13;
constexpr unsigned char kMark = 26;
constexpr unsigned char kLastSeparator = 32;
constexpr std::size_t kTokenLimit = 64;
constexpr std::size_t kPieceSize = 128;

// What ReadReal takes: at most 64 bytes above 32, and whether the run went on after them.
struct ModelToken {
  std::string bytes;
  bool too_long = false;
};

// The input as the rules see it: nothing behind the first end mark is ever delivered, and every
// request at the end (the mark, or the end of the stream) meets the end again.
class InputModel {
 public:
  explicit InputModel(std::string_view input)
      : size_(input.size()), deliverable_(input.substr(0, input.find(static_cast<char>(kMark)))) {}

  bool Next(unsigned char& byte) {
    furthest_request_ = std::max(furthest_request_, position_);
    if (position_ == deliverable_.size()) return false;
    byte = static_cast<unsigned char>(deliverable_[position_++]);
    return true;
  }
  void PutBack() { --position_; }

  // The stream is read in pieces of 128 bytes, a piece only when a byte of it is requested.
  std::size_t ExpectedFileOffset() const {
    return std::min(size_, (furthest_request_ / kPieceSize + 1) * kPieceSize);
  }

  std::string ReadText() {
    std::string text;
    unsigned char byte;
    while (Next(byte)) {
      if (byte == kLineFeed) {
        PutBack();
        break;
      }
      if (byte != kCarriageReturn) text += static_cast<char>(byte);
    }
    return text;
  }

  void SkipLine() {
    unsigned char byte;
    while (Next(byte) && byte != kLineFeed) {
    }
  }

  // The token of ReadReal, or nothing when the input ends before one. After a 64th byte one more
  // byte is requested and put back: a byte above 32 makes the run too long.
  std::optional<ModelToken> ReadToken() {
    unsigned char byte;
    bool found = false;
    while (Next(byte)) {
      if (byte > kLastSeparator) {
        PutBack();
        found = true;
        break;
      }
    }
    if (!found) return std::nullopt;
    ModelToken token;
    while (token.bytes.size() < kTokenLimit && Next(byte)) {
      if (byte <= kLastSeparator) {
        PutBack();
        break;
      }
      token.bytes += static_cast<char>(byte);
    }
    if (token.bytes.size() == kTokenLimit && Next(byte)) {
      PutBack();
      token.too_long = byte > kLastSeparator;
    }
    return token;
  }

 private:
  std::size_t size_;
  std::string_view deliverable_;
  std::size_t position_ = 0;
  std::size_t furthest_request_ = 0;
};

// An input file of exactly these bytes, read from its start.
class InputFile {
 public:
  explicit InputFile(std::string_view bytes) : descriptor_(memfd_create("reader-input", 0)) {
    if (descriptor_ < 0) Finding("memfd_create failed");
    std::size_t written = 0;
    while (written < bytes.size()) {
      const ssize_t n = write(descriptor_, bytes.data() + written, bytes.size() - written);
      if (n <= 0) Finding("writing the input file failed");
      written += static_cast<std::size_t>(n);
    }
    lseek(descriptor_, 0, SEEK_SET);
  }
  ~InputFile() { close(descriptor_); }
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  int Descriptor() const { return descriptor_; }
  std::size_t Offset() const { return static_cast<std::size_t>(lseek(descriptor_, 0, SEEK_CUR)); }

 private:
  int descriptor_;
};

// Runs the statements on the reader and on the model side by side.
class ReadStatements {
 public:
  explicit ReadStatements(std::string_view input)
      : file_(input), stream_(file_.Descriptor()), reader_(stream_), model_(input) {}

  void Text(const char* name) {
    PendingIoError = 0;
    UnitCode text = "stale";
    reader_.ReadText(text);
    reader_.SkipLine();
    const std::string expected = model_.ReadText();
    model_.SkipLine();
    if (text != expected) {
      Finding("%s: ReadText gave %s, expected %s", name, Quoted(text).c_str(),
              Quoted(expected).c_str());
    }
    CheckCode(name, 0);
  }

  // False when the read ended the run with EOverflow.
  bool Real(const char* name) {
    PendingIoError = 0;
    const std::optional<ModelToken> token = model_.ReadToken();
    const int position = token ? ReferenceErrorPosition(token->bytes) : 0;
    const bool no_number = token && (token->too_long || position != 0);
    const ReferenceNumber expected =
        token && !no_number ? ReferenceParse(token->bytes) : ReferenceNumber{Extended(0), false};
    if (token) CheckParseReal(token->bytes, position);
    std::string shown = token ? Quoted(token->bytes) : std::string("(none)");
    if (token && token->too_long) shown += " (and more)";

    Extended value;
    try {
      value = reader_.ReadReal();
    } catch (const EOverflow&) {
      if (!expected.overflow) {
        Finding("%s: ReadReal raised EOverflow for the token %s", name, shown.c_str());
      }
      return false;
    }
    if (expected.overflow) {
      Finding("%s: ReadReal gave %s for the token %s instead of raising EOverflow", name,
              DescribeBits(value).c_str(), shown.c_str());
    }
    reader_.SkipLine();
    model_.SkipLine();

    if (no_number) {
      if (!value.IsFinite()) {
        Finding("%s: the token %s is no number but gave %s", name, shown.c_str(),
                DescribeBits(value).c_str());
      }
      CheckCode(name, kInvalidNumericInput);
      return true;
    }
    if (!SameBits(value, expected.value)) {
      Finding("%s: ReadReal gave %s for the token %s, expected %s", name,
              DescribeBits(value).c_str(), shown.c_str(), DescribeBits(expected.value).c_str());
    }
    CheckCode(name, 0);
    return true;
  }

  void Pause() {
    PendingIoError = 0;
    reader_.SkipLine();
    model_.SkipLine();
    CheckCode("the closing pause", 0);
  }

  void CheckFileOffset() const {
    if (file_.Offset() != model_.ExpectedFileOffset()) {
      Finding("the reader read the input up to offset %zu, expected %zu", file_.Offset(),
              model_.ExpectedFileOffset());
    }
  }

 private:
  static void CheckCode(const char* name, IoCode expected) {
    if (PendingIoError != expected) {
      Finding("%s: PendingIoError is %lld, expected %lld", name,
              static_cast<long long>(PendingIoError), static_cast<long long>(expected));
    }
  }

  static void CheckParseReal(const std::string& token, int position) {
    ParsedReal parsed{};
    try {
      parsed = ParseReal(token);
    } catch (const EOverflow&) {
      return;  // the value is checked through the reader
    }
    if (parsed.error_position != position) {
      Finding("ParseReal(%s) gave the position %d, expected %d", Quoted(token).c_str(),
              parsed.error_position, position);
    }
  }

  InputFile file_;
  DescriptorInput stream_;
  ConsoleReader reader_;
  InputModel model_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ReadStatements statements(std::string_view(reinterpret_cast<const char*>(data), size));
  statements.Text("the source unit");
  const bool completed = statements.Real("the first number") &&
                         statements.Real("the second number") &&
                         statements.Real("the third number");
  if (completed) {
    statements.Text("the target unit");
    statements.Pause();
  }
  statements.CheckFileOffset();
  return 0;
}

}  // namespace kat
