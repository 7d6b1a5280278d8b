// The 128-bit helpers of the software extended backend, on their own: the carries between the
// halves, the shift counts at and next to 0, 64 and 128, the sticky bit, and the long division's
// quotient estimates that come out too large. The product and the division are tested in each
// implementation that the compiler has (the 32-bit digits always, the 64-bit digits with a 128-bit
// integer type), on the same tables and on seeded operands. The expected values were computed
// with exact integers.

#include "numeric/wide_arithmetic.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <ostream>

#include <gtest/gtest.h>

#include "operand_generator.h"

namespace kat {

// GoogleTest shows the results by these (found by argument-dependent lookup).
void PrintTo(const Wide& x, std::ostream* out) {
  char text[48];
  std::snprintf(text, sizeof text, "{0x%016" PRIX64 ", 0x%016" PRIX64 "}", x.high, x.low);
  *out << text;
}
void PrintTo(const QuotientAndRemainder& x, std::ostream* out) {
  PrintTo(Wide{x.quotient, x.remainder}, out);
}

namespace {

constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

// The full product and the long division of one implementation.
struct Implementation {
  const char* name;
  Wide (*multiply_full)(std::uint64_t, std::uint64_t);
  QuotientAndRemainder (*divide_wide)(Wide, std::uint64_t);
};

constexpr Implementation kImplementations[] = {
    {"32-bit digits", digits32::MultiplyFull, digits32::DivideWide},
#if defined(__SIZEOF_INT128__)
    {"64-bit digits", digits64::MultiplyFull, digits64::DivideWide},
#endif
};

TEST(WideArithmetic, SumAndDifferenceCarryBetweenTheHalves) {
  EXPECT_EQ(Sum(Wide{0, kAllOnes}, Wide{0, 1}), (Wide{1, 0}));
  EXPECT_EQ(Sum(Wide{kAllOnes, kAllOnes}, Wide{0, 1}), (Wide{0, 0}));  // modulo 2^128
  EXPECT_EQ(Sum(Wide{1, kTop}, Wide{2, kTop}), (Wide{4, 0}));
  EXPECT_EQ(Difference(Wide{1, 0}, Wide{0, 1}), (Wide{0, kAllOnes}));
  EXPECT_EQ(Difference(Wide{5, 7}, Wide{5, 7}), (Wide{0, 0}));
  EXPECT_EQ(Difference(Wide{3, 0}, Wide{1, kAllOnes}), (Wide{1, 1}));
}

TEST(WideArithmetic, CountLeadingZeros) {
  struct Case {
    Wide x;
    int zeros;
  };
  const Case cases[] = {
      {{0, 0}, 128}, {{0, 1}, 127},  {{0, kTop}, 64},
      {{1, 0}, 63},  {{kTop, 0}, 0}, {{1, kAllOnes}, 63},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.x));
    EXPECT_EQ(CountLeadingZeros(c.x), c.zeros);
    EXPECT_EQ(IsZero(c.x), c.zeros == 128);
  }
}

TEST(WideArithmetic, ShiftLeft) {
  constexpr Wide kX{0x0123456789ABCDEF, 0xFEDCBA9876543211};
  struct Case {
    int count;
    Wide shifted;
  };
  const Case cases[] = {
      {0, kX},
      {1, {0x02468ACF13579BDF, 0xFDB97530ECA86422}},
      {63, {0xFF6E5D4C3B2A1908, 0x8000000000000000}},
      {64, {0xFEDCBA9876543211, 0}},
      {127, {kTop, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShiftLeft(kX, c.count), c.shifted) << "count " << c.count;
  }
}

// A one shifted out sets the lowest bit; zeros shifted out leave it as the shift made it.
TEST(WideArithmetic, ShiftRightJamming) {
  struct Case {
    Wide x;
    int count;
    Wide shifted;
  };
  constexpr Wide kOnes{kTop | 1, kTop | 1};  // a one at both ends of both halves
  const Case cases[] = {
      {kOnes, 0, kOnes},
      {kOnes, 1, {0x4000000000000000, 0xC000000000000001}},
      {kOnes, 63, {1, 3}},
      {kOnes, 64, {0, kTop | 1}},
      {kOnes, 127, {0, 1}},
      {kOnes, 128, {0, 1}},
      {kOnes, 200, {0, 1}},
      {{kTop, 0}, 1, {kTop >> 1, 0}},  // exact: no sticky bit
      {{kTop, 0}, 64, {0, kTop}},
      {{kTop, 0}, 127, {0, 1}},  // the leading one itself, not a sticky bit
      {{kTop, 0}, 128, {0, 1}},  // all shifted out: only the sticky bit
      {{4, 3}, 64, {0, 5}},      // the lower half lost whole
      {{1, 0}, 65, {0, 1}},      // a one lost from the upper half
      {{0, 0}, 128, {0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShiftRightJamming(c.x, c.count), c.shifted)
        << testing::PrintToString(c.x) << " by " << c.count;
  }
}

TEST(WideArithmetic, MultiplyFull) {
  struct Case {
    std::uint64_t a;
    std::uint64_t b;
    Wide product;
  };
  const Case cases[] = {
      {kAllOnes, kAllOnes, {0xFFFFFFFFFFFFFFFE, 1}},
      {kTop, 2, {1, 0}},
      {0, kAllOnes, {0, 0}},
      {0x00000001FFFFFFFF,
       0x00000001FFFFFFFF,
       {3, 0xFFFFFFFC00000001}},  // carries out of the middle
      {0xFFFFFFFF, 0xFFFFFFFF00000000, {0xFFFFFFFE, 0x0000000100000000}},
      {0x8000000080000000, 0xFFFFFFFF7FFFFFFF, {0x800000003FFFFFFF, 0x3FFFFFFF80000000}},
      {0x0123456789ABCDEF, 0xFEDCBA9876543210, {0x0121FA00AD77D742, 0x2236D88FE5618CF0}},
  };
  for (const Implementation& implementation : kImplementations) {
    SCOPED_TRACE(implementation.name);
    for (const Case& c : cases) {
      EXPECT_EQ(implementation.multiply_full(c.a, c.b), c.product)
          << std::hex << c.a << " * " << c.b;
      EXPECT_EQ(implementation.multiply_full(c.b, c.a), c.product)
          << std::hex << c.b << " * " << c.a;
    }
  }
}

// One digit: floor((top * 2^32 + next) / d). The first estimate, top / (d >> 32), is exact, or one
// or two too large (also reaching 2^32), and is lowered until it fits.
TEST(WideArithmetic, DivideDigit) {
  struct Case {
    const char* estimate;
    std::uint64_t top;
    std::uint64_t next;
    std::uint64_t d;
    QuotientAndRemainder expected;
  };
  const Case cases[] = {
      {"exact", 0x7FFFFFFFFFFFFFFF, 0, 0xC000000000000001, {0xAAAAAAAA, 0x7FFFFFFE55555556}},
      {"exact, top 0", 0, 0xFFFFFFFF, kTop, {0, 0xFFFFFFFF}},
      {"one too large", 0x7FFFFFFFFFFFFFFF, 0, 0x80000000FFFFFFFF, {0xFFFFFFFE, 0x1FFFFFFFE}},
      {"two too large", 0x7FFFFFFF00000000, 0, 0x80000000FFFFFFFF, {0xFFFFFFFC, 0x4FFFFFFFC}},
      {"2^32, one too large", kTop, 0, 0x8000000080000000, {0xFFFFFFFF, 0x80000000}},
      {"2^32, two too large", kTop, 0xFFFFFFFF, 0x80000000FFFFFFFF, {0xFFFFFFFE, 0x3FFFFFFFD}},
      {"largest dividend",
       0x80000000FFFFFFFE,
       0xFFFFFFFF,
       0x80000000FFFFFFFF,
       {0xFFFFFFFF, 0x80000000FFFFFFFE}},
      {"one too large, the remainder past 2^32",
       0x7FFFFFFFFFFFFFFF,
       0,
       kAllOnes,
       {0x7FFFFFFF, 0xFFFFFFFF7FFFFFFF}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(digits32::DivideDigit(c.top, c.next, c.d), c.expected) << c.estimate;
  }
}

TEST(WideArithmetic, DivideWide) {
  struct Case {
    Wide n;
    std::uint64_t d;
    QuotientAndRemainder expected;
  };
  const Case cases[] = {
      {{0x80000000FFFFFFFE, kAllOnes}, 0x80000000FFFFFFFF, {kAllOnes, 0x80000000FFFFFFFE}},
      {{0x7FFFFFFFFFFFFFFF, 0}, 0x80000000FFFFFFFF, {0xFFFFFFFE00000003, 0x7FFFFFFB00000003}},
      {{0x4000000000000000, 0}, 0xC000000000000001, {0x5555555555555554, 0xAAAAAAAAAAAAAAAC}},
      {{0x4000000000000000, 0}, 0x8000000080000000, {0x7FFFFFFF80000000, 0x4000000000000000}},
      {{0, 12345}, kTop, {0, 12345}},
      {{0x4000000000000000, 0}, kTop, {kTop, 0}},                      // no remainder
      {{kAllOnes - 1, kAllOnes}, kAllOnes, {kAllOnes, kAllOnes - 1}},  // every digit maximal
  };
  for (const Implementation& implementation : kImplementations) {
    SCOPED_TRACE(implementation.name);
    for (const Case& c : cases) {
      EXPECT_EQ(implementation.divide_wide(c.n, c.d), c.expected)
          << testing::PrintToString(c.n) << " / " << std::hex << c.d;
    }
  }
}

// A 64-bit operand made of two 32-bit digits, each an edge of the digit (0, 1, the halves' edges,
// the maximal digits) or random bits: the divisors whose low digit is large against the high one
// make the quotient estimates that need correcting.
std::uint64_t EdgeDigits(test::RandomBits& random) {
  constexpr std::uint64_t kEdges[] = {0, 1, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFE, 0xFFFFFFFF};
  std::uint64_t value = 0;
  for (int digit = 0; digit < 2; ++digit) {
    const int choice = random.Below(8);
    const std::uint64_t bits = choice < 6 ? kEdges[choice] : random.Next() & 0xFFFFFFFF;
    value = (value << 32) | bits;
  }
  return value;
}

// A remainder below d: 0, 1, d - 1, about half of d, or random.
std::uint64_t RemainderBelow(std::uint64_t d, test::RandomBits& random) {
  switch (random.Below(5)) {
    case 0:
      return 0;
    case 1:
      return 1;
    case 2:
      return d - 1;
    case 3:
      return d >> 1;
    default:
      return random.Next() % d;
  }
}

// Seeded dividends built as q * d + r from a quotient, a normalized divisor and a remainder below
// it, so that each implementation must give back exactly q and r; and the implementations'
// products of the same operands must agree.
TEST(WideArithmetic, DivisionUndoesTheProductOnSeededOperands) {
  constexpr int kRounds = 100000;
  test::RandomBits random(0x776964655F646976);
  for (int round = 0; round < kRounds; ++round) {
    const std::uint64_t d = kTop | EdgeDigits(random);
    const std::uint64_t q = EdgeDigits(random);
    const std::uint64_t r = RemainderBelow(d, random);
    const Wide product = digits32::MultiplyFull(q, d);
    const Wide n = Sum(product, Wide{0, r});  // below 2^64 * d: n.high < d
    for (const Implementation& implementation : kImplementations) {
      ASSERT_EQ(implementation.multiply_full(q, d), product)
          << implementation.name << ": " << std::hex << q << " * " << d;
      ASSERT_EQ(implementation.divide_wide(n, d), (QuotientAndRemainder{q, r}))
          << implementation.name << ": " << testing::PrintToString(n) << " / " << std::hex << d;
    }
  }
}

}  // namespace
}  // namespace kat
