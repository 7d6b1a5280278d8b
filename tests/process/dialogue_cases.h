#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue_transcript.h"

namespace kat {

// A complete dialogue: its answers on standard input, the prompts that ask for its angle, and the
// text behind the result label.
struct DialogueCase {
  std::string input;
  AnglePrompts prompts;
  std::string result;
};

// The answers and the result, for GoogleTest's messages.
void PrintTo(const DialogueCase& dialogue, std::ostream* out);

// The rows of one table of dialogue_cases.txt, which the web page's test reads too. Throws
// std::runtime_error when the file cannot be read, a line is no row or the table has none.
std::vector<DialogueCase> ReadDialogueCases(std::string_view table);

}  // namespace kat
