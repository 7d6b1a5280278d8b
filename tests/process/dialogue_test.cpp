// The dialogue and the result line, through the built program: stdin bytes in, stdout bytes and
// exit status out.
#include <cctype>
#include <string>

#include <gtest/gtest.h>

#include "dialogue_cases.h"
#include "dialogue_transcript.h"
#include "run_program.h"

namespace kat {

namespace {

void ExpectCompleteRun(const DialogueCase& dialogue) {
  const ProgramRun run = RunProgram(dialogue.input);
  EXPECT_EQ(run.out, DialogueTranscript(dialogue.prompts, dialogue.result))
      << "input: " << dialogue.input;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.exit_status, 0);
}

// Only the exact code "st" takes the degree branch; these take the single value branch and, as
// source codes, match no conversion.
TEST(Dialogue, SourceCodesThatAreNotExactlyStTakeTheSingleValueBranch) {
  for (const char* source : {"ST", " st", "st ", "", "St", "s t"}) {
    ExpectCompleteRun({std::string(source) + "\n1\nst\n\n", AnglePrompts::Value, ""});
  }
}

TEST(Dialogue, EndOfInputAtAnyPointCompletesTheDialogue) {
  for (const DialogueCase& dialogue : ReadDialogueCases("end of input")) {
    ExpectCompleteRun(dialogue);
  }
}

// The rows of the table "worked results".
class WorkedResults : public ::testing::TestWithParam<DialogueCase> {};

TEST_P(WorkedResults, ResultLineIsExact) { ExpectCompleteRun(GetParam()); }

// A number that goes on after 64 bytes is no number, whatever its first 64 bytes would read as
// (those of the second would overflow the double): the run ends after the value prompt with the
// report of invalid numeric input.
TEST(Dialogue, NumberLongerThan64BytesIsInvalidNumericInput) {
  const std::string prompts = DialogueOutputBeforeRead(AnglePrompts::Value, 2);
  const std::string report_end = "\r\nInvalid numeric input.\r\n\r\n";
  for (const std::string& number : {"1" + std::string(64, '0'), std::string(60, '1') + "e3091"}) {
    SCOPED_TRACE(number);
    const ProgramRun run = RunProgram("g\n" + number + "\ng\n\n");
    EXPECT_EQ(run.out, prompts);
    EXPECT_TRUE(run.err.starts_with("Exception EInOutError ")) << run.err;
    EXPECT_TRUE(run.err.ends_with(report_end)) << run.err;
    EXPECT_EQ(run.exit_status, 1);
  }
}

// The answers, with every byte that cannot stand in a test name as "_".
std::string RowName(const ::testing::TestParamInfo<DialogueCase>& row) {
  std::string name;
  for (const char byte : row.param.input)
    name += std::isalnum(static_cast<unsigned char>(byte)) != 0 ? byte : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Conversions, WorkedResults,
                         ::testing::ValuesIn(ReadDialogueCases("worked results")), RowName);

// Standard output on a pipe or socket: nothing is written before 128 bytes are pending, then
// pieces of exactly 128 bytes, and the rest at the end of the run.
TEST(Buffering, FileOrPipeReceivesPiecesOf128Bytes) {
  const ProgramRun run = RunProgram("rad\n1.5\nst\n\n", {.output = OutputKind::Packets});
  const std::string expected =
      DialogueTranscript(AnglePrompts::Value, "85.9437st= 85stopni 56minut 37sekund ");
  ASSERT_EQ(run.out, expected);
  ASSERT_EQ(run.out_writes.size(), (expected.size() + 127) / 128);
  for (std::size_t i = 0; i + 1 < run.out_writes.size(); ++i) EXPECT_EQ(run.out_writes[i], 128U);
  EXPECT_EQ(run.out_writes.back(), expected.size() % 128);
}

TEST(Buffering, CharacterDeviceOutputCompletes) {
  const ProgramRun run = RunProgram("rad\n1.5\nst\n\n", {.output = OutputKind::DevNull});
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.exit_status, 0);
}

// Input is read in requests of 128 bytes. With a packet socket a read takes at most one packet and
// loses what does not fit: of a 129-byte packet the last byte ("9") is never seen, so the angle
// comes from the next packet alone.
TEST(Buffering, InputIsReadInRequestsOf128Bytes) {
  const ProgramRun run =
      RunProgram("", {.input_packets = {"g\n" + std::string(125, ' ') + "\n9", "7\ng\n\n"}});
  EXPECT_EQ(run.out, DialogueTranscript(AnglePrompts::Value, "7.0000g"));
  EXPECT_EQ(run.exit_status, 0);
}

}  // namespace

}  // namespace kat
