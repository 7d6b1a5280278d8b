#pragma once

#include <optional>
#include <string>

#include "run_program.h"

namespace kat {

constexpr std::size_t kAddressDigits = 8;

bool IsUppercaseHex(const std::string& text);

// Expects `text` to be the start, eight uppercase hexadecimal digits and the end.
void ExpectAddressBetween(const std::string& text, const std::string& start,
                          const std::string& end);

// A failure report on standard error: "Exception CLASS in module MODULE at ADDRESS.\r\n", then the
// message on a line of its own, then an empty line.
struct ReportParts {
  std::string class_name;
  std::string module;
  std::string address;
  std::string message;  // without its line break
};

// The parts of `err`, or nothing when it is not exactly one report of that form.
std::optional<ReportParts> ParseReport(const std::string& err);

// The report of those parts.
std::string ReportText(const ReportParts& parts);

// Expects `err` to be exactly the report of the class and message in the program's module, with a
// full stop added to the message, and returns its eight-digit address.
std::string ExpectReport(const std::string& err, const std::string& class_name,
                         const std::string& message);

// Expects `err` to be one report of the class at an eight-digit address whose message begins with
// `message_start` and ends with `message_end`, in any module; returns its parts (empty ones when
// it is no report).
ReportParts ExpectReportOf(const std::string& err, const std::string& class_name,
                           const std::string& message_start, const std::string& message_end);

// The message of a failed read or write by the platform's error number: Linux's errno, or the
// Windows error that Wine gives for it.
std::string PlatformError(int linux_number, int windows_number);

// The library preloaded into the program (for a WebAssembly program, the script that Node runs
// before it) that makes the read of standard input or the write of standard output fail whose
// number, from 1, KAT_FAIL_READ=N or KAT_FAIL_WRITE=N gives; empty where nothing goes into the
// program under test: under AddressSanitizer, behind an emulator, into a static program.
std::string FailingIoPreload();

// The report with its failure address blanked out, to compare two reports of the same failure
// raised at different places.
std::string WithoutFailureAddress(const std::string& err);

}  // namespace kat
