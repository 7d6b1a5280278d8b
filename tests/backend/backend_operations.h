#pragma once

// The operation kinds on which the two extended backends are compared, written once for both
// comparisons: kat_backend_tests runs each kind with X87Extended and SoftExtended side by side (x86
// only), kat_backend_digest runs each kind with the build's Extended and prints digests of the
// results, so that a machine without the x87 unit is compared through them.
//
// An operation is computed from its operands' fields through a backend (ComparedBackend below).
// Every result is read back as numeric fields (never as the bytes of a value), so the results of
// two machines can be compared whatever their byte order.

#include <bit>
#include <cinttypes>
#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "encoding_text.h"
#include "failure/failure_classes.h"
#include "numeric/extended_backend.h"
#include "numeric/extended_format.h"
#include "operand_generator.h"

namespace kat::test {

// A backend as the comparison uses it: a value type with the interface of both backends, and the
// backend's FromBits and Widen, which live outside the value type.
template <class Backend>
concept ComparedBackend = ExtendedBackend<typename Backend::Value> &&
    requires(ExtendedBits bits, AngleValue angle) {
  { Backend::FromBits(bits) } -> std::same_as<typename Backend::Value>;
  { Backend::Widen(angle) } -> std::same_as<typename Backend::Value>;
};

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
  return Observed{Failure::None, SignAndExponent(fields.negative, fields.exponent_field),
                  fields.significand};
}

inline Observed BitsObserved(std::uint64_t bits) { return Observed{Failure::None, 0, bits}; }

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

// The operations, in the order of the table below. The value of each is also its operand seed.
enum class Operation : std::uint8_t {
  Add,
  Subtract,
  Multiply,
  Divide,
  Negate,
  Abs,
  Classify,
  Equality,
  Ordering,
  Truncate,
  Round,
  Store,
  WidenDouble,
  FromSigned,
  FromUnsigned,
  FromInt,
  Fields,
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

// What an operation's result is: a value's fields, or bits (of a double, an integer, truth values).
enum class Result : std::uint8_t { Value, Bits };

struct OperationKind {
  const char* name;
  Operation operation;
  Source source;
  Result result;
};

inline constexpr OperationKind kOperationKinds[] = {
    {"Add", Operation::Add, Source::Sum, Result::Value},
    {"Subtract", Operation::Subtract, Source::Sum, Result::Value},
    {"Multiply", Operation::Multiply, Source::Product, Result::Value},
    {"Divide", Operation::Divide, Source::Quotient, Result::Value},
    {"Negate", Operation::Negate, Source::Single, Result::Value},
    {"Abs", Operation::Abs, Source::Single, Result::Value},
    {"Classify", Operation::Classify, Source::Single, Result::Bits},
    {"Equality", Operation::Equality, Source::Comparison, Result::Bits},
    {"Ordering", Operation::Ordering, Source::Comparison, Result::Bits},
    {"Truncate", Operation::Truncate, Source::Integer, Result::Value},
    {"Round", Operation::Round, Source::Integer, Result::Bits},
    {"Store", Operation::Store, Source::Double, Result::Bits},
    {"WidenDouble", Operation::WidenDouble, Source::DoubleBits, Result::Value},
    {"FromSigned", Operation::FromSigned, Source::IntegerBits, Result::Value},
    {"FromUnsigned", Operation::FromUnsigned, Source::IntegerBits, Result::Value},
    {"FromInt", Operation::FromInt, Source::IntegerBits, Result::Value},
    {"Fields", Operation::Fields, Source::Single, Result::Value},
};

// The table holds every operation once, in the order of the enumeration (Fields is its last), under
// names of its own (the digest program finds a kind by its name).
constexpr bool HoldsEveryOperationOnce(std::span<const OperationKind> kinds) {
  if (kinds.size() != static_cast<std::size_t>(Operation::Fields) + 1) return false;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    if (static_cast<std::size_t>(kinds[i].operation) != i) return false;
    for (std::size_t j = 0; j < i; ++j) {
      if (std::string_view(kinds[i].name) == kinds[j].name) return false;
    }
  }
  return true;
}
static_assert(HoldsEveryOperationOnce(kOperationKinds));

// The seed of an operation's generated operands: fixed per operation, so that a case is found
// again by running that operation alone, on any machine.
constexpr std::uint64_t SeedOf(Operation operation) {
  return 0x5EED0000 + static_cast<std::uint64_t>(operation);
}

constexpr bool IsBinary(Source source) {
  return source == Source::Sum || source == Source::Product || source == Source::Quotient ||
         source == Source::Comparison;
}

constexpr bool TakesRawBits(Source source) {
  return source == Source::DoubleBits || source == Source::IntegerBits;
}

inline Operands Generate(OperandGenerator& generator, Source source) {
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

// Every special case of a kind, in a fixed order: for a conversion from a double or an integer
// the special doubles or integers, for a binary operation every ordered pair of special operands,
// else every special operand.
template <class Visit>
void ForEachSpecialCase(Source source, Visit visit) {
  const std::span<const ExtendedBits> specials = OperandGenerator::SpecialOperands();
  if (TakesRawBits(source)) {
    const std::span<const std::uint64_t> raw = source == Source::DoubleBits
                                                   ? OperandGenerator::SpecialDoubleBits()
                                                   : OperandGenerator::SpecialIntegerBits();
    for (const std::uint64_t bits : raw) visit(Operands{{}, {}, bits});
  } else if (IsBinary(source)) {
    for (const ExtendedBits& a : specials) {
      for (const ExtendedBits& b : specials) visit(Operands{a, b, 0});
    }
  } else {
    for (const ExtendedBits& a : specials) visit(Operands{a, {}, 0});
  }
}

inline std::uint64_t OrderingBits(std::partial_ordering order) {
  if (order == std::partial_ordering::less) return 1;
  if (order == std::partial_ordering::equivalent) return 2;
  if (order == std::partial_ordering::greater) return 3;
  return 0;  // unordered
}

// Each operation with one backend's values.
template <ComparedBackend Backend>
struct Operations {
  using T = typename Backend::Value;

  static T A(const Operands& o) { return Backend::FromBits(o.a); }
  static T B(const Operands& o) { return Backend::FromBits(o.b); }

  static Observed Add(const Operands& o) { return ValueObserved(A(o) + B(o)); }
  static Observed Subtract(const Operands& o) { return ValueObserved(A(o) - B(o)); }
  static Observed Multiply(const Operands& o) { return ValueObserved(A(o) * B(o)); }
  static Observed Divide(const Operands& o) { return ValueObserved(A(o) / B(o)); }
  static Observed Negate(const Operands& o) { return ValueObserved(-A(o)); }
  static Observed Abs(const Operands& o) { return ValueObserved(A(o).Abs()); }
  static Observed Classify(const Operands& o) {
    const T x = A(o);
    return BitsObserved(static_cast<std::uint64_t>(x.IsNegative()) |
                        static_cast<std::uint64_t>(x.IsNaN()) << 1 |
                        static_cast<std::uint64_t>(x.IsInfinite()) << 2 |
                        static_cast<std::uint64_t>(x.IsFinite()) << 3);
  }
  static Observed Equality(const Operands& o) {
    const T a = A(o);
    const T b = B(o);
    return BitsObserved(static_cast<std::uint64_t>(a == b) | static_cast<std::uint64_t>(a != b)
                                                                 << 1);
  }
  static Observed Ordering(const Operands& o) {
    const T a = A(o);
    const T b = B(o);
    return BitsObserved(OrderingBits(a <=> b) | static_cast<std::uint64_t>(a < b) << 2 |
                        static_cast<std::uint64_t>(a <= b) << 3 |
                        static_cast<std::uint64_t>(a > b) << 4 |
                        static_cast<std::uint64_t>(a >= b) << 5);
  }
  static Observed Truncate(const Operands& o) { return ValueObserved(TruncateTowardZero(A(o))); }
  static Observed Round(const Operands& o) {
    return BitsObserved(static_cast<std::uint64_t>(RoundToInt64(A(o))));
  }
  static Observed Store(const Operands& o) {
    return BitsObserved(std::bit_cast<std::uint64_t>(StoreAngle(A(o)).value));
  }
  static Observed WidenDouble(const Operands& o) {
    return ValueObserved(Backend::Widen(AngleValue{std::bit_cast<double>(o.raw)}));
  }
  static Observed FromSigned(const Operands& o) {
    return ValueObserved(T::FromSigned(static_cast<std::int64_t>(o.raw)));
  }
  static Observed FromUnsigned(const Operands& o) { return ValueObserved(T::FromUnsigned(o.raw)); }
  static Observed FromInt(const Operands& o) {
    return ValueObserved(T(static_cast<int>(static_cast<std::uint32_t>(o.raw))));
  }
  static Observed Fields(const Operands& o) { return ValueObserved(A(o)); }

  static Observed Run(Operation operation, const Operands& o) {
    switch (operation) {
      case Operation::Add:
        return Add(o);
      case Operation::Subtract:
        return Subtract(o);
      case Operation::Multiply:
        return Multiply(o);
      case Operation::Divide:
        return Divide(o);
      case Operation::Negate:
        return Negate(o);
      case Operation::Abs:
        return Abs(o);
      case Operation::Classify:
        return Classify(o);
      case Operation::Equality:
        return Equality(o);
      case Operation::Ordering:
        return Ordering(o);
      case Operation::Truncate:
        return Truncate(o);
      case Operation::Round:
        return Round(o);
      case Operation::Store:
        return Store(o);
      case Operation::WidenDouble:
        return WidenDouble(o);
      case Operation::FromSigned:
        return FromSigned(o);
      case Operation::FromUnsigned:
        return FromUnsigned(o);
      case Operation::FromInt:
        return FromInt(o);
      case Operation::Fields:
        return Fields(o);
    }
    return Observed{};
  }
};

// Computes one case with one backend, the failure it raises included. Not inlined into the loop
// that makes the operands, so that the compiler cannot fold an operation on operands it can see
// (its folding of extended arithmetic need not give the unit's results).
template <ComparedBackend Backend>
[[gnu::noinline]] Observed Compute(Operation operation, const Operands& o) {
  return Observe([&] { return Operations<Backend>::Run(operation, o); });
}

// ---------------------------------------------------------------------------------------------
// Text of a case, the same on every machine.

inline std::string RawBitsText(std::uint64_t bits) {
  char text[32];
  std::snprintf(text, sizeof text, "bits %016" PRIX64, bits);
  return text;
}

inline std::string ObservedText(const Observed& observed, Result result) {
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
  if (result == Result::Bits) return RawBitsText(observed.bits);
  return DescribeBits(FieldsOf(observed.sign_and_exponent, observed.bits));
}

inline std::string OperandsText(const Operands& o, Source source) {
  if (TakesRawBits(source)) return RawBitsText(o.raw);
  std::string text = "a " + DescribeBits(o.a);
  if (IsBinary(source)) text += "  b " + DescribeBits(o.b);
  return text;
}

}  // namespace kat::test
