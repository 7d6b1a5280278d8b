/*
 * Turns the rows under one heading of a text file into test cases. ReadDialogueCases goes through
 * the file line by line, matches each row against a pattern, and passes both quoted texts through
 * Unescaped, which leaves each backslash sequence to EscapedByte. Errors end in Fail, which
 * throws, so a caller gets either a non-empty list or an exception.
 */
#include "dialogue_cases.h"

#include <charconv>
#include <fstream>
#include <regex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace kat {

namespace {

// The file's path, which the build gives.
constexpr const char* kCasesFile = KAT_DIALOGUE_CASES;

// Line number 0 stands for an error of the file as a whole.
[[noreturn]] void Fail(int line_number, const std::string& what) {
  throw std::runtime_error(std::string(kCasesFile) + ":" + std::to_string(line_number) + ": " +
                           what);
}

// The byte of the escape that starts at text[at] (behind its backslash); `at` moves to its last
// character.
char EscapedByte(const std::string& text, std::size_t& at, int line_number) {
  switch (text[at]) {
    case 'n':
      return '\n';
    case 'r':
      return '\r';
    case 't':
      return '\t';
    case '"':
    case '\\':
      return text[at];
    case 'x': {
      const std::string digits = text.substr(at + 1, 2);
      unsigned byte = 0;
      const auto [end, error] =
          std::from_chars(digits.data(), digits.data() + digits.size(), byte, 16);
      // The size check catches text that ends early, the end check a second character that is no
      // digit: "4g" stops after "4".
      if (digits.size() != 2 || error != std::errc() || end != digits.data() + digits.size()) {
        Fail(line_number, "\\x needs two hexadecimal digits");
      }
      // For \x41 this moves from the "x" to the "1"; the loop in Unescaped then steps past it.
      at += 2;
      return static_cast<char>(byte);
    }
    default:
      Fail(line_number, std::string("unknown escape \\") + text[at]);
  }
}

std::string Unescaped(const std::string& text, int line_number) {
  std::string bytes;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '\\') {
      bytes += text[at];
    } else {
      bytes += EscapedByte(text, ++at, line_number);
    }
  }
  return bytes;
}

}  // namespace

void PrintTo(const DialogueCase& dialogue, std::ostream* out) {
  *out << ::testing::PrintToString(dialogue.input) << " -> "
       << ::testing::PrintToString(dialogue.result);
}

std::vector<DialogueCase> ReadDialogueCases(std::string_view table) {
  std::ifstream file(kCasesFile);
  if (!file) Fail(0, "cannot be read");
  const std::string heading = "[" + std::string(table) + "]";
  // A row: the quoted answers, the prompts, the quoted result.
  static const std::regex kRow(R"re(^"((?:[^"\\]|\\.)*)" (value|degrees) "((?:[^"\\]|\\.)*)"$)re");
  std::vector<DialogueCase> cases;
  bool in_table = false;
  std::string line;
  for (int line_number = 1; std::getline(file, line); ++line_number) {
    if (line.empty() || line.starts_with('#')) continue;
    if (line.starts_with('[')) {
      // Any other heading ends the table.
      in_table = line == heading;
      continue;
    }
    std::smatch row;
    // Checked before the table is, so a malformed row under another heading fails too; escapes are
    // checked only in the wanted table.
    if (!std::regex_match(line, row, kRow)) Fail(line_number, "not a row: " + line);
    if (!in_table) continue;
    cases.push_back({Unescaped(row[1], line_number),
                     row[2] == "degrees" ? AnglePrompts::Degrees : AnglePrompts::Value,
                     Unescaped(row[3], line_number)});
  }
  if (cases.empty()) Fail(0, "no rows in " + heading);
  return cases;
}

}  // namespace kat
