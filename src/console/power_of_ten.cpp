#include "console/power_of_ten.h"

#include <limits>

namespace {

#include "console/power_of_ten_tables.inc"

// k = 32 * (16 * large + medium) + small, with small < 32, medium < 16 and large < 10.
constexpr std::int32_t kSmallSteps = 32;
constexpr std::int32_t kMediumSteps = 16;
constexpr std::int32_t kLargeStride = kSmallSteps * kMediumSteps;  // 512

}  // namespace

Extended ScaleByPowerOfTen(Extended x, std::int32_t k) {
  // 1. No scaling.
  if (k == 0) return x;
  // 2. Beyond the tables the result is fixed, whatever x is (zero included).
  if (k >= kScaleLimit) return Extended(std::numeric_limits<long double>::infinity());
  if (k <= -kScaleLimit) return Extended(0.0L);

  // 3. One rounded step per table: the small power always, the others when their index is not 0.
  //    A negative k divides by the same powers; it never multiplies by a rounded reciprocal.
  const bool divide = k < 0;
  const std::int32_t m = divide ? -k : k;
  const Extended small(kPowersOfTen[m % kSmallSteps]);
  x = divide ? x / small : x * small;

  const std::int32_t medium_index = (m / kSmallSteps) % kMediumSteps;
  if (medium_index != 0) {
    const Extended medium(kPowersOfTenBy32[medium_index]);
    x = divide ? x / medium : x * medium;
  }

  const std::int32_t large_index = m / kLargeStride;
  if (large_index != 0) {
    const Extended large(kPowersOfTenBy512[large_index]);
    x = divide ? x / large : x * large;
  }
  return x;
}
