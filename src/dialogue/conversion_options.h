#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "dialogue/filter_options.h"
#include "dialogue/result_format.h"
#include "dialogue/usage_error.h"
#include "numeric/decimal_mark.h"

namespace kat {

// The options in front of the command line's conversion, `kat [OPTION]... FROM ...`, each in its
// short or long spelling, with its value in the same argument or in the next:
//   -f NAME, -fNAME, --format=NAME, --format NAME   the notation: text (the default), number,
//                                                   dms or colon (result_format.h)
//   -p N, -pN, --precision=N, --precision N         the decimals of number, 0 to 20 (default 6),
//                                                   or of the seconds of dms and colon (default 0)
//   --decimal-comma                                 numbers read and written with a decimal comma
// and those of the filter form alone (filter_options.h):
//   --field=N, --field N                            the angle is the line's N-th field
//   -d C, -dC, --delimiter=C, --delimiter C         fields separated by the byte C (with --field)
//   --invalid=MODE, --invalid MODE                  abort, warn or ignore on a bad line
//   --header, --header=N                            the first N lines (1) copied unchanged
// "--" ends them, and so does the first argument that does not begin with "-" ("-" alone too):
// the source unit.
struct ConversionOptions {
  ResultFormat format;
  bool precision_given;
  DecimalMark decimal_mark = DecimalMark::Point;  // of the numbers read and of the result written
  FilterOptions filter;
  std::string_view filter_only_argument;  // the first option of the filter form alone, if any
  std::size_t operands_start;             // the index of the first argument behind the options
};

// Reads the options and checks them from the left, stopping at the first mistake: an option that
// is unknown (-h, --help and --version are options only as the sole argument), lacks its value,
// has a value that it does not take or is given again, and a value out of its choice or range;
// then a precision given with the text format, and a delimiter without a field.
std::variant<ConversionOptions, UsageError> ReadConversionOptions(
    std::span<const std::string_view> arguments);

// What is wrong with the target unit for the format (dms and colon take only "st"), or empty.
std::string TargetUnitError(const ResultFormat& format, std::string_view target_unit);

}  // namespace kat
