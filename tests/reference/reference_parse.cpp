#include "reference_parse.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include <gmp.h>

#include "exact_reference.h"
#include "reference_encoding.h"

namespace kat {

namespace {

constexpr std::int64_t kScaleLimit = 5120;  // from here on a scaling gives +inf or +0
// Exponent digits stop accumulating here: any larger exponent gives the same value.
constexpr std::int64_t kExponentSaturation = 1'000'000'000;

bool IsDigit(char byte) { return byte >= '0' && byte <= '9'; }
bool IsSign(char byte) { return byte == '+' || byte == '-'; }

// v * 10 + digit in two steps, each rounded to extended.
Extended AppendDigit(Extended v, char digit) {
  ExactRational exact;
  ExactRational term;
  ExactValue(exact.Get(), v);
  mpq_set_ui(term.Get(), 10, 1);
  mpq_mul(exact.Get(), exact.Get(), term.Get());
  const Extended product = RoundToExtended(exact.Get());
  ExactValue(exact.Get(), product);
  mpq_set_ui(term.Get(), static_cast<unsigned long>(digit - '0'), 1);
  mpq_add(exact.Get(), exact.Get(), term.Get());
  return RoundToExtended(exact.Get());
}

// The sign bit set, on the encoding.
Extended Negative(Extended x) {
  ExtendedBits bits = BitsOf(x);
  bits.negative = true;
  return FromBits(bits);
}

}  // namespace

int ReferenceErrorPosition(std::string_view token) {
  const std::size_t end = token.size();
  const int too_early = static_cast<int>(end) + 1;
  std::size_t i = 0;
  if (i < end && IsSign(token[i])) ++i;
  if (i == end) return too_early;
  while (i < end && IsDigit(token[i])) ++i;
  if (i < end && token[i] == '.') {
    ++i;
    while (i < end && IsDigit(token[i])) ++i;
  }
  if (i < end && (token[i] == 'e' || token[i] == 'E')) {
    ++i;
    if (i < end && IsSign(token[i])) ++i;
    if (i == end) return too_early;
    if (!IsDigit(token[i])) return static_cast<int>(i) + 1;
    while (i < end && IsDigit(token[i])) ++i;
  }
  return i == end ? 0 : static_cast<int>(i) + 1;
}

ReferenceNumber ReferenceParse(std::string_view token) {
  if (ReferenceErrorPosition(token) != 0) {
    throw std::invalid_argument("ReferenceParse: not a number token: " + std::string(token));
  }
  // 1. Sign: optional.
  std::size_t i = 0;
  bool negative = false;
  if (IsSign(token[i])) negative = token[i++] == '-';

  // 2. Digits: v from every digit, and the count f of those behind the point.
  Extended v(0);
  while (i < token.size() && IsDigit(token[i])) v = AppendDigit(v, token[i++]);
  std::int64_t fraction_digits = 0;
  if (i < token.size() && token[i] == '.') {
    ++i;
    while (i < token.size() && IsDigit(token[i])) {
      v = AppendDigit(v, token[i++]);
      ++fraction_digits;
    }
  }

  // 3. Exponent: x, saturated far beyond the tables' reach.
  std::int64_t exponent = 0;
  if (i < token.size()) {
    ++i;  // the exponent letter
    bool exponent_negative = false;
    if (IsSign(token[i])) exponent_negative = token[i++] == '-';
    for (; i < token.size(); ++i) {
      exponent = std::min(kExponentSaturation, exponent * 10 + (token[i] - '0'));
    }
    if (exponent_negative) exponent = -exponent;
  }

  // 4. Scaling: v * 10^(x - f). Every k from the limit on gives the same result, so k is kept
  //    within twice the limit, which fits the scaling's 32 bits.
  const std::int64_t k =
      std::clamp<std::int64_t>(exponent - fraction_digits, -2 * kScaleLimit, 2 * kScaleLimit);
  // A zero is not scaled: it stays zero whatever the exponent.
  const bool zero = BitsOf(v).significand == 0;
  const Extended scaled = zero ? v : ReferenceScaleByPowerOfTen(v, static_cast<std::int32_t>(k));
  const bool overflow = IsInfinity(scaled) && k < kScaleLimit;

  // 5. Sign applied: last, so "-0" is -0.
  return {negative ? Negative(scaled) : scaled, overflow};
}

}  // namespace kat
