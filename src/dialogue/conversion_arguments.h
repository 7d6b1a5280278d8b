#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/console_reader.h"

namespace kat {

// The one conversion asked for on the command line: `kat FROM NUMBER TO`, or for degrees
// `kat st DEGREES [MINUTES [SECONDS]] TO`. The units are the dialogue's codes and each number is
// an answer the dialogue would read as one whole token, so the result is the dialogue's own.
struct ConversionArguments {
  UnitCode source_unit;
  UnitCode target_unit;
  std::vector<std::string_view> numbers;  // in the order the dialogue asks for them
  // Empty when the arguments make a conversion; otherwise one line on what is wrong, naming the
  // first argument at fault.
  std::string usage_error;
};

// Checks the arguments in this order and stops at the first mistake: the source unit; the count
// of arguments for it (a last argument that is a number means the target unit is missing); the
// target unit; then each number from left to right. Computes nothing, so it raises nothing. There
// is at least one argument.
ConversionArguments ReadConversionArguments(std::span<const std::string_view> arguments);

// Reads and stores the numbers as the dialogue does, then writes the dialogue's result text and
// the line end on standard output. A failure is raised as in the dialogue.
void RunArgumentConversion(const ConversionArguments& conversion, std::string_view line_end);

}  // namespace kat
