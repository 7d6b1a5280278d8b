#pragma once

#include <string>

namespace kat {

// Arguments that make no conversion: one line on what is wrong, naming the first argument at
// fault.
struct UsageError {
  std::string message;
};

}  // namespace kat
