#pragma once

#include <cinttypes>
#include <cstdio>
#include <string>

#include "numeric/extended_format.h"

namespace kat {

// An encoding's fields in hexadecimal, "sign exponent-field:significand" (one is
// "+3FFF:8000000000000000"): how the tests, the fuzz targets and the backend comparison show an
// extended value. Made from the fields alone, so that it serves every build and either backend.
inline std::string DescribeBits(const ExtendedBits& bits) {
  char text[32];
  std::snprintf(text, sizeof text, "%c%04X:%016" PRIX64, bits.negative ? '-' : '+',
                static_cast<unsigned>(bits.exponent_field), bits.significand);
  return text;
}

}  // namespace kat
