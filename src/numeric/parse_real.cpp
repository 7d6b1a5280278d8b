// The value of a number token [+|-] digits [M digits] [(E|e) [+|-] digits], M the decimal mark.
//
// Symbols used throughout:
//   v  the value of all digits of the token, integer and fraction digits alike, accumulated one
//      digit at a time: v = v * 10, then v = v + digit, each step rounded to extended.
//   f  the count of fraction digits.
//   x  the exponent written after E or e (0 when there is none).
//   The value is v * 10^(x - f), scaled by ScaleByPowerOfTen, with the sign applied last.
#include "numeric/parse_real.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "numeric/byte_lanes.h"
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

// A long run of digits is taken in blocks of 8 bytes, each checked and summed in a few steps on one
// 64-bit integer, the first byte in its lowest byte; the rest of the run one byte at a time.
constexpr std::uint64_t kDigitBlockScale = 100'000'000;  // 10^8
// While the integer stays under this bound, a block of 8 more digits still fits in 64 bits: the
// bytes one at a time would have taken them all exactly as well.
constexpr std::uint64_t kExactBlockBound = (UINT64_MAX - (kDigitBlockScale - 1)) / kDigitBlockScale;

// Whether every byte is 0x30 to 0x39: the upper half of each byte is 3, and is still 3 after 6 is
// added (a byte that carries out of itself has an upper half above 3).
bool IsDigitBlock(std::uint64_t block) {
  constexpr std::uint64_t kUpperHalves = 0xF0F0'F0F0'F0F0'F0F0;
  constexpr std::uint64_t kSixes = 0x0606'0606'0606'0606;
  constexpr std::uint64_t kAllDigits = 0x3333'3333'3333'3333;
  constexpr int kHalfByte = 4;
  return ((block & kUpperHalves) | (((block + kSixes) & kUpperHalves) >> kHalfByte)) == kAllDigits;
}

// The value of a block of 8 digits: the digits joined into pairs, then the four pairs into the
// value by two products that weigh them, each step on all the lanes at once.
std::uint64_t DigitBlockValue(std::uint64_t block) {
  constexpr std::uint64_t kZeros = 0x3030'3030'3030'3030;
  constexpr std::uint64_t kPairLanes = 0x0000'00FF'0000'00FF;
  constexpr std::uint64_t kFirstPairFactors = 100 + (std::uint64_t{1'000'000} << 32);
  constexpr std::uint64_t kSecondPairFactors = 1 + (std::uint64_t{10'000} << 32);
  constexpr int kPairBits = 16;
  constexpr int kHalfBits = 32;
  std::uint64_t digits = block - kZeros;
  digits = digits * 10 + (digits >> kLaneBits);
  return (((digits & kPairLanes) * kFirstPairFactors) +
          (((digits >> kPairBits) & kPairLanes) * kSecondPairFactors)) >>
         kHalfBits;
}

// Accumulates v. As long as v is an integer below 2^64 both steps are exact in the extended format
// (its significand holds 64 bits), so that part is done in an integer and converted once: the value
// is the same and the common short number needs no floating-point step at all.
class DigitAccumulator {
 public:
  // Adds the run of digits at the start of the text and returns its length. While v stays an exact
  // integer, one tight loop both finds the digits and sums them.
  std::size_t AddDigitRun(std::string_view text) {
    std::size_t count = 0;
    if (!rounding_) {
      for (; count + kByteLanes <= text.size() && exact_ <= kExactBlockBound; count += kByteLanes) {
        const std::uint64_t block = LoadByteLanes(text.data() + count);
        if (!IsDigitBlock(block)) break;
        exact_ = exact_ * kDigitBlockScale + DigitBlockValue(block);
      }
      for (; count < text.size() && IsDigit(text[count]) && exact_ <= kExactDigitsBound; ++count) {
        exact_ = exact_ * 10 + static_cast<std::uint64_t>(DigitOf(text[count]));
      }
    }
    for (; count < text.size() && IsDigit(text[count]); ++count) Add(text[count]);
    return count;
  }

  // v into the scanned token.
  void Into(ScannedReal& scanned) const {
    scanned.exact_digits = exact_;
    scanned.rounded = rounding_;
    if (rounding_) scanned.rounded_digits = rounded_;
  }

 private:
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
  // Hands the run of digits under the cursor to the sink, which tells how long it was; returns
  // that length.
  template <class DigitSink>
  std::size_t TakeDigitRun(DigitSink& digits) {
    const std::size_t count = digits.AddDigitRun(token_.substr(index_));
    index_ += count;
    return count;
  }
  // The 1-based position of the byte under the cursor; the token's length plus 1 at its end.
  int Position() const { return static_cast<int>(index_) + 1; }

 private:
  std::string_view token_;
  std::size_t index_ = 0;
};

// Digits that are only checked against the grammar, never accumulated.
struct IgnoredDigits {
  static std::size_t AddDigitRun(std::string_view text) {
    std::size_t count = 0;
    while (count < text.size() && IsDigit(text[count])) ++count;
    return count;
  }
};

// What the grammar reads from a token besides the digits, which go to the digit sink.
struct ScannedToken {
  bool negative = false;
  std::int32_t fraction_digits = 0;  // f
  std::int32_t exponent = 0;         // x
  int error_position = 0;            // as in ParsedReal
};

// The token fails at the byte under the cursor (its length plus 1 at its end).
ScannedToken Failed(ScannedToken scanned, const TokenCursor& cursor) {
  scanned.error_position = cursor.Position();
  return scanned;
}

// Steps 1 to 4: the grammar, with every digit of v handed to the sink in order.
template <class DigitSink>
ScannedToken ScanToken(std::string_view token, DecimalMark mark, DigitSink& digits) {
  TokenCursor cursor(token);
  ScannedToken scanned;

  // 1. Sign: optional, and at least one more byte must follow it.
  if (cursor.PeekSign()) scanned.negative = cursor.Take() == '-';
  if (cursor.AtEnd()) return Failed(scanned, cursor);

  // 2. Digits: integer digits, then an optional decimal mark with the f fraction digits; either
  //    part may be missing.
  cursor.TakeDigitRun(digits);
  if (cursor.PeekIs(MarkByte(mark))) {
    cursor.Take();
    const std::size_t fraction_digits = cursor.TakeDigitRun(digits);
    scanned.fraction_digits =
        static_cast<std::int32_t>(std::min<std::size_t>(fraction_digits, kExponentCap));
  }

  // 3. Exponent x: optional; a letter, an optional sign and at least one digit.
  if (cursor.PeekEither('E', 'e')) {
    cursor.Take();
    bool exponent_negative = false;
    if (cursor.PeekSign()) exponent_negative = cursor.Take() == '-';
    if (!cursor.PeekDigit()) return Failed(scanned, cursor);
    while (cursor.PeekDigit()) {
      const int digit = DigitOf(cursor.Take());
      if (scanned.exponent < kExponentCap) scanned.exponent = scanned.exponent * 10 + digit;
    }
    if (exponent_negative) scanned.exponent = -scanned.exponent;
  }

  // 4. Grammar check: the whole token must have matched.
  if (!cursor.AtEnd()) return Failed(scanned, cursor);
  return scanned;
}

}  // namespace

void ScanReal(std::string_view token, DecimalMark mark, ScannedReal& scanned) {
  DigitAccumulator digits;
  const ScannedToken grammar = ScanToken(token, mark, digits);
  digits.Into(scanned);
  scanned.negative = grammar.negative;
  scanned.exponent = grammar.exponent - grammar.fraction_digits;
  scanned.error_position = grammar.error_position;
}

Extended ScannedRealValue(const ScannedReal& scanned) {
  const Extended v =
      scanned.rounded ? scanned.rounded_digits : Extended::FromUnsigned(scanned.exact_digits);
  // A failed token keeps its unscaled v, so its value is always finite.
  if (scanned.error_position != 0) return v;

  // 5. Value: v * 10^(x - f), then the sign (so "-0" is -0). A zero is not scaled: it stays zero
  //    whatever the exponent (beyond the tables a scaling gives an infinity, which no zero is).
  const Extended magnitude = v == Extended(0) ? v : ScaleByPowerOfTen(v, scanned.exponent);
  return scanned.negative ? -magnitude : magnitude;
}

Extended ParseRealValue(std::string_view token, int& error_position, DecimalMark mark) {
  ScannedReal scanned;
  ScanReal(token, mark, scanned);
  error_position = scanned.error_position;
  return ScannedRealValue(scanned);
}

int NumberGrammarError(std::string_view token, DecimalMark mark) {
  IgnoredDigits digits;
  return ScanToken(token, mark, digits).error_position;
}

}  // namespace kat
