#pragma once

#include <compare>
#include <concepts>
#include <cstdint>

#include "numeric/extended_format.h"

namespace kat {

// The interface that each backend's value type offers, so that either one is the program's
// Extended (numeric/extended.h): X87Extended and SoftExtended each assert it beside their
// definition. Widen and FromBits take no value of the type, so they are not part of it: each
// backend has them in a namespace of its own.
template <class T>
concept ExtendedBackend = std::semiregular<T> && std::constructible_from<T, int> &&
    requires(const T a, const T b, std::int64_t s, std::uint64_t u) {
  { T::FromSigned(s) } -> std::same_as<T>;
  { T::FromUnsigned(u) } -> std::same_as<T>;
  { T::Infinity() } -> std::same_as<T>;
  { a.IsNegative() } -> std::same_as<bool>;
  { a.IsNaN() } -> std::same_as<bool>;
  { a.IsInfinite() } -> std::same_as<bool>;
  { a.IsFinite() } -> std::same_as<bool>;
  { a.Abs() } -> std::same_as<T>;
  { a + b } -> std::same_as<T>;
  { a - b } -> std::same_as<T>;
  { a* b } -> std::same_as<T>;
  { a / b } -> std::same_as<T>;
  { -a } -> std::same_as<T>;
  { a == b } -> std::same_as<bool>;
  { a <=> b } -> std::same_as<std::partial_ordering>;
  { StoreAngle(a) } -> std::same_as<AngleValue>;
  { TruncateTowardZero(a) } -> std::same_as<T>;
  { RoundToInt64(a) } -> std::same_as<std::int64_t>;
  { BitsOf(a) } -> std::same_as<ExtendedBits>;
};

}  // namespace kat
