#pragma once

#include <optional>

#include "console/console_reader.h"
#include "dialogue/conversion_arguments.h"

namespace kat {

// The filter form, `kat FROM TO`: each line of standard input holds the numbers of one conversion,
// separated by blanks or tabs, and standard output receives for it exactly what
// `kat FROM NUMBERS... TO` writes, or just the platform's line end for a line without numbers, so
// that the results stay in step with their lines. Input is read and output written in blocks of
// many lines, but whatever was written is out before each read that may wait for more input. A
// failure is raised as in the argument form. At the end of the input it returns nothing. A line
// whose numbers make no conversion ends the run instead: the results before it are written out,
// and the message returned names the line, "wiersz N: ", and what is wrong with it.
std::optional<UsageError> RunConversionFilter(const ConversionArguments& arguments);

// One line on standard error: "kat: " and the message.
void ReportLineError(const UsageError& error);

}  // namespace kat
