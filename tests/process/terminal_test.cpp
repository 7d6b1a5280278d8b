// Standard output on a terminal: every statement is on the screen as soon as it ends, so each
// prompt is visible before the program waits for its answer.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialogue_transcript.h"
#include "run_program.h"

namespace kat {

namespace {

TEST(Terminal, EachPromptIsShownBeforeItsAnswerIsRead) {
  const struct {
    std::vector<std::string> answers;  // one line for each read
    AnglePrompts prompts;
    const char* result;
  } dialogues[] = {
      {{"g\n", "100\n", "rad\n", "\n"}, AnglePrompts::Value, "1.57080rad"},
      {{"st\n", "12\n", "30\n", "45\n", "g\n", "\n"}, AnglePrompts::Degrees, "13.9028g"},
  };
  for (const auto& dialogue : dialogues) {
    SCOPED_TRACE(dialogue.answers.front());
    const std::vector<std::string> screens = DialogueScreens(dialogue.prompts, dialogue.result);
    ASSERT_EQ(screens.size(), dialogue.answers.size());
    ProgramSession session({.output = OutputKind::Terminal});
    for (std::size_t read = 0; read < screens.size(); ++read) {
      EXPECT_EQ(session.ReadScreen(screens[read]), screens[read]);
      session.Type(dialogue.answers[read]);
    }
    EXPECT_EQ(session.Finish().exit_status, 0);
  }
}

// Lines typed on the terminal reach the filter as UTF-8, also through a Windows console, whose
// input code page has no prime and gives the degree sign another byte (F8 in code page 437). The
// second line ends the run with its usage error. A Windows console takes Enter as CR; a raw Linux
// terminal passes LF as it is.
TEST(Terminal, TypedNotationsReachTheFilterAsUtf8) {
  const struct {
    std::vector<std::string> arguments;
    std::string typed;
    std::string result;
  } cases[] = {
      {{"st", "g"},
       "12\xC2\xB0"
       "30'",
       "13.8889g"},
      {{"-f", "dms", "st", "st"},
       "S12\xC2\xB0"
       "30\xE2\x80\xB2"
       "45\xE2\x80\xB3",
       "-12\xC2\xB0"
       "30'45\""},
  };
  const std::string enter = ProgramIsForWindows() ? "\r" : "\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    ProgramSession session(
        {.arguments = c.arguments, .output = OutputKind::Terminal, .input_on_terminal = true});
    for (const std::string& line : {c.typed, std::string("x")}) session.Type(line + enter);
    const ProgramRun run = session.Finish();
    EXPECT_NE(run.out.find(c.result), std::string::npos) << run.out;
    EXPECT_EQ(run.err,
              "kat: wiersz 2: 'x' nie jest liczba (blad na pozycji 1)" + PlatformLineEnd());
    EXPECT_EQ(run.exit_status, 2);
  }
}

}  // namespace

}  // namespace kat
