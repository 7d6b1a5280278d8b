/*
 * Splits a Windows command line into words in one pass. CommandLineArguments drives a
 * CommandLineReader whose position_ only moves forward: past the program's name, then over blanks
 * and words in turn until SkipBlanks reaches the end. Word copies plain units itself and leaves
 * backslash runs and quotes to two helpers, which advance the same position_ and append to the
 * same word_.
 */
#include "system/windows/command_line_words.h"

#include <algorithm>

namespace kat {

namespace {

constexpr wchar_t kQuote = L'"';
constexpr wchar_t kBackslash = L'\\';
constexpr std::wstring_view kBlanks = L" \t";

// Reads the words of one command line from left to right.
class CommandLineReader {
 public:
  explicit CommandLineReader(std::wstring_view line) : line_(line) {}

  void SkipProgramName() {
    if (At(kQuote)) {
      const std::size_t closing = line_.find(kQuote, 1);
      // A quoted name that never closes takes the whole line, leaving no arguments.
      position_ = closing == std::wstring_view::npos ? line_.size() : closing + 1;
      return;
    }
    position_ = std::min(line_.find_first_of(kBlanks), line_.size());
  }

  // False at the end of the line.
  bool SkipBlanks() {
    position_ = std::min(line_.find_first_not_of(kBlanks, position_), line_.size());
    return position_ < line_.size();
  }

  std::wstring Word() {
    word_.clear();
    quoted_ = false;
    // Two quotes alone still make a word, an empty one, since the loop starts at any unit that is
    // not a blank.
    while (position_ < line_.size() &&
           (quoted_ || kBlanks.find(line_[position_]) == kBlanks.npos)) {
      if (At(kBackslash)) {
        TakeBackslashes();
      } else if (At(kQuote)) {
        TakeQuote();
      } else {
        word_.push_back(line_[position_++]);
      }
    }
    return word_;
  }

 private:
  bool At(wchar_t unit) const { return position_ < line_.size() && line_[position_] == unit; }

  void TakeBackslashes() {
    const std::size_t start = position_;
    while (At(kBackslash)) ++position_;
    const std::size_t count = position_ - start;
    if (!At(kQuote)) {
      word_.append(count, kBackslash);
      return;
    }
    // Three backslashes before a quote give one backslash and a literal quote; four give two, and
    // the quote is left for TakeQuote.
    word_.append(count / 2, kBackslash);
    if (count % 2 == 1) {
      word_.push_back(kQuote);
      ++position_;
    }
  }

  void TakeQuote() {
    ++position_;
    if (quoted_ && At(kQuote)) {
      word_.push_back(kQuote);
      ++position_;
      return;
    }
    quoted_ = !quoted_;
  }

  std::wstring_view line_;
  std::size_t position_ = 0;
  std::wstring word_;
  bool quoted_ = false;
};

}  // namespace

std::vector<std::wstring> CommandLineArguments(std::wstring_view command_line) {
  CommandLineReader reader(command_line);
  reader.SkipProgramName();
  std::vector<std::wstring> arguments;
  while (reader.SkipBlanks()) arguments.push_back(reader.Word());
  return arguments;
}

}  // namespace kat
