#pragma once

#include <span>
#include <string_view>

namespace kat {

// What the arguments ask for. Without arguments the program runs the dialogue. --help (or -h) and
// --version are understood only alone; any other arguments ask for one conversion.
enum class Mode { Dialogue, Help, Version, Conversion };

Mode ChooseMode(std::span<const std::string_view> arguments);

// The usage text as one write statement on standard output, checked.
void WriteHelp();

// The version, copyright and licence lines as one write statement on standard output, checked.
void WriteVersion();

}  // namespace kat
