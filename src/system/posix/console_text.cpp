#include "system/console_text.h"

namespace kat {

const std::string_view kPlatformLineEnd = "\n";

// A Linux terminal shows the bytes as they are.
void ConvertToConsoleCharacters(char* /*text*/, std::size_t /*length*/) {}

}  // namespace kat
