#pragma once

#include <string>

#include "encoding_text.h"
#include "numeric/extended.h"

namespace kat {

// Extended values for the tests, made and compared on their encoding, without the program's
// arithmetic and without GMP (so that they serve the builds for every platform).

// The value of a double, exactly (every double is an extended value).
Extended FromDouble(double value);

// Exact bit-for-bit equality, so that 0 and -0, or two NaN payloads, are told apart.
bool SameBits(Extended a, Extended b);

// x's encoding as DescribeBits(ExtendedBits) shows it, for failure messages.
std::string DescribeBits(Extended x);

}  // namespace kat
