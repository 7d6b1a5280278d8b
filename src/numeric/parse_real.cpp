// The value of a number token [+|-] digits [. digits] [(E|e) [+|-] digits].
//
// Symbols used throughout:
//   v  the value of all digits of the token, integer and fraction digits alike, accumulated one
//      digit at a time: v = v * 10, then v = v + digit, each step rounded to extended.
//   f  the count of fraction digits.
//   x  the exponent written after E or e (0 when there is none).
//   The value is v * 10^(x - f), scaled by ScaleByPowerOfTen, with the sign applied last.
#include "numeric/parse_real.h"

#include <cstddef>
#include <cstdint>

#include "numeric/power_of_ten.h"

namespace kat {

namespace {

// Exponent digits stop accumulating once the exponent reaches this cap, so it stays below ten
// times the cap; the count of fraction digits stops at the cap as well. Any exponent that large
// scales to +infinity or +0 just as a larger one would (a token holds far fewer fraction digits
// than the margin to kScaleLimit), and neither the exponent nor k = x - f can overflow an int32.
constexpr std::int32_t kExponentCap = 1000000;
static_assert(kExponentCap > 2 * kScaleLimit);
static_assert(kExponentCap < INT32_MAX / 11);

// While the integer below stays under this bound, one more digit (times 10, plus at most 9) still
// fits in 64 bits.
constexpr std::uint64_t kExactDigitsBound = (UINT64_MAX - 9) / 10;

bool IsDigit(char byte) { return byte >= '0' && byte <= '9'; }
bool IsSign(char byte) { return byte == '+' || byte == '-'; }
int DigitOf(char byte) { return byte - '0'; }

// Accumulates v. As long as v is an integer below 2^64 both steps are exact in the extended format
// (its significand holds 64 bits), so that part is done in an integer and converted once: the value
// is the same and the common short number needs no floating-point step at all.
class DigitAccumulator {
 public:
  void Add(char byte) {
    const int digit = DigitOf(byte);
    if (!rounding_ && exact_ <= kExactDigitsBound) {
      exact_ = exact_ * 10 + static_cast<std::uint64_t>(digit);
      return;
    }
    if (!rounding_) {
      rounded_ = ExactValue();
      rounding_ = true;
    }
    rounded_ = rounded_ * Extended(10);
    rounded_ = rounded_ + Extended(digit);
  }

  Extended Value() const { return rounding_ ? rounded_ : ExactValue(); }

 private:
  Extended ExactValue() const { return Extended::FromUnsigned(exact_); }

  std::uint64_t exact_ = 0;
  bool rounding_ = false;
  Extended rounded_;
};

class TokenCursor {
 public:
  explicit TokenCursor(std::string_view token) : token_(token) {}

  bool AtEnd() const { return index_ == token_.size(); }
  bool PeekDigit() const { return !AtEnd() && IsDigit(token_[index_]); }
  bool PeekSign() const { return !AtEnd() && IsSign(token_[index_]); }
  bool PeekIs(char byte) const { return !AtEnd() && token_[index_] == byte; }
  bool PeekEither(char a, char b) const { return PeekIs(a) || PeekIs(b); }
  char Take() { return token_[index_++]; }
  // The 1-based position of the byte under the cursor; the token's length plus 1 at its end.
  int Position() const { return static_cast<int>(index_) + 1; }

 private:
  std::string_view token_;
  std::size_t index_ = 0;
};

}  // namespace

ParsedReal ParseReal(std::string_view token) {
  TokenCursor cursor(token);
  DigitAccumulator digits;

  // 1. Sign: optional, and at least one more byte must follow it.
  bool negative = false;
  if (cursor.PeekSign()) negative = cursor.Take() == '-';
  if (cursor.AtEnd()) return {Extended(0), cursor.Position()};

  // 2. Digits: integer digits, then an optional point with the f fraction digits; either part
  //    may be missing.
  while (cursor.PeekDigit()) digits.Add(cursor.Take());
  std::int32_t fraction_digits = 0;
  if (cursor.PeekIs('.')) {
    cursor.Take();
    while (cursor.PeekDigit()) {
      digits.Add(cursor.Take());
      if (fraction_digits < kExponentCap) ++fraction_digits;
    }
  }

  // 3. Exponent x: optional; a letter, an optional sign and at least one digit.
  std::int32_t exponent = 0;
  if (cursor.PeekEither('E', 'e')) {
    cursor.Take();
    bool exponent_negative = false;
    if (cursor.PeekSign()) exponent_negative = cursor.Take() == '-';
    if (!cursor.PeekDigit()) return {digits.Value(), cursor.Position()};
    while (cursor.PeekDigit()) {
      const int digit = DigitOf(cursor.Take());
      if (exponent < kExponentCap) exponent = exponent * 10 + digit;
    }
    if (exponent_negative) exponent = -exponent;
  }

  // 4. Grammar check: the whole token must have matched. A failed token keeps its unscaled v, so
  //    its value is always finite.
  if (!cursor.AtEnd()) return {digits.Value(), cursor.Position()};

  // 5. Value: v * 10^(x - f), then the sign (so "-0" is -0). A zero is not scaled: it stays zero
  //    whatever the exponent (beyond the tables a scaling gives an infinity, which no zero is).
  const Extended v = digits.Value();
  const Extended magnitude =
      v == Extended(0) ? v : ScaleByPowerOfTen(v, exponent - fraction_digits);
  return {negative ? -magnitude : magnitude, 0};
}

}  // namespace kat
