#pragma once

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
