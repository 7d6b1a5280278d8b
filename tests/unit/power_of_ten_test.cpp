#include "console/power_of_ten.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "exact_reference.h"
#include "failure/failure_classes.h"

namespace {

constexpr long double kInfinity = std::numeric_limits<long double>::infinity();

// Scaling 1 makes every step but one a product by 10^0 = 1, so each table entry shows itself
// unchanged: 10^k for k < 32, 10^(32 j) and 10^(512 m).
TEST(PowerOfTenTables, EveryEntryIsTheNearestExtendedPower) {
  std::vector<int> powers;
  powers.reserve(32 + 15 + 9);
  for (int k = 0; k < 32; ++k) powers.push_back(k);
  for (int j = 1; j <= 15; ++j) powers.push_back(32 * j);
  for (int m = 1; m <= 9; ++m) powers.push_back(512 * m);
  ASSERT_EQ(powers.size(), 56U);

  for (int power : powers) {
    const Extended entry = ScaleByPowerOfTen(Extended(1), power);
    const Extended nearest = NearestPowerOfTen(power);
    EXPECT_TRUE(SameBits(entry, nearest))
        << "10^" << power << ": " << DescribeBits(entry) << " instead of " << DescribeBits(nearest);
  }
}

TEST(ScaleByPowerOfTen, MatchesExactlyRoundedStepsOverTheWholeRange) {
  // An operand with a full significand, so that every step really rounds.
  const Extended x(0x1.23456789ABCDEF1p0L);
  for (int k = -kScaleLimit + 1; k <= 4931; ++k) {
    const Extended scaled = ScaleByPowerOfTen(x, k);
    const Extended expected = ReferenceScaleByPowerOfTen(x, k);
    ASSERT_TRUE(SameBits(scaled, expected))
        << "k = " << k << ": " << DescribeBits(scaled) << " instead of " << DescribeBits(expected);
  }
}

struct ScaleCase {
  long double x;
  int k;
  long double expected;
};

TEST(ScaleByPowerOfTen, FixedResultsAndEdges) {
  const ScaleCase cases[] = {
      {3.5L, 0, 3.5L},                 // k = 0 leaves x alone
      {0.0L, kScaleLimit, kInfinity},  // at the limit: +inf even for 0
      {-2.0L, 99999, kInfinity},       //   and for a negative x
      {1e30L, -kScaleLimit, 0.0L},     // at the negative limit: +0
      {-1.0L, -kScaleLimit, 0.0L},     //   +0 even for a negative x
      {9.0L, -1, 0.9L},                // a quotient: 9 times a rounded 0.1 is one unit above
  };
  for (const ScaleCase& c : cases) {
    const Extended scaled = ScaleByPowerOfTen(Extended(c.x), c.k);
    EXPECT_TRUE(SameBits(scaled, Extended(c.expected)))
        << c.x << " * 10^" << c.k << " gave " << DescribeBits(scaled);
  }
}

TEST(ScaleByPowerOfTen, RaisesOverflowBeyondTheExtendedRange) {
  EXPECT_TRUE(std::isfinite(ScaleByPowerOfTen(Extended(1), 4932).Value()));
  EXPECT_THROW(ScaleByPowerOfTen(Extended(2), 4932), EOverflow);
  EXPECT_THROW(ScaleByPowerOfTen(Extended(1), 4933), EOverflow);
}

}  // namespace
