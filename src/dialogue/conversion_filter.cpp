#include "dialogue/conversion_filter.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/console_writer.h"
#include "console/pending_io_error.h"
#include "console/platform_lines.h"
#include "dialogue/conversion_result.h"
#include "dialogue/line_fields.h"
#include "dialogue/number_checks.h"
#include "failure/failure_point.h"

namespace kat {

namespace {

// What editors and spreadsheets may write at the start of a UTF-8 file.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The text's numbers, but no more than `most` + 1: one beyond the count tells that there are too
// many, however long the text. Inlined for speed into each of its two uses: once a line.
[[gnu::always_inline]] inline void SplitFields(std::string_view line, std::size_t most,
                                               std::vector<std::string_view>& fields) {
  fields.clear();
  const char* const end = line.data() + line.size();
  const char* start = line.data();
  while (fields.size() <= most) {
    while (start != end && IsBlank(*start)) ++start;
    if (start == end) return;
    const char* field_end = start;
    while (field_end != end && !IsBlank(*field_end)) ++field_end;
    fields.emplace_back(start, static_cast<std::size_t>(field_end - start));
    start = field_end;
  }
}

// The message of a fault of the numbers (FirstNumbersFaultOfAny).
std::string NumbersMessage(const ConversionArguments& conversion, const NumberCount& count,
                           const NumbersFault& fault) {
  if (fault.kind == NumbersFaultKind::TooMany) {
    return "za duzo liczb dla " + QuotedText(conversion.source_unit) + " (" +
           std::string(count.form) + ")";
  }
  return NotANumberMessage(conversion.source_unit, conversion.numbers[fault.token],
                           conversion.decimal_mark);
}

std::string LineMessage(std::size_t line_number, std::string_view text) {
  return "wiersz " + std::to_string(line_number) + ": " + std::string(text);
}

std::string FieldMessage(std::size_t line_number, std::size_t field, std::string_view text) {
  return "wiersz " + std::to_string(line_number) + ", pole " + std::to_string(field) + ": " +
         std::string(text);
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

KAT_INLINED_INTO_CALLER void WriteLinePart(std::string_view text) {
  standard_output.WriteText(text);
  CheckPendingIoError();
}

KAT_INLINED_INTO_CALLER void WriteLineAsRead(std::string_view line) {
  standard_output.WriteText(line);
  EndPlatformLine();
  CheckPendingIoError();
}

KAT_INLINED_INTO_CALLER void KeepRoomForResult() {
  standard_output.KeepRoomFor(kMaxResultTextLength);
  CheckPendingIoError();
}

KAT_INLINED_INTO_CALLER void WriteOutPending() {
  standard_output.FlushPending();
  CheckPendingIoError();
}

// One run of the filter over standard input.
class LineFilter {
 public:
  explicit LineFilter(const ConversionArguments& arguments)
      : conversion_(arguments),
        options_(arguments.filter),
        count_(NumberCountOf(arguments.source_unit)) {}

  FilterEnd Run() {
    FilterEnd end;
    UnitCode line;
    for (std::size_t line_number = 1; ReadLine(line); ++line_number) {
      if (line_number == 1 && line.starts_with(kByteOrderMark)) {
        line.erase(0, kByteOrderMark.size());
      }
      if (line_number <= options_.header_lines) {
        WriteLineAsRead(line);
        continue;
      }
      const bool converted =
          options_.field == 0 ? ConvertLine(line, line_number) : ConvertField(line, line_number);
      if (converted) continue;
      if (options_.bad_lines == BadLinePolicy::Abort) {
        WriteOutPending();
        end.stopping_line = UsageError{message_};
        return end;
      }
      PassBadLine(line);
      end.bad_lines_reported = end.bad_lines_reported || options_.bad_lines == BadLinePolicy::Warn;
    }
    if (end.bad_lines_reported) WriteOutPending();
    return end;
  }

 private:
  // The whole line holds the numbers: writes its result line, or keeps its message and returns
  // false.
  bool ConvertLine(std::string_view line, std::size_t line_number) {
    SplitFields(line, count_.most, conversion_.numbers);
    if (conversion_.numbers.empty()) {
      WriteEmptyLine();
      return true;
    }
    const NumbersFault fault = CheckNumbers();
    if (fault.kind != NumbersFaultKind::None) {
      return BadLine(LineMessage(line_number, NumbersMessage(conversion_, count_, fault)));
    }
    RunArgumentConversion(conversion_, Scanned());
    return true;
  }

  // The field holds the numbers: writes the line with its result, or keeps its message and
  // returns false.
  bool ConvertField(std::string_view line, std::size_t line_number) {
    const FieldLookup lookup = FindField(line, options_.field, options_.delimiter, quoted_text_);
    if (lookup.search == FieldSearch::TooFewFields) {
      if (IsBlankLine(line)) {
        WriteLineAsRead(line);
        return true;
      }
      return BadLine(LineMessage(line_number, "brak pola " + std::to_string(options_.field)));
    }
    if (lookup.search == FieldSearch::OpenQuote) {
      return BadLine(FieldMessage(line_number, lookup.open_quote_field, "niezamkniety cudzyslow"));
    }
    SplitFields(lookup.field.text, count_.most, conversion_.numbers);
    const NumbersFault fault = CheckNumbers();
    if (fault.kind != NumbersFaultKind::None) {
      return BadLine(
          FieldMessage(line_number, options_.field, NumbersMessage(conversion_, count_, fault)));
    }
    WriteLinePart(line.substr(0, lookup.field.start));
    if (!conversion_.numbers.empty()) WriteResultField();
    WriteLineAsRead(line.substr(lookup.field.end));
    return true;
  }

  // What is wrong with the numbers of a line, checked as the arguments are: first their count
  // (the source unit's; a degree notation stands alone), then each from the left. A line of
  // numbers is read once, by its check: Scanned() then holds them, otherwise nothing.
  NumbersFault CheckNumbers() {
    const std::vector<std::string_view>& numbers = conversion_.numbers;
    const DecimalMark mark = conversion_.decimal_mark;
    scanned_count_ = 0;
    if (ScanNumberLine(count_, numbers, mark, scanned_)) {
      scanned_count_ = numbers.size();
      return {NumbersFaultKind::None, 0};
    }
    return FirstNumbersFaultOfAny(count_, numbers, mark);
  }

  std::span<const ScannedReal> Scanned() const { return std::span(scanned_).first(scanned_count_); }

  bool BadLine(std::string message) {
    message_ = std::move(message);
    return false;
  }

  // The result as a field: with a delimiter in quotes when it holds the delimiter or a quote.
  void WriteResultField() {
    if (!options_.delimiter) {
      WriteArgumentResult(conversion_, Scanned());
      return;
    }
    KeepRoomForResult();
    const std::size_t mark = standard_output.Mark();
    WriteArgumentResult(conversion_, Scanned());
    const std::string_view result = standard_output.WrittenSince(mark);
    if (!NeedsQuotes(result, *options_.delimiter)) return;
    const std::string quoted = QuotedField(result);
    standard_output.RewindTo(mark);
    WriteLinePart(quoted);
  }

  // A bad line that does not stop the run: written unchanged (without a field, as an empty line),
  // its message on standard error after the output so far.
  void PassBadLine(std::string_view line) const {
    if (options_.field == 0) {
      WriteEmptyLine();
    } else {
      WriteLineAsRead(line);
    }
    if (options_.bad_lines != BadLinePolicy::Warn) return;
    WriteOutPending();
    ReportLineError(UsageError{message_});
  }

  ConversionArguments conversion_;
  const FilterOptions options_;
  const NumberCount count_;
  std::array<ScannedReal, kMostNumbers> scanned_;  // the numbers of the line, read by their check
  std::size_t scanned_count_ = 0;
  std::string quoted_text_;  // the text of a quoted field
  std::string message_;      // the last bad line's
};

}  // namespace

FilterEnd RunConversionFilter(const ConversionArguments& arguments) {
  standard_output.WriteInBlocks();
  standard_input.ReadInBlocks();
  standard_input.WriteOutBeforeReading(standard_output);
  LineFilter filter(arguments);
  return filter.Run();
}

void ReportLineError(const UsageError& error) { WriteErrorLine("kat: " + error.message); }

}  // namespace kat
