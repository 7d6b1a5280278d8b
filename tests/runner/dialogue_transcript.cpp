/*
 * Builds the expected console text of a dialogue as a list of screens; the full transcript and the
 * output up to a given read are both joined from that list, so the wording and line ends are set
 * in one place.
 */
#include "dialogue_transcript.h"

#include <stdexcept>

namespace kat {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr int kLineEndsBehindResult = 9;

std::string Line(std::string_view text) { return std::string(text) + std::string(kLineEnd); }

}  // namespace

std::vector<std::string> DialogueScreens(AnglePrompts prompts, std::string_view result) {
  const std::string target_prompt = Line("Wybierz nowa jednostke kata (rad/g/st)");
  std::vector<std::string> screens{std::string(kFirstPrompt)};
  if (prompts == AnglePrompts::Degrees) {
    screens.push_back(Line("") + Line("Podaj ilosc pelnych stopni"));
    screens.push_back(Line("Podaj ilosc pelnych minut"));
    screens.push_back(Line("Podaj ilosc pelnych sekund"));
    screens.push_back(target_prompt);
  } else {
    screens.push_back(Line("") + Line("Podaj wartosc kata"));
    // Only this branch has an empty line before the target prompt; after the seconds there is
    // none.
    screens.push_back(Line("") + target_prompt);
  }
  std::string last = Line("") + Line("") + std::string(kResultLabel) + std::string(result);
  // The first line end closes the result's line, the other eight leave empty lines above the
  // closing prompt.
  for (int i = 0; i < kLineEndsBehindResult; ++i) last += kLineEnd;
  screens.push_back(last + std::string(kClosingPrompt));
  return screens;
}

std::string DialogueTranscript(AnglePrompts prompts, std::string_view result) {
  std::string transcript;
  for (const std::string& screen : DialogueScreens(prompts, result)) transcript += screen;
  return transcript;
}

std::string DialogueOutputBeforeRead(AnglePrompts prompts, std::size_t read) {
  // The empty result never shows: it stands only in the last screen, which the check below keeps
  // out. With Value there are 4 screens, so reads up to 3 pass and read 4, the closing Enter,
  // throws.
  const std::vector<std::string> screens = DialogueScreens(prompts, "");
  if (read >= screens.size()) throw std::out_of_range("the dialogue reads no answer at that read");
  std::string output;
  for (std::size_t i = 0; i < read; ++i) output += screens[i];
  return output;
}

}  // namespace kat
