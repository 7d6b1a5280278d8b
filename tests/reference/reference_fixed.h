#pragma once

#include <string>

#include <gmp.h>

#include "numeric/extended.h"

namespace kat {

// The text that FormatFixedAt must give, computed on exact rationals: the exact value of x times
// 10^precision (precision 0 to 20) rounded to an integer, ties to even, with at least one integer
// digit, the point and `precision` decimals; a minus whenever the sign bit is set; "inf" and
// "-inf" for the infinities. x is finite or an infinity.
std::string ReferenceFixed(Extended x, int precision);

// |exact| rounded to an integer, ties to even.
void RoundedMagnitude(mpz_ptr out, mpq_srcptr exact);

}  // namespace kat
