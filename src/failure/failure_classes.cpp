/*
 * Copies the message into the failure object itself, cut to kMaxMessageLength bytes and without a
 * terminating zero.
 */
#include "failure/failure_classes.h"

#include <algorithm>

namespace kat {

Exception::Exception(std::string_view message, const void* failure_address)
    : message_length_(std::min(message.size(), kMaxMessageLength)),
      failure_address_(failure_address) {
  std::copy_n(message.data(), message_length_, message_);
}

}  // namespace kat
