#pragma once

#include <string_view>

namespace kat {

// The fixed English messages of the failure classes. None ends with a full stop: the report adds
// one.
constexpr std::string_view kOutOfMemoryMessage = "Out of memory";
constexpr std::string_view kInvalidPointerMessage = "Invalid pointer operation";
constexpr std::string_view kDivByZeroMessage = "Division by zero";
constexpr std::string_view kRangeErrorMessage = "Range check error";
constexpr std::string_view kIntOverflowMessage = "Integer overflow";
constexpr std::string_view kInvalidOpMessage = "Invalid floating point operation";
constexpr std::string_view kZeroDivideMessage = "Floating point division by zero";
constexpr std::string_view kOverflowMessage = "Floating point overflow";
constexpr std::string_view kUnderflowMessage = "Floating point underflow";
constexpr std::string_view kPrivilegeMessage = "Privileged instruction";
constexpr std::string_view kStackOverflowMessage = "Stack overflow";
constexpr std::string_view kControlCMessage = "Control-C hit";

}  // namespace kat
