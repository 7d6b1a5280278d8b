// Standard output on a terminal: every statement is on the screen as soon as it ends, so each
// prompt is visible before the program waits for its answer.
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace {

constexpr int kWaitMilliseconds = 10000;

class TerminalSession {
 public:
  TerminalSession() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) std::abort();
    const std::string slave_name = ptsname(master_);
    int input[2];
    if (pipe(input) != 0) std::abort();
    child_ = fork();
    if (child_ == 0) {
      setsid();
      const int slave = open(slave_name.c_str(), O_RDWR);
      termios mode{};
      tcgetattr(slave, &mode);
      cfmakeraw(&mode);  // the bytes exactly as written: no CR LF translation by the terminal
      tcsetattr(slave, TCSANOW, &mode);
      dup2(input[0], 0);
      dup2(slave, 1);
      close(input[1]);
      execl(KAT_PROGRAM, KAT_PROGRAM, static_cast<char*>(nullptr));
      _exit(127);
    }
    close(input[0]);
    input_ = input[1];
  }

  ~TerminalSession() {
    if (input_ >= 0) close(input_);
    if (child_ > 0) {  // never kill(-1, ...): that would signal every process of the user
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
    }
    close(master_);
  }

  // Reads the terminal until `expected` has arrived in full, or nothing more comes in time.
  std::string ReadScreen(const std::string& expected) {
    std::string screen;
    while (screen.size() < expected.size()) {
      pollfd ready{master_, POLLIN, 0};
      if (poll(&ready, 1, kWaitMilliseconds) <= 0) break;
      char chunk[256];
      const ssize_t n = read(master_, chunk, sizeof chunk);
      if (n <= 0) break;
      screen.append(chunk, static_cast<std::size_t>(n));
    }
    return screen;
  }

  void Type(const std::string& line) const {
    ASSERT_EQ(write(input_, line.data(), line.size()), static_cast<ssize_t>(line.size()));
  }

  int ExitStatus() {
    close(input_);
    input_ = -1;
    int status = 0;
    waitpid(child_, &status, 0);
    child_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  int master_ = -1;
  int input_ = -1;
  pid_t child_ = -1;
};

TEST(Terminal, EachPromptIsShownBeforeItsAnswerIsRead) {
  TerminalSession session;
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
  EXPECT_EQ(session.ExitStatus(), 0);
}

}  // namespace
