#include "numeric/power_of_ten.h"

#include <cstddef>

#include <gtest/gtest.h>

#include "exact_reference.h"
#include "failure/failure_classes.h"

namespace kat {

namespace {

// Each entry of the tables as the scaling loads them, every unused entry 0 included, holds the
// extended value nearest to its power of ten as GMP computes it.
TEST(PowerOfTenTables, EveryEntryIsTheNearestExtendedPower) {
  const struct {
    const Extended* entries;
    std::size_t count;
    int stride;  // entry i holds 10^(stride * i)
  } tables[] = {
      {power_tables::kSmall.data(), power_tables::kSmall.size(), 1},
      {power_tables::kBy32.data(), power_tables::kBy32.size(), 32},
      {power_tables::kBy512.data(), power_tables::kBy512.size(), 512},
  };
  for (const auto& table : tables) {
    for (std::size_t i = 0; i < table.count; ++i) {
      const int power = table.stride * static_cast<int>(i);
      const Extended entry = table.entries[i];
      const Extended nearest = NearestPowerOfTen(power);
      EXPECT_TRUE(SameBits(entry, nearest)) << "10^" << power << ": " << DescribeBits(entry)
                                            << " instead of " << DescribeBits(nearest);
    }
  }
}

TEST(ScaleByPowerOfTen, MatchesExactlyRoundedStepsOverTheWholeRange) {
  // An operand with a long significand (1.23456789ABCDEF1 in hexadecimal), so that the steps
  // really round.
  const Extended x = FromBits({false, kExtendedExponentBias, 0x91A2B3C4D5E6F788});
  for (int k = -kScaleLimit + 1; k <= 4931; ++k) {
    const Extended scaled = ScaleByPowerOfTen(x, k);
    const Extended expected = ReferenceScaleByPowerOfTen(x, k);
    ASSERT_TRUE(SameBits(scaled, expected))
        << "k = " << k << ": " << DescribeBits(scaled) << " instead of " << DescribeBits(expected);
  }
}

TEST(ScaleByPowerOfTen, FixedResultsAndEdges) {
  const struct {
    Extended x;
    int k;
    Extended expected;
  } cases[] = {
      {FromDouble(3.5), 0, FromDouble(3.5)},                   // k = 0 leaves x alone
      {FromDouble(0), kScaleLimit, Extended::Infinity()},      // at the limit: +inf even for 0
      {FromDouble(-2), 99999, Extended::Infinity()},           //   and for a negative x
      {NearestExtended("1e30"), -kScaleLimit, FromDouble(0)},  // at the negative limit: +0
      {FromDouble(-1), -kScaleLimit, FromDouble(0)},           //   +0 even for a negative x
      // A quotient by 10, which gives the nearest 0.9; 9 times a rounded 0.1 would be one unit
      // above it.
      {FromDouble(9), -1, NearestExtended("0.9")},
  };
  for (const auto& c : cases) {
    const Extended scaled = ScaleByPowerOfTen(c.x, c.k);
    EXPECT_TRUE(SameBits(scaled, c.expected))
        << DescribeBits(c.x) << " * 10^" << c.k << " gave " << DescribeBits(scaled);
  }
}

TEST(ScaleByPowerOfTen, RaisesOverflowBeyondTheExtendedRange) {
  EXPECT_TRUE(ScaleByPowerOfTen(Extended(1), 4932).IsFinite());
  EXPECT_THROW(ScaleByPowerOfTen(Extended(2), 4932), EOverflow);
  EXPECT_THROW(ScaleByPowerOfTen(Extended(1), 4933), EOverflow);
}

}  // namespace

}  // namespace kat
