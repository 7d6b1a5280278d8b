#include "console/console_reader.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/pending_io_error.h"
#include "extended_bits.h"
#include "failure/io_codes.h"
#include "numeric/parse_real.h"
#include "scripted_input.h"
#include "scripted_output.h"

namespace kat {

using namespace std::string_literals;

namespace {

class ConsoleReaderTest : public testing::Test {
 protected:
  void SetUp() override { PendingIoError = 0; }

  // One read statement of the dialogue: the read, then SkipLine.
  static std::string ReadTextStatement(ConsoleReader& reader) {
    std::string text = "stale";
    reader.ReadText(text);
    reader.SkipLine();
    return text;
  }
  static Extended ReadRealStatement(ConsoleReader& reader) {
    const Extended value = reader.ReadReal();
    reader.SkipLine();
    return value;
  }
};

struct TextCase {
  std::string input;  // written whole, then the stream ends
  std::string first;  // ReadText + SkipLine
  std::string second;
};

TEST_F(ConsoleReaderTest, ReadTextTakesTheLineWithoutItsLineEnd) {
  const std::string thousand(1000, 'x');
  const std::string fills_buffer(kInputBufferSize - 1, 'x');  // then the CR ends the first read
  const TextCase cases[] = {
      {"st\r\nrad\r\n", "st", "rad"},
      {"st\nrad\n", "st", "rad"},
      {"st\r\r\nrad\r\n", "st", "rad"},    // the first CR is dropped
      {"s\rt\nrad\n", "st", "rad"},        // a lone CR vanishes, the line goes on
      {" st \r\nrad\r\n", " st ", "rad"},  // blanks are text
      {"\r\nrad\r\n", "", "rad"},          // an empty line
      {"\t\0\x7F\xB5\xFF\r\nrad"s, "\t\0\x7F\xB5\xFF"s, "rad"},  // every other byte is kept
      {thousand + "\r\nrad\r\n", thousand, "rad"},
      {fills_buffer + "\r\nrad\r\n", fills_buffer, "rad"},  // the LF comes with the next read
      {"st\r", "st", ""},                                   // a CR before the end of input
      {"st", "st", ""},                                     // no line end at all
      {"", "", ""},                                         // the end of input before any byte
      {"ra\x1A"s + "d\r\nst\r\n", "ra", ""},                // Ctrl-Z ends the input for good
      {"\x1Ast\r\n", "", ""},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.input));
    PendingIoError = 0;
    ScriptedInput input;
    input.WriteAll(c.input);
    ConsoleReader reader(input);
    EXPECT_EQ(ReadTextStatement(reader), c.first);
    EXPECT_EQ(ReadTextStatement(reader), c.second);
    EXPECT_EQ(PendingIoError, 0);
  }
}

struct RealCase {
  std::string input;      // written whole, then the stream ends
  Extended value;         // compared bit for bit; not checked for an invalid token
  IoCode code;            // after ReadReal + SkipLine
  std::string next_line;  // what the SkipLine left for a ReadText
};

TEST_F(ConsoleReaderTest, ReadRealTakesOneTokenAndLeavesTheRestOfItsLine) {
  const std::string zeros(kMaxTokenLength - 1, '0');
  // 64 bytes whose conversion overflows the extended range: 2e4932.
  const std::string overflowing = std::string(kMaxTokenLength - 6, '0') + "2e4932";
  const RealCase cases[] = {
      {"1.5\r\nnext\r\n", FromDouble(1.5), 0, "next"},
      {" 7 8\r\nnext\r\n", FromDouble(7.0), 0, "next"},   // SkipLine discards " 8"
      {"\r\n5\r\nnext\r\n", FromDouble(5.0), 0, "next"},  // empty line skipped as separators
      {"\t5\tx\r\nnext\r\n", FromDouble(5.0), 0, "next"},
      {"\x01\x1F"s + "5\x7F\r\nnext\r\n", FromDouble(0.0), kInvalidNumericInput,
       "next"},  // 127 is no separator
      {"-0\r\nnext\r\n", FromDouble(-0.0), 0, "next"},
      {"12abc\r\nnext\r\n", FromDouble(0.0), kInvalidNumericInput, "next"},
      {"1,5 2\r\nnext\r\n", FromDouble(0.0), kInvalidNumericInput, "next"},
      {"1\xB5\r\nnext\r\n", FromDouble(0.0), kInvalidNumericInput, "next"},
      // A token of 64 bytes, ended as a shorter one is.
      {zeros + "5\r\nnext\r\n", FromDouble(5.0), 0, "next"},
      {zeros + "5\x01x\r\nnext\r\n", FromDouble(5.0), 0, "next"},
      {zeros + "5", FromDouble(5.0), 0, ""},
      {zeros + "5\x1A"s + "9\r\nnext\r\n", FromDouble(5.0), 0, ""},
      // A run that goes on after 64 bytes is no number, whatever its 65th byte; its first 64
      // bytes are not converted, so they cannot overflow.
      {zeros + "59\r\nnext\r\n", FromDouble(0.0), kInvalidNumericInput, "next"},
      {zeros + "5x\r\nnext\r\n", FromDouble(0.0), kInvalidNumericInput, "next"},
      {zeros + "5\x7F\r\nnext\r\n", FromDouble(0.0), kInvalidNumericInput, "next"},
      {zeros + "5999999\r\nnext\r\n", FromDouble(0.0), kInvalidNumericInput, "next"},
      {overflowing + "0\r\nnext\r\n", FromDouble(0.0), kInvalidNumericInput, "next"},
      {"5", FromDouble(5.0), 0, ""},                            // no line end
      {"12\x1A"s + "34\r\nnext\r\n", FromDouble(12.0), 0, ""},  // held end after Ctrl-Z
      {"  \r\n\t\r\n ", FromDouble(0.0), 0, ""},                // only separators: +0, no code
      {"", FromDouble(0.0), 0, ""},
  };
  for (const RealCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.input));
    PendingIoError = 0;
    ScriptedInput input;
    input.WriteAll(c.input);
    ConsoleReader reader(input);
    const Extended value = ReadRealStatement(reader);
    EXPECT_EQ(PendingIoError, c.code);
    if (c.code == 0) {
      EXPECT_TRUE(SameBits(value, c.value)) << DescribeBits(value);
    }
    EXPECT_EQ(ReadTextStatement(reader), c.next_line);
  }
}

// A run longer than a token gives +0 with 106; the byte after its 64th stays in the input.
TEST_F(ConsoleReaderTest, ReadRealRejectsARunLongerThanAToken) {
  std::string digits;
  for (int i = 0; i < 7; ++i) digits += "1234567890";  // 70 digits
  ScriptedInput input;
  input.WriteAll(digits + "\r\n2\r\n");
  ConsoleReader reader(input);
  EXPECT_TRUE(SameBits(reader.ReadReal(), Extended(0)));
  EXPECT_EQ(PendingIoError, kInvalidNumericInput);
  EXPECT_EQ(ReadTextStatement(reader), digits.substr(kMaxTokenLength));
  PendingIoError = 0;
  EXPECT_TRUE(SameBits(ReadRealStatement(reader), Extended(2)));
  EXPECT_EQ(PendingIoError, 0);
}

TEST_F(ConsoleReaderTest, SkipLineDiscardsUpToAndIncludingTheLineFeed) {
  ScriptedInput input;
  input.WriteAll("abc\rdef\nnext\n");
  ConsoleReader reader(input);
  reader.SkipLine();
  EXPECT_EQ(ReadTextStatement(reader), "next");
  reader.SkipLine();  // at the end of input: returns at once
  EXPECT_EQ(PendingIoError, 0);
}

// The stream is read in pieces of at most 128 bytes, and only when a byte is needed.
TEST_F(ConsoleReaderTest, ReadsNoMoreThanItNeeds) {
  ScriptedInput input;
  ConsoleReader reader(input);
  input.Write(std::string(kMaxTokenLength, '1') + std::string(200 - kMaxTokenLength, ' ') + "\n");
  reader.ReadReal();  // a 64-byte token and the blank that ends it come with one read
  EXPECT_EQ(input.Reads(), 1);
  EXPECT_EQ(input.Unread(), 201 - kInputBufferSize);
  reader.SkipLine();
  EXPECT_EQ(input.Unread(), 0U);

  // One line written, the writer still open: the reader returns it without asking for more
  // (asking would find the stream empty and record kNothingToRead).
  input.Write("st\r\n");
  EXPECT_EQ(ReadTextStatement(reader), "st");
  input.Write("7\n");
  EXPECT_TRUE(SameBits(ReadRealStatement(reader), Extended(7)));
  EXPECT_EQ(input.Reads(), 4);
  EXPECT_EQ(PendingIoError, 0);
}

// A token whose 64th byte ends the buffer: the byte after it is requested with another read, and a
// failed read ends the token as the end of input does.
TEST_F(ConsoleReaderTest, ByteAfterAFullTokenMayTakeAnotherRead) {
  const std::string ones(kMaxTokenLength, '1');
  const std::string leading_blanks(kInputBufferSize - kMaxTokenLength, ' ');
  const Extended value = ParseReal(ones).value;

  ScriptedInput input;
  ConsoleReader reader(input);
  input.Write(leading_blanks + ones + "\n");
  EXPECT_TRUE(SameBits(reader.ReadReal(), value));
  EXPECT_EQ(input.Reads(), 2);
  EXPECT_EQ(input.Unread(), 0U);
  EXPECT_EQ(PendingIoError, 0);

  ScriptedInput unfinished;
  ConsoleReader waiting(unfinished);
  unfinished.Write(leading_blanks + ones);
  EXPECT_TRUE(SameBits(waiting.ReadReal(), value));
  EXPECT_EQ(PendingIoError, kNothingToRead);
}

// ReadLine takes each line with its line end and tells the end of input from an empty line.
TEST_F(ConsoleReaderTest, ReadLineTellsAnEmptyLineFromTheEnd) {
  ScriptedInput input;
  input.WriteAll("1.5\r\n\n \t\nst");
  ConsoleReader reader(input);
  std::string line = "stale";
  for (const std::string expected : {"1.5", "", " \t", "st"}) {
    EXPECT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, expected);
  }
  EXPECT_FALSE(reader.ReadLine(line));
  EXPECT_EQ(line, "");
  EXPECT_EQ(PendingIoError, 0);
}

// ReadLine keeps every byte but the line end: a CR that is not the first of a CR LF stays in the
// line, also where the buffer's end falls between the CR and the byte after it.
TEST_F(ConsoleReaderTest, ReadLineKeepsEveryCarriageReturnButTheLineEnds) {
  struct LineCase {
    std::string input;  // written whole, then the stream ends
    std::vector<std::string> lines;
  };
  const std::string fills_buffer(kInputBufferSize - 1, 'x');  // then the CR ends the first read
  const LineCase cases[] = {
      {"10\r20\r30\n", {"10\r20\r30"}},
      {"1\r\r\n2\n", {"1\r", "2"}},  // only the second CR belongs to the line end
      {"\r\n\r\n", {"", ""}},
      {"1.5\r", {"1.5\r"}},      // a CR at the end of the input ends no line
      {"1\r\x1A\r\n", {"1\r"}},  // nor one before the end mark
      {fills_buffer + "\r\n2\n", {fills_buffer, "2"}},
      {fills_buffer + "\r2\n", {fills_buffer + "\r2"}},
      {fills_buffer + "\r", {fills_buffer + "\r"}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.input));
    ScriptedInput input;
    input.WriteAll(c.input);
    ConsoleReader reader(input);
    std::string line;
    for (const std::string& expected : c.lines) {
      EXPECT_TRUE(reader.ReadLine(line));
      EXPECT_EQ(line, expected);
    }
    EXPECT_FALSE(reader.ReadLine(line));
    EXPECT_EQ(PendingIoError, 0);
  }
}

// In blocks, one read takes up to kInputBlockSize bytes, and the writer writes out what it holds
// before each read of the stream, never while the buffer still holds input.
TEST_F(ConsoleReaderTest, WritesOutBeforeEachReadInBlocks) {
  ScriptedInput input;
  ScriptedOutput output(DeviceKind::Other);
  ConsoleReader reader(input);
  ConsoleWriter writer(output);
  reader.ReadInBlocks();
  reader.WriteOutBeforeReading(writer);
  const std::string long_line(kInputBufferSize * 2, '7');
  input.Write(long_line + "\nst\n");
  std::string line;

  writer.WriteText("first");
  EXPECT_TRUE(reader.ReadLine(line));  // one read, after the write-out
  EXPECT_EQ(line, long_line);
  EXPECT_EQ(input.Reads(), 1);
  EXPECT_EQ(output.Writes(), std::vector<std::string>{"first"});

  writer.WriteText("second");
  EXPECT_TRUE(reader.ReadLine(line));  // from the buffer: nothing is written out
  EXPECT_EQ(line, "st");
  EXPECT_EQ(output.Writes().size(), 1U);
  input.End();
  EXPECT_FALSE(reader.ReadLine(line));  // the stream is read again, after the write-out
  EXPECT_EQ(output.Writes(), (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(PendingIoError, 0);
}

TEST_F(ConsoleReaderTest, EndMarkIsHeldAndTheStreamIsNeverReadAgain) {
  ScriptedInput input;
  ConsoleReader reader(input);
  input.Write("12\x1A");
  EXPECT_TRUE(SameBits(ReadRealStatement(reader), Extended(12)));
  input.Write("34\r\nst\r\n");
  EXPECT_TRUE(SameBits(ReadRealStatement(reader), Extended(0)));
  EXPECT_EQ(ReadTextStatement(reader), "");
  EXPECT_EQ(input.Unread(), 8U);
  EXPECT_EQ(input.Reads(), 1);
  EXPECT_EQ(PendingIoError, 0);
}

TEST_F(ConsoleReaderTest, EndOfStreamIsHeldForGood) {
  // A stream that grows after the reader has met its end: the reader does not look again.
  ScriptedInput input;
  input.WriteAll("5\n");
  ConsoleReader reader(input);
  EXPECT_TRUE(SameBits(ReadRealStatement(reader), Extended(5)));
  EXPECT_EQ(ReadTextStatement(reader), "");  // meets the end of the stream
  const int reads = input.Reads();
  input.Write("st\n");
  EXPECT_EQ(ReadTextStatement(reader), "");
  EXPECT_EQ(input.Reads(), reads);
  EXPECT_EQ(PendingIoError, 0);
}

TEST_F(ConsoleReaderTest, FailedReadRecordsItsCodeAndIsTriedAgain) {
  constexpr IoCode kReadFailure = TaggedPlatformError(9);
  ScriptedInput unreadable;
  unreadable.FailReads(kReadFailure);
  ConsoleReader failing(unreadable);
  EXPECT_EQ(ReadTextStatement(failing), "");
  EXPECT_EQ(PendingIoError, kReadFailure);
  PendingIoError = 0;
  failing.SkipLine();
  EXPECT_EQ(PendingIoError, kReadFailure);

  // A failed read in the middle of a line: the text keeps what came, and the next request reads
  // the stream again.
  PendingIoError = 0;
  ScriptedInput input;
  ConsoleReader reader(input);
  input.Write("s");
  EXPECT_EQ(ReadTextStatement(reader), "s");
  EXPECT_EQ(PendingIoError, kNothingToRead);
  PendingIoError = 0;
  input.Write("12 4\n");
  EXPECT_TRUE(SameBits(ReadRealStatement(reader), Extended(12)));
  EXPECT_EQ(PendingIoError, 0);
}

TEST_F(ConsoleReaderTest, MissingStreamGives104OnEveryRequestUntilItAttaches) {
  ScriptedInput input;
  input.SetAttachable(false);
  ConsoleReader reader(input);

  EXPECT_EQ(ReadTextStatement(reader), "");
  EXPECT_EQ(PendingIoError, kInputUnusable);
  PendingIoError = 0;
  EXPECT_TRUE(SameBits(reader.ReadReal(), Extended(0)));
  EXPECT_EQ(PendingIoError, kInputUnusable);
  PendingIoError = 0;
  reader.SkipLine();
  EXPECT_EQ(PendingIoError, kInputUnusable);
  EXPECT_EQ(input.Reads(), 0);

  // Once the stream is there, the next request attaches and reads.
  PendingIoError = 0;
  input.SetAttachable(true);
  input.Write("rad\n");
  EXPECT_EQ(ReadTextStatement(reader), "rad");
  EXPECT_EQ(PendingIoError, 0);
}

}  // namespace

}  // namespace kat
