#pragma once

// Extended: the 80-bit extended format of the whole program (a sign, a 15-bit exponent with bias
// 16383, a 64-bit significand with an explicit leading bit), from one of two backends with the
// same interface and the same results, bit for bit:
//   X87Extended   the x87 unit, on x86-64 and 32-bit x86;
//   SoftExtended  64-bit integer arithmetic, on every other processor, and on x86 as well when the
//                 build asks for it (KAT_SOFT_EXTENDED).
// The build defines KAT_X87 where the x87 unit computes (cmake/platform.cmake).
// The software backend is compiled everywhere, so that on x86 the two can be compared.
#include "numeric/extended_format.h"
#include "numeric/soft_extended.h"

#if defined(KAT_X87)
#include "numeric/x87_extended.h"

namespace kat {
using Extended = X87Extended;
using x87::FromBits;
using x87::Widen;
}  // namespace kat

#else

namespace kat {
using Extended = SoftExtended;
using soft::FromBits;
using soft::Widen;
}  // namespace kat

#endif
