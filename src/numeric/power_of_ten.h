#pragma once

#include <cstdint>

#include "numeric/extended.h"

namespace kat {

// Scales by a decimal exponent at or beyond which the result is +infinity (k > 0) or +0 (k < 0).
constexpr std::int32_t kScaleLimit = 5120;

// x times 10^k through three tables of correctly rounded powers (10^0..10^31, 10^(32j) for j
// 1..15, 10^(512m) for m 1..9), each step one rounded product, or for negative k one rounded
// quotient. A product beyond the extended range raises the overflow failure.
Extended ScaleByPowerOfTen(Extended x, std::int32_t k);

}  // namespace kat
