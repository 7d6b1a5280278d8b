#pragma once

#include <cstdint>

// The pending I/O code: 0 means no failure. The console operations set it to a non-zero code when
// they fail (a later failure overwrites an earlier one) and never read or clear it; only the I/O
// check reads it and sets it back to 0.
extern std::int32_t PendingIoError;

// The system's own I/O codes; every other code is an error number of the operating system.
constexpr std::int32_t kInputUnusable = 104;
constexpr std::int32_t kOutputUnusable = 105;
constexpr std::int32_t kInvalidNumericInput = 106;
