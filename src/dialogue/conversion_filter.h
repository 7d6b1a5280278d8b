#pragma once

#include <optional>

#include "console/console_reader.h"
#include "dialogue/conversion_arguments.h"

namespace kat {

// How a run of the filter ended, when no failure was raised: at the end of the input, or at a
// bad line that stopped it (--invalid=abort), whose message names the line, "wiersz N: ", and with
// --field the field, "wiersz N, pole K: ", and what is wrong with it; and whether bad lines were
// passed with their messages (--invalid=warn), which ends the program with status 2 as well.
struct FilterEnd {
  std::optional<UsageError> stopping_line;
  bool bad_lines_reported = false;
};

// The filter form, `kat [OPTION]... FROM TO`: each line of standard input holds the numbers of one
// conversion, separated by blanks or tabs, and standard output receives for it exactly what
// `kat FROM NUMBERS... TO` writes, or just the platform's line end for a line without numbers, so
// that the results stay in step with their lines. With --field only that field of the line holds
// the numbers, and the output line is the input line with the field replaced by the result (put in
// quotes when the delimiter needs them), every other byte as read; a blank line is copied. The
// first --header lines are copied unchanged, and a UTF-8 byte order mark at the very start of the
// input is dropped. Every output line ends with the platform's line end. A bad line (no valid
// angle, too few fields, a quote that the line ends within) stops the run, or is written unchanged
// (empty without --field) and the run goes on, as --invalid says. Input is read and output
// written in blocks of many lines, but whatever was written is out before each read that may wait
// for more input, and before a bad line's message. A failure is raised as in the argument form.
FilterEnd RunConversionFilter(const ConversionArguments& arguments);

// One line on standard error: "kat: " and the message.
void ReportLineError(const UsageError& error);

}  // namespace kat
