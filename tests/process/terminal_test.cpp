// Standard output on a terminal: every statement is on the screen as soon as it ends, so each
// prompt is visible before the program waits for its answer.
#include <string>

#include <gtest/gtest.h>

#include "run_program.h"

namespace kat {

namespace {

TEST(Terminal, EachPromptIsShownBeforeItsAnswerIsRead) {
  ProgramSession session({.output = OutputKind::Terminal});
  const std::string first = "Podaj pierwotna jednostke kata (rad/g/st)\r\n";
  EXPECT_EQ(session.ReadScreen(first), first);
  session.Type("g\n");
  const std::string second = "\r\nPodaj wartosc kata\r\n";
  EXPECT_EQ(session.ReadScreen(second), second);
  session.Type("100\n");
  const std::string third = "\r\nWybierz nowa jednostke kata (rad/g/st)\r\n";
  EXPECT_EQ(session.ReadScreen(third), third);
  session.Type("rad\n");
  std::string rest = "\r\n\r\nWartosc kata: 1.57080rad";
  for (int i = 0; i < 9; ++i) rest += "\r\n";
  rest += "*Nacisnij Enter, aby wyjsc z programu*";
  EXPECT_EQ(session.ReadScreen(rest), rest);
  session.Type("\n");
  EXPECT_EQ(session.Finish().exit_status, 0);
}

}  // namespace

}  // namespace kat
