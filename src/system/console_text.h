#pragma once

#include <cstddef>
#include <string_view>

namespace kat {

// How text meets this platform's console.

// The line end of the texts of the command line (--help, --version, the argument form's result
// and its messages): the platform's own. The dialogue and the reports end their lines with CR LF
// everywhere.
extern const std::string_view kPlatformLineEnd;

// Converts report text in place to the character set of the console, where it has its own.
// Safe inside a fault handler.
void ConvertToConsoleCharacters(char* text, std::size_t length);

}  // namespace kat
