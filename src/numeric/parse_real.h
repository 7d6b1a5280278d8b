#pragma once

#include <cstdint>
#include <string_view>

#include "numeric/decimal_mark.h"
#include "numeric/extended.h"

namespace kat {

struct ParsedReal {
  Extended value;
  // 0 when the whole token is a number; otherwise the 1-based position of the first byte that
  // breaks the grammar, or the token's length plus 1 when the token ends too early.
  int error_position;
};

// Converts a number token: [+|-] digits [M digits] [(E|e) [+|-] digits], at least one byte after
// the sign, with the decimal mark M (any other byte in its place, the other mark too, is outside
// the grammar). Each digit is accumulated by one rounded product and one rounded sum, then the
// value is scaled by ScaleByPowerOfTen. May raise the overflow failure while scaling. The position
// goes to `error_position`, and the value comes back on its own: a returned ParsedReal would pass
// it through memory, which the x87 unit reloads slowly.
Extended ParseRealValue(std::string_view token, int& error_position,
                        DecimalMark mark = DecimalMark::Point);

// A number token read by ParseReal's grammar, its digits summed but not yet scaled: the digits'
// value v, exact while it is an integer below 2^64, the token's sign and its decimal exponent. For
// a token of fewer than 4900 digits the read raises nothing (v stays finite), so a caller can check
// every token of a line before any of them is scaled; the scaling (ScannedRealValue) then gives the
// value that ParseRealValue gives.
struct ScannedReal {
  std::uint64_t exact_digits = 0;
  bool rounded = false;  // v went beyond the exact integer: it is `rounded_digits`
  Extended rounded_digits;
  bool negative = false;
  std::int32_t exponent = 0;  // x - f: the written exponent less the count of fraction digits
  int error_position = 0;     // as in ParsedReal
};
// Written into `scanned` in place: a returned copy would be read back from memory just after its
// parts were stored one by one, which the processor cannot forward quickly.
void ScanReal(std::string_view token, DecimalMark mark, ScannedReal& scanned);

// v * 10^(x - f) with the sign of a scanned token that is a number; a token that is none keeps
// its unscaled v, which is always finite. May raise the overflow failure while scaling.
Extended ScannedRealValue(const ScannedReal& scanned);

// The same as one result. Inlined, so that the value still comes back in a register.
inline ParsedReal ParseReal(std::string_view token, DecimalMark mark = DecimalMark::Point) {
  int error_position = 0;
  const Extended value = ParseRealValue(token, error_position, mark);
  return {value, error_position};
}

// The grammar check of ParseReal alone: its error_position for the token, computed without any
// arithmetic, so it never raises whatever the token's length or value.
int NumberGrammarError(std::string_view token, DecimalMark mark = DecimalMark::Point);

}  // namespace kat
