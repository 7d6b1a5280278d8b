/*
 * Turns a pending I/O code into an EInOutError, with a message from a fixed table or one built
 * from the number.
 */
#include "failure/io_failure.h"

#include <string_view>

#include "failure/io_codes.h"
#include "failure/text_builder.h"

namespace kat {

namespace {

struct IoMessage {
  IoCode code;
  std::string_view message;
};

// Codes 104 and 105 have no entry, so they read "I/O error 104" and "I/O error 105".
constexpr IoMessage kIoMessages[] = {
    {kFileNotFound, "File not found"},
    {kInvalidFilename, "Invalid filename"},
    {kTooManyOpenFiles, "Too many open files"},
    {kFileAccessDenied, "File access denied"},
    {kDiskFull, "Disk full"},
    {kInvalidNumericInput, "Invalid numeric input"},
};

constexpr std::string_view kOtherIoMessage = "I/O error ";
constexpr std::size_t kMaxIoNumberDigits = 20;  // "-9223372036854775808"

}  // namespace

EInOutError MakeIoFailure(IoCode code, const void* failure_address) {
  for (const IoMessage& entry : kIoMessages) {
    if (entry.code == code) return {code, entry.message, failure_address};
  }
  // A local buffer is enough, since the Exception constructor copies the text before this function
  // returns.
  char message[kOtherIoMessage.size() + kMaxIoNumberDigits];
  TextBuilder text(message, sizeof message);
  text.Append(kOtherIoMessage);
  // Only the text loses the platform tag: kPlatformErrorTag + 32 reads "I/O error 32", while
  // Code() still returns the tagged value.
  text.AppendDecimal(ReportedIoNumber(code));
  return {code, text.View(), failure_address};
}

}  // namespace kat
