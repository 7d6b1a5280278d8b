#include "system/console_text.h"

namespace kat {

// The host's text is that of the operating system it runs on (Linux): the same line end, and the
// bytes shown as they are.
const std::string_view kPlatformLineEnd = "\n";

void ConvertToConsoleCharacters(char* /*text*/, std::size_t /*length*/) {}

}  // namespace kat
