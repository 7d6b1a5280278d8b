// SoftExtended checked against the x87 X87Extended, bit for bit, including the failure each
// operation raises. Every operation runs on every pair (or every one) of the special operands, then
// on generated operands: KAT_BACKEND_OPERATIONS of them per operation (10^6 by default; a soak runs
// 10^8).

#include "numeric/soft_extended.h"

#include <bit>
#include <cinttypes>
#include <compare>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "failure/failure_classes.h"
#include "numeric/x87_extended.h"
#include "operand_generator.h"

namespace kat {
namespace {

using test::OperandGenerator;
using test::OperandPair;

// What an operation gave: its result's bits (a value's fields, a double's or an integer's bits, or
// a few truth values), or the failure it raised.
enum class Failure : std::uint8_t { None, InvalidOperation, ZeroDivide, Overflow };

struct Observed {
  Failure failure = Failure::None;
  std::uint16_t sign_and_exponent = 0;
  std::uint64_t bits = 0;
  bool operator==(const Observed&) const = default;
};

template <class Value>
Observed ValueObserved(Value x) {
  const ExtendedBits fields = BitsOf(x);
  return Observed{
      Failure::None,
      static_cast<std::uint16_t>((fields.negative ? 0x8000 : 0) | fields.exponent_field),
      fields.significand};
}

Observed BitsObserved(std::uint64_t bits) { return Observed{Failure::None, 0, bits}; }

// Runs an operation, turning the failure it raises into a result.
template <class Operation>
Observed Observe(Operation operation) {
  try {
    return operation();
  } catch (const EInvalidOp&) {
    return Observed{Failure::InvalidOperation};
  } catch (const EZeroDivide&) {
    return Observed{Failure::ZeroDivide};
  } catch (const EOverflow&) {
    return Observed{Failure::Overflow};
  }
}

// The operands of one case: up to two encodings, or the raw bits of a double or an integer.
struct Operands {
  ExtendedBits a{};
  ExtendedBits b{};
  std::uint64_t raw = 0;
};

// Each implementation's version of an operation, written once for both.
X87Extended MakeValue(X87Extended /*tag*/, const ExtendedBits& bits) { return x87::FromBits(bits); }
SoftExtended MakeValue(SoftExtended /*tag*/, const ExtendedBits& bits) {
  return soft::FromBits(bits);
}
X87Extended WidenTo(X87Extended /*tag*/, AngleValue angle) { return x87::Widen(angle); }
SoftExtended WidenTo(SoftExtended /*tag*/, AngleValue angle) { return soft::Widen(angle); }

template <class T>
T A(const Operands& o) {
  return MakeValue(T{}, o.a);
}
template <class T>
T B(const Operands& o) {
  return MakeValue(T{}, o.b);
}

std::uint64_t OrderingBits(std::partial_ordering order) {
  if (order == std::partial_ordering::less) return 1;
  if (order == std::partial_ordering::equivalent) return 2;
  if (order == std::partial_ordering::greater) return 3;
  return 0;  // unordered
}

template <class T>
struct Operations {
  static Observed Add(const Operands& o) { return ValueObserved(A<T>(o) + B<T>(o)); }
  static Observed Subtract(const Operands& o) { return ValueObserved(A<T>(o) - B<T>(o)); }
  static Observed Multiply(const Operands& o) { return ValueObserved(A<T>(o) * B<T>(o)); }
  static Observed Divide(const Operands& o) { return ValueObserved(A<T>(o) / B<T>(o)); }
  static Observed Negate(const Operands& o) { return ValueObserved(-A<T>(o)); }
  static Observed Abs(const Operands& o) { return ValueObserved(A<T>(o).Abs()); }
  static Observed Classify(const Operands& o) {
    const T x = A<T>(o);
    return BitsObserved(static_cast<std::uint64_t>(x.IsNegative()) |
                        static_cast<std::uint64_t>(x.IsNaN()) << 1 |
                        static_cast<std::uint64_t>(x.IsInfinite()) << 2 |
                        static_cast<std::uint64_t>(x.IsFinite()) << 3);
  }
  static Observed Equality(const Operands& o) {
    const T a = A<T>(o);
    const T b = B<T>(o);
    return BitsObserved(static_cast<std::uint64_t>(a == b) | static_cast<std::uint64_t>(a != b)
                                                                 << 1);
  }
  static Observed Ordering(const Operands& o) {
    const T a = A<T>(o);
    const T b = B<T>(o);
    return BitsObserved(OrderingBits(a <=> b) | static_cast<std::uint64_t>(a < b) << 2 |
                        static_cast<std::uint64_t>(a <= b) << 3 |
                        static_cast<std::uint64_t>(a > b) << 4 |
                        static_cast<std::uint64_t>(a >= b) << 5);
  }
  static Observed Truncate(const Operands& o) { return ValueObserved(TruncateTowardZero(A<T>(o))); }
  static Observed Round(const Operands& o) {
    return BitsObserved(static_cast<std::uint64_t>(RoundToInt64(A<T>(o))));
  }
  static Observed Store(const Operands& o) {
    return BitsObserved(std::bit_cast<std::uint64_t>(StoreAngle(A<T>(o)).value));
  }
  static Observed WidenDouble(const Operands& o) {
    return ValueObserved(WidenTo(T{}, AngleValue{std::bit_cast<double>(o.raw)}));
  }
  static Observed FromSigned(const Operands& o) {
    return ValueObserved(T::FromSigned(static_cast<std::int64_t>(o.raw)));
  }
  static Observed FromUnsigned(const Operands& o) { return ValueObserved(T::FromUnsigned(o.raw)); }
  static Observed FromInt(const Operands& o) {
    return ValueObserved(T(static_cast<int>(static_cast<std::uint32_t>(o.raw))));
  }
  static Observed Fields(const Operands& o) { return ValueObserved(A<T>(o)); }
};

// Where an operation's operands come from.
enum class Source {
  Sum,
  Product,
  Quotient,
  Comparison,
  Single,
  Integer,
  Double,
  DoubleBits,
  IntegerBits
};

struct OperationKind {
  const char* name;
  Source source;
  Observed (*x87)(const Operands&);
  Observed (*soft)(const Operands&);
};

// GoogleTest names a failed case's parameter by this.
void PrintTo(const OperationKind& kind, std::ostream* out) { *out << kind.name; }

using X87 = Operations<X87Extended>;
using Soft = Operations<SoftExtended>;

const OperationKind kOperationKinds[] = {
    {"Add", Source::Sum, X87::Add, Soft::Add},
    {"Subtract", Source::Sum, X87::Subtract, Soft::Subtract},
    {"Multiply", Source::Product, X87::Multiply, Soft::Multiply},
    {"Divide", Source::Quotient, X87::Divide, Soft::Divide},
    {"Negate", Source::Single, X87::Negate, Soft::Negate},
    {"Abs", Source::Single, X87::Abs, Soft::Abs},
    {"Classify", Source::Single, X87::Classify, Soft::Classify},
    {"Equality", Source::Comparison, X87::Equality, Soft::Equality},
    {"Ordering", Source::Comparison, X87::Ordering, Soft::Ordering},
    {"Truncate", Source::Integer, X87::Truncate, Soft::Truncate},
    {"Round", Source::Integer, X87::Round, Soft::Round},
    {"Store", Source::Double, X87::Store, Soft::Store},
    {"WidenDouble", Source::DoubleBits, X87::WidenDouble, Soft::WidenDouble},
    {"FromSigned", Source::IntegerBits, X87::FromSigned, Soft::FromSigned},
    {"FromUnsigned", Source::IntegerBits, X87::FromUnsigned, Soft::FromUnsigned},
    {"FromInt", Source::IntegerBits, X87::FromInt, Soft::FromInt},
    {"Fields", Source::Single, X87::Fields, Soft::Fields},
};

bool IsBinary(Source source) {
  return source == Source::Sum || source == Source::Product || source == Source::Quotient ||
         source == Source::Comparison;
}

bool TakesRawBits(Source source) {
  return source == Source::DoubleBits || source == Source::IntegerBits;
}

Operands Generate(OperandGenerator& generator, Source source) {
  Operands o;
  OperandPair pair{};
  switch (source) {
    case Source::Sum:
      pair = generator.SumOperands();
      break;
    case Source::Product:
      pair = generator.ProductOperands();
      break;
    case Source::Quotient:
      pair = generator.QuotientOperands();
      break;
    case Source::Comparison:
      pair = generator.ComparisonOperands();
      break;
    case Source::Single:
      o.a = generator.Operand();
      return o;
    case Source::Integer:
      o.a = generator.IntegerRoundingOperand();
      return o;
    case Source::Double:
      o.a = generator.DoubleRoundingOperand();
      return o;
    case Source::DoubleBits:
      o.raw = generator.DoubleBits();
      return o;
    case Source::IntegerBits:
      o.raw = generator.IntegerBits();
      return o;
  }
  o.a = pair.a;
  o.b = pair.b;
  return o;
}

// ---------------------------------------------------------------------------------------------
// Running and reporting.

std::string FieldsText(const ExtendedBits& bits) {
  char text[40];
  std::snprintf(text, sizeof text, "%c%04X:%016" PRIX64, bits.negative ? '-' : '+',
                bits.exponent_field, bits.significand);
  return text;
}

std::string ObservedText(const Observed& observed) {
  switch (observed.failure) {
    case Failure::InvalidOperation:
      return "EInvalidOp";
    case Failure::ZeroDivide:
      return "EZeroDivide";
    case Failure::Overflow:
      return "EOverflow";
    case Failure::None:
      break;
  }
  char text[48];
  std::snprintf(text, sizeof text, "%c%04X:%016" PRIX64,
                (observed.sign_and_exponent & 0x8000) != 0 ? '-' : '+',
                observed.sign_and_exponent & 0x7FFF, observed.bits);
  return text;
}

std::string OperandsText(const Operands& o, Source source) {
  if (TakesRawBits(source)) {
    char text[40];
    std::snprintf(text, sizeof text, "bits %016" PRIX64, o.raw);
    return text;
  }
  std::string text = "a " + FieldsText(o.a);
  if (IsBinary(source)) text += "  b " + FieldsText(o.b);
  return text;
}

// Counts the cases on which the two implementations differ and describes the first few.
class Mismatches {
 public:
  void Check(const OperationKind& kind, const Operands& o) {
    ++checked_;
    const Observed x87 = Observe([&] { return kind.x87(o); });
    const Observed soft = Observe([&] { return kind.soft(o); });
    if (x87 == soft) return;
    if (count_ < kShown) {
      report_ += "  " + OperandsText(o, kind.source) + "  ->  x87 " + ObservedText(x87) +
                 ", soft " + ObservedText(soft) + "\n";
    }
    ++count_;
  }

  long count() const { return count_; }
  std::string Report() const {
    return std::to_string(count_) + " of " + std::to_string(checked_) +
           " cases differ; the first ones:\n" + report_;
  }

 private:
  static constexpr long kShown = 8;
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

class SoftExtendedMatchesX87 : public testing::TestWithParam<OperationKind> {};

// Every special operand, and for a binary operation every ordered pair of them; for a conversion
// from a double or an integer, the special doubles or integers.
TEST_P(SoftExtendedMatchesX87, OnEverySpecialOperand) {
  const OperationKind& kind = GetParam();
  const std::span<const ExtendedBits> specials = OperandGenerator::SpecialOperands();
  Mismatches mismatches;
  if (TakesRawBits(kind.source)) {
    const std::span<const std::uint64_t> raw = kind.source == Source::DoubleBits
                                                   ? OperandGenerator::SpecialDoubleBits()
                                                   : OperandGenerator::SpecialIntegerBits();
    for (const std::uint64_t bits : raw) mismatches.Check(kind, Operands{{}, {}, bits});
  } else if (IsBinary(kind.source)) {
    for (const ExtendedBits& a : specials) {
      for (const ExtendedBits& b : specials) mismatches.Check(kind, Operands{a, b, 0});
    }
  } else {
    for (const ExtendedBits& a : specials) mismatches.Check(kind, Operands{a, {}, 0});
  }
  EXPECT_EQ(mismatches.count(), 0) << kind.name << ": " << mismatches.Report();
}

TEST_P(SoftExtendedMatchesX87, OnGeneratedOperands) {
  const OperationKind& kind = GetParam();
  // A fixed seed per operation, so that a failure is reproduced by running its test alone.
  OperandGenerator generator(0x5EED0000 + static_cast<std::uint64_t>(&kind - kOperationKinds));
  Mismatches mismatches;
  const long count = OperationsPerKind();
  for (long i = 0; i < count; ++i) mismatches.Check(kind, Generate(generator, kind.source));
  EXPECT_EQ(mismatches.count(), 0) << kind.name << ": " << mismatches.Report();
}

INSTANTIATE_TEST_SUITE_P(Operations, SoftExtendedMatchesX87, testing::ValuesIn(kOperationKinds),
                         [](const testing::TestParamInfo<OperationKind>& info) {
                           return std::string(info.param.name);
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
