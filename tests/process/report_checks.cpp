#include "report_checks.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace kat {

bool IsUppercaseHex(const std::string& text) {
  return text.find_first_not_of("0123456789ABCDEF") == std::string::npos;
}

void ExpectAddressBetween(const std::string& text, const std::string& start,
                          const std::string& end) {
  EXPECT_EQ(text.size(), start.size() + kAddressDigits + end.size()) << text;
  EXPECT_TRUE(text.starts_with(start)) << text;
  EXPECT_TRUE(text.ends_with(end)) << text;
  EXPECT_TRUE(IsUppercaseHex(text.substr(std::min(start.size(), text.size()), kAddressDigits)))
      << text;
}

std::string ExpectReport(const std::string& err, const std::string& class_name,
                         const std::string& message) {
  const std::string head = "Exception " + class_name + " in module " + ProgramModuleName() + " at ";
  std::string address = err.substr(std::min(head.size(), err.size()), kAddressDigits);
  EXPECT_EQ(address.size(), kAddressDigits) << err;
  EXPECT_TRUE(IsUppercaseHex(address)) << address;
  EXPECT_EQ(err, head + address + ".\r\n" + message + ".\r\n\r\n");
  return address;
}

std::string WithoutFailureAddress(const std::string& err) {
  const std::string marker = " at ";
  const std::size_t at = err.find(marker);
  if (at == std::string::npos) return err;
  std::string blanked = err;
  blanked.replace(at + marker.size(), std::min(kAddressDigits, err.size() - at - marker.size()),
                  "XXXXXXXX");
  return blanked;
}

}  // namespace kat
