#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kat {

// The arguments of a Windows command line, after the program's name, split by the rules that the
// C runtime documents for argv: words between blanks (spaces and tabs); a quote opens or closes a
// part in which blanks are kept, and within it two quotes are one quote; backslashes are
// themselves, but before a quote each pair of them is one backslash and an odd one more makes the
// quote itself. The program's name ends at its closing quote when it is quoted, otherwise at the
// first blank, and takes no backslash rule.
std::vector<std::wstring> CommandLineArguments(std::wstring_view command_line);

}  // namespace kat
