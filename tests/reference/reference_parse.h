#pragma once

#include <string_view>

#include "numeric/extended.h"

namespace kat {

// The grammar of a number token, [+|-] digits [. digits] [(E|e) [+|-] digits] with at least one
// byte after the sign: 0 for a token of the grammar; otherwise the 1-based position of the first
// byte outside it, or the token's length plus 1 when the token stops inside a rule.
int ReferenceErrorPosition(std::string_view token);

struct ReferenceNumber {
  Extended value;
  bool overflow;  // a scaling step went beyond the extended range: ParseReal raises EOverflow
};

// The value of a token of the grammar, computed on exact rationals: v = v * 10, then
// v = v + digit, for every digit before and after the point, each step rounded to extended; then
// v times 10^(x - f) for the written exponent x and the f digits behind the point, as the
// stepwise reference scaling; then the sign. The value of an exponent saturates far beyond the
// tables' reach, so a token of any length has its value. Throws std::invalid_argument for a token
// outside the grammar.
ReferenceNumber ReferenceParse(std::string_view token);

}  // namespace kat
