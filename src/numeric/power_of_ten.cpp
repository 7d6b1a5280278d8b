// x * 10^k by table steps. With m = |k| written as m = 512 * large + 32 * medium + small
// (small < 32, medium < 16, large < 10), 10^m is 10^small * 10^(32 * medium) * 10^(512 * large),
// and each factor is one entry of its table.
#include "numeric/power_of_ten.h"

#include "failure/failure_point.h"

namespace kat {

namespace {

#include "numeric/power_of_ten_tables.inc"

constexpr std::int32_t kSmallSteps = 32;
constexpr std::int32_t kMediumSteps = 16;
constexpr std::int32_t kLargeStride = kSmallSteps * kMediumSteps;  // 512

// One rounded step by a table entry: a quotient when scaling down, otherwise a product. A
// negative k divides by the powers themselves, never multiplies by a rounded reciprocal. Inlined
// into its caller, so that an overflow at each of the three steps has a failure address of its own.
KAT_INLINED_INTO_CALLER Extended ScaleStep(Extended x, const ExtendedBits& power, bool divide) {
  return divide ? x / FromBits(power) : x * FromBits(power);
}

}  // namespace

Extended ScaleByPowerOfTen(Extended x, std::int32_t k) {
  // 1. k = 0: no scaling.
  if (k == 0) return x;
  // 2. Beyond the tables: the result is fixed, whatever x is (zero included).
  if (k >= kScaleLimit) return Extended::Infinity();
  if (k <= -kScaleLimit) return Extended(0);

  // 3. Table steps: the small power always, the others when their index is not 0.
  const bool divide = k < 0;
  const std::int32_t m = divide ? -k : k;
  x = ScaleStep(x, kPowersOfTen[m % kSmallSteps], divide);
  if (const std::int32_t medium = (m / kSmallSteps) % kMediumSteps; medium != 0) {
    x = ScaleStep(x, kPowersOfTenBy32[medium], divide);
  }
  if (const std::int32_t large = m / kLargeStride; large != 0) {
    x = ScaleStep(x, kPowersOfTenBy512[large], divide);
  }
  return x;
}

}  // namespace kat
