/*
 * Checks the failure report a program leaves on standard error. ParseReport splits the text into
 * its parts and ReportText joins parts again, both from the same separator constants, so a change
 * of layout reaches both. ExpectReport compares the whole text with a rebuilt report, while
 * ExpectReportOf looks at the parts one by one. The gtest checks here are non-fatal, so the code
 * after a failed one still runs and has to cope with malformed text.
 */
#include "report_checks.h"

#include <algorithm>
#include <string_view>

#include <gtest/gtest.h>

namespace kat {

namespace {

constexpr std::string_view kOpening = "Exception ";
constexpr std::string_view kInModule = " in module ";
constexpr std::string_view kAt = " at ";
constexpr std::string_view kLineBreak = "\r\n";
constexpr std::string_view kReportEnd = "\r\n\r\n";  // the message's line break, the empty line

// The parts of the first line without its line break, or nothing.
std::optional<ReportParts> ParseFirstLine(const std::string& line) {
  const std::size_t module_start = line.find(kInModule);
  // The last " at " counts, so a module name may hold one: "Exception E in module a at b at
  // 00401000." gives the module "a at b".
  const std::size_t address_start = line.rfind(kAt);
  if (!line.starts_with(kOpening) || !line.ends_with('.') || module_start == std::string::npos ||
      address_start == std::string::npos || address_start < module_start + kInModule.size()) {
    return std::nullopt;
  }
  ReportParts parts;
  parts.class_name = line.substr(kOpening.size(), module_start - kOpening.size());
  const std::size_t module_begin = module_start + kInModule.size();
  parts.module = line.substr(module_begin, address_start - module_begin);
  const std::size_t address_begin = address_start + kAt.size();
  // The 1 taken off leaves out the closing full stop.
  parts.address = line.substr(address_begin, line.size() - 1 - address_begin);
  return parts;
}

}  // namespace

bool IsUppercaseHex(const std::string& text) {
  // Empty text passes, so callers check the length separately.
  return text.find_first_not_of("0123456789ABCDEF") == std::string::npos;
}

void ExpectAddressBetween(const std::string& text, const std::string& start,
                          const std::string& end) {
  EXPECT_EQ(text.size(), start.size() + kAddressDigits + end.size()) << text;
  EXPECT_TRUE(text.starts_with(start)) << text;
  EXPECT_TRUE(text.ends_with(end)) << text;
  // The min keeps substr from throwing when the text is shorter than the start, since the failed
  // size check above does not return.
  EXPECT_TRUE(IsUppercaseHex(text.substr(std::min(start.size(), text.size()), kAddressDigits)))
      << text;
}

std::optional<ReportParts> ParseReport(const std::string& err) {
  const std::size_t first_end = err.find(kLineBreak);
  if (first_end == std::string::npos) return std::nullopt;
  std::optional<ReportParts> parts = ParseFirstLine(err.substr(0, first_end));
  // The ends_with test must come first: it ensures at least four characters, so the subtraction
  // cannot wrap. For "Bad.\r\n\r\n" the first line break is at 4, which is 8 - 4.
  const std::string rest = err.substr(first_end + kLineBreak.size());
  // The message holds no line break of its own.
  if (!parts || !rest.ends_with(kReportEnd) ||
      rest.find(kLineBreak) != rest.size() - kReportEnd.size()) {
    return std::nullopt;
  }
  parts->message = rest.substr(0, rest.size() - kReportEnd.size());
  return parts;
}

std::string ReportText(const ReportParts& parts) {
  std::string text(kOpening);
  text += parts.class_name;
  text += kInModule;
  text += parts.module;
  text += kAt;
  text += parts.address;
  text += '.';
  text += kLineBreak;
  text += parts.message;
  text += kReportEnd;
  return text;
}

std::string ExpectReport(const std::string& err, const std::string& class_name,
                         const std::string& message) {
  // Text that does not parse leaves the address empty, and the size check then fails.
  std::string address = ParseReport(err).value_or(ReportParts{}).address;
  EXPECT_EQ(address.size(), kAddressDigits) << err;
  EXPECT_TRUE(IsUppercaseHex(address)) << address;
  // The address comes from `err` itself, so this comparison tests everything around it.
  EXPECT_EQ(err, ReportText({class_name, ProgramModuleName(), address, message + "."}));
  return address;
}

ReportParts ExpectReportOf(const std::string& err, const std::string& class_name,
                           const std::string& message_start, const std::string& message_end) {
  const std::optional<ReportParts> parts = ParseReport(err);
  if (!parts) {
    ADD_FAILURE() << "not one failure report: " << err;
    return ReportParts{};
  }
  EXPECT_EQ(parts->class_name, class_name);
  EXPECT_EQ(parts->address.size(), kAddressDigits) << parts->address;
  EXPECT_TRUE(IsUppercaseHex(parts->address)) << parts->address;
  EXPECT_TRUE(parts->message.starts_with(message_start)) << parts->message;
  EXPECT_TRUE(parts->message.ends_with(message_end)) << parts->message;
  return *parts;
}

std::string PlatformError(int linux_number, int windows_number) {
  return "I/O error " + std::to_string(ProgramIsForWindows() ? windows_number : linux_number);
}

std::string WithoutFailureAddress(const std::string& err) {
  std::optional<ReportParts> parts = ParseReport(err);
  // Text that is no report stays unchanged, so a comparison still shows it.
  if (!parts) return err;
  parts->address = std::string(kAddressDigits, 'X');
  return ReportText(*parts);
}

std::string FailingIoPreload() {
#ifdef KAT_SANITIZED
  return {};  // AddressSanitizer must be the first library loaded
#else
  // Node is asked about first, so its script wins whatever ProgramTakesPreload returns.
  if (ProgramRunsUnderNode()) return KAT_FAILING_IO_NODE;
  return ProgramTakesPreload() ? KAT_FAILING_IO : "";
#endif
}

}  // namespace kat
