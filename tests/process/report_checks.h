#pragma once

#include <string>

#include "run_program.h"

namespace kat {

constexpr std::size_t kAddressDigits = 8;

bool IsUppercaseHex(const std::string& text);

// Expects `text` to be the start, eight uppercase hexadecimal digits and the end.
void ExpectAddressBetween(const std::string& text, const std::string& start,
                          const std::string& end);

// Expects `err` to be exactly the report of the class and message in the program's module, with a
// full stop added to the message, and returns its eight-digit address.
std::string ExpectReport(const std::string& err, const std::string& class_name,
                         const std::string& message);

// The report with its failure address blanked out, to compare two reports of the same failure
// raised at different places.
std::string WithoutFailureAddress(const std::string& err);

}  // namespace kat
