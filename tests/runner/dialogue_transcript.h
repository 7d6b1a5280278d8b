#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kat {

// What the dialogue writes to standard output, byte for byte, the same on every platform (its lines
// end with CR LF everywhere): the expected output of the end-to-end tests and of the fuzz target of
// the whole program.

// The prompts that ask for the angle: one value, or whole degrees, minutes and seconds (for the
// source unit "st").
enum class AnglePrompts { Value, Degrees };

inline constexpr std::string_view kFirstPrompt = "Podaj pierwotna jednostke kata (rad/g/st)\r\n";
inline constexpr std::string_view kResultLabel = "Wartosc kata: ";
inline constexpr std::string_view kClosingPrompt = "*Nacisnij Enter, aby wyjsc z programu*";

// What a complete dialogue writes before each of its reads, one piece per read: the first piece is
// the first prompt, the last one runs from the target unit's answer to the closing prompt, with
// `result` behind the result label.
std::vector<std::string> DialogueScreens(AnglePrompts prompts, std::string_view result);

// The whole output of a complete dialogue: its screens one after the other.
std::string DialogueTranscript(AnglePrompts prompts, std::string_view result);

// The output of a dialogue before its read number `read` (1 for the first), which reads an answer:
// the source unit, a number or the target unit.
std::string DialogueOutputBeforeRead(AnglePrompts prompts, std::size_t read);

}  // namespace kat
