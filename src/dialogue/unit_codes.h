#pragma once

#include <string_view>

namespace kat {

// The three unit codes that the program knows. Any other answer is kept and matches no conversion.
constexpr std::string_view kRadians = "rad";
constexpr std::string_view kGrads = "g";
constexpr std::string_view kDegrees = "st";

}  // namespace kat
