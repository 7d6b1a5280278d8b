#pragma once

#include <string_view>

namespace kat {

// The parts of the usage text that differ by platform: the examples are written for its shell,
// and the further help is where the platform's users find it. The build chooses the file:
// help_examples_posix.cpp or help_examples_windows.cpp.

// How the answers of the dialogue are given from a file or a pipe, with examples.
extern const std::string_view kPipedAnswersHelp;
// Examples of the conversion from the arguments.
extern const std::string_view kArgumentExamples;
// Examples of the filter form, which converts the lines of standard input.
extern const std::string_view kFilterExamples;
// Examples of the filter's options for files of fields: a CSV file, a file of columns, bad lines.
extern const std::string_view kFieldExamples;
// Where to read more.
extern const std::string_view kFurtherHelp;

}  // namespace kat
