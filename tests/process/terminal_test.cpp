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

}  // namespace

}  // namespace kat
