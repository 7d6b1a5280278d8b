#pragma once

#include <string_view>

#include "numeric/decimal_mark.h"

namespace kat {

// A degree notation: one token that holds a whole angle in degrees, minutes and seconds, which
// the source unit "st" takes in place of its numbers.
//
// The forms: degrees with a degree mark (the UTF-8 degree sign or d), then optionally minutes
// with a minute mark (', the UTF-8 prime or m), then optionally seconds with a second mark (", the
// UTF-8 double prime, s or two apostrophes ''), the marks of one token mixed as they come; or D:M
// and D:M:S without marks. Each part is a number without a sign of its own, with the decimal mark
// that the numbers take, that begins with a digit or that mark, so that an E in front is never an
// exponent. In front of it all an optional
// sign, or a hemisphere letter N, E, S or W at the start or at the end, but not both a sign and a
// letter: S and W, like a minus, make the whole angle negative.

// Whether the token is a notation: it holds the UTF-8 degree sign, prime or double prime, an
// apostrophe, a quotation mark or a colon, or a d, m or s right behind a digit or the decimal
// mark. Any other token is read as a number.
bool IsDegreeNotation(std::string_view token, DecimalMark mark);

// The parts of a well-formed notation, their texts without the sign; a missing part is empty.
struct DegreeParts {
  bool negative;
  std::string_view degrees;
  std::string_view minutes;
  std::string_view seconds;
};

// 0 when the notation is well formed; otherwise the 1-based position of its first byte at which
// no form can go on (inside a mark of two or three bytes, the wrong byte's own), or its length
// plus 1 when it ends too early. Computes nothing, so it never raises.
int DegreeNotationError(std::string_view token, DecimalMark mark);

// The parts of a notation that DegreeNotationError accepts.
DegreeParts DegreeNotationParts(std::string_view token, DecimalMark mark);

}  // namespace kat
