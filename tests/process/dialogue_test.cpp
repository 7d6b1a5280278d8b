// The dialogue and the result line, through the built program: stdin bytes in, stdout bytes and
// exit status out.
#include <cctype>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "dialogue_transcript.h"
#include "run_program.h"

namespace kat {

namespace {

void ExpectCompleteRun(const std::string& input, bool degree_branch, const std::string& result) {
  const ProgramRun run = RunProgram(input);
  const AnglePrompts prompts = degree_branch ? AnglePrompts::Degrees : AnglePrompts::Value;
  EXPECT_EQ(run.out, DialogueTranscript(prompts, result)) << "input: " << input;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.exit_status, 0);
}

// Only the exact code "st" takes the degree branch; these take the single value branch and, as
// source codes, match no conversion.
TEST(Dialogue, SourceCodesThatAreNotExactlyStTakeTheSingleValueBranch) {
  for (const char* source : {"ST", " st", "st ", "", "St", "s t"}) {
    ExpectCompleteRun(std::string(source) + "\n1\nst\n\n", false, "");
  }
}

TEST(Dialogue, EndOfInputAtAnyPointCompletesTheDialogue) {
  const struct {
    const char* input;
    bool degree_branch;
    const char* result;
  } cases[] = {
      {"", false, ""},
      {"rad", false, ""},
      {"rad\n", false, ""},
      {"rad\n2", false, ""},
      {"rad\n2\nrad", false, "2.0000rad"},
      {"rad\n2\nrad\n", false, "2.0000rad"},
      {"st\n1\n", true, ""},
      {"st\n1\n2\n3\nst", true, "=  1stopni  2minut  3sekund "},
      {"g\n5\x1a\ng\n", false, ""},  // Ctrl-Z ends the input for good
      {"g\x1a", false, ""},
      // A token of 64 bytes ended by Ctrl-Z or by the end of input is converted.
      {"g\n1000000000000000000000000000000000000000000000000000000000000000\x1a\ng\n\n", false, ""},
      {"g\n1000000000000000000000000000000000000000000000000000000000000000", false, ""},
  };
  for (const auto& c : cases) ExpectCompleteRun(c.input, c.degree_branch, c.result);
}

// Each row: the answers, the text behind "Wartosc kata: ".
struct WorkedResult {
  const char* input;
  bool degree_branch;
  const char* result;
};

void PrintTo(const WorkedResult& row, std::ostream* out) {
  *out << ::testing::PrintToString(std::string(row.input)) << " -> "
       << ::testing::PrintToString(std::string(row.result));
}

class WorkedResults : public ::testing::TestWithParam<WorkedResult> {};

TEST_P(WorkedResults, ResultLineIsExact) {
  ExpectCompleteRun(GetParam().input, GetParam().degree_branch, GetParam().result);
}

const WorkedResult kWorkedResults[] = {
    {"rad\n1.5\nrad\n\n", false, "1.5000rad"},
    {"g\n100\ng\n\n", false, "100.0000g"},
    {"rad\n1.5\ng\n\n", false, "95.4930g"},
    {"rad\n1\nst\n\n", false, "57.2958st= 57stopni 17minut 45sekund "},
    {"rad\n1.5\nst\n\n", false, "85.9437st= 85stopni 56minut 37sekund "},
    {"rad\n-1.5\nst\n\n", false, "-85.9437st=-85stopni -56minut -37sekund "},
    {"g\n100\nrad\n\n", false, "1.57080rad"},
    {"g\n50\nst\n\n", false, "45.0000st= 45stopni  0minut  0sekund "},
    {"g\n7\nst\n\n", false, "6.3000st=  6stopni 17minut 60sekund "},
    {"g\n-7\nst\n\n", false, "-6.3000st= -6stopni -17minut -60sekund "},
    {"g\n-0.5\nst\n\n", false, "-0.4500st= -0stopni -27minut  0sekund "},
    {"g\n-0.01\nst\n\n", false, "-0.0090st= -0stopni -0minut -32sekund "},
    {"g\n9.0625\nst\n\n", false, "8.1563st=  8stopni  9minut 22sekund "},
    {"st\n12\n30\n45\nrad\n\n", true, "0.21838rad"},
    {"st\n12\n30\n45\ng\n\n", true, "13.9028g"},
    {"st\n12\n30\n45\nst\n\n", true, "= 12stopni 30minut 45sekund "},
    {"st\n12.25\n30.75\n59.75\nst\n\n", true, "= 12stopni 31minut 60sekund "},
    {"st\n1\n90\n7200\ng\n\n", true, "5.0000g"},
    {"st\n1\n90\n7200\nst\n\n", true, "=  1stopni 90minut 7200sekund "},
    {"st\n0\n0\n1\nrad\n\n", true, "0.00000rad"},
    {"rad\r\n1.5\r\nst\r\n\r\n", false, "85.9437st= 85stopni 56minut 37sekund "},  // CR LF lines
    {"rad\n1.5 rad\nrad\n\n", false, "1.5000rad"},  // the rest of a number line is discarded
    {"rad\n\n\t 1.5\t x\nrad\n", false, "1.5000rad"},
    {"rad\n1\nxyz\n\n", false, ""},  // an unknown target code: the bare label
    {"RAD\n1\ng\n\n", false, ""},
    {"rad\n1\nrad \n\n", false, ""},
    {"g\n1e300\nst\n\n", false, " 9.0E+0299st= 9.0E+0299stopni  0minut  0sekund "},
    {"rad\n1e6000\ng\n\n", false, "  +Infg"},
    {"rad\n-1e6000\nrad\n\n", false, "  -Infrad"},
    {"rad\n0e5120\nrad\n\n", false, "0.0000rad"},  // a zero stays zero, however scaled
    // A zero keeps the token's sign at any scale; beyond the tables anything else is infinite.
    {"rad\n0e5119\nrad\n\n", false, "0.0000rad"},
    {"rad\n-0e99999\nrad\n\n", false, "-0.0000rad"},
    {"rad\n0.000e9999\nrad\n\n", false, "0.0000rad"},
    {"rad\n1e5120\nrad\n\n", false, "  +Infrad"},
    // A token of 64 bytes (a one and 63 zeros), ended by a line end or by a blank.
    {"g\n1000000000000000000000000000000000000000000000000000000000000000\ng\n\n", false,
     " 1.0E+0063g"},
    {"g\n1000000000000000000000000000000000000000000000000000000000000000 9\ng\n\n", false,
     " 1.0E+0063g"},
    {"g\n400\nst\n\n", false, "360.0000st=360stopni  0minut  0sekund "},
    {"rad\n1000\nst\n\n", false, "57295.7795st=57295stopni 46minut 46sekund "},
};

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
std::string RowName(const ::testing::TestParamInfo<WorkedResult>& row) {
  std::string name;
  for (const char* byte = row.param.input; *byte != 0; ++byte)
    name += std::isalnum(static_cast<unsigned char>(*byte)) != 0 ? *byte : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Conversions, WorkedResults, ::testing::ValuesIn(kWorkedResults), RowName);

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
