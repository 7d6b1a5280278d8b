#include "dialogue/conversion_filter.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/console_writer.h"
#include "console/pending_io_error.h"
#include "console/platform_lines.h"
#include "dialogue/number_checks.h"
#include "failure/failure_point.h"

namespace kat {

namespace {

bool IsFieldSeparator(char byte) { return byte == ' ' || byte == '\t'; }

// The line's fields, but no more than `most` + 1: one beyond the count tells that there are too
// many, however long the line.
void SplitFields(std::string_view line, std::size_t most, std::vector<std::string_view>& fields) {
  fields.clear();
  const char* const end = line.data() + line.size();
  const char* start = line.data();
  while (fields.size() <= most) {
    while (start != end && IsFieldSeparator(*start)) ++start;
    if (start == end) return;
    const char* field_end = start;
    while (field_end != end && !IsFieldSeparator(*field_end)) ++field_end;
    fields.emplace_back(start, static_cast<std::size_t>(field_end - start));
    start = field_end;
  }
}

// What is wrong with the numbers of a line, checked as the arguments are: first their count (the
// source unit's; a degree notation stands alone), then each from the left. Empty when they make a
// conversion.
std::string NumbersError(const ConversionArguments& conversion, const NumberCount& count) {
  const DecimalMark mark = conversion.decimal_mark;
  if (TooManyNumbers(conversion.source_unit, conversion.numbers, mark)) {
    return "za duzo liczb dla " + QuotedText(conversion.source_unit) + " (" +
           std::string(count.form) + ")";
  }
  for (const std::string_view number : conversion.numbers) {
    if (NumberTokenError(conversion.source_unit, number, mark) != 0) {
      return NotANumberMessage(conversion.source_unit, number, mark);
    }
  }
  return {};
}

// The statements of the filter, each followed by its I/O check, inlined so that each keeps a
// failure address of its own.

KAT_INLINED_INTO_CALLER bool ReadLine(UnitCode& line) {
  const bool read = standard_input.ReadLine(line);
  CheckPendingIoError();
  return read;
}

KAT_INLINED_INTO_CALLER void WriteEmptyLine() {
  EndPlatformLine();
  CheckPendingIoError();
}

KAT_INLINED_INTO_CALLER void WriteOutPending() {
  standard_output.FlushPending();
  CheckPendingIoError();
}

}  // namespace

std::optional<UsageError> RunConversionFilter(const ConversionArguments& arguments) {
  standard_output.WriteInBlocks();
  standard_input.ReadInBlocks();
  standard_input.WriteOutBeforeReading(standard_output);
  const NumberCount count = NumberCountOf(arguments.source_unit);
  ConversionArguments conversion = arguments;
  UnitCode line;
  for (std::size_t line_number = 1; ReadLine(line); ++line_number) {
    SplitFields(line, count.most, conversion.numbers);
    if (conversion.numbers.empty()) {
      WriteEmptyLine();
      continue;
    }
    std::string error = NumbersError(conversion, count);
    if (!error.empty()) {
      WriteOutPending();
      return UsageError{"wiersz " + std::to_string(line_number) + ": " + error};
    }
    RunArgumentConversion(conversion);
  }
  return std::nullopt;
}

void ReportLineError(const UsageError& error) { WriteErrorLine("kat: " + error.message); }

}  // namespace kat
