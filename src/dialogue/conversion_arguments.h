#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "console/console_reader.h"
#include "dialogue/conversion_result.h"
#include "dialogue/filter_options.h"
#include "dialogue/result_format.h"
#include "dialogue/usage_error.h"
#include "numeric/parse_real.h"

namespace kat {

// The exit status for arguments that are not understood.
constexpr int kUsageErrorStatus = 2;

// The conversion asked for on the command line: `kat [OPTION]... FROM NUMBER TO`, or for degrees
// `kat [OPTION]... st DEGREES [MINUTES [SECONDS]] TO` (the options in conversion_options.h). The
// units are the dialogue's codes and each number is an answer the dialogue would read as one whole
// token, so the result is the dialogue's own. Without numbers, `kat FROM TO`, the numbers come from
// the lines of standard input (the filter form, conversion_filter.h).
struct ConversionArguments {
  UnitCode source_unit;
  UnitCode target_unit;
  Conversion conversion;                  // the one the two codes choose
  std::vector<std::string_view> numbers;  // in the order the dialogue asks for them
  ResultFormat format;
  DecimalMark decimal_mark;  // of the numbers read and of the result written
  FilterOptions filter;      // of the filter form alone
};

// Checks the arguments in this order and stops at the first mistake: the options; a source unit
// behind them; the source unit; the count
// of arguments for it (a last argument that is a number means the target unit is missing; no
// numbers is the filter form); the target unit; each number from left to right; an option of the
// filter form alone with numbers; then the target unit for the format. Computes nothing, so it
// raises nothing. There is at least one argument.
std::variant<ConversionArguments, UsageError> ReadConversionArguments(
    std::span<const std::string_view> arguments);

// Reads and stores the numbers as the dialogue does, then writes the dialogue's result text, or
// for the other formats the value alone, and the platform's line end on standard output. A failure
// is raised as in the dialogue. The numbers are read from their text, or when `scanned` is not
// empty they are its tokens, each read by ScanReal from the number token in its place (so that a
// check that has read them hands them on).
void RunArgumentConversion(const ConversionArguments& conversion,
                           std::span<const ScannedReal> scanned = {});

// The same without the line end: the result alone, as write statements on standard output.
void WriteArgumentResult(const ConversionArguments& conversion,
                         std::span<const ScannedReal> scanned = {});

// One line on standard error: "kat: ", the message, and a pointer to --help.
void ReportUsageError(const UsageError& error);

}  // namespace kat
