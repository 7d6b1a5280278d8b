// The Windows backend of the operating-system boundary: the mapping of error numbers, the standard
// handles read and written through real pipes, the lookup of loaded images and the conversion of
// report text to the console's code page.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "failure/io_failure.h"
#include "stream_checks.h"
#include "system/console_text.h"
#include "system/images.h"
#include "system/windows/command_line_words.h"
#include "system/windows/console_output.h"
#include "system/windows/error_codes.h"
#include "system/windows/handle_streams.h"
#include "system/windows/wide_text.h"

namespace kat {

namespace {

std::string MessageOf(IoCode code) { return std::string(MakeIoFailure(code, nullptr).Message()); }

// The three errors of a pipe without a reader say that it has gone; they keep their numbers in
// the message.
TEST(WindowsErrorCodes, ErrorNumbersGiveTheirMessages) {
  struct Case {
    std::uint32_t error_number;
    std::string message;
    bool closed_reader = false;
  };
  const Case cases[] = {
      {ERROR_FILE_NOT_FOUND, "File not found"},
      {ERROR_PATH_NOT_FOUND, "Invalid filename"},
      {ERROR_TOO_MANY_OPEN_FILES, "Too many open files"},
      {ERROR_ACCESS_DENIED, "File access denied"},
      {ERROR_DISK_FULL, "Disk full"},
      {ERROR_HANDLE_DISK_FULL, "Disk full"},
      {ERROR_NO_DATA, "I/O error 232", true},
      {ERROR_BROKEN_PIPE, "I/O error 109", true},
      {ERROR_PIPE_NOT_CONNECTED, "I/O error 233", true},
      {ERROR_INVALID_HANDLE, "I/O error 6"},
      {106, "I/O error 106"},  // never taken for one of the program's own codes
      {0xC000001D, "I/O error 3221225501"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MessageOf(IoCodeOfWindowsError(c.error_number)), c.message) << c.error_number;
    EXPECT_EQ(IsClosedReaderError(IoCodeOfWindowsError(c.error_number)), c.closed_reader)
        << c.error_number;
  }
}

// A pipe put in place of a standard handle for the time of a test.
class StandardPipe {
 public:
  explicit StandardPipe(DWORD selector) : selector_(selector), saved_(GetStdHandle(selector)) {
    EXPECT_TRUE(CreatePipe(&reader_, &writer_, nullptr, 0));
  }
  ~StandardPipe() {
    SetStdHandle(selector_, saved_);
    CloseReader();
    CloseWriter();
  }
  StandardPipe(const StandardPipe&) = delete;
  StandardPipe& operator=(const StandardPipe&) = delete;

  HANDLE Reader() const { return reader_; }
  HANDLE Writer() const { return writer_; }
  void CloseReader() { Close(reader_); }
  void CloseWriter() { Close(writer_); }

 private:
  static void Close(HANDLE& handle) {
    if (handle != nullptr) CloseHandle(handle);
    handle = nullptr;
  }

  DWORD selector_;
  HANDLE saved_;
  HANDLE reader_ = nullptr;
  HANDLE writer_ = nullptr;
};

// A pipe whose Windows writer has gone ends with the broken pipe, which is the end of the stream.
TEST(HandleStreams, InputReadsAPipeUntilItsWriterHasGone) {
  StandardPipe pipe(STD_INPUT_HANDLE);
  SetStdHandle(STD_INPUT_HANDLE, pipe.Reader());
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(pipe.Writer(), "rad\n", 4, &written, nullptr));
  pipe.CloseWriter();
  HandleInput input(STD_INPUT_HANDLE);
  ExpectBytesThenEnd(input, "rad\n");
}

TEST(HandleStreams, MissingHandlesCannotBeUsed) {
  const HANDLE saved_input = GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE saved_output = GetStdHandle(STD_OUTPUT_HANDLE);
  for (const HANDLE missing : {static_cast<HANDLE>(nullptr), INVALID_HANDLE_VALUE}) {
    SetStdHandle(STD_INPUT_HANDLE, missing);
    SetStdHandle(STD_OUTPUT_HANDLE, missing);
    EXPECT_FALSE(HandleInput(STD_INPUT_HANDLE).Attach());
    EXPECT_EQ(HandleOutput(STD_OUTPUT_HANDLE).Attach(), DeviceKind::Unidentifiable);
  }
  SetStdHandle(STD_INPUT_HANDLE, saved_input);
  SetStdHandle(STD_OUTPUT_HANDLE, saved_output);
}

// A pipe is written in pieces; once its reader has gone, a write fails with 232, a closed reader's
// error.
TEST(HandleStreams, OutputToAPipeAndToAPipeWithoutReader) {
  StandardPipe pipe(STD_OUTPUT_HANDLE);
  SetStdHandle(STD_OUTPUT_HANDLE, pipe.Writer());
  HandleOutput output(STD_OUTPUT_HANDLE);
  EXPECT_EQ(output.Attach(), DeviceKind::Other);
  const StreamWrite written = output.Write("abc", 3);
  EXPECT_EQ(written.count, 3U);
  EXPECT_EQ(written.failure, 0);
  char buffer[8];
  DWORD received = 0;
  ASSERT_TRUE(ReadFile(pipe.Reader(), buffer, sizeof buffer, &received, nullptr));
  EXPECT_EQ(std::string(buffer, received), "abc");
  pipe.CloseReader();
  EXPECT_EQ(output.Write("abc", 3).failure, ClosedReaderError(ERROR_NO_DATA));
}

const void* CodeAddress() { return reinterpret_cast<const void*>(&CodeAddress); }

TEST(LoadedImages, LocateGivesTheModuleAndItsBase) {
  RecordLoadedImages();
  ImageLocation image;
  ASSERT_TRUE(LocateImage(CodeAddress(), image));
  EXPECT_EQ(image.base, reinterpret_cast<std::uintptr_t>(GetModuleHandleA(nullptr)));
  EXPECT_EQ(image.name.View(), "kat_system_tests.exe");
  EXPECT_EQ(ProgramName(), "kat_system_tests.exe");
  // An address in a system library names that library.
  ASSERT_TRUE(LocateImage(reinterpret_cast<const void*>(&GetStdHandle), image));
  EXPECT_EQ(image.base, reinterpret_cast<std::uintptr_t>(GetModuleHandleA("kernel32.dll")));
  // Memory that is not committed is in no image.
  EXPECT_FALSE(LocateImage(reinterpret_cast<const void*>(0x1000), image));
}

// With the ANSI code page 1252 and the OEM code page 437 (Wine under LANG=C.UTF-8), the "é" of
// code page 1252 (E9) is 82 in code page 437; ASCII is left as it is.
TEST(ConsoleCharacters, ReportTextIsConvertedToTheOemCodePage) {
  char ascii[] = "Exception EOverflow in module kat.exe at 00001234.\r\n";
  const std::string before = ascii;
  ConvertToConsoleCharacters(ascii, before.size());
  EXPECT_EQ(ascii, before);
  if (GetACP() != 1252 || GetOEMCP() != 437) GTEST_SKIP() << "other code pages";
  char text[] = "kat\xE9.exe";
  ConvertToConsoleCharacters(text, sizeof text - 1);
  EXPECT_EQ(std::string(text), "kat\x82.exe");
}

// The words of a command line as argv has them, the program's name left out.
TEST(CommandLine, SplitsAsTheCRuntimeDoes) {
  const struct {
    std::wstring line;
    std::vector<std::wstring> words;
  } cases[] = {
      {L"", {}},
      {L"kat.exe", {}},
      {LR"("C:\Program Files\kat.exe" st 1)", {L"st", L"1"}},
      {LR"(C:\x\kat.exe  st	1 )", {L"st", L"1"}},
      {LR"(kat "" "a b" a"b c"d)", {L"", L"a b", L"ab cd"}},
      {LR"(kat a\b a\\"b c" a\"b a\\\"b)", {LR"(a\b)", LR"(a\b c)", LR"(a"b)", LR"(a\"b)"}},
      {LR"(kat "a""b" "a\\" "12)"
       L"\u00B0"
       LR"(30'45\"")",
       {LR"(a"b)", LR"(a\)", L"12\u00B030'45\""}},
      {L"kat \"open", {L"open"}},
      {L"kat \"open end", {L"open end"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CommandLineArguments(c.line), c.words) << Utf8OfWide(c.line);
  }
}

// UTF-16 to UTF-8, characters beyond the first plane and unpaired surrogates included.
TEST(CommandLine, ArgumentsInUtf8) {
  const struct {
    std::wstring wide;
    std::string utf8;
  } cases[] = {
      {L"", ""},
      {L"12\u00B030\u203245\u2033",
       "12\xC2\xB0"
       "30\xE2\x80\xB2"
       "45\xE2\x80\xB3"},
      {L"\u0142\xD83D\xDE00", "\xC5\x82\xF0\x9F\x98\x80"},
      {L"a\xD83D"
       L"b",
       "a\xEF\xBF\xBD"
       "b"},
      {L"\xDE00", "\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8OfWide(c.wide), c.utf8) << c.utf8;
}

// A character cut off at the end of a text is left out of its complete length.
TEST(ConsoleOutput, CompleteLengthLeavesOutACutCharacter) {
  const struct {
    std::string text;
    std::size_t complete;
  } cases[] = {
      {"", 0},         {"85", 2},           {"85\xC2\xB0", 4},    {"85\xC2", 2},
      {"\xE2\x82", 0}, {"\xE2\x82\xAC", 3}, {"a\xF0\x9F\x98", 1}, {"a\xF0\x9F\x98\x80", 5}};
  for (const auto& c : cases) {
    EXPECT_EQ(CompleteLength(c.text.data(), c.text.size()), c.complete) << c.text;
  }
}

// The degree sign in UTF-8 is F8 in the OEM code pages 437 and 850, B0 in the ANSI code page 1250.
TEST(ConsoleOutput, TheDegreeSignInTheConsolesCodePage) {
  const std::string text =
      "85\xC2\xB0"
      "56'37\"";
  for (const auto& [code_page, expected] : {std::pair<unsigned, std::string>{437,
                                                                             "85\xF8"
                                                                             "56'37\""},
                                            std::pair<unsigned, std::string>{850,
                                                                             "85\xF8"
                                                                             "56'37\""},
                                            std::pair<unsigned, std::string>{1250,
                                                                             "85\xB0"
                                                                             "56'37\""}}) {
    if (IsValidCodePage(code_page) == FALSE) continue;
    std::string converted(2 * text.size(), '\0');
    converted.resize(ToCodePage(code_page, text.data(), text.size(), converted.data()));
    EXPECT_EQ(converted, expected) << code_page;
  }
}

// Standard output that is no console takes the UTF-8 text as it is.
TEST(ConsoleOutput, APipeTakesTheTextAsItIs) {
  StandardPipe pipe(STD_OUTPUT_HANDLE);
  SetStdHandle(STD_OUTPUT_HANDLE, pipe.Writer());
  HandleOutput output(STD_OUTPUT_HANDLE);
  EXPECT_EQ(output.Attach(), DeviceKind::Other);
  EXPECT_EQ(output.Write("85\xC2\xB0", 4).count, 4U);
  char buffer[8];
  DWORD received = 0;
  ASSERT_TRUE(ReadFile(pipe.Reader(), buffer, sizeof buffer, &received, nullptr));
  EXPECT_EQ(std::string(buffer, received), "85\xC2\xB0");
}

// Written in two pieces that cut the degree sign, the text reaches the pipe converted and whole.
TEST(ConsoleOutput, ACutCharacterIsHeldForTheNextWrite) {
  StandardPipe pipe(STD_OUTPUT_HANDLE);
  HeldCharacter held;
  const StreamWrite first = WriteConverted(pipe.Writer(), 437, held, "85\xC2", 3);
  EXPECT_EQ(first.count, 3U);
  EXPECT_EQ(held.count, 1U);
  const StreamWrite second = WriteConverted(pipe.Writer(), 437, held,
                                            "\xB0"
                                            "56",
                                            3);
  EXPECT_EQ(second.count, 3U);
  EXPECT_EQ(held.count, 0U);
  char buffer[16];
  DWORD received = 0;
  ASSERT_TRUE(ReadFile(pipe.Reader(), buffer, sizeof buffer, &received, nullptr));
  EXPECT_EQ(std::string(buffer, received),
            "85\xF8"
            "56");
}

}  // namespace

}  // namespace kat
