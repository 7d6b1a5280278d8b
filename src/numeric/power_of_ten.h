#pragma once

// x * 10^k by table steps. With m = |k| written as m = 512 * large + 32 * medium + small
// (small < 32, medium < 16, large < 10), 10^m is 10^small * 10^(32 * medium) * 10^(512 * large),
// and each factor is one entry of its table.
//
// The scaling is inlined into the reading and the formatting of numbers: an extended value handed
// to a function that is not inlined goes through memory, and the processor reloads such a copy
// slowly, which would cost more than the scaling itself. For the same reason the tables are
// extended constants, made when the program is compiled.
#include <array>
#include <cstddef>
#include <cstdint>

#include "failure/failure_point.h"
#include "numeric/extended.h"

namespace kat {

// Scales by a decimal exponent at or beyond which the result is +infinity (k > 0) or +0 (k < 0).
constexpr std::int32_t kScaleLimit = 5120;

namespace power_tables {

#include "numeric/power_of_ten_tables.inc"

template <std::size_t Count>
constexpr std::array<Extended, Count> Loaded(const ExtendedBits (&entries)[Count]) {
  std::array<Extended, Count> loaded{};
  for (std::size_t i = 0; i < Count; ++i) loaded[i] = FromBits(entries[i]);
  return loaded;
}

inline constexpr std::array kSmall = Loaded(kPowersOfTen);       // 10^0 .. 10^31
inline constexpr std::array kBy32 = Loaded(kPowersOfTenBy32);    // 10^(32 * medium)
inline constexpr std::array kBy512 = Loaded(kPowersOfTenBy512);  // 10^(512 * large)

constexpr std::int32_t kSmallSteps = 32;
constexpr std::int32_t kMediumSteps = 16;
constexpr std::int32_t kLargeStride = kSmallSteps * kMediumSteps;  // 512

// One rounded step by a table entry: a quotient when scaling down, otherwise a product. A
// negative k divides by the powers themselves, never multiplies by a rounded reciprocal. Inlined,
// so that an overflow at each of the three steps has a failure address of its own.
KAT_INLINED_INTO_CALLER Extended ScaleStep(Extended x, Extended power, bool divide) {
  return divide ? x / power : x * power;
}

}  // namespace power_tables

// x times 10^k through three tables of correctly rounded powers (10^0..10^31, 10^(32j) for j
// 1..15, 10^(512m) for m 1..9), each step one rounded product, or for negative k one rounded
// quotient. A product beyond the extended range raises the overflow failure.
KAT_INLINED_INTO_CALLER Extended ScaleByPowerOfTen(Extended x, std::int32_t k) {
  using power_tables::kBy32, power_tables::kBy512, power_tables::kSmall;
  using power_tables::kLargeStride, power_tables::kMediumSteps, power_tables::kSmallSteps;
  using power_tables::ScaleStep;
  // 1. k = 0: no scaling.
  if (k == 0) return x;
  // 2. Beyond the tables: the result is fixed, whatever x is (zero included).
  if (k >= kScaleLimit) return Extended::Infinity();
  if (k <= -kScaleLimit) return Extended(0);

  // 3. Table steps: the small power always, the others when their index is not 0.
  const bool divide = k < 0;
  const std::int32_t m = divide ? -k : k;
  x = ScaleStep(x, kSmall[m % kSmallSteps], divide);
  if (const std::int32_t medium = (m / kSmallSteps) % kMediumSteps; medium != 0) {
    x = ScaleStep(x, kBy32[medium], divide);
  }
  if (const std::int32_t large = m / kLargeStride; large != 0) {
    x = ScaleStep(x, kBy512[large], divide);
  }
  return x;
}

}  // namespace kat
