#pragma once

// The operation kinds on which the two extended backends are compared, written once for both
// comparisons: kat_backend_tests runs each kind with X87Extended and SoftExtended side by side (x86
// only), kat_backend_digest runs each kind with the build's Extended and prints digests of the
// results, so that a machine without the x87 unit is compared through them.
//
// An operation is computed from its operands' fields through a backend (ComparedBackend below).
// Every result is read back as numeric fields (never as the bytes of a value), so the results of
// two machines can be compared whatever their byte order.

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
#include "numeric/bit_cast.h"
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

// An operation kind of the comparison: its name, where its operands come from, what its result is,
// and its evaluation with one backend's values.
struct OperationKind {
  const char* name;
  Source source;
  Result result;
  Observed (*evaluate)(const Operands&);
};

constexpr bool HasDistinctNames(std::span<const OperationKind> kinds) {
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (std::string_view(kinds[i].name) == kinds[j].name) return false;
    }
  }
  return true;
}

// Every operation kind, one row each, evaluated with the values of `Backend`. A kind's place in the
// table fixes the seed of its operands (SeedOf), so a new kind goes at the end.
template <ComparedBackend Backend>
struct OperationTable {
  using T = typename Backend::Value;

  static T A(const Operands& o) { return Backend::FromBits(o.a); }
  static T B(const Operands& o) { return Backend::FromBits(o.b); }
  static std::uint64_t Bit(bool value, int position) {
    return static_cast<std::uint64_t>(value) << position;
  }

  static constexpr OperationKind kKinds[] = {
      {"Add", Source::Sum, Result::Value,
       [](const Operands& o) { return ValueObserved(A(o) + B(o)); }},
      {"Subtract", Source::Sum, Result::Value,
       [](const Operands& o) { return ValueObserved(A(o) - B(o)); }},
      {"Multiply", Source::Product, Result::Value,
       [](const Operands& o) { return ValueObserved(A(o) * B(o)); }},
      {"Divide", Source::Quotient, Result::Value,
       [](const Operands& o) { return ValueObserved(A(o) / B(o)); }},
      {"Negate", Source::Single, Result::Value,
       [](const Operands& o) { return ValueObserved(-A(o)); }},
      {"Abs", Source::Single, Result::Value,
       [](const Operands& o) { return ValueObserved(A(o).Abs()); }},
      {"Classify", Source::Single, Result::Bits,
       [](const Operands& o) {
         const T x = A(o);
         return BitsObserved(Bit(x.IsNegative(), 0) | Bit(x.IsNaN(), 1) | Bit(x.IsInfinite(), 2) |
                             Bit(x.IsFinite(), 3));
       }},
      {"Equality", Source::Comparison, Result::Bits,
       [](const Operands& o) {
         const T a = A(o);
         const T b = B(o);
         return BitsObserved(Bit(a == b, 0) | Bit(a != b, 1));
       }},
      {"Ordering", Source::Comparison, Result::Bits,
       [](const Operands& o) {
         const T a = A(o);
         const T b = B(o);
         return BitsObserved(OrderingBits(a <=> b) | Bit(a < b, 2) | Bit(a <= b, 3) |
                             Bit(a > b, 4) | Bit(a >= b, 5));
       }},
      {"Truncate", Source::Integer, Result::Value,
       [](const Operands& o) { return ValueObserved(TruncateTowardZero(A(o))); }},
      {"Round", Source::Integer, Result::Bits,
       [](const Operands& o) {
         return BitsObserved(static_cast<std::uint64_t>(RoundToInt64(A(o))));
       }},
      {"Store", Source::Double, Result::Bits,
       [](const Operands& o) {
         return BitsObserved(BitCast<std::uint64_t>(StoreAngle(A(o)).value));
       }},
      {"WidenDouble", Source::DoubleBits, Result::Value,
       [](const Operands& o) {
         return ValueObserved(Backend::Widen(AngleValue{BitCast<double>(o.raw)}));
       }},
      {"FromSigned", Source::IntegerBits, Result::Value,
       [](const Operands& o) {
         return ValueObserved(T::FromSigned(static_cast<std::int64_t>(o.raw)));
       }},
      {"FromUnsigned", Source::IntegerBits, Result::Value,
       [](const Operands& o) { return ValueObserved(T::FromUnsigned(o.raw)); }},
      {"FromInt", Source::IntegerBits, Result::Value,
       [](const Operands& o) {
         return ValueObserved(T(static_cast<int>(static_cast<std::uint32_t>(o.raw))));
       }},
      {"Fields", Source::Single, Result::Value,
       [](const Operands& o) { return ValueObserved(A(o)); }},
  };
  static_assert(HasDistinctNames(kKinds), "the digest program finds a kind by its name");
};

// The seed of the operands of the kind at `index` in the table: fixed per kind, so that a case is
// found again by running that kind alone, on any machine.
constexpr std::uint64_t SeedOf(std::size_t index) { return 0x5EED0000 + index; }

// Computes one case with one backend, the failure it raises included. Not inlined into the loop
// that makes the operands, so that the compiler cannot fold an operation on operands it can see
// (its folding of extended arithmetic need not give the unit's results).
[[gnu::noinline]] inline Observed Compute(const OperationKind& kind, const Operands& o) {
  return Observe([&] { return kind.evaluate(o); });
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
