#include "console/console_writer.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/pending_io_error.h"
#include "failure/io_codes.h"
#include "scripted_output.h"

namespace kat {

namespace {

using Writes = std::vector<std::string>;

// Bytes that differ from their neighbours, so that a piece lost, repeated or moved shows.
std::string Numbered(std::size_t length) {
  std::string bytes;
  for (std::size_t i = 0; i < length; ++i) bytes += static_cast<char>('a' + i % 26);
  return bytes;
}

// The bytes cut into 128-byte pieces, the last one shorter when they do not fill it.
Writes Pieces(const std::string& bytes) {
  Writes pieces;
  for (std::size_t start = 0; start < bytes.size(); start += kOutputBufferSize) {
    pieces.push_back(bytes.substr(start, kOutputBufferSize));
  }
  return pieces;
}

class ConsoleWriterTest : public testing::Test {
 protected:
  void SetUp() override { PendingIoError = 0; }
};

// Statements, each ended as the dialogue ends them, and the bytes they write together.
struct StatementsCase {
  const char* name;
  std::function<void(ConsoleWriter&)> statements;
  std::string output;
};

std::vector<StatementsCase> StatementsCases() {
  const std::string text127 = Numbered(127);
  const std::string text100 = Numbered(100);
  const std::string text300 = Numbered(300);
  return {
      {"a prompt and a line",
       [](ConsoleWriter& writer) {
         writer.WriteText("Jednostka: ");
         writer.EndWrite();
         writer.WriteText("rad");
         writer.EndLine();
       },
       "Jednostka: rad\r\n"},
      {"a text of exactly 128 bytes",
       [](ConsoleWriter& writer) {
         writer.WriteText(Numbered(128));
         writer.EndWrite();
       },
       Numbered(128)},
      {"a line end across the 128th byte",
       [=](ConsoleWriter& writer) {
         writer.WriteText(text127);
         writer.EndLine();
       },
       text127 + "\r\n"},
      {"a text over three buffers",
       [=](ConsoleWriter& writer) {
         writer.WriteText(text300);
         writer.EndLine();
       },
       text300 + "\r\n"},
      {"padding across the 128th byte",
       [=](ConsoleWriter& writer) {
         writer.WriteText(text100);
         writer.WriteText("ab", 70);
         writer.EndLine();
       },
       text100 + std::string(68, ' ') + "ab\r\n"},
      {"padding of more blanks than one piece, over three buffers",
       [](ConsoleWriter& writer) {
         writer.WriteText("z", 300);
         writer.EndWrite();
       },
       std::string(299, ' ') + "z"},
      {"a width not above the length pads nothing and cuts nothing",
       [](ConsoleWriter& writer) {
         writer.WriteText("abc", 3);
         writer.WriteText("de", 1);
         writer.WriteText("f", 0);
         writer.WriteText("g", -4);
         writer.EndLine();
       },
       "abcdefg\r\n"},
      {"characters around a full buffer",
       [=](ConsoleWriter& writer) {
         writer.WriteText(text127);
         writer.WriteChar('#');
         writer.WriteChar('$');
         writer.EndLine();
       },
       text127 + "#$\r\n"},
  };
}

// The same statements on both kinds of device. On a file or pipe statement ends write nothing:
// only whole buffers of 128 bytes are written, and the rest at FlushPending. On a terminal every
// statement is written by its end, so that FlushPending finds nothing left.
TEST_F(ConsoleWriterTest, FileReceivesWholeBuffersAndTerminalEveryStatement) {
  for (const StatementsCase& c : StatementsCases()) {
    SCOPED_TRACE(c.name);
    ScriptedOutput file(DeviceKind::Other);
    ScriptedOutput terminal(DeviceKind::Character);
    ConsoleWriter to_file(file);
    ConsoleWriter to_terminal(terminal);
    c.statements(to_file);
    c.statements(to_terminal);
    Writes whole_buffers = Pieces(c.output);
    if (c.output.size() % kOutputBufferSize != 0) whole_buffers.pop_back();
    EXPECT_EQ(file.Writes(), whole_buffers);
    EXPECT_EQ(terminal.Written(), c.output);
    const int terminal_writes = terminal.Calls();
    to_file.FlushPending();
    to_terminal.FlushPending();
    EXPECT_EQ(file.Writes(), Pieces(c.output));
    EXPECT_EQ(terminal.Calls(), terminal_writes);
    EXPECT_EQ(PendingIoError, 0);
  }
}

// A terminal receives each statement at its end, one write for each; a full buffer within a
// statement is written at once, as on a file.
TEST_F(ConsoleWriterTest, TerminalWritesAtEachStatementEnd) {
  ScriptedOutput output(DeviceKind::Character);
  ConsoleWriter writer(output);
  writer.WriteText("Jednostka");
  writer.WriteChar(':');
  EXPECT_EQ(output.Calls(), 0);
  writer.EndWrite();
  writer.WriteText("12", 5);
  writer.EndLine();
  writer.EndWrite();  // nothing pending, nothing written
  const std::string text300 = Numbered(300);
  writer.WriteText(text300);
  EXPECT_EQ(output.Calls(), 4);
  writer.EndLine();
  EXPECT_EQ(output.Writes(), (Writes{"Jednostka:", "   12\r\n", text300.substr(0, 128),
                                     text300.substr(128, 128), text300.substr(256) + "\r\n"}));
}

// In blocks, every kind of device receives pieces of kOutputBlockSize bytes instead of 128, and
// a character device no longer receives each statement at its end, also when its writer was
// attached before (by an earlier statement).
TEST_F(ConsoleWriterTest, BlocksHoldManyStatementsOnEveryDevice) {
  const std::string text = Numbered(kOutputBlockSize + 300);
  const Writes blocks{text.substr(0, kOutputBlockSize), text.substr(kOutputBlockSize) + "\r\n"};
  for (const DeviceKind kind : {DeviceKind::Other, DeviceKind::Character}) {
    for (const bool attached_before : {false, true}) {
      SCOPED_TRACE(::testing::Message() << (kind == DeviceKind::Character ? "character" : "file")
                                        << (attached_before ? ", attached before" : ""));
      ScriptedOutput output(kind);
      ConsoleWriter writer(output);
      Writes expected;
      if (attached_before) {
        writer.WriteText("x");
        writer.FlushPending();
        expected.emplace_back("x");
      }
      writer.WriteInBlocks();
      writer.WriteText(text.substr(0, 100));
      writer.EndWrite();
      writer.WriteText(text.substr(100));
      writer.EndLine();
      EXPECT_EQ(output.Writes().size(), expected.size() + 1);  // only the full block
      writer.FlushPending();
      expected.insert(expected.end(), blocks.begin(), blocks.end());
      EXPECT_EQ(output.Writes(), expected);
      EXPECT_EQ(PendingIoError, 0);
    }
  }
}

// The text of `write` goes out whole through the 128-byte buffer and in blocks, formatted straight
// into the block or, near the block's end, through a text of its own.
void ExpectWrittenWhole(const std::function<void(ConsoleWriter&)>& write, const std::string& text) {
  const struct {
    bool in_blocks;
    std::size_t before;
  } cases[] = {{false, 0}, {false, 100}, {true, 0}, {true, kOutputBlockSize - 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.in_blocks << " after " << c.before);
    ScriptedOutput output(DeviceKind::Other);
    ConsoleWriter writer(output);
    if (c.in_blocks) writer.WriteInBlocks();
    const std::string before = Numbered(c.before);
    writer.WriteText(before);
    write(writer);
    writer.FlushPending();
    std::string written;
    for (const std::string& piece : output.Writes()) written += piece;
    EXPECT_EQ(written, before + text);
    EXPECT_EQ(PendingIoError, 0);
  }
}

const Extended kLargestNegative = FromBits({true, 0x7FFE, ~std::uint64_t{0}});

TEST_F(ConsoleWriterTest, FixedTextsGoOutWhole) {
  char text[kMaxFixedTextLength];
  const std::string fixed(
      text, FormatFixedAt(text, kLargestNegative, kMaxFixedPrecision, DecimalMark::Comma));
  ExpectWrittenWhole(
      [](ConsoleWriter& writer) {
        writer.WriteFixed(kLargestNegative, kMaxFixedPrecision, DecimalMark::Comma);
      },
      fixed);
}

TEST_F(ConsoleWriterTest, DegreesTextsGoOutWhole) {
  constexpr DegreeMarks kMarks{"\u00B0", "'", "\""};
  char text[kMaxDegreesTextLength];
  const std::string degrees(text, FormatDegreesAt(text, kLargestNegative, kMaxFixedPrecision,
                                                  kMarks, DecimalMark::Comma));
  ExpectWrittenWhole(
      [&](ConsoleWriter& writer) {
        writer.WriteDegrees(kLargestNegative, kMaxFixedPrecision, kMarks, DecimalMark::Comma);
      },
      degrees);
}

// A write that takes only part of the bytes is continued with the rest, on either kind of device.
// A failure after a partial write leaves what was taken and drops the rest.
TEST_F(ConsoleWriterTest, PartialWriteIsContinued) {
  const std::string text = Numbered(300);
  for (const DeviceKind kind : {DeviceKind::Other, DeviceKind::Character}) {
    ScriptedOutput output(kind);
    output.TakeAtMost(50);
    ConsoleWriter writer(output);
    writer.WriteText(text);
    writer.EndLine();
    writer.FlushPending();
    EXPECT_EQ(output.Written(), text + "\r\n");
    EXPECT_EQ(output.Writes().size(), 7U);  // 50 + 50 + 28 for each full buffer, then the rest
    EXPECT_EQ(PendingIoError, 0);
  }

  ScriptedOutput output;
  output.TakeAtMost(50);
  output.FailWrites(kDiskFull, 2);
  ConsoleWriter writer(output);
  writer.WriteText(text);
  writer.FlushPending();
  EXPECT_EQ(output.Writes(), Writes{text.substr(0, 50)});
  EXPECT_EQ(output.Calls(), 2);
  EXPECT_EQ(PendingIoError, kDiskFull);
}

// A write that takes no byte and reports no error is not repeated: it fails as a full device does,
// after the bytes that earlier writes took.
TEST_F(ConsoleWriterTest, WriteThatTakesNothingFails) {
  const std::string text = Numbered(300);
  ScriptedOutput output;
  output.TakeAtMost(100);
  ConsoleWriter writer(output);
  writer.WriteText(text.substr(0, 100));
  writer.FlushPending();
  output.TakeAtMost(0);
  writer.WriteText(text);
  EXPECT_EQ(output.Written(), text.substr(0, 100));
  EXPECT_EQ(output.Calls(), 2);
  EXPECT_EQ(PendingIoError, kDiskFull);
}

// A failed write leaves its code and drops the rest of its item and the pending bytes: nothing of
// them is written later.
TEST_F(ConsoleWriterTest, FailedWriteDropsTheRestOfItsItem) {
  ScriptedOutput output;
  output.FailWrites(kDiskFull, 2);
  ConsoleWriter writer(output);
  const std::string text = Numbered(500);
  writer.WriteText(text);  // the first 128 bytes are written, the next 128 fail
  EXPECT_EQ(PendingIoError, kDiskFull);
  output.FailWrites(0);
  writer.FlushPending();
  EXPECT_EQ(output.Writes(), Writes{text.substr(0, 128)});
  EXPECT_EQ(output.Calls(), 2);
}

// A failed piece of padding ends the padding; the text itself is still taken.
TEST_F(ConsoleWriterTest, FailedPaddingStillTakesTheText) {
  ScriptedOutput output;
  output.FailWrites(kDiskFull);
  ConsoleWriter writer(output);
  writer.WriteText("ab", 300);
  EXPECT_EQ(output.Calls(), 1);
  output.FailWrites(0);
  writer.FlushPending();
  EXPECT_EQ(output.Writes(), Writes{"ab"});
  EXPECT_EQ(PendingIoError, kDiskFull);
}

// The writer never clears the pending code: it stays through later writes that work, until a
// later failure replaces it.
TEST_F(ConsoleWriterTest, PendingCodeStaysUntilALaterFailure) {
  ScriptedOutput output(DeviceKind::Character);
  ConsoleWriter writer(output);
  output.FailWrites(kDiskFull);
  writer.WriteText("lost");
  writer.EndLine();
  output.FailWrites(0);
  writer.WriteText("kept");
  writer.EndLine();
  writer.FlushPending();
  EXPECT_EQ(PendingIoError, kDiskFull);

  const IoCode reader_gone = TaggedPlatformError(32);
  output.FailWrites(reader_gone);
  writer.WriteText("lost");
  writer.EndLine();
  EXPECT_EQ(PendingIoError, reader_gone);
  EXPECT_EQ(output.Writes(), Writes{"kept\r\n"});
}

// A stream whose kind cannot be told gives 105 at every item and leaves the writer unattached;
// the next item tries again. A statement end or a flush is no item and does not try.
TEST_F(ConsoleWriterTest, UnidentifiableStreamGives105UntilItAttaches) {
  ScriptedOutput output(DeviceKind::Unidentifiable);
  ConsoleWriter writer(output);
  writer.WriteText("lost");
  EXPECT_EQ(PendingIoError, kOutputUnusable);
  writer.EndWrite();
  writer.FlushPending();
  EXPECT_EQ(output.Attaches(), 1);
  PendingIoError = 0;
  writer.EndLine();
  EXPECT_EQ(PendingIoError, kOutputUnusable);
  EXPECT_EQ(output.Attaches(), 2);

  PendingIoError = 0;
  output.SetKind(DeviceKind::Character);
  writer.WriteChar('k');
  writer.WriteText("at");
  writer.EndLine();
  EXPECT_EQ(output.Attaches(), 3);
  EXPECT_EQ(PendingIoError, 0);
  EXPECT_EQ(output.Writes(), Writes{"kat\r\n"});
}

}  // namespace

}  // namespace kat
