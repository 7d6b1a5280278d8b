// SoftExtended checked against the x87 X87Extended, bit for bit, including the failure each
// operation raises. Every operation runs on every pair (or every one) of the special operands, then
// on generated operands: KAT_BACKEND_OPERATIONS of them per operation (10^6 by default; a soak runs
// 10^8). The operations and their operands are those of backend_operations.h, which
// kat_backend_digest computes too.

#include "numeric/soft_extended.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend_operations.h"
#include "failure/failure_classes.h"
#include "numeric/x87_extended.h"
#include "operand_generator.h"

namespace kat {
namespace {

using test::Compute;
using test::ObservedText;
using test::Operands;
using test::OperandsText;
using test::OperationKind;
using test::ValueObserved;

struct X87Backend {
  using Value = X87Extended;
  static Value FromBits(ExtendedBits bits) { return x87::FromBits(bits); }
  static Value Widen(AngleValue angle) { return x87::Widen(angle); }
};

struct SoftBackend {
  using Value = SoftExtended;
  static Value FromBits(ExtendedBits bits) { return soft::FromBits(bits); }
  static Value Widen(AngleValue angle) { return soft::Widen(angle); }
};

// The rows of the operation table, evaluated with each backend.
constexpr std::span<const OperationKind> kX87Kinds = test::OperationTable<X87Backend>::kKinds;
constexpr std::span<const OperationKind> kSoftKinds = test::OperationTable<SoftBackend>::kKinds;

// Counts the cases of one operation kind on which the two implementations differ, and describes
// the first few.
class Mismatches {
 public:
  explicit Mismatches(std::size_t kind) : x87_(kX87Kinds[kind]), soft_(kSoftKinds[kind]) {}

  void Check(const Operands& o) {
    ++checked_;
    const test::Observed x87 = Compute(x87_, o);
    const test::Observed soft = Compute(soft_, o);
    if (x87 == soft) return;
    if (count_ < kShown) {
      report_ += "  " + OperandsText(o, x87_.source) + "  ->  x87 " +
                 ObservedText(x87, x87_.result) + ", soft " + ObservedText(soft, soft_.result) +
                 "\n";
    }
    ++count_;
  }

  long Count() const { return count_; }
  std::string Report() const {
    return std::string(x87_.name) + ": " + std::to_string(count_) + " of " +
           std::to_string(checked_) + " cases differ; the first ones:\n" + report_;
  }

 private:
  static constexpr long kShown = 8;
  const OperationKind& x87_;
  const OperationKind& soft_;
  long checked_ = 0;
  long count_ = 0;
  std::string report_;
};

// KAT_BACKEND_OPERATIONS, else 10^6; 10^5 under the sanitizers, which check the memory and the
// integer arithmetic of the code, not its coverage of the operands (the plain build does that).
long OperationsPerKind() {
  const char* setting = std::getenv("KAT_BACKEND_OPERATIONS");
  if (setting != nullptr && *setting != '\0') return std::strtol(setting, nullptr, 10);
#ifdef KAT_SANITIZED
  return 100'000;
#else
  return 1'000'000;
#endif
}

// A kind's place in the operation table. GoogleTest shows it by the kind's name (PrintTo, found by
// argument-dependent lookup).
struct KindPlace {
  std::size_t index;
};

void PrintTo(KindPlace place, std::ostream* out) { *out << kX87Kinds[place.index].name; }

std::vector<KindPlace> EveryKind() {
  std::vector<KindPlace> places;
  for (std::size_t index = 0; index < kX87Kinds.size(); ++index) places.push_back({index});
  return places;
}

class SoftExtendedMatchesX87 : public testing::TestWithParam<KindPlace> {};

// Every special operand, and for a binary operation every ordered pair of them; for a conversion
// from a double or an integer, the special doubles or integers.
TEST_P(SoftExtendedMatchesX87, OnEverySpecialOperand) {
  Mismatches mismatches(GetParam().index);
  test::ForEachSpecialCase(kX87Kinds[GetParam().index].source,
                           [&](const Operands& o) { mismatches.Check(o); });
  EXPECT_EQ(mismatches.Count(), 0) << mismatches.Report();
}

TEST_P(SoftExtendedMatchesX87, OnGeneratedOperands) {
  // A fixed seed per kind, so that a failure is reproduced by running its test alone.
  test::OperandGenerator generator(test::SeedOf(GetParam().index));
  Mismatches mismatches(GetParam().index);
  const long count = OperationsPerKind();
  for (long i = 0; i < count; ++i) {
    mismatches.Check(test::Generate(generator, kX87Kinds[GetParam().index].source));
  }
  EXPECT_EQ(mismatches.Count(), 0) << mismatches.Report();
}

INSTANTIATE_TEST_SUITE_P(Operations, SoftExtendedMatchesX87, testing::ValuesIn(EveryKind()),
                         [](const testing::TestParamInfo<KindPlace>& info) {
                           return std::string(kX87Kinds[info.param.index].name);
                         });

// The constants and constructors that take no operand.
TEST(SoftExtendedConstants, MatchX87) {
  EXPECT_EQ(ValueObserved(SoftExtended::Infinity()), ValueObserved(X87Extended::Infinity()));
  EXPECT_EQ(ValueObserved(SoftExtended()), ValueObserved(X87Extended()));
  constexpr SoftExtended kTen(10);  // usable in constant expressions, as X87Extended is
  EXPECT_EQ(ValueObserved(kTen), ValueObserved(X87Extended(10)));
}

// The same overflowing addition in two formulas. Not inlined, and different, so that neither is
// merged into the test or into the other.
[[gnu::noinline]] SoftExtended SumInFirstFormula(SoftExtended a, SoftExtended b) { return a + b; }
[[gnu::noinline]] SoftExtended SumInSecondFormula(SoftExtended a, SoftExtended b) {
  return -(b + a);
}

template <class Formula>
const void* FailureAddressOf(Formula formula) {
  const SoftExtended largest = soft::FromBits({false, 0x7FFE, ~std::uint64_t{0}});
  try {
    formula(largest, largest);
  } catch (const EOverflow& failure) {
    return failure.FailureAddress();
  }
  return nullptr;
}

// A failure is raised in the caller's formula, not at one place inside the software arithmetic
// that every formula would share.
TEST(SoftExtendedFailureAddress, IsTheFormulasOwn) {
  const void* first = FailureAddressOf(SumInFirstFormula);
  const void* second = FailureAddressOf(SumInSecondFormula);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
}

}  // namespace
}  // namespace kat
